// Workers in the shop scene.
// - BM_RestockDecision: one restocking worker's decision (which box to fetch
//   for which shelf, or where to store one) with 60 item shelves, 100 loose
//   and 40 stored boxes and 8 active workers whose walk targets are shelf
//   compartments. Goal: at most 50 us.
// - BM_ShopDayHeadless: a whole day, 8:00 to 21:00, of the stocked new-game
//   shop without a window: one worker at the new game's counter, two
//   restocking from delivered boxes, customers coming in, shopping and paying
//   to the worker without the player, in 0.1 s frames. Goal: at least 200
//   times real time (the 780 s day in at most 3.9 s). After 21:00 the run goes
//   on until every queue is empty: drain_s, the game seconds that took, must
//   stay within 120, and stuck, the customers still in the shop 120 s after
//   the last queue emptied, at 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "agents/CustomerManager.h"
#include "agents/Employee.h"
#include "agents/Shopper.h"
#include "agents/WorkerManager.h"
#include "checkout/CashCounter.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/ObjectType.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"
#include "shop/WarehouseShelf.h"

namespace {

// Starts both benchmarks from the same point: whatever runtime and statics an earlier run left are
// dropped before a new runtime is created and seeded, so a given seed meets no leftover state. The
// scene gets one frame before the new-game layout is set up in it. `frame` is the length of a step
// in seconds.
void StartShopScene(unsigned seed, float frame) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    engine::Runtime::Create();
    engine::Random::Seed(seed);
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(cardgame::kSceneName);
    engine::Runtime::Get().Step(frame);
    ShopObjectManager::SetUpNewGameLayout();
    // Waits for the navigation obstacles to take in the new layout, for at most 60 frames: one
    // game second at 1/60 s frames, six at 0.1 s. After that the run goes on whether or not they
    // are up to date.
    for (int i = 0; i < 60 && !engine::NavSystem::Get().obstaclesUpToDate(); ++i) engine::Runtime::Get().Step(frame);
}

// Must come after the last use of the scene: the raw shelf, box and worker pointers the benchmarks
// hold do not outlive the runtime, and the statics read for the counters are reset here.
void StopShopScene() {
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
}

// Marks the worker as hired and stores the task before Activate runs, so activation already finds
// both. Returns null without a manager or when the index is past the worker list; the index must
// not be negative.
Employee* BringIn(int index, WorkerTask task) {
    WorkerManager* manager = WorkerManager::Existing();
    if (!manager || index >= static_cast<int>(manager->workers.size())) return nullptr;
    Employee* w = manager->workers[static_cast<size_t>(index)].Get();
    GameState::SetWorkerHired(index, true);
    w->keptTask = task;
    w->Activate(false);
    w->gameObject().SetActive(true);
    return w;
}

// Cycles through item types 0 to 11, so 14 gives 2. An index stepped by 7 still reaches all
// twelve, because 7 and 12 share no factor. The index must not be negative, as the remainder would
// be too.
ItemType TypeAt(int i) { return static_cast<ItemType>(i % 12); }

