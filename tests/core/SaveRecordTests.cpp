// The save record: the copy of the store into the record, the declared field
// order, the copy back with its list rules and events, the checks on values
// read from a file, and how an apply reports success and failure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/CSaveLoad.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/SaveRecordFields.h"
#include "engine/core/GameObject.h"
#include "engine/io/CheckedFrame.h"
#include "engine/io/File.h"
#include "engine/platform/Application.h"
#include "engine/testing/EngineTest.h"
#include "tests/core/SaveTests.h"

using namespace engine;
using record_json = engine::record::Json;

namespace {

// Listener that keeps the value of each event it hears, in order of arrival. Comparing a whole
// vector with a one-element one therefore checks the value and also that the event came exactly
// once.
class MoneyAndFame : public Component {
    ENGINE_COMPONENT(MoneyAndFame)
    void OnEnable() override {
        // Listening begins in OnEnable, so a test must add this component before the frame in
        // which the events are sent.
        EventBus::AddListener(EventDelegate<SetMoneyEvent>(this, &MoneyAndFame::OnMoney));
        EventBus::AddListener(EventDelegate<SetFameEvent>(this, &MoneyAndFame::OnFame));
    }
    void OnMoney(const SetMoneyEvent& e) { money.push_back(e.coinValue()); }
    void OnFame(const SetFameEvent& e) { fame.push_back(e.fameValue()); }
    std::vector<float> money;
    std::vector<int> fame;
};

// Fixture for the record tests. FromJson stops at the decoded record, for tests of the reading
// checks. Apply goes on to copy that record into the store, for tests of the list rules, events
// and results.
class SaveRecordTest : public engine::testing::EngineTest {
protected:
    // The store is static state shared by all tests here, so it goes back to a new game before
    // each one. Tests that check reset values for several cases call NewGameReset again inside
    // their loop.
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
    }

    // A record as an older or hand-made file holds it.
    static GameInfo FromJson(const std::string& text) {
        // EXPECT_TRUE does not end the test: if decoding fails, the error text is reported and the
        // record is returned as far as it was filled. The name given here turns up in the log
        // lines about bad values, which a later test looks for.
        GameInfo record;
        std::string error;
        EXPECT_TRUE(CSaveLoad::DecodeJson(text, "test.json", record, error)) << error;
        return record;
    }
    // Decodes into a separate record and applies it through the working instance, so source and
    // GameInfo::Ins are different objects. The case where they are the same object has its own
    // test.
    static GameInfo::ApplyResult Apply(const std::string& text) {
        GameInfo record = FromJson(text);
        return GameInfo::Ins->ApplyLoadedData(record);
    }
    // Builds a JSON list of n equal numbers: Ints(3, 1) gives [1,1,1] and n = 0 gives []. The
    // comma goes before each entry except the first, so none trails at the end.
    static std::string Ints(size_t n, int value) {
        std::string s = "[";
        for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(value);
        return s + "]";
    }
    static std::string Bools(size_t n, bool value) {
        std::string s = "[";
        // The separator has to be a std::string here because the other operand is a plain literal
        // too, and two char pointers cannot be added. Ints does without it since to_string already
        // returns a string.
        for (size_t i = 0; i < n; ++i) s += std::string(i ? "," : "") + (value ? "true" : "false");
        return s + "]";
    }
};

// --- store ---------------------------------------------------------------------------

TEST_F(SaveRecordTest, AFreshRecordReportsEveryListAndTextOnItsFirstSaveOnly) {
    // Emptied by hand so that the copy meets a missing value in the store itself. That is logged
    // with its own line, apart from the line for lists the record did not have yet.
    GameState::DayCycleState.reset();
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(1));
    // 63 lists and 4 texts were missing from the fresh record (its music
    // names are set when it is made).
    EXPECT_EQ(log().Count("Null Ref Data Present SetLoadData"), 67);
    // The store holds no day-cycle state (copy step 5): the record keeps none.
    EXPECT_EQ(log().Count("Null Data Present SetLoadData5"), 1);
    EXPECT_FALSE(GameInfo::Ins->m_DayCycleState.has_value());
    EXPECT_EQ(GameInfo::Ins->m_CopyStep, 112);
    EXPECT_TRUE(log().Contains("SaveGameData saveSlotIndex 1"));
    EXPECT_TRUE(log().Contains("SetLoadData finish"));
    EXPECT_TRUE(log().Contains("CSaveLoad.Save() finish"));

    // Without this the 67 lines of the first save would still be counted, and the zero expected
    // below could not hold.
    log().Clear();
    // Changed between the two saves, so reading 5 back from the file shows that the second save
    // copied the list again although the record already had one.
    GameState::CardCountsPawtrade[7] = 5;
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(1));
    EXPECT_EQ(log().Count("Null Ref Data Present SetLoadData"), 0);
    // This line comes back on the second save because the store still has no day-cycle state. The
    // lists differ: the first save filled them in the record, so they are no longer missing.
    EXPECT_EQ(log().Count("Null Data Present SetLoadData5"), 1);
    // Each save writes the store's current contents.
    ASSERT_TRUE(CSaveLoad::StartLoad(1));
    // The load is read into m_SavedGame, so this checks what went through the file and not what
    // GameInfo::Ins still holds in memory.
    EXPECT_EQ(CSaveLoad::m_SavedGame->m_CardCountsPawtrade->at(7), 5);
    // Each save adds one to the counter: the new game starts at 0, the first save writes 1 and the
    // second writes 2.
    EXPECT_EQ(CSaveLoad::m_SavedGame->m_SaveIndex, 2);
}

