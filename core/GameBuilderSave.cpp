// GameBuilder: saving the running game, manually and when the application
// is paused or quits.
#include <string>

#include "core/CSaveLoad.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/platform/Log.h"

void GameBuilder::SaveGame(int saveSlotIndex) {
    if (!isInGame) {
        engine::Log::Info("Skip save at title screen");
        return;
    }
    if (FormatUtility::hasLoadError) {
        engine::Log::Warning("Cant save due to loading error");
        return;
    }
    if (GameState::SavedCashCounters.empty()) {
        engine::Log::Info("Cant save, no shelf data");
        return;
    }
    if (!FormatUtility::canSave) return;
    if (saveSlotIndex < 0 || saveSlotIndex >= CSaveLoad::kSlotCount) {
        // Also keeps currentSlot on a slot that exists, so continuing never
        // looks for a game in a slot that cannot hold one.
        engine::Log::Warningf("Save slot {} does not exist; nothing is saved", saveSlotIndex);
        return;
    }
    GameState::SaveTime = GameState::SaveClock::now();
    currentSlot = saveSlotIndex;
    if (!GameInfo::Ins->StoreGameInfo(saveSlotIndex)) {
        // Full disk, read-only folder, a data folder that is a file: the
        // player must know the game was not saved, not only the log.
        WarningPopup::ShowWarning(WarningType::SaveFailed);
    }
    if (saveSlotIndex == 0) EventBus::Raise<SaveResultEvent>(false, true);
}

void GameBuilder::AutosaveBeforeLeaving(LayoutWriteReason reason) {
    if (!isOwnInstance_) return;
    // Items in hand and stock sold since the last layout write must reach
    // the store before it is saved.
    if (isInGame) RequestLayoutWrite(reason);
    SaveGame(0);
}

void GameBuilder::OnApplicationPause(bool paused) {
    if (paused) AutosaveBeforeLeaving(LayoutWriteReason::ApplicationPause);
}

void GameBuilder::OnApplicationQuit() { AutosaveBeforeLeaving(LayoutWriteReason::ApplicationQuit); }
