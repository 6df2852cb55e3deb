// A worker's frame: turning, the walk animation, the carried box's hold
// point, the timed step of its state, path requests and path following,
// arrivals and the work decision.
#include <algorithm>
#include <cmath>

#include "agents/CustomerManager.h"
#include "agents/Employee.h"
#include "agents/WorkerManager.h"
#include "checkout/CashCounter.h"
#include "core/DayTimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"

namespace {

// Linear interpolation of two rotations the short way round, normalised.
engine::Quaternion NormalisedLerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
    // A quaternion and its negative describe the same rotation. A negative dot product means the
    // two lie on opposite halves, so b is flipped to keep the blend from going the long way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const engine::Quaternion q = a * (1.0f - t) + b * t;
    const float length = glm::length(q);
    // Blending shortens the quaternion: two unit rotations with a dot product of 0 give a length
    // of about 0.71 at t = 0.5. After the flip above, unit inputs cannot get near zero, so the
    // fallback to b only catches degenerate input and avoids a division by zero.
    return length > 1e-6f ? q / length : b;
}

}  // namespace

void Employee::Update() {
    if (!m_IsActive) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();

    t.set_rotation(NormalisedLerp(t.rotation(), targetRotation, engine::Time::fixedDeltaTime() * turnSpeed));

    const engine::Vector3 here = t.position();
    // The position is read before this frame's walking step, so the value describes the movement
    // since the previous Update: 0.02 m gives 1.0. It comes from real displacement, so a worker
    // that stands still reports 0 whatever its state.
    moveSpeedValue = engine::Distance(lastPosition, here) * 50.0f;
    lastPosition = here;
    if (engine::Animator* a = mAnimator.Get()) a->SetFloat("MoveSpeed", moveSpeedValue);

    if (engine::Transform* hold = boxHoldPoint.Get()) {
        const engine::Transform* left = leftHand.Get();
        const engine::Transform* right = rightHand.Get();
        if (left && right) {
            // The midpoint is set first and then lifted along the hold point's own up axis, so the
            // offset follows its tilt. Its rotation is left as it is.
            hold->set_position((left->position() + right->position()) * 0.5f);
            hold->set_position(hold->position() + hold->up() * 0.04f);
        }
    }

    // Everything above also runs for a worker that stands still or is in a talk. A true result
    // (talk, Idle, ReadyToTrashBox) skips both the periodic path request and the walking below.
    if (UpdateTimedAction(dt) || !m_IsActive) return;

    // lastRepathTime starts at minus infinity, so the first request is due at once. It is stamped
    // only when the agent is idle, so a busy agent is asked again on the next frame instead of
    // after another full interval.
    if (!hasArrived && target && engine::Time::time() > lastRepathTime + repathInterval) {
        const engine::PathAgent* agent = pathAgent.Get();
        if (agent && agent->IsIdle()) {
            lastRepathTime = engine::Time::time();
            RequestPath();
        }
    }
    if (currentPath) FollowPath(dt);
}

void Employee::FollowPath(float dt) {
    engine::Transform& t = transform();
    // The path may be replaced by the arrival's decision: hold it while it is read.
    const std::shared_ptr<engine::Path> path = currentPath;
    const std::vector<engine::Vector3>& points = path->points;
    if (points.empty()) return;
    // Keeps the index valid for the lookups below, which have no bounds check of their own.
    if (waypointIndex >= static_cast<int>(points.size())) waypointIndex = static_cast<int>(points.size()) - 1;
    const engine::Vector3 here = t.position();
    // Passes every waypoint already within reach in one frame: with a reach of 0.1 m, points 0.05
    // m and 0.08 m away are both skipped. The last point breaks out without advancing, so the
    // index stays inside the list.
    while (engine::Distance(here, points[static_cast<size_t>(waypointIndex)]) < waypointReachDistance) {
        if (waypointIndex == static_cast<int>(points.size()) - 1) {
            if (!hasArrived) {
                // Set before the call, because OnArrived may start a new walk that clears the flag
                // again; setting it afterwards would mark that new walk as finished.
                hasArrived = true;
                OnArrived();
            }
            break;
        }
        ++waypointIndex;
    }
    // The arrival may have deactivated the worker or dropped the path in favour of a new goal.
    // Another step along the old points would then move it wrongly.
    if (!m_IsActive || currentPath != path) return;
    const engine::Vector3 next = points[static_cast<size_t>(waypointIndex)];
    // With walkSpeed 1, both factors 1 and a frame of 0.02 s the step is 0.02 m. A worker that has
    // arrived but keeps its path still closes the remaining distance to the end point this way.
    const float step = walkSpeed * speedMultiplier * WorkerManager::GetSpeedFactor() * dt;
    const engine::Vector3 moved = engine::MoveTowards(here, next, step);
    t.set_position(moved);
    if (!hasArrived) {
        engine::Vector3 direction = next - moved;
        // Height is ignored so that slopes do not tilt the worker, and a near-zero direction is
        // skipped because it has no heading. After arrival this block is off, so the rotation
        // chosen by OnArrived stays.
        direction.y = 0.0f;
        if (engine::SqrMagnitude(direction) > 1e-10f) targetRotation = engine::LookRotation(direction);
    }
}

