// The daily market move: random categories, trends by category, swings,
// clamps, mean reversion, the 30-day history and the play-event fees.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "cards/MonsterData.h"
#include "checkout/MarketPriceManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "shop/GameDataCatalog.h"

namespace {

// Every integer draw gives one value and every float draw another (both
// clamped into the asked range): a day whose draws are all alike.
class FixedRandom : public engine::RandomSource {
public:
    FixedRandom(int i, float f) : i_(i), f_(f) {}
    // The upper bound is exclusive, hence hi - 1: a fixed 99 asked for 0 to 4 gives 3. An empty
    // range gives lo, which also keeps std::clamp from getting a low bound above its high one.
    int RangeInt(int lo, int hi) override { return hi <= lo ? lo : std::clamp(i_, lo, hi - 1); }
    // The bounds may come in either order, as in a step from 5 down to a negative value, so they
    // are sorted before clamping.
    float RangeFloat(float a, float b) override { return std::clamp(f_, std::min(a, b), std::max(a, b)); }

private:
    int i_;
    float f_;
};

// Loads the designer data and starts a new game, then gives each test a fresh market component to
// call directly, without waiting for a day to pass.
class MarketPriceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // On failure the captured log is printed along with the assertion.
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        GameState::NewGameReset(false);
        market = engine::GameObject::Create("Market")->AddComponent<MarketPriceManager>();
    }

    // Replaces the global random source, which takes ownership. The fixed values hold until the
    // next source or seed is set.
    static void Fixed(int i, float f) { engine::Random::SetSource(std::make_unique<FixedRandom>(i, f)); }
    static engine::ScriptedRandom& Scripted() {
        auto s = std::make_unique<engine::ScriptedRandom>();
        // The reference is taken before the pointer is moved away. The object itself stays where
        // it is on the heap, so the reference is good until another source replaces it.
        engine::ScriptedRandom& ref = *s;
        engine::Random::SetSource(std::move(s));
        return ref;
    }
    // Cards are numbered flat, monster by monster with its variants in a row, so the count is
    // monsters times variants.
    static int CardCount(CardExpansion e) {
        return static_cast<int>(GameDataCatalog::GetMonsterIdList(e).size()) * GameState::GetCardVariantCount(e, true);
    }
    // Looks for any percent other than exactly 0, so it is meaningful only after a reset has
    // cleared the percents.
    static bool AnyCardMoved(CardExpansion e, bool isDestiny = false) {
        for (int i = 0; i < CardCount(e); ++i)
            if (GameState::GetCardMarketPercent(i, e, isDestiny) != 0.0f) return true;
        return false;
    }
    // Goes from the flat card index back to the monster, whose rarity and element the trend
    // categories are matched against.
    static const MonsterData* MonsterOf(int index, CardExpansion e) {
        return GameDataCatalog::GetMonsterData(GameState::GetCardMonsterType(index, e));
    }

    MarketPriceManager* market = nullptr;
};

TEST_F(MarketPriceTest, RandomCategoriesResolveToOneOfTheirMembers) {
    using P = PriceChangeType;
    struct Case {
        P given;
        // The integers the resolver is to draw, in order; empty for a category that is already
        // definite.
        std::vector<int> draws;
        P result;
    };
    // RandomEffect draws twice: first the group (0 rarity, 1 element, 2 border), then the member.
    // So {2, 4} takes the borders and then the fifth of them, the same FullArtBorder that
    // RandomBorder gives for 4.
    const Case cases[] = {
        {P::RandomRarityPackCard, {0}, P::CommonPackCard},
        {P::RandomRarityPackCard, {3}, P::LegendPackCard},
        {P::NoneCommonPackCard, {0}, P::RarePackCard},
        {P::NoneCommonPackCard, {2}, P::LegendPackCard},
        {P::RandomElement, {3}, P::WindElement},
        {P::RandomBorder, {0}, P::FirstEdition},
        {P::RandomBorder, {4}, P::FullArtBorder},
        {P::RandomEffect, {0, 1}, P::RarePackCard},
        {P::RandomEffect, {1, 2}, P::WaterElement},
        {P::RandomEffect, {2, 4}, P::FullArtBorder},
        {P::Foil, {}, P::Foil},
        {P::Figurine, {}, P::Figurine},
        {P::None, {}, P::None},
    };
    for (const Case& c : cases) {
        // A fresh source per case, so that a draw left over from one case can't feed the next.
        engine::ScriptedRandom& s = Scripted();
        for (int d : c.draws) s.PushInt(d);
        EXPECT_EQ(MarketPriceManager::ResolvePriceChangeType(c.given), c.result) << PriceChangeTypeName(c.given);
        EXPECT_EQ(s.PendingInts(), 0u) << "every draw is used, and only those: " << PriceChangeTypeName(c.given);
    }
}

