// A worker's lifecycle: activation and deactivation, look and profile, the
// task, firing, the start-of-day rush, the talk with the player, save and load.
#include "agents/Employee.h"

#include <cmath>

#include "agents/CharacterCustomizer.h"
#include "agents/CharacterInteractProxy.h"
#include "agents/CustomerManager.h"
#include "agents/WorkerCommandPopup.h"
#include "agents/WorkerManager.h"
#include "core/DayTimeManager.h"
#include "core/GameState.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"

namespace {

// The rotation looking along the horizontal part of `direction`; `fallback`
// when that part is (almost) zero.
engine::Quaternion FlatLookOr(engine::Vector3 direction, const engine::Quaternion& fallback) {
    // Dropping the height keeps the worker upright when the other point is higher or lower. A
    // direction such as (0, 3, 0) has nothing left after this and gives the fallback, since no
    // heading can be made from it.
    direction.y = 0.0f;
    if (engine::SqrMagnitude(direction) < 1e-10f) return fallback;
    return engine::LookRotation(direction, engine::Vector3Up());
}

}  // namespace

// --- helpers -------------------------------------------------------------------------------

void Employee::SetInteractColliderShown(bool isShown) {
    if (CharacterInteractProxy* proxy = interactProxy.Get()) proxy->gameObject().SetActive(isShown);
}

void Employee::SetRestMarkerShown(bool isShown) {
    if (engine::GameObject* marker = restMarker.Get()) marker->SetActive(isShown);
}

void Employee::SetAnimBool(const char* name, bool value) {
    if (engine::Animator* a = mAnimator.Get()) a->SetBool(name, value);
}

ItemPackagingBox* Employee::GetTargetBox() const { return targetBox.Get(); }

bool Employee::IsTargeting(const engine::Vector3& point) const {
    // Asks about the other active workers, not this one: true when one of them has a target within
    // 0.1 units of the point.
    for (const engine::Ref<Employee>& ref : WorkerManager::GetWorkers()) {
        const Employee* other = ref.Get();
        if (!other || other == this || !other->m_IsActive) continue;
        const engine::Transform* t = other->target.Get();
        if (t && engine::Distance(t->position(), point) <= 0.1f) return true;
    }
    return false;
}

bool Employee::OtherWorkerTargetsBox(const ItemPackagingBox* box) const {
    // Expects a real box. A null argument would compare equal to the empty targetBox of another
    // active worker and give true.
    for (const engine::Ref<Employee>& ref : WorkerManager::GetWorkers()) {
        const Employee* other = ref.Get();
        if (other && other != this && other->m_IsActive && other->targetBox.Get() == box) return true;
    }
    return false;
}

// --- lifecycle -----------------------------------------------------------------------------

void Employee::Activate(bool resetTask) {
    m_IsActive = true;
    SetInteractColliderShown(true);
    SetRestMarkerShown(false);
    ApplyLook();
    ApplyProfile();
    restMarkerHandled = false;
    // The worker enters the shop at a random exit point, and targetRotation is set to match so
    // that it doesn't turn away from its starting pose.
    target = CustomerManager::GetRandomExitPoint();
    if (const engine::Transform* exit = target.Get()) {
        transform().SetPositionAndRotation(exit->position(), exit->rotation());
        targetRotation = exit->rotation();
    }
    lastPosition = transform().position();
    targetBox.Reset();
    heldBox.Reset();
    targetCounter.Reset();
    // With resetTask false the worker resumes keptTask. If that was RestockShelf, for example, the
    // rest marker counts as handled already.
    if (resetTask) {
        task = keptTask = WorkerTask::Rest;
    } else {
        task = keptTask;
        if (task != WorkerTask::Rest) restMarkerHandled = true;
    }
    state = WorkerState::Idle;
    stateTimer = 10.0f;  // the first update already chooses work
    SetAnimBool("HoldingBag", false);
    SetAnimBool("HandingOverCash", false);
}

void Employee::ApplyLook() {
    CharacterCustomizer* look = lookCustomizer.Get();
    // An initialised look is left alone, so activating the worker again doesn't set it up a second
    // time. Worker index 3 uses the preset "Worker3".
    if (!look || look->isInitialised) return;
    look->presetName = "Worker" + std::to_string(workerIndex);
    look->SetupLook();
}

void Employee::ApplyProfile() {
    // Overwrites the speed multiplier as well, so a value set through SetExtraSpeed doesn't
    // outlast the next activation. A checkoutTime of 2 gives a scan time of 2.66, and a speedBonus
    // of 0.25 gives a multiplier of 1.25.
    profile = WorkerManager::GetWorkerProfile(workerIndex);
    checkoutActionTime = profile.checkoutTime;
    scanActionTime = profile.checkoutTime * 1.33f;
    restockActionTime = profile.restockTime;
    speedMultiplier = profile.speedBonus + 1.0f;
    leavesEarly = profile.leavesEarly;
}

void Employee::Park() { transform().set_position({kParkedCoordinate, kParkedCoordinate, kParkedCoordinate}); }

void Employee::Deactivate() {
    // A box still carried goes back to the world where the worker stood.
    DropHeldBox();
    // The path is released before the pointer is cleared, because the worker holds no other handle
    // to it here.
    if (currentPath) {
        currentPath->Release();
        currentPath.reset();
    }
    // Comes after the box is dropped; otherwise the box would be let go at the parking place.
    Park();
    gameObject().SetActive(false);
    m_IsActive = false;
    state = WorkerState::Idle;
    // A worker still hired keeps its tasks, so Activate(false) can resume them. A fired one falls
    // back to Rest.
    if (!GameState::IsWorkerHired(workerIndex)) task = keptTask = WorkerTask::Rest;
    restMarkerHandled = false;
    target.Reset();
    hasArrived = false;
}