void Employee::RequestPath() {
    const engine::Transform* to = target.Get();
    if (!to) return;
    engine::PathAgent* agent = pathAgent.Get();
    if (!agent) {
        engine::Log::Errorf("Worker '{}' has no path agent: it cannot walk", gameObject().name());
        return;
    }
    // The callback captures a Ref instead of a bare pointer, so an answer that comes when the
    // worker no longer resolves is ignored.
    engine::Ref<Employee> self(this);
    agent->RequestPath(transform().position(), to->position(), [self](const std::shared_ptr<engine::Path>& path) {
        if (Employee* worker = self.Get()) worker->OnPathComplete(path);
    });
}

void Employee::OnPathComplete(const std::shared_ptr<engine::Path>& path) {
    if (!path) return;
    // The claim taken here is kept for as long as the path is currentPath. Code that clears or
    // replaces currentPath must release it first, as ChooseWork, GoRest and GoTrashBox do.
    path->Claim();
    if (path->error || path->points.empty()) {
        // Dropped: the previous path stays; the periodic request tries again.
        path->Release();
    } else {
        if (currentPath) currentPath->Release();
        currentPath = path;
        waypointIndex = 0;
    }
    // Cleared after a failed path too, which keeps the periodic request in Update running.
    hasArrived = false;
}

bool Employee::UpdateTimedAction(float dt) {
    if (isInteracting) return true;
    // The states share one stateTimer. It is zeroed before a step or decision is called, because
    // that call may enter another state that counts from zero.
    switch (state) {
        case WorkerState::Idle:
            stateTimer += dt;
            if (stateTimer > 2.0f) {
                stateTimer = 0.0f;
                ChooseWork();
            }
            return true;
        case WorkerState::ManningCounter:
            // CheckGoHomeAfterCheckout runs only after a checkout, so a worker whose customers
            // have stopped coming needs this test, made every 10 seconds, to leave after the day
            // has ended.
            if (DayTimeManager::IsDayEnded()) {
                stateTimer += dt;
                if (stateTimer > 10.0f) {
                    stateTimer = 0.0f;
                    const CustomerManager* customers = CustomerManager::Existing();
                    if (!customers || !customers->HasUnpaidCustomerInside()) {
                        SetTask(WorkerTask::GoBackHome);
                        ChooseWork();
                    }
                }
            }
            return false;
        case WorkerState::WalkingToRestOutside:
            // ChooseWork keeps the path in this state and GoRest returns at once, so a decision
            // that finds nothing does not interrupt the walk.
            if (workPending) {
                stateTimer += dt;
                if (stateTimer > 1.0f) {
                    stateTimer = 0.0f;
                    ChooseWork();
                }
            }
            return false;
        case WorkerState::SearchingForBox:
        case WorkerState::SearchingForBoxToStore:
            stateTimer += dt;
            if (stateTimer > restockActionTime) {
                stateTimer = 0.0f;
                // Tested during the walk, so the worker turns back early when its box was taken or
                // opened, instead of noticing only on arrival.
                const ItemPackagingBox* box = targetBox.Get();
                if (!box) {
                    ChooseWork();
                } else if (!box->IsAvailable() || !box->IsNotOpenedByPlayer()) {
                    targetBox.Reset();
                    ChooseWork();
                }
            }
            return false;
        case WorkerState::RestockingShelf:
            stateTimer += dt;
            if (stateTimer > restockActionTime) {
                stateTimer = 0.0f;
                RestockStep();
            }
            return false;
        case WorkerState::ReadyToTrashBox:
            stateTimer += dt;
            // The wait stays between 0.5 and 2 seconds: an action time of 0.2 waits 0.5, and one
            // of 3 waits 2.
            if (stateTimer > std::clamp(restockActionTime, 0.5f, 2.0f)) {
                stateTimer = 0.0f;
                DisposeStep();
            }
            return true;
        case WorkerState::StoreBoxOnWarehouseShelf:
            stateTimer += dt;
            if (stateTimer > restockActionTime) {
                stateTimer = 0.0f;
                StoreStep();
            }
            return false;
        default: return false;
    }
}

