// The card index over the shipped monster lists, the album and market
// operations of the seven card families, value scores and display names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/testing/EngineTest.h"
#include "shop/GameDataCatalog.h"

using engine::LogLevel;

namespace {

// Checks the card index and what is stored under it: album counts, collected flags, selling
// prices, market records and their histories, plus the scores and names worked out from a card
// alone. A row of this table ties an expansion and its isDestiny flag to the static lists that
// hold its counts and market records, so loops can treat the families alike. Tests build a card,
// change the store by card or by index, and read the lists back. The shipped monster lists have to
// be loaded first, because an index depends on a monster's position in them.
struct Family {
    CardExpansion expansion;
    bool isDestiny;
    std::vector<int>* counts;
    std::vector<CardPriceRecord>* market;
};

// Ghost is listed twice: isDestiny does not change a Ghost index but picks the dimension lists, so
// the flag must travel beside the index wherever a list is addressed.
std::vector<Family> Families() {
    return {
        {CardExpansion::Velloran, false, &GameState::CardCountsVelloran, &GameState::CardMarketVelloran},
        {CardExpansion::Destiny, false, &GameState::CardCountsDestiny, &GameState::CardMarketDestiny},
        {CardExpansion::Ghost, false, &GameState::CardCountsGhost, &GameState::CardMarketGhost},
        {CardExpansion::Ghost, true, &GameState::CardCountsGhostDimension, &GameState::CardMarketGhostDimension},
        {CardExpansion::Cogstride, false, &GameState::CardCountsCogstride, &GameState::CardMarketCogstride},
        {CardExpansion::Mythwander, false, &GameState::CardCountsMythwander, &GameState::CardMarketMythwander},
        {CardExpansion::Pawtrade, false, &GameState::CardCountsPawtrade, &GameState::CardMarketPawtrade},
    };
}

class GameStateCardsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Localization::LoadFile(std::string(CARDSHOP_CONTENT_DIR) + "/localization/en.json"));
        // A failed ASSERT ends SetUp and GoogleTest then skips the test body, so no test runs
        // without the monster lists that At and FirstOfRarity read.
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
        GameState::NewGameReset(false);
    }
    static CardData Card(CardExpansion expansion, MonsterType monster, int border = 0, bool foil = false,
                         bool isDestiny = false) {
        CardData c;
        c.expansionType = expansion;
        c.monsterType = monster;
        c.borderType = border;
        c.isFoil = foil;
        c.isDestiny = isDestiny;
        return c;
    }
    static MonsterType At(CardExpansion expansion, size_t position) {
        return GameDataCatalog::GetMonsterIdList(expansion).at(position);
    }
    static MonsterType FirstOfRarity(CardExpansion expansion, MonsterRarity rarity) {
        for (MonsterType id : GameDataCatalog::GetMonsterIdList(expansion))
            if (GameDataCatalog::GetMonsterData(id)->rarity == rarity) return id;
        // ADD_FAILURE does not stop the test: a missing rarity marks it failed, and the None that
        // comes back lets it run on.
        ADD_FAILURE() << "no monster of rarity " << int(rarity);
        return MonsterType::None;
    }
};

// Outlives each test, so a test that reads it has to clear it first.
std::vector<CardData> g_cardPrices;

class CardPriceListener : public engine::Component {
    ENGINE_COMPONENT(CardPriceListener)
    void OnPrice(const CardPriceSetEvent& e) { g_cardPrices.push_back(e.cardData()); }
};

}  // namespace

