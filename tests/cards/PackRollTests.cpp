// The card roll of a pack on a small monster list: the rarity step's
// branches under scripted draws, the first-pack foil, the Ghost cards and
// the Ghost bonus of Velloran and Destiny packs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "cards/MonsterDataAsset.h"
#include "cards/PackCardRoll.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using R = MonsterRarity;
using P = CollectionPackType;

namespace {

// Monster ids of the main record list, numbered by rarity: commons 1.., rares
// 21.., epics 41.., legendaries 61...
constexpr int kCommon = 1, kRare = 21, kEpic = 41, kLegendary = 61;

// Fixture for rolling packs on a small catalog. A test first queues the draws in the order the
// roll will ask for them, then calls RollPack and reads the results from `roll`. One draw too many
// or too few shifts the meaning of all that follow, so a script has to match the roll step for
// step.
class PackRollTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The raw pointer is taken before the move, as `source` is null afterwards; `draws` is how
        // the tests reach the installed source.
        auto source = std::make_unique<ScriptedRandom>(3u);
        draws = source.get();
        Random::SetSource(std::move(source));
        catalog.cardFaceLayouts.assign(size_t(CardExpansion::MAX), CardFaceLayout{});
        // The layouts are indexed by expansion. Rarity pools are on for all of them, and a test
        // that wants the plain list switches off the one expansion it rolls.
        for (CardFaceLayout& l : catalog.cardFaceLayouts) l.rollByRarity = true;
        // Together these keep two special rules out of the ordinary tests: the first-pack foil,
        // which needs no earlier pack and a tutorial step of 9 or less, and the Ghost bonus, which
        // needs shop level 2. That is why many scripts can leave out the bonus draw: at level 0
        // its result changes no card.
        store.tutorialStep = 20;
        store.lifetimePacksOpened = 5;
        store.shopLevel = 0;
        // The price is half the monster id, so different monsters have different prices and a
        // price stored for the wrong card shows up. Monster 41 costs 20.5.
        store.cardMarketPrice = [](const CardData& c) { return static_cast<float>(c.monsterType) * 0.5f; };
    }

    // The base list: `counts` monsters of common, rare, epic and legendary.
    void BaseList(int commons, int rares, int epics, int legendaries) {
        // Cleared first because a table test calls this once per row, and monsters of an earlier
        // row would otherwise stay in the pools.
        catalog.baseMonsterIds.clear();
        catalog.mainMonsters.clear();
        // Ids run on from the first of each rarity, so a count above 20 would run into the next
        // group: a 21st common would get id 21, the first rare.
        const struct {
            int first, count;
            R rarity;
        } groups[] = {{kCommon, commons, R::Common},
                      {kRare, rares, R::Rare},
                      {kEpic, epics, R::Epic},
                      {kLegendary, legendaries, R::Legendary}};
        for (const auto& g : groups)
            for (int i = 0; i < g.count; ++i) {
                MonsterData m;
                m.monsterId = static_cast<MonsterType>(g.first + i);
                m.rarity = g.rarity;
                catalog.mainMonsters.push_back(m);
                catalog.baseMonsterIds.push_back(m.monsterId);
            }
        // The Ghost list holds the same monsters, so Ghost packs and the seven bonus cards have
        // something to pick from.
        catalog.ghostMonsterIds = catalog.baseMonsterIds;
    }

    // The draws of one card: [rarity draw], the pick, the foil draw, the
    // border steps (none for Ghost) and [the Ghost variant].
    void Card(std::optional<int> rarityDraw, int pick, bool foil = false, CardBorder border = CardBorder::Base) {
        // A quota card takes no rarity draw, so pushing one here would be read as the pick and
        // displace the rest of the script.
        if (rarityDraw) draws->PushInt(*rarityDraw);
        draws->PushInt(pick);
        draws->PushInt(foil ? 0 : 9999);
        // The order must be that of the roll, since a hit ends the border steps. Gold queues 9999,
        // 9999, 0, while Base queues five misses. With its pick and foil draw, a quota card with a
        // Gold border therefore takes five draws and a Base one seven.
        const CardBorder steps[] = {CardBorder::FullArt, CardBorder::EX, CardBorder::Gold, CardBorder::Silver,
                                    CardBorder::FirstEdition};
        for (CardBorder step : steps) {
            if (step == border) {
                draws->PushInt(0);
                return;
            }
            draws->PushInt(9999);
        }
    }
    // A Ghost card takes three draws and no border steps: pick, foil, then the variant, where 0
    // makes it black and 99 does not.
    void GhostCard(int pick, bool foil, bool black) {
        draws->PushInt(pick);
        draws->PushInt(foil ? 0 : 9999);
        draws->PushInt(black ? 0 : 99);
    }
    // The ids keep the order of the cards, so a comparison checks the sequence of the rarity
    // branches as well as the monsters.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const CardData& c : roll.rolledCards) ids.push_back(static_cast<int>(c.monsterType));
        return ids;
    }

    ScriptedRandom* draws = nullptr;
    MonsterDataAsset catalog;
    PackRollStoreView store;
    // One object rolls several packs in a row, so the tests also rely on RollPack replacing what
    // the previous pack left, hasFoil included.
    PackCardRoll roll;
};

