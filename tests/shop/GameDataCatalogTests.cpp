// The game data catalogue: every lookup answered from the shipped designer
// data, the fixed pack tables and the monster-id ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Localization.h"
#include "engine/testing/EngineTest.h"
#include "cards/RemoteTextureCache.h"
#include "shop/GameDataCatalog.h"

using engine::LogLevel;

namespace {

// The content directory is a string literal supplied by the build. Wrapping it in std::string lets
// the relative path be appended with +.
const std::string kEnglishTerms = std::string(CARDSHOP_CONTENT_DIR) + "/localization/en.json";

// Loads the English terms next to the designer data, because records hold keys and the expected
// display names and sentences below come from the terms file.
class GameDataCatalogTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Localization::LoadFile(kEnglishTerms));
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
    }
};

}  // namespace

TEST_F(GameDataCatalogTest, ShippedDataLoadsCompleteAndQuietly) {
    EXPECT_TRUE(GameDataCatalog::IsLoaded());
    // Counts entries of every level, not just errors, so even an informational line from either
    // load in SetUp breaks this test.
    EXPECT_EQ(log().Entries().size(), 0u) << log().Dump();
    const GameDataCatalog* c = GameDataCatalog::Instance();
    // These tables need one row per enumerator, so their sizes are tied to the enum counts. The
    // restock and shop lists further down may have any length and only need to be non-empty.
    EXPECT_EQ(c->stockItemData.itemDataList.size(), size_t(kItemTypeCount));
    EXPECT_EQ(c->stockItemData.meshSets.size(), size_t(kItemTypeCount));
    EXPECT_EQ(c->stockItemData.eventFormats.size(), size_t(EventFormat::MAX));
    EXPECT_EQ(c->monsterData.cardFaceLayouts.size(), size_t(CardExpansion::MAX));
    EXPECT_FALSE(c->stockItemData.restockDataList.empty());
    EXPECT_FALSE(c->furnitureData.catalogueEntries.empty());
}

TEST_F(GameDataCatalogTest, ItemLookupsAnswerByItemTypeAndNoneGivesAFreshEmptyRecord) {
    const PartInfo pack = GameDataCatalog::GetItemData(ItemType::BasicCardPack);
    EXPECT_EQ(pack.nameKey, "Item_BasicCardPack");
    EXPECT_EQ(pack.GetLocalizedName(), "Basic Card Pack (Velloran)");
    // The link runs one way: a box names the pack it belongs to, while the pack itself links to
    // nothing.
    EXPECT_EQ(pack.linkedItemType, ItemType::None);
    const PartInfo box = GameDataCatalog::GetItemData(ItemType::BasicCardBox);
    EXPECT_EQ(box.linkedItemType, ItemType::BasicCardPack);
    EXPECT_EQ(GameDataCatalog::GetItemData(ItemType::Boardgame_Dadarevov_ZodideVezi2).nameKey,
              "Item_Boardgame_Dadarevov_ZodideVezi2");
    const PartInfo deodorant = GameDataCatalog::GetItemData(ItemType::Deodorant);
    EXPECT_TRUE(deodorant.isDoubleHeight);
    // The item is double height, which supplies the last factor: 1 x 1 x 0.5 = 0.5, doubled to
    // 1.0.
    EXPECT_FLOAT_EQ(deodorant.GetVolume(), 1.0f * 1.0f * 0.5f * 2.0f);

    EXPECT_EQ(GameDataCatalog::GetItemMeshSet(ItemType::BasicCardBox).mesh, "Mesh_BasicCardBox");
    // None compares equal to a default-made mesh set, so callers get an empty record instead of a
    // failure.
    EXPECT_EQ(GameDataCatalog::GetItemMeshSet(ItemType::None), ItemMeshSet{});

    PartInfo none = GameDataCatalog::GetItemData(ItemType::None);
    EXPECT_TRUE(none.nameKey.empty() && none.priceChangeTypes.empty());
    EXPECT_EQ(none.baseCost, 0.0f);
    // Changes both a string and a vector of the result, then asks again: the next None lookup must
    // come back empty.
    none.nameKey = "changed";
    none.priceChangeTypes.push_back(PriceChangeType::Foil);
    const PartInfo again = GameDataCatalog::GetItemData(ItemType::None);
    EXPECT_TRUE(again.nameKey.empty() && again.priceChangeTypes.empty()) << "never a shared record";

    // A value outside the table (Max, from a damaged save) reads empty and is logged once.
    EXPECT_TRUE(GameDataCatalog::GetItemData(ItemType::Max).nameKey.empty());
    // The count spans the whole test, so it also shows that the None lookups above logged nothing
    // about this table; only the value outside it is reported.
    EXPECT_EQ(log().Count("itemDataList"), 1);
    EXPECT_EQ(GameDataCatalog::GetHiddenItemSprite(), "HiddenItem");
}

