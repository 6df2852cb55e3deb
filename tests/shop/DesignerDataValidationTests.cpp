// The designer-data check: the shipped files pass it and meet the shop's
// design rules; a broken copy stops the load with one error line that names
// the file and the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/platform/Localization.h"
#include "engine/testing/EngineTest.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"

using engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

// The build supplies this path as a macro. It is only read from: edits go to the copies that
// CopyShipped makes, so a failing test cannot damage the shipped files.
const std::string kContent = CARDSHOP_CONTENT_DIR;
// CopyShipped copies exactly these names. A file that the check reads but that is not listed here
// would be absent from the copies, and the cases below would then fail over that file instead of
// the entry they broke. The localization file is not in the list because it is loaded straight
// from kContent.
const char* const kFiles[] = {"items.json",    "restock.json",   "event_formats.json",       "furniture.json",
                              "monsters.json", "text_data.json", "furniture_templates.json", "cash_drawer.json",
                              "tutorial.json", "workers.json"};

// Tests for broken data go through the same steps: CopyShipped makes a full set, Read parses one
// file of it, the test edits the document, Write puts it back, and the check runs on the folder.
// Starting from a full valid set means that the edit is the one thing wrong.
class DesignerDataTest : public engine::testing::EngineTest {
protected:
    // A copy of the shipped files in a folder of its own.
    std::string CopyShipped() {
        // The folder name is fixed, so a test that calls this in a loop gets the same path again
        // as long as dataDir() stays the same. The copies then have to replace files that an
        // earlier round edited and restore those it removed.
        const std::string folder = engine::Paths::Join(dataDir(), "content");
        std::filesystem::create_directories(folder);
        // EXPECT is used because gtest's ASSERT macros need a function that returns void. A failed
        // copy marks the test as failed, but the loop goes on.
        for (const char* file : kFiles)
            EXPECT_TRUE(engine::File::Copy(engine::Paths::Join(kContent, file), engine::Paths::Join(folder, file)));
        return folder;
    }
    // A file that cannot be read gives a null document, not an exception. Indexing a null document
    // builds new objects and arrays, so an edit would still run, but on a nearly empty document.
    // Text that is not JSON makes parse throw.
    static Json Read(const std::string& folder, const std::string& file) {
        auto text = engine::File::ReadAll(engine::Paths::Join(folder, file));
        return text ? Json::parse(*text) : Json();
    }
    // A failed ASSERT here returns from this function only. The test is marked as failed, but its
    // body continues after the call.
    static void Write(const std::string& folder, const std::string& file, const Json& doc) {
        ASSERT_TRUE(engine::File::WriteAtomic(engine::Paths::Join(folder, file), doc.dump(2)));
    }
    // Joins the messages of level Error, one per line, so that a test can search them with a
    // single find and print them when it fails. Warnings and other levels are left out.
    std::string Errors() {
        std::string all;
        for (const engine::LogEntry& e : log().Entries())
            if (e.level == LogLevel::Error) all += e.message + "\n";
        return all;
    }
};

// Every term key the designer data shows to the player.
std::vector<std::string> ShownTerms(const GameDataCatalog& c) {
    // These keys are written out by hand, while the rest are gathered from the loaded records. A
    // new fixed key has to be added here, or the localization test will not look for it.
    std::vector<std::string> terms = {"No effect",      "Common",       "Rare",     "Epic",
                                      "Legendary",      "SuperLegend",  "Basic",    "First Edition",
                                      "Silver Edition", "Gold Edition", "Full Art", "Foil"};
    for (const PartInfo& p : c.stockItemData.itemDataList) terms.push_back(p.nameKey);
    for (const GameEventFormatData& f : c.stockItemData.eventFormats) terms.push_back(f.nameKey);
    // Both keys are added unconditionally, so a catalogue entry needs a term for its description
    // as well as for its name.
    for (const FurnitureCatalogEntry& e : c.furnitureData.catalogueEntries) {
        terms.push_back(e.nameKey);
        terms.push_back(e.descriptionKey);
    }
    for (const auto* list :
         {&c.monsterData.mainMonsters, &c.monsterData.cogstrideMonsters, &c.monsterData.mythwanderMonsters,
          &c.monsterData.pawtradeMonsters, &c.monsterData.iconMonsters})
        for (const MonsterData& m : *list) {
            terms.push_back(m.nameKey);
            // The effect is optional: a monster with an empty effectKey adds just its name.
            // Without this condition the empty key would be looked up as a term too.
            if (!m.effectKey.empty()) terms.push_back(m.effectKey);
        }
    return terms;
}

}  // namespace

