// Card trades with customers: swap or sale by shop level, the tiers and the
// draw of the customer's card, the ask price table, the wanted card of a
// swap (owned cards first, bounded rolls), the acceptance chance, and the
// trade screen: typed offers, money checks, acceptance, counter-offers,
// declines and leaving, swaps, and a concluded trade that only closes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../shop/ShopFloorFixture.h"
#include "cards/PokerTrade.h"
#include "checkout/CardPriceRecord.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/WarningPopup.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Counts the integer draws and answers them from a seeded generator.
class CountingRandom : public RandomSource {
public:
    // Counts the call and passes it on, so the rolls behave like ordinary seeded ones while the
    // test can check how many were made. Float draws are passed on uncounted.
    int RangeInt(int minInclusive, int maxExclusive) override {
        ++ints;
        return inner.RangeInt(minInclusive, maxExclusive);
    }
    float RangeFloat(float a, float b) override { return inner.RangeFloat(a, b); }
    int ints = 0;
    SeededRandom inner{7u};
};

// Collects the amounts of the spent events, so a test can tell one charge from two. It hears
// nothing until Listen is called, and the sale test runs a frame before it reads the list.
class Spending : public Component {
    ENGINE_COMPONENT(Spending)
public:
    void Listen() { EventBus::AddListener(EventDelegate<MoneySpentEvent>(this, &Spending::OnSpent)); }
    void OnSpent(const MoneySpentEvent& e) { spent.push_back(e.coinValue()); }
    std::vector<float> spent;
};

// Fixture for trades on the shop floor. SetUp fixes what the rolls depend on: scripted draws, the
// licence levels and a flat market. The helpers then build a screen, open a sale on it and type
// offers as a player would.
class TradeTest : public ShopFloorTest {
protected:
    void SetUp() override {
        ShopFloorTest::SetUp();
        // As the source is moved into Random, `draws` is the way to script it. A test that
        // installs another source must script that one instead, since values pushed to `draws`
        // would no longer reach the rolls.
        auto source = std::make_unique<ScriptedRandom>(11u);
        draws = source.get();
        Random::SetSource(std::move(source));
        // Pack licences at fixed levels, so the tiers do not follow the shipped data.
        const std::pair<ItemType, int> levels[] = {{ItemType::RareCardPack, 2},
                                                   {ItemType::EpicCardPack, 5},
                                                   {ItemType::LegendaryCardPack, 11},
                                                   {ItemType::DestinyBasicCardPack, 10},
                                                   {ItemType::DestinyRareCardPack, 14},
                                                   {ItemType::DestinyEpicCardPack, 21},
                                                   {ItemType::DestinyLegendaryCardPack, 30}};
        for (RestockData& row : GameDataCatalog::Instance()->stockItemData.restockDataList)
            for (const auto& [type, level] : levels)
                if (row.itemType == type) row.requiredLevel = level;
        // Every Velloran card at 1, so tests set the prices that matter.
        for (CardPriceRecord& r : GameState::CardMarketVelloran) {
            // With no percentage change the base price is the market price, so the amounts in the
            // tests can be compared directly.
            r.basePrice = 1.0f;
            r.percentChange = 0.0f;
        }
    }
    void TearDown() override {
        // The currency is static and outlives the test. The typed-offer test ends on Euro, which
        // would change how later tests read and format money.
        GameBuilder::currency = CurrencyType::USD;
        ShopFloorTest::TearDown();
    }

    // The index is the one MakeCardData takes, so SetMarket(5, ...) prices the card Velloran(5).
    // An index outside the list throws through `at`.
    static void SetMarket(int index, float price) {
        CardPriceRecord& r = GameState::CardMarketVelloran.at(size_t(index));
        r.basePrice = price;
        r.percentChange = 0.0f;
    }
    static CardData Velloran(int index) { return GameState::MakeCardData(index, CardExpansion::Velloran, false); }