// An index is position x variants + border, plus an offset for foil. Ordinary families have 12
// variants a monster, six borders and the same six in foil; Ghost has 2, plain and foil, so its
// foil at position 2 is 2 x 2 + 1 = 5.
TEST_F(GameStateCardsTest, CardIndexExamples) {
    EXPECT_EQ(GameState::GetCardIndex(Card(CardExpansion::Ghost, At(CardExpansion::Ghost, 2), 0, true)), 5);
    EXPECT_EQ(GameState::GetCardIndex(Card(CardExpansion::Velloran, At(CardExpansion::Velloran, 0), 3)), 3);
    EXPECT_EQ(GameState::GetCardIndex(Card(CardExpansion::Destiny, At(CardExpansion::Velloran, 2), 1, true)),
              12 * 2 + 1 + 6)
        << "Destiny uses the base list";
    // Both Ghost families share one numbering; isDestiny chooses the lists, not the index.
    const MonsterType ghost = At(CardExpansion::Ghost, 7);
    EXPECT_EQ(GameState::GetCardIndex(Card(CardExpansion::Ghost, ghost, 0, true, true)),
              GameState::GetCardIndex(Card(CardExpansion::Ghost, ghost, 0, true, false)));
    // A monster missing from its expansion's list: the foil offset alone.
    EXPECT_EQ(GameState::GetCardIndex(Card(CardExpansion::Velloran, MonsterType::Alpha, 4)), 0);
    // Border 4 is dropped along with the position, leaving 6 for an ordinary foil and 1 for a
    // Ghost foil. These are also indexes of real cards, so the result alone cannot tell that the
    // monster was missing.
    EXPECT_EQ(GameState::GetCardIndex(Card(CardExpansion::Velloran, MonsterType::Alpha, 4, true)), 6);
    EXPECT_EQ(GameState::GetCardIndex(Card(CardExpansion::Ghost, MonsterType::EvilEye, 0, true)), 1);
    EXPECT_EQ(GameState::GetCardVariantCount(CardExpansion::Ghost, true), 2);
    EXPECT_EQ(GameState::GetCardVariantCount(CardExpansion::Cogstride, false), 6);
    // 9 lies in the foil half of the 12 variants: 9 - 6 = 3, the Gold border. Index 2 of Ghost is
    // the second monster's plain card, and gives FullArt.
    EXPECT_EQ(GameState::GetCardBorderAtIndex(9, CardExpansion::Pawtrade), CardBorder::Gold);
    EXPECT_EQ(GameState::GetCardBorderAtIndex(2, CardExpansion::Ghost), CardBorder::FullArt);
}

TEST_F(GameStateCardsTest, EveryIndexOfEveryFamilyRoundTrips) {
    for (const Family& f : Families()) {
        // Monsters times variants, foil included, gives the number of used indexes; the count
        // lists may be longer, which is why only an upper limit is asserted.
        const int n = int(GameDataCatalog::GetMonsterIdList(f.expansion).size()) *
                      GameState::GetCardVariantCount(f.expansion, true);
        ASSERT_GT(n, 0);
        ASSERT_LE(n, int(f.counts->size()));
        for (int i = 0; i < n; ++i) {
            const CardData card = GameState::MakeCardData(i, f.expansion, f.isDestiny);
            ASSERT_EQ(GameState::GetCardIndex(card), i) << int(f.expansion) << "/" << i;
            ASSERT_EQ(GameState::MakeCardData(GameState::GetCardIndex(card), f.expansion, f.isDestiny), card);
            EXPECT_EQ(card.isDestiny, f.isDestiny);
            EXPECT_NE(card.monsterType, MonsterType::None);
        }
        EXPECT_EQ(GameState::GetCardMonsterType(n, f.expansion), MonsterType::None) << "past the list";
    }
    EXPECT_EQ(GameState::GetCardMonsterType(-1, CardExpansion::Velloran), MonsterType::None);
    // 5 / 2 is position 2 and the remainder 1 means foil. The card keeps borderType 0 and
    // GetBorder turns it into FullArt, so code that needs the look of a Ghost card must not read
    // borderType.
    const CardData ghostFoil = GameState::MakeCardData(5, CardExpansion::Ghost, false);
    EXPECT_EQ(ghostFoil.borderType, 0);
    EXPECT_TRUE(ghostFoil.isFoil);
    EXPECT_EQ(ghostFoil.GetBorder(), CardBorder::FullArt);
}

