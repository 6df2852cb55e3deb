// The cash drawer's designer data: the shipped file passes and holds the
// pieces of every currency; a broken copy stops the load with one error line
// naming the file and the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "checkout/MoneyDenomination.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/testing/EngineTest.h"
#include "shop/GameDataCatalog.h"

using engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

const std::string kContent = CARDSHOP_CONTENT_DIR;
// The whole set is copied, so that the edit to cash_drawer.json is the only difference between a
// case and the shipped data.
const char* const kFiles[] = {"items.json",    "restock.json",   "event_formats.json",       "furniture.json",
                              "monsters.json", "text_data.json", "furniture_templates.json", "cash_drawer.json"};

class CashDrawerData : public engine::testing::EngineTest {
protected:
    // Runs once per case. From the second case on the folder already exists, and every copy must
    // succeed over what is there; that puts back the drawer file the previous case edited or
    // removed.
    std::string CopyShipped() {
        const std::string folder = engine::Paths::Join(dataDir(), "content");
        std::filesystem::create_directories(folder);
        for (const char* file : kFiles)
            EXPECT_TRUE(engine::File::Copy(engine::Paths::Join(kContent, file), engine::Paths::Join(folder, file)));
        return folder;
    }
    // Joins the messages of error level only, one per line, so that a case can search them and
    // print them when it fails.
    std::string Errors() {
        std::string all;
        for (const engine::LogEntry& e : log().Entries())
            if (e.level == LogLevel::Error) all += e.message + "\n";
        return all;
    }
};

// The slot is dereferenced unchecked, so the index must be 0 to 9 and the data loaded. A currency
// the slot lacks gives -1, which cannot be mistaken for a piece because valid face values are
// above 0.
float FaceValue(int slot, CurrencyType currency) {
    for (const MoneyDenomination& d : GameDataCatalog::GetCashDrawerSlot(slot)->denominations)
        if (d.currency == currency) return d.faceValue;
    return -1.0f;
}

}  // namespace

TEST_F(CashDrawerData, TheShippedFileHoldsTenSlotsOfEveryCurrencyLargestFirstAlongTheChangeOrder) {
    // Has to pass before anything else runs, since the lookups below read the loaded catalog and
    // dereference its slots.
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
    // Index 10 is one past the last slot and gives null.
    ASSERT_EQ(GameDataCatalog::GetCashDrawerSlot(10), nullptr);
    // USD as in the table; Yen holds its 1, 100 and 500.
    const float usd[10] = {1, 5, 10, 20, 50, 0.01f, 0.05f, 0.10f, 0.25f, 0.50f};
    // Values rise from slot 0 to 4 and start again at 0.01 in slot 5, so slot order is not value
    // order. That is why the loop below walks ChangeOrder: for USD, falling values mean slots 4,
    // 3, 2, 1, 0 and then 9 down to 5.
    for (int s = 0; s < 10; ++s) EXPECT_FLOAT_EQ(FaceValue(s, CurrencyType::USD), usd[s]) << s;
    EXPECT_FLOAT_EQ(FaceValue(0, CurrencyType::Yen), 500.0f);
    EXPECT_FLOAT_EQ(FaceValue(5, CurrencyType::Yen), 100.0f);
    EXPECT_FLOAT_EQ(FaceValue(9, CurrencyType::Yen), 1.0f);
    // A slot that is a coin in one currency and a note in another has variants.
    EXPECT_TRUE(GameDataCatalog::GetCashDrawerSlot(0)->hasVariants);   // $1 note, 2 coins
    EXPECT_TRUE(GameDataCatalog::GetCashDrawerSlot(9)->hasVariants);   // RM1 note, 1 coins
    EXPECT_FALSE(GameDataCatalog::GetCashDrawerSlot(4)->hasVariants);  // notes everywhere
    // The cast relies on the eight currencies having the enum values 0 to 7.
    for (int c = 0; c < 8; ++c) {
        const auto currency = static_cast<CurrencyType>(c);
        // Starts above any face value, so the first slot passes; after that each piece must be
        // strictly smaller, which also rules out two equal ones.
        float previous = 1e9f;
        for (int s : CashDrawerDataAsset::ChangeOrder(currency)) {
            EXPECT_LT(FaceValue(s, currency), previous) << "currency " << c << " slot " << s;
            previous = FaceValue(s, currency);
        }
    }
}

TEST_F(CashDrawerData, ABrokenFileIsRefusedWithOneLineNamingFileAndEntry) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;  // null: the file is missing
        const char* entry;
    };
    // An edit can upset more than one rule: naming the second denomination USD repeats one
    // currency and also drops the one that stood there. A single error line is still expected, so
    // the order in which the rules are checked decides which entry is named.
    const Case cases[] = {
        {"missing file", nullptr, "cash_drawer.json"},
        {"nine slots", [](Json& d) { d["slots"].erase(d["slots"].begin() + 9); }, "entry 'slots' must hold 10"},
        {"slot out of place", [](Json& d) { d["slots"][3]["slotIndex"] = 4; }, "entry 'slots[3].slotIndex' is 4"},
        {"a currency missing",
         [](Json& d) { d["slots"][2]["denominations"].erase(d["slots"][2]["denominations"].begin()); },
         "entry 'slots[2].denominations' must hold 8"},
        {"a currency twice", [](Json& d) { d["slots"][2]["denominations"][1]["currency"] = "USD"; },
         "entry 'slots[2].denominations[1].currency' is listed twice"},
        {"unknown currency", [](Json& d) { d["slots"][1]["denominations"][0]["currency"] = "Dollar"; },
         "entry 'slots[1].denominations[0].currency' 'Dollar' is not a valid currency"},
        {"zero value", [](Json& d) { d["slots"][1]["denominations"][0]["faceValue"] = 0; },
         "entry 'slots[1].denominations[0].faceValue' must be above 0"},
        {"values out of order", [](Json& d) { d["slots"][3]["denominations"][0]["faceValue"] = 60; },
         "entry 'slots[3]' holds 60 in USD, which is not below 50 of slot 4"},
        {"variants not declared", [](Json& d) { d["slots"][0]["hasVariants"] = false; },
         "entry 'slots[0].hasVariants' must be true"},
        {"missing field", [](Json& d) { d["slots"][0]["denominations"][0].erase("isCoin"); },
         "entry 'slots[0].denominations[0].isCoin' is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = CopyShipped();
        const std::string path = engine::Paths::Join(folder, "cash_drawer.json");
        // An empty function stands for the missing file, which is removed instead of edited.
        if (c.edit) {
            Json doc = Json::parse(*engine::File::ReadAll(path));
            c.edit(doc);
            ASSERT_TRUE(engine::File::WriteAtomic(path, doc.dump(2)));
        } else {
            ASSERT_TRUE(engine::File::Remove(path));
        }
        // Cleared right before validating, so the count of one covers this case alone and not the
        // errors of earlier ones.
        log().Clear();
        EXPECT_FALSE(GameDataCatalog::ValidateDesignerData(folder));
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
        const std::string errors = Errors();
        EXPECT_NE(errors.find("cash_drawer.json"), std::string::npos) << errors;
        // The file name and the entry are searched separately, so the wording between them may
        // change without breaking the test.
        EXPECT_NE(errors.find(c.entry), std::string::npos) << errors;
    }
}
