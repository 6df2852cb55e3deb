// The customers' number rules: price judgement, the shopping-list and take
// rolls with a scripted random source, price comment bands, review-note
// merging and the manager's limits and look bags.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/ShoppingRules.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "shop/PartInfo.h"

namespace {

// Pins the numbers behind customer behaviour by feeding tables of inputs to the rule functions and
// comparing exact results. The tests that involve dice run on a fixture whose random source
// replays queued integers, so a rule's result depends on the order in which it draws. The note
// tests use a bare customer component instead and work directly on its list of notes. Shop level
// and room counts are global state, which the fixtures reset before a test and the tests then set
// by hand. Most tables name the failing row in the message, so one run reports several broken
// rows.
class ScriptedRandomTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
        auto source = std::make_unique<engine::ScriptedRandom>(7u);
        // The raw pointer is taken before the move, because source is null afterwards. The fixture
        // only borrows the script: ownership goes to Random, so scripted must not be used once
        // TearDown has replaced the source.
        scripted = source.get();
        engine::Random::SetSource(std::move(source));
    }
    void TearDown() override {
        // Taken out before the base class cleans up, so that no later test draws from this test's
        // script.
        engine::Random::SetSource(nullptr);
        EngineTest::TearDown();
    }
    // Integer draws are asked as Range(a, b + 1): push the value itself.
    void Push(std::initializer_list<int> values) {
        for (int v : values) scripted->PushInt(v);
    }
    engine::ScriptedRandom* scripted = nullptr;
};

class ShoppingRolls : public ScriptedRandomTest {};
class CustomerLimits : public ScriptedRandomTest {};

}  // namespace

// --- BuyChance ----------------------------------------------------------------------------

