/*
 * Runs the shop's workers through a game day in answer to the loaded, new-day and day-ended
 * events. Workers, profiles, rest points and the hired flags in the game state are matched by one
 * index, so the lists must keep the same order. Start fills the worker list, and the handlers find
 * nobody to act on before that. Hired workers then come on either through the delayed restore
 * after a load or through the new-day handler. The static functions reach the manager through
 * Existing and settle for a neutral result when there is none.
 */
#include "agents/WorkerManager.h"

#include <algorithm>

#include "agents/Employee.h"
#include "checkout/AchievementManager.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Random.h"
#include "shop/ShopObjectManager.h"
#include "shop/TrashBin.h"

namespace {

// Gives null both for an index outside the list and for a slot without a worker, so callers need
// only one test.
Employee* WorkerAt(const std::vector<engine::Ref<Employee>>& workers, int index) {
    if (index < 0 || index >= static_cast<int>(workers.size())) return nullptr;
    return workers[static_cast<size_t>(index)].Get();
}

}  // namespace

// Tries the cached instance first and searches the scene only when that is empty, storing the find
// so that later calls skip the search. While the game is quitting no search is made, so callers
// must cope with null.
WorkerManager* WorkerManager::Existing() {
    if (WorkerManager* m = InstanceClone().Get()) return m;
    if (IsQuitting()) return nullptr;
    WorkerManager* found = engine::FindObjectOfType<WorkerManager>();
    if (found) InstanceClone() = found;
    return found;
}

float WorkerManager::GetSpeedFactor() {
    const WorkerManager* manager = Existing();
    return manager ? manager->WorkerSpeedFactor : 1.0f;
}

void WorkerManager::Start() {
    // The default bin is not one of the shop's bins: it woke (and joined the
    // registry's bin list) with the scene; workers go to it only when no
    // registered bin will do.
    if (TrashBin* bin = defaultTrashBin.Get()) ShopObjectManager::RemoveTrashBin(bin);
    workers.clear();
    if (engine::Transform* root = workersRoot.Get())
        for (engine::Transform* child : root->children()) {
            Employee* worker = child->gameObject().GetComponent<Employee>();
            // The slot is added even when the component is missing. Skipping it would shift every
            // later worker onto its neighbour's profile and rest point.
            workers.emplace_back(worker);
            if (!worker) {
                engine::Log::Errorf("WorkerManager: child '{}' of the workers' root has no worker agent",
                                    child->gameObject().name());
                continue;
            }
            // Everyone starts switched off, hired or not; ActivateWorker and RestoreWorkers switch
            // the hired ones on.
            child->gameObject().SetActive(false);
            worker->ApplyLook();
            worker->Park();
        }
    // A mismatch is logged but does not stop the scene. The lookups by index check their own
    // bounds, so a worker past the shorter list gets a default profile or no rest point.
    if (workers.size() != profiles.size() || workers.size() != restPoints.size())
        engine::Log::Errorf("WorkerManager: {} workers, {} profiles and {} rest points; each worker needs one of each",
                            workers.size(), profiles.size(), restPoints.size());
}

void WorkerManager::OnEnable() {
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &WorkerManager::OnGameLoaded));
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &WorkerManager::OnNewDayStarted));
    EventBus::AddListener(EventDelegate<DayEndedEvent>(this, &WorkerManager::OnDayEnded));
}

void WorkerManager::OnDisable() {
    // During teardown the bus may go first, and then there is no listener list left to leave.
    if (!EventBus::InstanceClone().Get()) return;
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &WorkerManager::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &WorkerManager::OnNewDayStarted));
    EventBus::RemoveListener(EventDelegate<DayEndedEvent>(this, &WorkerManager::OnDayEnded));
}

void WorkerManager::ActivateWorker(int index, bool resetTask) {
    if (DayTimeManager::IsDayEnded()) return;
    Employee* worker = WorkerAt(workers, index);
    if (!worker) {
        engine::Log::Errorf("WorkerManager::ActivateWorker: no worker {} (the scene has {})", index, workers.size());
        return;
    }
    worker->Activate(resetTask);
    worker->gameObject().SetActive(true);
    // The result is dropped on purpose: the call is there to refresh the stored totalSalary.
    GetTotalSalary();
}

// Goes by the hired flags, not by who is active, so a hired worker who has gone home still counts.
// Hired salaries of 50 and 80 store and return 130.
float WorkerManager::GetTotalSalary() {
    WorkerManager* manager = Existing();
    if (!manager) return 0.0f;
    float sum = 0.0f;
    for (size_t i = 0; i < manager->profiles.size(); ++i)
        if (GameState::IsWorkerHired(static_cast<int>(i))) sum += manager->profiles[i].salaryPerDay;
    manager->totalSalary = sum;
    return sum;
}

// Returns a copy, so changing the result leaves the manager's list as it is. A bad index is logged
// here, while GetRestPoint stays silent about one.
WorkerProfile WorkerManager::GetWorkerProfile(int index) {
    const WorkerManager* manager = Existing();
    if (!manager || index < 0 || index >= static_cast<int>(manager->profiles.size())) {
        engine::Log::Errorf("WorkerManager::GetWorkerProfile: no profile {}", index);
        return WorkerProfile{};
    }
    return manager->profiles[static_cast<size_t>(index)];
}

engine::Transform* WorkerManager::GetRestPoint(int index) {
    const WorkerManager* manager = Existing();
    if (!manager || index < 0 || index >= static_cast<int>(manager->restPoints.size())) return nullptr;
    return manager->restPoints[static_cast<size_t>(index)].Get();
}

