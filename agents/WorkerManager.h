#pragma once
// WorkerManager: owns the fixed set of worker agents and their part of the save.
#include <vector>

#include "agents/WorkerEnums.h"
#include "agents/WorkerProfile.h"
#include "agents/WorkerSaveData.h"
#include "core/NewSingleton.h"

namespace engine {
class Transform;
}

class Employee;
class TrashBin;

class WorkerManager : public NewSingleton<WorkerManager> {
    ENGINE_COMPONENT(WorkerManager)

    // One record per known worker, hired or not, handed to the store.
    static void SaveWorkers();
    // Every worker, last to first, gets the go-home task.
    static void SendAllWorkersHome();
    // The summed daily salary of the hired workers (the bills charge it).
    // No worker has a salary yet, so it is 0.
    static float GetTotalSalary();

    // The profile of a worker slot; a default profile outside the list.
    static WorkerProfile GetWorkerProfile(int index);
    // The rest point of a worker slot; none outside the list.
    static engine::Transform* GetRestPoint(int index);
    // The agents in worker-index order (empty without a manager).
    static const std::vector<engine::Ref<Employee>>& GetWorkers();
    // Workers in play, counted on each call.
    static int GetActiveWorkerCount();
    // The global walking speed factor (1 without a manager).
    static float GetSpeedFactor();
    // The manager found in the scene, without making one.
    static WorkerManager* Existing();

    std::vector<WorkerProfile> profiles;  // by worker index
    engine::Ref<engine::Transform> workersRoot;
    engine::Ref<TrashBin> defaultTrashBin;
    std::vector<engine::Ref<engine::Transform>> restPoints;  // by worker index
    std::vector<engine::Ref<Employee>> workers;              // in worker-index order
    std::vector<WorkerSaveData> savedWorkers;
    float WorkerSpeedFactor = 1.0f;  // 1, or 1.3 once the speed-up is applied
};
