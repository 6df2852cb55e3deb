#pragma once
// Employee: one worker agent of the fixed worker set. This holds the state
// the counter, the popups and the save code use; the work logic builds on it.
#include "agents/WorkerEnums.h"
#include "agents/WorkerSaveData.h"
#include "engine/core/Component.h"

class Employee : public engine::Component {
    ENGINE_COMPONENT(Employee)

    void SetTask(WorkerTask newTask) { task = newTask; }
    // Given the go-home task.
    void SendHome() { SetTask(WorkerTask::GoBackHome); }
    // The counter it mans lets it go (the worker decides again later).
    void ReleaseFromCounter() {}
    // The save record: ExitingShop while leaving, else Idle; task and pose.
    WorkerSaveData GetSaveData() const;

    // The talk with the player.
    void StartInteraction() { isInteracting = true; }
    void EndInteraction() { isInteracting = false; }
    void OnHoverEnter() {}
    void OnHoverExit() {}

    int workerIndex = 0;  // slot: profile, rest point and hired flag
    WorkerTask task = WorkerTask::Rest;
    WorkerTask keptTask = WorkerTask::Rest;
    WorkerState state = WorkerState::None;
    float scanActionTime = 1.5f;
    float checkoutActionTime = 1.5f;
    bool isInteracting = false;
    bool fillWithoutLabel = false;
};
