/*
 * Looks up monster records, monster id lists and expansion picture names in the asset's lists.
 * FindMonster picks a list by id range and searches it for the id, while ids between or beyond the
 * ranges are used as positions in the main list.
 */
#include "cards/MonsterDataAsset.h"

#include <algorithm>

namespace {

// A linear search where the first match wins. The pointer refers into the vector, so it is invalid
// once that list is resized.
const MonsterData* Search(const std::vector<MonsterData>& list, MonsterType id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const MonsterData& m) { return m.monsterId == id; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<MonsterType>& MonsterDataAsset::GetMonsterIdList(CardExpansion expansionType) const {
    switch (expansionType) {
        case CardExpansion::Ghost: return ghostMonsterIds;
        case CardExpansion::Cogstride: return cogstrideMonsterIds;
        case CardExpansion::Mythwander: return mythwanderMonsterIds;
        case CardExpansion::Pawtrade: return pawtradeMonsterIds;
        default: return baseMonsterIds;
    }
}

const MonsterData* MonsterDataAsset::FindMonster(MonsterType monsterType) const {
    const int32_t id = static_cast<int32_t>(monsterType);
    if (id == 0) return nullptr;
    // Negative ids end here too, so the cast to size_t in the last line sees only positive ones:
    // 181, 1113, 2050 and 3040 upwards.
    if (id <= 180) return Search(mainMonsters, monsterType);
    if (id >= 182 && id <= 1112) return Search(cogstrideMonsters, monsterType);
    if (id >= 1114 && id <= 2049) return Search(mythwanderMonsters, monsterType);
    if (id >= 2051 && id <= 3039) return Search(pawtradeMonsters, monsterType);
    // End markers and ids past the last range: the main list's entry at
    // position id; a list that short yields none.
    return static_cast<size_t>(id) < mainMonsters.size() ? &mainMonsters[static_cast<size_t>(id)] : nullptr;
}

std::string MonsterDataAsset::GetExpansionLogoSprite(CardExpansion expansion) const {
    // A negative value such as None, or one past the list's end, gives an empty name.
    const int i = static_cast<int>(expansion);
    return i >= 0 && static_cast<size_t>(i) < expansionSpritesSecondary.size()
               ? expansionSpritesSecondary[static_cast<size_t>(i)]
               : std::string();
}

std::string MonsterDataAsset::GetExpansionSprite(CardExpansion expansion) const {
    const int i = static_cast<int>(expansion);
    return i >= 0 && static_cast<size_t>(i) < expansionSprites.size() ? expansionSprites[static_cast<size_t>(i)]
                                                                      : std::string();
}