// The index and the cycle form one counter in two parts: when the index wraps to 0, the cycle goes
// up by one, so the pair still tells a later save from an earlier one.
TEST_F(SaveRecordTest, TheSaveCounterWrapsAfterNineHundredNinetyNineMillion) {
    struct Case {
        int index, cycle, indexAfter, cycleAfter;
    };
    // 999,999,998 still counts up within cycle 4, while 999,999,999 goes to 0 and cycle 5. The
    // last case starts far above the limit and must wrap as well, so the limit has to be tested as
    // a range; a test for the one exact value would let 2,000,000,000 keep counting.
    for (const Case& c : {Case{0, 0, 1, 0}, Case{999'999'998, 4, 999'999'999, 4}, Case{999'999'999, 4, 0, 5},
                          Case{2'000'000'000, 1, 0, 2}}) {
        SCOPED_TRACE(c.index);
        GameState::SaveIndex = c.index;
        GameState::SaveCycle = c.cycle;
        ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(2));
        // The new numbers must be in the store as well as in the record, because the next save
        // counts on from the store's values.
        EXPECT_EQ(GameState::SaveIndex, c.indexAfter);
        EXPECT_EQ(GameState::SaveCycle, c.cycleAfter);
        EXPECT_EQ(GameInfo::Ins->m_SaveIndex, c.indexAfter);
        EXPECT_EQ(GameInfo::Ins->m_SaveCycle, c.cycleAfter);
    }
}

TEST_F(SaveRecordTest, BothFileFormsHoldTheFieldsInDeclaredOrder) {
    // The order cannot be worked out from a pattern: the market lists put GhostDimension before
    // Ghost, while the count, collected and price lists put Ghost first. Keep each name exactly
    // where the record declares it.
    const std::vector<std::string> declared = {"m_SaveIndex",
                                               "m_SaveCycle",
                                               "m_ResetMarker",
                                               "m_SaveTime",
                                               "m_LastLoginPlayfabID",
                                               "m_DayCycleState",
                                               "m_CurrentEventFormat",
                                               "m_PendingEventFormat",
                                               "m_CurrentEventExpansion",
                                               "m_PendingEventExpansion",
                                               "m_TodayReport",
                                               "m_LifetimeReport",
                                               "m_DayReportHistory",
                                               "m_ItemShelves",
                                               "m_WarehouseShelves",
                                               "m_PackageBoxes",
                                               "m_InteractableObjects",
                                               "m_CardShelves",
                                               "m_PlayTables",
                                               "m_AutoCleansers",
                                               "m_Workbenches",
                                               "m_CashCounters",
                                               "m_Customers",
                                               "m_Workers",
                                               "m_TutorialProgress",
                                               "m_Reviews",
                                               "m_Bills",
                                               "m_HandCards",
                                               "m_HandItems",
                                               "m_ShopSignOpen",
                                               "m_ShopOpenedToday",
                                               "m_WarehouseSwitchOn",
                                               "m_ItemPriceHistoryStarted",
                                               "m_CardPriceHistoryStarted",
                                               "m_ItemStockCounts",
                                               "m_ItemPrices",
                                               "m_ItemAverageCosts",
                                               "m_ItemBaseCosts",
                                               "m_ItemBaseMarketPrices",
                                               "m_ItemMarketPercents",
                                               "m_ItemPriceHistories",
                                               "m_EventFees",
                                               "m_EventBaseFees",
                                               "m_EventFeeMarkups",
                                               "m_ItemReservedCounts",
                                               "m_ReservedCounts",
                                               "m_CardCountsVelloran",
                                               "m_CardCountsDestiny",
                                               "m_CardCountsGhost",
                                               "m_CardCountsGhostDimension",
                                               "m_CardCountsCogstride",
                                               "m_CardCountsMythwander",
                                               "m_CardCountsPawtrade",
                                               "m_CardCollectedVelloran",
                                               "m_CardCollectedDestiny",
                                               "m_CardCollectedGhost",
                                               "m_CardCollectedGhostDimension",
                                               "m_CardCollectedCogstride",
                                               "m_CardCollectedMythwander",
                                               "m_CardCollectedPawtrade",
                                               "m_CardPricesVelloran",
                                               "m_CardPricesDestiny",
                                               "m_CardPricesGhost",
                                               "m_CardPricesGhostDimension",
                                               "m_CardPricesCogstride",
                                               "m_CardPricesMythwander",
                                               "m_CardPricesPawtrade",
                                               "m_CardMarketVelloran",
                                               "m_CardMarketDestiny",
                                               "m_CardMarketGhostDimension",
                                               "m_CardMarketGhost",
                                               "m_CardMarketCogstride",
                                               "m_CardMarketMythwander",
                                               "m_CardMarketPawtrade",
                                               "m_AlbumSortMethods",
                                               "m_ExtraMonsterTypes",
                                               "m_ItemLicenseUnlocked",
                                               "m_WorkerHired",
                                               "m_AchievementUnlocked",
                                               "m_ShopName",
                                               "Music_Day",
                                               "Music_Night",
                                               "m_Money",
                                               "m_Fame",
                                               "m_LifetimeFame",
                                               "m_WarehouseUnlocked",
                                               "m_ShopRoomCount",
                                               "m_WarehouseRoomCount",
                                               "m_DayIndex",
                                               "m_ShopExp",
                                               "m_ShopLevel",
                                               "isCustomStyle",
                                               "theme",
                                               "storefrontStyle",
                                               "interiorAreaStyle",
                                               "m_ReservedInt",
                                               "m_TutorialStep",
                                               "m_TutorialSubStep",
                                               "m_ReviewCount",
                                               "m_AverageReviewRating",
                                               "m_TutorialFinished",
                                               "m_RecordValid",
                                               "m_GhostInfoSeen",
                                               "m_ReservedFloatA",
                                               "m_ReservedFloatB",
                                               "m_BundleKeepAmount",
                                               "m_BundleMaxPrice",
                                               "m_BundleRarity",
                                               "m_BundleExpansion",
                                               "m_DebugText",
                                               "m_ReservedText",
                                               "m_CopyStep",
                                               "m_PendingDeliveries"};
    // The searches below look only for names in this list, so a name dropped from it would go
    // unnoticed without the count. A new saved field needs its name at the right place here and a
    // higher number.
    ASSERT_EQ(declared.size(), 113u);
    GameInfo record;
    // The record is fresh, with its lists never set, so this also checks that a field without a
    // value still writes its key.
    const std::string json = CSaveLoad::EncodeJson(record);
    size_t at = 0;
    for (const std::string& key : declared) {
        // The quotes and the colon make this match whole keys only. Without them m_CardCountsGhost
        // could match the start of m_CardCountsGhostDimension.
        const size_t found = json.find("\"" + key + "\":", at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order";
        // The next search starts after the beginning of this key, so a key that appears only
        // earlier in the text is not found and the test fails. This is what turns a search for
        // presence into a check of order.
        at = found + key.size();
    }
    // The binary form carries the same names in the same order (CBOR keeps the
    // key texts in the stream).
    const std::string binary = CSaveLoad::EncodeBinary(record);
    at = 0;
    for (const std::string& key : declared) {
        // CBOR stores a key as a length followed by its bytes, with no quotes or colon around it,
        // so the bare name is searched for here.
        const size_t found = binary.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found + key.size();
    }
}

// Numbers compare as the floats they stand for where either side is a float:
// the codec's document holds the double of each float's shortest decimal,
// the binary form the float itself.
bool SameValue(const record_json& a, const record_json& b) {
    // Numbers are taken before the type test below, because an integer and a float are different
    // types and would be refused there even when they stand for the same value.
    if (a.is_number() && b.is_number()) {
        // For 0.1 one side holds the double 0.1 and the other the float's own value, about
        // 0.10000000149. As doubles they differ; brought back to float they are equal.
        if (a.is_number_float() || b.is_number_float())
            return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
        // Two integers are compared exactly. Going through float would lose digits above
        // 16,777,216, so 16,777,217 would wrongly pass as equal to it.
        return a == b;
    }
    // The loops below stop at the end of a only. Equal sizes are what keeps them from running past
    // the end of b.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        // Both objects are walked in step, so the keys must agree position by position. The values
        // go through SameValue again, which carries the float rule down to nested records.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !SameValue(ia.value(), ib.value())) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    // Reached by texts, booleans and null, for which exact equality is right.
    return a == b;
}

// Saves once, then holds both files against a document written straight from the record. The JSON
// copy must match exactly; the binary payload is compared with SameValue because its floats are
// stored in another width.
TEST_F(SaveRecordTest, BothFileFormsHoldExactlyTheDocumentOfTheFieldTables) {
    FillStoreWithNonDefaults();
    // The quote, the backslash and the control character all have to be escaped in JSON, so this
    // text checks the escaping both ways. The space after \x01 ends the hex escape; without it the
    // c of control would be read as another hex digit.
    GameState::LastLoginAccountId = std::string("\"quote\", back\\slash and \x01 control");
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(1));
    record_json expected;
    // Written after the save, not before, since saving changes the record itself, for one by
    // counting m_SaveIndex up.
    engine::record::Write(expected, *GameInfo::Ins);

    const auto fromJson = engine::record::ParseJsonText(File::ReadAll(CSaveLoad::JsonPath(1)).value_or(""));
    ASSERT_TRUE(fromJson);
    EXPECT_EQ(*fromJson, expected) << "the JSON copy, value for value";

    const std::string mainFile = File::ReadAll(CSaveLoad::MainPath(1)).value_or("");
    // The main file is not bare CBOR: the payload sits in a frame with a magic and a version, so
    // it must be unwrapped before it can be parsed.
    const auto frame = engine::UnwrapCheckedFrame(mainFile, CSaveLoad::kFrameMagic);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->version, CSaveLoad::kFormatVersion);
    const auto fromBinary = engine::record::ParseCbor(frame->payload);
    ASSERT_TRUE(fromBinary);
    EXPECT_TRUE(SameValue(*fromBinary, expected));
    // Floats keep their type and sign in the text.
    EXPECT_NE(File::ReadAll(CSaveLoad::JsonPath(1))->find("\"m_ReservedFloatB\":-1.1754944e-38"), std::string::npos);
}

