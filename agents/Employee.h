#pragma once
// Employee: one hired shop worker, a component on a pooled worker model that
// the WorkerManager owns (the children of one root, each with a fixed index).
// It walks the shop on computed paths and carries out its task: resting at
// its own rest point, manning a free cash counter, restocking shelves from
// delivery boxes (storing loose boxes on warehouse shelves and throwing empty
// ones away), or going home.
//
// The code is spread over one file per concern:
//   Employee.cpp         activation, profile, tasks, the talk, save and load
//   EmployeeMovement.cpp the frame, path requests and following, timed actions,
//                        arrivals and the work decision
//   EmployeeCounter.cpp  the cash counter, resting, leaving, the day-end rules
//   EmployeeRestock.cpp  box, shelf, warehouse and bin searches and steps
//
// A worker is active (m_IsActive) from the manager's activation until it
// reaches an exit point or the next day deactivates it. While the player
// talks to it (isInteracting) it turns but neither walks nor runs timers.
// Random draws go through engine::Random.
#include <limits>
#include <memory>
#include <vector>

#include "agents/WorkerEnums.h"
#include "agents/WorkerProfile.h"
#include "agents/WorkerSaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/nav/PathAgent.h"
#include "shop/ItemType.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class CashCounter;
class CharacterCustomizer;
class CharacterInteractProxy;
class ItemPackagingBox;
class ItemShelf;
class ShelfCompartment;
class TrashBin;
class WarehouseShelf;

class Employee : public engine::Component {
    ENGINE_COMPONENT(Employee)

    // --- lifecycle (Employee.cpp) ------------------------------------------------
    // Into play at a random exit point; with resetTask the task becomes Rest,
    // otherwise the kept task comes back. The manager switches the object on.
    void Activate(bool resetTask);
    // Parked, switched off, out of play; an unhired worker forgets its task.
    void Deactivate();
    // Far away from everything.
    void Park();
    void ApplyLook();
    // Timings, speed and the early-leave flag from the manager's profile.
    void ApplyProfile();
    // Unhired: walks out; no money is returned.
    void Fire();
    void SetTask(WorkerTask newTask);
    // SetTask(GoBackHome), then a new decision.
    void SendHome();
    void SetExtraSpeed(float extraSpeedMultiplier);
    void RestoreSpeed() { speedMultiplier = savedSpeedMultiplier; }
    WorkerSaveData GetSaveData() const;
    // After Activate(true): task, state, pose and the fill flag of the record.
    void LoadSaveData(const WorkerSaveData& data);

    // The talk with the player (CharacterInteractProxy, the popups).
    void StartInteraction();
    void EndInteraction();
    void OnHoverEnter() {}
    void OnHoverExit() {}

    bool IsActive() const { return m_IsActive; }
    const WorkerProfile& GetProfile() const { return profile; }
    ItemPackagingBox* GetTargetBox() const;
    void SetState(WorkerState newState) { state = newState; }
    void SetKeptTask(WorkerTask newTask) { keptTask = newTask; }
    void SetFillShelfWithoutLabel(bool isFill) { fillWithoutLabel = isFill; }
    // Another active worker walks to `point` or to within 0.1 m of it.
    bool IsTargeting(const engine::Vector3& point) const;

    // --- the frame and walking (EmployeeMovement.cpp) -----------------------------
    void Update() override;
    // Asks the path agent for a path from here to `target`.
    void RequestPath();
    void OnPathComplete(const std::shared_ptr<engine::Path>& path);
    // The timed step of the state; true when walking stops this frame.
    bool UpdateTimedAction(float dt);
    void OnArrived();
    // The decision run whenever the worker is idle, fails, finishes a step or
    // gets a new task.
    void ChooseWork();

    // --- counter, rest and leaving (EmployeeCounter.cpp) --------------------------
    void GoToCounter();
    void GoRest();
    void ExitShop();
    // The counter lets the worker go: it decides anew.
    void ReleaseFromCounter();
    void PlayScanAnimation();
    // After every checkout the worker finished (count includes the customer
    // just served).
    void CheckGoHomeAfterCheckout(int customerInQueueCount);
    void OnDayEnded();

