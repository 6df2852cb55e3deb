#pragma once
// StockItemDataAsset: the item designer data: one PartInfo and one mesh set
// per item type, the restock catalogue, the play-event formats and the item
// lists of the phone's shop pages. Loaded by GameDataCatalog.
#include <string>
#include <vector>

#include "cards/CardData.h"      // EventFormat
#include "core/TextDataAsset.h"  // PriceChangeType
#include "engine/platform/Localization.h"
#include "shop/ItemMeshSet.h"
#include "shop/PartInfo.h"
#include "shop/RestockData.h"

// One play-event format row; entry i of the format list is format i.
struct GameEventFormatData {
    std::string nameKey;  // localisation term of the name
    EventFormat format = EventFormat::None;
    int unlockPlays = 0;                                    // lifetime table plays needed before it can be chosen
    int costPerDay = 0;                                     // charged at each new day while it is today's event
    float baseFee = 0.0f;                                   // base of the event fee per hour
    PriceChangeType priceUpType = PriceChangeType::None;    // categories the event raises
    PriceChangeType priceDownType = PriceChangeType::None;  // and lowers

    std::string GetName() const { return engine::Localization::Get(nameKey); }
};

struct StockItemDataAsset {
    std::vector<ItemType> extraTabItems;  // fourth page of the restock app
    std::vector<ItemType> tab1Items;      // first three pages (and price-check tabs)
    std::vector<ItemType> tab2Items;
    std::vector<ItemType> tab3Items;
    std::vector<ItemType> groupedItems;             // every orderable item in display order; None separates groups
    std::vector<PartInfo> itemDataList;             // entry i for item type i
    std::vector<ItemMeshSet> meshSets;              // entry i for item type i
    std::vector<RestockData> restockDataList;       // in phone order
    int smallBoxCapacity = 32;                      // items a small delivery box holds
    int bigBoxCapacity = 64;                        // items a big delivery box holds
    std::vector<GameEventFormatData> eventFormats;  // entry i for format i

    // The same lists under the names the phone and price screens use.
    const std::vector<ItemType>& categoryItemTypesA() const { return tab1Items; }
    const std::vector<ItemType>& categoryItemTypesB() const { return tab2Items; }
    const std::vector<ItemType>& categoryItemTypesC() const { return tab3Items; }
    const std::vector<ItemType>& extraItemTypes() const { return extraTabItems; }
    const std::vector<ItemType>& orderedItemTypes() const { return groupedItems; }
};
