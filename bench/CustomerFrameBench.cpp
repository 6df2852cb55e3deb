// The customers' share of a frame: the stocked new-game shop (the shop
// scene with the new game's floor, every compartment of every item shelf
// stocked, the sign open) with N customers on their visits, topped up to N
// before each frame. Each iteration runs one ordinary 1/60 s frame untimed
// (physics, path computation, routines) and then times one more update of
// every active customer and of the customer manager, which is all the
// per-frame work customers add.
// - BM_CustomerFrame/40: 40 customers. Goal: at most 0.4 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60 * 20;

int ActiveCount(const CustomerManager& manager) {
    int n = 0;
    for (const engine::Ref<Shopper>& ref : manager.GetCustomers())
        if (const Shopper* c = ref.Get(); c && c->isActive) ++n;
    return n;
}

void TopUp(CustomerManager& manager, int wanted) {
    for (int n = ActiveCount(manager); n < wanted; ++n)
        if (!manager.ActivatePooledCustomer(false)) break;
}

void BM_CustomerFrame(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    engine::Runtime::Create();
    engine::Random::Seed(40);
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(cardgame::kSceneName);
    engine::Runtime::Get().Step(kFrame);
    ShopObjectManager::SetUpNewGameLayout();
    for (int i = 0; i < 60 && !engine::NavSystem::Get().obstaclesUpToDate(); ++i) engine::Runtime::Get().Step(kFrame);
    for (const engine::Ref<ItemShelf>& ref : ShopObjectManager::Instance()->itemShelves)
        if (ItemShelf* shelf = ref.Get())
            for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
                if (ShelfCompartment* compartment = c.Get()) {
                    compartment->SetItemType(ItemType::BasicCardPack);
                    compartment->RebuildSlotGrid();
                    compartment->SpawnItems(compartment->capacity, true);
                }
    GameState::ShopSignOpen = true;
    GameState::ShopOpenedToday = true;
    CustomerManager* manager = CustomerManager::Existing();
    if (!manager) {
        state.SkipWithError("the shop scene has no customer manager");
        return;
    }
    manager->spawningDisabled = true;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        TopUp(*manager, wanted);
        engine::Runtime::Get().Step(kFrame);
    }

    std::vector<Shopper*> active;
    double customers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TopUp(*manager, wanted);
        engine::Runtime::Get().Step(kFrame);
        active.clear();
        for (const engine::Ref<Shopper>& ref : manager->GetCustomers())
            if (Shopper* c = ref.Get(); c && c->isActive) active.push_back(c);
        customers += static_cast<double>(active.size());
        state.ResumeTiming();
        for (Shopper* c : active) c->Update();
        manager->Update();
    }
    state.counters["customers"] = customers / static_cast<double>(state.iterations());
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
}
BENCHMARK(BM_CustomerFrame)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