TEST(BuyChance, TheExamplesBandEdgesAndDegenerateMarkets) {
    struct Case {
        float price, market;
        int chance;
    };
    // Each band includes its upper edge: at market 100 a price of 110 still gives 75 and 111 drops
    // to 60. The rows therefore come in pairs, one on the edge and one just past it. Small markets
    // are judged more mildly than the bare percentage suggests: 1.5 at market 1 is half as much
    // again and still gives 75, where 150 at market 100 gives 5. For 3.0e38 at market 0.01 the
    // plain quotient is beyond the range of a float, and the chance must still come out as 0.
    const Case cases[] = {
        // the worked examples
        {10.0f, 10.0f, 90},
        {11.0f, 10.0f, 75},
        {13.0f, 10.0f, 45},
        {14.0f, 10.0f, 15},
        {16.0f, 10.0f, 1},
        {16.1f, 10.0f, 0},
        {9.0f, 10.0f, 95},
        {8.0f, 10.0f, 100},
        {1.5f, 1.0f, 75},
        {1.0f, 0.5f, 60},
        // every band edge at market 100 (factor 1, g = p)
        {80.0f, 100.0f, 100},
        {81.0f, 100.0f, 95},
        {90.0f, 100.0f, 95},
        {91.0f, 100.0f, 90},
        {100.0f, 100.0f, 90},
        {101.0f, 100.0f, 75},
        {110.0f, 100.0f, 75},
        {111.0f, 100.0f, 60},
        {120.0f, 100.0f, 60},
        {121.0f, 100.0f, 45},
        {130.0f, 100.0f, 45},
        {131.0f, 100.0f, 15},
        {140.0f, 100.0f, 15},
        {141.0f, 100.0f, 5},
        {150.0f, 100.0f, 5},
        {151.0f, 100.0f, 1},
        {160.0f, 100.0f, 1},
        {161.0f, 100.0f, 0},
        // market 0 or less: no percentage to take
        {0.0f, 0.0f, 90},
        {5.0f, 0.0f, 100},
        {5.0f, -3.0f, 100},
        {0.0f, -1.0f, 90},
        // huge prices and a free item at a real market
        {1.0e30f, 1.0f, 0},
        {3.0e38f, 0.01f, 0},
        {0.0f, 10.0f, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomerManager::GetBuyChance(c.price, c.market), c.chance)
            << "price " << c.price << " at market " << c.market;
}

// --- ShoppingRolls ------------------------------------------------------------------------

TEST_F(ShoppingRolls, ListChanceByLevel) {
    // Each pair of rows sits on the two ends of a level band, so a comparison that is off by one
    // shows up: level 4 gives 12 and level 5 already gives 25. From level 30 on the chance stays
    // at 50, as the row for level 80 shows.
    const std::pair<int, int> cases[] = {{0, 5},   {2, 5},   {3, 12},  {4, 12},  {5, 25},  {9, 25},
                                         {10, 30}, {19, 30}, {20, 40}, {29, 40}, {30, 50}, {80, 50}};
    for (auto [level, chance] : cases) EXPECT_EQ(shopping_rules::ListChance(level), chance) << "level " << level;
}

TEST_F(ShoppingRolls, ListSizeKIsLimitedAndDIsDrawn) {
    // kDraw and dDraw are the raw numbers the random source returns, k and d what the rule makes
    // of them. Only k is limited by the number of types in these rows.
    struct Case {
        int count, kDraw, dDraw, k, d;
    };
    const Case cases[] = {
        {10, -5, 0, 1, 0},  // k from -(10 / 2): below 1 becomes 1
        {10, 9, 2, 6, 2},   // at most 6
        {3, 2, 1, 2, 1},    // 3 types: k up to 2
        {1, 0, 0, 1, 0},    // one type: k 0 becomes 1
    };
    for (const Case& c : cases) {
        // k is drawn before d, so the script must be queued in that order. Swapped, the second row
        // would feed 2 to k instead of 9 and never reach the upper limit of 6.
        Push({c.kDraw, c.dDraw});
        const shopping_rules::ListSize size = shopping_rules::RollListSize(c.count);
        EXPECT_EQ(size.k, c.k) << "count " << c.count << " draw " << c.kDraw;
        EXPECT_EQ(size.d, c.d);
    }
}

TEST_F(ShoppingRolls, TakeCountFollowsVolumeTakeFewerAndTheDeodorant) {
    // The volume is the product of the three cell sizes. Keeping two of them at 1 lets the first
    // one state the volume directly.
    PartInfo small;  // volume 10: c = 4
    small.cellSize = {10.0f, 1.0f, 1.0f};
    PartInfo big;  // volume 60: c = -1, never adds
    big.cellSize = {60.0f, 1.0f, 1.0f};
    // A copy of small, so the volume term is the same and any difference in the results comes from
    // buyFewer alone.
    PartInfo fewer = small;
    fewer.buyFewer = true;
    // draws holds the count first, then the volume limit, then a third number only where the rule
    // asks for one. The second draw comes back unchanged as volumeLimit in each row.
    struct Case {
        const char* what;
        const PartInfo* info;
        ItemType type;
        int compartment;
        bool smelly;
        std::vector<int> draws;  // in the order the rules draw them
        int count, volumeLimit;
    };
    // Halving is integer division, so 9 becomes 4. A count of 0 asks for a third draw, where 74 is
    // the last number that lifts it to 1 and 75 the first that leaves it at 0. For the deodorant
    // the third draw replaces the count: 9 is discarded and 3 is taken. A smelly customer gets 0
    // without that draw.
    const Case cases[] = {
        // one small item left: s0 = 1 + 4 = 5, m = 6, d in 0..5 (draw 5 kept)
        {"small, nearly empty", &small, ItemType::BasicCardPack, 1, false, {5, 30}, 5, 30},
        // a big item: s0 stays 2, m = 3 but the draw range is at least 0..3
        {"big, two left", &big, ItemType::BasicCardPack, 2, false, {3, 59}, 3, 59},
        // full compartment: m limited to 14
        {"full", &small, ItemType::BasicCardPack, 30, false, {13, 1}, 13, 1},
        // takeFewer halves from 2 on, and makes 0 or 1 into 1 with 75 %
        {"fewer, halved", &fewer, ItemType::BasicCardPack, 30, false, {9, 10}, 4, 10},
        {"fewer, 0 -> 1", &fewer, ItemType::BasicCardPack, 30, false, {0, 10, 74}, 1, 10},
        {"fewer, 0 stays", &fewer, ItemType::BasicCardPack, 30, false, {0, 10, 75}, 0, 10},
        // the deodorant: never for a smelly customer, else 0..3
        {"deodorant, smelly", &small, ItemType::Deodorant, 30, true, {9, 10}, 0, 10},
        {"deodorant", &small, ItemType::Deodorant, 30, false, {9, 10, 3}, 3, 10},
    };
    for (const Case& c : cases) {
        for (int v : c.draws) scripted->PushInt(v);
        const shopping_rules::TakeRoll roll = shopping_rules::RollTakeCount(*c.info, c.type, c.compartment, c.smelly);
        EXPECT_EQ(roll.count, c.count) << c.what;
        EXPECT_EQ(roll.volumeLimit, c.volumeLimit) << c.what;
        // A number left in the queue would be read as the first draw of the next row and spoil it.
        // The check also proves that the rows with a third number really consume it.
        EXPECT_EQ(scripted->PendingInts(), 0u) << c.what << ": every scripted draw used";
    }
}

TEST_F(ShoppingRolls, CommentBandsAndTheBucksRule) {
    // value is the expected change in opinion, lines the number of candidate sentences, and
    // firstLine fixes both the wording and the place of the first candidate.
    struct Case {
        int chance;
        float price;
        int value;
        size_t lines;
        const char* firstLine;
    };
    // The sentence with "bucks" needs a price of at least 2, which is why the rows at 1.99, 1.0
    // and 0.5 have one candidate fewer than others of their band. In the rows for 75, 15 and 0 it
    // comes first when present. Rounding half to even makes 12.5 read as 12 but 13.5 as 14.
    const Case cases[] = {
        {100, 5.0f, 80, 3, "Buy buy buy!!"},
        {95, 5.0f, 80, 3, "Cheap Pack. What a bargain!"},
        {90, 5.0f, 80, 3, "Cheap Pack. What a bargain!"},
        {75, 2.0f, 60, 3, "2 bucks for this is fair."},
        {75, 1.99f, 60, 2, "Good price!"},  // below 2: no "bucks" line
        {60, 5.0f, 30, 4, "Fair price for a Pack."},
        {45, 5.0f, -30, 3, "Pack is a little expensive, hmm..."},
        {15, 12.5f, -60, 3, "This cost 12 bucks!?"},  // 12.5 rounds half to even
        {1, 1.0f, -60, 2, "Man, Pack sure is expensive!"},
        {0, 13.5f, -100, 3, "Ridiculous. 14 bucks for this!?"},
        {0, 0.5f, -100, 2, "Crazy. Who's gonna buy Pack at this price!?"},
    };
    for (const Case& c : cases) {
        // An output argument, reset for each row. No row expects 0, so a band that forgets to set
        // it fails.
        int value = 0;
        const std::vector<std::string> lines = shopping_rules::ItemPriceLines(c.chance, c.price, "Pack", value);
        EXPECT_EQ(value, c.value) << "chance " << c.chance;
        // Has to stop the test on a mismatch, because front() on an empty vector is undefined.
        ASSERT_EQ(lines.size(), c.lines) << "chance " << c.chance << " price " << c.price;
        EXPECT_EQ(lines.front(), c.firstLine);
    }
}

// --- CustomerNotes ------------------------------------------------------------------------

namespace {

// Gives each test a fresh customer without scene or manager. The shop level is 5 so that the level
// limit on smell notes, tested further down, does not get in the way elsewhere.
class CustomerNotes : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
        GameState::ShopLevel = 5;
        customer = engine::GameObject::Create("Customer")->AddComponent<Shopper>();
    }
    // One call to AddReviewNote. With asNew false the value is merged into existing notes of the
    // topic, or starts a note if there is none; with asNew true it gets a note of its own.
    struct Add {
        ReviewType type;
        int level, value;
        bool asNew;
    };
    void Apply(std::initializer_list<Add> adds) {
        for (const Add& a : adds) customer->AddReviewNote(a.type, ItemType::None, a.level, a.value, a.asNew);
    }
    Shopper* customer = nullptr;
};

}  // namespace

