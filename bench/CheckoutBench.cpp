// The cash counter: one frame at a counter in a cash payment with a long
// bill on its screen and many change pieces in flight, and one scan into a
// long bill (total, line and texts).
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

#include "agents/Shopper.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/CashRegisterScreen.h"
#include "checkout/CounterScreenSpawner.h"
#include "checkout/CounterScreenTemplates.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemType.h"
#include "shop/ShopObjectManager.h"

namespace {

struct CounterRig {
    CashCounter* counter = nullptr;
    Shopper* customer = nullptr;
};

bool StartCounter(CounterRig& rig) {
    if (!bench::StartNewGame()) return false;
    counter_screens::InstallTemplates(*CounterScreenSpawner::Instance());
    InteractableObject* obj = ShopObjectManager::SpawnObject(ObjectType::CashCounter);
    rig.counter = dynamic_cast<CashCounter*>(obj);
    if (!rig.counter) return false;
    rig.counter->Init();
    rig.customer = engine::GameObject::Create("Customer")->AddComponent<Shopper>();
    engine::Runtime::Get().Step(1.0f / 60.0f);
    rig.counter->SetCurrentCustomer(rig.customer);
    rig.counter->SetCheckoutState(CashierState::ScanningItem);
    return true;
}

void StopCounter() { bench::StopGame(); }

// Scans `lines` different item types (one line each).
void ScanLines(CashCounter& counter, int lines) {
    for (int i = 0; i < lines; ++i) counter.ScanItem(1.25f, static_cast<ItemType>(i % kItemTypeCount));
}

void BM_CounterFrame(benchmark::State& state) {
    CounterRig rig;
    if (!StartCounter(rig)) {
        state.SkipWithError("counter set-up");
        return;
    }
    CashRegisterScreen* screen = rig.counter->registerScreen.Get();
    // 40 lines: card lines, one per scan.
    CardData card;
    card.monsterType = static_cast<MonsterType>(1);
    for (int i = 0; i < 40; ++i) rig.counter->ScanCard(1.0f, card);
    rig.counter->SetCustomerPayment(false, 5000.0f);
    rig.counter->SetCheckoutState(CashierState::TakingCash);
    rig.counter->StartPayment();
    rig.counter->SetCheckoutState(CashierState::GivingChange);
    // 1,000 pieces on their way: 100 from each slot.
    for (int slot = 0; slot < 10; ++slot)
        for (int p = 0; p < 100; ++p) rig.counter->moneySlots[size_t(slot)]->OnMouseButtonUp();
    benchmark::DoNotOptimize(screen);
    for (auto _ : state) {
        // Keep every piece in flight: a frame of 1/60 s moves each a twentieth.
        state.PauseTiming();
        for (const engine::Ref<CashDrawerMoneySlot>& ref : rig.counter->moneySlots)
            for (float& progress : ref->pieceProgress) progress = 0.1f;
        state.ResumeTiming();
        engine::Runtime::Get().Step(1.0f / 60.0f);
    }
    StopCounter();
}
BENCHMARK(BM_CounterFrame)->Unit(benchmark::kMicrosecond);

void BM_ScanIntoLongBill(benchmark::State& state) {
    CounterRig rig;
    if (!StartCounter(rig)) {
        state.SkipWithError("counter set-up");
        return;
    }
    ScanLines(*rig.counter, 60);
    for (auto _ : state) {
        // A unit of a type already on the bill: the line counts up, the total moves.
        rig.counter->ScanItem(0.99f, ItemType::BasicCardPack);
        benchmark::DoNotOptimize(rig.counter->totalAmount);
    }
    StopCounter();
}
BENCHMARK(BM_ScanIntoLongBill)->Unit(benchmark::kMicrosecond);

}  // namespace
