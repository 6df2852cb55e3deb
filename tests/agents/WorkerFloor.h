/*
 * Loads the shop scene, lays out a new game in it and hands each test the live customer manager,
 * worker manager and first cash counter. SetUp has to finish first, since the helpers use the
 * pointers it fills. Hire then puts a worker on the floor, RunUntil steps real frames until a
 * condition holds, and EndDay drives the clock to closing time. The raw pointers belong to the
 * scene and are good only while its objects live.
 */
#pragma once
// The shop scene of a new game with its worker set, for the worker tests: the
// real floor, navigation mesh, counter, shelves, warehouse shelf and bins.
#include <gtest/gtest.h>

#include <functional>

#include "agents/CustomerManager.h"
#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "checkout/CashCounter.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineTest.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "agents/CharacterCustomizer.h"
#include "agents/CharacterInteractProxy.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"
#include "shop/TrashBin.h"
#include "shop/WarehouseShelf.h"

class WorkerFloor : public engine::testing::EngineTest {
protected:
    // At 0.05 s a frame, 20 frames make one simulated second, so a limit of 120 s in RunUntil is
    // about 2400 frames.
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::Seed(25u);
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        RunFrames(1, kFrame);
        ShopObjectManager::SetUpNewGameLayout();
        RunFrames(2, kFrame);
        // Waits until the navigation obstacles match the new layout, for at most 30 frames, so a
        // mesh that never settles cannot hang the test.
        for (int i = 0; i < 30 && !engine::NavSystem::Get().obstaclesUpToDate(); ++i) RunFrames(1, kFrame);
        customers = CustomerManager::Existing();
        ASSERT_NE(customers, nullptr);
        customers->spawningDisabled = true;
        manager = WorkerManager::Existing();
        ASSERT_NE(manager, nullptr);
        // Tests hire workers 0 to 2, so three must exist.
        ASSERT_GE(manager->workers.size(), 3u);
        ShopObjectManager* registry = ShopObjectManager::Instance();
        ASSERT_FALSE(registry->cashCounters.empty());
        counter = registry->cashCounters.front().Get();
        ASSERT_NE(counter, nullptr);
    }

    // The index is not checked; SetUp vouches for 0 to 2 only.
    Employee* Worker(int index) { return manager->workers[static_cast<size_t>(index)].Get(); }

    // Hired and brought into the shop with the task.
    Employee* Hire(int index, WorkerTask task) {
        // The hired flag and the kept task are in place before Activate runs.
        GameState::SetWorkerHired(index, true);
        Employee* w = Worker(index);
        w->keptTask = task;
        w->Activate(false);
        w->gameObject().SetActive(true);
        return w;
    }

    // Runs frames until `done` (true) or the time is up (false).
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each frame and once more after the last one, so a change
        // in the final frame still counts. With 0.1 s, two frames run and up to three tests are
        // made.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (done()) return true;
            RunFrames(1, kFrame);
        }
        return done();
    }

    // The clock runs to 21:00 (an hour a frame).
    void EndDay() {
        // The clock runs once a game is in place.
        if (!engine::FindObjectOfType<EventBus>()) engine::GameObject::Create("EventBus")->AddComponent<EventBus>();
        EventBus::Raise<GameLoadedEvent>();
        RunFrames(2, kFrame);
        GameState::ShopOpenedToday = true;
        DayTimeManager* day = DayTimeManager::Instance();
        ASSERT_NE(day, nullptr);
        // The speed is kept so that the frames after EndDay run at the normal pace again.
        const float speed = day->clockSpeed;
        day->clockSpeed = 100000.0f;
        for (int i = 0; i < 20 && !DayTimeManager::IsDayEnded(); ++i) {
            // Set again before each frame, so the clock finds it true even if something in the
            // last frame cleared it.
            GameState::ShopOpenedToday = true;
            RunFrames(1, kFrame);
        }
        day->clockSpeed = speed;
        // A failed assertion leaves only EndDay; the calling test goes on unless it checks for the
        // failure itself.
        ASSERT_TRUE(DayTimeManager::IsDayEnded()) << "hour " << DayTimeManager::GetHour();
    }

    // Within 1 cm of a live exit point counts as being there; emptied references are skipped. The
    // customer manager must exist.
    static bool IsAtExitPoint(const engine::Vector3& p) {
        const CustomerManager* m = CustomerManager::Existing();
        for (const engine::Ref<engine::Transform>& ref : m->exitPoints)
            if (const engine::Transform* e = ref.Get(); e && engine::Distance(e->position(), p) < 0.01f) return true;
        return false;
    }

    CustomerManager* customers = nullptr;
    WorkerManager* manager = nullptr;
    CashCounter* counter = nullptr;
};
