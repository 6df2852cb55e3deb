#pragma once
// CountUpNumberText: a number label that counts up to its value with the
// ticking loop sound on (the rows of the day report).
//
// StartCountUp prepares a count from `start` to `end` over `lerpTime`
// seconds (0.01 s when lerpTime <= 0, half the time when start equals end),
// hides the object and colours the text: colors[0] for an end above 0,
// colors[1] below 0, colors[2] for 0 (a shorter array leaves the colour).
// The owner calls StepCountUp once a frame while it shows the row: the first
// step shows the object and, when start and end differ, switches the
// count-up loop on; every step moves the value by the scaled frame time and
// writes the text; the step that reaches the end switches the loop off and
// marks the count done. FinishCountUp jumps to the end value.
//
// Text: with isDuration the whole seconds as hours and minutes
// (FormatUtility::FormatDuration); else with isInteger the whole number
// (rounded down); else with isMoney the money text with symbol, no cent form;
// otherwise two decimals. With showPlus a value above 0 gets a leading "+"
// (integers: the whole number shown).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {
class Text;
}

class CountUpNumberText : public engine::Component {
    ENGINE_COMPONENT(CountUpNumberText)

    engine::Ref<engine::Text> text;
    bool isInteger = false;
    bool isMoney = false;
    bool isDuration = false;
    bool showPlus = false;

    bool isDone = false;
    float currentValue = 0.0f;
    float startValue = 0.0f;
    float endValue = 0.0f;
    float progress = 0.0f;
    float duration = 0.0f;

    void StartCountUp(float start, float end, float lerpTime, const std::vector<engine::Color>& colors);
    void StepCountUp();
    void FinishCountUp();
    bool IsDone() const { return isDone; }

private:
    std::string FormatValue(float value) const;
};
