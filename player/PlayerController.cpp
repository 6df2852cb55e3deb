/*
 * Switches the player between free control and being held by a screen or a freeze, by setting
 * shared flags, the cursor and the touch look area's blocking. Closing a screen gives the look
 * back at once but leaves isInputLocked to a short routine, tracked through clearInputLock_.
 * LockForScreen, FreezePlayer and UnfreezePlayer stop that routine, so an old clear cannot end a
 * newer lock.
 */
#include "player/PlayerController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/LookCameraController.h"
#include "player/WalkerController.h"

namespace {

// An Euler angle read back in 0..360, as -180..180.
float WrapAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void PlayerController::EnableLook() {
    LockCursor(true);
    Crosshair::SetVisible(true);
    if (LookCameraController* cam = lookCamera.Get()) cam->set_enabled(true);
    InputManager::SetLookPadBlocking(true);
}

void PlayerController::DisableLook() {
    LockCursor(false);
    Crosshair::SetVisible(false);
    if (LookCameraController* cam = lookCamera.Get()) cam->set_enabled(false);
    InputManager::SetLookPadBlocking(false);
}

void PlayerController::LockForScreen() {
    DisableLook();
    leftHoldTimer = 0.0f;
    isInputLocked = true;
    // Otherwise a screen opened 0.03 s after another closed would lose its input lock 0.02 s
    // later, when the older routine wakes.
    CancelPendingUnlock();
    leftNeedsRelease = true;
    isLeftHeld = false;
}

void PlayerController::UnlockAfterScreen() {
    // Free looking goes on from where the forced look left the view.
    if (isForcedLook) {
        if (LookCameraController* cam = lookCamera.Get()) {
            // A pitch of -10 degrees reads back as 350; wrapping makes it -10 again before the
            // look camera takes the angles over.
            const engine::Vector3 euler = cam->transform().localEulerAngles();
            cam->SetAngles(WrapAngle(euler.x), WrapAngle(euler.y));
        }
    }
    EnableLook();
    isForcedLook = false;
    // One delayed clear at a time: a second release while one is pending
    // keeps the first one's timing.
    if (!clearInputLock_ || !engine::Runtime::Get().IsRoutineRunning(clearInputLock_.id)) {
        // A set handle alone does not prove that a clear is pending: a routine stopped before its
        // last lines leaves it set, so the runtime is asked too.
        clearInputLock_ = StartRoutine(ClearInputLockSoon());
        // An inactive player runs no routines: release at once rather than
        // leave the input locked for good.
        if (!clearInputLock_) isInputLocked = false;
    }
    leftHoldTimer = 0.0f;
    leftNeedsRelease = true;
    isLeftHeld = false;
}

void PlayerController::FreezePlayer() {
    LockCursor(false);
    if (WalkerController* w = walker.Get()) w->isMovementLocked = true;
    if (LookCameraController* cam = lookCamera.Get()) cam->set_enabled(false);
    isInputLocked = true;
    CancelPendingUnlock();
    InputManager::SetLookPadBlocking(false);
}

void PlayerController::UnfreezePlayer() {
    LockCursor(true);
    if (WalkerController* w = walker.Get()) w->isMovementLocked = false;
    if (LookCameraController* cam = lookCamera.Get()) cam->set_enabled(true);
    CancelPendingUnlock();
    isInputLocked = false;
    InputManager::SetLookPadBlocking(true);
}

engine::Routine PlayerController::ClearInputLockSoon() {
    co_await engine::Wait(kInputUnlockDelay);
    // Emptied as the routine finishes, so CancelPendingUnlock finds nothing to stop and the next
    // UnlockAfterScreen starts a fresh wait.
    clearInputLock_ = {};
    isInputLocked = false;
}

void PlayerController::LockCursor(bool locked) {
    engine::Cursor::set_lockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
    engine::Cursor::set_visible(!locked);
}

void PlayerController::CancelPendingUnlock() {
    if (clearInputLock_) StopRoutine(clearInputLock_);
    clearInputLock_ = {};
}
