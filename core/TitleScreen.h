#pragma once
// TitleScreen: the menu of the title scene "MenuView": a new game,
// continuing the autosave (slot 0), the save-slot list in load mode and the
// settings screen, with the application's version.
//
// The autosave is protected: a new game while slot 0 holds a save opens the
// overwrite popup first; confirming copies slot 0's best readable record
// into the first of slots 1 to 3 without any file (CSaveLoad::
// CopyAutoSaveToFreeSlot) before the new game starts, whose first save then
// replaces the autosave. With no free slot the popup says that the autosave
// will be replaced instead of promising a copy. When nothing of slot 0 reads
// (its files are then kept aside) or the copy fails, the new game shows the
// matching warning once it is set up.
//
// The load button shows while any slot 0 to 3 holds a save. On a desktop a
// Quit button leaves the game through the application-quit path.
//
// Once a scene change has been asked for (new game, confirmed new game,
// continue) every start action is ignored. Opening the settings is always
// allowed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class TitleScreen : public engine::Component {
    ENGINE_COMPONENT(TitleScreen)

    // The title screen that started last.
    static engine::Ref<TitleScreen> Instance;

    // --- scene values ----------------------------------------------------------
    engine::Ref<engine::GameObject> overwritePopup;  // its first child is the panel that pops in
    engine::Ref<engine::Button> newGameBtn;
    engine::Ref<engine::Button> settingsBtn;
    engine::Ref<engine::Button> loadBtn;  // the save-slot list; shown while any slot holds a save
    engine::Ref<engine::Button> quitBtn;  // leaves the game (desktop only)
    engine::Ref<engine::Button> overwriteSaveBtn;
    engine::Ref<engine::Button> overwriteSaveCancelBtn;
    engine::Ref<engine::Text> versionTxt;
    engine::Ref<engine::Text> overwriteQuestionTxt;  // the popup's question
    // A scene change has been requested.
    bool isBusy = false;

    static constexpr float kPopInSeconds = 0.3f;
    static constexpr const char* kShopScene = "CardGame";
    static constexpr const char* kCopyQuestionTerm = "Title_OverwriteAutosave";
    static constexpr const char* kReplaceQuestionTerm = "Title_ReplaceAutosave";

    void Start() override;

    // The button actions.
    void OnPressNewGame();
    void OnPressConfirmNewGame();
    void OnPressCancelNewGame();
    // Continue the autosave.
    void OnPressLoadGame();
    void OnPressOpenSlots();
    void OnPressSettings();
    void OnPressQuit();
};

// Builds the title menu under a canvas: the four buttons (five on a desktop,
// with Quit), the continue
// button (shown while slot 0 holds a save), the version label and the
// overwrite popup (hidden).
TitleScreen* BuildTitleScreen(engine::Transform* canvas);