TEST_F(MarketPriceTest, ACardTrendMovesExactlyTheCardsOfItsCategory) {
    using P = PriceChangeType;
    struct Case {
        P category;
        // A second, independent statement of the category rule, held against what ApplyCardTrend
        // really moved.
        std::function<bool(const MonsterData*, int border, bool foil)> matches;
    };
    // The wind category is matched by monsters whose element value is Grass; the two enums name it
    // differently.
    const Case cases[] = {
        {P::CommonPackCard, [](const MonsterData* m, int, bool) { return m->rarity == MonsterRarity::Common; }},
        {P::LegendPackCard, [](const MonsterData* m, int, bool) { return m->rarity == MonsterRarity::Legendary; }},
        {P::WindElement, [](const MonsterData* m, int, bool) { return m->element == CardElement::Grass; }},
        {P::FireElement, [](const MonsterData* m, int, bool) { return m->element == CardElement::Fire; }},
        {P::GoldBorder, [](const MonsterData*, int border, bool) { return border == 3; }},
        {P::Foil, [](const MonsterData*, int, bool foil) { return foil; }},
        {P::NonFoil, [](const MonsterData*, int, bool foil) { return !foil; }},
    };
    for (const Case& c : cases) {
        // Percents add up from call to call, so each category has to start from zero.
        GameState::NewGameReset(false);
        Fixed(99, 3.0f);  // r = 3 for every card, no swing
        // The last argument is the direction: false makes the category fall, so 3 becomes -3.
        market->ApplyCardTrend(CardExpansion::Velloran, c.category, false);
        int moved = 0;
        for (int i = 0; i < CardCount(CardExpansion::Velloran); ++i) {
            // Twelve variants per monster: six borders without foil, then the same six with it.
            // Card 21 has border 21 % 6 = 3, gold, and 21 % 12 = 9, foil.
            const bool expect = c.matches(MonsterOf(i, CardExpansion::Velloran), i % 6, i % 12 >= 6);
            const float percent = GameState::GetCardMarketPercent(i, CardExpansion::Velloran, false);
            ASSERT_EQ(percent, expect ? -3.0f : 0.0f) << PriceChangeTypeName(c.category) << " card " << i;
            moved += expect;
        }
        // Without this a category that fits no card would pass the loop with nothing but zeros.
        EXPECT_GT(moved, 0) << PriceChangeTypeName(c.category) << " matched no card at all";
    }
}