// Each row scripts the seven cards of one pack and names the monsters it
// must hold; picks of 0 take the first monster left in the chosen pool.
TEST_F(PackRollTest, TheRarityStepFollowsQuotasThenThresholdsWithCapsOfFour) {
    struct Case {
        const char* what;
        P pack;
        int commons, rares, epics, legendaries;
        // The length is the number of cards scripted, and the position of a nullopt matters: a
        // quota whose pool has run out no longer saves the draw. In the row with two commons, the
        // first two cards are quota cards and the third already needs a draw.
        std::vector<std::optional<int>> rarityDraws;  // per card; nullopt: a quota card, no draw
        std::vector<int> ids;
    };
    const std::optional<int> q;
    // The draws sit on both sides of a limit. In a legendary pack 5699 still gives an epic and
    // 5700 a rare. In an epic pack 309 gives legendary 61, while 310 does not; epics 41 and 42
    // went to the quota, so that card falls to rare 22. With commons short, the fourth legendary
    // 64 is the last one although 65 is left, and the next draw of 0 gives epic 41. Seven rares in
    // the final row show that the fallback to the next pool goes past four.
    const std::vector<Case> cases = {
        {"a basic pack of seven different commons",
         P::BasicCardPack,
         8,
         2,
         2,
         2,
         {q, q, q, q, q, q, q},
         {1, 2, 3, 4, 5, 6, 7}},
        {"three legendaries, then the epic quota, then the thresholds",
         P::LegendaryCardPack,
         3,
         3,
         3,
         3,
         {q, q, q, q, 3509, 5700, 9000},
         {61, 62, 63, 41, 42, 21, 1}},
        {"the legendary threshold when its pool is empty goes to epic",
         P::LegendaryCardPack,
         3,
         3,
         3,
         3,
         {q, q, q, q, 0, 5699, 7499},
         {61, 62, 63, 41, 42, 43, 21}},
        {"commons run out: four legendaries at most, then epic",
         P::BasicCardPack,
         2,
         2,
         2,
         5,
         {q, q, 0, 0, 0, 0, 0},
         {1, 2, 61, 62, 63, 64, 41}},
        {"an epic pack: its quota, the rare quota, then thresholds",
         P::EpicCardPack,
         2,
         3,
         2,
         2,
         {q, q, q, 309, 310, 4700, 7500},
         {41, 42, 21, 61, 22, 23, 1}},
        {"no commons: the next pool that has monsters",
         P::BasicCardPack,
         0,
         7,
         0,
         0,
         {9999, 9999, 9999, 9999, 9999, 9999, 9999},
         {21, 22, 23, 24, 25, 26, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseList(c.commons, c.rares, c.epics, c.legendaries);
        for (const auto& d : c.rarityDraws) Card(d, 0);
        EXPECT_TRUE(roll.RollPack(c.pack, catalog, store));
        EXPECT_EQ(Ids(), c.ids);
        // Draws left over by a failing row are used up before the next one, so that one failure
        // does not shift the scripts of the rows after it.
        EXPECT_EQ(draws->PendingInts(), 0u) << "every scripted draw was taken, no more";
        while (draws->PendingInts() > 0) Random::Range(0, 2);
    }
}

TEST_F(PackRollTest, WithoutRarityPoolsTheQuotasCountButEveryMonsterComesFromTheWholeList) {
    BaseList(3, 3, 3, 3);
    // The legendary pack rolls Velloran cards, so its layout is the one to change. Each pick of 0
    // then takes the first monster left in the whole list: the three commons, the three rares,
    // then epic 41.
    catalog.cardFaceLayouts[size_t(CardExpansion::Velloran)].rollByRarity = false;
    const std::optional<int> q;
    // The legendary quota stays open: its pool never shrinks, as no card is taken from it.
    for (const auto& d : std::vector<std::optional<int>>{q, q, q, q, q, q, q}) Card(d, 0);
    ASSERT_TRUE(roll.RollPack(P::LegendaryCardPack, catalog, store));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 21, 22, 23, 41})) << "the list's order, whatever the rarity";
    EXPECT_EQ(draws->PendingInts(), 0u);
}

