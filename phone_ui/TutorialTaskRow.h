#pragma once
// TutorialTaskRow: a list row that shows one task's progress
// (currentValue "/" targetValue). No screen of the game uses it yet; it is
// the row a task list would be built from.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "phone_ui/TutorialTaskProgress.h"

namespace engine {
class Text;
}

class TutorialTaskRow : public engine::Component {
    ENGINE_COMPONENT(TutorialTaskRow)

    engine::Ref<engine::GameObject> rowMark;
    engine::Ref<engine::Text> progressText;
    TutorialTaskProgress progressRecord;
    bool showValue = true;
    bool isIntValue = false;
    bool rowFlag = false;
    bool isFinished = false;
    float currentValue = 0.0f;
    float targetValue = 1.0f;  // designer data

    // Adds to the record and currentValue when the condition is the row's,
    // refreshes the text, and marks the row finished once currentValue
    // reaches targetValue.
    void AddProgress(float value, TutorialTaskCondition tutorialTaskCondition);
    // currentValue "/" targetValue; the label shows only with showValue.
    void RefreshText();
    bool IsFinished() const { return isFinished; }
    void Show();
    void Hide();
};
