// The walking body's physics step: ground sensor cast, character mover and
// walker (momentum, state, velocity) for a body walking through a shop of 300
// box colliders, once per sensor type. Goal: under 20 us per step, with no
// heap allocation.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "player/CeilingDetector.h"
#include "player/CharacterMover.h"
#include "player/InputManager.h"
#include "player/MoveInputBase.h"
#include "player/WalkerController.h"

namespace {

using namespace engine;

class ForwardInput : public MoveInputBase {
    ENGINE_COMPONENT(ForwardInput)
    float GetHorizontalMovementInput() override { return 0.3f; }
    float GetVerticalMovementInput() override { return 1.0f; }
    bool IsJumpKeyPressed() override { return false; }
};

void AddBox(const Vector3& position, const Vector3& size) {
    GameObject* g = GameObject::Create("box");
    g->transform().set_position(position);
    g->AddComponent<BoxCollider>()->set_size(size);
}

// A 20 m x 20 m room: floor, walls, 8 rows of 20 shelves with 2 m aisles,
// and boxes on the shelves (300 colliders in all).
void BuildShop() {
    AddBox({0, -0.5f, 0}, {20, 1, 20});
    AddBox({0, 1.5f, 10.1f}, {20.4f, 3, 0.2f});
    AddBox({0, 1.5f, -10.1f}, {20.4f, 3, 0.2f});
    AddBox({10.1f, 1.5f, 0}, {0.2f, 3, 20});
    AddBox({-10.1f, 1.5f, 0}, {0.2f, 3, 20});
    int boxes = 5;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 20; ++col) {
            const Vector3 shelf(-9.0f + static_cast<float>(col) * 0.95f, 0.9f, -8.75f + static_cast<float>(row) * 2.5f);
            AddBox(shelf, {0.8f, 1.8f, 0.45f});
            if (++boxes < 300) {
                AddBox(shelf + Vector3(0, 1.05f, 0), {0.4f, 0.3f, 0.3f});
                ++boxes;
            }
        }
}

void BM_WalkingBodyStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime::Shutdown();
    Runtime::Create();
    BuildShop();
    InputManager::EnsureInstance();

    // The body stands in an aisle with the floor under it.
    GameObject* g = GameObject::Create("Player");
    g->transform().set_position({0.3f, 1.0f, -7.5f});
    g->AddComponent<CapsuleCollider>();
    g->AddComponent<Rigidbody>();
    auto* mover = g->AddComponent<CharacterMover>();
    mover->sensorType = static_cast<CastType>(state.range(0));
    mover->CalibrateSensor();
    g->AddComponent<ForwardInput>();
    g->AddComponent<CeilingDetector>();
    auto* walker = g->AddComponent<WalkerController>();
    Runtime::Get().Step(0.02f);  // Start, first steps, the physics world built

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        walker->FixedUpdate();
        benchmark::DoNotOptimize(walker->savedVelocity);
    }
    state.counters["allocations per step"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    state.counters["grounded"] = mover->IsGrounded() ? 1.0 : 0.0;
    Runtime::Shutdown();
}
BENCHMARK(BM_WalkingBodyStep)
    ->Arg(static_cast<int>(CastType::Raycast))
    ->Arg(static_cast<int>(CastType::RaycastArray))
    ->Arg(static_cast<int>(CastType::Spherecast))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
