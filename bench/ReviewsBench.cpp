// Opening the phone's reviews app with the 50 stored reviews: the rows are
// filled (texts looked up, translated, placeholders replaced) and the app's
// canvas is laid out.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

#include "agents/ReviewManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "phone_ui/ShopReviewScreen.h"
#include "shop/GameDataCatalog.h"

namespace {

void BM_ReviewsAppOpen(benchmark::State& state) {
    if (!bench::StartNewGame()) {
        state.SkipWithError("designer data");
        return;
    }
    GameState::SetShopName("Quorvale");
    engine::Random::Seed(3u);
    const ReviewType topics[] = {ReviewType::StoreGeneric, ReviewType::ItemPrice, ReviewType::ItemVariety,
                                 ReviewType::CardPrice};
    for (int i = 0; GameState::Reviews.size() < 50 && i < 1000; ++i)
        ReviewManager::AddReview(topics[i % 4], ItemType::BasicCardPack, i % 3, 0);
    engine::GameObject* canvas = engine::GameObject::Create("ShopCanvas");
    canvas->AddComponent<engine::Canvas>();
    ShopReviewScreen* app = BuildShopReviewScreen(&canvas->transform());
    engine::Runtime::Get().Step(0.02f);
    app->Open();  // the rows are made once; every opening after reuses them
    app->Close();
    engine::Canvas::ForceUpdateCanvases();
    for (auto _ : state) {
        app->Open();
        engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        app->Close();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(app->entries.size());
    bench::StopGame();
}
BENCHMARK(BM_ReviewsAppOpen)->Unit(benchmark::kMillisecond);

}  // namespace