void Employee::OnArrived() {
    if (isInteracting) return;
    // Takes over the facing of the stand or rest point. A box lies at any angle, so for box walks
    // the worker keeps its walking direction.
    if (const engine::Transform* to = target.Get();
        to && state != WorkerState::SearchingForBox && state != WorkerState::SearchingForBoxToStore)
        targetRotation = to->rotation();
    switch (state) {
        case WorkerState::WalkingToRestOutside: state = WorkerState::Idle; [[fallthrough]];
        case WorkerState::Idle:
            if (!restMarkerHandled && task == WorkerTask::Rest) {
                // Latched, so the repeated arrivals of a resting worker, which decides anew about
                // every two seconds, do not show the marker again.
                restMarkerHandled = true;
                SetRestMarkerShown(true);
            }
            break;
        case WorkerState::WalkingToCounter: {
            CashCounter* counter = targetCounter.Get();
            if (!counter) {
                // Removed on the way: nothing is asked of it; another counter is looked for.
                targetCounter.Reset();
                GoToCounter();
            } else if (!counter->IsAvailable() || !counter->CanCheckout()) {
                ChooseWork();
            } else {
                // The counter was only reserved by AssignWorker in GoToCounter; manning starts
                // here, once the worker stands at it.
                counter->SetWorkerManning(this);
                state = WorkerState::ManningCounter;
                stateTimer = 0.0f;
            }
            break;
        }
        case WorkerState::SearchingForBox:
        case WorkerState::SearchingForBoxToStore: OnArrivedAtBox(); break;
        case WorkerState::WalkToShelf: OnArrivedAtShelf(); break;
        case WorkerState::TrashingBox: OnArrivedAtTrashBin(); break;
        case WorkerState::WalkToWarehouseShelf: OnArrivedAtWarehouseShelf(); break;
        case WorkerState::ExitingShop: Deactivate(); break;
        default: break;
    }
}

void Employee::ChooseWork() {
    if (state != WorkerState::WalkingToRestOutside) {
        hasArrived = false;
        if (currentPath) {
            currentPath->Release();
            currentPath.reset();
        }
    }
    if (task != WorkerTask::ManCounter) {
        // The counter calls back ReleaseFromCounter, which decides once more;
        // nothing of the counter is held across that call.
        if (CashCounter* counter = targetCounter.Get()) counter->ReleaseWorker();
        // A callback has already cleared this, and its nested decision found no counter to
        // release, so the recursion ends after one level.
        targetCounter.Reset();
    }
    // Only restocking may continue with a box in hand; for any other task it is put down before
    // the worker heads for a counter, rest point or exit.
    if (heldBox && task != WorkerTask::RestockShelf) DropHeldBox();
    switch (task) {
        case WorkerTask::GoBackHome:
        case WorkerTask::Fired: ExitShop(); break;
        case WorkerTask::ManCounter: GoToCounter(); break;
        case WorkerTask::RestockShelf: DecideRestock(); break;
        case WorkerTask::Rest:
        default:
            if (DayTimeManager::IsDayEnded()) {
                ExitShop();
            } else {
                GoRest();
                useWarehouseBoxes = false;
            }
            break;
    }
}
