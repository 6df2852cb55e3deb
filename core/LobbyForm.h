#pragma once
// LobbyForm: the screen with the four save slots. The title screen opens it
// in load mode, the pause menu in save mode. Each slot is shown by a
// SaveSlotRow with the summary read from the slot's file (shop name, money,
// level, day). Slot 0 is the autosave slot: it can be loaded, never saved
// into by hand.
//
// - Opening reads the four summaries (binary file, else JSON copy; an
//   unreadable slot is empty), except once load mode has been opened while
//   four summaries were held: from then on the held ones are shown.
// - Loading slot 1..3 while slot 0 holds a save asks first (load popup);
//   after the first load request every further one is ignored. Load
//   requests in save mode are ignored as well: the rows show no load button
//   there.
// - Saving into a slot that holds another shop (another shop name) asks
//   first (overwrite popup). A save writes the layout into the store, saves
//   through GameBuilder::SaveGame (with its guards), then holds the screen
//   for 2 s of real time (busy overlay, every action ignored) and shows the
//   slot's new summary.
// - CloseScreen closes the topmost open part: the overwrite popup, else the
//   load popup, else the screen.
//
// Each scene that offers the screen holds its own.
#include <vector>

#include "core/NewSingleton.h"
#include "core/SaveSlotSummary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

// One save slot of the screen.
class SaveSlotRow : public engine::Component {
    ENGINE_COMPONENT(SaveSlotRow)

    int saveSlotIndex = 0;  // 0..3
    engine::Ref<engine::GameObject> saveBtn;
    engine::Ref<engine::GameObject> loadBtn;
    engine::Ref<engine::GameObject> emptySlotMarker;  // optional
    engine::Ref<engine::Text> shopNameTxt;
    engine::Ref<engine::Text> moneyTxt;
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Text> dayTxt;
    bool isSaveMode = false;

    // Load mode: the load button only. Save mode: the save button only, and
    // none at all for slot 0.
    void SetMode(bool isSave);
    // The four labels ("-" each for an empty slot). With an empty-slot
    // marker, the marker shows exactly for an empty slot and the load button
    // exactly for a slot with data in load mode; the marker reads "Damaged"
    // instead of "Empty" for a slot whose files exist but do not read.
    void SetSummary(const SaveSlotSummary& loadSavedSlotData);

    // The buttons' actions: the screen's with this row's slot.
    void OnPressLoadGame();
    void OnPressSaveGame();

    // Wires the buttons.
    void Awake() override;
};

class LobbyForm : public NewSingleton<LobbyForm> {
    ENGINE_COMPONENT(LobbyForm)

    // --- scene values -------------------------------------------------------------
    engine::Ref<engine::CanvasGroup> mGrp;          // receives touches once the pop-in has finished
    engine::Ref<engine::Transform> panelRoot;       // the screen; its first child pops in
    engine::Ref<engine::Transform> overwritePopup;  // first child pops in
    engine::Ref<engine::Transform> loadPopup;       // first child pops in
    engine::Ref<engine::Button> clsoeBtn;
    engine::Ref<engine::Button> overwriteAcceptBtn;
    engine::Ref<engine::Button> overwriteCancelBtn;
    engine::Ref<engine::Button> loadAcceptBtn;
    engine::Ref<engine::Button> loadCancelBtn;
    engine::Ref<engine::GameObject> loadModeTitle;
    engine::Ref<engine::GameObject> saveModeTitle;
    engine::Ref<engine::GameObject> busyOverlay;
    std::vector<engine::Ref<SaveSlotRow>> rows;  // one per slot, slots 0 to 3

    // --- state ----------------------------------------------------------------------
    std::vector<SaveSlotSummary> summaries;  // index = slot
    bool isLoading = false;
    bool isSaving = false;
    bool isSaveMode = false;
    bool summariesKept = false;
    int pendingSlot = -1;  // waiting for a popup's answer, or just saved

    static constexpr int kSlotCount = 4;
    static constexpr float kPopInSeconds = 0.3f;
    static constexpr float kSaveHoldSeconds = 2.0f;
    static constexpr const char* kShopScene = "CardGame";

    // --- static surface (the screen of the active scene) ------------------------
    static void OpenSlots(bool isSaveState);
    static void CloseScreen();
    // The screen is open (its panel root is active).
    static bool IsActiveSelf();

    // --- actions -----------------------------------------------------------------------
    void OnPressLoadGame(int slotIndex);
    void OnPressSaveGame(int slotIndex);
    void OnAcceptLoad();
    void OnCancelLoad();
    void OnAcceptOverwrite();
    void OnCancelOverwrite();

    void Awake() override;

private:
    static LobbyForm* Existing();
    void Open(bool isSaveState);
    void Close();
    void StartLoad(int slot);
    void SaveIntoSlot(int slot);
    engine::Routine HoldAfterSave(int slot);
    SaveSlotRow* RowOf(int slot) const;
    void ShowSummaries();
    bool SummaryHasData(int slot) const;
};

// Builds the screen under a canvas (closed): four rows with an empty-slot
// marker each, both titles, both popups and the busy overlay.
LobbyForm* BuildLobbyForm(engine::Transform* canvas);
