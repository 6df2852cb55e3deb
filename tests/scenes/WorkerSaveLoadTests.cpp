// Workers saved and loaded through the game's own menus (the manager's side):
// hired flags and worker records come back, a worker is brought back only
// once however often the load event comes, records past the worker list are
// ignored and a record with no usable place starts at an exit point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GameFlowFixture.h"
#include "agents/CustomerManager.h"
#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

using engine::Vector3;

namespace {

class WorkerSaveLoad : public GameFlowTest {
protected:
    void NewGame() {
        StartNewGameFromTitle();
        Take();
        if (CustomerManager* customers = CustomerManager::Existing()) customers->spawningDisabled = true;
    }
    void Take() {
        manager = WorkerManager::Existing();
        ASSERT_NE(manager, nullptr);
        ASSERT_GE(manager->workers.size(), 4u);
    }
    void Hire(int index, WorkerTask task) {
        GameState::SetWorkerHired(index, true);
        manager->ActivateWorker(index, true);
        Worker(index)->SetTask(task);
        Worker(index)->keptTask = task;
    }
    void SaveAndLoadThroughTheMenus() {
        SaveIntoSlotAndLeave(2);
        if (HasFatalFailure()) return;
        LoadSlotTwo();
    }
    void LoadSlotTwo() {
        LoadSlotFromTitle(2);
        Take();
    }
    Employee* Worker(int i) const { return manager->workers.at(static_cast<size_t>(i)).Get(); }
    static bool AtAnExitPoint(const Vector3& at) {
        for (const auto& p : CustomerManager::Existing()->exitPoints)
            if (p.Get() && glm::distance(p->position(), at) < 0.5f) return true;
        return false;
    }

    WorkerManager* manager = nullptr;
};

}  // namespace

TEST_F(WorkerSaveLoad, HiredWorkersComeBackWithTheirTasksOnceOnly) {
    NewGame();
    Hire(0, WorkerTask::RestockShelf);
    Hire(2, WorkerTask::Rest);
    Worker(0)->fillWithoutLabel = true;
    RunFor(4.0f);  // under way from the street
    const Vector3 at0 = Worker(0)->transform().position();
    const Vector3 at2 = Worker(2)->transform().position();

    SaveAndLoadThroughTheMenus();
    RunFor(0.1f);
    EXPECT_TRUE(GameState::IsWorkerHired(0));
    EXPECT_FALSE(GameState::IsWorkerHired(1));
    EXPECT_TRUE(GameState::IsWorkerHired(2));
    ASSERT_EQ(GameState::SavedWorkers.size(), manager->workers.size()) << "a record per worker, hired or not";
    EXPECT_TRUE(Worker(0)->IsActive());
    EXPECT_FALSE(Worker(1)->IsActive());
    EXPECT_TRUE(Worker(2)->IsActive());
    EXPECT_EQ(Worker(0)->keptTask, WorkerTask::RestockShelf);
    EXPECT_TRUE(Worker(0)->fillWithoutLabel);
    EXPECT_EQ(Worker(2)->keptTask, WorkerTask::Rest);
    EXPECT_LT(glm::distance(Worker(0)->transform().position(), at0), 0.6f);
    EXPECT_LT(glm::distance(Worker(2)->transform().position(), at2), 0.6f);

    // The staged rebuild raises the load event again: nobody is brought
    // back a second time (which would put them at an exit point, resting).
    Worker(0)->SetTask(WorkerTask::ManCounter);
    Worker(0)->keptTask = WorkerTask::ManCounter;
    RunFor(1.0f);
    const Vector3 walked = Worker(0)->transform().position();
    EventBus::Raise<GameLoadedEvent>();
    RunFor(0.2f);
    EXPECT_EQ(Worker(0)->keptTask, WorkerTask::ManCounter);
    EXPECT_LT(glm::distance(Worker(0)->transform().position(), walked), 0.6f);
}

TEST_F(WorkerSaveLoad, RecordsPastTheListAreIgnoredAndAPlacelessRecordStartsAtAnExit) {
    NewGame();
    const size_t count = manager->workers.size();
    std::vector<WorkerSaveData> records(count + 3);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].task = WorkerTask::Rest;
        records[i].position = SerializableVector3(-1.0f + 0.5f * static_cast<float>(i % 6), 0.0f, 4.0f);
        records[i].rotation = SerializableQuaternion(0.0f, 0.0f, 0.0f, 1.0f);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    records[0].position = SerializableVector3(0.0f, 0.0f, 4.0f);
    records[1].position = SerializableVector3(10000.0f, 10000.0f, 10000.0f);  // parked
    records[2].state = WorkerState::ExitingShop;
    records[2].task = WorkerTask::GoBackHome;
    records[3].rotation = SerializableQuaternion(0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i) GameState::SetWorkerHired(i, true);
    GameState::SavedWorkers = records;
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(2));

    builder->LoadGameScene(GameBuilder::kTitleScene, -1);
    RunFor(3.5f);
    LoadSlotTwo();
    RunFor(0.05f);

    EXPECT_EQ(WorkerManager::GetActiveWorkerCount(), 4);
    EXPECT_LT(glm::distance(Worker(0)->transform().position(), Vector3(0.0f, 0.0f, 4.0f)), 0.6f);
    EXPECT_TRUE(AtAnExitPoint(Worker(1)->transform().position())) << "saved parked";
    EXPECT_EQ(Worker(2)->task, WorkerTask::Rest) << "leaving before day end comes back resting";
    EXPECT_NE(Worker(2)->state, WorkerState::ExitingShop);
    const engine::Quaternion r3 = Worker(3)->transform().rotation();
    EXPECT_TRUE(std::isfinite(r3.w) && std::fabs(glm::length(glm::vec4(r3.x, r3.y, r3.z, r3.w)) - 1.0f) < 1e-3f);
    EXPECT_LT(glm::distance(Worker(3)->transform().position(), records[3].position.Info()), 0.6f);
    EXPECT_FALSE(log().Contains("WorkerManager::ActivateWorker")) << log().Dump();

    // A file cannot hold a position that is not a number; a record in the
    // store can: it starts at an exit point too.
    Worker(0)->Deactivate();
    GameState::SavedWorkers[0].position = SerializableVector3(nan, 0.0f, 4.0f);
    manager->isRestored = false;
    EventBus::Raise<GameLoadedEvent>();
    RunFor(0.1f);
    ASSERT_TRUE(Worker(0)->IsActive());
    EXPECT_TRUE(AtAnExitPoint(Worker(0)->transform().position()));
}
