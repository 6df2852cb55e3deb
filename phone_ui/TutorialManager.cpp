/*
 * Leads the player through the task list and keeps the saved progress records in step with it.
 * AddTaskProgress writes an amount to the records in GameState and to the tasks, then
 * RefreshCurrentTask shows the first unfinished task or ends the tutorial. After a load,
 * OnGameLoaded rebuilds the tasks from those records, so the records are the lasting source and
 * the saved step is derived. SetPanelVisible requests a fade, which Update carries out over the
 * following frames.
 */
#include "phone_ui/TutorialManager.h"

#include <algorithm>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "phone_ui/ShopNamePrompt.h"
#include "shop/GameDataCatalog.h"

namespace {

// Used by both OnEnable and OnDisable, so that adding and removing the listener follow the same
// condition.
bool ListensToEvents() { return engine::Application::isPlaying() || engine::Application::isMobilePlatform(); }

// Whether a licence of a restock row selling the basic card box is owned.
bool OwnsBasicCardBoxLicence() {
    const GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get();
    if (!catalog) return false;
    const auto& rows = catalog->stockItemData.restockDataList;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].itemType == ItemType::BasicCardBox && GameState::IsItemLicenseUnlocked(static_cast<int>(i)))
            return true;
    return false;
}

}  // namespace

// Works without a manager too: the amount is still recorded and reaches the tasks when a later
// load replays the records. Once the tutorial has ended, nothing more is recorded.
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
    if (!manager) return;
    for (TutorialGrp& task : manager->tutorialGrps) task.SetValue(valueAdd, tutorialTaskCondition);
    manager->RefreshCurrentTask();
}

void TutorialManager::SetPanelVisible(bool isVisible) {
    TutorialManager* manager = Instance();
    if (!manager) return;
    // The group's alpha, when there is one, decides whether a fade is needed; panelAlpha stands in
    // without it. The two fade flags are set as a pair, so they are never both on after a request.
    const engine::CanvasGroup* group = manager->panelGroup.Get();
    const float alpha = group ? group->alpha() : manager->panelAlpha;
    if (isVisible) {
        if (alpha >= 1.0f) return;
        manager->isFadingIn = true;
        manager->isFadingOut = false;
    } else {
        if (alpha <= 0.0f) return;
        manager->isFadingOut = true;
        manager->isFadingIn = false;
    }
}

engine::GameObject* TutorialManager::PanelObject() const {
    const engine::Animation* anim = tutorAnim.Get();
    return anim ? &const_cast<engine::Animation*>(anim)->gameObject() : nullptr;
}

// Steps count from 1. With three tasks and only the first finished the result is 2; with all
// finished it is 4, one past the list.
int TutorialManager::StepFromProgress() const {
    for (size_t i = 0; i < tutorialGrps.size(); ++i)
        if (!tutorialGrps[i].InFinish()) return static_cast<int>(i) + 1;
    return static_cast<int>(tutorialGrps.size()) + 1;
}

void TutorialManager::ShowTask(const TutorialGrp& task) {
    if (engine::Text* text = tutorDesTxt.Get()) text->set_text(engine::Localization::Get(task.ID));
    if (engine::Text* counter = numberText.Get()) counter->set_text(task.ToProgressString());
}

void TutorialManager::RefreshCurrentTask() {
    // Step 0 means the tutorial has not begun, so amounts may already count in the tasks while no
    // panel is shown.
    if (GameState::TutorialStep == 0 || tutorialGrps.empty() || isTutorialEnded) return;
    for (size_t i = 0; i < tutorialGrps.size(); ++i) {
        // Tasks can be finished out of order: one completed early is passed over when its turn
        // comes.
        if (tutorialGrps[i].InFinish()) continue;
        const int step = static_cast<int>(i) + 1;
        GameState::TutorialStep = step;
        // The animation runs only when the task changes; further progress on the same task just
        // renews the text and counter. A hidden panel is activated instead of replayed.
        if (step != curTaskIdx) {
            engine::GameObject* panel = PanelObject();
            if (panel && !panel->activeSelf())
                panel->SetActive(true);
            else if (engine::Animation* anim = tutorAnim.Get())
                anim->Play();
            curTaskIdx = step;
        }
        ShowTask(tutorialGrps[i]);
        return;
    }
    // Reached when no unfinished task is left. The flag stops later recording, refreshing and
    // fading; TutorialStep keeps its last value.
    isTutorialEnded = true;
    if (engine::GameObject* panel = PanelObject()) panel->SetActive(false);
}

