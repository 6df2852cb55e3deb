/*
 * Animates one number label from a start value to an end value. StartCountUp only stores the count
 * and hides the row, while StepCountUp does the showing, moving, sound and finish, with progress
 * and isDone as the state between calls. FinishCountUp reuses the last step.
 */
#include "core/CountUpNumberText.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

void CountUpNumberText::StartCountUp(float start, float end, float lerpTime, const std::vector<engine::Color>& colors) {
    isDone = false;
    progress = 0.0f;
    duration = lerpTime > 0.0f ? lerpTime : 0.01f;
    if (start == end) duration *= 0.5f;
    startValue = start;
    endValue = end;
    gameObject().SetActive(false);
    const size_t colorIndex = end > 0.0f ? 0 : (end < 0.0f ? 1 : 2);
    if (engine::Text* label = text.Get())
        if (colorIndex < colors.size()) label->set_color(colors[colorIndex]);
}

void CountUpNumberText::StepCountUp() {
    if (isDone) return;
    // Progress 0 marks the first step of a count.
    if (progress == 0.0f) {
        gameObject().SetActive(true);
        if (startValue != endValue) AudioLoader::SetCountUpLoop(true);
    }
    progress += engine::Time::deltaTime() / duration;
    // From 10 to 50, a progress of 0.25 gives 20; the clamp keeps a long last frame from passing
    // the end.
    currentValue = startValue + (endValue - startValue) * engine::Clamp01(progress);
    if (engine::Text* label = text.Get()) label->set_text(FormatValue(currentValue));
    if (progress >= 1.0f) {
        isDone = true;
        AudioLoader::SetCountUpLoop(false);
    }
}

void CountUpNumberText::FinishCountUp() {
    gameObject().SetActive(true);
    // Progress 1 skips the first-step block, so the sound is not started, and leads into the
    // finishing branch.
    progress = 1.0f;
    StepCountUp();
}

std::string CountUpNumberText::FormatValue(float value) const {
    if (isDuration) return FormatUtility::FormatDuration(std::floor(value), false, true, true, false, false, true);
    if (isInteger) {
        // + 0.0 turns a negative zero (0 + (end - 0) x 0) into a plain 0.
        const double whole = std::floor(static_cast<double>(value)) + 0.0;
        // The sign is judged after rounding: 0.4 becomes 0 and gets no plus.
        return (showPlus && whole > 0.0 ? "+" : "") + fmt::format("{:.0f}", whole);
    }
    const std::string plus = showPlus && value > 0.0f ? "+" : "";
    if (isMoney) return plus + FormatUtility::FormatMoney(value, false, true, false, "F2");
    return plus + fmt::format("{:.2f}", value + 0.0f);
}