TEST_F(CustomerNotes, MergesMoveTheLevelWhenTheAccumulatorPassesFifty) {
    struct Case {
        const char* what;
        std::vector<Add> adds;
        int level, accumulator;
    };
    const ReviewType P = ReviewType::ItemPrice;
    // A merge adds to the accumulator; past 50 either way the level moves one step and the
    // accumulator returns to 0, with no remainder carried. First row: 30 starts a good note, 60
    // passes the limit at the top level and resets to 0, and the last 30 stays. Second row: 60 -
    // 120 = -60, so level 2 drops to 1. The value that starts a note is not tested against the
    // limit, which is why -100 survives in the third row.
    const Case cases[] = {
        {"three +30 merges: level 2, accumulator 30", {{P, 1, 30, false}, {P, 1, 30, false}, {P, 1, 30, false}}, 2, 30},
        {"merged down past -50 from good: neutral", {{P, 1, 60, false}, {P, 1, -120, false}}, 1, 0},
        {"a new level-1 note with a negative value starts bad", {{P, 1, -100, false}}, 0, -100},
        {"a new level-1 note with value 0 starts good", {{P, 1, 0, false}}, 2, 0},
        {"a level-0 note starts bad and climbs", {{P, 0, -20, false}, {P, 0, 80, false}}, 1, 0},
        {"the level never goes below bad", {{P, 0, -10, true}, {P, 0, -60, false}}, 0, 0},
    };
    for (const Case& c : cases) {
        // Without this the first add of a row would merge into the note left by the row before.
        customer->reviewNotes.clear();
        for (const Add& a : c.adds) customer->AddReviewNote(a.type, ItemType::None, a.level, a.value, a.asNew);
        ASSERT_EQ(customer->reviewNotes.size(), 1u) << c.what;
        EXPECT_EQ(customer->reviewNotes[0].goodBadLevel, c.level) << c.what;
        EXPECT_EQ(customer->reviewNotes[0].higherStarChance, c.accumulator) << c.what;
    }
}