// This is the counterpart of the broken cases: they mean something only if the unedited files
// pass.
TEST_F(DesignerDataTest, ShippedFilesPassTheCheck) {
    EXPECT_TRUE(GameDataCatalog::ValidateDesignerData(GameDataCatalog::DefaultFolder())) << log().Dump();
    // Entries of all levels count here, so even a warning about the shipped data fails the test.
    EXPECT_EQ(log().Entries().size(), 0u) << log().Dump();
}

// The order matters. The terms must be loaded before Has is asked about them, and the catalog must
// be loaded before Instance() is dereferenced. Both loads are ASSERTs because the remaining checks
// have nothing to work on without them.
TEST_F(DesignerDataTest, ShippedDataFollowsTheShopDesignRules) {
    ASSERT_TRUE(engine::Localization::LoadFile(kContent + "/localization/en.json"));
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData());
    const GameDataCatalog& c = *GameDataCatalog::Instance();
    const StockItemDataAsset& items = c.stockItemData;

    for (const std::string& term : ShownTerms(c)) EXPECT_TRUE(engine::Localization::Has(term)) << term;

    // Linked items come after the item they are priced from.
    for (size_t i = 0; i < items.itemDataList.size(); ++i) {
        // The position in itemDataList is also the item type, so a link can be compared with the
        // index directly. Item 23 may link to 22 but not to 23 or 24. As each link leads to a
        // smaller index, following links must end and cannot form a cycle.
        const ItemType linked = items.itemDataList[i].linkedItemType;
        if (linked != ItemType::None) {
            EXPECT_LT(size_t(linked), i) << ItemTypeName(ItemType(i));
        }
    }

    // Row 0 (licensed from the start) sells basic packs at shop level 1.
    EXPECT_EQ(items.restockDataList.at(0).itemType, ItemType::BasicCardPack);
    // A required level of 0 is accepted as well as 1.
    EXPECT_LE(items.restockDataList.at(0).requiredLevel, 1);
    // The four tabs are merged into one set, so an item needs to be on at least one of them. Being
    // on two tabs, or twice on one, goes unnoticed.
    std::set<ItemType> inTabs, inGroups;
    for (const auto* tab : {&items.tab1Items, &items.tab2Items, &items.tab3Items, &items.extraTabItems})
        inTabs.insert(tab->begin(), tab->end());
    inGroups.insert(items.groupedItems.begin(), items.groupedItems.end());
    for (const RestockData& row : items.restockDataList) {
        // The box count is stored in the row and is also given by the delivery manager for the
        // same item and box size. The two must agree, or the row would state another count than
        // the manager uses.
        EXPECT_EQ(row.itemsPerBox, RestockDeliveryManager::GetItemsPerBox(row.itemType, row.isBigBox)) << row.name;
        EXPECT_TRUE(inTabs.count(row.itemType)) << row.name << " is on no restock page";
        EXPECT_TRUE(inGroups.count(row.itemType)) << row.name << " is missing from the grouped list";
    }

    // Every monster list fits the smallest card lists a game can have.
    for (int e = 0; e < int(CardExpansion::MAX); ++e) {
        const CardExpansion expansion = CardExpansion(e);
        const size_t n = GameDataCatalog::GetMonsterIdList(expansion).size();
        // A monster takes one place in the card list for each variant, so the room needed is the
        // product. Ten monsters with three variants, for example, would need 30 places.
        const size_t variants = size_t(GameState::GetCardVariantCount(expansion, true));
        EXPECT_LE(n * variants, size_t(MonsterDataAsset::kMinCardListSize)) << e;
        // Packs that roll by rarity find monsters of every pack rarity.
        if (!GameDataCatalog::GetCardFaceLayout(expansion).rollByRarity) continue;
        // One monster of a rarity is enough, and rarities outside the four named below are
        // ignored.
        std::set<MonsterRarity> rarities;
        // The record pointer is used without a test for null. This relies on the load above having
        // succeeded, since the check rejects a listed monster that has no record.
        for (MonsterType id : GameDataCatalog::GetMonsterIdList(expansion))
            rarities.insert(GameDataCatalog::GetMonsterData(id)->rarity);
        for (MonsterRarity r :
             {MonsterRarity::Common, MonsterRarity::Rare, MonsterRarity::Epic, MonsterRarity::Legendary})
            EXPECT_TRUE(rarities.count(r)) << e << " lacks rarity " << int(r);
    }

    // The furniture shop sells every placeable object type; delivery boxes
    // and card objects only have templates.
    std::set<ObjectType> sold;
    for (const FurnitureCatalogEntry& e : c.furnitureData.catalogueEntries) sold.insert(e.objectType);
    for (int t = 0; t < int(ObjectType::MAX); ++t) {
        const ObjectType type = ObjectType(t);
        EXPECT_FALSE(GameDataCatalog::GetFurnitureTemplate(type).empty()) << ObjectTypeName(type);
        // Types named here must be absent from the shop, and the others must be present. The
        // comparison below works both ways: for Card3d notForSale is true, so the type must not be
        // in the set, while a shelf left out of the catalogue fails because it is expected there.
        // A new object type counts as for sale until it is added here.
        const bool notForSale = type == ObjectType::PackageBoxBig || type == ObjectType::PackageBoxSmall ||
                                type == ObjectType::PackageBoxShelf || type == ObjectType::Card3d;
        EXPECT_EQ(sold.count(type) == 1, !notForSale) << ObjectTypeName(type);
    }
}

