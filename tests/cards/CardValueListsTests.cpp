// The rarity, count and price lists that album sorting and bundling read:
// one rarity per monster, one count and price per card in album index order,
// the dimension half after the normal one.
#include <gtest/gtest.h>

#include "cards/CardValueLists.h"
#include "core/GameState.h"
#include "engine/testing/EngineTest.h"
#include "shop/GameDataCatalog.h"

namespace {

using CardValueListsTest = engine::testing::EngineTest;

TEST_F(CardValueListsTest, ListsFollowTheAlbumOrderWithTheDimensionHalfLast) {
    ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
    GameState::NewGameReset(false);
    const CardExpansion ghost = CardExpansion::Ghost;
    const std::vector<MonsterType>& monsters = GameDataCatalog::GetMonsterIdList(ghost);
    ASSERT_GE(monsters.size(), 2u);
    const int variants = GameState::GetCardVariantCount(ghost, true);
    const int half = static_cast<int>(monsters.size()) * variants;
    const int index = variants + 1;  // the second monster's second card
    GameState::AddCardToAlbum(GameState::MakeCardData(index, ghost, false), 3);
    CardData dimension = GameState::MakeCardData(index, ghost, true);
    dimension.isDestiny = true;
    GameState::AddCardToAlbum(dimension, 5);

    CardValueLists lists;
    lists.Read(ghost, true);
    EXPECT_EQ(lists.variantCount, variants);
    ASSERT_EQ(lists.rarities.size(), monsters.size());
    EXPECT_EQ(lists.rarities[1], GameDataCatalog::GetMonsterData(monsters[1])->rarity);
    ASSERT_EQ(lists.counts.size(), static_cast<size_t>(2 * half));
    ASSERT_EQ(lists.prices.size(), static_cast<size_t>(2 * half));
    EXPECT_EQ(lists.counts[index], 3);
    EXPECT_EQ(lists.counts[half + index], 5);
    EXPECT_EQ(lists.prices[half + index], GameState::GetCardMarketPrice(index, ghost, true));

    // Refilled for another read: the normal half alone, or the rarities alone.
    lists.Read(ghost, false);
    EXPECT_EQ(lists.counts.size(), static_cast<size_t>(half));
    EXPECT_EQ(lists.counts[index], 3);
    lists.Read(ghost, true, false);
    EXPECT_EQ(lists.rarities.size(), monsters.size());
    EXPECT_TRUE(lists.counts.empty());
    EXPECT_TRUE(lists.prices.empty());
}

}  // namespace
