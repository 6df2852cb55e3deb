#pragma once
// CardShelf: a placed piece of card-display furniture made of display slots.
// It joins the shop-object registry when created and leaves it when
// destroyed; the registry numbers the card shelves (registryIndex), saves
// the card of every slot with the layout and hands the list back to
// RestoreCards on a load.
//
// - Init (once) collects the slots from the slot groups (group order, then
//   child order: the order of every walk, of saving and of restoring), makes
//   the price-tag holder (the companion object) and, unless the shelf is
//   display-only (noPriceTags), one display per slot price tag.
// - Moving shows the cards' visuals, boxing up hides them; the cards stay in
//   their slots throughout (they are children of the slots).
// - A shelf removed in the game (sold, or otherwise destroyed while the shop
//   is running) gives every displayed card back to the collection, one copy
//   each, before its cards go. Clearing the layout for a rebuild (a load, a
//   new game) gives nothing back: the cards come back from the save.
#include <optional>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardShelfSlot.h"
#include "shop/InteractableObject.h"

class PriceTagDisplay;

namespace engine {
class Transform;
}

class CardShelf : public InteractableObject {
    ENGINE_COMPONENT(CardShelf)

    // --- InteractableObject ------------------------------------------------------------
    void Awake() override;
    void Init() override;
    // Keeps the sale sign on; the tag holder follows the shelf while moved.
    void LateUpdate() override;
    void OnStartMoving() override;
    // A placed CardShelf (not the other card-display types) advances the
    // BuyCardShelf tutorial step.
    void EndMoving() override;
    void BoxUp(bool holdBox) override;
    void OnDestroyed() override;
    // Shelf-wide put: the cards in hand go into the empty slots, first card
    // first; GenericNoSlot when cards are left over.
    void OnMouseButtonUp() override;
    // Shelf-wide take: the card of the first slot holding a displayed card
    // goes into the hand (one per press).
    void OnRightMouseButtonUp() override;

    // --- queries -------------------------------------------------------------------------
    // Some slot holds a card.
    bool HasCardOnDisplay() const;
    // The same test, for the player's prompts.
    bool CanTakeCard() const { return HasCardOnDisplay(); }
    // A uniformly random slot holding a card; a random slot of all when none
    // holds one; null for a shelf without slots.
    CardShelfSlot* PickRandomSlotForCustomer();
    CardShelfSlot* GetSlot(int index) const;
    const std::vector<engine::Ref<CardShelfSlot>>& GetSlots() const { return slots; }
    void SetRegistryIndex(int index) { registryIndex = index; }
    int GetRegistryIndex() const { return registryIndex; }

    // Puts saved cards back: entry i goes into slot i as a new card object
    // with a visual showing it. Nothing for no list; entries without a
    // monster and entries beyond the slots are skipped, and so are entries
    // of an expansion without a card collection (outside Velloran ..
    // Pawtrade) or whose monster is not in that expansion's list (one log
    // line per shelf).
    void RestoreCards(const std::vector<std::optional<CardData>>* cardDataList);
    // Opens the set-price screen for the cards whose slot tag is shown, in
    // slot order. Nothing on a display-only shelf.
    void SetPrice();

    bool noPriceTags = false;                                // display-only: no tags, no set-price action
    engine::Ref<engine::GameObject> saleSign;                // optional; kept switched on
    std::vector<engine::Ref<engine::Transform>> slotGroups;  // each child carries one slot
    std::vector<engine::Ref<CardShelfSlot>> slots;
    std::vector<engine::Ref<PriceTagDisplay>> tagDisplays;
    int registryIndex = 0;            // position in the registry's card-shelf list
    std::vector<CardData> priceList;  // scratch list handed to the set-price screen

private:
    void BuildSlots();
    // Adds one copy of every displayed card to the collection.
    void ReturnCardsToCollection();
};
