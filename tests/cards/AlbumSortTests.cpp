// The album's seven orders on small hand-made expansions (one plain, one
// Ghost-like with its dimension half): every card listed, equal keys in
// album index order, keys held at the 32-bit limit, SuperLegend and unknown
// rarities listed after Legendary; and the page counts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "cards/AlbumSortMethod.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct Expansion {
    int monsters;
    int variants;
    bool dimension;
    std::vector<MonsterRarity> rarities;
    std::vector<int> counts;
    std::vector<float> prices;

    AlbumSortSource Source() const {
        AlbumSortSource s;
        s.monsterCount = monsters;
        s.variantCount = variants;
        s.hasDimensionHalf = dimension;
        s.rarities = rarities;
        s.counts = counts;
        s.prices = prices;
        return s;
    }
};

// Three monsters of two variants: N = 6.
const Expansion kSmall{3,
                       2,
                       false,
                       {MonsterRarity::Epic, MonsterRarity::SuperLegend, MonsterRarity::Common},
                       {0, 2, 1, 1, 0, 3},
                       {5.0f, 1.0f, 1.0f, 3e8f, 9.0f, 0.8f}};

// Two monsters of two variants and a dimension half: N = 4, 8 album indexes.
// The second monster's rarity is not one of the five.
const Expansion kGhost{2,
                       2,
                       true,
                       {MonsterRarity::None, MonsterRarity::Rare},
                       {1, 0, 0, 2, /* dimension */ 2, 0, 1, 0},
                       {2.0f, 2.0f, 2.0f, 2e7f, /* dimension */ 2.0f, 0.0f, 1.0f, 0.0f}};

struct OrderCase {
    const char* name;
    const Expansion* expansion;
    AlbumSortMethod method;
    std::vector<int> order;
};

}  // namespace

TEST(AlbumSortTest, EveryOrderListsEveryCardInItsOwnWay) {
    using M = AlbumSortMethod;
    const std::vector<OrderCase> cases = {
        {"small Default", &kSmall, M::Default, {0, 1, 2, 3, 4, 5}},
        {"small Amount: ties keep index order", &kSmall, M::Amount, {5, 1, 2, 3, 0, 4}},
        // 3e8 x 100 is held at the limit; unowned cards key 0 whatever their price.
        {"small Price", &kSmall, M::Price, {3, 1, 2, 5, 0, 4}},
        {"small Type: variant-major", &kSmall, M::Type, {0, 2, 4, 1, 3, 5}},
        {"small Rarity: SuperLegend after the four", &kSmall, M::Rarity, {4, 5, 0, 1, 2, 3}},
        // Two or more copies: price x 100000; one copy: the price itself.
        {"small DuplicatePrice", &kSmall, M::DuplicatePrice, {3, 1, 5, 2, 0, 4}},
        {"small TotalValue", &kSmall, M::TotalValue, {3, 5, 1, 2, 0, 4}},
        {"ghost Default: dimension half after", &kGhost, M::Default, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"ghost Amount: both halves in one list", &kGhost, M::Amount, {3, 4, 0, 6, 1, 2, 5, 7}},
        {"ghost Price: normal before dimension on a tie", &kGhost, M::Price, {3, 0, 4, 6, 1, 2, 5, 7}},
        {"ghost Type: each half by itself", &kGhost, M::Type, {0, 2, 1, 3, 4, 6, 5, 7}},
        {"ghost Rarity: an unknown rarity last, per half", &kGhost, M::Rarity, {2, 3, 0, 1, 6, 7, 4, 5}},
        {"ghost DuplicatePrice: 2e7 x 100000 saturates", &kGhost, M::DuplicatePrice, {3, 4, 0, 6, 1, 2, 5, 7}},
        {"ghost TotalValue: 2 x 2e9 saturates", &kGhost, M::TotalValue, {3, 4, 0, 6, 1, 2, 5, 7}},
    };
    AlbumSortBuffers buffers;
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAlbumOrder(c.method, c.expansion->Source(), buffers);
        EXPECT_EQ(buffers.sortedIndexes, c.order);
        if (IsKeyedAlbumSort(c.method)) {
            ASSERT_EQ(buffers.sortKeys.size(), buffers.sortedIndexes.size());
            for (size_t i = 1; i < buffers.sortKeys.size(); ++i)
                EXPECT_GE(buffers.sortKeys[i - 1], buffers.sortKeys[i]) << "descending keys";
        } else {
            EXPECT_TRUE(buffers.sortKeys.empty());
        }
    }
}

TEST(AlbumSortTest, KeysRoundHalvesToEvenAndSaturate) {
    using M = AlbumSortMethod;
    struct Case {
        M method;
        int count;
        float price;
        int32_t key;
    };
    const Case cases[] = {
        {M::Price, 1, 0.125f, 12},  // 12.5 -> 12
        {M::Price, 1, 0.375f, 38},  // 37.5 -> 38
        {M::Price, 0, 5.0f, 0},          {M::Price, 1, 1e30f, kMax},      {M::Price, 1, std::nanf(""), 0},
        {M::DuplicatePrice, 1, 2.5f, 2}, {M::DuplicatePrice, 1, 3.5f, 4}, {M::DuplicatePrice, 2, 0.00001f, 1},
        {M::DuplicatePrice, 0, 9.0f, 0}, {M::TotalValue, 3, 1e8f, kMax},  {M::TotalValue, 3, 0.5f, 150},
        {M::Amount, 7, 100.0f, 7},       {M::Default, 5, 1.0f, 0},        {M::Type, 5, 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlbumSortKey(c.method, c.count, c.price), c.key)
            << static_cast<int>(c.method) << " count " << c.count << " price " << c.price;
}

TEST(AlbumSortTest, AnOrderOutsideTheSevenAndAnEmptyExpansionListSafely) {
    AlbumSortBuffers buffers;
    BuildAlbumOrder(AlbumSortMethod::MAX, kSmall.Source(), buffers);
    EXPECT_EQ(buffers.sortedIndexes, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Counts and prices shorter than the expansion read as unowned, price 0.
    Expansion shortLists = kSmall;
    shortLists.counts = {0, 4};
    shortLists.prices = {};
    BuildAlbumOrder(AlbumSortMethod::Amount, shortLists.Source(), buffers);
    EXPECT_EQ(buffers.sortedIndexes, (std::vector<int>{1, 0, 2, 3, 4, 5}));
    const Expansion empty{0, 12, false, {}, {}, {}};
    BuildAlbumOrder(AlbumSortMethod::Price, empty.Source(), buffers);
    EXPECT_TRUE(buffers.sortedIndexes.empty());
}

TEST(AlbumSortTest, PagesHoldTwelveCards) {
    EXPECT_EQ(AlbumPageCount(80 * 12), 80);     // 80 monsters, 960 cards
    EXPECT_EQ(AlbumPageCount(40 * 2 * 2), 14);  // a Ghost expansion of 40 monsters
    EXPECT_EQ(AlbumPageCount(13), 2);
    EXPECT_EQ(AlbumPageCount(0), 1) << "an expansion without monsters still shows one (empty) page";
}
