#pragma once
// GameBuilder: the persistent bootstrap manager. It owns the game flow across
// the title scene "MenuView" and the shop scene "CardGame": it changes scenes
// behind the loading screen, sets up a new game or loads the chosen save slot
// on arrival in the shop, applies the reset request kept in the preferences,
// performs every save with its guards, and keeps the live copy of the game
// options that the settings screen copies into it.
//
// The live options and the other values that components of every subsystem
// read without reaching the instance are plain statics with the defaults
// below; engine::StaticReset puts them back (tests). The flow state of the
// one manager (isInGame, currentSlot, pendingLoadSlot) lives on the instance,
// reached through Ins.
//
// Creation: the first GameBuilder becomes Ins and persists across scene
// loads; a later one (the title scene builds one every time it loads)
// destroys its own object and does nothing else. A "ResetGame" preference of
// 1 clears the autosave slot and is written back as 0.
//
// Scene change (LoadGameScene): loading screen shown, 2 s of scaled time,
// then the scene loads asynchronously with its percentage on the loading
// screen. A second request while a change runs is ignored. A change to the
// title ends the running game: isDataLoaded and FormatUtility::canSave are
// cleared and a load still in progress is dropped.
//
// Arrival (for every scene load): the loading screen shows "100%". At the
// title: isInGame false, the silent music, the loading screen's finishing
// sequence. Elsewhere: isInGame true and, unless the game data is in place
// already, a new game (pendingLoadSlot -1) or the load routine.
//
// New game: the store is reset to a new game, then the registry lays out the
// new-game floor once (its layout counts as loaded and is written into the
// store), isDataLoaded, GameLoadedEvent, the finishing sequence, saving
// allowed. A new game also clears FormatUtility::hasLoadError: a failed load
// earlier in the run must not keep the next game from ever being saved.
//
// Load routine (scaled time; time scale forced to 1 first, so a load begun
// while the game stood still runs its stages): 0.0001 s, load currentSlot,
// 0.1 s, isDataLoaded, the tutorial preference check. Loading a slot reads
// its main file, else its JSON copy, else its backup ("Load backup save data
// slotIndex <n>"), else starts a new game ("No save found, start new data").
// When files of the slot exist but none of them reads, they are first kept
// aside (CSaveLoad::KeepDamagedFilesAside) and the player sees the load-error
// warning; only then does the new game start, so its first save can never
// overwrite them.
// A record that is not valid starts a new game the same way. A record whose
// apply fails sends the player straight back to the title
// (ReturnToTitleAfterFailedLoad) instead of leaving them behind the loading
// screen until the registry's watchdog fires.
//
// SaveGame guards, in order: "Skip save at title screen" (not in the shop),
// "Cant save due to loading error", "Cant save, no shelf data" (no cash
// counter record), silently while FormatUtility::canSave is false; a slot
// outside 0..3 is refused with a log line and leaves currentSlot alone. A
// save to slot 0 raises SaveResultEvent (false, true) after the save-file
// service's own event. A save that finally fails shows the player the
// SaveFailed warning, once per failed save.
//
// Start-up (LoadDesignerDataAtStart): the executable loads the designer data
// once before anything else; a missing or broken file ends the start with
// the catalogue's one error line and a failure status.
//
// Application paused or quitting: in the shop the layout is written into the
// store first (RequestLayoutWrite, which the registry refuses until its
// layout has finished loading), then SaveGame(0).
#include <memory>
#include <string>

#include "core/CurrencyType.h"
#include "core/NewSingleton.h"
#include "core/WarningType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class TextDataAsset;

// Why the game flow asks the shop-object registry to write the placed objects
// into the store's layout lists.
enum class LayoutWriteReason {
    PauseMenuOpened,   // the pause menu opens
    ReturnToTitle,     // the pause menu's main-menu button, before its save to slot 0
    SaveToSlot,        // a save from the save-slot screen, before the save
    ApplicationPause,  // before the autosave when the application is paused
    ApplicationQuit,   // before the autosave when the application quits
    LeaveKeyPressed,   // Backspace, Escape or an Alt key went down in the shop
};

class GameBuilder : public NewSingleton<GameBuilder> {
    ENGINE_COMPONENT(GameBuilder)

    static constexpr const char* kTitleScene = "MenuView";
    static constexpr const char* kShopScene = "CardGame";
    static constexpr const char* kResetGamePref = "ResetGame";
    static constexpr const char* kTutorialPref = "HasFinishedTutorial";
    static constexpr const char* kTitleMusic = "BGM_Silence";
    static constexpr float kSceneChangeDelay = 2.0f;
    static constexpr float kLoadStartDelay = 0.0001f;
    static constexpr float kLoadSettleDelay = 0.1f;

    // --- flow statics -------------------------------------------------------------
    // The first GameBuilder created.
    static engine::Ref<GameBuilder> Ins;
    // A new or loaded game is in place in the shop scene; false at start and
    // from the moment a change to the title begins.
    static bool isDataLoaded;
    // Read by the shelf compartment when it runs empty: keep its item type.
    // False until the manager starts.
    static bool keepEmptyCompartmentType;
    // Designer value: a request to confine the cursor confines it only when
    // set, otherwise frees it.
    static bool allowConfinedCursor;