    // The screen on a canvas with a warning popup, its trade a sale of
    // card 0 (market 10) at the given ask, tolerating `declines`.
    PokerTrade* SaleScreen(float ask, int declines) {
        PokerTrade* screen = NewScreen();
        // One frame lets the new screen start up before the trade is put on it.
        RunFrames(1);
        SetMarket(0, 10.0f);
        // A ready record takes the place of the rolls for kind, card and ask, so a test scripts
        // just the draws made after an offer is confirmed. The null customer is enough for the
        // screen's own logic.
        CustomerTradeData record;
        record.m_IsTrading = false;
        record.m_SellCardAskPrice = ask;
        record.m_MaxDeclineCount = declines;
        record.PokerIDst = Velloran(0);
        EXPECT_TRUE(screen->InteractWithShopper(nullptr, record));
        screen->Toggle();
        return screen;
    }
    // Types the text and ends the edit, as the player does.
    static void Type(PokerTrade& screen, const std::string& text) {
        InputField* field = screen.sInputField.Get();
        // The events are raised in the order of a real edit: select, change, end. The text is set
        // before the change is announced, so a listener that reads the field sees the new value.
        // Focus and keys are bypassed here; a separate test goes through them.
        field->onSelect.Invoke(field->text());
        field->set_text(text);
        field->onValueChanged.Invoke(text);
        field->onEndEdit.Invoke(text);
    }
    // A trade screen on the test canvas (made with its warning popup once).
    PokerTrade* NewScreen() {
        // Canvas and popup are made once and shared, because a test may build a second screen and
        // TakeWarning reads this one popup.
        if (!canvas) {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            popup = BuildWarningPopup(&canvas->transform());
        }
        return BuildPokerTrade(&canvas->transform());
    }
    WarningType TakeWarning() {
        // Reading also resets the warning, so a later check cannot pass on an old one.
        const WarningType seen = popup->currentWarning;
        popup->currentWarning = WarningType::None;
        return seen;
    }

    ScriptedRandom* draws = nullptr;
    GameObject* canvas = nullptr;
    WarningPopup* popup = nullptr;
};

}  // namespace

// --- the draws -------------------------------------------------------------------------------

TEST_F(TradeTest, SwapsComeWithTheShopLevelUpToFortyInAHundred) {
    struct Row {
        int level, draw;
        bool swap;
    };
    // The draw has to be below the shop level, with the level held to 40. At level 10 a 9 is a
    // swap and a 10 is not; at level 90 the limit is still 40. Level 0 gives no swap even on a
    // draw of 0.
    const Row rows[] = {{0, 0, false},   {10, 9, true},  {10, 10, false}, {40, 39, true},
                        {40, 40, false}, {90, 39, true}, {90, 40, false}};
    for (const Row& r : rows) {
        draws->PushInt(r.draw);
        EXPECT_EQ(PokerTrade::RollIsSwap(r.level), r.swap) << r.level << " / " << r.draw;
    }
}

TEST_F(TradeTest, TheCardTiersFollowThePackLicencesReached) {
    struct Row {
        int level, T, F, D;
    };
    // The levels are those set in SetUp, and a licence counts from its own level on: at 1 nothing
    // has changed, at 2 the rare pack is in. Levels 10 and 11 are separate rows because a Destiny
    // licence comes one level before the Velloran legendary one. Past 30 there is no licence left,
    // so 500 equals 30.
    const Row rows[] = {{0, 1, 0, 0},   {1, 1, 0, 0},   {2, 2, 0, 0},   {5, 3, 0, 0},    {10, 4, 1, 15},
                        {11, 6, 2, 15}, {14, 7, 3, 25}, {21, 8, 4, 35}, {30, 10, 5, 50}, {500, 10, 5, 50}};
    for (const Row& r : rows) {
        const PokerTrade::CardTiers t = PokerTrade::TiersAt(r.level);
        EXPECT_EQ(t.T, r.T) << r.level;
        EXPECT_EQ(t.F, r.F) << r.level;
        EXPECT_EQ(t.D, r.D) << r.level;
    }
}