TEST_F(CustomerNotes, MergingUpdatesEveryNoteOfTheTopicAndNewNotesStandApart) {
    customer->AddReviewNote(ReviewType::ItemVariety, ItemType::BasicCardPack, 0, -60, false);
    customer->AddReviewNote(ReviewType::ItemVariety, ItemType::BasicCardPack, 0, -50, true);
    ASSERT_EQ(customer->reviewNotes.size(), 2u);
    // Merging goes by topic alone: the item type differs, yet both notes take the 25 and are
    // relabelled to the newer item. -60 + 25 = -35 and -50 + 25 = -25 both lie within the limit,
    // so neither accumulator is reset.
    customer->AddReviewNote(ReviewType::ItemVariety, ItemType::Deodorant, 1, 25, false);
    ASSERT_EQ(customer->reviewNotes.size(), 2u) << "a merge adds no note";
    for (const CustomerReviewNote& n : customer->reviewNotes) EXPECT_EQ(n.itemType, ItemType::Deodorant);
    EXPECT_EQ(customer->reviewNotes[0].higherStarChance, -35);
    EXPECT_EQ(customer->reviewNotes[1].higherStarChance, -25);
    customer->AddReviewNote(ReviewType::BlockedStore, ItemType::None, 0, -20, false);
    EXPECT_EQ(customer->reviewNotes.size(), 3u) << "another topic starts its own note";
}

TEST_F(CustomerNotes, SmellNotesWaitForLevelFourAndPackNotesFromTheFourthPack) {
    GameState::ShopLevel = 3;
    customer->AddReviewNote(ReviewType::SmellyCustomer, ItemType::None, 1, -30, false);
    EXPECT_TRUE(customer->reviewNotes.empty()) << "no smell notes below level 4";
    GameState::ShopLevel = 4;
    customer->AddReviewNote(ReviewType::SmellyCustomer, ItemType::None, 1, -30, false);
    EXPECT_EQ(customer->reviewNotes.size(), 1u);

    // Removes the smell note, so that a size of 1 below can only mean the pack note.
    customer->reviewNotes.clear();
    for (int i = 0; i < 3; ++i) customer->OnOwnerOpenedPack();
    EXPECT_TRUE(customer->reviewNotes.empty()) << "three packs are fine";
    customer->OnOwnerOpenedPack();
    ASSERT_EQ(customer->reviewNotes.size(), 1u);
    EXPECT_EQ(customer->reviewNotes[0].reviewType, ReviewType::OwnerOpenPack);
    EXPECT_EQ(customer->reviewNotes[0].higherStarChance, -60);
    EXPECT_EQ(customer->reviewNotes[0].goodBadLevel, 0);
}

TEST_F(CustomerNotes, TheSaveRecordHoldsACopyOfTheNotes) {
    customer->AddReviewNote(ReviewType::ItemPrice, ItemType::None, 1, 30, false);
    CustomerSaveData record = customer->CreateSaveData();
    // Merges into the live note and raises it to 40. A record that shared the list would show 40
    // instead of 30.
    customer->AddReviewNote(ReviewType::ItemPrice, ItemType::None, 1, 10, false);
    ASSERT_TRUE(record.reviewNotes.has_value());
    EXPECT_EQ((*record.reviewNotes)[0].higherStarChance, 30) << "the record does not follow the live list";
}

