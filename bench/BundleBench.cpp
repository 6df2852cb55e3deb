// Choosing a workbench bundle.
//   BM_TradeSetupBundle: the candidates of a made-up expansion of 175
//     monsters (2,100 cards, every one owned more often than the keep amount
//     and priced below the limit), then the 100 copies chosen from them.
// Goal: at most 0.5 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "cards/WorkbenchBundle.h"
#include "engine/platform/Random.h"

namespace {

void BM_TradeSetupBundle(benchmark::State& state) {
    constexpr int kMonsters = 175;
    constexpr int kVariants = 12;
    engine::SeededRandom random(11);
    std::vector<MonsterRarity> rarities;
    for (int m = 0; m < kMonsters; ++m) rarities.push_back(static_cast<MonsterRarity>(random.RangeInt(0, 5)));
    std::vector<int> counts;
    std::vector<float> prices;
    for (int i = 0; i < kMonsters * kVariants; ++i) {
        counts.push_back(random.RangeInt(5, 12));
        prices.push_back(random.RangeInt(1, 50) / 100.0f);
    }
    const BundleSource source{kVariants, rarities, counts, prices};
    const BundleSettings settings{0.5f, false, MonsterRarity::None, 4};
    std::vector<BundleCandidate> candidates;
    BundlePlan plan;
    engine::Random::Seed(3);
    for (auto _ : state) {
        FindBundleCandidates(source, settings, candidates);
        benchmark::DoNotOptimize(ChooseBundle(candidates, plan));
        benchmark::DoNotOptimize(plan.takenAmounts.data());
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
}
BENCHMARK(BM_TradeSetupBundle)->Unit(benchmark::kMicrosecond);

}  // namespace
