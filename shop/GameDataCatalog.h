#pragma once
// GameDataCatalog: the singleton that hands out the designer data of the game:
// one PartInfo and one mesh set per item type, the restock catalogue, the
// play-event formats, the furniture templates and shop rows, the card
// monsters and the text asset. Every lookup is a static operation on the
// instance and changes nothing.
//
// The data lives in JSON files of the content folder (data/), loaded once at
// start by LoadDesignerData:
//   items.json          the 89 item records with their mesh sets and the
//                       phone's item lists
//   restock.json        the restock catalogue rows
//   event_formats.json  the 12 play-event formats, entry i for format i
//   furniture.json      furniture templates and furniture shop rows
//   furniture_templates.json
//                       the designer values of every object type's template
//                       (sizes, levels, grids, counts, distances, masses)
//   monsters.json       monster-id lists, monster records, sprites, layouts
//   tutorial.json       the tutorial's tasks in order
//   text_data.json      the text asset (core/TextDataAsset.h)
//   cash_drawer.json    the ten cash drawer slots with a bill or coin of
//                       every currency (checkout/MoneyDenomination.h)
//   workers.json        the hireable workers, their rest points and the
//                       task-name terms (agents/WorkerProfile.h)
// Enumeration values are written by name ("BasicCardPack", "Legendary");
// every field of a record is required and unknown keys are refused. A file
// that is missing, is not valid JSON, has a malformed record, links to an
// unknown item, object type or monster, has a list of the wrong length, or
// breaks a data rule (cell sizes that overflow a box, a monster list longer
// than the card lists hold, a linked-item cycle ...) stops the load: one
// error line names the file and the entry, and the catalogue keeps what it
// had. Until a load succeeds every lookup answers empty.
//
// Lookups by index tolerate bad indexes (from saves): they answer an empty
// record and log once per list (core/CheckedList.h). Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/WorkerProfile.h"
#include "cards/CardData.h"
#include "cards/CardFaceLayout.h"
#include "cards/MonsterData.h"
#include "cards/MonsterDataAsset.h"
#include "checkout/MoneyDenomination.h"
#include "core/CurrencyType.h"
#include "core/NewSingleton.h"
#include "core/TextDataAsset.h"
#include "phone_ui/FurnitureCatalogEntry.h"
#include "phone_ui/TutorialGrp.h"
#include "shop/FurnitureDataAsset.h"
#include "shop/ItemMeshSet.h"
#include "shop/ItemType.h"
#include "shop/ObjectType.h"
#include "shop/PartInfo.h"
#include "shop/RestockData.h"
#include "shop/StockItemDataAsset.h"

// Value names of the item and object types (their designer-data keys); ""
// for a value outside the enumeration. The reverse lookups accept every name
// including "None".
std::string_view ItemTypeName(ItemType itemType);
std::optional<ItemType> ItemTypeFromName(std::string_view name);
std::string_view ObjectTypeName(ObjectType objectType);
std::optional<ObjectType> ObjectTypeFromName(std::string_view name);
std::string_view EventFormatName(EventFormat format);
std::optional<EventFormat> EventFormatFromName(std::string_view name);

class GameDataCatalog : public NewSingleton<GameDataCatalog> {
    ENGINE_COMPONENT(GameDataCatalog)

    // Designer files under the content folder (besides TextDataAsset::kFileName).
    static constexpr std::string_view kItemsFile = "items.json";
    static constexpr std::string_view kRestockFile = "restock.json";
    static constexpr std::string_view kEventFormatsFile = "event_formats.json";
    static constexpr std::string_view kFurnitureFile = "furniture.json";
    static constexpr std::string_view kFurnitureTemplatesFile = "furniture_templates.json";
    static constexpr std::string_view kMonstersFile = "monsters.json";
    static constexpr std::string_view kCashDrawerFile = "cash_drawer.json";
    static constexpr std::string_view kTutorialFile = "tutorial.json";
    // The licence flags of a new game cover this many restock rows.
    static constexpr int kMaxRestockRows = 501;
    // Box capacities until the designer data is loaded (restock.json's
    // "smallBoxCapacity" and "bigBoxCapacity" then hold).
    static constexpr int kSmallBoxCapacity = 32;
    static constexpr int kBigBoxCapacity = 64;
    static int SmallBoxCapacity();
    static int BigBoxCapacity();

