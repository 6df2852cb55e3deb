#pragma once
// What sorting an expansion's cards and bundling them read of it: each
// monster's rarity and each card's owned count and market price, in album
// index order.
#include <vector>

#include "cards/CardData.h"

struct CardValueLists {
    int variantCount = 0;                 // cards a monster has in each half
    std::vector<MonsterRarity> rarities;  // one per monster (None for one the catalog lacks)
    std::vector<int> counts;              // owned copies, one per card
    std::vector<float> prices;            // market prices, one per card

    // Refills the lists for the expansion, keeping their storage. Its cards
    // are its monsters times its variants, followed by as many dimension
    // cards when withDimensionHalf is set. Without withCards the counts and
    // prices are left empty.
    void Read(CardExpansion expansion, bool withDimensionHalf, bool withCards = true);
};