// Rows are addressed by position, items by search. A search that finds no row gives index -1 and
// level 0, whereas a position past the end gives an empty record and a log entry.
TEST_F(GameDataCatalogTest, RestockLookupsWalkTheRowsInPhoneOrder) {
    const RestockData first = GameDataCatalog::GetRestockData(0);
    EXPECT_EQ(first.itemType, ItemType::BasicCardPack) << "the licence of row 0 is owned from the start";
    EXPECT_EQ(first.requiredLevel, 1);

    // The basic pack has a small-box row first and a big-box row later.
    EXPECT_EQ(GameDataCatalog::GetRestockIndexOfItem(ItemType::BasicCardPack), 0);
    EXPECT_EQ(GameDataCatalog::GetRequiredLevelOfItem(ItemType::RareCardPack), 2);
    // The workbench's bulk boxes are never ordered.
    EXPECT_EQ(GameDataCatalog::GetRestockIndexOfItem(ItemType::BulkBox_VelloranBase), -1);
    // Level 0 means that there is no row at all; it differs from an item available from the start,
    // whose row says level 1.
    EXPECT_EQ(GameDataCatalog::GetRequiredLevelOfItem(ItemType::BulkBox_VelloranBase), 0);
    EXPECT_EQ(GameDataCatalog::GetRestockIndexOfItem(ItemType::None), -1);

    EXPECT_EQ(GameDataCatalog::GetItemTypesForLevel(0), std::vector<ItemType>{});
    // The list holds the items of all rows up to the given level, in row order, and the comparison
    // checks that order. The basic pack appears once here, so its big-box row needs a higher
    // level.
    EXPECT_EQ(GameDataCatalog::GetItemTypesForLevel(1),
              (std::vector<ItemType>{ItemType::BasicCardPack, ItemType::BasicCardBox, ItemType::Deodorant}));
    // A level above every requirement in the data, so that only unknown licences can keep a row
    // out.
    const std::vector<ItemType> all = GameDataCatalog::GetItemTypesForLevel(1000);
    const auto& rows = GameDataCatalog::Instance()->stockItemData.restockDataList;
    // Counted from the data rather than written as a number, so adding restock rows does not break
    // the test.
    size_t unknown = 0;
    for (const RestockData& row : rows) unknown += row.isUnknownLicence ? 1 : 0;
    // Without at least one unknown licence the size check below would not exercise the exclusion
    // at all.
    EXPECT_GT(unknown, 0u);
    EXPECT_EQ(all.size(), rows.size() - unknown) << "one entry per row, unknown licences left out";
    // Duplicates are kept: the small-box and the big-box row each contribute an entry for the same
    // item.
    EXPECT_EQ(std::count(all.begin(), all.end(), ItemType::BasicCardPack), 2);
    EXPECT_EQ(std::count(all.begin(), all.end(), ItemType::Toy_BrumZ), 0);

    EXPECT_EQ(GameDataCatalog::GetRestockData(100000).itemType, ItemType::None);
    // Exactly one entry, from the position past the end; the searches that gave -1 earlier must
    // not have logged about this table.
    EXPECT_EQ(log().Count("restockDataList"), 1);
}

TEST_F(GameDataCatalogTest, FurnitureLookupsFindTemplatesAndShopRowsByType) {
    EXPECT_EQ(GameDataCatalog::GetFurnitureTemplate(ObjectType::Card3d), "Template_Card3d");
    // None gives an empty name, not null, since the template lookup answers with a string.
    EXPECT_EQ(GameDataCatalog::GetFurnitureTemplate(ObjectType::None), "");
    const FurnitureCatalogEntry first = GameDataCatalog::GetFurnitureEntry(0);
    EXPECT_EQ(first.objectType, ObjectType::CashCounter);
    EXPECT_GT(first.price, 0.0f);

    // The lookup by type searches the shop rows and answers with a pointer, null when the type is
    // not sold. The lookup by position above returns a record instead.
    const FurnitureCatalogEntry* shelf = GameDataCatalog::GetFurnitureEntryByType(ObjectType::Shelf);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->GetLocalizedName(), "Item Shelf");
    // Delivery boxes have templates but are not sold: the template list is
    // longer than the shop list, and the shop lookup still finds nothing.
    EXPECT_EQ(GameDataCatalog::GetFurnitureTemplate(ObjectType::PackageBoxBig), "Template_PackageBoxBig");
    EXPECT_EQ(GameDataCatalog::GetFurnitureEntryByType(ObjectType::PackageBoxBig), nullptr);
    EXPECT_EQ(GameDataCatalog::GetFurnitureEntryByType(ObjectType::None), nullptr);
}

