#pragma once
// CardShelf: a placed card shelf with its display slots in order. It joins
// the shop-object registry when created and leaves it in OnDestroyed; the
// registry numbers the card shelves (registryIndex).
#include <optional>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardShelfSlot.h"
#include "shop/InteractableObject.h"
#include "shop/ShopObjectManager.h"

class CardShelf : public InteractableObject {
    ENGINE_COMPONENT(CardShelf)

    void Awake() override { ShopObjectManager::AddCardShelf(this); }
    void OnDestroyed() override {
        if (IsDestroyHandled()) return;
        ShopObjectManager::RemoveCardShelf(this);
        InteractableObject::OnDestroyed();
    }

    // Some slot holds a card.
    bool HasCardOnDisplay() const {
        for (const engine::Ref<CardShelfSlot>& ref : slots)
            if (const CardShelfSlot* slot = ref.Get(); slot && slot->CanTakeCard()) return true;
        return false;
    }
    // The same test, for the player's take action.
    bool CanTakeCard() const { return HasCardOnDisplay(); }
    // Aimed at as a whole (no slot): the first card in hand goes into the
    // first empty slot (GenericNoSlot when every slot holds one); nothing
    // with no card in hand.
    void OnMouseButtonUp() override;
    // Aimed at as a whole: the card of the first slot that holds one goes
    // into the hand.
    void OnRightMouseButtonUp() override;

    // Opens the set-price screen for the cards of the priced slots, in slot
    // order. A display-only shelf (noPriceTags) has no set-price action.
    void SetPrice();
    // Puts saved cards back: entry i (none for an empty slot) goes into slot
    // i as a new card object with a visual showing it. Nothing for no list;
    // entries without a monster and entries beyond the slots are skipped.
    void RestoreCards(const std::vector<std::optional<CardData>>* cardDataList);

    bool noPriceTags = false;  // never offered to customers; no set-price action
    std::vector<engine::Ref<CardShelfSlot>> slots;
    int registryIndex = 0;            // position in the registry's card-shelf list
    std::vector<CardData> priceList;  // scratch list handed to the set-price screen
};
