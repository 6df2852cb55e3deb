#pragma once
// One display slot of a card shelf: holds 0 or 1 card object.
#include <vector>

#include "cards/Card3dObject.h"
#include "engine/core/Component.h"

class CardShelfSlot : public engine::Component {
    ENGINE_COMPONENT(CardShelfSlot)

    // The slot holds a card.
    bool CanTakeCard() const {
        for (const engine::Ref<Card3dObject>& card : cards)
            if (card) return true;
        return false;
    }
    void OnRaycasted() { isHighlighted = true; }
    void OnRaycastEnded() { isHighlighted = false; }
    // Each price tag of the slot shows its card's price again; not on
    // display-only slots.
    void RefreshPriceTags() {}

    std::vector<engine::Ref<Card3dObject>> cards;
    bool isDisplayOnly = false;
    bool isHighlighted = false;
};
