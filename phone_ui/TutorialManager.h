#pragma once
// TutorialManager: owns the tutorial task panel. Gameplay code reports
// progress through AddTaskProgress; the progress lives per condition in
// GameState::TutorialProgress so it is saved with the game.
#include "core/NewSingleton.h"
#include "phone_ui/TutorialTaskProgress.h"

class TutorialManager : public NewSingleton<TutorialManager> {
    ENGINE_COMPONENT(TutorialManager)

    // Nothing once the tutorial has ended; otherwise adds valueAdd to the
    // store's record of that condition (appending one when there is none).
    static void AddTaskProgress(TutorialTaskCondition tutorialTaskCondition, float valueAdd);
    // Shows or hides the task panel (screens that cover the view hide it).
    static void SetPanelVisible(bool isVisible);

    bool isTutorialEnded = false;  // set for good once no task is left
    bool isPanelVisible = true;
};
