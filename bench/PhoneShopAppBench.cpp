// Opening the phone's shop apps with their list rebuilds: the furniture app
// (the whole catalogue) and the expansion app's shop-room tab (20 rows).
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "phone_ui/ExpansionShopScreen.h"
#include "phone_ui/FurnitureShopUIScreen.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "phone_ui/PhoneManager.h"
#include "shop/GameDataCatalog.h"

namespace {

void BM_PhoneShopAppOpen(benchmark::State& state) {
    if (!bench::StartNewGame()) {
        state.SkipWithError("designer data");
        return;
    }
    GameState::ShopLevel = 9;  // some rows locked, some not
    GameState::ShopRoomCount = 3;
    engine::GameObject* canvas = engine::GameObject::Create("ShopCanvas");
    canvas->AddComponent<engine::Canvas>();
    PhoneManager* phone = BuildPhone(&canvas->transform());
    UIScreen* app = state.range(0) == 0 ? phone->furnitureShop.Get() : phone->expansionShop.Get();
    if (!app) {
        state.SkipWithError("no such app");
        return;
    }
    app->Open();  // the row pool is made once, as in the game
    app->Close();
    for (auto _ : state) {
        app->Open();
        app->Close();
    }
    bench::StopGame();
}
BENCHMARK(BM_PhoneShopAppOpen)->Arg(0)->Arg(1)->ArgName("app")->Unit(benchmark::kMicrosecond);

}  // namespace
