// The card album: re-sorting an expansion and flipping a page.
//   BM_AlbumResort/<order>/<kind>: BuildAlbumOrder of one of the seven orders
//     on a made-up expansion of 175 monsters: kind 0 plain (2,100 cards),
//     kind 1 Ghost-like (both halves, 700 cards), owned counts and prices
//     drawn once; counter allocs_per_sort after the first sort (goal 0).
//   BM_AlbumResortStore/<order>: CardAlbum::RebuildSortedIndexes on the
//     shipped Velloran list, counts and prices read from the game store.
//   BM_AlbumFlip: filling the current page's twelve faces and relinking the
//     twelve card objects, on the album as the shop builds it.
// Goals: at most 0.2 ms per order and per flip.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "bench/BenchGame.h"

#include "cards/AlbumSortMethod.h"
#include "cards/CardAlbum.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "scenes/ShopAlbumBuilder.h"
#include "shop/GameDataCatalog.h"

namespace {

void BM_AlbumResort(benchmark::State& state) {
    const auto method = static_cast<AlbumSortMethod>(state.range(0));
    const bool ghost = state.range(1) == 1;
    constexpr int kMonsters = 175;
    const int variants = ghost ? 2 : 12;
    const int total = kMonsters * variants * (ghost ? 2 : 1);
    engine::SeededRandom random(7);
    std::vector<MonsterRarity> rarities;
    for (int m = 0; m < kMonsters; ++m) rarities.push_back(static_cast<MonsterRarity>(random.RangeInt(0, 5)));
    std::vector<int> counts;
    std::vector<float> prices;
    for (int j = 0; j < total; ++j) {
        counts.push_back(random.RangeInt(0, 4) == 0 ? random.RangeInt(1, 9) : 0);
        prices.push_back(random.RangeInt(1, 50000) / 100.0f);
    }
    AlbumSortSource source;
    source.monsterCount = kMonsters;
    source.variantCount = variants;
    source.hasDimensionHalf = ghost;
    source.rarities = rarities;
    source.counts = counts;
    source.prices = prices;
    AlbumSortBuffers buffers;
    BuildAlbumOrder(method, source, buffers);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        BuildAlbumOrder(method, source, buffers);
        benchmark::DoNotOptimize(buffers.sortedIndexes.data());
    }
    state.counters["allocs_per_sort"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AlbumResort)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})->Unit(benchmark::kMicrosecond);

CardAlbum* MakeAlbum() {
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    return BuildCardAlbum(&canvas->transform());
}

void BM_AlbumResortStore(benchmark::State& state) {
    if (!bench::StartNewGame()) {
        state.SkipWithError("designer data");
        return;
    }
    engine::SeededRandom random(11);
    for (size_t j = 0; j < GameState::CardCountsVelloran.size(); j += 3)
        GameState::CardCountsVelloran[j] = random.RangeInt(1, 9);
    CardAlbum* album = MakeAlbum();
    album->sortMethod = static_cast<AlbumSortMethod>(state.range(0));
    album->RebuildSortedIndexes();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        album->RebuildSortedIndexes();
        benchmark::DoNotOptimize(album->sortedIndexes.data());
    }
    state.counters["allocs_per_sort"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    bench::StopGame();
}
BENCHMARK(BM_AlbumResortStore)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_AlbumFlip(benchmark::State& state) {
    if (!bench::StartNewGame()) {
        state.SkipWithError("designer data");
        return;
    }
    for (size_t j = 0; j < GameState::CardCountsVelloran.size(); j += 2) GameState::CardCountsVelloran[j] = 2;
    CardAlbum* album = MakeAlbum();
    album->needsSort = true;
    album->pageCount = AlbumPageCount(album->CardTotal());
    album->RefreshPages(true);
    int page = 1;
    for (auto _ : state) {
        page = page % album->pageCount + 1;
        album->FillPage(0, page);
        album->RelinkCardObjects();
    }
    bench::StopGame();
}
BENCHMARK(BM_AlbumFlip)->Unit(benchmark::kMicrosecond);

}  // namespace
