// The phone and the market: the day's market move over every item and card
// record, one cull frame of the price tags, and opening the phone's largest
// app screens.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "bench/BenchGame.h"

#include "checkout/CheckPriceScreen.h"
#include "checkout/MarketPriceManager.h"
#include "checkout/PriceChartScreen.h"
#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/RestockAppScreen.h"
#include "player/PlayerTemplate.h"
#include "shop/GameDataCatalog.h"

namespace {

// Every record with a full 30-day history, so the record step drops one
// entry per record each day as it does in a long game.
void FillHistories() {
    for (int day = 0; day < 30; ++day) {
        GameState::RecordDailyItemPriceHistory();
        GameState::RecordDailyCardPriceHistory();
    }
}

void BM_NewDayMarketMove(benchmark::State& state) {
    if (!bench::StartNewGame()) {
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
    bench::StopGame();
}
BENCHMARK(BM_NewDayMarketMove)->Unit(benchmark::kMillisecond);

// 3,000 tag entries around the player, a third of them destroyed: one frame
// of the cull (100 tests, the dead dropped when the walk wraps).
void BM_PriceTagCull(benchmark::State& state) {
    if (!bench::StartNewGame()) {
        state.SkipWithError("designer data");
        return;
    }
    BuildPlayer(engine::Vector3(0.0f), 0.0f);
    PriceTagManager* tags = PriceTagManager::Instance();
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3000; ++i) {
        engine::GameObject* g = engine::GameObject::Create("Tag");
        auto* d = g->AddComponent<PriceTagDisplay>();
        engine::GameObject* root = engine::GameObject::Create("Visual", &g->transform());
        root->transform().set_position(
            {static_cast<float>(i % 40) * 0.3f - 6.0f, 1.2f, static_cast<float>(i / 40) * 0.2f});
        d->visualRoot = &root->transform();
        tags->tags.emplace_back(d);
        made.push_back(g);
    }
    for (size_t i = 0; i < made.size(); i += 3) engine::Destroy(made[i]);
    engine::Runtime::Get().Step(0.02f);
    for (auto _ : state) tags->CullTags();
    state.counters["entries_left"] = double(tags->tags.size());
    bench::StopGame();
}
BENCHMARK(BM_PriceTagCull)->Unit(benchmark::kMicrosecond);

// The phone's apps as the shop builds them, reopened: the restock app's
// largest tab, the check-price app's all-items tab and a 30-day chart.
void BM_PhoneAppOpen(benchmark::State& state) {
    if (!bench::StartNewGame()) {
        state.SkipWithError("designer data");
        return;
    }
    FillHistories();
    engine::GameObject* canvas = engine::GameObject::Create("ShopCanvas");
    canvas->AddComponent<engine::Canvas>();
    PhoneManager* phone = BuildPhone(&canvas->transform());
    RestockAppScreen* restock = phone->restockApp.Get();
    CheckPriceScreen* prices = phone->checkPriceApp.Get();
    PriceChartScreen* chart = prices->chartScreen.Get();
    int largest = 0;
    size_t most = 0;
    for (int tab = 0; tab < 4; ++tab) {
        restock->EvaluateRestockItemPanelUI(tab);
        if (restock->shownIndices.size() > most) {
            most = restock->shownIndices.size();
            largest = tab;
        }
    }
    prices->ShowItemTab(3);
    chart->ShowItemPriceHistory(ItemType::BasicCardPack);
    const size_t rowsBefore = restock->rows.size() + prices->rowList.size() + chart->segments.size();
    const int app = static_cast<int>(state.range(0));
    for (auto _ : state) {
        switch (app) {
            case 0:
                restock->currentTab = -1;
                restock->EvaluateRestockItemPanelUI(largest);
                break;
            case 1: prices->ShowItemTab(3); break;
            default: chart->ShowItemPriceHistory(ItemType::BasicCardPack); break;
        }
    }
    state.counters["new_rows"] =
        double(restock->rows.size() + prices->rowList.size() + chart->segments.size() - rowsBefore);
    bench::StopGame();
}
BENCHMARK(BM_PhoneAppOpen)->Arg(0)->Arg(1)->Arg(2)->ArgName("app")->Unit(benchmark::kMillisecond);

}  // namespace
