#include "phone_ui/TutorialManager.h"

#include "core/GameState.h"

void TutorialManager::AddTaskProgress(TutorialTaskCondition tutorialTaskCondition, float valueAdd) {
    TutorialManager* manager = Instance();
    if (manager && manager->isTutorialEnded) return;
    bool found = false;
    for (TutorialTaskProgress& record : GameState::TutorialProgress) {
        if (record.condition != tutorialTaskCondition) continue;
        record.value += valueAdd;
        found = true;
    }
    if (!found) GameState::TutorialProgress.push_back({tutorialTaskCondition, valueAdd});
}

void TutorialManager::SetPanelVisible(bool isVisible) {
    if (TutorialManager* manager = Instance()) manager->isPanelVisible = isVisible;
}