TEST_F(TradeTest, TheCustomersCardIsGhostOneTimeInTwoHundredFiftyAtFirstElseFromTheBaseSet) {
    struct Row {
        int level;
        std::vector<int> ints;  // g, [Destiny draw], index, [dimension draw, foil draw]
        CardExpansion expansion;
        bool isDestiny, isFoil;
    };
    // The rows pair draws on either side of a limit. At level 30 a first draw of 9 is a Ghost and
    // 10 is not; a Destiny draw of 49 hits and 50 misses; a foil draw of 4 hits and 5 misses. The
    // dimension draw of 10 gives the Destiny variant of the Ghost, 60 and 99 the other.
    const Row rows[] = {
        {0, {0, 4, 10, 0}, CardExpansion::Ghost, true, false},   // T = 1: g 0 is Ghost; F = 0: never foil
        {0, {1, 0, 37}, CardExpansion::Velloran, false, false},  // D = 0: a draw of 0 is not below it
        {30, {9, 5, 60, 4}, CardExpansion::Ghost, false, true},  // T = 10, F = 5
        {30, {9, 5, 99, 5}, CardExpansion::Ghost, false, false},
        {30, {10, 49, 37}, CardExpansion::Destiny, false, false},  // D = 50
        {30, {10, 50, 37}, CardExpansion::Velloran, false, false},
    };
    for (const Row& r : rows) {
        for (int v : r.ints) draws->PushInt(v);
        const std::optional<CardData> card = PokerTrade::RollCustomerCard(r.level);
        ASSERT_TRUE(card.has_value());
        EXPECT_EQ(card->expansionType, r.expansion) << r.level << " g " << r.ints[0];
        EXPECT_EQ(card->isDestiny, r.isDestiny);
        EXPECT_EQ(card->isFoil, r.isFoil);
        // A Ghost skips the Destiny draw, so its index is the second draw; for the other
        // expansions it is the third. They take no foil draw either, hence three values in their
        // rows.
        const int index = r.expansion == CardExpansion::Ghost ? r.ints[1] : r.ints[2];
        CardData expected = GameState::MakeCardData(index, r.expansion, r.isDestiny);
        expected.isFoil = r.isFoil;
        EXPECT_TRUE(PokerTrade::IsSameCard(*card, expected));
        // Nothing may be left over, as a spare draw would become the first draw of the next row.
        EXPECT_EQ(draws->PendingInts(), 0u);
    }
}

TEST_F(TradeTest, AnExpansionWithoutMonstersGivesNoCustomerCardAndTheTradeIsNotOffered) {
    GameDataCatalog::Instance()->monsterData.ghostMonsterIds.clear();
    // The count is compared with this starting value, so warnings from the set-up do not matter.
    const int warnings = log().CountLevel(LogLevel::Warning);
    draws->PushInt(0);  // Ghost
    EXPECT_EQ(PokerTrade::RollCustomerCard(0), std::nullopt);
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), warnings + 1) << log().Dump();
    CardData ghost;
    ghost.expansionType = CardExpansion::Ghost;
    ghost.monsterType = MonsterType::EvilEye;
    EXPECT_EQ(PokerTrade::FindWantedCard(ghost), std::nullopt) << "no card of it to want either";

    PokerTrade* screen = NewScreen();
    // Without a record the screen rolls the trade itself, and the order counts: swap or sale, the
    // declines tolerated, then the card. As no card can be made, the offer returns false and the
    // screen stays closed.
    draws->PushInt(99);  // a sale
    draws->PushInt(2);   // declines tolerated
    draws->PushInt(0);   // Ghost
    EXPECT_FALSE(screen->InteractWithShopper(nullptr, std::nullopt));
    EXPECT_FALSE(screen->IsShow());
}

TEST_F(TradeTest, TheAskFactorIsClampedAndGrowsWithEachPriceThresholdPassed) {
    constexpr float kLow = -1e9f, kHigh = 1e9f;  // a scripted draw at the low or high end of its range
    struct Row {
        float market;
        std::vector<float> floats;
        float factor;
    };
    // The limits 0.7 and 1.2 hold the first draw, not the sum: the last row reaches 1.91. Each
    // threshold the market price has passed then adds one draw. At 150 there are three, so 1.0 +
    // 0.03 + 0.04 + 0.01 = 1.08; at 9000 there are nine, which with the first draw makes ten.
    const Row rows[] = {
        {5.0f, {0.95f}, 0.95f},
        {5.0f, {kLow}, 0.7f},                         // 0.6 clamped up
        {5.0f, {kHigh}, 1.2f},                        // 1.3 clamped down
        {10.0f, {1.0f}, 1.0f},                        // "greater than" 10: nothing added at 10
        {15.0f, {1.0f, kHigh}, 1.03f},                // [0, 0.03]
        {150.0f, {1.0f, kHigh, kHigh, kLow}, 1.08f},  // 0.03 + 0.04 + 0.01
        {9000.0f, {kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh}, 1.91f},
    };
    for (const Row& r : rows) {
        for (float v : r.floats) draws->PushFloat(v);
        EXPECT_NEAR(PokerTrade::RollAskFactor(r.market), r.factor, 1e-5f) << r.market;
        // A market price of exactly 10 takes no second draw, so this check also fixes on which
        // side of a threshold the price itself falls.
        EXPECT_EQ(draws->PendingFloats(), 0u) << "one draw per threshold passed, at " << r.market;
    }
}