    StockItemDataAsset stockItemData;
    MonsterDataAsset monsterData;
    FurnitureDataAsset furnitureData;
    TextDataAsset textData;
    CashDrawerDataAsset cashDrawerData;
    std::vector<TutorialGrp> tutorialTasks;  // the tutorial's task list, in order
    WorkerDataAsset workerData;              // as loaded; the worker manager works on a copy

    // --- loading ---------------------------------------------------------------
    static std::string DefaultFolder();
    // Reads and checks every designer file of the folder; on success the
    // instance takes the data (pointers handed out before become invalid).
    // On failure: one error line, nothing changes, false.
    static bool LoadDesignerData(const std::string& folder = DefaultFolder());
    // The same reading and checks without installing anything.
    static bool ValidateDesignerData(const std::string& folder);
    static bool IsLoaded();

    // --- items ----------------------------------------------------------------------
    // The record of an item type; for None (or any value outside the list) a
    // new empty record.
    static PartInfo GetItemData(ItemType itemType);
    static ItemMeshSet GetItemMeshSet(ItemType itemType);
    static std::string GetHiddenItemSprite();

    // --- restock catalogue --------------------------------------------------------
    static RestockData GetRestockData(int index);
    // Index of the first row of that item type; -1 when none.
    static int GetRestockIndexOfItem(ItemType itemType);
    // Required (shown) level of the first row of that item type; 0 when none.
    static int GetRequiredLevelOfItem(ItemType itemType);
    // In row order, the item type of every row that is not an unknown licence
    // and whose required level is at most `level`.
    static std::vector<ItemType> GetItemTypesForLevel(int level);

    // --- furniture ------------------------------------------------------------------
    // Template name of the first template entry of that object type; "" when none.
    static std::string GetFurnitureTemplate(ObjectType objType);
    static FurnitureCatalogEntry GetFurnitureEntry(int index);
    // Rows of the furniture shop's catalogue.
    static int GetFurnitureEntryCount();
    // The first shop row of that object type; null when none.
    static const FurnitureCatalogEntry* GetFurnitureEntryByType(ObjectType objType);
    // The designer values of that object type's template; null before a
    // load and for values outside the object types.
    static const FurnitureDesign* GetFurnitureDesign(ObjectType objType);

    // --- cards, events and texts ------------------------------------------------------
    // The format row; a new empty row for None (or a value without a row).
    static GameEventFormatData GetGameEventFormat(EventFormat gameEventFormat);
    // Ghost, Cogstride, Mythwander and Pawtrade have their own lists; every
    // other value (Velloran and Destiny included) gets the base list.
    static const std::vector<MonsterType>& GetMonsterIdList(CardExpansion expansionType);
    // The record of a monster id (MonsterDataAsset::FindMonster); null when none.
    static const MonsterData* GetMonsterData(MonsterType monsterType);
    // None: nothing. Else the art (for no expansion: "Special_" + monster
    // name, from the art cache) of the first special-face record with that
    // id; nothing when there is none or the art has not arrived yet.
    static std::shared_ptr<engine::Sprite> GetMonsterIcon(MonsterType monsterType);
    static CardFaceLayout GetCardFaceLayout(CardExpansion expansionType);
    // Pack tiers 0..3 Velloran, 4..7 Destiny, 8 Ghost, 9 Cogstride, 10
    // Mythwander, 11 Pawtrade; every other value None.
    static CardExpansion GetPackExpansion(CollectionPackType collectionPackType);
    // The pack and box of each Velloran and Destiny tier give the tier's
    // pack (item types 0..15 two by two to 0..7), then GhostPack 8,
    // CogstridePack 9, MythwanderPack 10, PawtradePack 11; every other item
    // type None.
    static CollectionPackType GetCollectionPackOfItem(ItemType itemType);
    // The first price-trend text of that type, filled in for the direction;
    // without one the translation of "No effect on card pack price.".
    static std::string GetPriceChangeText(PriceChangeType priceChangeType, bool isIncrease);
    static std::string GetExpansionName(CardExpansion cardExpansion);
    static std::string GetCurrencyMaterial(CurrencyType currencyType);
    // The designer record of a cash drawer slot 0-9; null before a load and
    // for other indexes.
    static const CashDrawerSlotData* GetCashDrawerSlot(int slotIndex);
    // The workers of workers.json; empty lists before a load.
    static const WorkerDataAsset& GetWorkerData();

private:
    bool loaded_ = false;
};
