#pragma once
// SwipeInput: the persistent swipe tracker. While a press of the primary
// pointer moves more than kLockDistance pixels from where it began it locks
// to one axis (vertical first), switches every UI raycaster off so that the
// buttons under the swipe do not react, and, once the press is older than
// kLockDelay, lets scrolling lists follow the finger directly
// (scrollSmoothing = lockedSmoothing = kLockedSmoothing). The release, or a
// second finger (touch), ends the press: both smoothing values return to
// releaseSmoothing and the raycasters come back.
//
// A press begins when InteractLeft goes down, or when a finger drives the
// primary pointer (the input manager does not count a finger as that
// click); it ends when the primary button comes up.
//
// The first SwipeInput (MainIns) survives scene loads; a later copy
// destroys its object.
#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class SwipeInput : public NewSingleton<SwipeInput> {
    ENGINE_COMPONENT(SwipeInput)

    static engine::Ref<SwipeInput> MainIns;

    bool isTrackingEnabled = true;
    bool isPressed = false;
    bool isVerticalLock = false;
    bool isHorizontalLock = false;
    float scrollSmoothing = 5.0f;             // the smoothing rate of wheel-scrolled lists
    float& smoothingSpeed = scrollSmoothing;  // the same value under its other name
    float lockedSmoothing = 5.0f;
    float releaseSmoothing = 7.0f;

    static constexpr float kLockDistance = 20.0f;  // pixels
    static constexpr float kLockDelay = 0.02f;     // seconds
    static constexpr float kLockedSmoothing = 100.0f;

    void Awake() override;
    void Update() override;

    // The end of a press (also with nothing pressed).
    void Release();

    // InteractLeft went down this frame, or a finger put the primary
    // pointer down (which the input manager does not count as that click).
    static bool PrimaryPressBegan();

private:
    engine::Vector2 pressStart_{0.0f, 0.0f};
    engine::Vector2 pointer_{0.0f, 0.0f};
    float pressTime = 0.0f;
    bool followsFinger_ = false;  // the locked smoothing was applied in this press
};