// --- CustomerLimits -----------------------------------------------------------------------

TEST_F(CustomerLimits, LimitsFromRoomsLevelWarehouseAndSeats) {
    // R, L and W are the shop rooms, shop level and warehouse rooms; mult is the style multiplier
    // handed to RecomputeLimits. The last three fields are the expected results.
    struct Case {
        int R, L, W;
        bool unlocked;
        int seated;
        float mult;
        int max;
        float interval, cap;
    };
    // In these rows each room and each level shortens the interval by 0.05, and they add 250 and
    // 100 to the cap. The worked example: 8 - 0.3 - 0.5 = 7.2 and 100 + 1500 + 1000 = 2600. Level
    // 300 would give 30100, so the cap stops at 30000.
    const Case cases[] = {
        {0, 0, 0, false, 0, 1.0f, 3, 8.0f, 100.0f},       // new game
        {6, 10, 0, false, 2, 1.0f, 11, 7.2f, 2600.0f},    // the worked example
        {1, 0, 0, false, 0, 1.0f, 3, 7.95f, 350.0f},      // R 1: a = 2.5 rounds to 2 -> 1 + 1 + 2 - 1 = 3
        {15, 0, 0, false, 0, 1.0f, 9, 7.25f, 3850.0f},    // R 15: a = 7.5 rounds to 8
        {20, 80, 8, true, 40, 1.0f, 28, 4.0f, 16800.0f},  // both upper clamps (max 28, interval 4)
        {0, 0, 0, false, 0, 1.5f, 3, 8.0f, 100.0f},       // a style bonus with nobody seated: unchanged
        {0, 0, 0, false, 3, 1.5f, 5, 8.0f, 100.0f},       // 3 seated: trunc(2 x 1.5) = 3 instead of 2
        {0, 300, 0, false, 0, 1.0f, 26, 4.0f, 30000.0f},  // the cap's upper clamp
    };
    CustomerManager* m = engine::GameObject::Create("Manager")->AddComponent<CustomerManager>();
    // One manager serves all rows, so each row must write every input, including seatedCount,
    // before RecomputeLimits reads them. An input left out would keep the value of the previous
    // row.
    for (const Case& c : cases) {
        GameState::ShopRoomCount = c.R;
        GameState::ShopLevel = c.L;
        GameState::WarehouseRoomCount = c.W;
        GameState::WarehouseUnlocked = c.unlocked;
        m->seatedCount = c.seated;
        m->RecomputeLimits(c.mult);
        EXPECT_EQ(m->maxCustomers, c.max) << "R " << c.R << " L " << c.L << " seated " << c.seated;
        EXPECT_NEAR(m->spawnInterval, c.interval, 1e-4f) << "R " << c.R << " L " << c.L;
        EXPECT_FLOAT_EQ(m->budgetCap, c.cap) << "R " << c.R << " L " << c.L << " W " << c.W;
    }
}

TEST_F(CustomerLimits, LookBagsHandOutEveryLookOnceBeforeARepeat) {
    CustomerManager* m = engine::GameObject::Create("Manager")->AddComponent<CustomerManager>();
    for (bool male : {true, false}) {
        const int n = male ? 24 : 13;
        std::set<int> seen;
        // The set swallows duplicates. Reaching size n after n draws, with 0 as the lowest and n -
        // 1 as the highest index, proves that each look came up exactly once.
        for (int i = 0; i < n; ++i) seen.insert(m->TakeLookIndex(male));
        EXPECT_EQ(static_cast<int>(seen.size()), n) << (male ? "male" : "female");
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), n - 1);
        EXPECT_TRUE((male ? m->maleLookBag : m->femaleLookBag).empty());
        const int again = m->TakeLookIndex(male);
        EXPECT_TRUE(again >= 0 && again < n) << "the bag refills";
    }
}

TEST_F(CustomerLimits, LimitStepsCountsTriangularNumbers) {
    // The result grows by one at 1, 3, 6 and 10, the triangular numbers. The rows test such a step
    // and the last value before the next: 6 and 9 both give 4, while 10 gives 5.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 3}, {5, 3}, {6, 4}, {9, 4}, {10, 5}, {14, 5}};
    for (auto [x, steps] : cases) EXPECT_EQ(CustomerManager::LimitSteps(x), steps) << "x " << x;
}
