// The restock delivery manager's price side: items per box, the price
// getters' rounding, the base price tables of items and cards, and the
// bookkeeping of the delivery queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"

using engine::LogLevel;

namespace {

// Checks the restock manager against the static price tables in GameState and the item data in
// GameDataCatalog. Prices run in two steps: GeneratePriceTables draws base prices once for
// whatever has none yet, and the getters apply a percent to them and round to cents. Since filled
// entries are kept, a test that wants fresh draws has to reset the game first. Random draws are
// checked against ranges, or exactly with a scripted source. The delivery tests feed time to the
// queue, directly or through frames, and count the boxes that come out.
class RestockTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // If the data fails to load, the assertion leaves SetUp before the reset and gtest skips
        // the test body.
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        GameState::NewGameReset(false);
    }
    // Hands out a reference into the shared catalogue, so a test can change an item in place;
    // SetUp loads the designer data again before the next test. An index outside the list throws.
    static PartInfo& Item(ItemType t) { return GameDataCatalog::Instance()->stockItemData.itemDataList.at(size_t(t)); }
    static RestockData Row(ItemType t, bool big) {
        RestockData row;
        row.itemType = t;
        row.isBigBox = big;
        return row;
    }
    // Sets the stored base prices and today's percent directly, so a test knows the exact input of
    // the getters. The one percent acts on both cost and market price.
    static void SetItemPrices(ItemType t, float baseCost, float marketBase, float percent) {
        GameState::ItemBaseCosts[size_t(t)] = baseCost;
        GameState::ItemBaseMarketPrices[size_t(t)] = marketBase;
        GameState::ItemMarketPercents[size_t(t)] = percent;
    }
};

// Bounds of a generated card price: every random factor at its lowest or
// highest end.
struct Bounds {
    float lo, hi;
};
Bounds CardPriceBounds(const CardData& card, MonsterRarity rarity) {
    struct Row {
        float low, high, factor;
    };
    // One line per border, plain card first and foil second. A plain card of border 0 lies between
    // 0.1 x 0.2 = 0.02 and 1.2 x 0.2 = 0.24 before rarity and expansion.
    const Row rows[6][2] = {{{0.1f, 1.2f, 0.2f}, {0.2f, 1.2f, 5}},  {{0.2f, 1.2f, 1}, {0.3f, 1.2f, 10}},
                            {{0.3f, 1.2f, 2.5f}, {0.4f, 1.2f, 30}}, {{0.4f, 1.2f, 5}, {0.5f, 1.2f, 100}},
                            {{0.5f, 1.3f, 15}, {0.6f, 1.3f, 500}},  {{0.6f, 1.4f, 50}, {0.65f, 1.4f, 1500}}};
    // Used as a table index without a check, so the border has to be 0 to 5.
    const int b = int(card.GetBorder());
    const Row& r = rows[b][card.isFoil ? 1 : 0];
    // Added to the draw before the factor is applied, so it weighs more on costly borders.
    // SuperLegend falls through to 0 like the common rarities.
    const float g = rarity == MonsterRarity::Rare        ? 0.1f
                    : rarity == MonsterRarity::Epic      ? 0.2f
                    : rarity == MonsterRarity::Legendary ? 0.5f
                                                         : 0.0f;
    float lo = (g + r.low) * r.factor, hi = (g + r.high) * r.factor;
    // Both ends get their own multiplier. The multipliers are positive and the first is never the
    // larger, so lo cannot pass hi.
    auto scale = [&](float a, float z) { lo *= a, hi *= z; };
    if (b >= 3 && rarity == MonsterRarity::Rare) scale(1.0f, 1.25f);
    if (b >= 3 && rarity == MonsterRarity::Epic) scale(1.25f, 1.5f);
    if (b >= 3 && rarity == MonsterRarity::Legendary) scale(1.5f, 2.0f);
    if (card.expansionType == CardExpansion::Destiny) scale(1.2f, 1.5f);
    if (card.expansionType == CardExpansion::Ghost) scale(2.8f, 3.2f);
    // The flat addition grows with the border, from one step at border 0 to six at border 5. An
    // Epic at border 5 gains between 6 x 0.3 x 0.7 = 1.26 and 6 x 0.3 x 1.3 = 2.34.
    const float steps = float(b + 1);
    if (rarity == MonsterRarity::Rare) lo += steps * 0.1f * 0.5f, hi += steps * 0.1f * 1.5f;
    if (rarity == MonsterRarity::Epic) lo += steps * 0.3f * 0.7f, hi += steps * 0.3f * 1.3f;
    if (rarity == MonsterRarity::Legendary) lo += steps * 0.5f * 0.9f, hi += steps * 0.5f * 1.1f;
    // Widened by a hundred-thousandth each way, because the same product multiplied in another
    // order can differ in its last digits.
    return {lo * 0.99999f, hi * 1.00001f};
}