    // --- flow state of the manager ------------------------------------------------
    // Designer value: the text data asset other components reach through here.
    std::shared_ptr<const TextDataAsset> textData;
    // The active scene is the shop scene (false after the title has loaded).
    bool isInGame = false;
    // The slot the load routine reads; written by every save that passes its
    // guards and by the save-slot screen before it loads or saves.
    int currentSlot = 0;
    // -1: the next arrival in the shop sets up a new game; any other value:
    // it loads currentSlot. Back to -1 when the load starts.
    int pendingLoadSlot = -1;
    // A warning the title had to give but could not show (the title scene
    // has no warning popup): shown once the next game is set up.
    WarningType warningAfterSetUp = WarningType::None;

    // --- live game options (declaration order of the settings copy) --------
    // Keyboard layout [int 1]: 0 QWERTY, 1 AZERTY.
    static int keyboardLayout;
    // Shadow and card-detail quality [int 2]: 0 high, 1 medium, 2 low.
    static int shadowQuality;
    // Display currency [int 5].
    static CurrencyType currency;
    // Look sensitivity as set in the menu [float 0] ...
    static float lookSensitivitySetting;
    // ... and the factor the look camera uses: 0.2 when the setting is below
    // 0, else min(setting, 1) x 1.5999999 + 0.2.
    static float lookSensitivity;
    // Field of view setting [float 3], 0..1.
    static float fovSetting;
    // Pack opening speed [float 5], 0..1.
    static float packOpenSpeed;
    // On-screen action buttons shown [bool 0].
    static bool showActionButtons;
    // Vertical look inverted [bool 1].
    static bool invertLook;
    // Moving does not leave a manned cash counter [bool 2].
    static bool keepCounterOnMove;
    // The same option under the name the checkout code uses: one value.
    static bool& stayAtCounterOnMove;
    // Pack opening stops at newly collected cards [bool 4].
    static bool stopAtNewCards;
    // Pack opening advances its steps by itself [bool 5].
    static bool autoOpenPack;
    // Gamepad input ignored [bool 6].
    static bool gamepadDisabled;
    // Pack opening uses the quick sequence, all cards at once [bool 8].
    static bool quickPackOpen;

    // Designer setting no code writes: the expansion shop's warehouse unlock
    // does nothing while it is set.
    static bool blockWarehouseUnlock;
    // The same setting under the name the game flow gives it: one value.
    static bool& expansionPurchaseBlocked;

    // Every option back to its default.
    static void ResetOptions();
    // The flow statics back to their start values (tests).
    static void ResetFlowStatics();

    // --- flow -----------------------------------------------------------------------
    // Logs the scene name, remembers loadGameIndex in pendingLoadSlot and
    // starts the scene change; ignored while a change is running.
    void LoadGameScene(const std::string& sceneName, int loadGameIndex);
    // Saves the running game into a slot (0 is the autosave slot), with the
    // guards above.
    void SaveGame(int saveSlotIndex);
    // A saved game could not be put in place: "Shelf data not loaded
    // properly", the player held for a screen, the warning
    // ShelfDataNotLoadedCorrectly, saving blocked (FormatUtility::hasLoadError),
    // time scale 1, back to the title as a new-game load, and the loading
    // overlay taken down so the warning can be read during the change.
    // The registry's load watchdog ends the same way.
    void ReturnToTitleAfterFailedLoad();
    // A scene change requested here has not arrived yet.
    bool IsChangingScene() const { return changingScene_; }

    // --- the shop-object registry's part of the flow --------------------------------
    // Asks the registry to write the layout into the store (its unforced
    // write, refused until the layout has finished loading).
    static void RequestLayoutWrite(LayoutWriteReason reason);
    // Tells the registry that the layout is in place without a rebuild (a
    // new game, or no save to load).
    static void MarkLayoutLoaded();

    // --- start-up of the executable ----------------------------------------------------
    // Run once before the window opens and before the first scene loads:
    // loads and checks the designer data of the content folder into the
    // catalogue. False when the data cannot be used: the catalogue's one
    // error line, naming the file and the entry, is in the log, and the game
    // must end with a failure instead of starting.
    static bool LoadDesignerDataAtStart(const std::string& contentFolder);

    // --- hooks ------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    // Replaces the singleton base's quit hook: the manager stays reachable
    // while the application quits.
    void OnApplicationQuit() override;

private:
    engine::Routine ChangeScene(std::string sceneName);
    engine::Routine LoadRoutine();
    void OnSceneLoaded(const std::string& sceneName);
    // Puts the game of a slot in place; false when the load was abandoned
    // (the player is on the way back to the title).
    bool LoadData(int slot);
    bool ApplyLoadedRecord();
    // The end of every set-up without a rebuild (new game, no save, a record
    // that is not valid): isDataLoaded, GameLoadedEvent, the finishing
    // sequence, saving allowed.
    void FinishSetUpWithoutRebuild();
    void StartFinishingSequence();
    void AutosaveBeforeLeaving(LayoutWriteReason reason);
    static void ApplyResetRequest();
    static void CheckTutorialPreference();

    bool changingScene_ = false;
    bool isOwnInstance_ = false;  // this component is Ins (a later copy is not)
    int sceneLoadedHook_ = -1;
    engine::RoutineHandle loadRoutine_;
};