// The static empty list gives the reference something to point to when there is no manager.
// Otherwise callers see the live list, including slots that hold no worker.
const std::vector<engine::Ref<Employee>>& WorkerManager::GetWorkers() {
    static const std::vector<engine::Ref<Employee>> none;
    const WorkerManager* manager = Existing();
    return manager ? manager->workers : none;
}

int WorkerManager::GetActiveWorkerCount() {
    int count = 0;
    for (const engine::Ref<Employee>& ref : GetWorkers())
        if (const Employee* worker = ref.Get(); worker && worker->IsActive()) ++count;
    return count;
}

std::string WorkerManager::GetTaskName(WorkerTask task) {
    const WorkerManager* manager = Existing();
    const int number = static_cast<int>(task);
    if (!manager || number < 0 || number >= static_cast<int>(manager->taskNameTerms.size())) return "-";
    return engine::Localization::Get(manager->taskNameTerms[static_cast<size_t>(number)]);
}

void WorkerManager::SendAllWorkersHome() {
    WorkerManager* manager = Existing();
    if (!manager) return;
    // By index, last first; a worker's step may not change the list, but
    // each is looked up afresh.
    for (int i = static_cast<int>(manager->workers.size()) - 1; i >= 0; --i)
        if (Employee* worker = WorkerAt(manager->workers, i)) worker->SendHome();
}

void WorkerManager::SaveWorkers() {
    WorkerManager* manager = Existing();
    if (!manager) return;
    // Without the clear, each save would append another full set of records.
    manager->savedWorkers.clear();
    for (const engine::Ref<Employee>& ref : manager->workers)
        if (const Employee* worker = ref.Get()) manager->savedWorkers.push_back(worker->GetSaveData());
    GameState::SavedWorkers = manager->savedWorkers;
}

void WorkerManager::ApplyWorkerSpeedBoost() {
    // Once per scene: the profiles here are this manager's copy, so a second
    // call must not divide them again.
    if (boosted_) return;
    boosted_ = true;
    // WorkerProfile reads this factor to show icons for the unboosted time, so it must change
    // together with the division below. A checkout time of 1.95 s becomes 1.5 s.
    WorkerSpeedFactor = kSpeedBoost;
    for (WorkerProfile& profile : profiles) {
        profile.checkoutTime /= kSpeedBoost;
        profile.restockTime /= kSpeedBoost;
        profile.leavesEarly = false;
    }
    // Workers already at work are told to take over the new times. When the call comes before
    // Start, the list is still empty and nothing happens here.
    for (const engine::Ref<Employee>& ref : workers)
        if (Employee* worker = ref.Get(); worker && worker->IsActive()) worker->ApplyProfile();
}

void WorkerManager::OnNewDayStarted(const NewDayStartedEvent&) {
    // Everyone is deactivated first, so that a worker who is no longer hired does not stay on from
    // the day before.
    for (const engine::Ref<Employee>& ref : workers)
        if (Employee* worker = ref.Get()) worker->Deactivate();
    for (int i = 0; i < static_cast<int>(workers.size()); ++i) {
        if (!GameState::IsWorkerHired(i)) continue;
        ActivateWorker(i, false);
        Employee* worker = WorkerAt(workers, i);
        if (!worker || i >= static_cast<int>(profiles.size())) continue;
        const WorkerProfile& p = profiles[static_cast<size_t>(i)];
        // Because of the offsets, a profile with both bounds at 0 still draws a multiplier between
        // 1 and 5.
        worker->SetExtraSpeed(engine::Random::Range(p.rushMin + 1.0f, p.rushMax + 5.0f));
    }
    // Counted only after the loop, since the workers were all deactivated at the top.
    AchievementManager::CheckWorkerCount(GetActiveWorkerCount());
    StartRoutine(EndRush());
}

// Keeps no record of who was sped up; after the wait it restores the speed of every worker in the
// list.
engine::Routine WorkerManager::EndRush() {
    co_await engine::Wait(kRushSeconds);
    for (const engine::Ref<Employee>& ref : workers)
        if (Employee* worker = ref.Get()) worker->RestoreSpeed();
}

void WorkerManager::OnDayEnded(const DayEndedEvent&) {
    for (int i = 0; i < static_cast<int>(workers.size()); ++i)
        if (GameState::IsWorkerHired(i))
            if (Employee* worker = WorkerAt(workers, i)) worker->OnDayEnded();
}

void WorkerManager::OnGameLoaded(const GameLoadedEvent&) {
    // The staged layout rebuild raises the event a second time.
    if (isRestored) return;
    // Set before the routine's wait, so a second event within that delay cannot start another
    // restore.
    isRestored = true;
    savedWorkers = GameState::SavedWorkers;
    StartRoutine(RestoreWorkers());
}

engine::Routine WorkerManager::RestoreWorkers() {
    co_await engine::Wait(kRestoreDelay);
    // Asked after the wait, and asked here at all because the loop calls Activate directly and so
    // passes by the same check in ActivateWorker.
    if (DayTimeManager::IsDayEnded()) co_return;
    for (int i = 0; i < static_cast<int>(workers.size()); ++i) {
        Employee* worker = WorkerAt(workers, i);
        // A worker that became active during the wait, for example through a new day, is left
        // alone; loading the record would overwrite what it is doing.
        if (!worker || worker->IsActive() || !GameState::IsWorkerHired(i)) continue;
        // Activation with a task reset comes before the record is loaded, so the saved values have
        // the last word.
        worker->Activate(true);
        // Records past the worker list have no worker and are ignored.
        if (i < static_cast<int>(savedWorkers.size())) worker->LoadSaveData(savedWorkers[static_cast<size_t>(i)]);
        worker->gameObject().SetActive(true);
    }
}
