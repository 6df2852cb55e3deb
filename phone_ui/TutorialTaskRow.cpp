/*
 * Accumulates progress for one task condition and writes it to a label as current over target,
 * redrawing on each matching report and again when the row is shown.
 */
#include "phone_ui/TutorialTaskRow.h"

#include "engine/ui/Text.h"
#include "phone_ui/TutorialGrp.h"

void TutorialTaskRow::AddProgress(float value, TutorialTaskCondition tutorialTaskCondition) {
    if (tutorialTaskCondition != progressRecord.condition) return;
    progressRecord.value += value;
    currentValue += value;
    RefreshText();
    // Nothing here clears the flag, so a later negative value leaves a finished row finished.
    if (currentValue >= targetValue) isFinished = true;
}

void TutorialTaskRow::RefreshText() {
    engine::Text* label = progressText.Get();
    if (!label) return;
    label->set_text(TutorialValueText(currentValue, isIntValue) + "/" + TutorialValueText(targetValue, isIntValue));
    label->gameObject().SetActive(showValue);
}

void TutorialTaskRow::Show() {
    RefreshText();
    gameObject().SetActive(true);
}

void TutorialTaskRow::Hide() { gameObject().SetActive(false); }
