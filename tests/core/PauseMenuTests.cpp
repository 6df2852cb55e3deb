// The pause menu: opening stops time, mutes effects and holds the look and
// the touch controls; closing gives back exactly what it took; an open
// save-slot screen closes first; the quality toggles; and the way back to
// the title, which saves the autosave slot first.
#include <gtest/gtest.h>

#include <string>

#include "core/AudioLoader.h"
#include "core/AutoQualitySettingsManager.h"
#include "core/CSaveLoad.h"
#include "core/DeviceManager.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Toggle.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Holds a minimal world wired by hand: the player with its look camera, the crosshair, the touch
// controls and the game builder that the menu acts on. SetUp creates these objects but neither
// form, so a test can prepare preferences or a device before it builds the menu itself.
class PauseMenuTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
        player->walker = player->gameObject().AddComponent<WalkerController>();
        player->lookCamera =
            GameObject::Create("LookCamera", &player->transform())->AddComponent<LookCameraController>();
        auto* crosshair = GameObject::Create("Crosshair")->AddComponent<Crosshair>();
        crosshairImage = crosshair->gameObject().AddComponent<Image>();
        crosshair->crosshairImage = crosshairImage;
        auto* input = GameObject::Create("Input")->AddComponent<InputManager>();
        touchControls = GameObject::Create("TouchControls")->AddComponent<CanvasGroup>();
        input->touchControlsGroup = touchControls;
        // A child of the touch controls with its own CanvasGroup, so its raycast flag is separate
        // from the parent's and is checked separately.
        moveArea = GameObject::Create("MoveArea", &touchControls->transform())->AddComponent<CanvasGroup>();
        input->moveAreaGroup = moveArea;
        builder = GameObject::Create("GameBuilder")->AddComponent<GameBuilder>();
    }
    // Builds the save-slot screen as well as the menu, because the save button opens it. The frame
    // at the end lets the new components run once before a test presses anything.
    void Build() {
        lobby = BuildLobbyForm(&canvas->transform());
        menu = BuildPauseMenu(&canvas->transform());
        Frame();
    }
    Toggle* QualityToggle(int i) const { return menu->qualityTogs.at(i).Get(); }

    PlayerController* player = nullptr;
    Image* crosshairImage = nullptr;
    CanvasGroup* touchControls = nullptr;
    CanvasGroup* moveArea = nullptr;
    GameBuilder* builder = nullptr;
    LobbyForm* lobby = nullptr;
    // Null until a menu is built. The quality test relies on this to skip the destroy on its first
    // pass.
    PauseMenu* menu = nullptr;
};

}  // namespace

