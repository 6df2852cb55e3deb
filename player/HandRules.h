#pragma once
// The rules of the player's item hand.
//
// Size rule: every item in the hand has the same size class; the hand holds
// at most 8 items of size class exactly 1.0 (small items) and at most one
// item of any other size class.
//
// Item sets: what the first item of the hand makes of it (a card pack to
// open, a card box that becomes eight packs of its tier, the deodorant spray
// can).
#include "shop/ItemType.h"

namespace hand_rules {

inline constexpr int kMaxItems = 8;
inline constexpr int kMaxCards = 8;

// How many items of this size class the hand may hold.
int ItemLimit(float sizeClass);

// Whether an item of candidateSizeClass may join a hand of heldCount items
// whose size class is heldSizeClass (ignored for an empty hand).
bool CanAddItem(int heldCount, float heldSizeClass, float candidateSizeClass);

bool IsCardPack(ItemType type);
bool IsCardBox(ItemType type);
bool IsSprayCan(ItemType type);
// The pack inside a card box (the box type minus one); None for anything else.
ItemType PackInCardBox(ItemType boxType);

}  // namespace hand_rules