TEST_F(TradeTest, TheWantedCardIsAnOwnedCardOfASimilarPriceFirstThenAnyCardOfThatBand) {
    const CardData offer = Velloran(0);
    SetMarket(0, 10.0f);
    SetMarket(5, 12.0f);  // in 7.5 .. 15, owned
    SetMarket(7, 14.0f);  // in the band, not owned
    SetMarket(9, 15.0f);  // 1.5 x: just outside
    // Owning both cards separates the two conditions: card 9 is owned but just outside the band,
    // card 7 is inside but not owned, so card 5 is the one candidate of the owned pass.
    GameState::AddCardToAlbum(Velloran(5), 1);
    GameState::AddCardToAlbum(Velloran(9), 1);

    draws->PushInt(24);  // the owned card 5 is taken (0..24)
    EXPECT_EQ(PokerTrade::FindWantedCard(offer), Velloran(5));

    // A draw is made just for cards that qualify, so three are enough: one in the owned pass, then
    // cards 5 and 7 in the second. The second pass is stricter, taking a card on 0 to 14 instead
    // of 0 to 24, so 15 passes over card 5 and 14 takes card 7. The cards at price 1 use no draw.
    draws->PushInt(25);  // card 5 passed over in the owned pass
    draws->PushInt(15);  // card 5 passed over in the second pass
    draws->PushInt(14);  // card 7 taken (0..14)
    EXPECT_EQ(PokerTrade::FindWantedCard(offer), Velloran(7));
    EXPECT_EQ(draws->PendingInts(), 0u);
}

TEST_F(TradeTest, ASwapForTheDearestCardEndsAfterTheBoundedRollsWithTheLastCardRolled) {
    SetMarket(3, 1000.0f);  // every other card costs 1: none within 0.35 .. 2 x
    // The count is read after the call through this pointer, which is valid as long as the source
    // stays installed.
    auto counting = std::make_unique<CountingRandom>();
    CountingRandom* counter = counting.get();
    Random::SetSource(std::move(counting));
    const std::optional<CardData> wanted = PokerTrade::FindWantedCard(Velloran(3));
    // The two passes draw nothing when no card fits their band, so the whole count belongs to the
    // random rolls. The limit is what ends the search here, as no number of rolls could find a
    // card between 350 and 2000.
    EXPECT_EQ(counter->ints, PokerTrade::kMaxWantedRolls) << "no card qualified in either pass";
    // Running out of rolls still gives a card, the last one rolled, whatever its price. Nothing is
    // returned just when the expansion has no card at all.
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(wanted->expansionType, CardExpansion::Velloran);

    // A card that qualifies ends the rolls at once; the customer's own never does.
    SetMarket(8, 600.0f);
    Random::SetSource(std::make_unique<ScriptedRandom>());
    auto* script = static_cast<ScriptedRandom*>(&Random::Source());
    // At 600 card 8 lies below the first band, 750 to 1500, so the passes skip it, but inside the
    // wider 350 to 2000 of the rolls. The two 3s are the customer's own card and 1 is too cheap,
    // so the fourth roll ends the search.
    for (int k : {3, 3, 1, 8}) script->PushInt(k);
    EXPECT_EQ(PokerTrade::FindWantedCard(Velloran(3)), Velloran(8));
}

