#pragma once
// One paid restock order that has not fully arrived yet: the boxes still to
// deliver of one item type and box size. Kept in the game-state store and in
// the save record so that quitting before the boxes arrive loses nothing.
#include "shop/ItemType.h"

struct PendingDeliveryData {
    ItemType itemType = ItemType::None;
    bool isBigBox = false;
    int boxCount = 0;  // boxes still to deliver

    bool operator==(const PendingDeliveryData&) const = default;
};