TEST_F(GameStateCardsTest, AlbumCountsCollectedFlagsAndCounting) {
    // Position 3, border 3: index 3 x 12 + 3 = 39. Later calls reach this same entry both by card
    // and by index.
    const CardData gold = Card(CardExpansion::Cogstride, At(CardExpansion::Cogstride, 3), 3);
    GameState::AddCardToAlbum(gold, 2);
    GameState::AddCardToAlbum(gold, 1);
    const int index = GameState::GetCardIndex(gold);
    EXPECT_EQ(GameState::GetCardAlbumCount(gold), 3);
    EXPECT_EQ(GameState::GetCardAlbumCountAt(index, CardExpansion::Cogstride, false), 3);
    EXPECT_TRUE(GameState::CardCollectedCogstride[size_t(index)]);

    const MonsterType g = At(CardExpansion::Ghost, 0);
    GameState::AddCardToAlbum(Card(CardExpansion::Ghost, g, 0, false, true), 1);
    EXPECT_EQ(GameState::GetCardAlbumCount(Card(CardExpansion::Ghost, g, 0, false, false)), 0)
        << "the dimension card has its own lists";
    EXPECT_EQ(GameState::CountCollectedCards(CardExpansion::Ghost, true), 1);
    EXPECT_EQ(GameState::CountCollectedCards(CardExpansion::Ghost, false), 0);
    GameState::AddCardToAlbum(Card(CardExpansion::Velloran, MonsterType::EvilEye), 4);
    GameState::AddCardToAlbum(Card(CardExpansion::Destiny, MonsterType::EvilEye), 1);
    // Distinct cards are counted, not copies: nine copies were added, but they fill four entries,
    // with EvilEye counted once in Velloran and once in Destiny.
    EXPECT_EQ(GameState::CountAllCollectedCards(), 4);

    GameState::RemoveCardFromAlbum(gold, 1);
    GameState::RemoveCardFromAlbumAt(index, CardExpansion::Cogstride, false, 1);
    EXPECT_EQ(GameState::GetCardAlbumCount(gold), 1);
    EXPECT_EQ(log().Count("below zero"), 0);
    // No lower limit, but the slip is logged, and the card no longer counts as collected.
    GameState::RemoveCardFromAlbum(gold, 3);
    EXPECT_EQ(GameState::GetCardAlbumCount(gold), -2);
    EXPECT_EQ(log().Count("below zero", LogLevel::Warning), 1);
    // Counting looks for a count above zero, while the collected flag stays set, so the two differ
    // for a card whose copies are gone.
    EXPECT_EQ(GameState::CountCollectedCards(CardExpansion::Cogstride, false), 0);
    EXPECT_TRUE(GameState::CardCollectedCogstride[size_t(index)]) << "ever collected stays";
}

TEST_F(GameStateCardsTest, CardOfAMonsterOutsideItsListChangesNothingAndReadsZero) {
    // A Cogstride monster on a Velloran card would alias the first Velloran cards.
    const CardData stray = Card(CardExpansion::Velloran, MonsterType::Alpha, 0);
    // Index 0 is where the stray card would land, so it gets a non-zero count, price and market
    // price: a read through the alias would not give 0.
    GameState::CardCountsVelloran[0] = 2;
    GameState::CardPricesVelloran[0] = 1.25f;
    GameState::CardMarketVelloran[0].basePrice = 4.0f;
    const auto counts = GameState::CardCountsVelloran;
    const auto collected = GameState::CardCollectedVelloran;
    const auto prices = GameState::CardPricesVelloran;

    GameState::AddCardToAlbum(stray, 1);
    // An add and a remove that both went through would cancel out in the counts; the six warnings
    // are what show that each was refused.
    GameState::RemoveCardFromAlbum(stray, 1);
    GameState::SetCardPrice(stray, 9.0f);
    EXPECT_EQ(GameState::GetCardAlbumCount(stray), 0);
    EXPECT_EQ(GameState::GetCardPrice(stray), 0.0f);
    EXPECT_EQ(GameState::GetCardMarketPrice(stray), 0.0f);
    EXPECT_EQ(GameState::CardCountsVelloran, counts);
    EXPECT_EQ(GameState::CardCollectedVelloran, collected);
    EXPECT_EQ(GameState::CardPricesVelloran, prices);
    EXPECT_EQ(log().Count("is not in the Velloran monster list", LogLevel::Warning), 6) << "one line per operation";
}