TEST_F(TradeTest, TheAcceptanceChanceFollowsTheGapTheMarketAndTheDeclines) {
    struct Row {
        const char* what;
        float c, a, m;
        int n;
        float last;
        std::vector<int> ints;
        int chance;
        size_t left;  // draws not made
    };
    // The chance starts at 100 less the percentage below the ask; the draws are then taken off,
    // except that an offer above the market adds its draw. So 92 over a market of 80 gives 92 + 5
    // = 97, and 75 gives 75 - 34 - 14 = 27. After declines one more draw comes off, and another if
    // the offer is not higher than the last: 85 - 5 - 5 - 10 - 20 = 45, against 65 for a higher
    // one. The result stops at 100 but can be negative, as the -50 shows.
    const Row rows[] = {
        {"at the ask", 100.0f, 100.0f, 100.0f, 0, 0.0f, {}, 100, 0},
        {"within a cent of it, after declines", 99.995f, 100.0f, 200.0f, 3, 200.0f, {5, 15, 30}, 100, 0},
        {"8 % below, over the market: no band", 92.0f, 100.0f, 80.0f, 0, 0.0f, {5}, 97, 0},
        {"15 % below, under the market", 85.0f, 100.0f, 100.0f, 0, 0.0f, {5, 5}, 75, 0},
        {"25 % below", 75.0f, 100.0f, 100.0f, 0, 0.0f, {34, 14}, 27, 0},
        {"35 % below", 65.0f, 100.0f, 100.0f, 0, 0.0f, {25, 5}, 35, 0},
        {"45 % below", 55.0f, 100.0f, 100.0f, 0, 0.0f, {35, 5}, 15, 0},
        {"nothing offered", 0.0f, 10.0f, 10.0f, 0, 0.0f, {45, 5}, -50, 0},
        {"a second decline, no higher offer", 85.0f, 100.0f, 100.0f, 2, 90.0f, {5, 5, 10, 20}, 45, 0},
        {"a second decline, a higher offer", 85.0f, 100.0f, 100.0f, 2, 80.0f, {5, 5, 10}, 65, 0},
        {"an ask of 0", 0.0f, 0.0f, 10.0f, 2, 0.0f, {7}, 100, 1},
        {"an ask of a cent", 0.0f, 0.01f, 10.0f, 0, 0.0f, {7}, 100, 1},
        {"a huge offer for a tiny ask", 1000000.0f, 0.02f, 0.02f, 0, 0.0f, {5}, 100, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets its own source because some rows leave a draw unused on purpose, which
        // would otherwise feed the next row.
        Random::SetSource(std::make_unique<ScriptedRandom>());
        auto* script = static_cast<ScriptedRandom*>(&Random::Source());
        for (int v : r.ints) script->PushInt(v);
        EXPECT_EQ(PokerTrade::AcceptChance(r.c, r.a, r.m, r.n, r.last), r.chance);
        // An ask of a cent or less is decided before any draw, so the 7 stays queued. An offer
        // within a cent of the ask also gives 100, but after all three draws were taken; a change
        // to that order would shift later rolls.
        EXPECT_EQ(script->PendingInts(), r.left);
    }
}

// --- the screen ------------------------------------------------------------------------------

TEST_F(TradeTest, TypedOffersAreReadInTheShownCurrencyAndHeldToTheTypedAmountRule) {
    PokerTrade* screen = SaleScreen(20.0f, 2);
    struct Row {
        CurrencyType currency;
        const char* typed;
        float offer;
    };
    // One screen takes all the rows, so each text must replace the offer before it: "abc" has to
    // bring 12.5 down to 0 and not leave it. The offer is held in the game's own unit, not in the
    // shown currency: 1000 typed in Yen is kept as 10, and the text is formatted back from that.
    const Row rows[] = {{CurrencyType::USD, "12,5", 12.5f},
                        {CurrencyType::USD, "abc", 0.0f},
                        {CurrencyType::USD, "-5", 0.0f},
                        {CurrencyType::USD, "1e40", 0.0f},  // no float: reads 0
                        {CurrencyType::USD, "99999999", 1000000.0f},
                        {CurrencyType::Yen, "1000", 10.0f},
                        {CurrencyType::Euro, "7.125", 7.12f}};
    for (const Row& r : rows) {
        GameBuilder::currency = r.currency;
        Type(*screen, r.typed);
        EXPECT_FLOAT_EQ(screen->cost, r.offer) << r.typed;
        EXPECT_EQ(screen->sTxt->text(), FormatUtility::FormatMoney(r.offer, false, true, false, "F2"));
    }
}

TEST_F(TradeTest, AnOfferTypedIntoTheChosenFieldReplacesTheOfferShownThere) {
    PokerTrade* screen = SaleScreen(20.0f, 2);
    ScriptedInput* in = &ScriptedInput::Install();
    // Focus and typed keys reach the field through an event system, so one is made if the scene
    // has none yet.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    InputField* field = screen->sInputField.Get();
    ASSERT_NE(field, nullptr);
    struct Row {
        const char* typed;  // keys typed after choosing the field, then Return
        float offer;
    };
    // The offers build on each other. The empty row must keep the 12.5 of the row before, and the
    // 3 must replace it: typing that added to the shown text would not give 3.
    const Row rows[] = {{"12.5", 12.5f}, {"", 12.5f} /* nothing typed keeps the offer */, {"3", 3.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        const float before = screen->cost;
        field->ActivateInputField();  // what a click on the field does
        // Choosing the field, typing and Return each get a frame of their own, so that the field
        // has focus before the keys arrive and has the text before the edit ends.
        RunFrames(1);
        ASSERT_TRUE(field->isFocused());
        EXPECT_EQ(screen->sInputFieldTxt->text(), FormatUtility::FormatMoney(before, false, true, false, "F2"))
            << "the editing text shows the offer in force";
        in->TypeText(r.typed);
        RunFrames(1);
        in->TapKey(KeyCode::Return);
        RunFrames(1);
        EXPECT_FLOAT_EQ(screen->cost, r.offer);
        EXPECT_EQ(screen->sTxt->text(), FormatUtility::FormatMoney(r.offer, false, true, false, "F2"));
    }
}

TEST_F(TradeTest, AnOfferAboveTheMoneyIsRefusedAndChangesNothing) {
    PokerTrade* screen = SaleScreen(20.0f, 2);
    GameState::Money = 50.0f;
    Type(*screen, "60");
    const size_t pending = draws->PendingInts();
    screen->OnSureClick();
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    // A lack of money is checked before the offer counts as made: it uses up no decline, does not
    // become the last offer and leaves the ask alone, so the player can type a lower amount and go
    // on.
    EXPECT_EQ(screen->lastCost, 0.0f);
    EXPECT_EQ(screen->leaveCnt, 0);
    EXPECT_EQ(screen->askCost, 20.0f);
    EXPECT_FALSE(screen->isSure);
    EXPECT_EQ(draws->PendingInts(), pending);
}

TEST_F(TradeTest, AnAcceptedSaleChargesOnceAddsTheCardAndAConcludedTradeOnlyCloses) {
    PokerTrade* screen = SaleScreen(20.0f, 2);
    auto* spending = GameObject::Create("Spending")->AddComponent<Spending>();
    spending->Listen();
    // Both reports are copied first, since the test checks the change and not the totals. Costs
    // are kept as negative amounts, so a purchase of 20 lowers each by 20.
    const DayReportData today = GameState::TodayReport;
    const DayReportData lifetime = GameState::LifetimeReport;
    Type(*screen, "20");  // at the ask: a chance of 100, whatever the draws
    screen->OnSureClick();
    // isSure marks the trade as concluded. The three choice buttons give way to the done button,
    // and the next click on the same handler takes the closing path.
    EXPECT_TRUE(screen->isSure);
    EXPECT_FALSE(screen->sureBtnObj->activeSelf());
    EXPECT_FALSE(screen->waitBtnObj->activeSelf());
    EXPECT_FALSE(screen->closeBtnObj->activeSelf());
    EXPECT_TRUE(screen->doneBtnObj->activeSelf());
    EXPECT_EQ(GameState::GetCardAlbumCount(Velloran(0)), 1);
    EXPECT_FLOAT_EQ(GameState::TodayReport.purchaseCosts, today.purchaseCosts - 20.0f);
    EXPECT_FLOAT_EQ(GameState::LifetimeReport.purchaseCosts, lifetime.purchaseCosts - 20.0f);
    // The spent event arrives with the next frame, so the list is read after one.
    RunFrames(1);
    EXPECT_EQ(spending->spent, (std::vector<float>{20.0f})) << "the money goes through the spent event";

    screen->OnSureClick();  // the done state: the screen closes, nothing else
    RunFrames(1);
    EXPECT_FALSE(screen->IsShow());
    EXPECT_EQ(GameState::GetCardAlbumCount(Velloran(0)), 1);
    EXPECT_EQ(spending->spent.size(), 1u);
}

TEST_F(TradeTest, ARefusedOfferDrawsACounterOfferADeclineOrTheCustomerLeaves) {
    // Counter-offer: k below round(s x chance); the ask drops by a share of the gap.
    PokerTrade* screen = SaleScreen(20.0f, 1);
    // Traced through: 15 for an ask of 20 is 25 % below, so 75, less the band draw of 15, plus 5
    // for being above the market of 10, gives 65. The draw of 99 is not below that, so the offer
    // is refused; the next draw of 0 is below 65, so a counter-offer follows.
    Type(*screen, "15");                             // r = -0.25: 75 - 15, under the market 10? no: above it, + 5
    for (int v : {15, 5, 99, 0}) draws->PushInt(v);  // band, above market, not accepted, k
    draws->PushFloat(1.0f);                          // s: chance 65 x 1
    draws->PushFloat(-1e9f);                         // the smaller drop (k2 = 0.9 of -5 is the lowest ask)
    screen->OnSureClick();
    EXPECT_FALSE(screen->isSure);
    // A counter-offer costs one of the tolerated declines too, which leaves none for the second
    // offer below.
    EXPECT_EQ(screen->maxLeaveCnt, 0);
    EXPECT_EQ(screen->leaveCnt, 1);
    EXPECT_FLOAT_EQ(screen->lastCost, 15.0f);
    // The gap between ask and offer is 5, and nine tenths of it come off, so the new ask is 15.5.
    EXPECT_NEAR(screen->askCost, 20.0f - 0.9f * 5.0f, 1e-4f) << "ask 20 > 1.2 x 10: k1 0.1, k2 0.9";
    EXPECT_NE(screen->sellCostTxt1->text().find(FormatUtility::FormatMoney(screen->askCost, false, true, false, "F2")),
              std::string::npos);

    // Nothing offered never draws a counter-offer; with no decline left the customer leaves.
    Type(*screen, "0");
    // Six draws this time: with a refusal behind it, the offer takes one for the earlier decline
    // and one for not being higher than 15. The chance is 0 - 45 - 5 - 5 - 10 = -65, so even an
    // acceptance draw of 0 fails, and the last 0 fails for the counter-offer too.
    for (int v : {45, 5, 5, 10, 0, 0}) draws->PushInt(v);
    draws->PushFloat(1e9f);
    screen->OnSureClick();
    EXPECT_FALSE(screen->IsShow()) << "the customer left";
    EXPECT_EQ(GameState::GetCardAlbumCount(Velloran(0)), 0);

    // With declines left a refusal is a decline.
    screen = SaleScreen(20.0f, 2);
    Type(*screen, "0");
    // On a fresh trade the two decline draws fall away, leaving band, market, acceptance and
    // counter-offer. The chance of -50 again rules out both outcomes, but two declines were
    // allowed, so the customer stays.
    for (int v : {45, 5, 0, 0}) draws->PushInt(v);
    draws->PushFloat(1e9f);
    screen->OnSureClick();
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(screen->maxLeaveCnt, 1);
    EXPECT_EQ(screen->leaveCnt, 1);
    // A plain decline leaves the ask where it was, unlike a counter-offer.
    EXPECT_FLOAT_EQ(screen->askCost, 20.0f);
}

TEST_F(TradeTest, ASwapNeedsACopyOfTheWantedCardAndThenExchangesOneForOne) {
    PokerTrade* screen = NewScreen();
    RunFrames(1);
    CustomerTradeData record;
    record.m_IsTrading = true;
    // PokerIDst is the card the customer gives and PokerIDsd the one he wants back: the swap adds
    // a copy of the first to the album and takes one of the second.
    record.PokerIDst = Velloran(0);
    record.PokerIDsd = Velloran(5);
    ASSERT_TRUE(screen->InteractWithShopper(nullptr, record));
    screen->Toggle();
    // The same screen serves both kinds of trade; a swap shows the deal group in place of the
    // payment group.
    EXPECT_TRUE(screen->dealGrp->activeSelf());
    EXPECT_FALSE(screen->payGrp->activeSelf());
    EXPECT_TRUE(screen->newObj->activeSelf()) << "no copy of the customer's card yet";

    // With no copy of card 5 the click must change nothing: the trade stays open and the
    // customer's card is not handed over.
    screen->OnSureClick();
    EXPECT_EQ(TakeWarning(), WarningType::DontHaveTheCard);
    EXPECT_FALSE(screen->isSure);
    EXPECT_EQ(GameState::GetCardAlbumCount(Velloran(0)), 0);

    // Two copies, so that one is left after the swap and a second exchange would show as a count
    // of 0 at the end.
    GameState::AddCardToAlbum(Velloran(5), 2);
    screen->OnSureClick();
    EXPECT_TRUE(screen->isSure);
    EXPECT_EQ(GameState::GetCardAlbumCount(Velloran(0)), 1);
    EXPECT_EQ(GameState::GetCardAlbumCount(Velloran(5)), 1);
    screen->OnSureClick();
    EXPECT_EQ(GameState::GetCardAlbumCount(Velloran(5)), 1) << "a concluded swap is not made twice";
    EXPECT_FALSE(screen->IsShow());
}
