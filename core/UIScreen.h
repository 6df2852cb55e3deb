#pragma once
// UIScreen: base of the game's screens and popups. A screen is shown and
// hidden through its own canvas group: shown means opacity 1 and receiving
// touches, hidden opacity 0 and letting touches through. Opening may pop in
// a panel (animGrp): its scale goes from 0 to 1 in 0.3 s with an out-back
// ease on unscaled time, so it also plays while the game is paused.
//
// Screens chain: OpenChild links a child to this screen (parentView /
// subordinateView); closing the child tells the parent once (OnChildClosed)
// and drops the link. CloseTopmost closes the deepest screen of the chain
// when it is shown (the phone's back action).
//
// Life cycle:
// - creation: grp = the screen's own CanvasGroup;
// - start: the screen is hidden (opacity 0, no touches) unless something
//   opened it before it started;
// - enable / disable: GameLoadedEvent -> OnGameLoaded and
//   LoadingFinishedEvent -> OnLoadingFinished are registered / removed, so
//   the screen initialises on every GameLoadedEvent and, when none reached
//   it, once the loading screen has finished. Init wires closeBtn the first
//   time only.
//
// Locking the player while a screen is open is not done here: screens that
// need it lock and release the player themselves (ConfirmDialog).
#include <string>

#include "core/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class UIScreen : public engine::Component {
    ENGINE_COMPONENT(UIScreen)

    // --- designer values ------------------------------------------------------
    // The panel that pops in when the screen opens (optional).
    engine::Ref<engine::Transform> animGrp;
    // Wired to CloseScreen by Init (optional).
    engine::Ref<engine::Button> closeBtn;
    // True: Toggle closes a shown screen. False: Toggle always opens (and
    // replays the pop-in).
    bool shadeBlur = true;

    // --- state ------------------------------------------------------------------
    bool show = false;
    bool isInit = false;
    engine::Ref<engine::CanvasGroup> grp;
    engine::Ref<UIScreen> parentView;       // the screen that opened this one as its child
    engine::Ref<UIScreen> subordinateView;  // the child this screen opened

    // --- virtual operations, in slot order ------------------------------------
    void Awake() override;
    void Start() override;
    virtual void Init();
    virtual void OnChildClosed(UIScreen* childScreen);
    virtual void Open();
    virtual void Close();
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnGameLoaded(const GameLoadedEvent& evt);
    virtual void OnLoadingFinished(const LoadingFinishedEvent& evt);

    // --- operations -------------------------------------------------------------
    // Close when shown (bound to close buttons).
    void CloseScreen();
    // Close when shadeBlur and shown, otherwise Open.
    void Toggle();
    // Makes childScreen this screen's child and toggles it.
    void OpenChild(UIScreen* childScreen);
    // Called by a child as it closes; only the current child counts.
    void NotifyChildClosed(UIScreen* childScreen);
    // Closes the deepest screen of the child chain (this one when it has no
    // child) if it is shown.
    void CloseTopmost();
    bool IsShow() const { return show; }

    // Pop-in of animGrp.
    static constexpr float kPopInSeconds = 0.3f;

private:
    void ApplyShown(bool shown);
};

// Shows (opacity 1, receiving touches) or hides (opacity 0, no touches) the
// on-screen touch controls: the input manager's touchControlsGroup. Screens
// that stop the player hide them while they are open.
void SetTouchControlsShown(bool shown);

// The parts every built screen shares: a root stretched over the parent with
// its CanvasGroup (and a full-size shade image that catches touches while the
// screen is shown), and a centred panel of the given size under it. The root
// is returned inactive so the caller can add its screen component, set its
// references and then activate it (creation then sees every reference).
struct ScreenFrame {
    engine::GameObject* root = nullptr;
    engine::Transform* panel = nullptr;
};
ScreenFrame BuildScreenFrame(const std::string& name, engine::Transform* parent, float panelWidth, float panelHeight);

// Widget helpers of the screen builders. Elements are centred on their
// parent and placed by their centre (position relative to the parent's
// centre).
engine::GameObject* BuildElement(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size);
engine::Text* BuildLabel(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                         engine::Vector2 position, engine::Vector2 size);
// A button with an image and a centred label child named "Label".
engine::Button* BuildButton(const std::string& name, engine::Transform* parent, const std::string& label,
                            engine::Vector2 position, engine::Vector2 size);
