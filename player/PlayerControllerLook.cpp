// The player controller's look and camera moves: forced and delayed looks,
// the camera-root moves to fixed viewpoints and back, teleporting the body and
// the click-state reset.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharacterMover.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerShared.h"
#include "player/SmoothPosition.h"
#include "player/WalkerController.h"

using player_shared::Nlerp;

using engine::Quaternion;
using engine::Vector3;

namespace {

// Seconds, since it is measured against summed deltaTime: the length of the turn in CameraFollow
// and of the wait in ResetCameraFollow.
constexpr float kCameraMoveTime = 0.25f;

}  // namespace

// A state not listed here forbids jumping, so a new state has to be added to the list before the
// player can jump in it.
bool PlayerController::CanJump() const {
    switch (state) {
        case PlayerState::DefaultState:
        case PlayerState::HoldingBoxState:
        case PlayerState::HoldingCardState:
        case PlayerState::HoldingItemState:
        case PlayerState::HoldSprayState: return true;
        default: return false;
    }
}

void PlayerController::ResetClickState() {
    leftHoldTimer = 0.0f;
    leftNeedsRelease = true;
    isLeftHeld = false;
}

// Copies the rotation once, so later movement of forceView is not followed. With null the forced
// look still switches on, towards the rotation stored before. The turning itself happens in
// UpdateLookAssist.
void PlayerController::ForceLookAt(engine::Transform* forceView, float lerpSpeed) {
    isForcedLook = true;
    if (forceView) forcedLookRotation = forceView->rotation();
    lookLerpSpeed = lerpSpeed;
}

// Only arms the look; UpdateLookAssist counts the delay. The speed is shared with ForceLookAt, so
// a forced look already running takes the new speed at once.
void PlayerController::LookAtAfterDelay(engine::Transform* lookTarget, float lerpSpeed, float delay) {
    delayedLookTarget = lookTarget;
    lookLerpSpeed = lerpSpeed;
    delayedLookTimer = 0.0f;
    delayedLookDelay = delay;
}

// Stops the delayed look only: isForcedLook stays set, and the view goes on easing to the last
// stored rotation.
void PlayerController::ClearLookTarget() { delayedLookTarget = nullptr; }

void PlayerController::TeleportTo(const Vector3& pos) {
    PlayerController* player = Existing();
    if (!player) return;
    WalkerController* walker = player->walker.Get();
    if (!walker) return;
    engine::Rigidbody* body = walker->GetComponent<engine::Rigidbody>();
    if (body)
        body->set_position(pos);
    else
        walker->transform().set_position(pos);
}

void PlayerController::MoveCameraTo(engine::Transform* forceView) { StartRoutine(CameraFollow(forceView)); }

void PlayerController::ReturnCameraToPlayer() { StartRoutine(ResetCameraFollow()); }

void PlayerController::UpdateLookAssist() {
    const float dt = engine::Time::deltaTime();
    if (engine::Transform* target = delayedLookTarget.Get()) {
        // With a delay of 0.5 and frames of 0.25 s, two calls count and the third turns. The timer
        // is not reset then, so each later call aims afresh and follows a moving target.
        if (delayedLookTimer >= delayedLookDelay) {
            if (engine::Transform* pivot = lookPivot.Get()) {
                // The pivot is turned first because ForceLookAt reads its rotation.
                pivot->LookAt(target->position());
                ForceLookAt(pivot, lookLerpSpeed);
            }
        } else {
            delayedLookTimer += dt;
        }
    }
    if (isForcedLook) {
        if (LookCameraController* look = lookCamera.Get()) {
            engine::Transform& t = look->transform();
            // Covers a share of what remains: 0.02 s at speed 5 blends by 0.1, so the turn slows
            // towards its end.
            t.set_rotation(Nlerp(t.rotation(), forcedLookRotation, dt * lookLerpSpeed));
        }
    }
}

engine::Routine PlayerController::CameraFollow(engine::Ref<engine::Transform> point) {
    if (SmoothPosition* follower = smoothPosition.Get()) follower->target = point;
    float timer = 0.0f;
    for (;;) {
        timer += engine::Time::deltaTime();
        LookCameraController* look = lookCamera.Get();
        const engine::Transform* p = point.Get();
        if (look && p) {
            engine::Transform& t = look->transform();
            // Blends from the current rotation, not the starting one, so progress runs ahead of
            // linear: with 0.05 s frames the factors 0.2 and 0.4 give 0.2 + 0.8 * 0.4 = 0.52 after
            // two.
            t.set_rotation(engine::Slerp(t.rotation(), p->rotation(), timer / kCameraMoveTime));
        }
        if (timer > kCameraMoveTime) break;
        co_await engine::NextFrame();
    }
    // Free looking goes on from the viewpoint's angles, folded into
    // (-180, 180] so that a view slightly upward is not pushed to a limit.
    if (LookCameraController* look = lookCamera.Get()) {
        const Vector3 e = look->transform().localEulerAngles();
        // A pitch read as 350 is handed over as -10.
        look->SetAngles(LookCameraController::FoldAngle(e.x), LookCameraController::FoldAngle(e.y));
    }
}

engine::Routine PlayerController::ResetCameraFollow() {
    if (SmoothPosition* follower = smoothPosition.Get()) follower->target = follower->transform().parent();
    co_await engine::Wait(kCameraMoveTime);
}
