#pragma once
// ShopNamePrompt: naming the shop. On a new game the tutorial arms it; the
// first time the player's body steps inside the trigger at the entrance
// (which spans the new game's start point: the first step begins it) the
// player is stopped, turned to the storefront sign and shown the naming
// panels (intro, input, confirm). The name typed shows live on the sign and
// goes to GameState::ShopName as it is typed. Confirming the first name
// frees the player, fades the HUD in and starts the tutorial at step 1. The
// shop style screen reopens the input panel over the blocker to rename
// (ResetShopName); confirming a rename leaves the tutorial alone.
//
// The name is plain text wherever it is shown: rich text is off on every
// label, control characters are dropped and it is cut to kMaxNameLength
// characters (CleanName). While the field is blank the store keeps the last
// confirmed name ("Quorvale" before the first), so a save taken then stores
// a usable name; the sign still previews the blank field.
#include <string>
#include <string_view>

#include "core/NewSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class InputField;
class Text;
class Transform;
}  // namespace engine
class GameLoadedEvent;

class ShopNamePrompt : public NewSingleton<ShopNamePrompt> {
    ENGINE_COMPONENT(ShopNamePrompt)

    static constexpr const char* kDefaultShopName = "Quorvale";
    static constexpr int kMaxNameLength = 24;
    static constexpr float kLookLerpSpeed = 3.0f;
    // How far the player's body moves inside the volume before the naming
    // begins (metres, along the floor).
    static constexpr float kFirstStep = 0.05f;

    // Control characters dropped, cut to kMaxNameLength code points.
    static std::string CleanName(std::string_view name);
    static bool IsBlank(std::string_view name);
    // True while a new game waits for its first name (the phone stays shut).
    static bool IsAwaitingName();

    engine::Ref<engine::Transform> viewpoint;
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<engine::GameObject> introPanel;
    engine::Ref<engine::GameObject> inputPanel;
    engine::Ref<engine::GameObject> confirmPanel;
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::Text> typedText;
    engine::Ref<engine::Text> previewText;
    engine::Ref<engine::Text> signText;
    bool triggered = false;
    bool armed = false;
    std::string lastConfirmedName = kDefaultShopName;

    // A new game waits for its first name: the trigger is switched on, the
    // sign emptied, the stored name "Quorvale", the HUD faded out.
    void Arm();
    void BeginNaming();
    void OnInputChanged(const std::string& text);
    void OnInputTextSelected(const std::string& text);
    void OnInputTextUpdated(const std::string& text);
    void SubmitName();
    void EditAgain();
    void ConfirmName();
    void ResetShopName();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The player's body in the volume: the naming begins once it has taken a
    // step there (BeginPrompt).
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;
    // Stops the player, turns the view to the sign, shows the intro panel.
    void BeginPrompt();
    void OnGameLoaded(const GameLoadedEvent& evt);

private:
    void StoreTypedName(const std::string& cleaned);
    void SetTexts(const std::string& text);
    void BindField();
    static bool IsPlayerBody(const engine::Collider& other);
    bool fieldBound_ = false;
    bool playerInside_ = false;
    engine::Vector3 enteredAt_{0.0f, 0.0f, 0.0f};
};