void Employee::Fire() {
    // Cleared first, so that a later Deactivate sees the worker as not hired and resets its tasks.
    GameState::SetWorkerHired(workerIndex, false);
    SetInteractColliderShown(false);
    keptTask = WorkerTask::Rest;
    SetTask(WorkerTask::Fired);
    ChooseWork();
}

void Employee::SetTask(WorkerTask newTask) {
    // Giving the same task again leaves the current state, timer and pending work undisturbed.
    if (newTask == task) return;
    // keptTask isn't changed here, so a temporary task such as GoBackHome doesn't replace the one
    // Activate(false) resumes.
    task = newTask;
    state = WorkerState::Idle;
    stateTimer = 10.0f;
    workPending = false;
    if (newTask != WorkerTask::Rest) {
        restMarkerHandled = true;
        // A task given during the talk also clears this memory; otherwise EndInteraction would
        // show the rest marker again on a working employee.
        restMarkerWasShown = false;
        SetRestMarkerShown(false);
    }
}

void Employee::SendHome() {
    SetTask(WorkerTask::GoBackHome);
    // Work is chosen at once instead of at the next update, even if the task was already
    // GoBackHome.
    ChooseWork();
}

void Employee::SetExtraSpeed(float extraSpeedMultiplier) {
    // The argument replaces the multiplier instead of scaling it: with 1.2 in use and 3 passed,
    // the speed becomes 3 and 1.2 is saved.
    savedSpeedMultiplier = speedMultiplier;
    speedMultiplier = extraSpeedMultiplier;
}

// --- the talk ------------------------------------------------------------------------------

void Employee::StartInteraction() {
    isInteracting = true;
    PlayerController* player = PlayerController::Existing();
    if (player) player->BeginWorkerInteraction();
    // Saved before the worker turns to the camera, so EndInteraction can give back the old
    // heading.
    savedTargetRotation = targetRotation;
    if (player)
        if (const engine::Camera* camera = player->playerCamera.Get())
            targetRotation = FlatLookOr(camera->transform().position() - transform().position(), targetRotation);
    if (player) {
        player->LockForScreen();
        player->LookAtAfterDelay(lookTarget.Get(), 3.0f, 0.15f);
        player->FreezePlayer();
    }
    GameHud::HideNextDayPrompt();
    GameHud::HideShortcutButtons();
    TutorialManager::SetPanelVisible(false);
    WorkerCommandPopup::Open(this);
    const engine::GameObject* marker = restMarker.Get();
    // Read before the marker is hidden below, since EndInteraction shows it again only if it was
    // visible here.
    restMarkerWasShown = marker && marker->activeSelf();
    SetRestMarkerShown(false);
}

void Employee::EndInteraction() {
    targetRotation = savedTargetRotation;
    isInteracting = false;
    ReleasePlayerAfterCharacterTalk();
    if (restMarkerWasShown) SetRestMarkerShown(true);
}

// --- save and load -------------------------------------------------------------------------

WorkerSaveData Employee::GetSaveData() const {
    WorkerSaveData data;
    // Other states are saved as Idle, so a worker caught in the middle of a job chooses its work
    // afresh after loading.
    data.state = state == WorkerState::ExitingShop ? WorkerState::ExitingShop : WorkerState::Idle;
    data.task = task;
    data.position.SetFromVector(transform().position());
    data.rotation.SetFromQuaternion(transform().rotation());
    data.fillWithoutLabel = fillWithoutLabel;
    return data;
}

void Employee::LoadSaveData(const WorkerSaveData& data) {
    stateTimer = 0.0f;
    fillWithoutLabel = data.fillWithoutLabel;
    // Only Idle and ExitingShop are ever written; anything else reads as Idle.
    state = data.state == WorkerState::ExitingShop ? WorkerState::ExitingShop : WorkerState::Idle;
    task = data.task;
    // A value outside the known tasks, as from a damaged save, becomes Rest.
    switch (task) {
        case WorkerTask::Rest:
        case WorkerTask::ManCounter:
        case WorkerTask::RestockShelf:
        case WorkerTask::GoBackHome:
        case WorkerTask::Fired: break;
        default: task = WorkerTask::Rest; break;
    }
    // While the day is still running, going home and leaving the shop are cancelled. Fired is kept
    // in either case.
    if (!DayTimeManager::IsDayEnded()) {
        if (task == WorkerTask::GoBackHome) task = WorkerTask::Rest;
        if (state == WorkerState::ExitingShop) state = WorkerState::Idle;
    }
    // keptTask isn't in the save data; it is rebuilt from the corrected task, so it must come
    // after the checks above.
    keptTask = task;
    const engine::Vector3 position = data.position.Info();
    // Needed besides the range test, because comparisons with NaN are false and would let such a
    // position through.
    const bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
    // A parked worker (or a damaged record) comes in at an entrance point.
    if (!finite || position.x > 5000.0f || position.y > 5000.0f) {
        if (const engine::Transform* exit = CustomerManager::GetRandomExitPoint()) {
            transform().SetPositionAndRotation(exit->position(), exit->rotation());
            targetRotation = exit->rotation();
        }
    } else {
        engine::Quaternion rotation = data.rotation.Value();
        const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                                       rotation.w * rotation.w);
        // Scales the rotation to unit length: (0, 0, 0, 2) becomes (0, 0, 0, 1). One of almost no
        // length, or with a non-finite part, becomes the identity, which avoids dividing by zero.
        rotation = std::isfinite(length) && length > 1e-4f ? rotation / length : engine::QuaternionIdentity();
        transform().SetPositionAndRotation(position, rotation);
        targetRotation = rotation;
    }
    // Taken after either placement, so it doesn't hold the position from before loading.
    lastPosition = transform().position();
}
