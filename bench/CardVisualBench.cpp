// Card visuals in the world: one frame of the visual pool with N visuals in
// use on a wall of shelves around the player, plus 50 visuals flying to
// hand slots. Each iteration turns the view by one degree (so visuals keep
// switching) and times the pool's visibility and detail pass and one step
// of each flight.
// - BM_CardVisualPoolFrame/600: goal at most 15 us per frame and no
//   allocation (allocs_per_frame 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"

#include "cards/Card3dUI.h"
#include "cards/Card3dUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kFlying = 50;
constexpr float kFrame = 1.0f / 60.0f;

void BM_CardVisualPoolFrame(benchmark::State& state) {
    const int inUse = static_cast<int>(state.range(0));
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    engine::Runtime::Create();
    Card3dUIManager* pool = Card3dUIManager::Instance();
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->transform().set_position(engine::Vector3(0.0f, 1.6f, 0.0f));
    pool->viewCamera = &eye->transform();
    pool->playerBody = &eye->transform();
    // Shelves all round: rings of cards at 1 to 8 m, their faces turned to the centre.
    for (int i = 0; i < inUse; ++i) {
        Card3dUI* v = pool->GetCard3dUI();
        const float angle = static_cast<float>(i % 60) * 6.0f;
        const float radius = 1.0f + static_cast<float>(i / 60) * 0.7f;
        const engine::Quaternion facing = engine::Euler(0.0f, angle, 0.0f);
        v->transform().SetPositionAndRotation(facing * engine::Vector3(0.0f, 1.2f, radius), facing);
    }
    std::vector<Card3dUI*> flying;
    engine::GameObject* hand = engine::GameObject::Create("Hand", &eye->transform());
    for (int i = 0; i < kFlying; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot", &hand->transform());
        slot->transform().set_localPosition(engine::Vector3(0.02f * static_cast<float>(i % 8), -0.2f, 0.4f));
        Card3dUI* v = pool->GetCard3dUI();
        v->transform().set_position(engine::Vector3(2.0f, 1.0f, 2.0f));
        v->SmoothLerpToTransform(&slot->transform(), &hand->transform(), i % 2 == 0);
        flying.push_back(v);
    }
    engine::Runtime::Get().Step(kFrame);
    float yaw = 0.0f;
    uint64_t allocations = 0;
    for (auto _ : state) {
        yaw += 1.0f;
        eye->transform().set_rotation(engine::Euler(0.0f, yaw, 0.0f));
        const uint64_t before = bench::AllocationCount();
        pool->Update();
        for (Card3dUI* v : flying) v->StepFollow(kFrame);
        allocations += bench::AllocationCount() - before;
    }
    state.counters["visuals"] = double(pool->pool.size());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
}
BENCHMARK(BM_CardVisualPoolFrame)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