// Everything before the loop over `state` is untimed set-up, and no frame is stepped inside that
// loop, so the time measured is that of the decision and the four resets, not of walking or
// rendering.
void BM_RestockDecision(benchmark::State& state) {
    constexpr float kFrame = 1.0f / 60.0f;
    StartShopScene(125u, kFrame);
    // 60 shelves (the new game's three and 57 more along a grid), each
    // compartment typed, most with room.
    for (int i = 0; static_cast<int>(ShopObjectManager::Instance()->itemShelves.size()) < 60 && i < 100; ++i) {
        InteractableObject* shelf = ShopObjectManager::SpawnObject(ObjectType::Shelf);
        if (!shelf) break;
        // Twenty shelves to a row, with the integer division picking the row: i = 23 is column 3
        // of row 1, at x = -12 and z = -17.
        shelf->transform().set_position({-18.0f + 2.0f * static_cast<float>(i % 20), 0.0f, -14.0f - 3.0f * (i / 20)});
    }
    // Runs on across shelves instead of starting again at each, so types and fill levels vary from
    // shelf to shelf as well as within one.
    int k = 0;
    std::vector<ShelfCompartment*> compartments;
    for (const engine::Ref<ItemShelf>& ref : ShopObjectManager::Instance()->itemShelves)
        if (ItemShelf* shelf = ref.Get())
            for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
                if (ShelfCompartment* compartment = c.Get()) {
                    compartment->SetItemType(TypeAt(k));
                    // The grid is rebuilt after the type changes and before capacity is read for
                    // the fill below.
                    compartment->RebuildSlotGrid();
                    // Every third compartment is asked to fill up and the others to half, rounded
                    // down: with a capacity of 9, k = 3 asks for 9 items and k = 4 for 4.
                    compartment->SpawnItems(k % 3 == 0 ? compartment->capacity : compartment->capacity / 2, true);
                    compartments.push_back(compartment);
                    ++k;
                }
    // 100 loose boxes.
    for (int i = 0; i < 100; ++i)
        if (ItemPackagingBox* box = RestockDeliveryManager::SpawnDeliveryBox(TypeAt(i * 7 + 3), 8, i % 4 == 0))
            box->transform().set_position({-10.0f + 0.6f * static_cast<float>(i % 20), 0.3f, 14.0f + 0.6f * (i / 20)});
    // 40 stored boxes on warehouse shelves.
    std::vector<WarehouseShelf*> warehouse;
    std::vector<ItemPackagingBox*> toStore;
    for (int s = 0; s < 10; ++s)
        if (auto* shelf = dynamic_cast<WarehouseShelf*>(ShopObjectManager::SpawnObject(ObjectType::WarehouseShelf))) {
            shelf->transform().set_position({-18.0f + 2.5f * static_cast<float>(s), 0.0f, -30.0f});
            warehouse.push_back(shelf);
        }
    for (int i = 0; i < 40; ++i)
        if (ItemPackagingBox* box = RestockDeliveryManager::SpawnDeliveryBox(TypeAt(i), 8, false))
            toStore.push_back(box);
    // Shelves and boxes spawned above are stepped for ten frames before any box is put into a
    // compartment.
    for (int i = 0; i < 10; ++i) engine::Runtime::Get().Step(kFrame);
    int stored = 0;
    // Moves on only when a box was really stored, so a box one compartment refuses is offered to
    // the next one.
    size_t next = 0;
    for (WarehouseShelf* shelf : warehouse)
        for (const engine::Ref<ShelfCompartment>& ref : shelf->GetCompartments())
            for (int j = 0; j < 4 && next < toStore.size(); ++j) {
                ItemPackagingBox* box = toStore[next];
                box->PutIntoCompartment(false, ref.Get());
                // A refusal ends this compartment's turn. Boxes no compartment takes are left out
                // of the `stored` counter, so a value below 40 shows that the set-up fell short.
                if (!box->isStoredOnShelf) break;
                ++stored;
                ++next;
            }
    for (int i = 0; i < 30; ++i) engine::Runtime::Get().Step(kFrame);

    std::vector<Employee*> workers;
    for (int i = 0; i < 8; ++i)
        if (Employee* w = BringIn(i, WorkerTask::RestockShelf)) workers.push_back(w);
    // The code below takes the first worker and a remainder by the number of compartments, so
    // neither list may be empty. The return also keeps the timed loop from being entered after the
    // error.
    if (workers.size() < 8 || compartments.empty()) {
        state.SkipWithError("the shop scene has fewer than 8 workers or no shelves");
        StopShopScene();
        return;
    }
    // Starts at 1 because worker 0 is the one deciding. The step of 37 spreads the others out:
    // with 100 compartments, workers 1, 2 and 3 head for 37, 74 and 11.
    for (size_t i = 1; i < workers.size(); ++i)
        workers[i]->target = compartments[(i * 37) % compartments.size()]->standPoint;
    Employee* deciding = workers.front();
    for (auto _ : state) {
        // Puts back what the previous decision may have changed on the worker, so that each pass
        // starts idle and with empty hands.
        deciding->useWarehouseBoxes = false;
        deciding->heldBox.Reset();
        deciding->state = WorkerState::Idle;
        deciding->DecideRestock();
        // Keeps the compiler from dropping the chosen box as an unused result.
        benchmark::DoNotOptimize(deciding->targetBox.Get());
    }
    state.counters["shelves"] = static_cast<double>(ShopObjectManager::Instance()->itemShelves.size());
    state.counters["loose"] = static_cast<double>(RestockDeliveryManager::GetBoxesWithItems(false).size());
    state.counters["stored"] = static_cast<double>(stored);
    StopShopScene();
}
BENCHMARK(BM_RestockDecision)->Unit(benchmark::kMicrosecond);

// Adds up the queues of all counters that still exist; the drain after closing runs until this
// reaches 0.
int QueuedCustomers() {
    int n = 0;
    for (const engine::Ref<CashCounter>& ref : ShopObjectManager::Instance()->cashCounters)
        if (const CashCounter* c = ref.Get()) n += c->GetQueueLength();
    return n;
}

