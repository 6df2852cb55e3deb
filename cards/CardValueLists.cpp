/*
 * Gathers an expansion's rarities, owned counts and market prices into parallel lists, replacing
 * what an earlier read left.
 */
#include "cards/CardValueLists.h"

#include "core/GameState.h"
#include "shop/GameDataCatalog.h"

void CardValueLists::Read(CardExpansion expansion, bool withDimensionHalf, bool withCards) {
    const std::vector<MonsterType>& monsters = GameDataCatalog::GetMonsterIdList(expansion);
    variantCount = GameState::GetCardVariantCount(expansion, true);
    const int half = static_cast<int>(monsters.size()) * variantCount;
    const int total = withDimensionHalf ? 2 * half : half;
    rarities.clear();
    for (MonsterType id : monsters) {
        const MonsterData* data = GameDataCatalog::GetMonsterData(id);
        // A monster without data still gets an entry, keeping positions aligned with the monster
        // list.
        rarities.push_back(data ? data->rarity : MonsterRarity::None);
    }
    counts.clear();
    prices.clear();
    if (!withCards) return;
    for (int j = 0; j < total; ++j) {
        const bool dimension = j >= half;
        // With 3 monsters of 4 variants, half is 12, so entry 15 is dimension card 3.
        const int index = dimension ? j - half : j;
        counts.push_back(GameState::GetCardAlbumCountAt(index, expansion, dimension));
        prices.push_back(GameState::GetCardMarketPrice(index, expansion, dimension));
    }
}
