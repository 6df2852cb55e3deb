#pragma once
// PauseMenu: the in-game menu of the shop scene, opened and closed by the
// pause action through the player controller.
//
// Opening, in order: the layout is written into the store, the look camera's
// state is remembered and the look disabled, the menu shows and pops in (on
// unscaled time), the touch controls hide, sound effects mute, game time
// stops, and the advertising controller (when there is one) is asked for an
// interstitial.
//
// Closing: an open save-slot screen closes first (only it), else an open
// settings screen (only it); otherwise time runs again, effects unmute, the
// menu hides, the crosshair shows, the look comes back only if it was enabled
// when the menu opened (the touch look area's blocking likewise), the touch
// controls and the touch movement area take touches again, the tap sound
// plays and the interact buttons must be released before they act again.
//
// Save: the save-slot screen in save mode. Main menu: time runs again, the
// effect mute is cleared, the menu hides, the layout is written, slot 0 is
// saved (with the game flow's guards) and the title scene loads. Quit (on a
// desktop only) leaves the game through the application-quit path, which
// writes the layout and autosaves slot 0 as closing the window does.
//
// Quality toggles: toggle i is on when "QualityLevel" (1 when absent) is
// i + 1, or i on a low-tier device; switching one on applies quality i.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class Toggle;
class Transform;
}  // namespace engine

class PauseMenu : public NewSingleton<PauseMenu> {
    ENGINE_COMPONENT(PauseMenu)

    engine::Ref<engine::Transform> panel;  // pops in
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> menuBtn;  // back to the title
    engine::Ref<engine::Button> saveBtn;  // the save-slot screen in save mode
    engine::Ref<engine::Button> quitBtn;  // leaves the game (desktop only)
    std::vector<engine::Ref<engine::Toggle>> qualityTogs;
    engine::Ref<engine::CanvasGroup> grp;  // own canvas group, fetched when created
    bool lookWasEnabled = false;

    static constexpr float kPopInSeconds = 0.3f;
    static constexpr const char* kTitleScene = "MenuView";

    // The menu of the active scene is open (its canvas group takes touches).
    static bool IsActiveSelf();
    static void TogglePauseMenu();
    static void CloseScreen();
    void SetQualityToggleEvent(int idx);

    // The button actions.
    void OnPressSave();
    void OnPressMainMenu();
    void OnPressQuit();

    void Awake() override;

private:
    static PauseMenu* Existing();
    void Open();
    void Close();
};

// Builds the menu under a canvas (closed): panel, close, save and main-menu
// buttons, on a desktop the quit button, and three quality toggles.
PauseMenu* BuildPauseMenu(engine::Transform* canvas);
