// A worker at the cash counter, resting, leaving the shop, and the rules by
// which it goes home once the day has ended.
#include "agents/CustomerManager.h"
#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "checkout/CashCounter.h"
#include "core/DayTimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "shop/ShopObjectManager.h"

namespace {

bool UnpaidCustomersInside() {
    const CustomerManager* customers = CustomerManager::Existing();
    return customers && customers->HasUnpaidCustomerInside();
}

}  // namespace

void Employee::GoToCounter() {
    hasArrived = false;
    // A counter this worker was still assigned to is given up first, so that
    // it does not stay reserved for a worker that went elsewhere.
    if (CashCounter* old = targetCounter.Get(); old && old->assignedWorker.Get() == this) old->AssignWorker(nullptr);
    targetCounter = ShopObjectManager::FindCounterForWorker();
    if (CashCounter* counter = targetCounter.Get()) {
        target = counter->playerStandPoint;
        counter->AssignWorker(this);
        RequestPath();
        state = WorkerState::WalkingToCounter;
    } else {
        target.Reset();
        GoRest();
        useWarehouseBoxes = false;
    }
}

void Employee::GoRest() {
    if (state == WorkerState::WalkingToRestOutside) return;
    if (currentPath) {
        currentPath->Release();
        currentPath.reset();
    }
    hasArrived = false;
    if (DayTimeManager::IsDayEnded()) {
        SetTask(WorkerTask::GoBackHome);
        ExitShop();
        return;
    }
    state = WorkerState::WalkingToRestOutside;
    stateTimer = 0.0f;
    target = WorkerManager::GetRestPoint(workerIndex);
    RequestPath();
}

void Employee::ExitShop() {
    target = CustomerManager::GetRandomExitPoint();
    RequestPath();
    state = WorkerState::ExitingShop;
    SetInteractColliderShown(false);
    SetRestMarkerShown(false);
}

void Employee::ReleaseFromCounter() {
    targetCounter.Reset();
    ChooseWork();
}

void Employee::PlayScanAnimation() {
    if (engine::Animator* a = mAnimator.Get()) a->SetTrigger("ScanItem");
}

void Employee::CheckGoHomeAfterCheckout(int customerInQueueCount) {
    if (!DayTimeManager::IsDayEnded()) return;
    const bool goHome = UnpaidCustomersInside() ? (customerInQueueCount <= 1 && leavesEarly) : customerInQueueCount < 2;
    if (!goHome) return;
    SetTask(WorkerTask::GoBackHome);
    ChooseWork();
}

void Employee::OnDayEnded() {
    if (task == WorkerTask::ManCounter) {
        // A counter worker without a counter (it went to rest) has no queue.
        const CashCounter* counter = targetCounter.Get();
        const int queue = counter ? counter->queueSpotCount : 0;
        if ((UnpaidCustomersInside() && !leavesEarly) || queue > 0) return;
        SetTask(WorkerTask::GoBackHome);
        ChooseWork();
    } else if (task != WorkerTask::Fired && leavesEarly) {
        SetTask(WorkerTask::GoBackHome);
    }
}
