/*
 * Runs the pause menu: opening freezes game time, mutes effects and takes look control from the
 * player, and closing undoes this in turn. The menu's root stays active throughout, so whether it
 * counts as open is read from its canvas group, not from the object. Close also serves the screens
 * stacked on top, shutting one layer per call. Leaving for the title bypasses Close and restores
 * time and sound itself. The builder fills the fields first and activates the root last, so that
 * Awake finds the buttons and toggles to wire.
 */
#include "core/PauseMenu.h"

#include <string>

#include "core/AudioLoader.h"
#include "core/AutoQualitySettingsManager.h"
#include "core/DeviceManager.h"
#include "core/GameBuilder.h"
#include "core/LobbyForm.h"
#include "core/SettingsScreen.h"
#include "core/UIScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "core/ThemeLook.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "phone_ui/AdsController.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"

namespace {

// Looks up the player without creating one: PlayerController::Instance() could add a new
// persistent object in a scene that has none. Callers must handle null.
PlayerController* ExistingPlayer() {
    if (PlayerController* cached = PlayerController::InstanceClone().Get()) return cached;
    return engine::FindObjectOfType<PlayerController>();
}

// Alpha and raycast blocking change together, so an invisible menu never swallows touches. The
// blocking flag doubles as the open state that IsActiveSelf reads.
void ShowGroup(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
    if (engine::CanvasGroup* g = group.Get()) {
        g->set_blocksRaycasts(shown);
        g->set_alpha(shown ? 1.0f : 0.0f);
    }
}

}  // namespace

void PauseMenu::Awake() {
    // Registers this menu only if none is cached, so a second menu does not displace the first.
    if (!InstanceClone().Get()) InstanceClone() = this;
    grp = GetComponent<engine::CanvasGroup>();
    engine::Ref<PauseMenu> self(this);
    auto wire = [&](const engine::Ref<engine::Button>& button, void (*action)(PauseMenu&)) {
        // Unset buttons are skipped, such as quitBtn on a mobile platform. The listener holds a
        // Ref instead of a raw pointer, so a click after the menu has gone does nothing.
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, action] {
                if (PauseMenu* menu = self.Get()) action(*menu);
            });
    };
    wire(closeBtn, [](PauseMenu&) { CloseScreen(); });
    wire(menuBtn, [](PauseMenu& m) { m.OnPressMainMenu(); });
    wire(saveBtn, [](PauseMenu& m) { m.OnPressSave(); });
    wire(quitBtn, [](PauseMenu& m) { m.OnPressQuit(); });
    for (int idx = 0; idx < static_cast<int>(qualityTogs.size()); ++idx) SetQualityToggleEvent(idx);
}

// Unlike Instance(), this never creates a menu; it caches one found in the scene and otherwise
// returns null, which the static calls treat as closed or nothing to do.
PauseMenu* PauseMenu::Existing() {
    if (PauseMenu* cached = InstanceClone().Get()) return cached;
    PauseMenu* found = engine::FindObjectOfType<PauseMenu>();
    if (found) InstanceClone() = found;
    return found;
}

bool PauseMenu::IsActiveSelf() {
    PauseMenu* menu = Existing();
    engine::CanvasGroup* group = menu ? menu->grp.Get() : nullptr;
    return group && group->blocksRaycasts();
}

// With the save slots or settings open over the menu, a toggle closes just that screen, as Close
// handles one layer at a time; the next toggle resumes the game.
void PauseMenu::TogglePauseMenu() {
    PauseMenu* menu = Existing();
    if (!menu) return;
    if (IsActiveSelf())
        menu->Close();
    else
        menu->Open();
}

void PauseMenu::CloseScreen() {
    if (PauseMenu* menu = Existing()) menu->Close();
}

