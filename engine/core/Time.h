#pragma once
// Frame time. deltaTime = min(real frame time, maximumDeltaTime) x timeScale;
// inside FixedUpdate it reads fixedDeltaTime (x timeScale 0 never runs fixed
// steps). Headless runs step the runtime with a chosen real frame time, so
// every value here, realtimeSinceStartup included, follows those steps.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void set_fixedDeltaTime(float v) { fixedDeltaTime_ = v > 0 ? v : fixedDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void set_maximumDeltaTime(float v) { maximumDeltaTime_ = v; }
    static int64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void set_timeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Runtime;
    static void Reset();

    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double fixedTime_ = 0;
    static inline float maximumDeltaTime_ = 0.3333333f;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1.0f;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
