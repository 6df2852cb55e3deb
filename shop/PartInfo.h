#pragma once
// PartInfo: the designer record of one item type. Entry i of the item data
// list describes item type i. Visual fields (icon) are asset names.
#include <string>
#include <vector>

#include "core/TextDataAsset.h"  // PriceChangeType
#include "engine/math/Math.h"
#include "engine/platform/Localization.h"
#include "shop/ItemType.h"

struct PartInfo {
    std::string nameKey;    // localisation term of the item's name
    std::string icon;       // icon sprite in lists, tags and screens
    float baseCost = 0.0f;  // catalogue cost, the base of the generated unit cost
    // Range of the random factor of the base market price; a minimum of 0
    // means the default range 1.5 .. 3.
    float marketMultiplierMin = 0.0f;
    float marketMultiplierMax = 0.0f;
    // An item linked to another is priced as eight of it (a box of packs).
    ItemType linkedItemType = ItemType::None;
    bool buyFewer = false;             // customers take about half as many
    bool isDoubleHeight = false;       // counts double height in boxes and compartments
    bool hiddenUntilLicensed = false;  // market rows show "???" until the licence is bought
    float placementOffset = 0.0f;
    float slotScaleBonus = 0.0f;
    engine::Vector3 cellSize{0.0f, 0.0f, 0.0f};  // one item's cell, in grid cell units
    engine::Vector3 colliderCenter{0.0f, 0.0f, 0.0f};
    engine::Vector3 colliderSize{0.0f, 0.0f, 0.0f};
    std::vector<PriceChangeType> priceChangeTypes;  // market categories the item belongs to

    std::string GetLocalizedName() const { return engine::Localization::Get(nameKey); }

    // x * y * z of the cell, doubled for a double-height item (the shop
    // item's size class).
    float GetVolume() const {
        float volume = cellSize.x * cellSize.y * cellSize.z;
        return isDoubleHeight ? volume * 2.0f : volume;
    }

    // The same flags under the names the customer and market code use.
    bool takeFewer() const { return buyFewer; }
    bool requiresLicence() const { return hiddenUntilLicensed; }
};