TEST_F(MarketPriceTest, SwingsFollowTheSignedTrendAndEveryCardGetsOne) {
    // d = 38 (even, below 40): +e / 2.5; the card outside the category swings
    // by +r / 2.5 too.
    Fixed(38, 5.0f);
    // Card 6 is foil and falls, so e = -5 and its swing is -5 / 2.5 = -2, together -7. Card 0
    // isn't foil: no trend, just the swing of 5 / 2.5 = 2.
    market->ApplyCardTrend(CardExpansion::Velloran, PriceChangeType::Foil, false);
    EXPECT_FLOAT_EQ(GameState::GetCardMarketPercent(6, CardExpansion::Velloran, false), -5.0f - 2.0f);
    EXPECT_FLOAT_EQ(GameState::GetCardMarketPercent(0, CardExpansion::Velloran, false), 2.0f);
    // d = 39 (odd): the swing is negative; d = 40: none.
    GameState::NewGameReset(false);
    Fixed(39, 5.0f);
    market->ApplyCardTrend(CardExpansion::Velloran, PriceChangeType::Foil, true);
    // Rising now, so e = 5, and the odd draw turns the swing around: 5 - 2 = 3.
    EXPECT_FLOAT_EQ(GameState::GetCardMarketPercent(6, CardExpansion::Velloran, false), 5.0f - 2.0f);
    GameState::NewGameReset(false);
    // 40 is the first draw without a swing: the foil card keeps its bare trend of 5 and the other
    // card stays at 0.
    Fixed(40, 5.0f);
    market->ApplyCardTrend(CardExpansion::Velloran, PriceChangeType::Foil, true);
    EXPECT_FLOAT_EQ(GameState::GetCardMarketPercent(6, CardExpansion::Velloran, false), 5.0f);
    EXPECT_FLOAT_EQ(GameState::GetCardMarketPercent(0, CardExpansion::Velloran, false), 0.0f);
}

TEST_F(MarketPriceTest, PercentsStopAtTheirClamps) {
    // 199 + 5 would be 204, so the upper stop at 200 is reached through the trend itself.
    GameState::AddCardMarketPercent(6, CardExpansion::Velloran, false, 199.0f);
    GameState::AddCardMarketPercent(7, CardExpansion::Velloran, false, -79.0f);
    Fixed(99, 5.0f);
    market->ApplyCardTrend(CardExpansion::Velloran, PriceChangeType::Foil, true);
    EXPECT_EQ(GameState::GetCardMarketPercent(6, CardExpansion::Velloran, false), 200.0f);
    // Card 7 is foil too, so the trend has lifted it from -79 to -74. Taking off 10 would give
    // -84, past the lower stop at -80.
    GameState::AddCardMarketPercent(7, CardExpansion::Velloran, false, -10.0f);
    EXPECT_EQ(GameState::GetCardMarketPercent(7, CardExpansion::Velloran, false), -80.0f);
}

TEST_F(MarketPriceTest, MeanReversionStartsPast25AndDrawsBetween5AndTheWayBack) {
    // One item's percent, the two draws scripted for it and the percent expected afterwards.
    struct Case {
        const char* name;
        float percent;
        int n;       // the chance draw
        float step;  // the scripted step, clamped into its range
        float after;
    };
    // For 26 the step lies between -26 / 2.1, about -12.4, and +5, so -7 fits and gives 19. For
    // -60 it lies between 5 and about 28.6, so a scripted 0 becomes 5 and gives -55. The chance
    // draw has to be below the size of the percent: 25 reverts 26, and 26 doesn't.
    const Case cases[] = {
        {"exactly 25 stays", 25.0f, 0, -9.0f, 25.0f},
        {"exactly -25 stays", -25.0f, 0, 9.0f, -25.0f},
        {"26 reverts when the draw is below 26", 26.0f, 25, -7.0f, 19.0f},
        {"26 stays when the draw is 26", 26.0f, 26, -7.0f, 26.0f},
        {"the pull down goes no further than p / 2.1", 26.0f, 0, -100.0f, 26.0f - 26.0f / 2.1f},
        {"above 25 it may nudge up by 5 at most", 26.0f, 0, 100.0f, 31.0f},
        {"below -25 it pulls up between 5 and |p| / 2.1", -60.0f, 0, 100.0f, -60.0f + 60.0f / 2.1f},
        {"below -25 it pulls up at least 5", -60.0f, 0, 0.0f, -55.0f},
        {"from 100 on it always reverts", 150.0f, 99, -50.0f, 100.0f},
    };
    for (const Case& c : cases) {
        GameState::NewGameReset(false);
        // With the other items at 0, inside the band that doesn't revert, the one scripted pair of
        // draws goes to item 3.
        GameState::ItemMarketPercents.assign(GameState::ItemMarketPercents.size(), 0.0f);
        GameState::ItemMarketPercents[3] = c.percent;
        engine::ScriptedRandom& s = Scripted();
        // For the cases at exactly 25 a reversion would show: the 0 would pass the chance test and
        // -9 would turn 25 into 16.
        s.PushInt(c.n);
        s.PushFloat(c.step);
        market->ApplyMeanReversion();
        EXPECT_FLOAT_EQ(GameState::ItemMarketPercents[3], c.after) << c.name;
    }
}

