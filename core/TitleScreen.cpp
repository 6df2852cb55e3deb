/*
 * Builds the title menu and reacts to its buttons. BuildTitleScreen creates the widgets under an
 * inactive root, stores them in the TitleScreen and activates the root last, so that Start finds
 * them in place and can attach the handlers. The handlers lead to a scene load, the save list, the
 * settings or quitting. Slot 0 is the autosave: it decides whether Continue is shown and whether a
 * new game asks first. isBusy is set as soon as a load is requested and makes the later presses
 * that could start another one do nothing.
 */
#include "core/TitleScreen.h"

#include "core/AudioLoader.h"
#include "core/CSaveLoad.h"
#include "core/GameBuilder.h"
#include "core/LobbyForm.h"
#include "core/SettingsScreen.h"
#include "core/ThemeLook.h"
#include "core/UIScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"

engine::Ref<TitleScreen> TitleScreen::Instance;

namespace {

// The constant exists for its initialiser, which registers the reset of Instance during static
// initialisation. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool g_resetRegistered = engine::StaticReset::Register([] { TitleScreen::Instance.Reset(); });

// The listener holds a Ref and looks the screen up again at each click, so a click after the
// screen is gone does nothing. An unset button is skipped, which covers quitBtn on mobile
// platforms.
void OnClick(const engine::Ref<engine::Button>& button, engine::Ref<TitleScreen> screen,
             void (TitleScreen::*action)()) {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([screen, action] {
            if (TitleScreen* s = screen.Get()) (s->*action)();
        });
}

// Starts at scale 0 and grows to 1; OutBack overshoots the target slightly before settling.
void PopIn(engine::Transform* panel, float seconds) {
    if (!panel) return;
    panel->set_localScale(engine::Vector3(0.0f));
    engine::Tweens::Scale(panel, 1.0f, seconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

// The index is -1 for a new game and 0 to continue from the autosave.
void LoadScene(const char* sceneName, int loadGameIndex) {
    if (GameBuilder* builder = GameBuilder::Instance()) builder->LoadGameScene(sceneName, loadGameIndex);
}

}  // namespace

void TitleScreen::Start() {
    Instance = this;
    // Any slot with a save keeps the list reachable (a reset request or a
    // lost autosave must not hide the manual saves).
    if (engine::Button* button = loadBtn.Get()) button->gameObject().SetActive(CSaveLoad::HasAnySaveFile());
    // Continue is missing from these bindings because it has no field here; BuildTitleScreen binds
    // it directly.
    engine::Ref<TitleScreen> self(this);
    OnClick(newGameBtn, self, &TitleScreen::OnPressNewGame);
    OnClick(overwriteSaveBtn, self, &TitleScreen::OnPressConfirmNewGame);
    OnClick(overwriteSaveCancelBtn, self, &TitleScreen::OnPressCancelNewGame);
    OnClick(loadBtn, self, &TitleScreen::OnPressOpenSlots);
    OnClick(settingsBtn, self, &TitleScreen::OnPressSettings);
    OnClick(quitBtn, self, &TitleScreen::OnPressQuit);
    if (engine::Text* label = versionTxt.Get()) label->set_text("v" + engine::Application::version());
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

// Starts at once when there is no autosave. Otherwise it only opens the question, and the game
// starts from OnPressConfirmNewGame.
void TitleScreen::OnPressNewGame() {
    if (isBusy) return;
    AudioLoader::PlayButtonTap();
    if (CSaveLoad::HasSaveFile(0)) {
        // The popup promises a copy only when there is a slot to copy into.
        if (engine::Text* question = overwriteQuestionTxt.Get())
            question->set_text(
                engine::Localization::Get(CSaveLoad::FirstFreeSlot() >= 0 ? kCopyQuestionTerm : kReplaceQuestionTerm));
        if (engine::GameObject* popup = overwritePopup.Get()) {
            popup->SetActive(true);
            // The popup's first child is scaled, not the popup itself.
            if (popup->transform().childCount() > 0) PopIn(popup->transform().GetChild(0), kPopInSeconds);
        }
        // Leaves with isBusy still false; otherwise the confirm button would be ignored.
        return;
    }
    // None of the handlers clears this again, so it is set only where a scene load follows.
    isBusy = true;
    LoadScene(kShopScene, -1);
}

// Copies the autosave to a free slot, then starts a new game whatever the result. The copy has to
// come before the load, since its result decides the warning handed to the GameBuilder.
void TitleScreen::OnPressConfirmNewGame() {
    if (isBusy) return;
    const CSaveLoad::AutoSaveCopy copy = CSaveLoad::CopyAutoSaveToFreeSlot();
    // The title has no warning popup: the new game shows what went wrong.
    if (GameBuilder* builder = GameBuilder::Instance()) {
        // The two failures get different warnings: nothing readable in the autosave, or a copy
        // that could not be made. Any other result leaves warningAfterSetUp as it was.
        if (copy == CSaveLoad::AutoSaveCopy::NothingReadable)
            builder->warningAfterSetUp = WarningType::ShelfDataNotLoadedCorrectly;
        else if (copy == CSaveLoad::AutoSaveCopy::Failed)
            builder->warningAfterSetUp = WarningType::SaveFailed;
    }
    AudioLoader::PlayButtonTap();
    isBusy = true;
    LoadScene(kShopScene, -1);
}

// Only hides the popup. It is kept, so the next press on New Game can show it again with a freshly
// chosen question.
void TitleScreen::OnPressCancelNewGame() {
    AudioLoader::PlayButtonTap();
    if (engine::GameObject* popup = overwritePopup.Get()) popup->SetActive(false);
}

// Bound to Continue, not to the Load button, which opens the slot list through OnPressOpenSlots.
void TitleScreen::OnPressLoadGame() {
    if (isBusy) return;
    AudioLoader::PlayButtonTap();
    isBusy = true;
    LoadScene(kShopScene, 0);
}

// Does not set isBusy, because no scene load starts here and the menu must go on working
// afterwards.
void TitleScreen::OnPressOpenSlots() {
    if (isBusy) return;
    AudioLoader::PlayButtonTap();
    LobbyForm::OpenSlots(false);
}

void TitleScreen::OnPressSettings() {
    AudioLoader::PlayButtonTap();
    SettingsScreen::OpenScreen();
}

void TitleScreen::OnPressQuit() {
    AudioLoader::PlayButtonTap();
    engine::Application::Quit();
}

// --- building ------------------------------------------------------------------------------

TitleScreen* BuildTitleScreen(engine::Transform* canvas) {
    using engine::Localization;
    engine::GameObject* root = engine::GameObject::Create("TitleScreen", canvas);
    // Inactive while it is being built, so that Start does not run before the button references
    // are stored.
    root->SetActive(false);
    engine::RectTransform& rect = engine::EnsureRectTransform(*root);
    // Anchors at opposite corners with a zero size difference stretch the root over the whole
    // canvas.
    rect.set_anchorMin({0.0f, 0.0f});
    rect.set_anchorMax({1.0f, 1.0f});
    rect.set_sizeDelta({0.0f, 0.0f});
    auto* screen = root->AddComponent<TitleScreen>();

    engine::Transform* menu = &root->transform();
    // The themed backdrop behind the menu, and the name with a drop shadow.
    auto* backdrop = root->AddComponent<engine::Image>();
    theme_look::StyleBackdrop(*backdrop);
    // The backdrop is decoration and must not catch clicks.
    backdrop->set_raycastTarget(false);
    const int titleSize = theme_look::FontSize("title");
    // Layer 0 is the shadow, made first and placed 6 units right of and 6 below the title at (0,
    // 300). Both layers use the same text and size, so they match apart from offset and colour.
    for (int layer = 0; layer < 2; ++layer) {
        const engine::Vector2 at = layer == 0 ? engine::Vector2(6.0f, 294.0f) : engine::Vector2(0.0f, 300.0f);
        engine::Text* title = BuildLabel(layer == 0 ? "TitleShadow" : "Title", menu,
                                         Localization::Get("Title_GameName"), titleSize, at, {1400.0f, 160.0f});
        title->set_color(theme_look::Colour(layer == 0 ? "titleShadow" : "title"));
        title->set_fontStyle(engine::FontStyle::Bold);
    }
    // The menu buttons are 110 apart and 90 high, from 120 down to -320, leaving gaps of 20. A
    // hidden button leaves its place empty, as the positions are fixed.
    engine::Button* continueBtn =
        BuildButton("ContinueBtn", menu, Localization::Get("Title_Continue"), {0.0f, 120.0f}, {420.0f, 90.0f});
    screen->newGameBtn =
        BuildButton("NewGameBtn", menu, Localization::Get("Title_NewGame"), {0.0f, 10.0f}, {420.0f, 90.0f});
    screen->loadBtn =
        BuildButton("LoadBtn", menu, Localization::Get("Title_LoadGame"), {0.0f, -100.0f}, {420.0f, 90.0f});
    screen->settingsBtn =
        BuildButton("SettingsBtn", menu, Localization::Get("Title_Settings"), {0.0f, -210.0f}, {420.0f, 90.0f});
    // On mobile platforms quitBtn stays unset, and Start's binding passes over it.
    if (!engine::Application::isMobilePlatform())
        screen->quitBtn =
            BuildButton("QuitBtn", menu, Localization::Get("Title_Quit"), {0.0f, -320.0f}, {420.0f, 90.0f});
    // Created empty; Start fills in the version.
    screen->versionTxt = BuildLabel("Version", menu, "", 24, {820.0f, -500.0f}, {240.0f, 40.0f});
    screen->versionTxt->set_color(theme_look::Colour("disabledText"));

    // Continue stands for the autosave, so it shows only while there is one.
    continueBtn->gameObject().SetActive(CSaveLoad::HasSaveFile(0));
    engine::BindClick(continueBtn, screen, &TitleScreen::OnPressLoadGame);

    ScreenFrame popup = BuildScreenFrame("OverwritePopup", menu, 760.0f, 360.0f);
    // This text is only a first value: OnPressNewGame chooses between the copy and the replace
    // question each time it opens the popup.
    screen->overwriteQuestionTxt =
        BuildLabel("Question", popup.panel, Localization::Get(TitleScreen::kCopyQuestionTerm), 30, {0.0f, 60.0f},
                   {700.0f, 180.0f});
    screen->overwriteSaveBtn = BuildButton("OverwriteSaveBtn", popup.panel, Localization::Get("Dialog_Confirm"),
                                           {-160.0f, -110.0f}, {240.0f, 80.0f});
    screen->overwriteSaveCancelBtn = BuildButton(
        "OverwriteSaveCancelBtn", popup.panel, Localization::Get("Dialog_Cancel"), {160.0f, -110.0f}, {240.0f, 80.0f});
    screen->overwritePopup = popup.root;  // stays inactive until asked

    // Must stay after the last assignment to screen, as Start reads those references.
    root->SetActive(true);
    return screen;
}
