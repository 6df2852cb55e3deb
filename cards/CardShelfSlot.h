#pragma once
// One display slot of a card shelf: holds 0 or 1 card object.
#include <optional>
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
    // The player's first card in hand goes into the slot; an occupied slot
    // refuses with GenericNoSlot.
    void PutHeldCard();
    // The slot's card goes into the player's hand, which then holds cards;
    // a full hand refuses with HandFull. Nothing for an empty slot.
    void TakeCardToHand();
    void OnRaycasted() { isHighlighted = true; }
    void OnRaycastEnded() { isHighlighted = false; }
    // Each price tag of the slot shows its card's price again; not on
    // display-only slots.
    void RefreshPriceTags() {}

    // The card data of the slot's card; none for an empty slot.
    std::optional<CardData> GetCardData() const {
        for (const engine::Ref<Card3dObject>& card : cards)
            if (const Card3dObject* c = card.Get()) return c->GetCardData();
        return std::nullopt;
    }

    std::vector<engine::Ref<Card3dObject>> cards;
    bool isDisplayOnly = false;
    bool isHighlighted = false;
};
