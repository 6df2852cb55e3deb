#pragma once
// PackValuePanel: the money display of a pack reveal (the album uses its
// card-value box too).
//
// - SetVisible(isActive): root on, card-value and total boxes off, the hint
//   object shown with isActive.
// - ShowCardValue(value, cardBook): the card's price in the card-value box;
//   the continue button shows unless the album asks (cardBook) or automatic
//   reveal is on.
// - ShowTotal(total, hasFoil): counts the total up from 0 in 2 s (progress
//   0.5 a second), with the pack-value loop sound running and the foil
//   indicator shown for a pack with a foil; when the count ends the loop
//   stops and the continue button shows.
// - HideCardValue / Hide: the card-value box, or everything, off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PackValuePanel : public engine::Component {
    ENGINE_COMPONENT(PackValuePanel)

    void SetVisible(bool isActive);
    void ShowCardValue(float cardValue, bool cardBook);
    void HideCardValue();
    void ShowTotal(float totalValue, bool hasFoilCard);
    void Hide();
    // One frame of the count-up (Update runs it).
    void StepCount(float dt);

    void Update() override;

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> cardValueBox;
    engine::Ref<engine::GameObject> foilIndicator;
    engine::Ref<engine::Text> cardValueText;
    engine::Ref<engine::GameObject> totalBox;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::GameObject> continueButton;
    engine::Ref<engine::GameObject> hintObject;

    float shownTotal = 0.0f;
    float targetTotal = 0.0f;
    float countProgress = 0.0f;
    bool isCounting = false;

private:
    void WriteTotal(float value);
    long shownCents_ = -1;  // the total text is rewritten only when its cents change
};
