// Scene query cost: 1,000 rays through a shop of 300 box colliders (a floor,
// four walls and rows of shelves in a 20 m x 20 m room). Goal: under 1 ms for
// the 1,000 rays.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

using namespace engine;

// The position is the box's centre and the size its full extents: the floor below, centred at y =
// -0.1 and 0.2 high, has its top at y = 0.
void AddBox(const Vector3& position, const Vector3& size, float yaw = 0) {
    GameObject* g = GameObject::Create("box");
    g->transform().set_position(position);
    g->transform().set_rotation(Euler(0, yaw, 0));
    g->AddComponent<BoxCollider>()->set_size(size);
}

// 1 floor + 4 walls + 295 shelves.
void BuildShop() {
    AddBox({0, -0.1f, 0}, {20, 0.2f, 20});
    AddBox({0, 1.5f, 10.1f}, {20.4f, 3, 0.2f});
    AddBox({0, 1.5f, -10.1f}, {20.4f, 3, 0.2f});
    AddBox({10.1f, 1.5f, 0}, {0.2f, 3, 20});
    AddBox({-10.1f, 1.5f, 0}, {0.2f, 3, 20});
    int shelves = 0;
    // The cap of 295 cuts the last row short: 14 full rows give 280 shelves and row 14 gets 15.
    // With the floor and four walls that makes 300 colliders.
    for (int row = 0; row < 15 && shelves < 295; ++row)
        for (int col = 0; col < 20 && shelves < 295; ++col, ++shelves) {
            float x = -9.0f + static_cast<float>(col) * 0.95f;
            float z = -9.0f + static_cast<float>(row) * 1.25f;
            // Every third row is turned, so the rays also meet boxes that don't line up with the
            // world axes.
            AddBox({x, 0.9f, z}, {0.8f, 1.8f, 0.45f}, (row % 3 == 0) ? 15.0f : 0.0f);
        }
}

void BM_RaycastsInShop(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // The runtime is rebuilt so that objects left by an earlier benchmark don't add colliders to
    // the scene.
    Runtime::Shutdown();
    Runtime::Create();
    BuildShop();
    // A fixed seed gives the same 1,000 rays on every run, which keeps timings and hit share
    // comparable.
    Random::Seed(7);
    struct RayIn {
        Vector3 origin, direction;
    };
    std::vector<RayIn> rays(1000);
    for (auto& r : rays) {
        // Eye height 1.6 is below the shelf tops at 1.8, so shelves can block a ray, and an origin
        // may even fall inside one.
        r.origin = Vector3(Random::Range(-9.5f, 9.5f), 1.6f, Random::Range(-9.5f, 9.5f));
        r.direction = Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-0.6f, 0.3f), Random::Range(-1.0f, 1.0f));
    }
    // Done before the loop, so the first timed iteration doesn't carry that one-off cost.
    Physics::Raycast({0, 5, 0}, {0, -1, 0});  // builds the world
    int hits = 0;
    for (auto _ : state) {
        for (const RayIn& r : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(r.origin, r.direction, hit, 30.0f);
        }
        benchmark::DoNotOptimize(hits);
    }
    // The hits add up over all iterations, hence the division by both the ray count and the
    // iteration count; the result lies between 0 and 1.
    state.counters["hit share"] = static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
    Runtime::Shutdown();
}
BENCHMARK(BM_RaycastsInShop)->Unit(benchmark::kMicrosecond);

}  // namespace
