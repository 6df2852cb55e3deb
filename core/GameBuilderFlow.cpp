// GameBuilder: scene changes, arrival in a scene, new games and loading a
// save slot.
#include <memory>
#include <string>

#include "core/AudioLoader.h"
#include "core/CSaveLoad.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LoadingScreen.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Log.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"

void GameBuilder::LoadGameScene(const std::string& sceneName, int loadGameIndex) {
    if (changingScene_) {
        engine::Log::Warningf("LoadGameScene {} ignored: a scene change is already running", sceneName);
        return;
    }
    engine::Log::Info("LoadGameScene " + sceneName);
    pendingLoadSlot = loadGameIndex;
    changingScene_ = true;
    StartRoutine(ChangeScene(sceneName));
}

engine::Routine GameBuilder::ChangeScene(std::string sceneName) {
    if (sceneName == kTitleScene) {
        // The running game ends here: nothing of it is set up any more, and
        // nothing may be saved until the next game is in place.
        isDataLoaded = false;
        FormatUtility::canSave = false;
        if (loadRoutine_) StopRoutine(loadRoutine_);
        loadRoutine_ = {};
    }
    LoadingScreen::Show();
    co_await engine::Wait(kSceneChangeDelay);
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!load->isDone()) {
        LoadingScreen::SetPercent(static_cast<int>(load->progress() * 100.0f / 0.9f));
        co_await engine::NextFrame();
    }
    changingScene_ = false;
}

void GameBuilder::OnSceneLoaded(const std::string& sceneName) {
    changingScene_ = false;
    engine::Prefs::RetryWrites();  // a settings write that failed earlier
    const bool atTitle = sceneName == kTitleScene;
    LoadingScreen::CloseScreen();
    if (atTitle) {
        isInGame = false;
        AudioLoader::PlayMusic(kTitleMusic, 1.0f, true);
        StartFinishingSequence();
    } else {
        isInGame = true;
    }
    InputManager::EnsureInstance();
    if (isDataLoaded || atTitle) return;

    ApplyResetRequest();
    if (pendingLoadSlot == -1 && isInGame) {
        // The new-game floor is laid out (and the layout counted as loaded)
        // once, by the set-up's end below, after the store has been reset.
        GameState::NewGameReset(false);
        FormatUtility::hasLoadError = false;
        FinishSetUpWithoutRebuild();
    } else if (isInGame) {
        pendingLoadSlot = -1;
        // The stages of the load run in scaled time: a load begun while the
        // game stood still would otherwise never get past its first wait.
        engine::Time::set_timeScale(1.0f);
        loadRoutine_ = StartRoutine(LoadRoutine());
    }
}

engine::Routine GameBuilder::LoadRoutine() {
    co_await engine::Wait(kLoadStartDelay);
    if (!isDataLoaded && !LoadData(currentSlot)) co_return;
    co_await engine::Wait(kLoadSettleDelay);
    loadRoutine_ = {};
    isDataLoaded = true;
    CheckTutorialPreference();
}

bool GameBuilder::LoadData(int slot) {
    engine::Log::Info("LoadData m_CurrentSaveLoadSlotSelectedIndex " + std::to_string(slot));
    if (CSaveLoad::StartLoad(slot)) return ApplyLoadedRecord();
    if (CSaveLoad::LoadOther(slot)) {
        engine::Log::Info("Load backup save data slotIndex " + std::to_string(slot));
        return ApplyLoadedRecord();
    }
    if (CSaveLoad::HasSaveFile(slot)) {
        // Files that do not read are never written over: the new game below
        // may only save into the slot once they are aside.
        CSaveLoad::KeepDamagedFilesAside(slot);
        WarningPopup::ShowWarning(WarningType::ShelfDataNotLoadedCorrectly);
        engine::Log::Warningf("Slot {}: no file of the slot reads; they are kept aside and a new game starts", slot);
    }
    engine::Log::Info("No save found, start new data");
    FormatUtility::hasLoadError = false;
    GameState::NewGameReset(false);
    FinishSetUpWithoutRebuild();
    return true;
}

bool GameBuilder::ApplyLoadedRecord() {
    std::shared_ptr<GameInfo> record = std::move(CSaveLoad::m_SavedGame);
    CSaveLoad::m_SavedGame.reset();
    if (!record) return true;  // the service reported a read without a record: nothing to apply
    switch (GameInfo::Ins->ApplyLoadedData(*record)) {
        case GameInfo::ApplyResult::Applied:
            // The registry's staged rebuild raises GameLoadedEvent, finishes
            // the loading screen and allows saving.
            return true;
        case GameInfo::ApplyResult::NotValid:
            // The store was reset to a new game; it starts as one.
            engine::Log::Info("The saved game is not valid, start new data");
            FinishSetUpWithoutRebuild();
            return true;
        case GameInfo::ApplyResult::Failed: break;
    }
    loadRoutine_ = {};  // this routine ends by itself
    ReturnToTitleAfterFailedLoad();
    return false;
}

void GameBuilder::FinishSetUpWithoutRebuild() {
    if (warningAfterSetUp != WarningType::None) {
        WarningPopup::ShowWarning(warningAfterSetUp);
        warningAfterSetUp = WarningType::None;
    }
    isDataLoaded = true;
    MarkLayoutLoaded();
    EventBus::Raise<GameLoadedEvent>();
    StartFinishingSequence();
    FormatUtility::canSave = true;
}

void GameBuilder::StartFinishingSequence() {
    if (LoadingScreen* screen = LoadingScreen::Instance()) screen->FinishLoading();
}

void GameBuilder::ReturnToTitleAfterFailedLoad() {
    engine::Log::Error("Shelf data not loaded properly");
    if (PlayerController* player = engine::FindObjectOfType<PlayerController>()) player->LockForScreen();
    WarningPopup::ShowWarning(WarningType::ShelfDataNotLoadedCorrectly);
    FormatUtility::hasLoadError = true;
    engine::Time::set_timeScale(1.0f);
    LoadGameScene(kTitleScene, -1);
    if (LoadingScreen* screen = LoadingScreen::Instance())
        if (engine::GameObject* overlay = screen->overlay.Get()) overlay->SetActive(false);
}

void GameBuilder::CheckTutorialPreference() {
    if (engine::Prefs::HasKey(kTutorialPref)) {
        const int finished = engine::Prefs::GetInt(kTutorialPref, 0);
        const bool agrees =
            (GameState::TutorialFinished && finished == 1) || (!GameState::TutorialFinished && finished == 0);
        if (!agrees) GameState::ResetMarker = true;
    } else if (GameState::TutorialFinished) {
        engine::Prefs::SetInt(kTutorialPref, 1);
    }
}
