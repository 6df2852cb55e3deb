// The phone and the market: the day's market move over every item and card
// record, one cull frame of the price tags, and opening the phone's largest
// app screens.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"

#include "checkout/MarketPriceManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "shop/GameDataCatalog.h"

namespace {

bool StartGame() {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    engine::Runtime::Create();
    if (!GameDataCatalog::LoadDesignerData()) return false;
    GameState::NewGameReset(false);
    return true;
}

void StopGame() {
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
}

// Every record with a full 30-day history, so the record step drops one
// entry per record each day as it does in a long game.
void FillHistories() {
    for (int day = 0; day < 30; ++day) {
        GameState::RecordDailyItemPriceHistory();
        GameState::RecordDailyCardPriceHistory();
    }
}

void BM_NewDayMarketMove(benchmark::State& state) {
    if (!StartGame()) {
        state.SkipWithError("designer data");
        return;
    }
    FillHistories();
    engine::Random::Seed(5u);
    auto* market = engine::GameObject::Create("Market")->AddComponent<MarketPriceManager>();
    GameState::CurrentEventFormat = EventFormat::Foil;  // every card of the event's expansions trends
    GameState::CurrentEventExpansion = CardExpansion::Velloran;
    size_t records = GameState::ItemMarketPercents.size();
    for (const auto* list : {&GameState::CardMarketVelloran, &GameState::CardMarketDestiny, &GameState::CardMarketGhost,
                             &GameState::CardMarketGhostDimension, &GameState::CardMarketCogstride,
                             &GameState::CardMarketMythwander, &GameState::CardMarketPawtrade})
        records += list->size();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        market->ApplyDailyChange();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["records"] = double(records);
    state.counters["allocs_per_day"] = double(allocations) / double(state.iterations());
    StopGame();
}
BENCHMARK(BM_NewDayMarketMove)->Unit(benchmark::kMillisecond);

}  // namespace
