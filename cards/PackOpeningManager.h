#pragma once
// PackOpeningManager: opens a card pack the player held.
//
// The player's side of an opening: StartOpenPack freezes the player in the
// pack-opening state with the pack taken into the opener (its object hidden),
// hides the tutorial panel, the next-day prompt, the movement controls and
// the items still in hand, and shows only the OpenPack (held) and
// CancelOpenPack buttons. CancelOpenPack (the action going up, or the
// operation) gives the pack back to the front of the hand; FinishOpenPack
// returns the spent pack to the item pool. Both end the opening the same
// way: the player is unfrozen and leaves the pack-opening state, the hints of
// the new state come back, and so do the items in hand and everything the
// start hid.
//
// What a pack holds is rolled by cardRoll (cards/PackCardRoll.h) on the
// catalogue's monster data and the running game's store; how it is revealed
// is not decided here.
#include "cards/PackCardRoll.h"
#include "core/NewSingleton.h"
#include "engine/core/Object.h"

class ShopItem;

class PackOpeningManager : public NewSingleton<PackOpeningManager> {
    ENGINE_COMPONENT(PackOpeningManager)

    // Ignored while a pack is being opened, and without a pack.
    void StartOpenPack(ShopItem* heldPack);
    // The pack goes back into the hand; nothing unless a pack is open.
    void CancelOpenPack();
    // The opened pack is spent; nothing unless a pack is open.
    void FinishOpenPack();

    // The roll on the live catalogue and store (PackCardRoll::RollCards).
    void RollCards(bool clearList, bool isPremiumPack, bool isSecondaryRolledData,
                   CollectionPackType overrideCollectionPackType);
    // The pack's seven cards, Ghost bonus included (PackCardRoll::RollPack);
    // false when the pack does not hold seven (a pack type without cards
    // included), so the opener keeps the pack.
    bool RollPack(CollectionPackType collectionPackType);

    void Update() override;

    PackCardRoll cardRoll;
    bool isOpeningPack = false;
    engine::Ref<ShopItem> openedPack;

private:
    void EndOpening();
};
