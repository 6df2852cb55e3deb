#include "core/AutoDisableTimer.h"

#include "engine/core/GameObject.h"

void AutoDisableTimer::OnEnable() { timer = StartRoutine(DisableAfterDelay()); }

void AutoDisableTimer::OnDisable() {
    if (!timer) return;
    const engine::RoutineHandle running = timer;
    timer = {};
    StopRoutine(running);
    gameObject().SetActive(false);
}

engine::Routine AutoDisableTimer::DisableAfterDelay() {
    // One suspension point: clang 14 fails on a coroutine that awaits in
    // both branches of an if.
    co_await (useRealtime ? engine::WaitRealtime(delay) : engine::Wait(delay));
    timer = {};
    gameObject().SetActive(false);
}
