// The shop floor's per-frame and per-aim costs, on objects built from the
// furniture templates:
// - the registry's far-shelf culling pass over 60 shelves holding 2,000
//   items (goal: under 0.2 ms per pass), with the view turning every pass so
//   that item renderers really switch;
// - 1,000 aiming rays through a shop of about 300 colliders made of shelves,
//   card shelves and counters (goal: under 1 ms for the 1,000 rays).
#include <benchmark/benchmark.h>

#include <vector>

#include "checkout/PriceTagManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"

namespace {

using namespace engine;

bool StartShop() {
    Log::SetConsoleEnabled(false);
    Runtime::Shutdown();
    StaticReset::ResetAll();
    Runtime::Create();
    if (!GameDataCatalog::LoadDesignerData()) return false;
    GameState::NewGameReset(false);
    ShopTemplates::InstallPriceTagTemplates(*PriceTagManager::Instance());
    return true;
}

void StopShop() {
    Runtime::Shutdown();
    StaticReset::ResetAll();
}

InteractableObject* Place(ObjectType type, const Vector3& at, float yaw) {
    InteractableObject* obj = ShopObjectManager::SpawnObject(type);
    obj->transform().SetPositionAndRotation(at, Euler(0.0f, yaw, 0.0f));
    obj->Init();
    return obj;
}

void BM_FarShelfCulling(benchmark::State& state) {
    if (!StartShop()) {
        state.SkipWithError("designer data did not load");
        return;
    }
    GameObject* cam = GameObject::Create("PlayerCamera");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject::Create("Player")->AddComponent<PlayerController>();

    // 60 shelves on a 10 x 6 grid around the player, turned every way; two
    // compartments of each hold the shelf's share of the 2,000 items.
    int itemsLeft = 2000;
    for (int n = 0; n < 60; ++n) {
        const Vector3 at(-14.0f + 3.0f * static_cast<float>(n % 10), 0.0f, -9.0f + 3.5f * static_cast<float>(n / 10));
        auto* shelf = static_cast<ItemShelf*>(Place(ObjectType::Shelf, at, 45.0f * static_cast<float>(n % 8)));
        const int share = itemsLeft / (60 - n);
        itemsLeft -= share;
        for (int half = 0; half < 2; ++half) {
            ShelfCompartment* c = shelf->GetCompartments()[static_cast<size_t>(half)].Get();
            c->SetItemType(ItemType::BasicCardPack);
            c->RebuildSlotGrid();
            c->SpawnItems(half == 0 ? share / 2 : share - share / 2, true);
        }
    }
    ShopObjectManager& registry = *ShopObjectManager::Instance();
    bool turned = false;
    for (auto _ : state) {
        turned = !turned;
        cam->transform().set_rotation(Euler(0.0f, turned ? 90.0f : 0.0f, 0.0f));
        registry.CullFarShelfItems();
    }
    state.counters["items"] = 2000 - itemsLeft;
    StopShop();
}
BENCHMARK(BM_FarShelfCulling)->Unit(benchmark::kMicrosecond);

void BM_AimRaysThroughTheShop(benchmark::State& state) {
    if (!StartShop()) {
        state.SkipWithError("designer data did not load");
        return;
    }
    const ObjectType kinds[] = {ObjectType::Shelf, ObjectType::CardShelf, ObjectType::CashCounter,
                                ObjectType::ShelfSmall};
    Physics::Raycast({0, 5, 0}, {0, -1, 0});  // makes the world
    int placed = 0;
    while (PhysicsWorld::Get().colliderCount() < 300) {
        const Vector3 at(-9.0f + 3.0f * static_cast<float>(placed % 7), 0.0f,
                         -9.0f + 3.0f * static_cast<float>(placed / 7));
        Place(kinds[placed % 4], at, (placed % 3 == 0) ? 15.0f : 0.0f);
        ++placed;
        Physics::Raycast({0, 5, 0}, {0, -1, 0});  // brings the new colliders in
    }
    Random::Seed(7);
    struct RayIn {
        Vector3 origin, direction;
    };
    std::vector<RayIn> rays(1000);
    for (RayIn& r : rays) {
        r.origin = Vector3(Random::Range(-10.0f, 10.0f), 1.6f, Random::Range(-10.0f, 10.0f));
        r.direction = Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-0.6f, 0.3f), Random::Range(-1.0f, 1.0f));
    }
    int hits = 0;
    for (auto _ : state) {
        for (const RayIn& r : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(r.origin, r.direction, hit, 30.0f);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Get().colliderCount());
    state.counters["hit share"] = static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
    StopShop();
}
BENCHMARK(BM_AimRaysThroughTheShop)->Unit(benchmark::kMicrosecond);

}  // namespace