TEST_F(GameDataCatalogTest, EventFormatTextAndMaterialLookups) {
    const GameEventFormatData none = GameDataCatalog::GetGameEventFormat(EventFormat::None);
    EXPECT_TRUE(none.nameKey.empty());
    EXPECT_EQ(none.baseFee, 0.0f);
    // Row f must carry format f. The lookup relies on that order, and a swapped row would give one
    // event another's fee and name.
    for (int f = 0; f < int(EventFormat::MAX); ++f)
        EXPECT_EQ(GameDataCatalog::GetGameEventFormat(EventFormat(f)).format, EventFormat(f));
    EXPECT_EQ(GameDataCatalog::GetGameEventFormat(EventFormat::FireCup).GetName(), "Fire Cup");

    // The flag picks the direction, true for a rise and false for a fall, and the price change
    // type fills in the subject of the sentence. None has a sentence of its own.
    EXPECT_EQ(GameDataCatalog::GetPriceChangeText(PriceChangeType::FireElement, true),
              "Prices of Fire element cards will increase.");
    EXPECT_EQ(GameDataCatalog::GetPriceChangeText(PriceChangeType::Foil, false), "Prices of Foil cards will decrease.");
    EXPECT_EQ(GameDataCatalog::GetPriceChangeText(PriceChangeType::None, true), "No effect on card pack price.");

    EXPECT_EQ(GameDataCatalog::GetExpansionName(CardExpansion::Cogstride), "Cogstride");
    EXPECT_EQ(GameDataCatalog::GetExpansionName(CardExpansion::Snackquest), "Snackquest");
    EXPECT_EQ(GameDataCatalog::GetCurrencyMaterial(CurrencyType::Yen), "Money_Yen");
    EXPECT_EQ(GameDataCatalog::GetCurrencyMaterial(CurrencyType::MYR), "Money_MYR");
}

TEST_F(GameDataCatalogTest, PackExpansionTable) {
    // Indexed by the pack's value: four Velloran packs, four Destiny packs, then one each for
    // Ghost, Cogstride, Mythwander and Pawtrade at 8 to 11. The remaining entries belong to no
    // expansion.
    const CardExpansion expected[] = {
        CardExpansion::Velloran, CardExpansion::Velloran,  CardExpansion::Velloran,   CardExpansion::Velloran,
        CardExpansion::Destiny,  CardExpansion::Destiny,   CardExpansion::Destiny,    CardExpansion::Destiny,
        CardExpansion::Ghost,    CardExpansion::Cogstride, CardExpansion::Mythwander, CardExpansion::Pawtrade,
        CardExpansion::None,     CardExpansion::None,      CardExpansion::None,       CardExpansion::None,
    };
    // The loop includes MAX itself, so the table above needs MAX + 1 entries and has to grow along
    // with the enum.
    for (int pack = 0; pack <= int(CollectionPackType::MAX); ++pack)
        EXPECT_EQ(GameDataCatalog::GetPackExpansion(CollectionPackType(pack)), expected[pack]) << pack;
    EXPECT_EQ(GameDataCatalog::GetPackExpansion(CollectionPackType::None), CardExpansion::None);
    // This pack answers None even though a Snackquest expansion exists.
    EXPECT_EQ(GameDataCatalog::GetPackExpansion(CollectionPackType::SnackquestPack), CardExpansion::None);
}