void PauseMenu::SetQualityToggleEvent(int idx) {
    if (idx < 0 || idx >= static_cast<int>(qualityTogs.size())) return;
    engine::Toggle* toggle = qualityTogs[idx].Get();
    if (!toggle) return;
    const DeviceManager* device = DeviceManager::Instance.Get();
    const bool lowTier = device && device->isOldAndCheapDevice;
    const int level = engine::Prefs::GetInt(AutoQualitySettingsManager::kQualityPref, 1);
    // Toggle positions and stored levels differ by one except on a low-tier device. A stored level
    // 2 lights toggle 1 normally and toggle 2 on low tier; the default level 1 lights toggle 0 or
    // toggle 1. Setting it without notification keeps this display step from changing the quality.
    toggle->SetIsOnWithoutNotify(level == (lowTier ? idx : idx + 1));
    toggle->onValueChanged.AddListener([idx](bool isOn) {
        // Choosing another toggle also reports the old one going off; ignoring that leaves one
        // quality change per choice. The manager receives the toggle position, not the stored
        // level.
        if (!isOn) return;
        if (AutoQualitySettingsManager* quality = AutoQualitySettingsManager::Instance.Get())
            quality->OncChangeQualitySetting(idx);
    });
}

void PauseMenu::Open() {
    GameBuilder::RequestLayoutWrite(LayoutWriteReason::PauseMenuOpened);
    PlayerController* player = ExistingPlayer();
    LookCameraController* look = player ? player->lookCamera.Get() : nullptr;
    // Recorded before DisableLook, as Close needs the state from before the pause. Without a
    // player or a look camera it is false.
    lookWasEnabled = look && look->enabled();
    if (player) player->DisableLook();

    ShowGroup(grp, true);
    if (engine::Transform* p = panel.Get()) {
        p->gameObject().SetActive(true);
        p->set_localScale(engine::Vector3(0.0f));
        // SetUpdate(true) runs the pop-in on unscaled time; otherwise the zero time scale set
        // below would hold the panel at scale 0.
        engine::Tweens::Scale(p, 1.0f, kPopInSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    SetTouchControlsShown(false);
    AudioLoader::MuteSfx();
    engine::Time::set_timeScale(0.0f);
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void PauseMenu::Close() {
    // The topmost screen goes first and the call ends there, with the game still paused. Only a
    // call that finds neither screen open resumes time, sound and controls.
    if (LobbyForm::IsActiveSelf()) {
        LobbyForm::CloseScreen();
        return;
    }
    if (SettingsScreen::IsActiveSelf()) {
        SettingsScreen::CloseScreen();
        return;
    }
    engine::Time::set_timeScale(1.0f);
    AudioLoader::UnmuteSfx();
    ShowGroup(grp, false);
    if (engine::Transform* p = panel.Get()) p->gameObject().SetActive(false);

    PlayerController* player = ExistingPlayer();
    Crosshair::SetVisible(true);
    // Look returns only if it was on at opening, so pausing while it was off does not switch it
    // on. In the other branch the pad normally gets false; it gets true only if the player seen at
    // opening has since gone.
    if (lookWasEnabled && player)
        player->EnableLook();
    else
        InputManager::SetLookPadBlocking(lookWasEnabled);
    SetTouchControlsShown(true);
    if (InputManager* input = InputManager::Current())
        if (engine::CanvasGroup* move = input->moveAreaGroup.Get()) move->set_blocksRaycasts(true);
    AudioLoader::PlayButtonTap();
    if (player) player->ResetClickState();
}

void PauseMenu::OnPressSave() {
    AudioLoader::PlayButtonTap();
    LobbyForm::OpenSlots(true);
}

void PauseMenu::OnPressMainMenu() {
    // This path does not pass through Close, and the time scale is global, so without this line
    // the title would start frozen.
    engine::Time::set_timeScale(1.0f);
    AudioLoader::PlayButtonTap();
    ShowGroup(grp, false);
    // The title has no pause to end: effects must be audible there again.
    AudioLoader::UnmuteSfx();
    // The layout is requested before the save into slot 0, the autosave slot, and the scene change
    // comes last, while the shop's objects still exist to be saved.
    GameBuilder::RequestLayoutWrite(LayoutWriteReason::ReturnToTitle);
    if (GameBuilder* builder = GameBuilder::Instance()) {
        builder->SaveGame(0);
        builder->LoadGameScene(kTitleScene, -1);
    }
}

void PauseMenu::OnPressQuit() {
    AudioLoader::PlayButtonTap();
    // The quit hooks write the layout and autosave (GameBuilder), as for a
    // closed window; the menu stays up until the game has gone.
    engine::Application::Quit();
}

// --- building ------------------------------------------------------------------------------

PauseMenu* BuildPauseMenu(engine::Transform* canvas) {
    using engine::Localization;
    engine::GameObject* root = engine::GameObject::Create("PauseMenu", canvas);
    // Held inactive until every field is set: Awake wires whatever buttons and toggles it finds,
    // and would find none if it ran when the component is added.
    root->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*root);
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->set_alpha(0.0f);
    group->set_blocksRaycasts(false);
    root->AddComponent<engine::Image>()->set_color(theme_look::Colour("shade"));

    // A desktop menu has a fifth row: Quit.
    const bool desktop = !engine::Application::isMobilePlatform();
    // The extra row makes the panel 110 taller, and half of that shifts the rows above it up and
    // those below down, keeping the 110 spacing. On desktop the buttons sit at 225, 115, 5 and
    // -105 in an 870 high panel; without Quit they sit at 170, 60 and -50 in 760.
    const float quitRow = desktop ? 110.0f : 0.0f;
    engine::GameObject* panel = BuildElement("Panel", &root->transform(), {0.0f, 0.0f}, {800.0f, 760.0f + quitRow});
    theme_look::StylePanel(*panel->AddComponent<engine::Image>());
    engine::Transform* p = &panel->transform();
    BuildLabel("Title", p, Localization::Get("Pause_Title"), 48, {0.0f, 300.0f + quitRow / 2}, {600.0f, 80.0f})
        ->set_fontStyle(engine::FontStyle::Bold);

    auto* menu = root->AddComponent<PauseMenu>();
    menu->panel = p;
    menu->closeBtn =
        BuildButton("CloseBtn", p, Localization::Get("Pause_Resume"), {0.0f, 170.0f + quitRow / 2}, {420.0f, 90.0f});
    menu->saveBtn =
        BuildButton("SaveBtn", p, Localization::Get("Pause_Save"), {0.0f, 60.0f + quitRow / 2}, {420.0f, 90.0f});
    menu->menuBtn =
        BuildButton("MenuBtn", p, Localization::Get("Pause_MainMenu"), {0.0f, -50.0f + quitRow / 2}, {420.0f, 90.0f});
    if (desktop)
        menu->quitBtn =
            BuildButton("QuitBtn", p, Localization::Get("Pause_Quit"), {0.0f, -50.0f - quitRow / 2}, {420.0f, 90.0f});
    BuildLabel("QualityLabel", p, Localization::Get("Pause_Quality"), 28, {0.0f, -160.0f - quitRow / 2},
               {600.0f, 50.0f});
    auto* toggles = BuildElement("QualityToggles", p, {0.0f, -250.0f - quitRow / 2}, {720.0f, 90.0f});
    auto* toggleGroup = toggles->AddComponent<engine::ToggleGroup>();
    // A stored level no toggle stands for leaves every toggle off.
    toggleGroup->set_allowSwitchOff(true);
    // Three choices: levels 1..3, or 0..2 on a low-tier device.
    const char* const labels[] = {"Pause_QualityLow", "Pause_QualityMedium", "Pause_QualityHigh"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* t = BuildElement("Quality" + std::to_string(i), &toggles->transform(),
                                             {-200.0f + 200.0f * i, 0.0f}, {180.0f, 80.0f});
        auto* background = t->AddComponent<engine::Image>();
        theme_look::StyleRow(*background);
        auto* toggle = t->AddComponent<engine::Toggle>();
        toggle->set_targetGraphic(background);
        engine::GameObject* check = BuildElement("Checkmark", &t->transform(), {0.0f, -30.0f}, {120.0f, 12.0f});
        auto* mark = check->AddComponent<engine::Image>();
        mark->set_color(theme_look::Colour("accent"));
        toggle->set_graphic(mark);
        toggle->SetIsOnWithoutNotify(false);
        toggle->set_group(toggleGroup);
        BuildLabel("Label", &t->transform(), Localization::Get(labels[i]), 24, {0.0f, 6.0f}, {180.0f, 60.0f});
        // The position in this list is the index Awake passes to SetQualityToggleEvent, so the
        // toggles must be added from low to high.
        menu->qualityTogs.emplace_back(toggle);
    }
    panel->SetActive(false);
    root->SetActive(true);
    return menu;
}