// Counts customers that are both active and inside, so those still walking outside are not
// reported as stuck. Without a manager the count is 0.
int CustomersInside() {
    int n = 0;
    if (const CustomerManager* m = CustomerManager::Existing())
        for (const engine::Ref<Shopper>& ref : m->GetCustomers())
            if (const Shopper* c = ref.Get(); c && c->isActive && c->isInside) ++n;
    return n;
}

// The timer is paused for set-up and for the drain, so the reported time covers the day alone. The
// results live outside the loop because the counters are set after it; each pass overwrites them.
void BM_ShopDayHeadless(benchmark::State& state) {
    constexpr float kFrame = 0.1f;
    double speedup = 0.0, drain = 0.0, stuck = 0.0, checkouts = 0.0, seconds = 0.0, visited = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        StartShopScene(126u, kFrame);
        // The event raised next needs a bus, so one is added if the scene brought none.
        if (!engine::FindObjectOfType<EventBus>()) engine::GameObject::Create("EventBus")->AddComponent<EventBus>();
        EventBus::Raise<GameLoadedEvent>();
        // The day clock starts its day (the sign is turned to closed then).
        for (int i = 0; i < 10; ++i) engine::Runtime::Get().Step(kFrame);
        for (const engine::Ref<ItemShelf>& ref : ShopObjectManager::Instance()->itemShelves)
            if (ItemShelf* shelf = ref.Get()) {
                int k = 0;
                for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
                    if (ShelfCompartment* compartment = c.Get()) {
                        // k starts again at each shelf and only four types are used: six
                        // compartments get 0, 1, 2, 3, 0, 1. The delivered boxes below carry the
                        // same four, so their contents have shelves to go to.
                        compartment->SetItemType(TypeAt(k++ % 4));
                        compartment->RebuildSlotGrid();
                        compartment->SpawnItems(compartment->capacity / 2, true);
                    }
            }
        for (int i = 0; i < 8; ++i)
            if (ItemPackagingBox* box = RestockDeliveryManager::SpawnDeliveryBox(TypeAt(i % 4), 16, false))
                box->transform().set_position({-3.6f + 0.5f * static_cast<float>(i % 3), 0.3f, 7.4f + 0.4f * (i / 3)});
        // Set after the ten frames above, since the start of the day would turn the sign back to
        // closed.
        GameState::ShopSignOpen = true;
        GameState::ShopOpenedToday = true;
        BringIn(0, WorkerTask::ManCounter);
        BringIn(1, WorkerTask::RestockShelf);
        BringIn(2, WorkerTask::RestockShelf);
        // Headless: nothing is shown, so the screens' canvases are switched off.
        for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
            if (canvas->isRootCanvas()) canvas->gameObject().SetActive(false);
        // Read after set-up, while the closing figure is read after the drain, so the income
        // includes customers who pay after 21:00.
        const float moneyBefore = GameState::Money;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        // The cap of 20000 frames is 2000 game seconds, against about 7800 frames for a 780 s day,
        // so the loop ends even if the day does not.
        while (!DayTimeManager::IsDayEnded() && frames < 20000) {
            GameState::ShopOpenedToday = true;
            engine::Runtime::Get().Step(kFrame);
            ++frames;
        }
        const auto end = std::chrono::steady_clock::now();
        seconds = std::chrono::duration<double>(end - start).count();
        // Game seconds per real second: 7800 frames of 0.1 s done in 3.9 s give 200.
        speedup = frames * kFrame / seconds;

        state.PauseTiming();
        float after = 0.0f;
        // Gives up after 600 game seconds, so a drain near 600 means a queue that did not empty.
        // If nobody is queuing at closing time, no frame is run and the drain is 0.
        while (QueuedCustomers() > 0 && after < 600.0f) {
            engine::Runtime::Get().Step(kFrame);
            after += kFrame;
        }
        drain = after;
        for (float t = 0.0f; t < 120.0f && CustomersInside() > 0; t += kFrame) engine::Runtime::Get().Step(kFrame);
        stuck = CustomersInside();
        checkouts = GameState::Money - moneyBefore;
        visited = GameState::TodayReport.customersVisited;
        StopShopScene();
        // The loop expects a running timer when it goes round, and the next pass would begin by
        // pausing it.
        state.ResumeTiming();
    }
    state.counters["speedup"] = speedup;
    state.counters["day_s"] = seconds;
    state.counters["drain_s"] = drain;
    state.counters["stuck"] = stuck;
    state.counters["income"] = checkouts;
    state.counters["visited"] = visited;
}
// One iteration is fixed here; otherwise the library would choose the number of days to run by
// itself.
BENCHMARK(BM_ShopDayHeadless)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
