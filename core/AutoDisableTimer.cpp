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
    if (useRealtime)
        co_await engine::WaitRealtime(delay);
    else
        co_await engine::Wait(delay);
    timer = {};
    gameObject().SetActive(false);
}
