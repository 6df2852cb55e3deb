#pragma once
// WorkerManager: owns the shop's fixed set of worker agents (every child of
// workersRoot, its child position being its worker index) and their profiles.
//
// - Start: every worker is switched off, gets its look and is parked.
// - ActivateWorker(index, resetTask): after day end nothing (the worker comes
//   the next day); otherwise the worker is activated and switched on.
// - New day: every worker is deactivated; every hired one is activated with
//   its kept task and a start-of-day rush (a multiplier drawn from rushMin + 1
//   .. rushMax + 5 of its profile) that ends after 1.65 s; the achievement
//   of the active worker count is checked.
// - Day end: every hired worker gets Employee::OnDayEnded.
// - GameLoadedEvent: only the first one while the shop scene exists; after
//   0.02 s every hired, inactive worker is activated (before day end only)
//   and takes its saved record, when the save has one at its index.
// - ApplyWorkerSpeedBoost: once per shop scene, before the manager starts
//   (the scene's builder calls it): factor 1.3, the manager's own copy of the
//   profiles gets its times divided by 1.3 and leavesEarly cleared. The
//   loaded designer data is never touched.
// - SaveWorkers: one record per worker, hired or not, into the game state.
#include <string>
#include <vector>

#include "agents/WorkerEnums.h"
#include "agents/WorkerProfile.h"
#include "agents/WorkerSaveData.h"
#include "core/NewSingleton.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
class Employee;
class TrashBin;
class GameLoadedEvent;
class NewDayStartedEvent;
class DayEndedEvent;

class WorkerManager : public NewSingleton<WorkerManager> {
    ENGINE_COMPONENT(WorkerManager)

    // --- designer values (the scene's builder sets them) ---------------------------
    bool isRestored = false;
    std::vector<WorkerProfile> profiles;  // by worker index: the manager's own copy
    engine::Ref<engine::Transform> workersRoot;
    engine::Ref<TrashBin> defaultTrashBin;  // a fixed bin of the scene
    std::vector<engine::Ref<engine::Transform>> restPoints;
    std::vector<std::string> taskNameTerms;  // by task number

    // --- state ------------------------------------------------------------------
    float totalSalary = 0.0f;
    std::vector<engine::Ref<Employee>> workers;  // in worker-index order
    std::vector<WorkerSaveData> savedWorkers;
    float WorkerSpeedFactor = 1.0f;

    static constexpr float kSpeedBoost = 1.3f;
    static constexpr float kRushSeconds = 1.65f;
    static constexpr float kRestoreDelay = 0.02f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ActivateWorker(int index, bool resetTask);
    // Recomputes and returns the summed daily salary of the hired workers.
    static float GetTotalSalary();
    // A default profile and no rest point for an index outside the lists.
    static WorkerProfile GetWorkerProfile(int index);
    static engine::Transform* GetRestPoint(int index);
    static const std::vector<engine::Ref<Employee>>& GetWorkers();
    static int GetActiveWorkerCount();
    // "-" for a task number not below the term count (GoBackHome, Fired).
    static std::string GetTaskName(WorkerTask task);
    static void SendAllWorkersHome();
    static void SaveWorkers();
    void ApplyWorkerSpeedBoost();
    // The factor of the existing manager; 1 without one.
    static float GetSpeedFactor();
    // The existing manager, or none (never creates one).
    static WorkerManager* Existing();

    void OnGameLoaded(const GameLoadedEvent& evt);
    void OnNewDayStarted(const NewDayStartedEvent& evt);
    void OnDayEnded(const DayEndedEvent& evt);

private:
    engine::Routine RestoreWorkers();
    engine::Routine EndRush();
    bool boosted_ = false;
};
