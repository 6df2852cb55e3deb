// Frame loop cost: many components with an empty Update.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace {

// ClobberMemory is a compiler barrier that does no work of its own, so the time measured is the
// frame loop's cost of reaching each component.
class EmptyUpdate : public engine::Component {
    ENGINE_COMPONENT(EmptyUpdate)
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::Runtime::Create();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("c")->AddComponent<EmptyUpdate>();
    engine::Runtime::Get().Step(1.0f / 60.0f);  // Start of every component
    for (auto _ : state) engine::Runtime::Get().Step(1.0f / 60.0f);
    engine::Runtime::Shutdown();
}
// The time reported is for a whole frame of 10,000 updates: 100 us would mean about 10 ns per
// component.
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
