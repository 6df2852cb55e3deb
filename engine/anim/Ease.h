#pragma once
// Easing curves for tweens: each maps a progress t in [0, 1] to an eased
// progress. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1.
// Back and Elastic leave [0, 1] in between (Back overshoots by about 10 %);
// Bounce stays inside it. Out(t) = 1 - In(1 - t) for every family.
#include <cstdint>

namespace engine {

// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float Evaluate(Ease ease, float t);

// "OutBack" for Ease::OutBack (for logs).
const char* EaseName(Ease ease);

}  // namespace engine