// The first monster of the expansion's list with that rarity.
MonsterType FirstOfRarity(CardExpansion expansion, MonsterRarity rarity) {
    for (MonsterType id : GameDataCatalog::GetMonsterIdList(expansion))
        if (GameDataCatalog::GetMonsterData(id)->rarity == rarity) return id;
    // Callers assert against None before using the result, so a catalogue without that rarity
    // fails clearly.
    return MonsterType::None;
}

}  // namespace

TEST_F(RestockTest, ItemsPerBoxFollowTheCellRuleWithHalvesToEven) {
    struct Case {
        float x, y, z;
        bool doubleHeight;
        int small, big;
    };
    // The expected counts follow round(4 / x) columns times round(8 / y) rows times the layers,
    // round(1 / z) in a small box and round(2 / z) in a big one. For a 2 x 2 x 1 cell that is 2 x
    // 4 x 1 = 8 and 2 x 4 x 2 = 16. A cell size of 0 gives no items at all.
    const Case cases[] = {
        {1, 1, 1, false, 32, 64},     {2, 2, 1, false, 8, 16},
        {1.6f, 3.2f, 1, false, 4, 8},  // 2.5 -> 2 columns, 2.5 -> 2 rows
        {1, 1, 2, false, 0, 32},       // round(0.5) = 0 layers in a small box
        {1, 1, 0.5f, true, 32, 64},    // double height: round(h / (2 z))
        {1, 1, 1, true, 0, 32},       {4, 1, 1, false, 8, 16},
        {1, 1, 0.4f, false, 64, 160},  // round(2.5) = 2, round(5) = 5: more than a box holds
        {0, 1, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        PartInfo info;
        info.cellSize = engine::Vector3(c.x, c.y, c.z);
        info.isDoubleHeight = c.doubleHeight;
        // CountItemsPerBox is the bare rule without a cap, which is how 160 can appear in the
        // table above.
        EXPECT_EQ(RestockDeliveryManager::CountItemsPerBox(info, false), c.small) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(RestockDeliveryManager::CountItemsPerBox(info, true), c.big) << c.x << " " << c.y << " " << c.z;
    }

    struct Shipped {
        ItemType item;
        int small, big;
    };
    // Goes through the catalogue by item type; None has no entry there and must answer 0.
    for (const Shipped& s : {Shipped{ItemType::BasicCardPack, 32, 64}, Shipped{ItemType::BasicCardBox, 8, 16},
                             Shipped{ItemType::Deodorant, 32, 64}, Shipped{ItemType::Toy_PiggyA, 8, 16},
                             Shipped{ItemType::Boardgame_Dadarevov_Necro, 4, 8}, Shipped{ItemType::None, 0, 0}}) {
        EXPECT_EQ(RestockDeliveryManager::GetItemsPerBox(s.item, false), s.small) << ItemTypeName(s.item);
        EXPECT_EQ(RestockDeliveryManager::GetItemsPerBox(s.item, true), s.big) << ItemTypeName(s.item);
    }

    // What the rule gives beyond a box's capacity never ships (nor is charged).
    Item(ItemType::Deodorant) = PartInfo{};
    Item(ItemType::Deodorant).cellSize = engine::Vector3(0.5f, 1, 1);
    // The rule alone gives 8 columns x 8 rows x 1 layer = 64 for the small box and 128 for the big
    // one. GetItemsPerBox holds them to 32 and 64.
    EXPECT_EQ(RestockDeliveryManager::GetItemsPerBox(ItemType::Deodorant, false), 32);
    EXPECT_EQ(RestockDeliveryManager::GetItemsPerBox(ItemType::Deodorant, true), 64);
}

TEST_F(RestockTest, PriceGettersRoundTheSinglePrecisionProductToEvenCents) {
    struct Case {
        float base, percent, expected;
    };
    // These rows pin down single precision as well as the rounding. In double precision 0.015f x
    // 100 falls just under 1.5 and would give 0.01, and 0.025f x 100 lies just over 2.5 and would
    // give 0.03. The percent is added to the whole: 10 at -80 leaves a fifth, 2.
    const Case cases[] = {
        {0.125f, 0, 0.12f}, {0.375f, 0, 0.38f},  // exact half cents go to the even cent
        {0.015f, 0, 0.02f},                      // 0.015f x 100 is exactly 1.5 in single precision
        {0.025f, 0, 0.02f},                      // and 0.025f x 100 exactly 2.5
        {2.0f, 10, 2.2f},   {10.0f, -80, 2.0f}, {3.0f, 200, 9.0f}, {0.5f, 50, 0.75f}, {0, 35, 0},
    };
    const ItemType t = ItemType::RareCardPack;
    for (const Case& c : cases) {
        // Cost and market get the same base, so one expected value serves all the getters.
        SetItemPrices(t, c.base, c.base, c.percent);
        // Exact comparison is intended: a result rounded to cents should be the very float written
        // in the table.
        EXPECT_EQ(RestockDeliveryManager::GetUnitCost(t), c.expected) << c.base << " @ " << c.percent;
        EXPECT_EQ(RestockDeliveryManager::GetMarketPrice(t), c.expected) << c.base << " @ " << c.percent;
        EXPECT_EQ(RestockDeliveryManager::GetMarketPriceAtPercent(t, c.percent), c.expected) << c.base;
        EXPECT_EQ(GameState::GetItemUnitCost(t), c.expected);
        EXPECT_EQ(GameState::GetItemMarketPrice(t), c.expected);
    }
    // The stored percent is 0 here, so 5.00 at 25 percent can come only from the argument.
    SetItemPrices(t, 4.0f, 4.0f, 0);
    EXPECT_EQ(RestockDeliveryManager::GetMarketPriceAtPercent(t, 25), 5.0f) << "today's percent is not used";
    EXPECT_EQ(GameState::GetItemMarketPriceAtPercent(t, -50), 2.0f);
    EXPECT_EQ(GameState::GetItemMarketPriceAtPercent(ItemType::None, 50), 0.0f);
}

TEST_F(RestockTest, ANewGameGetsEveryItemPricedLinkedBoxesAsEightOfTheirPack) {
    // A fixed seed makes the draws repeatable; the ranges below do not depend on which seed it is.
    engine::Random::Seed(7);
    RestockDeliveryManager::GeneratePriceTables();
    const auto& items = GameDataCatalog::Instance()->stockItemData.itemDataList;
    for (size_t i = 0; i < items.size(); ++i) {
        const PartInfo& p = items[i];
        const ItemType t = ItemType(i);
        SCOPED_TRACE(ItemTypeName(t));
        const float cost = GameState::ItemBaseCosts[i];
        const float market = GameState::ItemBaseMarketPrices[i];
        if (p.linkedItemType == ItemType::None) {
            EXPECT_GE(cost, p.baseCost);
            EXPECT_LE(cost, p.baseCost * 1.3f);
            // A minimum multiplier of 0 stands for "not set" and selects the default range 1.5 to
            // 3, whatever the maximum says.
            const float lo = p.marketMultiplierMin == 0 ? 1.5f : p.marketMultiplierMin;
            const float hi = p.marketMultiplierMin == 0 ? 3.0f : p.marketMultiplierMax;
            EXPECT_GE(market, cost * lo * 0.9999f);
            EXPECT_LE(market, cost * hi * 1.0001f);
        } else {
            // A linked item is priced from eight of the other item at its rounded getter price,
            // not at its raw base. With a unit cost of 2.00 the box costs 16.00 to 18.40.
            const float unit = GameState::GetItemUnitCost(p.linkedItemType) * 8.0f;
            const float reference = GameState::GetItemMarketPrice(p.linkedItemType) * 8.0f;
            // The small slack on both sides allows for float rounding in the products, not for a
            // wider draw.
            EXPECT_GE(cost, unit * 0.9999f);
            EXPECT_LE(cost, unit * 1.15f * 1.0001f);
            EXPECT_GE(market, reference * p.marketMultiplierMin * 0.9999f);
            EXPECT_LE(market, reference * p.marketMultiplierMax * 1.0001f);
        }
        // The history is held by pointer, so it is asserted before the size is read through it.
        ASSERT_TRUE(GameState::ItemPriceHistories[i].history);
        EXPECT_EQ(GameState::ItemPriceHistories[i].history->size(), 1u);
    }
    EXPECT_TRUE(GameState::ItemPriceHistoryStarted);
    EXPECT_TRUE(GameState::CardPriceHistoryStarted);
    EXPECT_EQ(GameState::CardMarketVelloran[0].percentHistory->size(), 1u);
}

TEST_F(RestockTest, AnItemLinkedToALaterItemIsStillPricedAtTheSameLoad) {
    Item(ItemType::BasicCardPack).linkedItemType = ItemType::Deodorant;  // a chain: box -> pack -> deodorant
    engine::Random::Seed(11);
    // A single pass in list order would reach the pack while its linked item still had no price.
    // The chain therefore needs the linked item priced first.
    RestockDeliveryManager::GeneratePriceTables();
    const float deodorant = GameState::GetItemUnitCost(ItemType::Deodorant);
    // With a price of 0 the bounds below would hold for an unpriced pack too, so a real price is
    // required first.
    ASSERT_GT(deodorant, 0.0f);
    const float pack = GameState::ItemBaseCosts[size_t(ItemType::BasicCardPack)];
    EXPECT_GE(pack, deodorant * 8.0f * 0.9999f);
    EXPECT_LE(pack, deodorant * 8.0f * 1.15f * 1.0001f);
    EXPECT_GT(GameState::ItemBaseMarketPrices[size_t(ItemType::BasicCardPack)], 0.0f);
    // The far end of the chain: the box costs at least eight packs and so about 64 deodorants or
    // more.
    EXPECT_GT(GameState::ItemBaseCosts[size_t(ItemType::BasicCardBox)], pack * 8.0f * 0.9999f);
}

TEST_F(RestockTest, BasePricesOnceSetAreKeptAtEveryLoad) {
    // Values set before the first generation stand for prices from a saved game; generation may
    // fill only what is still empty.
    SetItemPrices(ItemType::EpicCardBox, 7.0f, 9.0f, 0);
    GameState::CardMarketVelloran[0].basePrice = 1.5f;
    // A cheap card on a bad market day: its market price rounds to 0.
    GameState::CardMarketCogstride[12].basePrice = 0.02f;
    // 0.02 at -80 percent is 0.004, which rounds to 0.00. Whether a card already has a price must
    // be judged by its base price; going by the market price would draw this one anew.
    GameState::CardMarketCogstride[12].percentChange = -80.0f;
    ASSERT_EQ(GameState::GetCardMarketPrice(12, CardExpansion::Cogstride, false), 0.0f);

    RestockDeliveryManager::GeneratePriceTables();
    // Copies, not references: they keep the tables as the first run left them for comparison after
    // the second.
    const auto itemCosts = GameState::ItemBaseCosts;
    const auto itemMarkets = GameState::ItemBaseMarketPrices;
    const auto velloran = GameState::CardMarketVelloran;
    EXPECT_EQ(GameState::ItemBaseCosts[size_t(ItemType::EpicCardBox)], 7.0f);
    EXPECT_EQ(GameState::ItemBaseMarketPrices[size_t(ItemType::EpicCardBox)], 9.0f);
    EXPECT_EQ(GameState::CardMarketVelloran[0].basePrice, 1.5f);
    EXPECT_EQ(GameState::CardMarketCogstride[12].basePrice, 0.02f);

    RestockDeliveryManager::GeneratePriceTables();
    // The first run filled all the gaps, so the second has nothing to draw and the tables must
    // match exactly.
    EXPECT_EQ(GameState::ItemBaseCosts, itemCosts);
    EXPECT_EQ(GameState::ItemBaseMarketPrices, itemMarkets);
    for (size_t i = 0; i < velloran.size(); ++i)
        EXPECT_EQ(GameState::CardMarketVelloran[i].basePrice, velloran[i].basePrice) << i;
    EXPECT_EQ(GameState::ItemPriceHistories[0].history->size(), 1u) << "the first history entry is written once";
    EXPECT_EQ(GameState::CardMarketVelloran[0].percentHistory->size(), 1u);
}

TEST_F(RestockTest, EveryCardOfEveryFamilyIsPricedWithinItsBorderRarityAndExpansionRange) {
    engine::Random::Seed(3);
    RestockDeliveryManager::GeneratePriceTables();
    struct Family {
        CardExpansion expansion;
        bool isDestiny;
        const std::vector<CardPriceRecord>* records;
    };
    // Ghost appears twice because it keeps two lists, and isDestiny chooses between them.
    const Family families[] = {
        {CardExpansion::Velloran, false, &GameState::CardMarketVelloran},
        {CardExpansion::Destiny, false, &GameState::CardMarketDestiny},
        {CardExpansion::Ghost, false, &GameState::CardMarketGhost},
        {CardExpansion::Ghost, true, &GameState::CardMarketGhostDimension},
        {CardExpansion::Cogstride, false, &GameState::CardMarketCogstride},
        {CardExpansion::Mythwander, false, &GameState::CardMarketMythwander},
        {CardExpansion::Pawtrade, false, &GameState::CardMarketPawtrade},
    };
    for (const Family& f : families) {
        // A list holds one record per monster and card variant. It may be longer than that, and
        // the surplus records have to stay at 0.
        const size_t n = GameDataCatalog::GetMonsterIdList(f.expansion).size() *
                         size_t(GameState::GetCardVariantCount(f.expansion, true));
        // Without this an empty monster list would turn each record into surplus, and the test
        // would pass without checking a price.
        ASSERT_GT(n, 0u);
        for (size_t i = 0; i < f.records->size(); ++i) {
            const float price = (*f.records)[i].basePrice;
            if (i >= n) {
                EXPECT_EQ(price, 0.0f) << "past the monster list: " << int(f.expansion) << "/" << i;
                continue;
            }
            // Turns the list index back into a card, so the bounds use the border, foil and rarity
            // that this record stands for.
            const CardData card = GameState::MakeCardData(int(i), f.expansion, f.isDestiny);
            const Bounds b = CardPriceBounds(card, GameDataCatalog::GetMonsterData(card.monsterType)->rarity);
            EXPECT_GE(price, b.lo) << int(f.expansion) << "/" << i;
            EXPECT_LE(price, b.hi) << int(f.expansion) << "/" << i;
        }
    }
}

TEST_F(RestockTest, CardPricesAtTheEndsOfEveryDraw) {
    // Every draw at the low end of its range, then every draw at the high end.
    const MonsterType legendary = FirstOfRarity(CardExpansion::Velloran, MonsterRarity::Legendary);
    const MonsterType superLegend = FirstOfRarity(CardExpansion::Velloran, MonsterRarity::SuperLegend);
    ASSERT_NE(legendary, MonsterType::None);
    ASSERT_NE(superLegend, MonsterType::None);
    // Reads the Destiny list whatever expansion is passed, so callers have to ask for Destiny
    // cards.
    auto priceOf = [](MonsterType monster, CardExpansion expansion, int border, bool foil) {
        CardData card;
        card.expansionType = expansion;
        card.monsterType = monster;
        card.borderType = border;
        card.isFoil = foil;
        return GameState::CardMarketDestiny[size_t(GameState::GetCardIndex(card))].basePrice;
    };
    // The scripted values lie far outside each range, so the draws end up on its lower or upper
    // limit.
    for (float end : {-1e9f, 1e9f}) {
        // Needed in each round: prices once set are kept, so without the reset the high round
        // would still see the low prices.
        GameState::NewGameReset(false);
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        // Queues plenty of values so that the draws of the whole expansion are covered by the
        // script.
        for (int k = 0; k < 20000; ++k) scripted->PushFloat(end);
        engine::Random::SetSource(std::move(scripted));
        RestockDeliveryManager::GenerateCardBasePrices(CardExpansion::Destiny);
        const bool low = end < 0;
        // Gold foil of a Legendary monster: (g + low) x 100, x 1.5 .. 2, x 1.2 .. 1.5 (Destiny), + 4 x 0.5 x 0.9
        // .. 1.1.
        const float gold = low ? (0.5f + 0.5f) * 100.0f * 1.5f * 1.2f + 4.0f * 0.5f * 0.9f
                               : (0.5f + 1.2f) * 100.0f * 2.0f * 1.5f + 4.0f * 0.5f * 1.1f;
        EXPECT_FLOAT_EQ(priceOf(legendary, CardExpansion::Destiny, 3, true), gold);
        // A SuperLegend monster gets no rarity bonus, factor or addition.
        const float fullArt = low ? 0.65f * 1500.0f * 1.2f : 1.4f * 1500.0f * 1.5f;
        EXPECT_FLOAT_EQ(priceOf(superLegend, CardExpansion::Destiny, 5, true), fullArt);
        const float base = low ? 0.1f * 0.2f * 1.2f : 1.2f * 0.2f * 1.5f;
        EXPECT_FLOAT_EQ(priceOf(superLegend, CardExpansion::Destiny, 0, false), base);
    }
    EXPECT_EQ(GameState::CardMarketVelloran[0].basePrice, 0.0f) << "only the asked expansion";
}

TEST_F(RestockTest, GhostFoilLegendaryLiesInItsDocumentedRange) {
    engine::Random::Seed(5);
    RestockDeliveryManager::GeneratePriceTables();
    const MonsterType legendary = FirstOfRarity(CardExpansion::Ghost, MonsterRarity::Legendary);
    ASSERT_NE(legendary, MonsterType::None);
    CardData card;
    card.expansionType = CardExpansion::Ghost;
    card.monsterType = legendary;
    card.isFoil = true;
    // The same card is looked up in both Ghost lists, as isDestiny alone decides which one holds
    // its price.
    for (bool dimension : {false, true}) {
        card.isDestiny = dimension;
        const int index = GameState::GetCardIndex(card);
        const float price =
            (dimension ? GameState::CardMarketGhostDimension : GameState::CardMarketGhost)[size_t(index)].basePrice;
        // The 1.15 is the rarity share 0.5 plus the lowest draw 0.65, and 1.9 is 0.5 plus 1.4. The
        // limits come to about 7247.70 and 18243.30.
        EXPECT_GE(price, 1500.0f * 1.15f * 1.5f * 2.8f + 6 * 0.5f * 0.9f);
        EXPECT_LE(price, 1500.0f * 1.9f * 2.0f * 3.2f + 6 * 0.5f * 1.1f);
    }
}

TEST_F(RestockTest, OrdersAreServedFirstInFirstOutOneBoxPerInterval) {
    RestockDeliveryManager* m = RestockDeliveryManager::Instance();
    RestockDeliveryManager::QueueDelivery(Row(ItemType::BasicCardPack, false), 3);
    RestockDeliveryManager::QueueDelivery(Row(ItemType::BasicCardBox, true), 2);
    // The counts run parallel to the order queue, one number of outstanding boxes per order.
    EXPECT_EQ(m->orderBoxCounts, (std::vector<int>{3, 2}));

    // This call hands out nothing but its 0.015 stays on the timer, so the first call of the loop
    // below already reaches the interval.
    EXPECT_FALSE(m->TakeNextDeliveryBox(0.015f)) << "the interval has not passed";
    std::vector<std::pair<ItemType, int>> delivered;
    // Boxes come at k = 0, 2 and 4, which uses up the first order; k = 5 leaves 0.015 on the timer
    // for the second.
    for (int k = 0; k < 6; ++k) {
        auto box = m->TakeNextDeliveryBox(0.015f);
        if (!box) continue;
        delivered.emplace_back(box->itemType, box->amount);
        EXPECT_EQ(box->isBigBox, box->itemType == ItemType::BasicCardBox);
    }
    // 0.015 + 0.015 reaches the interval; each box restarts the timer.
    const std::vector<std::pair<ItemType, int>> expected = {
        {ItemType::BasicCardPack, 32}, {ItemType::BasicCardPack, 32}, {ItemType::BasicCardPack, 32}};
    EXPECT_EQ(delivered, expected);
    delivered.clear();
    // Each step of 0.05 is longer than the interval, so the first two calls bring the two boxes
    // and the last two find an empty queue.
    for (int k = 0; k < 4; ++k)
        if (auto box = m->TakeNextDeliveryBox(0.05f)) delivered.emplace_back(box->itemType, box->amount);
    EXPECT_EQ(delivered,
              (std::vector<std::pair<ItemType, int>>{{ItemType::BasicCardBox, 16}, {ItemType::BasicCardBox, 16}}));
    // A finished order leaves both lists together; if just one were shortened, the counts would
    // belong to the wrong orders.
    EXPECT_TRUE(m->orderQueue.empty());
    EXPECT_TRUE(m->orderBoxCounts.empty());
    EXPECT_EQ(m->deliveryTimer, 0.0f);
    // Idle time is not saved up, otherwise the next order's first box would arrive without any
    // wait.
    EXPECT_FALSE(m->TakeNextDeliveryBox(1.0f));
    EXPECT_EQ(m->deliveryTimer, 0.0f) << "the timer rests while nothing is queued";
}

TEST_F(RestockTest, AnOrderOfNoBoxesIsRefused) {
    RestockDeliveryManager::QueueDelivery(Row(ItemType::BasicCardPack, false), 0);
    RestockDeliveryManager::QueueDelivery(Row(ItemType::BasicCardPack, false), -4);
    EXPECT_TRUE(RestockDeliveryManager::Instance()->orderQueue.empty());
    // One warning per refused order, for the zero and for the negative count alike.
    EXPECT_EQ(log().Count("refused", LogLevel::Warning), 2);
}

TEST_F(RestockTest, TheFrameUpdateTakesAtMostOneBoxPerFrame) {
    RestockDeliveryManager* m = RestockDeliveryManager::Instance();
    RestockDeliveryManager::QueueDelivery(Row(ItemType::Deodorant, true), 5);
    // Two frames add up to 0.014, still short of the interval; the third brings 0.021 and takes
    // the first box.
    RunFrames(2, 0.007f);
    EXPECT_EQ(m->orderBoxCounts, std::vector<int>{5});
    RunFrames(1, 0.007f);
    EXPECT_EQ(m->orderBoxCounts, std::vector<int>{4});
    // The time beyond the interval is dropped, not paid out as further boxes in this frame or the
    // next.
    RunFrames(1, 0.3f);  // a long frame still takes a single box
    EXPECT_EQ(m->orderBoxCounts, std::vector<int>{3});
    // Three frames, each longer than the interval, for the three boxes left.
    RunFrames(3, 0.05f);
    EXPECT_TRUE(m->orderQueue.empty());
}

TEST_F(RestockTest, PricesAreGeneratedWhenAGameHasLoadedWhileEnabled) {
    RestockDeliveryManager* m = RestockDeliveryManager::Instance();
    EventBus::Raise<GameLoadedEvent>();
    // The event only marks the work as due; prices appear when the next frame runs.
    EXPECT_EQ(GameState::ItemBaseCosts[0], 0.0f) << "not inside the raise";
    RunFrames(1);
    EXPECT_GT(GameState::ItemBaseCosts[0], 0.0f);

    // Puts the prices back to 0, so that the last check can tell whether the disabled manager
    // generated any.
    GameState::NewGameReset(false);
    // Disabled before the event is raised: the manager must neither react to it nor catch up in
    // the frame after.
    m->set_enabled(false);
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(1);
    EXPECT_EQ(GameState::ItemBaseCosts[0], 0.0f);
}