// The cases are independent: each starts from a fresh copy, breaks one thing and expects one
// error. The entry texts pin the wording of the messages, so rewording a message in the check
// means changing the table too.
TEST_F(DesignerDataTest, ABrokenFileStopsTheLoadWithOneErrorNamingFileAndEntry) {
    struct Case {
        const char* name;
        // It must be one of kFiles, because the copy holds no others. The error line has to
        // contain this name as well as the entry text.
        const char* file;
        std::function<void(Json&)> edit;  // null: the file is removed
        const char* entry;                // text the error line must hold
    };
    // Positions count from 0 and refer to the shipped files, and several cases depend on what
    // stands there. The duplicate case, for instance, needs 'EX0Teacher' to be in the list at a
    // place other than 3. Adding, removing or reordering shipped entries can therefore call for
    // new positions, names or counts here.
    const Case cases[] = {
        {"missing file", "restock.json", nullptr, "restock.json"},
        {"malformed record", "items.json", [](Json& d) { d["items"][3]["baseCost"] = "cheap"; },
         "entry 'items[3].baseCost' must be a number"},
        {"missing field", "monsters.json", [](Json& d) { d["mainMonsters"][0].erase("rarity"); },
         "entry 'mainMonsters[0].rarity' is missing"},
        {"unknown field", "event_formats.json", [](Json& d) { d["formats"][2]["colour"] = "red"; },
         "entry 'formats[2].colour' is not a field"},
        {"unknown item link", "items.json", [](Json& d) { d["items"][1]["linkedItemType"] = "Nothing"; },
         "entry 'items[1].linkedItemType' 'Nothing' is not a valid ItemType"},
        {"unknown restock item", "restock.json", [](Json& d) { d["rows"][0]["itemType"] = "Potion"; },
         "entry 'rows[0].itemType' 'Potion' is not a valid ItemType"},
        {"furniture row without template", "furniture.json",
         [](Json& d) {
             // The reference makes the erase act on the document itself. Only the template goes;
             // the catalogue rows stay, which leaves a row for 'Shelf' with nothing to build it
             // from.
             auto& t = d["templates"];
             t.erase(std::remove_if(t.begin(), t.end(), [](const Json& e) { return e["objectType"] == "Shelf"; }),
                     t.end());
         },
         "'Shelf' has no furniture template"},
        {"monster list entry without record", "monsters.json",
         [](Json& d) { d["mainMonsters"].erase(d["mainMonsters"].begin()); },
         "entry 'baseMonsterIds[0]' 'EvilEye' has no monster record"},
        {"too few items", "items.json", [](Json& d) { d["items"].erase(d["items"].end() - 1); },
         "entry 'items' must hold 89 entries"},
        {"too few formats", "event_formats.json", [](Json& d) { d["formats"].erase(d["formats"].begin() + 5); },
         "entry 'formats' must hold 12 entries"},
        {"too few layouts", "monsters.json", [](Json& d) { d["cardFaceLayouts"].erase(d["cardFaceLayouts"].begin()); },
         "entry 'cardFaceLayouts' must hold 7 entries"},
        {"short stats", "monsters.json", [](Json& d) { d["cogstrideMonsters"][4]["stats"].erase(0); },
         "entry 'cogstrideMonsters[4].stats' must hold 12 entries"},
        {"monster list longer than the card lists", "monsters.json",
         [](Json& d) {
             // Monsters with records but not listed yet, until one too many.
             Json& list = d["baseMonsterIds"];
             // The find skips monsters already listed, since a duplicate would be reported as
             // listed twice instead. The size test stops the growth at 176, one above the limit: a
             // list of 166 would take ten more. This needs a shipped list shorter than that and
             // enough unlisted records in mainMonsters.
             for (const Json& m : d["mainMonsters"])
                 if (list.size() < 176 && std::find(list.begin(), list.end(), m["monsterId"]) == list.end())
                     list.push_back(m["monsterId"]);
         },
         "entry 'baseMonsterIds' holds 176 monsters; the card lists hold at most 175"},
        {"monster listed twice", "monsters.json", [](Json& d) { d["pawtradeMonsterIds"][3] = "EX0Teacher"; },
         "entry 'pawtradeMonsterIds[3]' 'EX0Teacher' is listed twice"},
        {"items out of order", "items.json", [](Json& d) { d["items"][0]["itemType"] = "BasicCardBox"; },
         "entry 'items[0].itemType' is 'BasicCardBox' but entry 0 describes item type 'BasicCardPack'"},
        {"linked-item cycle", "items.json", [](Json& d) { d["items"][0]["linkedItemType"] = "BasicCardBox"; },
         "entry 'items[0].linkedItemType' is part of a cycle"},
        {"cell size overflows the small box", "items.json", [](Json& d) { d["items"][23]["cellSize"][0] = 0.5; },
         "entry 'items[23].cellSize' gives 64 items per small box"},
        {"small box smaller than an item's count", "restock.json", [](Json& d) { d["smallBoxCapacity"] = 16; },
         "a small box holds 1 to 16"},
        {"no box capacity", "restock.json", [](Json& d) { d.erase("bigBoxCapacity"); }, "bigBoxCapacity"},
        {"record id outside its list's range", "monsters.json",
         [](Json& d) { d["mythwanderMonsters"][0]["monsterId"] = "Alpha"; },
         "entry 'mythwanderMonsters[0].monsterId' 'Alpha' (1000) lies outside"},
        {"format out of place", "event_formats.json", [](Json& d) { d["formats"][0]["format"] = "Foil"; },
         "entry 'formats[0].format' is 'Foil' but entry 0 describes format 'Standard'"},
        {"worker time of 0", "workers.json", [](Json& d) { d["profiles"][0]["restockTime"] = 0; },
         "entry 'profiles[0].restockTime' must be above 0"},
        {"fewer rest points than workers", "workers.json", [](Json& d) { d["restPoints"].erase(0); },
         "entry 'restPoints' lists"},
        {"standard format free of charge", "event_formats.json", [](Json& d) { d["formats"][0]["baseFee"] = 0; },
         "entry 'formats[0].baseFee' must be above 0 for the Standard format"},
        {"text asset short of expansion names", "text_data.json",
         [](Json& d) { d["expansionNameTerms"].erase(d["expansionNameTerms"].begin()); }, "expansionNameTerms"},
        {"missing template values file", "furniture_templates.json", nullptr, "furniture_templates.json"},
        {"object type without template values", "furniture_templates.json",
         [](Json& d) { d["templates"].erase("Shelf"); }, "entry 'templates.Shelf' is missing"},
        {"template values for no object type", "furniture_templates.json",
         [](Json& d) { d["templates"]["Sofa"] = d["templates"]["Trashbin"]; },
         "entry 'templates.Sofa' is not an object type"},
        {"malformed template value", "furniture_templates.json",
         [](Json& d) { d["templates"]["HugeShelfA"]["levels"] = "five"; },
         "entry 'templates.HugeShelfA.levels' must be a whole number"},
        {"field of another kind", "furniture_templates.json",
         [](Json& d) { d["templates"]["Shelf"]["cardSlots"] = 12; },
         "entry 'templates.Shelf.cardSlots' is not a field of ItemShelf templates"},
        {"missing compartment field", "furniture_templates.json",
         [](Json& d) { d["templates"]["WarehouseShelfB"]["compartment"].erase("slots"); },
         "entry 'templates.WarehouseShelfB.compartment.slots' is missing"},
        {"more levels than the height holds", "furniture_templates.json",
         [](Json& d) { d["templates"]["ShelfSmall"]["size"][1] = 0.2; },
         "entry 'templates.ShelfSmall.levels' is 3; a shelf 0.2 m high has no room for so many levels"},
        {"flat size", "furniture_templates.json", [](Json& d) { d["templates"]["Trashbin"]["size"][1] = 0; },
         "entry 'templates.Trashbin.size' must lie above 0"},
        {"weightless box", "furniture_templates.json", [](Json& d) { d["templates"]["PackageBoxBig"]["mass"] = 0; },
         "entry 'templates.PackageBoxBig.mass' must be above 0"},
        {"unknown dispensing", "furniture_templates.json",
         [](Json& d) { d["templates"]["AutoCleanser2"]["dispenseMethod"] = 2; },
         "entry 'templates.AutoCleanser2.dispenseMethod' is 2; it must lie in 0 .. 1"},
        {"workbench without card holders", "furniture_templates.json",
         [](Json& d) { d["templates"]["Workbench"]["cardHolders"] = 0; },
         "entry 'templates.Workbench.cardHolders' is 0; it must lie in 1 .. 64"},
        {"boards without thickness", "furniture_templates.json", [](Json& d) { d["shelfFrame"]["boardThickness"] = 0; },
         "entry 'shelfFrame.boardThickness' must be above 0"},
        {"no task list", "tutorial.json", nullptr, "tutorial.json"},
        {"unknown task condition", "tutorial.json", [](Json& d) { d["tasks"][2]["condition"] = "FeedTheCat"; },
         "entry 'tasks[2].condition' 'FeedTheCat' is not a valid TutorialTaskCondition"},
        {"task of no condition", "tutorial.json", [](Json& d) { d["tasks"][0]["condition"] = "None"; },
         "entry 'tasks[0].condition' must name a task condition other than 'None'"},
        {"task without a target", "tutorial.json", [](Json& d) { d["tasks"][6]["target"] = 0; },
         "entry 'tasks[6].target' must be above 0"},
        {"negative target", "tutorial.json", [](Json& d) { d["tasks"][1]["target"] = -2; },
         "entry 'tasks[1].target' must be above 0"},
        {"opening before the sign allows it", "tutorial.json", [](Json& d) { d["tasks"][3]["condition"] = "OpenShop"; },
         "entry 'tasks[3].condition' 'OpenShop' cannot come before step 5"},
        {"empty task list", "tutorial.json", [](Json& d) { d["tasks"] = Json::array(); },
         "entry 'tasks' must hold at least one task"},
    };
    for (const Case& c : cases) {
        // The trace adds the case name to failures in this round, which would otherwise all point
        // to the same few lines.
        SCOPED_TRACE(c.name);
        const std::string folder = CopyShipped();
        const std::string path = engine::Paths::Join(folder, c.file);
        // An empty std::function tests as false, which selects the removal branch.
        if (c.edit) {
            Json doc = Read(folder, c.file);
            c.edit(doc);
            Write(folder, c.file, doc);
        } else {
            // If the removal failed, the check would run on an intact copy and pass, so the test
            // stops here. This also ends the cases that follow.
            ASSERT_TRUE(engine::File::Remove(path));
        }
        // The count below must cover this case alone, so entries from earlier rounds and from
        // preparing the copy are dropped first.
        log().Clear();
        EXPECT_FALSE(GameDataCatalog::ValidateDesignerData(folder));
        // Exactly one error is required. A check that went on after the first fault and reported
        // its consequences too would fail here.
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
        const std::string errors = Errors();
        EXPECT_NE(errors.find(c.file), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.entry), std::string::npos) << errors;
    }
}