TEST_F(GameStateCardsTest, SellingPricesAndTheirAnnouncement) {
    g_cardPrices.clear();
    auto* listener = engine::GameObject::Create("listener")->AddComponent<CardPriceListener>();
    EventBus::AddListener(EventDelegate<CardPriceSetEvent>(listener, &CardPriceListener::OnPrice));
    const CardData card = Card(CardExpansion::Pawtrade, At(CardExpansion::Pawtrade, 1), 2, true);
    const CardData snack = Card(CardExpansion::Snackquest, MonsterType::EvilEye);
    GameState::SetCardPrice(card, 3.75f);
    GameState::SetCardPrice(snack, 1.0f);
    EXPECT_EQ(GameState::GetCardPrice(card), 3.75f);
    EXPECT_EQ(GameState::CardPricesPawtrade[size_t(GameState::GetCardIndex(card))], 3.75f);
    EXPECT_EQ(GameState::GetCardPrice(snack), 0.0f) << "Snackquest has no lists";
    // The price is stored at once, but the event waits for a frame; without this the list would
    // still be empty.
    RunFrames(1);
    EXPECT_EQ(g_cardPrices, (std::vector<CardData>{card, snack})) << "announced even where nothing is stored";
}

TEST_F(GameStateCardsTest, MarketRecordsPricesPercentsAndAlbumValue) {
    const CardData card = Card(CardExpansion::Mythwander, At(CardExpansion::Mythwander, 2), 4);
    const int index = GameState::GetCardIndex(card);
    GameState::SetCardMarketBasePrice(index, CardExpansion::Mythwander, false, 2.0f);
    GameState::AddCardMarketPercent(index, CardExpansion::Mythwander, false, 12.5f);
    EXPECT_EQ(GameState::GetCardMarketPercent(index, CardExpansion::Mythwander, false), 12.5f);
    // 2.0 x (1 + 12.5 / 100) = 2.25, the same by card and by either index call.
    EXPECT_EQ(GameState::GetCardMarketPrice(card), 2.25f);
    EXPECT_EQ(GameState::GetCardMarketPrice(index, CardExpansion::Mythwander, false), 2.25f);
    EXPECT_EQ(GameState::GetCardMarketPriceAt(index, CardExpansion::Mythwander, false), 2.25f);
    // The given percent replaces the stored 12.5: 2.0 x (1 - 0.5) = 1.0.
    EXPECT_EQ(GameState::GetCardMarketPriceAtPercent(index, CardExpansion::Mythwander, false, -50), 1.0f);

    struct Clamp {
        float start, change, expected;
    };
    for (const Clamp& c : {Clamp{199, 5, 200}, Clamp{-79, -5, -80}, Clamp{100, 150, 200}, Clamp{-50, -100, -80}}) {
        // Written straight into the record so that the sum, not the start value, is what meets the
        // limits -80 and 200: 100 + 150 gives 200 and -50 - 100 gives -80.
        GameState::CardMarketMythwander[size_t(index)].percentChange = c.start;
        GameState::AddCardMarketPercent(index, CardExpansion::Mythwander, false, c.change);
        EXPECT_EQ(GameState::GetCardMarketPercent(index, CardExpansion::Mythwander, false), c.expected);
    }

    // The last clamp case left -80 here, which would bring the price down to 0.4; at 0 the card is
    // worth its base 2.0.
    GameState::CardMarketMythwander[size_t(index)].percentChange = 0;
    GameState::CardMarketMythwander[0].basePrice = 0.5f;
    GameState::AddCardToAlbum(card, 3);
    GameState::AddCardToAlbum(GameState::MakeCardData(0, CardExpansion::Mythwander, false), 2);
    EXPECT_FLOAT_EQ(GameState::GetAlbumValue(CardExpansion::Mythwander, false), 3 * 2.0f + 2 * 0.5f);

    // Expansions without lists read 0 and store nothing.
    GameState::SetCardMarketBasePrice(0, CardExpansion::Snackquest, false, 5.0f);
    GameState::AddCardMarketPercent(0, CardExpansion::None, false, 5.0f);
    EXPECT_EQ(GameState::GetCardMarketPrice(0, CardExpansion::Snackquest, false), 0.0f);
    EXPECT_EQ(GameState::GetCardMarketPercent(0, CardExpansion::Snackquest, false), 0.0f);
    // Null is the answer for an expansion without lists, so callers have to test the pointer
    // before reading a history.
    EXPECT_EQ(GameState::GetCardPriceHistory(0, CardExpansion::Snackquest, false), nullptr);
    EXPECT_EQ(GameState::GetAlbumValue(CardExpansion::Snackquest, false), 0.0f);
    EXPECT_EQ(GameState::CountCollectedCards(CardExpansion::Snackquest, false), 0);
    // An index outside the lists (a damaged save) reads 0 too.
    EXPECT_EQ(GameState::GetCardMarketPrice(2100, CardExpansion::Velloran, false), 0.0f);
    EXPECT_EQ(GameState::GetCardAlbumCountAt(-3, CardExpansion::Velloran, false), 0);
}

