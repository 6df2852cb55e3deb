#pragma once
// AutoDisableTimer: hides its object a fixed time after it was shown. Each
// time the object is enabled a timed routine waits `delay` seconds (real
// time with useRealtime, so it also runs while the game is paused; else game
// time) and then deactivates the object. Disabling while the routine runs
// stops it and deactivates the object.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AutoDisableTimer : public engine::Component {
    ENGINE_COMPONENT(AutoDisableTimer)

    float delay = 1.0f;
    bool useRealtime = false;
    engine::RoutineHandle timer;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DisableAfterDelay();
};
