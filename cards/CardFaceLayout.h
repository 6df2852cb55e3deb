#pragma once
// Per-expansion settings of card faces and pack rolls; the monster data holds
// one per expansion, entry i for expansion i.
#include "cards/CardData.h"

struct CardFaceLayout {
    CardExpansion expansion = CardExpansion::Velloran;
    bool rollByRarity = false;     // packs pick monsters from rarity pools (false: from all monsters)
    bool allowDuplicates = false;  // one pack may hold the same monster twice
};
