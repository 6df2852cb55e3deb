#pragma once
// RestockData: one orderable product, a row of the restock catalogue. The
// row's position in the catalogue (its restock index) keys its licence flag
// and cart entries.
#include <string>

#include "shop/ItemType.h"

struct RestockData {
    std::string name;           // designer label; not read by the game
    bool isBigBox = false;      // ships in the big box (at most 64 items) instead of the small one (32)
    bool hideBoxBadge = false;  // the restock list never shows the big-box badge of this row
    int itemsPerBox = 0;        // designer value; the game shows and ships the items-per-box rule instead
    int requiredLevel = 0;      // shown shop level (level + 1) needed to license the item
    float licencePrice = 0.0f;
    ItemType itemType = ItemType::None;  // the product delivered
    // The licence is shown as "???" and the item is never among the items
    // customers may want.
    bool isUnknownLicence = false;

    // The same fields under the names the phone apps use.
    bool singleIcon() const { return hideBoxBadge; }
    float licensePrice() const { return licencePrice; }
    bool excludedFromCustomers() const { return isUnknownLicence; }
};