TEST_F(SaveRecordTest, ATextThatIsNotUtf8KeepsItsBytesInTheMainFileAndStillParsesInTheJsonCopy) {
    // The bytes 0xff and 0xfe occur in no valid UTF-8 text, so JSON cannot carry them as they are.
    const std::string bytes = "shop \xff\xfe name";
    GameState::SetShopName(bytes);
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(1));
    ASSERT_TRUE(CSaveLoad::StartLoad(1));
    EXPECT_EQ(CSaveLoad::m_SavedGame->m_ShopName, bytes);
    // While the main file exists the load takes its bytes. With it gone the same call falls back
    // to the JSON copy, where each of the two bad bytes has become one U+FFFD replacement
    // character.
    File::Remove(CSaveLoad::MainPath(1));
    ASSERT_TRUE(CSaveLoad::StartLoad(1));
    EXPECT_EQ(CSaveLoad::m_SavedGame->m_ShopName, "shop \ufffd\ufffd name");
}

// --- apply: list rules ------------------------------------------------------------------

TEST_F(SaveRecordTest, CardCountsAndFlagsAreTakenWhenPresentAndEveryListEndsAtFullSize) {
    // A mark that shows whether the list was left alone: taking the empty list and padding it
    // would give 0 here.
    GameState::CardCountsVelloran[5] = 9;
    // One record covers four lengths: an empty list, 1500 entries that need 600 more, a single
    // flag that needs 2099 more, and 2100 entries that need no padding.
    ASSERT_EQ(Apply(R"({"m_RecordValid": true, "m_CardCountsVelloran": [], "m_CardCountsDestiny": )" + Ints(1500, 1) +
                    R"(, "m_CardCollectedGhost": [true], "m_CardCountsPawtrade": )" + Ints(2100, 2) + "}"),
              GameInfo::ApplyResult::Applied);
    // Empty: the reset's list stays as it was.
    EXPECT_EQ(GameState::CardCountsVelloran.size(), 2100u);
    EXPECT_EQ(GameState::CardCountsVelloran[5], 9);
    // Short lists of an older build are padded to the full new-game size.
    ASSERT_EQ(GameState::CardCountsDestiny.size(), 2100u);
    // Entry 1499 is the last one from the record, 1500 the first padded one and 2099 the last, so
    // both sides of the join and the far end are checked.
    EXPECT_EQ(GameState::CardCountsDestiny[1499], 1);
    EXPECT_EQ(GameState::CardCountsDestiny[1500], 0);
    EXPECT_EQ(GameState::CardCountsDestiny[2099], 0);
    ASSERT_EQ(GameState::CardCollectedGhost.size(), 2100u);
    EXPECT_TRUE(GameState::CardCollectedGhost[0]);
    EXPECT_FALSE(GameState::CardCollectedGhost[1]);
    EXPECT_EQ(GameState::CardCountsPawtrade, std::vector<int>(2100, 2));
}

