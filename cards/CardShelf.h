#pragma once
// CardShelf: a placed card shelf with its display slots in order.
#include <vector>

#include "cards/CardShelfSlot.h"
#include "engine/core/Component.h"

class CardShelf : public engine::Component {
    ENGINE_COMPONENT(CardShelf)

    // Some slot holds a card.
    bool HasCardOnDisplay() const {
        for (const engine::Ref<CardShelfSlot>& ref : slots)
            if (const CardShelfSlot* slot = ref.Get(); slot && slot->CanTakeCard()) return true;
        return false;
    }
    // The same test, for the player's take action.
    bool CanTakeCard() const { return HasCardOnDisplay(); }

    bool noPriceTags = false;  // never offered to customers; no set-price action
    std::vector<engine::Ref<CardShelfSlot>> slots;
};
