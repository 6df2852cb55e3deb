// A worker's save record: written and read back at its place with its task,
// and damaged or stale records read safely (leaving -> idle, going home ->
// resting before 21:00, parked or non-finite places -> an entrance point).
#include <cmath>
#include <limits>
#include <string>

#include "WorkerFloor.h"

using engine::Vector3;

namespace {

// Adds nothing to WorkerFloor; the derived class gives these tests their own suite name while they
// use that floor's helpers.
class WorkerSaveLoad : public WorkerFloor {};

}  // namespace

TEST_F(WorkerSaveLoad, ARecordBringsTheWorkerBackAtItsPlaceWithItsTask) {
    Employee* w = Hire(0, WorkerTask::RestockShelf);
    // The flag, the place and the facing are set on worker 0 but checked on worker 1, so they can
    // get there through the record alone.
    w->fillWithoutLabel = true;
    w->transform().SetPositionAndRotation({1.5f, 0.0f, 4.0f}, engine::LookRotation({1.0f, 0.0f, 0.0f}));
    const WorkerSaveData saved = w->GetSaveData();
    EXPECT_EQ(saved.state, WorkerState::Idle) << "a working worker is written as Idle";
    EXPECT_EQ(saved.task, WorkerTask::RestockShelf);

    // A second worker loads the record, so a field that LoadSaveData leaves out can't pass by
    // still holding the value Hire or the lines above gave it.
    Employee* back = Worker(1);
    back->Activate(true);
    back->gameObject().SetActive(true);
    back->LoadSaveData(saved);
    EXPECT_EQ(back->task, WorkerTask::RestockShelf);
    EXPECT_EQ(back->keptTask, WorkerTask::RestockShelf) << "kept for the next day";
    EXPECT_TRUE(back->fillWithoutLabel);
    EXPECT_LT(engine::Distance(back->transform().position(), {1.5f, 0.0f, 4.0f}), 1e-4f);
    EXPECT_LT(engine::Distance(back->transform().forward(), {1.0f, 0.0f, 0.0f}), 1e-3f);
    // The record says Idle, so the state right after loading proves little; the frames give the
    // worker time to reach a decision and act on the loaded task.
    RunFrames(45, kFrame);
    EXPECT_NE(back->state, WorkerState::Idle) << "it takes up its work again at its next decision";
}

TEST_F(WorkerSaveLoad, StaleAndDamagedRecordsReadSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One damaged or stale record and what must come out of it. The task is a plain int so a row
    // can hold a number that no task has.
    struct Row {
        WorkerState state;
        int task;
        Vector3 position;
        WorkerState wantState;
        WorkerTask wantTask;
        bool atEntrance;
    };
    // Place {1, 0, 4} is usable and must be kept; one bad coordinate is enough to send the worker
    // to the entrance, as with the nan in x or the 6000 in y.
    const Row rows[] = {
        {WorkerState::ExitingShop,
         int(WorkerTask::RestockShelf),
         {1, 0, 4},
         WorkerState::Idle,
         WorkerTask::RestockShelf,
         false},  // leaving
        {WorkerState::Idle, int(WorkerTask::GoBackHome), {1, 0, 4}, WorkerState::Idle, WorkerTask::Rest, false},
        {WorkerState::ManningCounter,
         int(WorkerTask::ManCounter),
         {1, 0, 4},
         WorkerState::Idle,
         WorkerTask::ManCounter,
         false},                                                                         // not written
        {WorkerState::Idle, 57, {1, 0, 4}, WorkerState::Idle, WorkerTask::Rest, false},  // no task
        {WorkerState::Idle,
         int(WorkerTask::Rest),
         {10000, 10000, 10000},
         WorkerState::Idle,
         WorkerTask::Rest,
         true},                                                                                              // parked
        {WorkerState::Idle, int(WorkerTask::Rest), {nan, 0, 4}, WorkerState::Idle, WorkerTask::Rest, true},  // damaged
        {WorkerState::Idle, int(WorkerTask::Rest), {1, 6000, 4}, WorkerState::Idle, WorkerTask::Rest, true},
    };
    int k = 0;
    for (const Row& row : rows) {
        // Rows count from 0 in the order above, so a failure in "row 3" is the record with task
        // 57.
        SCOPED_TRACE("row " + std::to_string(k++));
        WorkerSaveData data;
        data.state = row.state;
        data.task = static_cast<WorkerTask>(row.task);
        data.position = SerializableVector3(row.position.x, row.position.y, row.position.z);
        // A quaternion of length zero can't be normalised: dividing by its length gives NaN, which
        // the finite checks below would catch.
        data.rotation = SerializableQuaternion(0.0f, 0.0f, 0.0f, 0.0f);  // damaged too
        // The same worker takes each row in turn, so a load must also replace the state, task and
        // place left by the row before.
        Employee* w = Worker(0);
        w->Activate(true);
        w->gameObject().SetActive(true);
        w->LoadSaveData(data);
        EXPECT_EQ(w->state, row.wantState);
        EXPECT_EQ(w->task, row.wantTask);
        // Compared in both directions: a usable place must not be moved to an entrance point
        // either.
        EXPECT_EQ(IsAtExitPoint(w->transform().position()), row.atEntrance);
        const engine::Quaternion q = w->transform().rotation();
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w)) << "a usable rotation";
        // A few frames let the worker's own update run on the loaded values, where a leftover NaN
        // would spread into the position.
        RunFrames(3, kFrame);
        const Vector3 p = w->transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST_F(WorkerSaveLoad, AfterTwentyOneAGoingHomeRecordStaysGoingHome) {
    // The day has to end before the load: the same task read during the day turns into Rest, as
    // the GoBackHome row above shows.
    EndDay();
    WorkerSaveData data;
    data.task = WorkerTask::GoBackHome;
    data.state = WorkerState::ExitingShop;
    data.position = SerializableVector3(1.0f, 0.0f, 4.0f);
    data.rotation = SerializableQuaternion(0.0f, 0.0f, 0.0f, 1.0f);
    Employee* w = Worker(0);
    w->Activate(true);
    w->gameObject().SetActive(true);
    w->LoadSaveData(data);
    EXPECT_EQ(w->task, WorkerTask::GoBackHome);
    // Row 0 above turns this state into Idle; after the end of the day it has to survive the load.
    EXPECT_EQ(w->state, WorkerState::ExitingShop);
}
