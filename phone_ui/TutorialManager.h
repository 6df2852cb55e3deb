#pragma once
// TutorialManager: the guided first day. One task at a time shows in a
// corner panel with its text and counter, in the list's order (designer
// data, data/tutorial.json). Gameplay code reports progress through
// AddTaskProgress(condition, amount); the progress lives per condition in
// GameState::TutorialProgress (saved with the game), the current task is the
// first one not yet reached (GameState::TutorialStep = its index + 1), and
// once every task is reached the tutorial ends for good for the run.
//
// GameState::TutorialStep is 0 on a new game until the shop is named: then
// progress is recorded but no task is current and the tutorial cannot end.
// On "game data loaded" a new (unnamed) shop shows the start panel and arms
// the naming prompt; a named one replays its saved records into a cleared
// list (so loading twice counts nothing twice), the box licence bought
// counting as the UnlockBasicCardBox task, and recomputes its step.
//
// A manager without a task list (none was given: only tests build one that
// way) records progress and never touches the step.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/GameObject.h"
#include "phone_ui/TutorialGrp.h"
#include "phone_ui/TutorialTaskProgress.h"

namespace engine {
class Animation;
class CanvasGroup;
class Text;
}  // namespace engine
class GameLoadedEvent;
class ShopNamePrompt;

class TutorialManager : public NewSingleton<TutorialManager> {
    ENGINE_COMPONENT(TutorialManager)

    static constexpr float kFadeRate = 2.0f;  // a fade takes half a second

    // Nothing once the tutorial has ended; otherwise adds valueAdd to the
    // store's record of that condition (appending one when there is none),
    // to every task of that condition, and refreshes the current task.
    static void AddTaskProgress(TutorialTaskCondition tutorialTaskCondition, float valueAdd);
    // Fades the task panel out while a view covers the screen, in afterwards.
    static void SetPanelVisible(bool isVisible);

    // While the shop is named (step not 0): the first open task becomes
    // current; with none left the tutorial ends and the panel goes.
    void RefreshCurrentTask();
    // The step the records of the store give (1-based; list size + 1 when
    // every task is reached). Does not change anything.
    int StepFromProgress() const;

    engine::Ref<ShopNamePrompt> shopNamePrompt;
    engine::Ref<engine::GameObject> startTab;
    std::vector<TutorialGrp> tutorialGrps;
    std::vector<TutorialTaskProgress> progressRecords;
    engine::Ref<engine::Animation> tutorAnim;
    engine::Ref<engine::Text> tutorDesTxt;
    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::CanvasGroup> panelGroup;
    bool isFadingIn = false;
    bool isFadingOut = false;
    bool isTutorialEnded = false;
    float panelAlpha = 1.0f;
    int curTaskIdx = -1;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGameLoaded(const GameLoadedEvent& evt);

private:
    engine::GameObject* PanelObject() const;
    void ShowTask(const TutorialGrp& task);
};
