#include "agents/WorkerManager.h"

#include "agents/Employee.h"
#include "core/GameState.h"

void WorkerManager::SaveWorkers() {
    WorkerManager* manager = Instance();
    if (!manager) return;
    manager->savedWorkers.clear();
    for (const engine::Ref<Employee>& ref : manager->workers)
        if (const Employee* worker = ref.Get()) manager->savedWorkers.push_back(worker->GetSaveData());
    GameState::SavedWorkers = manager->savedWorkers;
}

void WorkerManager::SendAllWorkersHome() {
    WorkerManager* manager = Instance();
    if (!manager) return;
    for (auto it = manager->workers.rbegin(); it != manager->workers.rend(); ++it)
        if (Employee* worker = it->Get()) worker->SendHome();
}

float WorkerManager::GetTotalSalary() { return 0.0f; }