TEST_F(GameDataCatalogTest, CollectionPackOfEveryItemType) {
    // Starts one below the first item and ends one past the last, so both neighbours of the valid
    // range must give None too.
    for (int item = -1; item <= kItemTypeCount; ++item) {
        CollectionPackType expected = CollectionPackType::None;
        // The first 16 items are pack and box pairs, and halving drops the difference: items 2 and
        // 3 both give pack 1, items 14 and 15 both give pack 7.
        if (item >= 0 && item <= 15) expected = CollectionPackType(item / 2);
        // The next four items are single packs without a box, so they map one to one: 16 gives 8
        // and 19 gives 11.
        if (item >= 16 && item <= 19) expected = CollectionPackType(item - 8);
        EXPECT_EQ(GameDataCatalog::GetCollectionPackOfItem(ItemType(item)), expected) << item;
    }
    // Named examples tie the arithmetic above to the enumerators, which a reordering of both enums
    // could otherwise shift unnoticed.
    EXPECT_EQ(GameDataCatalog::GetCollectionPackOfItem(ItemType::RareCardBox), CollectionPackType::RareCardPack);
    EXPECT_EQ(GameDataCatalog::GetCollectionPackOfItem(ItemType::DestinyLegendaryCardBox),
              CollectionPackType::DestinyLegendaryCardPack);
    EXPECT_EQ(GameDataCatalog::GetCollectionPackOfItem(ItemType::SnackquestJPPack), CollectionPackType::None);
}

TEST_F(GameDataCatalogTest, MonsterIdListsByExpansion) {
    const MonsterDataAsset& m = GameDataCatalog::Instance()->monsterData;
    struct Case {
        CardExpansion expansion;
        const std::vector<MonsterType>* list;
    };
    // Destiny shares the base list, and expansions without a list of their own, Snackquest and
    // None, fall back to it.
    const Case cases[] = {
        {CardExpansion::Velloran, &m.baseMonsterIds},         {CardExpansion::Destiny, &m.baseMonsterIds},
        {CardExpansion::Ghost, &m.ghostMonsterIds},           {CardExpansion::Cogstride, &m.cogstrideMonsterIds},
        {CardExpansion::Mythwander, &m.mythwanderMonsterIds}, {CardExpansion::Pawtrade, &m.pawtradeMonsterIds},
        {CardExpansion::Snackquest, &m.baseMonsterIds},       {CardExpansion::None, &m.baseMonsterIds},
    };
    // Compares addresses, not contents: the lookup must return the asset's own list, so a copy
    // with equal ids would fail.
    for (const Case& c : cases) EXPECT_EQ(&GameDataCatalog::GetMonsterIdList(c.expansion), c.list) << int(c.expansion);
    EXPECT_EQ(m.baseMonsterIds.front(), MonsterType::EvilEye);
    EXPECT_EQ(m.cogstrideMonsterIds.front(), MonsterType::Alpha);
    EXPECT_EQ(m.pawtradeMonsterIds.back(), MonsterType::EX0Pirate);
}

TEST_F(GameDataCatalogTest, MonsterRecordsByIdRange) {
    struct Case {
        int id;
        MonsterType found;  // None: no record
    };
    // Probes the edges of the four id ranges, 1 to 180, 1000 to 1112, 2000 to 2049 and 3000 to
    // 3039, with ids just outside them. Zero, negative ids and ids in the gaps must give null, not
    // a record from the nearest range.
    const Case cases[] = {
        {0, MonsterType::None},           {1, MonsterType::EvilEye},        {180, MonsterType::Malificus},
        {181, MonsterType::None},         {182, MonsterType::None},         {1000, MonsterType::Alpha},
        {1112, MonsterType::WingBooster}, {1113, MonsterType::None},        {1114, MonsterType::None},
        {2000, MonsterType::Archer},      {2049, MonsterType::WolfFantasy}, {2050, MonsterType::None},
        {2051, MonsterType::None},        {3000, MonsterType::EX0Teacher},  {3039, MonsterType::EX0Pirate},
        {3040, MonsterType::None},        {-1, MonsterType::None},          {-1000, MonsterType::None},
    };
    for (const Case& c : cases) {
        const MonsterData* m = GameDataCatalog::GetMonsterData(MonsterType(c.id));
        if (c.found == MonsterType::None) {
            EXPECT_EQ(m, nullptr) << c.id;
        } else {
            ASSERT_NE(m, nullptr) << c.id;
            // Checks the id inside the record, as a lookup that is off by one would still return a
            // valid pointer, for example the second record for id 1.
            EXPECT_EQ(m->monsterId, c.found) << c.id;
        }
    }
    const MonsterData* first = GameDataCatalog::GetMonsterData(MonsterType::EvilEye);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Evil Eye");
}

