#pragma once
// One note a customer takes during its visit; the review manager turns one
// of them into a shop review when the customer leaves.
#include "agents/ReviewType.h"
#include "shop/ItemType.h"

struct CustomerReviewNote {
    ReviewType reviewType = ReviewType::StoreGeneric;
    ItemType itemType = ItemType::BasicCardPack;  // the item the note is about, None for none (zero value 0)
    int goodBadLevel = 0;                         // 0 bad, 1 neutral, 2 good
    int higherStarChance = 0;                     // accumulator; moves the level when it passes +-50

    bool operator==(const CustomerReviewNote&) const = default;
};
