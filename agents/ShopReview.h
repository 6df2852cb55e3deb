#pragma once
// One customer review of the shop, as stored in the game state.
#include <string>

#include "agents/ReviewType.h"
#include "shop/ItemType.h"

struct ShopReview {
    ReviewType reviewType = ReviewType::StoreGeneric;  // topic whose text list textIndex refers to
    int stars = 0;                                     // 1 to 5
    int goodBadLevel = 0;                              // 0 bad, 1 neutral, 2 good
    int textIndex = 0;
    int day = 0;                                  // day index when written (shown + 1)
    int hour = 0;                                 // clock hour when written
    int minute = 0;                               // clock minute when written
    ItemType itemType = ItemType::BasicCardPack;  // the item the note was about, None for none (zero value 0)
    std::string reviewerName;

    bool operator==(const ShopReview&) const = default;
};