// The broken text is written directly, as Write takes a parsed document and could not produce it.
// It opens an object and an array and closes neither.
TEST_F(DesignerDataTest, NotJsonIsReportedAsSuch) {
    const std::string folder = CopyShipped();
    ASSERT_TRUE(engine::File::WriteAtomic(engine::Paths::Join(folder, "furniture.json"), "{ \"templates\": [ "));
    EXPECT_FALSE(GameDataCatalog::ValidateDesignerData(folder));
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1);
    // The searched text runs from the file name through its closing quote to the reason, so both
    // must stand together in one message.
    EXPECT_TRUE(log().Contains("furniture.json': not valid JSON")) << log().Dump();
}

TEST_F(DesignerDataTest, AFailedLoadKeepsTheDataThatWasLoaded) {
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData());
    const std::string folder = CopyShipped();
    Json items = Read(folder, "items.json");
    // This rename is a marker. If the load stored the items before it met the fault in the
    // monsters, the new name would show up in the catalog afterwards.
    items["items"][0]["nameKey"] = "Item_Renamed";
    Write(folder, "items.json", items);
    Json monsters = Read(folder, "monsters.json");
    // The monster list is replaced by a single unknown name, which is what makes the load fail.
    monsters["baseMonsterIds"] = Json::array({"Nobody"});
    Write(folder, "monsters.json", monsters);

    EXPECT_FALSE(GameDataCatalog::LoadDesignerData(folder));
    EXPECT_TRUE(GameDataCatalog::IsLoaded());
    EXPECT_EQ(GameDataCatalog::GetItemData(ItemType::BasicCardPack).nameKey, "Item_BasicCardPack");
    // The broken list had one entry, so 166 shows that the list of the first load is still in
    // place. The number follows the shipped data and changes with it.
    EXPECT_EQ(GameDataCatalog::GetMonsterIdList(CardExpansion::Velloran).size(), 166u);
}
