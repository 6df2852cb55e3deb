#pragma once
// WorkerManager: owns the fixed set of worker agents and their part of the save.
#include <vector>

#include "agents/WorkerSaveData.h"
#include "core/NewSingleton.h"

class Employee;

class WorkerManager : public NewSingleton<WorkerManager> {
    ENGINE_COMPONENT(WorkerManager)

    // One record per known worker, hired or not, handed to the store.
    static void SaveWorkers();
    // Every worker, last to first, gets the go-home task.
    static void SendAllWorkersHome();
    // The summed daily salary of the hired workers (the bills charge it).
    // No worker has a salary yet, so it is 0.
    static float GetTotalSalary();

    std::vector<engine::Ref<Employee>> workers;  // in worker-index order
    std::vector<WorkerSaveData> savedWorkers;
};
