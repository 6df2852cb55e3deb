// The card record's effective border, the enumeration numbers that save
// files and art names depend on, and their names as text.
#include <gtest/gtest.h>

#include "cards/CardData.h"

// Stored indices wrap round the six borders: 7 gives 1, FirstEdition, and 12 gives 0, Base. The
// row with -1 expects 5, FullArt, so the remainder has to be brought into 0 to 5; the C++ %
// operator alone would leave -1. For Ghost the stored index has no say: both 0 and 2 give FullArt.
TEST(CardData, BorderIsTheStoredIndexModuloSixAndAlwaysFullArtForGhost) {
    struct Case {
        CardExpansion expansion;
        int stored;
        CardBorder border;
    };
    const Case cases[] = {
        {CardExpansion::Velloran, 0, CardBorder::Base},
        {CardExpansion::Velloran, 3, CardBorder::Gold},
        {CardExpansion::Destiny, 4, CardBorder::EX},
        {CardExpansion::Cogstride, 5, CardBorder::FullArt},
        {CardExpansion::Pawtrade, 7, CardBorder::FirstEdition},
        {CardExpansion::Snackquest, 12, CardBorder::Base},
        {CardExpansion::Velloran, -1, CardBorder::FullArt},  // a damaged index still names a border
        {CardExpansion::Ghost, 0, CardBorder::FullArt},
        {CardExpansion::Ghost, 2, CardBorder::FullArt},
    };
    for (const Case& c : cases) {
        CardData card;
        card.expansionType = c.expansion;
        card.borderType = c.stored;
        EXPECT_EQ(card.GetBorder(), c.border) << static_cast<int>(c.expansion) << "/" << c.stored;
    }
}

TEST(CardData, ANewCardIsAllZeroAndCopiesCompareByValue) {
    CardData card;
    EXPECT_EQ(static_cast<int>(card.expansionType), 0);
    EXPECT_EQ(card.monsterType, MonsterType::None);
    EXPECT_FALSE(card.isFoil || card.isDestiny || card.hideEffectText || card.isNew);
    // The copy differs from its source in isNew alone, so equality has to take that flag into
    // account too.
    CardData other = card;
    other.isNew = true;
    EXPECT_NE(card, other);
}

// The rows sit at the ends of the id blocks, where an inserted or dropped enumerator shows as a
// shifted number. MAX (181) and Max (1026) are two enumerators that differ in letter case alone,
// so names must keep their case.
TEST(CardData, MonsterIdsAndNamesFollowTheirRanges) {
    struct Case {
        MonsterType id;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {MonsterType::EvilEye, 1, "EvilEye"},
        {MonsterType::hadowmouse, 26, "hadowmouse"},
        {MonsterType::coldshadow, 135, "coldshadow"},
        {MonsterType::Malificus, 180, "Malificus"},
        {MonsterType::MAX, 181, "MAX"},
        {MonsterType::Alpha, 1000, "Alpha"},
        {MonsterType::Max, 1026, "Max"},
        {MonsterType::WingBooster, 1112, "WingBooster"},
        {MonsterType::Archer, 2000, "Archer"},
        {MonsterType::WolfFantasy, 2049, "WolfFantasy"},
        {MonsterType::EX0Teacher, 3000, "EX0Teacher"},
        {MonsterType::EX0Pirate, 3039, "EX0Pirate"},
        {MonsterType::START_COGSTRIDE, -1000, "START_COGSTRIDE"},
        {MonsterType::EarlyPlayer, -1, "EarlyPlayer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.id), c.value) << c.name;
        EXPECT_EQ(MonsterTypeName(c.id), c.name);
    }
    // 500 falls in the gap between 181 and 1000. A number without an enumerator, as a damaged save
    // may hold, gives an empty name.
    EXPECT_EQ(MonsterTypeName(static_cast<MonsterType>(500)), "");
    EXPECT_EQ(CardExpansionName(CardExpansion::Mythwander), "Mythwander");
    EXPECT_EQ(CardExpansionName(static_cast<CardExpansion>(40)), "");
}

// These values stand late in their lists, so an enumerator added before one of them without a
// number of its own would shift it and fail here.
TEST(CardData, EnumerationNumbersAreFixed) {
    EXPECT_EQ(static_cast<int>(CardElement::SnackquestJP), 15);
    EXPECT_EQ(static_cast<int>(MonsterRole::Disruptor), 6);
    EXPECT_EQ(static_cast<int>(CollectionPackType::MAX), 15);
    EXPECT_EQ(static_cast<int>(EventFormat::Foil), 11);
    EXPECT_EQ(static_cast<int>(EventFormat::MAX), 12);
    EXPECT_EQ(static_cast<int>(CardExpansion::Snackquest), 6);
}
