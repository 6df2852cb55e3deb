// Path request cost: 100 requests between random points of a 20 m x 20 m shop
// floor walled in, with 60 shelves marked as obstacles, answered by the
// navigation system in one frame. Goal: under 100 us per request.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

using namespace engine;

// Also used as the per-frame path limit, so that one frame step may answer a whole batch.
constexpr int kRequests = 100;

// The position is the box's centre, so a box standing on the floor needs a y of half its height.
GameObject* AddBox(const Vector3& center, const Vector3& size, int layer, float yaw = 0) {
    GameObject* g = GameObject::Create("box");
    g->set_layer(layer);
    g->transform().set_position(center);
    g->transform().set_rotation(Euler(0, yaw, 0));
    g->AddComponent<BoxCollider>()->set_size(size);
    return g;
}

// Floor, four walls, six rows of ten shelves with a middle aisle; every
// other row turned a little.
void BuildShop() {
    const int ground = LayerMask::NameToLayer("Ground");
    const int walls = LayerMask::NameToLayer("ShopModel");
    // Centred at -0.1 with a height of 0.2, so the walking surface lies at y = 0.
    AddBox({0, -0.1f, 0}, {20, 0.2f, 20}, ground);
    // The walls' inner faces lie at 10, flush with the floor's edge; the extra 0.4 m of length
    // closes the corners.
    AddBox({0, 1.5f, 10.1f}, {20.4f, 3, 0.2f}, walls);
    AddBox({0, 1.5f, -10.1f}, {20.4f, 3, 0.2f}, walls);
    AddBox({10.1f, 1.5f, 0}, {0.2f, 3, 20}, walls);
    AddBox({-10.1f, 1.5f, 0}, {0.2f, 3, 20}, walls);
    for (int row = 0; row < 6; ++row)
        for (int k = 0; k < 10; ++k) {
            // Shelves 0 to 4 run outwards from x = -1.5 to -7.9 and 5 to 9 mirror them. At 1.2 m
            // wide, unturned shelves leave a 1.8 m middle aisle and 0.4 m gaps between neighbours.
            const float side = k < 5 ? -1.0f : 1.0f;
            const float x = side * (1.5f + static_cast<float>(k % 5) * 1.6f);
            const float z = -7.5f + static_cast<float>(row) * 3.0f;
            AddBox({x, 0.9f, z}, {1.2f, 1.8f, 0.5f}, 0, row % 2 ? 10.0f : 0.0f)->AddComponent<NavMeshObstacle>();
        }
    auto* surface = GameObject::Create("NavSurface")->AddComponent<NavMeshSurface>();
    // Only the walls' layer is listed as blocking. Shelves are on layer 0 and count through their
    // NavMeshObstacle component instead.
    surface->settings.blockingLayers = LayerMask::GetMask({"ShopModel"});
    surface->BuildNavMesh();
}

void BM_PathRequestsInShop(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime::Shutdown();
    Runtime::Create();
    BuildShop();
    NavSystem::Get().set_maxPathsPerFrame(kRequests);
    // Seeded before the points are drawn, so every run asks for the same paths.
    Random::Seed(7);
    struct Request {
        PathAgent* agent;
        Vector3 start, end;
    };
    std::vector<Request> requests;
    for (int i = 0; i < kRequests; ++i) {
        Request r;
        r.agent = GameObject::Create("walker")->AddComponent<PathAgent>();
        // Points keep 0.5 m away from the walls but are not checked against the shelves.
        r.start = Vector3(Random::Range(-9.5f, 9.5f), 0, Random::Range(-9.5f, 9.5f));
        r.end = Vector3(Random::Range(-9.5f, 9.5f), 0, Random::Range(-9.5f, 9.5f));
        requests.push_back(r);
    }
    Runtime::Get().Step(1.0f / 60.0f);  // Start of the agents
    int answered = 0, failed = 0;
    size_t points = 0;
    for (auto _ : state) {
        // The callbacks hold references to the local counters, so they must not run after this
        // function returns. The timing covers both queueing the requests and the full frame step.
        for (const Request& r : requests)
            r.agent->RequestPath(r.start, r.end, [&](const std::shared_ptr<Path>& p) {
                ++answered;
                failed += p->error;
                points += p->points.size();
            });
        Runtime::Get().Step(1.0f / 60.0f);
    }
    const double iterations = static_cast<double>(state.iterations());
    // The two flags turn the count into elapsed time divided by all requests: a 5 ms iteration
    // shows as 50 us.
    state.counters["time per request"] =
        benchmark::Counter(kRequests, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // A share of 1 means that as many answers arrived as requests were made.
    state.counters["answered share"] = answered / (kRequests * iterations);
    state.counters["failed"] = failed;
    // The lower bound of 1 avoids dividing by zero when nothing was answered.
    state.counters["points per path"] = static_cast<double>(points) / std::max(1, answered);
    Runtime::Shutdown();
}
BENCHMARK(BM_PathRequestsInShop)->Unit(benchmark::kMicrosecond);

}  // namespace
