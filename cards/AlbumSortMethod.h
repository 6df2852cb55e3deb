#pragma once
// AlbumSortMethod: the seven orders the album lists an expansion's cards in,
// and the pure listing behind them.
//
// An expansion's cards are addressed by album index: with M monsters and V
// variants per monster (12, or 2 for Ghost) the N = M x V indexes of the
// normal half come first; Ghost adds its dimension half as N..2N-1.
//
// Listing rules (BuildAlbumOrder):
// - Default: 0, 1, ..., then the dimension half.
// - Type: variant-major, per half: for each variant v, for each monster m,
//   index m x V + v.
// - Rarity: per half, the indexes whose monster is Common, then Rare, Epic,
//   Legendary, SuperLegend, then any other rarity, each group in index
//   order. Every card is listed, so no page slot the page count covers is
//   left empty.
// - Amount, Price, DuplicatePrice, TotalValue (keyed): both halves together
//   in descending key order; equal keys keep album index order.
// Keys beyond the 32-bit range are held at the 32-bit limits; a price that is
// not a number counts as 0.
#include <cstdint>
#include <span>
#include <vector>

#include "cards/CardData.h"

enum class AlbumSortMethod : int32_t {
    Default = 0,
    Amount = 1,
    Price = 2,
    Type = 3,
    Rarity = 4,
    DuplicatePrice = 5,
    TotalValue = 6,
    MAX = 7,
};

inline constexpr int kAlbumSortMethodCount = static_cast<int>(AlbumSortMethod::MAX);

inline bool IsAlbumSortMethod(int value) { return value >= 0 && value < kAlbumSortMethodCount; }
bool IsKeyedAlbumSort(AlbumSortMethod method);

// The key of one card in a keyed order (0 for the unkeyed orders). The
// products price x 100 and price x 100000 are formed in single precision and
// rounded half to even.
int32_t AlbumSortKey(AlbumSortMethod method, int count, float price);

// What a listing needs of one expansion: counts and prices hold one entry per
// album index (N, or 2N with the dimension half); rarities one per monster.
struct AlbumSortSource {
    int monsterCount = 0;
    int variantCount = 12;
    bool hasDimensionHalf = false;
    std::span<const MonsterRarity> rarities;
    std::span<const int> counts;
    std::span<const float> prices;

    int HalfSize() const { return monsterCount * variantCount; }
    int CardTotal() const { return HalfSize() * (hasDimensionHalf ? 2 : 1); }
};

// Reusable buffers of a listing: after the first listing of an expansion's
// size, listing again allocates nothing.
struct AlbumSortBuffers {
    std::vector<int> sortedIndexes;
    std::vector<int> sortKeys;  // parallel to sortedIndexes for keyed orders, else empty
    std::vector<uint64_t> scratch;
};

// Lists every album index of the source in the method's order into
// buffers.sortedIndexes. An out-of-range method lists in Default order.
void BuildAlbumOrder(AlbumSortMethod method, const AlbumSortSource& source, AlbumSortBuffers& buffers);

// Pages of twelve needed for `cardTotal` cards (at least one page).
int AlbumPageCount(int cardTotal);
