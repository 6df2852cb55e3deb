/*
 * Turns an expansion's counts, prices and rarities into a list of album indexes held in the
 * caller's buffers. BuildAlbumOrder empties the outputs and picks the route: Type and Rarity walk
 * the indexes directly, while the keyed methods sort one packed 64-bit number per card. Nothing is
 * kept here between calls, so a set of buffers must not serve two listings at once.
 */
#include "cards/AlbumSortMethod.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace {

// Independent of the variant count, which is also 12 by default: Ghost has 2 variants but the same
// page size.
constexpr int kCardsPerPage = 12;

// Converting an out-of-range double to an integer is undefined, so the limits are tested first.
// NaN needs its own test because it fails both comparisons.
int32_t Saturate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// round(price x scale), the product in single precision, halves to even.
int32_t ScaledPrice(float price, float scale) {
    // Halves go to the even neighbour: 0.125 x 100 = 12.5 gives 12, and 0.375 x 100 = 37.5 gives
    // 38.
    const float product = price * scale;
    return Saturate(static_cast<double>(engine::RoundToEven(product)));
}

// Descending key, then ascending index, as one ascending 64-bit value: the
// key is flipped into an unsigned order and inverted.
uint64_t Packed(int32_t key, int index) {
    // Flipping the sign bit makes negative keys the smallest unsigned values. After inversion key
    // 5 becomes 0x7FFFFFFA, key 3 0x7FFFFFFC and key -1 0x80000000, so larger keys sort first.
    const uint32_t ordered = static_cast<uint32_t>(key) ^ 0x80000000u;
    return (static_cast<uint64_t>(~ordered) << 32) | static_cast<uint32_t>(index);
}

int Unpacked(uint64_t packed) { return static_cast<int>(static_cast<uint32_t>(packed)); }

// A monster without an entry counts as None instead of being read past the end.
MonsterRarity RarityOf(const AlbumSortSource& source, int monster) {
    if (monster < 0 || monster >= static_cast<int>(source.rarities.size())) return MonsterRarity::None;
    return source.rarities[static_cast<size_t>(monster)];
}

// Must cover the same rarities as kOrder in ListByRarity: one inside this range but absent there
// would be listed by neither pass.
bool IsListedRarity(MonsterRarity rarity) {
    return rarity >= MonsterRarity::Common && rarity <= MonsterRarity::SuperLegend;
}

void ListByType(const AlbumSortSource& source, std::vector<int>& out) {
    const int n = source.HalfSize();
    const int halves = source.hasDimensionHalf ? 2 : 1;
    // With 3 monsters and 2 variants this gives 0, 2, 4, 1, 3, 5, and the dimension half follows
    // as 6, 8, 10, 7, 9, 11.
    for (int h = 0; h < halves; ++h)
        for (int v = 0; v < source.variantCount; ++v)
            for (int m = 0; m < source.monsterCount; ++m) out.push_back(h * n + m * source.variantCount + v);
}

void ListByRarity(const AlbumSortSource& source, std::vector<int>& out) {
    const int n = source.HalfSize();
    const int halves = source.hasDimensionHalf ? 2 : 1;
    static constexpr MonsterRarity kOrder[] = {MonsterRarity::Common, MonsterRarity::Rare, MonsterRarity::Epic,
                                               MonsterRarity::Legendary, MonsterRarity::SuperLegend};
    for (int h = 0; h < halves; ++h) {
        // One pass per rarity keeps each group in index order without a sort. The division by
        // variantCount relies on BuildAlbumOrder having refused 0.
        for (MonsterRarity rarity : kOrder)
            for (int i = 0; i < n; ++i)
                if (RarityOf(source, i / source.variantCount) == rarity) out.push_back(h * n + i);
        // Any other rarity last, so that every card has a slot.
        for (int i = 0; i < n; ++i)
            if (!IsListedRarity(RarityOf(source, i / source.variantCount))) out.push_back(h * n + i);
    }
}

void ListByKey(AlbumSortMethod method, const AlbumSortSource& source, AlbumSortBuffers& buffers) {
    const int total = source.CardTotal();
    buffers.scratch.clear();
    for (int j = 0; j < total; ++j) {
        const size_t at = static_cast<size_t>(j);
        const int count = at < source.counts.size() ? source.counts[at] : 0;
        const float price = at < source.prices.size() ? source.prices[at] : 0.0f;
        buffers.scratch.push_back(Packed(AlbumSortKey(method, count, price), j));
    }
    // The sort is not stable, but the index in the low half makes all values differ, so ties come
    // out in album order.
    std::sort(buffers.scratch.begin(), buffers.scratch.end());
    for (uint64_t packed : buffers.scratch) {
        const int j = Unpacked(packed);
        buffers.sortedIndexes.push_back(j);
        const size_t at = static_cast<size_t>(j);
        buffers.sortKeys.push_back(AlbumSortKey(method, at < source.counts.size() ? source.counts[at] : 0,
                                                at < source.prices.size() ? source.prices[at] : 0.0f));
    }
}

}  // namespace

bool IsKeyedAlbumSort(AlbumSortMethod method) {
    switch (method) {
        case AlbumSortMethod::Amount:
        case AlbumSortMethod::Price:
        case AlbumSortMethod::DuplicatePrice:
        case AlbumSortMethod::TotalValue: return true;
        default: return false;
    }
}

int32_t AlbumSortKey(AlbumSortMethod method, int count, float price) {
    switch (method) {
        case AlbumSortMethod::Amount: return count;
        case AlbumSortMethod::Price: return count > 0 ? ScaledPrice(price, 100.0f) : 0;
        case AlbumSortMethod::DuplicatePrice:
            // Spare cards far outrank single ones: at price 2.5 two copies give 250000 and one
            // gives 2. From a price of about 21475 the key stays at the 32-bit limit.
            if (count >= 2) return ScaledPrice(price, 100000.0f);
            if (count == 1) return ScaledPrice(price, 1.0f);
            return 0;
        case AlbumSortMethod::TotalValue:
            if (count <= 0) return 0;
            // Multiplied as doubles because the product can pass 32 bits: 3 x 1000000000 is held
            // at 2147483647.
            return Saturate(static_cast<double>(count) * static_cast<double>(ScaledPrice(price, 100.0f)));
        default: return 0;
    }
}

void BuildAlbumOrder(AlbumSortMethod method, const AlbumSortSource& source, AlbumSortBuffers& buffers) {
    buffers.sortedIndexes.clear();
    buffers.sortKeys.clear();
    const int total = source.CardTotal();
    // The variant count is tested as well because two negative counts multiply to a positive
    // total.
    if (total <= 0 || source.variantCount <= 0) return;
    switch (method) {
        case AlbumSortMethod::Type: ListByType(source, buffers.sortedIndexes); return;
        case AlbumSortMethod::Rarity: ListByRarity(source, buffers.sortedIndexes); return;
        default: break;
    }
    if (IsKeyedAlbumSort(method)) {
        ListByKey(method, source, buffers);
        return;
    }
    for (int j = 0; j < total; ++j) buffers.sortedIndexes.push_back(j);
}

int AlbumPageCount(int cardTotal) {
    if (cardTotal <= 0) return 1;
    // Rounds up: 24 cards give 35 / 12 = 2 pages, 25 give 36 / 12 = 3.
    return (cardTotal + kCardsPerPage - 1) / kCardsPerPage;
}
