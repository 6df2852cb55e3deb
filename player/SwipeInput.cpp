/*
 * Runs a small press state machine in Update: idle, pressed, locked to an axis, then following the
 * finger. The position at the press is the reference for the lock, and Release is the common way
 * back to idle. Raycasters are off while a lock holds, so a press has to end through Release for
 * the UI to react again.
 */
#include "player/SwipeInput.h"

#include <cmath>

#include "core/UIRaycastSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "player/InputManager.h"

engine::Ref<SwipeInput> SwipeInput::MainIns;

namespace {

[[maybe_unused]] const bool g_resetRegistered = engine::StaticReset::Register([] { SwipeInput::MainIns.Reset(); });

engine::Vector2 Pointer() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

}  // namespace

bool SwipeInput::PrimaryPressBegan() {
    if (InputManager::GetActionDown(GameAction::InteractLeft)) return true;
    return engine::Input::mouseFromTouch() && engine::Input::GetMouseButtonDown(0);
}

void SwipeInput::Awake() {
    if (MainIns && MainIns.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    MainIns = this;
    if (!InstanceClone()) InstanceClone() = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void SwipeInput::Update() {
    if (!isTrackingEnabled) return;
    if (engine::Input::touchSupported() && engine::Input::touchCount() > 1) {
        Release();
        return;
    }
    if (!isPressed) {
        if (!PrimaryPressBegan()) return;
        isPressed = true;
        pressTime = 0.0f;
        isVerticalLock = isHorizontalLock = false;
        followsFinger_ = false;
        pressStart_ = pointer_ = Pointer();
        return;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        Release();
        return;
    }
    pressTime += engine::Time::deltaTime();
    pointer_ = Pointer();
    if (!isVerticalLock && !isHorizontalLock) {
        // A move that passes 20 pixels on both axes in one frame, such as (30, 25), locks
        // vertical, since y is tested first.
        if (std::abs(pointer_.y - pressStart_.y) > kLockDistance)
            isVerticalLock = true;
        else if (std::abs(pointer_.x - pressStart_.x) > kLockDistance)
            isHorizontalLock = true;
        // Reached once per press, as the enclosing test fails after a lock.
        if (isVerticalLock || isHorizontalLock) UIRaycastSwitch::SetRaycastersEnabled(false);
    }
    // pressTime is 0 in the press frame, so at 60 frames a second (0.017 s each) the second frame
    // after it is the first to pass 0.02 s.
    if (!followsFinger_ && (isVerticalLock || isHorizontalLock) && pressTime > kLockDelay) {
        scrollSmoothing = lockedSmoothing = kLockedSmoothing;
        followsFinger_ = true;
    }
}

void SwipeInput::Release() {
    isPressed = false;
    isVerticalLock = isHorizontalLock = false;
    pressTime = 0.0f;
    scrollSmoothing = lockedSmoothing = releaseSmoothing;
    UIRaycastSwitch::SetRaycastersEnabled(true);
}