TEST_F(GameDataCatalogTest, MonsterIconsAndCardFaceLayouts) {
    EXPECT_EQ(GameDataCatalog::GetMonsterIcon(MonsterType::None), nullptr);
    EXPECT_EQ(GameDataCatalog::GetMonsterIcon(MonsterType::EvilEye), nullptr) << "no special-face record";
    ASSERT_NE(RemoteTextureCache::Instance(), nullptr);
    // Has to come before the EarlyPlayer lookup: it shows that the two lookups above asked for no
    // art.
    EXPECT_TRUE(RemoteTextureCache::Instance()->pending.empty());
    // The special face's art comes through the art cache, which asks for it.
    EXPECT_EQ(GameDataCatalog::GetMonsterIcon(MonsterType::EarlyPlayer), nullptr) << "not arrived yet";
    // The request is queued under the art's name and the caller gets null until it arrives.
    // Comparing the whole list also rules out a second request.
    EXPECT_EQ(RemoteTextureCache::Instance()->pending, std::vector<std::string>{"Special_EarlyPlayer"});

    // Each layout must name the expansion it is stored under, which keeps the table in enum order.
    for (int e = 0; e < int(CardExpansion::MAX); ++e)
        EXPECT_EQ(GameDataCatalog::GetCardFaceLayout(CardExpansion(e)).expansion, CardExpansion(e));
    EXPECT_FALSE(GameDataCatalog::GetCardFaceLayout(CardExpansion::Ghost).rollByRarity);
    EXPECT_EQ(GameDataCatalog::Instance()->monsterData.GetExpansionSprite(CardExpansion::Pawtrade),
              "ExpansionIcon_Pawtrade");
}

TEST_F(GameDataCatalogTest, EnumerationNamesRoundTrip) {
    // Starts at -1 so that None makes the round trip as well, and stops before Max, which has no
    // name. The name lookup gives an optional, and an empty one equals no item type, so a missing
    // name fails here.
    for (int t = -1; t < kItemTypeCount; ++t) EXPECT_EQ(ItemTypeFromName(ItemTypeName(ItemType(t))), ItemType(t)) << t;
    for (int t = -1; t < int(ObjectType::MAX); ++t)
        EXPECT_EQ(ObjectTypeFromName(ObjectTypeName(ObjectType(t))), ObjectType(t)) << t;
    for (int f = -1; f < int(EventFormat::MAX); ++f)
        EXPECT_EQ(EventFormatFromName(EventFormatName(EventFormat(f))), EventFormat(f)) << f;
    // Spelled-out names are needed besides the loops: a wrong name used in both directions would
    // still make the round trip.
    EXPECT_EQ(ItemTypeName(ItemType::Toy_BrumZ), "Toy_BrumZ");
    EXPECT_EQ(ObjectTypeName(ObjectType::AutoCleanser3), "AutoCleanser3");
    // An unknown name gives no value at all, which keeps it apart from the valid name of None.
    EXPECT_EQ(ItemTypeFromName("Potion"), std::nullopt);
    EXPECT_EQ(ItemTypeName(ItemType::Max), "");
}

using GameDataCatalogUnloadedTest = engine::testing::EngineTest;

// Uses the plain engine fixture, so nothing has loaded the catalogue. Each lookup must give its
// usual answer for nothing found, an empty record or list, null, -1 or 0, so code that runs early
// needs no check of its own.
TEST_F(GameDataCatalogUnloadedTest, LookupsBeforeAnyLoadAnswerEmpty) {
    EXPECT_FALSE(GameDataCatalog::IsLoaded());
    EXPECT_TRUE(GameDataCatalog::GetItemData(ItemType::BasicCardPack).nameKey.empty());
    EXPECT_TRUE(GameDataCatalog::GetMonsterIdList(CardExpansion::Velloran).empty());
    EXPECT_EQ(GameDataCatalog::GetMonsterData(MonsterType::EvilEye), nullptr);
    EXPECT_EQ(GameDataCatalog::GetRestockIndexOfItem(ItemType::BasicCardPack), -1);
    EXPECT_EQ(GameDataCatalog::GetRequiredLevelOfItem(ItemType::BasicCardPack), 0);
    EXPECT_EQ(GameDataCatalog::GetFurnitureDesign(ObjectType::Shelf), nullptr);
}
