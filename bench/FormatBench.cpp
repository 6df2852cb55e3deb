// Money texts: one million amounts per iteration, in three currencies
// (dollar-like with cents, whole Yen with grouping, ringgit with sen).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include "core/FormatUtility.h"
#include "core/GameBuilder.h"

namespace {

constexpr int kAmounts = 1'000'000;

void BM_FormatMillionAmounts(benchmark::State& state) {
    GameBuilder::currency = static_cast<CurrencyType>(state.range(0));
    uint64_t allocations = 0;
    size_t characters = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        for (int i = 0; i < kAmounts; ++i) {
            // 0.00 .. 99,999.99 in steps of a cent and a bit, a third below 1.
            const float price = (i % 3 == 0) ? float(i % 100) * 0.01f : float(i) * 0.0999999f;
            std::string text = FormatUtility::FormatMoney(price, false, true, (i & 1) != 0, (i & 2) ? "N2" : "F2");
            characters += text.size();
            benchmark::DoNotOptimize(text.data());
        }
        allocations += bench::AllocationCount() - before;
    }
    benchmark::DoNotOptimize(characters);
    // At most one allocation per call (the returned string, when it outgrows
    // the small-string buffer).
    state.counters["allocs_per_call"] = double(allocations) / (double(state.iterations()) * kAmounts);
    GameBuilder::ResetOptions();
}
BENCHMARK(BM_FormatMillionAmounts)
    ->Arg(int(CurrencyType::USD))
    ->Arg(int(CurrencyType::Yen))
    ->Arg(int(CurrencyType::MYR))
    ->Unit(benchmark::kMillisecond);

}  // namespace