    // --- restocking (EmployeeRestock.cpp) -----------------------------------------
    void DecideRestock();
    void FindBoxToRestock();
    void FindBoxToStore();
    void FindShelfToRestock();
    void FindWarehouseSpot();
    void GoTrashBox();
    void DropHeldBox();
    void RestockStep();
    void StoreStep();
    void DisposeStep();
    // The arrival rules of the box, shelf, bin and warehouse walks.
    void OnArrivedAtBox();
    void OnArrivedAtShelf();
    void OnArrivedAtTrashBin();
    void OnArrivedAtWarehouseShelf();

    // --- template references ----------------------------------------------------------
    engine::Ref<CharacterCustomizer> lookCustomizer;
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<CharacterInteractProxy> interactProxy;
    int workerIndex = 0;  // slot: profile, rest point and hired flag
    WorkerTask task = WorkerTask::Rest;
    WorkerTask keptTask = WorkerTask::Rest;
    engine::Ref<engine::Transform> lookTarget;
    engine::Ref<engine::Transform> boxHoldPoint;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::GameObject> restMarker;
    float restockActionTime = 1.5f;
    float scanActionTime = 1.5f;
    float checkoutActionTime = 1.5f;
    float moveSpeedValue = 0.0f;
    engine::Vector3 lastPosition{0.0f, 0.0f, 0.0f};
    bool m_IsActive = false;
    bool isInteracting = false;
    engine::Ref<engine::PathAgent> pathAgent;
    float walkSpeed = 1.0f;
    float waypointReachDistance = 0.1f;
    float repathInterval = 2.0f;
    float turnSpeed = 2.0f;
    std::shared_ptr<engine::Path> currentPath;
    WorkerState state = WorkerState::None;
    engine::Ref<ItemShelf> targetShelf;
    engine::Ref<WarehouseShelf> targetWarehouseShelf;
    engine::Ref<ShelfCompartment> targetCompartment;
    engine::Ref<CashCounter> targetCounter;
    engine::Ref<ItemPackagingBox> targetBox;
    engine::Ref<ItemPackagingBox> heldBox;
    engine::Ref<TrashBin> targetTrashBin;
    ItemType wantedItemType = ItemType::None;
    int boxSizeMode = 0;  // 0 any box, 1 small only, 2 big only
    WorkerProfile profile;
    bool hasArrived = false;
    bool leavesEarly = false;
    bool fillWithoutLabel = false;
    int waypointIndex = 0;
    float lastRepathTime = -std::numeric_limits<float>::infinity();
    float speedMultiplier = 1.0f;
    float savedSpeedMultiplier = 1.0f;
    engine::Ref<engine::Transform> target;
    engine::Quaternion savedTargetRotation = engine::QuaternionIdentity();
    engine::Quaternion targetRotation = engine::QuaternionIdentity();
    bool restMarkerHandled = false;
    bool restMarkerWasShown = false;
    bool useWarehouseBoxes = false;
    bool workPending = false;
    float stateTimer = 0.0f;

    // Where a parked worker waits (far from everything).
    static constexpr float kParkedCoordinate = 10000.0f;

private:
    void SetInteractColliderShown(bool isShown);
    void SetRestMarkerShown(bool isShown);
    void SetAnimBool(const char* name, bool value);
    void FollowPath(float dt);
    // The first active other worker, for the shared-target tests.
    bool OtherWorkerTargetsBox(const ItemPackagingBox* box) const;
    // Picks one of the boxes a restock or store walk may fetch and heads for
    // it in walkState; false (no target) when none qualifies.
    bool HeadForBox(const std::vector<ItemPackagingBox*>& boxes, WorkerState walkState);
    // The arrival at a shelf's stand point: its work state, or a new decision.
    template <class Shelf>
    void ArriveAtShelf(engine::Ref<Shelf>& shelfRef, float reach, WorkerState workState);
};
