// The customer's frame: turning, the walk animation, the spray reaction, the
// per-state step, re-paths and path following with the door crossing.
#include <cmath>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/ShopperShared.h"
#include "checkout/CashCounter.h"
#include "core/DayTimeManager.h"
#include "core/GameState.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace {

// Linear interpolation of two rotations the short way round, normalised.
engine::Quaternion NormalisedLerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
    // A quaternion and its negative describe the same rotation. Flipping b when the dot product is
    // negative avoids turning the long way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const engine::Quaternion q = a * (1.0f - t) + b * t;
    const float length = glm::length(q);
    // Guards the division: a blend of almost no length returns b.
    return length > 1e-6f ? q / length : b;
}

// The rotation looking along the horizontal part of `direction`; none when
// that part is (almost) zero.
bool FlatLook(engine::Vector3 direction, engine::Quaternion& out) {
    direction.y = 0.0f;
    // Without a horizontal direction there is no heading to compute; callers then keep their
    // present targetRotation.
    if (engine::SqrMagnitude(direction) < 1e-10f) return false;
    out = engine::LookRotation(direction, engine::Vector3Up());
    return true;
}

}  // namespace

// Runs one frame in a fixed order: turn, animation speed, timers, state step, new path request,
// then walking. The state step comes before the walk so that a decision can hold the customer
// still in the same frame.
void Shopper::Update() {
    if (!isActive) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();

    // Other methods only set targetRotation; this line turns the body toward it by a fraction of
    // the remaining angle, so a new facing never snaps unless that fraction reaches one.
    t.set_rotation(NormalisedLerp(t.rotation(), targetRotation, engine::Time::fixedDeltaTime() * turnRate));

    const engine::Vector3 here = t.position();
    // Measured from the distance really covered since the last frame, so the walk animation falls
    // to zero when the customer stands, even with a path set.
    moveSpeedValue = engine::Distance(lastPosition, here) * 50.0f;
    lastPosition = here;
    if (engine::Animator* a = animator.Get()) a->SetFloat("MoveSpeed", moveSpeedValue);

    if (goodsOnCounter) {
        tidyTimer += dt;
        if (tidyTimer > 3.0f) {
            tidyTimer = 0.0f;
            TidyCounterGoods();
        }
    }
    if (isBeingSprayed) {
        sprayTimer += dt;
        if (sprayTimer > sprayDuration) {
            sprayTimer = 0.0f;
            isBeingSprayed = false;
            SetAnimBool("IsBeingSprayed", false);
        }
    }

    // True from StateStep means the customer stays put this frame. isActive is read again because
    // the step may have changed it.
    if (StateStep(dt) || !isActive) return;

    // Repeats the request while the customer is still on its way, which also covers requests
    // WalkTo held back after a failure. A pending path or a busy agent postpones it.
    if (!arrived && target && !pathPending && engine::Time::time() > lastPathTime + repathInterval) {
        engine::PathAgent* agent = pathAgent.Get();
        if (agent && agent->IsIdle()) {
            lastPathTime = engine::Time::time();
            WalkTo(target.Get(), true);
        }
    }
    if (currentPath) FollowPath(dt);
}

// Advances timers and waits for the current state. The result tells Update whether to skip path
// requests and walking for this frame.
bool Shopper::StateStep(float dt) {
    // Done before the switch in every frame, so a trade place is given back whichever method moved
    // the customer to another state.
    FreeTradePlaceUnlessTrading();
    switch (state) {
        case CustomerState::Idle:
            stateTimer += dt;
            if (stateTimer > 2.0f) {
                stateTimer = 0.0f;
                if (GameState::ShopSignOpen) {
                    // While the sign shows open, an idle customer makes a new decision after two
                    // seconds.
                    ChooseNextActivity();
                } else if (shopper_detail::RandInt(1, 4) >= failCount) {
                    GoWaitOutside();
                } else if (CarriesGoods()) {
                    GoToPay();
                } else {
                    LeaveShop();
                }
            }
            return true;
        case CustomerState::WantToBuyItem:
        case CustomerState::WantToBuyCard:
        case CustomerState::WantToPlayGame:
        case CustomerState::WantToPay:
            // An earlier search found no target. It is repeated after eight seconds by calling the
            // search directly, without a new give-up roll.
            if (targetMissing) {
                stateTimer += dt;
                if (stateTimer > 8.0f) {
                    stateTimer = 0.0f;
                    if (state == CustomerState::WantToBuyItem)
                        GoToItemShelf();
                    else if (state == CustomerState::WantToBuyCard)
                        GoToCardShelf();
                    else if (state == CustomerState::WantToPlayGame)
                        GoToPlayTable();
                    else
                        JoinPaymentQueue();
                }
            }
            return false;
        case CustomerState::WalkToShelf:
            // Only the way to the door is watched. Once inside, the walk to the shelf continues
            // even if the sign is turned.
            if (!isInside) {
                stateTimer += dt;
                if (stateTimer > 1.0f) {
                    stateTimer = 0.0f;
                    if (!GameState::ShopSignOpen) {
                        GoWaitOutside();
                    } else if (DayTimeManager::IsDayEnded()) {
                        // Five failures make every later give-up roll succeed, so the next attempt
                        // to buy or play ends the visit.
                        failCount = 5;
                        GoWaitOutside();
                    }
                }
            }
            return false;
        case CustomerState::TakingItemFromShelf:
            if (itemTakeDone) {
                state = CustomerState::Idle;
            } else {
                stateTimer += dt;
                if (stateTimer > 1.0f) {
                    // Set before the call because TakeItemsFromShelf may clear it on failure. If
                    // the call leaves the state unchanged, the next frame sees the flag and goes
                    // to Idle instead of taking again.
                    itemTakeDone = true;
                    stateTimer = 0.0f;
                    TakeItemsFromShelf();
                }
            }
            return false;
        case CustomerState::TakingItemFromCardShelf:
            if (cardTakeDone) {
                state = CustomerState::Idle;
            } else {
                stateTimer += dt;
                if (stateTimer > 1.0f) {
                    cardTakeDone = true;
                    stateTimer = 0.0f;
                    TakeCardFromShelf();
                }
            }
            return false;
        case CustomerState::ReadyToPay:
            // The counter may be gone while the customer waits; payment then starts over with a
            // new search.
            if (!payCounter) {
                GoToPay();
                return true;
            }
            // At the front the customer stands still; further back it must keep following its path
            // to move up.
            return atQueueFront;
        case CustomerState::WalkToPlayTable:
        case CustomerState::PlayingAtTable:
        case CustomerState::EndingPlayTableGame:
        case CustomerState::QueueingPlayTable: return UpdatePlayTableStates();
        case CustomerState::WaitingToTradeCard: return UpdateTradeWait(dt);
        default: return false;
    }
}