TEST_F(PackRollTest, TheFirstPackOfAGameEndsOnAFoilWhenNoneCameBefore) {
    BaseList(10, 2, 2, 2);
    // Seven of the ten commons fill the pack by quota, so no rarity draws are needed. With no pack
    // opened before, the tutorial step alone decides: 0 and 9 bring the foil, 10 does not.
    store.lifetimePacksOpened = 0;
    for (int step : {0, 9, 10}) {
        SCOPED_TRACE(step);
        store.tutorialStep = step;
        // All seven foil draws miss, so a foil on the seventh card can come from the first-pack
        // rule alone.
        for (int i = 0; i < 7; ++i) Card(std::nullopt, 0);
        ASSERT_TRUE(roll.RollPack(P::BasicCardPack, catalog, store));
        EXPECT_EQ(roll.rolledCards[6].isFoil, step <= 9);
        EXPECT_EQ(roll.hasFoil, step <= 9);
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(roll.rolledCards[size_t(i)].isFoil);
    }
    // A foil already among the six: the seventh stays as drawn.
    store.tutorialStep = 3;
    Card(std::nullopt, 0, true);
    for (int i = 0; i < 6; ++i) Card(std::nullopt, 0);
    ASSERT_TRUE(roll.RollPack(P::BasicCardPack, catalog, store));
    EXPECT_FALSE(roll.rolledCards[6].isFoil);
    EXPECT_TRUE(roll.hasFoil);
}

TEST_F(PackRollTest, BordersPricesAndThePoolRecordsFollowEachCard) {
    BaseList(8, 1, 1, 1);
    // The five special borders come in the order of the border steps, then Base twice, so each
    // possible stopping point is passed once.
    const CardBorder borders[] = {CardBorder::FullArt,      CardBorder::EX,   CardBorder::Gold, CardBorder::Silver,
                                  CardBorder::FirstEdition, CardBorder::Base, CardBorder::Base};
    for (CardBorder b : borders) Card(std::nullopt, 0, false, b);
    ASSERT_TRUE(roll.RollPack(P::DestinyBasicCardPack, catalog, store));
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(roll.rolledCards[i].borderType, static_cast<int>(borders[i])) << i;
        EXPECT_EQ(roll.rolledCards[i].expansionType, CardExpansion::Destiny);
        EXPECT_TRUE(roll.rolledCards[i].isDestiny);
        // cardPool and rolledPrices run parallel to rolledCards: the same index must describe the
        // same card in all three.
        EXPECT_EQ(roll.cardPool[i], roll.rolledCards[i]);
        EXPECT_EQ(roll.rolledPrices[i], static_cast<float>(roll.rolledCards[i].monsterType) * 0.5f);
    }
}

TEST_F(PackRollTest, GhostCardsStoreTheBaseBorderAndAboutHalfAreBlack) {
    BaseList(10, 5, 5, 5);
    // Nothing is scripted here; the seed makes the generated draws repeatable. 300 packs of seven
    // give 2100 cards, for which the share of black ones has a standard deviation of about 0.011,
    // so a tolerance of 0.05 leaves ample room.
    Random::Seed(77u);
    int cards = 0, black = 0;
    for (int pack = 0; pack < 300; ++pack) {
        ASSERT_TRUE(roll.RollPack(P::GhostPack, catalog, store));
        for (const CardData& c : roll.rolledCards) {
            ASSERT_EQ(c.borderType, static_cast<int>(CardBorder::Base));
            ASSERT_EQ(c.expansionType, CardExpansion::Ghost);
            ++cards;
            black += c.isDestiny ? 1 : 0;
        }
    }
    EXPECT_NEAR(static_cast<double>(black) / cards, 0.5, 0.05);
}