TEST_F(MarketPriceTest, AVelloranEventAlsoMovesDestinyAndGhostCards) {
    struct Case {
        CardExpansion event;
        // Which sets of cards are expected to move. ghostDimension stands for the Ghost cards
        // looked up with the destiny flag set, which have percents of their own.
        bool velloran, destiny, ghost, ghostDimension, cogstride;
    };
    const Case cases[] = {
        {CardExpansion::Velloran, true, true, true, true, false},
        {CardExpansion::Cogstride, false, false, false, false, true},
        {CardExpansion::Snackquest, false, false, false, false, false},
        {CardExpansion::None, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        GameState::NewGameReset(false);
        GameState::CurrentEventFormat = EventFormat::Foil;  // foil up, non-foil down: every card matches
        GameState::CurrentEventExpansion = c.event;
        // 99 rules out swings, so a card that moves does so through the trend alone.
        Fixed(99, 1.0f);
        market->ApplyDailyTrends();
        const int e = static_cast<int>(c.event);
        EXPECT_EQ(AnyCardMoved(CardExpansion::Velloran), c.velloran) << e;
        EXPECT_EQ(AnyCardMoved(CardExpansion::Destiny), c.destiny) << e;
        EXPECT_EQ(AnyCardMoved(CardExpansion::Ghost), c.ghost) << e;
        EXPECT_EQ(AnyCardMoved(CardExpansion::Ghost, true), c.ghostDimension) << e;
        EXPECT_EQ(AnyCardMoved(CardExpansion::Cogstride), c.cogstride) << e;
        // An expansion that isn't the event's and isn't tied to Velloran stays still in each case.
        EXPECT_FALSE(AnyCardMoved(CardExpansion::Pawtrade)) << e;
    }
}

TEST_F(MarketPriceTest, RisingEqualToFallingMovesNothingThatDay) {
    // Standard resolves both random effects; all-zero draws make both common.
    GameState::CurrentEventFormat = EventFormat::Standard;
    // A draw of 0 picks the rarity group and then its first member, so the rising and the falling
    // category are both common.
    Fixed(0, 5.0f);
    market->ApplyDailyTrends();
    for (float p : GameState::ItemMarketPercents) EXPECT_EQ(p, 0.0f);
    // A draw of 0 is even and below 40, which would give a swing. No card has moved, so the day is
    // left out before the swings, not just its trends.
    EXPECT_FALSE(AnyCardMoved(CardExpansion::Velloran));
}

TEST_F(MarketPriceTest, ItemsOfTheRisingCategoryRiseAndAnItemInBothRises) {
    const auto& items = GameDataCatalog::Instance()->stockItemData.itemDataList;
    GameState::CurrentEventFormat = EventFormat::Pauper;  // common up, legend down
    Fixed(99, 2.0f);
    market->ApplyDailyTrends();
    int risen = 0, fallen = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // An item can carry several categories, so both lists of matches are worked out from the
        // item data itself.
        const auto& t = items[i].priceChangeTypes;
        const bool up = std::count(t.begin(), t.end(), PriceChangeType::CommonPackCard) > 0;
        const bool down = std::count(t.begin(), t.end(), PriceChangeType::LegendPackCard) > 0;
        // Rising is asked first: an item that is both common and legend gets +2, neither -2 nor 0.
        EXPECT_EQ(GameState::ItemMarketPercents[i], up ? 2.0f : down ? -2.0f : 0.0f) << "item " << i;
        risen += up;
        // Counts items that fall without also rising, the ones expected at -2.
        fallen += down && !up;
    }
    // Both counts must be above zero, or the designer data would leave one direction untested.
    EXPECT_GT(risen, 0);
    EXPECT_GT(fallen, 0);
}

