// Item stock, the guarded average purchase cost, selling prices, the market
// percent clamp and the 30-day item histories.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

namespace {

// Drives the store's item figures through the static lists they live in, indexed by item type, and
// checks the results by accessor and by list. Prices fall back in a chain: a selling price leans
// on the average cost, which is believed only while it fits today's market price and otherwise
// gives way to today's unit cost. Tests of that chain first fix today's figures and then write
// stored values straight into the lists. Price events reach a listener component, which fills a
// global list once a frame has run.
constexpr ItemType kItem = ItemType::RareCardPack;

class GameStateMarketTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
    }
    // Today's unit cost `unit` and market price `market` (percent 0).
    static void SetToday(ItemType t, float unit, float market) {
        GameState::ItemBaseCosts[size_t(t)] = unit;
        GameState::ItemBaseMarketPrices[size_t(t)] = market;
        // With the percent at 0 the market price is the base price itself, so the limits in the
        // tests can be worked out from `market` alone.
        GameState::ItemMarketPercents[size_t(t)] = 0.0f;
    }
};

// Shared by the whole program run, so the test that reads it clears it first.
std::vector<std::pair<ItemType, float>> g_priceEvents;

class PriceListener : public engine::Component {
    ENGINE_COMPONENT(PriceListener)
    void OnPrice(const ItemPriceChangedEvent& e) { g_priceEvents.emplace_back(e.itemType(), e.price()); }
};

}  // namespace

TEST_F(GameStateMarketTest, NoneReadsZeroAndChangesNothing) {
    // A real item gets a non-zero cost and price, so a None answered with this item's values would
    // not read 0.
    SetToday(ItemType::BasicCardPack, 2.0f, 3.0f);
    EXPECT_EQ(GameState::GetItemCount(ItemType::None), 0);
    EXPECT_EQ(GameState::GetItemAverageCost(ItemType::None), 0.0f);
    EXPECT_EQ(GameState::GetItemPrice(ItemType::None, true), 0.0f);
    EXPECT_EQ(GameState::GetItemMarketPrice(ItemType::None), 0.0f);
    EXPECT_EQ(GameState::GetItemUnitCost(ItemType::None), 0.0f);
    const auto counts = GameState::ItemStockCounts;
    const auto averages = GameState::ItemAverageCosts;
    GameState::AddItemStockWithCost(ItemType::None, 5, 1.0f);
    GameState::AddItemCount(ItemType::None, 5);
    GameState::AddItemMarketPercent(ItemType::None, 5);
    EXPECT_EQ(GameState::ItemStockCounts, counts);
    EXPECT_EQ(GameState::ItemAverageCosts, averages);
}

TEST_F(GameStateMarketTest, StockCountsNeverGoBelowZero) {
    GameState::ItemStockCounts[size_t(kItem)] = -3;
    EXPECT_EQ(GameState::GetItemCount(kItem), 0);
    // Has to follow the read above, which is what repairs the stored value.
    EXPECT_EQ(GameState::ItemStockCounts[size_t(kItem)], 0) << "a negative count is set to 0 when read";
    GameState::AddItemCount(kItem, 4);
    GameState::AddItemCount(kItem, -10);
    EXPECT_EQ(GameState::GetItemCount(kItem), 0);
    // 4 - 10 was cut to 0, so 7 more gives 7 and not 1: a shortfall is not carried over.
    GameState::AddItemCount(kItem, 7);
    EXPECT_EQ(GameState::GetItemCount(kItem), 7);
}

TEST_F(GameStateMarketTest, AverageCostFallsBackToTodaysUnitCostWhenItCannotStand) {
    SetToday(kItem, 1.5f, 2.0f);  // five times the market price is 10
    struct Case {
        float stored, expected;
    };
    // 10 equals five times the market price and still stands, as does 0. NaN compares false with
    // everything, so the guard cannot rely on a too-high or too-low test to refuse it.
    const Case cases[] = {
        {1.25f, 1.25f},
        {10.0f, 10.0f},
        {10.01f, 1.5f},
        {-0.5f, 1.5f},
        {0.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.5f},
        {std::numeric_limits<float>::infinity(), 1.5f},
    };
    for (const Case& c : cases) {
        GameState::ItemAverageCosts[size_t(kItem)] = c.stored;
        EXPECT_EQ(GameState::GetItemAverageCost(kItem), c.expected) << c.stored;
    }
}