// Records the target even when no path is requested now, so that Update can ask later. A
// successful request is answered in OnPathComplete; until then a previous path stays in use.
void Shopper::WalkTo(engine::Transform* walkTarget, bool keepArrived) {
    target = walkTarget;
    if (!keepArrived) arrived = false;
    if (!walkTarget) return;
    engine::PathAgent* agent = pathAgent.Get();
    if (!agent) {
        engine::Log::Errorf("Customer '{}' has no path agent: it cannot walk", gameObject().name());
        return;
    }
    // After a failed path the next request waits for the re-path interval
    // (the re-path step asks then), so a customer whose paths keep failing
    // never asks every frame.
    if (engine::Time::time() < lastFailedPathTime_ + repathInterval) return;
    // The answer may come after the customer is gone. The reference is checked in the callback,
    // where a raw pointer could be dangling.
    engine::Ref<Shopper> self(this);
    if (agent->RequestPath(transform().position(), walkTarget->position(),
                           [self](const std::shared_ptr<engine::Path>& path) {
                               if (Shopper* s = self.Get()) s->OnPathComplete(path);
                           }))
        pathPending = true;
}

// Takes over a finished path or treats it as failed. The claim is held as long as the path is in
// use and released when a newer one replaces it.
void Shopper::OnPathComplete(const std::shared_ptr<engine::Path>& path) {
    if (!path) return;
    path->Claim();
    const bool failed = path->error || path->points.empty();
    if (failed) {
        path->Release();
        // Must be set before the handlers below: they call WalkTo, which then only stores the
        // target until repathInterval has passed.
        lastFailedPathTime_ = lastPathTime = engine::Time::time();
    } else {
        if (currentPath) currentPath->Release();
        currentPath = path;
        waypointIndex = 0;
    }
    pathPending = false;
    arrived = false;
    if (!failed) return;
    // Inside, OnReachedTarget measures the distance and reports a block if the goal is far away.
    // Outside, the customer goes to a waiting point, or to pay if it holds unpaid goods.
    if (isInside)
        OnReachedTarget();
    else
        GoWaitOutside();
}

// Passes every waypoint within reach, then moves one step toward the next. Door and arrival checks
// happen at waypoints, not between them.
void Shopper::FollowPath(float dt) {
    engine::Transform& t = transform();
    const std::vector<engine::Vector3>& points = currentPath->points;
    engine::Vector3 here = t.position();
    while (waypointIndex < static_cast<int>(points.size()) &&
           engine::Distance(here, points[static_cast<size_t>(waypointIndex)]) < waypointReachDistance) {
        TestDoorCrossing();
        // Entering the shop can start new decisions, so the customer and its path are tested again
        // before they are used.
        if (!isActive || !currentPath) return;
        if (waypointIndex == static_cast<int>(currentPath->points.size()) - 1) {
            // While a new path is on its way this end is not the target's
            // any more: its arrival waits for the new path.
            if (!arrived && !pathPending) {
                // Set before the call so that a handler starting a new walk can clear it again;
                // setting it afterwards would mark the new walk as finished.
                arrived = true;
                OnReachedTarget();
                if (!isActive || !currentPath) return;
            }
            // Runs in each frame spent at the end of the path, not just on arrival, so a queue can
            // move up.
            UpdateQueueing();
            return;
        }
        ++waypointIndex;
    }
    if (waypointIndex >= static_cast<int>(points.size())) return;
    const engine::Vector3 next = points[static_cast<size_t>(waypointIndex)];
    // The step is capped at the waypoint: speed 2, multiplier 1 and a frame of 0.02 give at most
    // 0.04.
    const engine::Vector3 moved = engine::MoveTowards(here, next, walkSpeed * extraSpeedMultiplier * dt);
    t.set_position(moved);
    engine::Quaternion look;
    // After arrival the facing taken from the target must stay, so only a walking customer looks
    // along its path.
    if (!arrived && FlatLook(next - moved, look)) targetRotation = look;
}

// The direction follows from isInside and the state, not from the movement. Flipping isInside
// first means that several waypoints near the door count as one crossing.
void Shopper::TestDoorCrossing() {
    if (!CustomerManager::IsAtShopDoor(transform().position())) return;
    if (isInside && state == CustomerState::ExitingShop) {
        isInside = false;
        if (isSmelly) StopBeingSmelly();
    } else if (!isInside && state != CustomerState::ExitingShop) {
        isInside = true;
        OnEnterShop();
    }
}

void Shopper::TurnToward(const engine::Vector3& point) {
    engine::Quaternion look;
    // A point directly above, below or at the customer gives no heading, and the old facing
    // remains.
    if (FlatLook(point - transform().position(), look)) targetRotation = look;
}