TEST_F(PauseMenuTest, PausingHoldsTimeSoundLookAndTouchAndClosingGivesBackWhatWasThere) {
    Build();
    // Both starting states are needed: a menu that simply switched the look on when closing would
    // pass the first round and fail the second.
    for (bool lookBefore : {true, false}) {
        SCOPED_TRACE(lookBefore ? "look on before" : "look off before (the phone was up)");
        player->lookCamera->set_enabled(lookBefore);
        // Switched off by hand before opening, so the true expected after closing can only have
        // been set by the menu.
        moveArea->set_blocksRaycasts(false);

        PauseMenu::TogglePauseMenu();
        EXPECT_TRUE(PauseMenu::IsActiveSelf());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(AudioLoader::isSfxMuted);
        EXPECT_FALSE(player->lookCamera->enabled());
        EXPECT_FALSE(crosshairImage->enabled());
        EXPECT_EQ(touchControls->alpha(), 0.0f);
        EXPECT_FALSE(touchControls->blocksRaycasts());
        EXPECT_TRUE(menu->panel->gameObject().activeSelf());
        // Eight steps of 0.05 s. The time scale is 0 here, so an animation driven by scaled time
        // would never reach full size.
        RunFor(0.4f, 0.05f);
        EXPECT_EQ(menu->panel->localScale(), Vector3(1.0f)) << "the pop-in runs while time stands still";

        PauseMenu::TogglePauseMenu();
        EXPECT_FALSE(PauseMenu::IsActiveSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(AudioLoader::isSfxMuted);
        EXPECT_EQ(player->lookCamera->enabled(), lookBefore);
        EXPECT_TRUE(crosshairImage->enabled());
        EXPECT_EQ(touchControls->alpha(), 1.0f);
        EXPECT_TRUE(touchControls->blocksRaycasts());
        EXPECT_TRUE(moveArea->blocksRaycasts());
        EXPECT_FALSE(menu->panel->gameObject().activeSelf());
        EXPECT_TRUE(player->leftNeedsRelease) << "the click that closed the menu does not reach the shop";
    }
}

TEST_F(PauseMenuTest, AnOpenSaveSlotScreenClosesFirstAndTheMenuWithTheNextClose) {
    Build();
    PauseMenu::TogglePauseMenu();
    menu->saveBtn->Press();
    ASSERT_TRUE(LobbyForm::IsActiveSelf());
    EXPECT_TRUE(lobby->isSaveMode);

    // With the slot screen open, one close takes away that screen only, and time stays stopped
    // because the menu is still up. The toggle then closes the menu itself and starts time again.
    menu->closeBtn->Press();
    EXPECT_FALSE(LobbyForm::IsActiveSelf());
    EXPECT_TRUE(PauseMenu::IsActiveSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    PauseMenu::TogglePauseMenu();
    EXPECT_FALSE(PauseMenu::IsActiveSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, TheQualityTogglesShowTheStoredLevelAndApplyTheChosenOne) {
    // The meaning of a toggle depends on the device tier. Stored level 3 lights the third toggle
    // on a normal device but none on a low-tier one, and stored level 0 lights the first toggle on
    // low tier but none on a normal device. The second toggle applies level 1 on low tier and
    // level 2 otherwise.
    struct Case {
        bool lowTier;
        int stored;         // -1: no preference
        int toggleOn;       // -1: none
        int levelOfSecond;  // level applied by switching the second toggle on
    } cases[] = {{false, -1, 0, 2}, {true, 0, 0, 1}, {false, 3, 2, 2}, {true, 3, -1, 1}, {false, 0, -1, 2}};
    auto* device = GameObject::Create("Device")->AddComponent<DeviceManager>();
    GameObject::Create("Quality")->AddComponent<AutoQualitySettingsManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "low tier " << c.lowTier << ", stored " << c.stored);
        // Tier and preference are in place before the menu is built, since each case checks the
        // toggles of a freshly built menu.
        device->isOldAndCheapDevice = c.lowTier;
        if (c.stored < 0)
            Prefs::DeleteKey(AutoQualitySettingsManager::kQualityPref);
        else
            Prefs::SetInt(AutoQualitySettingsManager::kQualityPref, c.stored);
        if (menu) Destroy(&menu->gameObject());
        menu = BuildPauseMenu(&canvas->transform());
        Frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(QualityToggle(i)->isOn(), i == c.toggleOn) << "toggle " << i;

        QualityToggle(1)->set_isOn(true);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.levelOfSecond);
        // The default of -1 is no level in the table, so a preference that was not written cannot
        // pass for a stored one.
        EXPECT_EQ(Prefs::GetInt(AutoQualitySettingsManager::kQualityPref, -1), c.levelOfSecond);
        QualityToggle(1)->set_isOn(false);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.levelOfSecond) << "switching off applies nothing";
    }
}

TEST_F(PauseMenuTest, BackToTheTitleSavesTheAutosaveSlotUnmutesAndChangesSceneAfterTheWait) {
    SceneManager::RegisterScene(GameBuilder::kTitleScene, [](Scene&) {});
    Build();
    GameState::NewGameReset(false);
    GameState::SetShopName("Paused Shop");
    GameState::SavedCashCounters = {CashRegisterStorage{}};
    builder->isInGame = true;
    // This flag and the next start as true, so the false expected after the press shows that
    // leaving the game cleared them.
    FormatUtility::canSave = true;
    GameBuilder::isDataLoaded = true;

    PauseMenu::TogglePauseMenu();
    menu->menuBtn->Press();
    // No frame runs between the press and these checks, so the autosave file, the unmuting and the
    // cleared flags must all be there when Press() returns, ahead of the delayed scene change.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioLoader::isSfxMuted) << "effects are audible at the title";
    EXPECT_FALSE(PauseMenu::IsActiveSelf());
    EXPECT_TRUE(CSaveLoad::HasSaveFile(0));
    EXPECT_EQ(builder->currentSlot, 0);
    EXPECT_TRUE(builder->IsChangingScene());
    EXPECT_FALSE(GameBuilder::isDataLoaded);
    EXPECT_FALSE(FormatUtility::canSave) << "the game being left is not saved again";

    // The two runs bracket the wait: after 1.9 s the title is not yet active, and after 2.2 s in
    // total it is. The margin leaves room for the 0.05 s steps.
    RunFor(1.9f, 0.05f);
    EXPECT_NE(SceneManager::GetActiveScene().name(), GameBuilder::kTitleScene);
    RunFor(0.3f, 0.05f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), GameBuilder::kTitleScene);
    EXPECT_FALSE(builder->isInGame);
}
