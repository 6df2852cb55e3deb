#include "agents/WorkerManager.h"

#include "agents/Employee.h"
#include "core/GameState.h"
#include "engine/core/Transform.h"

float WorkerManager::GetSpeedFactor() {
    const WorkerManager* m = Existing();
    return m ? m->WorkerSpeedFactor : 1.0f;
}

WorkerManager* WorkerManager::Existing() {
    if (WorkerManager* m = InstanceClone().Get()) return m;
    if (IsQuitting()) return nullptr;
    WorkerManager* found = engine::FindObjectOfType<WorkerManager>();
    if (found) InstanceClone() = found;
    return found;
}

void WorkerManager::SaveWorkers() {
    WorkerManager* manager = Existing();
    if (!manager) return;
    manager->savedWorkers.clear();
    for (const engine::Ref<Employee>& ref : manager->workers)
        if (const Employee* worker = ref.Get()) manager->savedWorkers.push_back(worker->GetSaveData());
    GameState::SavedWorkers = manager->savedWorkers;
}

void WorkerManager::SendAllWorkersHome() {
    WorkerManager* manager = Existing();
    if (!manager) return;
    for (auto it = manager->workers.rbegin(); it != manager->workers.rend(); ++it)
        if (Employee* worker = it->Get()) worker->SendHome();
}

float WorkerManager::GetTotalSalary() { return 0.0f; }

WorkerProfile WorkerManager::GetWorkerProfile(int index) {
    const WorkerManager* m = Existing();
    if (!m || index < 0 || index >= static_cast<int>(m->profiles.size())) return WorkerProfile{};
    return m->profiles[static_cast<size_t>(index)];
}

engine::Transform* WorkerManager::GetRestPoint(int index) {
    const WorkerManager* m = Existing();
    if (!m || index < 0 || index >= static_cast<int>(m->restPoints.size())) return nullptr;
    return m->restPoints[static_cast<size_t>(index)].Get();
}

const std::vector<engine::Ref<Employee>>& WorkerManager::GetWorkers() {
    static const std::vector<engine::Ref<Employee>> kNone;
    const WorkerManager* m = Existing();
    return m ? m->workers : kNone;
}

int WorkerManager::GetActiveWorkerCount() {
    int count = 0;
    for (const engine::Ref<Employee>& ref : GetWorkers())
        if (const Employee* w = ref.Get(); w && w->m_IsActive) ++count;
    return count;
}
