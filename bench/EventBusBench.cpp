// Raise one event and deliver it to ten listeners.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace {

class CoinListener : public engine::Component {
    ENGINE_COMPONENT(CoinListener)
    void OnCoin(const AddCoinEvent& e) { total += e.coinValue(); }
    float total = 0;
};

void BM_RaiseAndDeliverToTenListeners(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::Runtime::Create();
    EventBus* bus = EventBus::Instance();
    for (int i = 0; i < 10; ++i) {
        auto* l = engine::GameObject::Create("l")->AddComponent<CoinListener>();
        EventBus::AddListener(EventDelegate<AddCoinEvent>(l, &CoinListener::OnCoin));
    }
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        EventBus::Raise<AddCoinEvent>(1.0f, false);
        bus->Update();  // the delivery the frame loop would run
    }
    // 1.0 means the event object is the only allocation of a raise.
    state.counters["allocs_per_event"] = double(bench::AllocationCount() - before) / double(state.iterations());
    engine::Runtime::Shutdown();
    NewSingleton<EventBus>::ResetStatics();
}
BENCHMARK(BM_RaiseAndDeliverToTenListeners)->Unit(benchmark::kNanosecond);

}  // namespace
