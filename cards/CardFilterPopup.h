#pragma once
// CardFilterPopup: the popup another screen uses to pick a card expansion
// (or a card rarity); it answers once over the event bus with
// CardExpansionSelectedEvent (CardRaritySelectedEvent) and closes.
//
// Opening marks the current choice's toggle without answering (a toggle
// switched on by code does not run its callback here), pops the panel in and
// blocks touches behind it. A toggle switched on by the player answers with
// its index; the return button answers with the stored choice.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/render/Color.h"
#include "cards/CardData.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Toggle;
class Transform;
}  // namespace engine

class CardFilterPopup : public NewSingleton<CardFilterPopup> {
    ENGINE_COMPONENT(CardFilterPopup)

    engine::Ref<engine::Transform> animGrp;
    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::GameObject> expansionGrp;
    std::vector<engine::Ref<engine::Toggle>> expansionToggles;  // index = expansion
    engine::Ref<engine::GameObject> rarityGrp;
    std::vector<engine::Ref<engine::Toggle>> rarityToggles;  // 0 any rarity, r + 1 rarity r
    engine::Color labelColors[2] = {engine::Color(0.65f, 0.67f, 0.7f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
    engine::Ref<engine::CanvasGroup> grp;
    int chosenExpansion = 0;
    int chosenRarityToggle = 0;
    bool isShown = false;

    void Awake() override;
    static void OpenExpansionPicker(CardExpansion initCardExpansion);
    static void OpenRarityPicker(MonsterRarity initCardRarity);
    void OnPressButton(int index);
    void OnPressButton2(int index);
    void OnReturnEvent();
    void CloseScreen();

private:
    void Show();
    void Mark(std::vector<engine::Ref<engine::Toggle>>& toggles, int index);
    bool bound_ = false;
};

// The popup under the canvas, hidden, with one toggle per expansion that
// has market prices (Velloran .. Pawtrade).
CardFilterPopup* BuildCardFilterPopup(engine::Transform* canvas);