void TutorialManager::OnEnable() {
    if (ListensToEvents()) EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &TutorialManager::OnGameLoaded));
}

void TutorialManager::OnDisable() {
    if (ListensToEvents())
        EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &TutorialManager::OnGameLoaded));
}

void TutorialManager::OnGameLoaded(const GameLoadedEvent&) {
    // A game whose tutorial has not begun gets the start tab and the name prompt, and leaves
    // before any replay.
    if (GameState::TutorialStep == 0) {
        if (engine::GameObject* tab = startTab.Get()) tab->SetActive(true);
        if (engine::GameObject* panel = PanelObject()) panel->SetActive(false);
        if (ShopNamePrompt* prompt = shopNamePrompt.Get()) prompt->Arm();
        return;
    }
    // Must come before the replay, so that a licence already owned counts for its task. The value
    // is set to 1 rather than increased, so repeated loads do not add up.
    if (OwnsBasicCardBoxLicence()) {
        auto& records = GameState::TutorialProgress;
        auto it = std::find_if(records.begin(), records.end(), [](const TutorialTaskProgress& r) {
            return r.condition == TutorialTaskCondition::UnlockBasicCardBox;
        });
        if (it == records.end())
            records.push_back({TutorialTaskCondition::UnlockBasicCardBox, 1.0f});
        else
            it->value = 1.0f;
    }
    if (engine::GameObject* tab = startTab.Get()) tab->SetActive(false);
    // Replayed into a cleared list: a second load counts nothing twice.
    for (TutorialGrp& task : tutorialGrps) task.ClearProgress();
    bool unknown = false;
    for (const TutorialTaskProgress& record : GameState::TutorialProgress) {
        if (!IsKnownTutorialTaskCondition(record.condition)) {
            unknown = true;
            continue;
        }
        for (TutorialGrp& task : tutorialGrps) task.SetValue(record.value, record.condition);
    }
    if (unknown) engine::Log::Warning("TutorialManager: saved progress of unknown task conditions is ignored");
    // Kept because RefreshCurrentTask overwrites the stored step. With 10 tasks, a saved step of
    // 12 and records that finish the first three, the warning reports 12 and the new step 4.
    const int savedStep = GameState::TutorialStep;
    RefreshCurrentTask();
    if (!tutorialGrps.empty() && savedStep > static_cast<int>(tutorialGrps.size()) && !isTutorialEnded)
        engine::Log::Warningf(
            "TutorialManager: saved tutorial step {} lies past the {} tasks; step {} from the records", savedStep,
            tutorialGrps.size(), GameState::TutorialStep);
}

void TutorialManager::Update() {
    if (isTutorialEnded) return;
    // A one-way copy, renewed each frame: changes made to progressRecords are lost, so edit
    // GameState::TutorialProgress.
    progressRecords = GameState::TutorialProgress;
    const float dt = engine::Time::deltaTime();
    engine::CanvasGroup* group = panelGroup.Get();
    if (isFadingIn) {
        panelAlpha += kFadeRate * dt;
        // The group gets a clamped value because a long frame can carry panelAlpha past the end;
        // it is set to exactly 1 or 0 when the fade finishes, so the next fade starts from a clean
        // limit.
        if (group) group->set_alpha(std::clamp(panelAlpha, 0.0f, 1.0f));
        if (panelAlpha >= 1.0f) {
            panelAlpha = 1.0f;
            isFadingIn = false;
        }
    } else if (isFadingOut) {
        panelAlpha -= kFadeRate * dt;
        if (group) group->set_alpha(std::clamp(panelAlpha, 0.0f, 1.0f));
        if (panelAlpha <= 0.0f) {
            panelAlpha = 0.0f;
            isFadingOut = false;
        }
    }
}