// m_CardPricesVelloran decides for all price and market lists together. If it is empty or absent,
// the others are ignored even when the record has them; if it has entries, each list that is
// present is taken and padded.
TEST_F(SaveRecordTest, CardPricesAndMarketsMoveTogetherKeyedOnTheFirstPriceList) {
    const std::string market = R"([{"basePrice": 2.5, "percentChange": 10, "percentHistory": [1, 2]}])";
    struct Case {
        const char* name;
        std::string fields;
        bool taken;
    };
    const Case cases[] = {
        {"first price list empty",
         R"("m_CardPricesVelloran": [], "m_CardPricesDestiny": [7], "m_CardMarketGhost": )" + market, false},
        {"first price list absent", R"("m_CardPricesPawtrade": [7], "m_CardMarketGhost": )" + market, false},
        {"first price list present",
         R"("m_CardPricesVelloran": [1.5], "m_CardPricesDestiny": [7], "m_CardMarketGhost": )" + market, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState::NewGameReset(false);
        // The 99s mark the store's own values. A 99 that is still there afterwards means the list
        // was not touched, which a 0 could not show, as padding and reset give 0 too.
        GameState::CardPricesDestiny[0] = 99.0f;
        GameState::CardPricesPawtrade[0] = 99.0f;
        GameState::CardMarketGhost[0].basePrice = 99.0f;
        GameState::CardMarketCogstride[0].basePrice = 99.0f;
        ASSERT_EQ(Apply(R"({"m_RecordValid": true, )" + c.fields + "}"), GameInfo::ApplyResult::Applied);
        // This list got no 99 beforehand, so when the group is not taken it still shows the
        // reset's 0.
        EXPECT_EQ(GameState::CardPricesVelloran[0], c.taken ? 1.5f : 0.0f);
        EXPECT_EQ(GameState::CardPricesDestiny[0], c.taken ? 7.0f : 99.0f);
        EXPECT_EQ(GameState::CardMarketGhost[0].basePrice, c.taken ? 2.5f : 99.0f);
        // A list the record lacks keeps the store's.
        EXPECT_EQ(GameState::CardPricesPawtrade[0], 99.0f);
        EXPECT_EQ(GameState::CardMarketCogstride[0].basePrice, 99.0f);
        for (auto* list : {&GameState::CardPricesVelloran, &GameState::CardPricesDestiny})
            EXPECT_EQ(list->size(), 2100u);
        ASSERT_EQ(GameState::CardMarketGhost.size(), 2100u);
        // Padding records are fresh ones with an empty history list.
        EXPECT_EQ(GameState::CardMarketGhost[1].percentHistory,
                  std::optional<std::vector<float>>(std::vector<float>{}));
    }
}

TEST_F(SaveRecordTest, LicencesAndItemTablesEndAtTheirNewGameSizes) {
    struct Case {
        const char* name;
        std::string licences;  // JSON list, or "" for none
        // Expected value of entry 299, the last entry of the shortest filled list. Entry 0 is true
        // with the reset's list as well, so it cannot tell the two sources apart.
        bool firstFromRecord;
        // Only a list longer than 501 is cut and logged. Exactly 501 entries fit, and 300 are
        // padded without this log line.
        bool cut;
    };
    const Case cases[] = {
        {"300 entries", Bools(300, true), true, false},
        {"501 entries", Bools(501, true), true, false},
        {"700 entries", Bools(700, true), true, true},
        {"no entries", "[]", false, false},
        {"absent", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState::NewGameReset(false);
        log().Clear();
        // An empty string in the case leaves the key out altogether, while [] writes the key with
        // an empty list. Both must end with the reset's licences.
        const std::string field = c.licences.empty() ? "" : R"(, "m_ItemLicenseUnlocked": )" + c.licences;
        ASSERT_EQ(Apply(R"({"m_RecordValid": true)" + field + "}"), GameInfo::ApplyResult::Applied);
        ASSERT_EQ(GameState::ItemLicenseUnlocked.size(), 501u);
        EXPECT_TRUE(GameState::ItemLicenseUnlocked[0]);  // the reset's first row or the record's
        EXPECT_EQ(GameState::ItemLicenseUnlocked[299], c.firstFromRecord);
        EXPECT_EQ(log().Contains("m_ItemLicenseUnlocked holds 700 entries; cut to 501"), c.cut);
    }

    // A record without item lists: zeros at full size (not the 600 entries
    // that padding 100 by 500 would give).
    GameState::NewGameReset(false);
    // Put into the store, not the record, to show that price histories follow another rule than
    // the number tables: without a list in the record they stay, while stock counts and costs
    // become zeros.
    GameState::ItemPriceHistories[4].history->push_back(3.0f);
    ASSERT_EQ(Apply(R"({"m_RecordValid": true, "m_ItemPrices": [1.5, 2.5]})"), GameInfo::ApplyResult::Applied);
    EXPECT_EQ(GameState::ItemStockCounts, std::vector<int>(500, 0));
    // The record brought two prices, so 498 zeros follow. Entry 1 is the last from the record and
    // entry 2 the first of the padding.
    ASSERT_EQ(GameState::ItemPrices.size(), 500u);
    EXPECT_EQ(GameState::ItemPrices[1], 2.5f);
    EXPECT_EQ(GameState::ItemPrices[2], 0.0f);
    for (auto* list : {&GameState::ItemAverageCosts, &GameState::ItemBaseCosts, &GameState::ItemBaseMarketPrices,
                       &GameState::ItemMarketPercents})
        EXPECT_EQ(*list, std::vector<float>(500, 0.0f));
    ASSERT_EQ(GameState::ItemPriceHistories.size(), 500u);
    EXPECT_EQ(GameState::ItemPriceHistories[4].history, std::vector<float>{3.0f});  // kept: the record had none
    EXPECT_EQ(GameState::ItemReservedCounts.size(), 500u);
    for (auto* list : {&GameState::EventFees, &GameState::EventBaseFees, &GameState::EventFeeMarkups})
        EXPECT_EQ(*list, std::vector<float>(100, 0.0f));
    EXPECT_EQ(GameState::ReservedCounts.size(), 100u);
    EXPECT_EQ(GameState::WorkerHired.size(), 100u);
    EXPECT_EQ(GameState::AchievementUnlocked.size(), 100u);
    // The entries must be 2, so filling this list with zeros like the tables above would be wrong.
    EXPECT_EQ(GameState::AlbumSortMethods, std::vector<int>(6, 2));
}

// Absent layout lists follow two rules: item shelves and interactable objects are emptied, card
// shelves and cash counters keep what the store had. A change to the copy back must keep each list
// under its own rule.
TEST_F(SaveRecordTest, LayoutListsAbsentFromTheRecordAreEmptiedOrKeptAsTheirRuleSays) {
    // Each list starts with entries, since an empty one would look the same whether it was kept or
    // emptied.
    GameState::SavedItemShelves.resize(2);
    GameState::SavedInteractableObjects.resize(1);
    GameState::SavedCardShelves.resize(3);
    GameState::SavedCashCounters.resize(1);
    GameState::Reviews.resize(2);
    ASSERT_EQ(Apply(R"({"m_RecordValid": true, "m_PackageBoxes": [{"isBigBox": true}], "m_Reviews": []})"),
              GameInfo::ApplyResult::Applied);
    EXPECT_TRUE(GameState::SavedItemShelves.empty());
    EXPECT_TRUE(GameState::SavedInteractableObjects.empty());
    ASSERT_EQ(GameState::SavedPackageBoxes.size(), 1u);
    EXPECT_TRUE(GameState::SavedPackageBoxes[0].isBigBox);
    EXPECT_EQ(GameState::SavedCardShelves.size(), 3u);
    EXPECT_EQ(GameState::SavedCashCounters.size(), 1u);
    // Unlike the card lists, where an empty list counts as none, an empty review list is a real
    // value and replaces the store's two reviews.
    EXPECT_TRUE(GameState::Reviews.empty());  // present, even when empty
}

// --- apply: values and events -------------------------------------------------------------

TEST_F(SaveRecordTest, BlankMusicNamesFallBackToTheShopMusic) {
    struct Case {
        // Pasted into the record as it stands, so it must be complete JSON, with its own quotes
        // when it is a text.
        const char* stored;  // JSON value
        const char* day;
    };
    // Null, an empty text and one made only of white space all count as blank. The third case
    // decodes to a space, a tab and a space, so a test for an empty text alone would miss it.
    for (const Case& c : {Case{"null", "BGM_ShopDay"}, Case{"\"\"", "BGM_ShopDay"}, Case{"\" \\t \"", "BGM_ShopDay"},
                          Case{"\"BGM_Jazz\"", "BGM_Jazz"}}) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(Apply(std::string(R"({"m_RecordValid": true, "Music_Day": )") + c.stored + R"(, "Music_Night": )" +
                        c.stored + "}"),
                  GameInfo::ApplyResult::Applied);
        EXPECT_EQ(GameState::Music_Day, c.day);
        // Day and night are given the same stored value, but their fallbacks differ, so the night
        // name is worked out from the day name expected.
        EXPECT_EQ(GameState::Music_Night, std::string(c.day) == "BGM_Jazz" ? "BGM_Jazz" : "BGM_ShopNight");
    }
    // A record that never had the fields reads with the record's defaults.
    ASSERT_EQ(Apply(R"({"m_RecordValid": true})"), GameInfo::ApplyResult::Applied);
    // The last case left BGM_Jazz in the store, so finding BGM_ShopNight shows that the record's
    // default was copied over it.
    EXPECT_EQ(GameState::Music_Night, "BGM_ShopNight");
}

TEST_F(SaveRecordTest, MoneyAndFameAreTakenUnclampedAndAnnouncedOnTheNextFrame) {
    // Created before the apply, so that an event sent too early would be heard and would fail the
    // check for an empty list below.
    MoneyAndFame* heard = GameObject::Create("heard")->AddComponent<MoneyAndFame>();
    ASSERT_EQ(Apply(R"({"m_RecordValid": true, "m_Money": 5, "m_Fame": -3, "m_ShopName": "Five"})"),
              GameInfo::ApplyResult::Applied);
    // The store has the new values as soon as the apply returns, and the negative fame is not
    // raised to 0. Only the events wait for the next frame.
    EXPECT_EQ(GameState::Money, 5.0f);
    EXPECT_EQ(GameState::Fame, -3);
    EXPECT_EQ(GameState::ShopName(), std::optional<std::string>("Five"));
    EXPECT_TRUE(heard->money.empty());
    RunFrames(1);
    EXPECT_EQ(heard->money, std::vector<float>{5.0f});
    EXPECT_EQ(heard->fame, std::vector<int>{-3});
}

TEST_F(SaveRecordTest, ARecordMarkedInvalidStartsANewGameAndHandsOnNoLayout) {
    int handedOn = 0;
    // Counts how often the layout is handed on. It must stay at 0, since the new game has no saved
    // layout from this record to give out.
    GameInfo::onLayoutApplied = [&] { ++handedOn; };
    // Money and counters are set to values a new game does not have, so the checks in the loop can
    // tell a reset from a store left as it was.
    GameState::Money = 3.0f;
    GameState::SavedCashCounters.resize(1);
    FormatUtility::hasLoadError = false;
    // Older files without the flag count as invalid too.
    for (const char* text : {R"({"m_RecordValid": false, "m_Money": 5})", R"({"m_Money": 5})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Apply(text), GameInfo::ApplyResult::NotValid);
        // 1000 is the new game's money. Neither the store's 3 nor the record's 5 may survive.
        EXPECT_EQ(GameState::Money, 1000.0f);
        EXPECT_TRUE(GameState::SavedCashCounters.empty());
        // A record marked invalid is not a failed load: the error flag stays down, so the new game
        // can be saved afterwards.
        EXPECT_FALSE(FormatUtility::hasLoadError);
    }
    EXPECT_EQ(handedOn, 0);
}

TEST_F(SaveRecordTest, TheLayoutIsHandedOnOnceTheWholeRecordIsInTheStore) {
    size_t countersSeen = 0;
    bool errorFlagSeen = false;
    int handedOn = 0;
    // The hook notes what it sees while it runs, because the error flag is down again by the time
    // the apply returns and could not be checked from outside.
    GameInfo::onLayoutApplied = [&] {
        ++handedOn;
        countersSeen = GameState::SavedCashCounters.size();
        errorFlagSeen = FormatUtility::hasLoadError;
    };
    EXPECT_EQ(Apply(R"({"m_RecordValid": true, "m_CashCounters": [{"unPay": true}, {}], "m_ReviewCount": 3})"),
              GameInfo::ApplyResult::Applied);
    EXPECT_EQ(handedOn, 1);
    EXPECT_EQ(countersSeen, 2u);
    EXPECT_TRUE(errorFlagSeen) << "saving stays refused until the layout is handed on";
    // The flag comes down only after the hook has returned. If the hook throws, it stays up, as
    // the next test shows.
    EXPECT_FALSE(FormatUtility::hasLoadError);
    EXPECT_TRUE(GameState::SavedCashCounters[0].unPay);
    EXPECT_EQ(GameState::ReviewCount, 3);
}

TEST_F(SaveRecordTest, AFailedApplyKeepsTheLoadErrorSoNoSaveCanFollowAndSaysSo) {
    // The hand-on comes after the copy into the store, so this failure arrives late, with the
    // store already filled. The apply must catch it and return Failed instead of letting it
    // through to the caller.
    GameInfo::onLayoutApplied = [] { throw std::runtime_error("registry refused the layout"); };
    EXPECT_EQ(Apply(R"({"m_RecordValid": true, "m_ItemPrices": [1]})"), GameInfo::ApplyResult::Failed);
    EXPECT_TRUE(FormatUtility::hasLoadError);
    // The log needs both the version line and the exception's own text, since the result alone
    // does not tell the reason.
    EXPECT_TRUE(log().Contains("Version : " + Application::version() + "Error: Loading game data error"));
    EXPECT_TRUE(log().Contains("registry refused the layout"));
    // The tables others index still have their full size.
    EXPECT_EQ(GameState::ItemPrices.size(), 500u);
    // Padding is done before the hand-on that throws. That is why the single price became a table
    // of 500 and the card counts, absent from the record, are still complete.
    EXPECT_EQ(GameState::CardCountsVelloran.size(), 2100u);
}

TEST_F(SaveRecordTest, ApplyingTheWorkingRecordItselfLeavesItWhole) {
    FillStoreWithNonDefaults();
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(1));
    // Taken after the save, because saving counts up the store's own save index and an earlier
    // snapshot would not match.
    const StoreSnapshot saved = StoreSnapshot::Take();
    // Clears the store, so the values compared below can only have come back from the record.
    GameState::NewGameReset(false);
    // Source and target record are the same object here, so the copy back must not change a field
    // it has yet to read.
    ASSERT_EQ(GameInfo::Ins->ApplyLoadedData(*GameInfo::Ins), GameInfo::ApplyResult::Applied);
    ExpectStoreEquals(saved, StoreSnapshot::Take(), {"ResetMarker"});
    // Moving the lists out of the record would still fill the store correctly and pass the
    // comparison above. This line checks that the record keeps its own list.
    EXPECT_EQ(GameInfo::Ins->m_CardMarketGhost->size(), 2100u);
}

// --- reading: values checked before use -----------------------------------------------------

TEST_F(SaveRecordTest, BadValuesInAFileBecomeDefaultsWithALogLine) {
    struct Case {
        const char* name;
        std::string json;
        // Part of the expected log line. It names the field, so the message has to say which value
        // was replaced.
        std::string logged;
        std::function<void(const GameInfo&)> check;
    };
    // In each case a bad value is replaced on its own and the rest of the record is still read.
    // The last case is one entry over the limit, so the list loses just that entry and comes back
    // with kMaxListLength entries, not empty.
    const Case cases[] = {
        {"negative room count", R"({"m_ShopRoomCount": -3})", "m_ShopRoomCount is -3; 0 is used",
         [](const GameInfo& r) { EXPECT_EQ(r.m_ShopRoomCount, 0); }},
        {"negative level", R"({"m_ShopLevel": -1, "m_DayIndex": 4})", "m_ShopLevel is -1",
         [](const GameInfo& r) {
             EXPECT_EQ(r.m_ShopLevel, 0);
             // The good value beside the bad one must survive.
             EXPECT_EQ(r.m_DayIndex, 4);
         }},
        {"negative compartment amount", R"({"m_ItemShelves": [{"compartments": [{"itemType": 3, "amount": -8}]}]})",
         "m_ItemShelves.compartments.amount is -8",
         [](const GameInfo& r) { EXPECT_EQ(r.m_ItemShelves->at(0).compartments.at(0).amount, 0); }},
        {"rarity out of range", R"({"m_BundleRarity": 9})", "m_BundleRarity",
         [](const GameInfo& r) { EXPECT_EQ(r.m_BundleRarity, static_cast<CardRarity>(0)); }},
        {"item type past the last", R"({"m_HandItems": [89, 5, -2]})", "m_HandItems",
         [](const GameInfo& r) {
             // Bad entries are replaced where they stand, not removed: 89 and -2 become the
             // default type and 5 keeps its place in the middle, so the list still has three
             // entries.
             EXPECT_EQ(r.m_HandItems, (std::vector<ItemType>{ItemType::BasicCardPack, ItemType::EpicCardBox,
                                                             ItemType::BasicCardPack}));
         }},
        {"object type past the last", R"({"m_InteractableObjects": [{"objectType": 34}]})", "objectType",
         [](const GameInfo& r) { EXPECT_EQ(r.m_InteractableObjects->at(0).objectType, ObjectType::CashCounter); }},
        {"monster id that does not exist", R"({"m_HandCards": [{"monsterType": 500}, {"monsterType": -1000}]})",
         "monsterType",
         [](const GameInfo& r) {
             // An id is not refused for being negative: -1000 reads as START_COGSTRIDE, while 500
             // matches no monster and becomes None.
             EXPECT_EQ(r.m_HandCards->at(0).monsterType, MonsterType::None);
             EXPECT_EQ(r.m_HandCards->at(1).monsterType, MonsterType::START_COGSTRIDE);
         }},
        {"number beyond the float range", R"({"m_Money": 1e300, "m_ItemPrices": [1, -1e39]})",
         "number too large for its field at 'm_ItemPrices'",
         [](const GameInfo& r) {
             // 1e300 fits a double but not a float, whose largest value is about 3.4e38, so it
             // must be checked before it is narrowed. The same holds for -1e39 in the list, where
             // the 1 beside it is kept.
             EXPECT_EQ(r.m_Money, 0.0f);
             EXPECT_EQ(r.m_ItemPrices, (std::vector<float>{1.0f, 0.0f}));
         }},
        {"text where a number belongs", R"({"m_Money": "lots", "m_Fame": 4})", "m_Money",
         [](const GameInfo& r) {
             EXPECT_EQ(r.m_Money, 0.0f);
             EXPECT_EQ(r.m_Fame, 4);
         }},
        {"list longer than any save", R"({"m_ItemStockCounts": )" + Ints(CSaveLoad::kMaxListLength + 1, 1) + "}",
         "list too long", [](const GameInfo& r) { EXPECT_EQ(r.m_ItemStockCounts->size(), CSaveLoad::kMaxListLength); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy the checks
        // below.
        log().Clear();
        // FromJson expects the decoding to succeed, so each case also shows that a bad value does
        // not make the whole file unreadable.
        GameInfo record = FromJson(c.json);
        EXPECT_TRUE(log().Contains(c.logged)) << log().Dump();
        EXPECT_TRUE(log().Contains("test.json")) << "the line names the file";
        c.check(record);
    }
}

TEST_F(SaveRecordTest, AnOlderRecordReadsWithDefaultsAndUnknownKeysAreIgnored) {
    GameInfo record = FromJson(
        R"({"m_SaveIndex": 3, "m_RecordValid": true, "m_ShopName": "Old", "m_FieldOfALaterBuild": [1, {"x": 2}],)"
        R"( "m_CardCountsVelloran": [1, 2, 3]})");
    // Neither the unknown key, nested values included, nor the many absent fields may cause a
    // warning; an older or newer file is a normal case.
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 0) << log().Dump();
    EXPECT_EQ(record.m_SaveIndex, 3);
    EXPECT_EQ(record.Music_Day, std::optional<std::string>("BGM_ShopDay"));
    // An absent list stays without a value instead of becoming an empty one. The apply needs that
    // difference, as some lists treat absent and empty differently.
    EXPECT_FALSE(record.m_ItemPrices.has_value());
    EXPECT_FALSE(record.m_DayCycleState.has_value());
    EXPECT_EQ(record.m_PendingEventFormat, EventFormat::Standard);

    ASSERT_EQ(GameInfo::Ins->ApplyLoadedData(record), GameInfo::ApplyResult::Applied);
    EXPECT_EQ(GameState::ShopName(), std::optional<std::string>("Old"));
    EXPECT_EQ(GameState::SaveIndex, 3);
    ASSERT_EQ(GameState::CardCountsVelloran.size(), 2100u);
    // The last of the three stored counts; the other 2097 entries are padding.
    EXPECT_EQ(GameState::CardCountsVelloran[2], 3);
    EXPECT_EQ(GameState::ItemStockCounts.size(), 500u);
    EXPECT_EQ(GameState::LastLoginAccountId, "");
}

TEST_F(SaveRecordTest, SlotSummaryOfNoRecordIsEmpty) {
    // A null pointer stands for a slot without a record and gives a summary equal to a default
    // one, so callers need no check of their own.
    EXPECT_EQ(GameInfo::MakeSlotSummary(nullptr), SaveSlotSummary{});
    // m_RecordValid is not set here, yet the summary is filled: it depends on there being a
    // record, not on that flag.
    GameInfo record;
    record.m_ShopName = std::string("Corner");
    record.m_ShopLevel = 4;
    record.m_DayIndex = 9;
    record.m_Money = -2.5f;
    // The negative money is passed on as it is, in line with the apply, which does not clamp
    // either.
    EXPECT_EQ(GameInfo::MakeSlotSummary(&record), (SaveSlotSummary{true, "Corner", 4, 9, -2.5f}));
}

}  // namespace