TEST_F(GameStateMarketTest, BuyingStockFoldsIntoTheAverageCost) {
    SetToday(kItem, 1.5f, 2.0f);
    GameState::AddItemStockWithCost(kItem, 10, 1.0f);
    EXPECT_EQ(GameState::ItemAverageCosts[size_t(kItem)], 1.0f) << "no stock yet: the price paid";
    EXPECT_EQ(GameState::GetItemCount(kItem), 10);
    // The old average is weighted with the 10 in stock before the purchase: (10 + 60) / 40 = 1.75.
    // Raising the count first would weight it with 40 and give 100 / 70.
    GameState::AddItemStockWithCost(kItem, 30, 2.0f);
    EXPECT_FLOAT_EQ(GameState::ItemAverageCosts[size_t(kItem)], (10 * 1.0f + 30 * 2.0f) / 40);
    EXPECT_EQ(GameState::GetItemCount(kItem), 40);

    // A price above five times the market price is not believed.
    SetToday(ItemType::EpicCardPack, 4.0f, 6.0f);
    // The limit is 5 x 6.0 = 30, so 31 is refused and today's 4.0 is stored.
    GameState::AddItemStockWithCost(ItemType::EpicCardPack, 2, 31.0f);
    EXPECT_EQ(GameState::ItemAverageCosts[size_t(ItemType::EpicCardPack)], 4.0f);
    // Nothing bought onto nothing (0 / 0) gives today's unit cost too.
    SetToday(ItemType::Deodorant, 0.75f, 1.0f);
    GameState::AddItemStockWithCost(ItemType::Deodorant, 0, 0.5f);
    EXPECT_EQ(GameState::ItemAverageCosts[size_t(ItemType::Deodorant)], 0.75f);
    EXPECT_EQ(GameState::GetItemCount(ItemType::Deodorant), 0);
}

TEST_F(GameStateMarketTest, SellingPriceFallsBackOnlyWhenAskedTo) {
    SetToday(kItem, 1.5f, 2.25f);
    // Without the fallback the stored 0 comes back, so 0 means not priced yet.
    EXPECT_EQ(GameState::GetItemPrice(kItem, false), 0.0f);
    EXPECT_EQ(GameState::GetItemPrice(kItem, true), 2.25f) << "never priced and never bought: the market price";
    GameState::ItemAverageCosts[size_t(kItem)] = 1.2f;
    EXPECT_EQ(GameState::GetItemPrice(kItem, true), 1.2f) << "not priced: the average cost";
    // 40 is above 5 x 2.25 = 11.25, so the guard swaps it for the unit cost 1.5 before it can
    // become a price.
    GameState::ItemAverageCosts[size_t(kItem)] = 40.0f;
    EXPECT_EQ(GameState::GetItemPrice(kItem, true), 1.5f) << "through the average's guard";
    GameState::ItemPrices[size_t(kItem)] = -1.0f;
    EXPECT_EQ(GameState::GetItemPrice(kItem, false), -1.0f);
    GameState::ItemPrices[size_t(kItem)] = 3.5f;
    EXPECT_EQ(GameState::GetItemPrice(kItem, true), 3.5f);
    EXPECT_EQ(GameState::GetItemPrice(kItem, false), 3.5f);
}

TEST_F(GameStateMarketTest, SettingAPriceStoresItAndAnnouncesIt) {
    g_priceEvents.clear();
    auto* listener = engine::GameObject::Create("listener")->AddComponent<PriceListener>();
    EventBus::AddListener(EventDelegate<ItemPriceChangedEvent>(listener, &PriceListener::OnPrice));
    GameState::SetItemPrice(ItemType::Deodorant, 4.99f);
    // Storing happens within the call; only the announcement waits for the frame below.
    EXPECT_EQ(GameState::ItemPrices[size_t(ItemType::Deodorant)], 4.99f);
    RunFrames(1);
    EXPECT_EQ(g_priceEvents, (std::vector<std::pair<ItemType, float>>{{ItemType::Deodorant, 4.99f}}));
}

TEST_F(GameStateMarketTest, MarketPercentStaysWithinMinus80And200) {
    struct Case {
        float start, change, expected;
    };
    // The limits do not hold a value fast: 200 - 1 moves to 199.
    const Case cases[] = {{100, 150, 200}, {-50, -100, -80}, {5, 10, 15},
                          {199, 5, 200},   {-79, -5, -80},   {200, -1, 199}};
    for (const Case& c : cases) {
        GameState::ItemMarketPercents[size_t(kItem)] = c.start;
        GameState::AddItemMarketPercent(kItem, c.change);
        EXPECT_EQ(GameState::ItemMarketPercents[size_t(kItem)], c.expected) << c.start << " + " << c.change;
    }
}

TEST_F(GameStateMarketTest, DailyHistoryKeepsTheLast30Days) {
    GameState::ItemPriceHistories[size_t(ItemType::Deodorant)].history.reset();  // an old record without a list
    // 31 recordings against 30 kept days, so the value of day 1 is the one lost.
    for (int day = 1; day <= 31; ++day) {
        GameState::ItemMarketPercents[size_t(kItem)] = float(day);
        GameState::RecordDailyItemPriceHistory();
    }
    const std::vector<float>& history = *GameState::ItemPriceHistories[size_t(kItem)].history;
    ASSERT_EQ(history.size(), 30u);
    EXPECT_EQ(history.front(), 2.0f) << "the oldest day dropped";
    EXPECT_EQ(history.back(), 31.0f) << "newest last";
    ASSERT_TRUE(GameState::ItemPriceHistories[size_t(ItemType::Deodorant)].history);
    EXPECT_EQ(GameState::ItemPriceHistories[size_t(ItemType::Deodorant)].history->size(), 30u);
    EXPECT_EQ(GameState::ItemPriceHistories[499].history->size(), 30u) << "every entry of the list";
}