TEST_F(PackRollTest, TheGhostBonusReplacesTheSeventhCardFromShopLevelTwoOnly) {
    BaseList(8, 2, 2, 2);
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        store.shopLevel = level;
        for (int i = 0; i < 7; ++i) Card(std::nullopt, 0);
        // Queued at each level, and the check for no pending draws holds at each level too: the
        // bonus draw is taken even where the shop level then denies the bonus.
        draws->PushInt(0);  // the bonus draw: below 100
        if (level >= 2) {
            // A whole set of seven Ghost cards is rolled first, and one more draw then picks the
            // card that moves into the pack.
            for (int i = 0; i < 7; ++i) GhostCard(0, false, false);
            draws->PushInt(3);  // the bonus card taken
        }
        ASSERT_TRUE(roll.RollPack(P::BasicCardPack, catalog, store));
        EXPECT_EQ(roll.rolledCards[6].expansionType, level >= 2 ? CardExpansion::Ghost : CardExpansion::Velloran);
        if (level >= 2) {
            // The replacement has to reach all three parallel records of slot 6; a stale price or
            // pool entry would describe the card that was replaced.
            EXPECT_EQ(roll.rolledCards[6], roll.bonusCards[3]);
            EXPECT_EQ(roll.cardPool[6], roll.bonusCards[3]);
            EXPECT_EQ(roll.rolledPrices[6], static_cast<float>(roll.bonusCards[3].monsterType) * 0.5f);
        }
        EXPECT_EQ(draws->PendingInts(), 0u);
    }
    // A draw of 100 or more brings nothing.
    for (int i = 0; i < 7; ++i) Card(std::nullopt, 0);
    // The shop level is still 2 from the loop, so the draw of 100 alone rules the bonus out.
    draws->PushInt(100);
    ASSERT_TRUE(roll.RollPack(P::DestinyBasicCardPack, catalog, store));
    EXPECT_EQ(roll.rolledCards[6].expansionType, CardExpansion::Destiny);
}

TEST_F(PackRollTest, TheFoilIndicatorLooksAtTheSevenCardsThePackFinallyHolds) {
    BaseList(8, 2, 2, 2);
    store.shopLevel = 2;
    for (int pickFoil : {0, 1}) {
        SCOPED_TRACE(pickFoil);
        for (int i = 0; i < 7; ++i) Card(std::nullopt, 0);
        draws->PushInt(0);
        GhostCard(0, true, false);  // only the first bonus card is foil
        for (int i = 0; i < 6; ++i) GhostCard(0, false, false);
        // The last draw is an index into the bonus cards: 0 takes the foil, 1 a plain card. In the
        // second round a foil was rolled but is not in the pack, so hasFoil must be false.
        draws->PushInt(pickFoil == 0 ? 0 : 1);
        ASSERT_TRUE(roll.RollPack(P::BasicCardPack, catalog, store));
        EXPECT_EQ(roll.hasFoil, pickFoil == 0) << "a discarded bonus foil does not light it";
    }
}

TEST_F(PackRollTest, PacksWithoutCollectionCardsAreRefusedAndShortListsSayWhere) {
    BaseList(8, 2, 2, 2);
    for (P pack : {P::None, P::SnackquestPack}) {
        // Cleared per pack, so that the count of one error belongs to this refusal alone.
        log().Clear();
        EXPECT_FALSE(roll.RollPack(pack, catalog, store));
        EXPECT_TRUE(roll.rolledCards.empty());
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1);
    }
    // An expansion of three monsters without pools or duplicates: three cards.
    catalog.cogstrideMonsterIds = {MonsterType(1), MonsterType(2), MonsterType(3)};
    // Without rarity pools each pick removes a monster from the list of three, so there is nothing
    // left for the fourth card.
    catalog.cardFaceLayouts[size_t(CardExpansion::Cogstride)].rollByRarity = false;
    log().Clear();
    // A false result does not mean an empty roll: a refused pack leaves no cards, while a list
    // that runs out keeps the three already rolled and names the expansion in the log.
    EXPECT_FALSE(roll.RollPack(P::CogstridePack, catalog, store));
    EXPECT_EQ(roll.rolledCards.size(), 3u);
    EXPECT_EQ(log().Count("Cogstride"), 1);
}

}  // namespace