TEST_F(GameStateCardsTest, DailyCardHistoryKeepsTheLast30Days) {
    GameState::CardMarketPawtrade[7].percentHistory.reset();  // an old record without a list
    // One recording more than the 30 kept: day 1 drops out, leaving 2 in front and 31 at the back.
    for (int day = 1; day <= 31; ++day) {
        GameState::CardMarketGhostDimension[3].percentChange = float(day);
        GameState::RecordDailyCardPriceHistory();
    }
    const std::vector<float>* history = GameState::GetCardPriceHistory(3, CardExpansion::Ghost, true);
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->size(), 30u);
    EXPECT_EQ(history->front(), 2.0f);
    EXPECT_EQ(history->back(), 31.0f);
    EXPECT_EQ(GameState::GetCardPriceHistory(3, CardExpansion::Ghost, false)->back(), 0.0f);
    // Recording has to make the missing list before it can append to it.
    ASSERT_NE(GameState::GetCardPriceHistory(7, CardExpansion::Pawtrade, false), nullptr);
    for (const Family& f : Families()) EXPECT_EQ(f.market->back().percentHistory->size(), 30u) << int(f.expansion);
}

TEST_F(GameStateCardsTest, ValueScores) {
    const MonsterType common = FirstOfRarity(CardExpansion::Velloran, MonsterRarity::Common);
    const MonsterType rare = FirstOfRarity(CardExpansion::Cogstride, MonsterRarity::Rare);
    const MonsterType epic = FirstOfRarity(CardExpansion::Mythwander, MonsterRarity::Epic);
    const MonsterType legendary = FirstOfRarity(CardExpansion::Velloran, MonsterRarity::Legendary);
    const MonsterType superLegend = FirstOfRarity(CardExpansion::Velloran, MonsterRarity::SuperLegend);
    const MonsterType pawCommon = FirstOfRarity(CardExpansion::Pawtrade, MonsterRarity::Common);
    const MonsterType ghostCommon = FirstOfRarity(CardExpansion::Ghost, MonsterRarity::Common);
    struct Case {
        CardData card;
        int score;
    };
    // The multiplier grows by 0.25 per border step: 1.25 at border 1, 1.5 at 2, 1.75 at 3, 2 at 4
    // and 2.25 at 5, which the Ghost cards with borderType 0 get too. Halves round to the even
    // number: 61.5 gives 62 but 940.5 gives 940. Steps are rounded one by one, so their order
    // matters: on the Destiny row 112.5 becomes 112 and (112 + 9) x 2 = 242, where a single
    // rounding at the end would give 243.
    const Case cases[] = {
        {Card(CardExpansion::Velloran, common, 0), 1},
        {Card(CardExpansion::Velloran, common, 0, true), 15},       // round((1 + 0 + 1 x 5) x 2.5)
        {Card(CardExpansion::Velloran, legendary, 5), 540},         // round(2.25 x 240)
        {Card(CardExpansion::Velloran, legendary, 5, true), 1812},  // (540 + 5 + 6 x 30) x 2.5 = 1812.5 -> even
        {Card(CardExpansion::Destiny, legendary, 4), 242},          // round(112.5) = 112, + 9, x 2
        {Card(CardExpansion::Ghost, ghostCommon, 0), 940},  // FullArt: round(400) + 18, round(2.25 x 418 = 940.5)
        {Card(CardExpansion::Ghost, ghostCommon, 0, true), 2812},
        {Card(CardExpansion::Cogstride, rare, 0), 21},       // round(1.4 x 6) + 13
        {Card(CardExpansion::Mythwander, epic, 2), 62},      // round(1.1 x 25) + 13 = 41, round(61.5)
        {Card(CardExpansion::Pawtrade, pawCommon, 3), 37},   // round(1.02 x 20) + 1 = 21, round(36.75)
        {Card(CardExpansion::Velloran, superLegend, 1), 6},  // no rarity bonus: round(1.25 x 5)
        {Card(CardExpansion::Snackquest, common, 0), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameState::GetCardBaseValue(c.card), c.score)
            << int(c.card.expansionType) << " " << MonsterTypeName(c.card.monsterType) << " b" << c.card.borderType
            << (c.card.isFoil ? " foil" : "");
}

TEST_F(GameStateCardsTest, BorderAndDisplayNames) {
    struct Border {
        CardBorder border;
        const char* name;
    };
    // CardBorder(9) is outside the named borders and falls back to Basic.
    for (const Border& b :
         {Border{CardBorder::Base, "Basic"}, Border{CardBorder::FirstEdition, "First Edition"},
          Border{CardBorder::Silver, "Silver Edition"}, Border{CardBorder::Gold, "Gold Edition"},
          Border{CardBorder::EX, "PGR"}, Border{CardBorder::FullArt, "Full Art"}, Border{CardBorder(9), "Basic"}})
        EXPECT_EQ(GameState::GetBorderName(b.border), b.name);

    const MonsterType legendary = FirstOfRarity(CardExpansion::Velloran, MonsterRarity::Legendary);
    const MonsterType superLegend = FirstOfRarity(CardExpansion::Velloran, MonsterRarity::SuperLegend);
    struct Case {
        CardData card;
        bool ignoreRarity;
        const char* name;
    };
    // ignoreRarity removes only the rarity words; the foil suffix stays. The Ghost row stores
    // border 0 and is still named Full Art, so the name does not follow borderType alone.
    const Case cases[] = {
        {Card(CardExpansion::Velloran, legendary, 3), false, "Gold Edition Legendary"},
        {Card(CardExpansion::Velloran, legendary, 3, true), false, "Gold Edition Legendary Foil"},
        {Card(CardExpansion::Velloran, legendary, 3), true, "Gold Edition"},
        {Card(CardExpansion::Velloran, legendary, 4, true), true, "PGR Foil"},
        {Card(CardExpansion::Ghost, At(CardExpansion::Ghost, 0), 0, true), true, "Full Art Foil"},
        {Card(CardExpansion::Destiny, superLegend, 0), false, "Basic Super Legend"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameState::GetCardDisplayName(c.card, c.ignoreRarity), c.name);
}