TEST_F(MarketPriceTest, ThirtyOneDaysLeaveThirtyEntriesNewestLast) {
    // A fixed seed makes the 31 days come out the same in each run.
    engine::Random::Seed(11u);
    for (int day = 0; day < 31; ++day) market->ApplyDailyChange();
    const std::vector<float>& items = *GameState::ItemPriceHistories[0].history;
    ASSERT_EQ(items.size(), 30u);
    // The last entry equals the present percent, so a day's value is recorded after that day's
    // changes are complete.
    EXPECT_EQ(items.back(), GameState::ItemMarketPercents[0]);
    // Card histories are looked up by index, expansion and destiny flag; the flagged Ghost card
    // stands for the least ordinary of these.
    const std::vector<float>* card = GameState::GetCardPriceHistory(6, CardExpansion::Ghost, true);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->size(), 30u);
    EXPECT_EQ(card->back(), GameState::GetCardMarketPercent(6, CardExpansion::Ghost, true));

    // A saved history that holds too many keeps its newest 30.
    std::vector<float> longer(45);
    // Each value is its own index, so the front after the cut tells how many entries were dropped.
    for (size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<float>(i);
    GameState::ItemPriceHistories[0].history = longer;
    GameState::RecordDailyItemPriceHistory();
    ASSERT_EQ(GameState::ItemPriceHistories[0].history->size(), 30u);
    // 45 entries and the new one make 46. Keeping 30 drops 16, the values 0 to 15, and 16 comes to
    // the front.
    EXPECT_EQ(GameState::ItemPriceHistories[0].history->front(), 16.0f);
}

TEST_F(MarketPriceTest, ANewGameTakesTheFormatsBaseFeesAndALoadedGameKeepsItsOwn) {
    MarketPriceManager::InitEventFees();
    const auto& formats = GameDataCatalog::Instance()->stockItemData.eventFormats;
    for (size_t i = 0; i < formats.size(); ++i) {
        const auto f = static_cast<EventFormat>(i);
        // The base fee is rounded to a whole number, with halves going to the even neighbour: 2.5
        // would become 2 and 3.5 would become 4.
        EXPECT_EQ(MarketPriceManager::GetEventFee(f), engine::RoundToEven(formats[i].baseFee)) << i;
        // A new game has no markups yet, so the market fee and the set fee are the same.
        EXPECT_EQ(MarketPriceManager::GetMarketEventFee(f), MarketPriceManager::GetEventFee(f)) << i;
    }
    // The markup is a percentage in a list indexed by format: 50 on the fire cup's base fee of 4
    // adds 2.
    GameState::EventFeeMarkups[2] = 50.0f;
    EXPECT_EQ(MarketPriceManager::GetMarketEventFee(EventFormat::FireCup), 6.0f);  // 4 + 2
    MarketPriceManager::SetEventFee(EventFormat::FireCup, 7.5f);
    MarketPriceManager::InitEventFees();  // base fee 0 is set: nothing is reset
    EXPECT_EQ(MarketPriceManager::GetEventFee(EventFormat::FireCup), 7.5f);
    // None has no entry in the fee lists and has to give 0 for both fees.
    EXPECT_EQ(MarketPriceManager::GetEventFee(EventFormat::None), 0.0f);
    EXPECT_EQ(MarketPriceManager::GetMarketEventFee(EventFormat::None), 0.0f);
}

}  // namespace
