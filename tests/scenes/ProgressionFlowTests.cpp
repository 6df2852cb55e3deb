// A new game played through its first day as a player would: the shop is
// named at the entrance, the HUD and the first tasks come up, the day ends,
// the report is skipped through and the next day starts; the shop is saved
// to a slot from the pause menu, the title loads it back and everything of
// the progression is as it was.
#include <gtest/gtest.h>

#include <vector>

#include "checkout/DayReportScreen.h"
#include "core/DayTimeManager.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/ShopNamePrompt.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"
#include "shop/ShopOpenSign.h"
#include "tests/scenes/GameFlowFixture.h"

using namespace engine;
using C = TutorialTaskCondition;

namespace {

class ProgressionFlowTest : public GameFlowTest {
protected:
    static TutorialManager* Tutorial() { return FindObjectOfType<TutorialManager>(); }
    static ShopNamePrompt* Prompt() { return Tutorial() ? Tutorial()->shopNamePrompt.Get() : nullptr; }
    static GameHud* Hud() { return FindObjectOfType<GameHud>(); }
    static engine::Button* ButtonIn(const engine::Ref<GameObject>& panel, const char* name) {
        Transform* t = panel->transform().Find(name);
        return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    }
    void Walk(float seconds) {
        in->PressKey(KeyCode::W);
        RunFor(seconds);
        in->ReleaseKey(KeyCode::W);
        RunFrames(2);
    }
    void HoldEnter(float seconds) {
        in->PressKey(KeyCode::Return);
        RunFor(seconds);
        in->ReleaseKey(KeyCode::Return);
        RunFrames(1);
    }

    ScriptedInput* in = nullptr;
};

TEST_F(ProgressionFlowTest, ANewGameIsNamedPlayedIntoItsSecondDaySavedAndLoadedBackAsItWas) {
    in = &ScriptedInput::Install();
    StartNewGameFromTitle();

    // Unnamed: the start tab, the default name, the HUD faded out.
    ShopNamePrompt* prompt = Prompt();
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(GameState::TutorialStep, 0);
    EXPECT_TRUE(prompt->armed);
    EXPECT_TRUE(Tutorial()->startTab->activeSelf());
    EXPECT_EQ(GameState::ShopName().value_or(""), "Quorvale");
    EXPECT_EQ(prompt->signText->text(), "");
    RunFor(0.6f);
    EXPECT_EQ(Hud()->hudGroup->alpha(), 0.0f);

    // The first step stops the player and turns the view to the sign.
    Walk(0.3f);
    ASSERT_TRUE(prompt->triggered);
    PlayerController* player = PlayerController::Existing();
    EXPECT_TRUE(player->isInputLocked);
    EXPECT_TRUE(prompt->introPanel->activeSelf());
    EXPECT_FALSE(Tutorial()->startTab->activeSelf());

    ButtonIn(prompt->introPanel, "BeginBtn")->Press();
    ASSERT_TRUE(prompt->inputPanel->activeSelf());
    engine::InputField* field = prompt->nameField.Get();
    field->set_text("Corner Cards");
    field->onValueChanged.Invoke("Corner Cards");
    EXPECT_EQ(prompt->signText->text(), "Corner Cards") << "live on the storefront";
    ButtonIn(prompt->inputPanel, "SubmitBtn")->Press();
    ButtonIn(prompt->confirmPanel, "ConfirmBtn")->Press();
    RunFor(0.6f);

    // Named: the player is free, the HUD in, task 1 with its counter.
    EXPECT_EQ(GameState::TutorialStep, 1);
    EXPECT_FALSE(prompt->gameObject().activeSelf());
    EXPECT_FALSE(player->isInputLocked);
    EXPECT_EQ(Hud()->hudGroup->alpha(), 1.0f);
    EXPECT_EQ(Hud()->dayText->text(), "Day 1");
    EXPECT_EQ(Hud()->levelText->text(), "Shop Level 1");
    EXPECT_EQ(Tutorial()->tutorDesTxt->text(), "Order stock on your phone");
    EXPECT_EQ(Tutorial()->numberText->text(), "0/1");

    // The tasks before the opening, reported as the game reports them.
    TutorialManager::AddTaskProgress(C::RestockItem, 2.0f);
    TutorialManager::AddTaskProgress(C::PickupBox, 1.0f);
    for (int i = 0; i < 8; ++i) TutorialManager::AddTaskProgress(C::PutItemOnShelf, 1.0f);
    EXPECT_EQ(GameState::TutorialStep, 4);
    TutorialManager::AddTaskProgress(C::SetItemPrice, 1.0f);
    ASSERT_EQ(GameState::TutorialStep, 5);
    FindObjectOfType<ShopOpenSign>()->OnMouseButtonUp();
    RunFor(1.0f);
    EXPECT_TRUE(GameState::ShopSignOpen);
    EXPECT_EQ(GameState::TutorialStep, 6);

    // The day runs out (the clock sped up), the prompt asks for Enter.
    DayTimeManager::Instance()->clockSpeed = 600.0f;
    for (int i = 0; i < 60 * 10 && !DayTimeManager::IsDayEnded(); ++i) RunFrames(1);
    ASSERT_TRUE(DayTimeManager::IsDayEnded());
    DayTimeManager::Instance()->clockSpeed = 1.0f;
    RunFrames(2);
    EXPECT_TRUE(Hud()->dayOverPromptRoot->activeSelf());
    EXPECT_EQ(Hud()->nextDayPromptText->text(), "Press Enter to start next day");
    const DayReportData today = GameState::TodayReport;

    // Enter opens the report; holding it goes through the 20 rows.
    in->PressKey(KeyCode::Return);
    RunFrames(1);
    in->ReleaseKey(KeyCode::Return);
    RunFrames(1);
    ASSERT_TRUE(DayReportScreen::IsShowing());
    DayReportScreen* report = FindObjectOfType<DayReportScreen>();
    EXPECT_EQ(report->rows.size(), 20u);
    HoldEnter(1.5f);
    for (int i = 0; i < 60 * 10 && report->isCounting; ++i) RunFrames(1);
    ASSERT_FALSE(report->isCounting);
    HoldEnter(0.05f);
    ASSERT_TRUE(report->isTransitioning);
    EXPECT_EQ(report->fromDayText->text(), "Day 1");
    EXPECT_EQ(report->toDayText->text(), "Day 2");
    RunFor(3.2f);
    EXPECT_FALSE(report->isTransitioning);
    EXPECT_FALSE(DayReportScreen::IsShowing());
    EXPECT_EQ(GameState::DayIndex, 1);
    EXPECT_EQ(Hud()->dayText->text(), "Day 2");
    ASSERT_EQ(GameState::DayReportHistory.size(), 1u);
    // Customers who leave while the report is shown still count for the day.
    EXPECT_GE(GameState::DayReportHistory[0].customersVisited, today.customersVisited);
    EXPECT_GE(GameState::DayReportHistory[0].customersBought + GameState::DayReportHistory[0].customersLeftEmpty,
              today.customersBought + today.customersLeftEmpty);
    EXPECT_FALSE(player->isInputLocked);

    // Saved to slot 2 from the pause menu, back to the title, loaded again.
    GameState::AchievementUnlocked[3] = true;
    const int step = GameState::TutorialStep;
    const std::vector<TutorialTaskProgress> progress = GameState::TutorialProgress;
    const std::vector<bool> achievements = GameState::AchievementUnlocked;
    const DayReportData lifetime = GameState::LifetimeReport;
    const std::vector<DayReportData> history = GameState::DayReportHistory;
    ASSERT_NO_FATAL_FAILURE(SaveIntoSlotAndLeave(2));
    GameState::NewGameReset(false);

    LoadSlotFromTitle(2);
    RunFor(1.0f);

    prompt = Prompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->signText->text(), "Corner Cards");
    EXPECT_FALSE(prompt->gameObject().activeSelf()) << "no second stop";
    EXPECT_EQ(GameState::ShopName().value_or(""), "Corner Cards");
    EXPECT_EQ(GameState::TutorialStep, step);
    EXPECT_EQ(GameState::TutorialProgress, progress);
    EXPECT_EQ(GameState::AchievementUnlocked, achievements);
    EXPECT_EQ(GameState::LifetimeReport, lifetime);
    EXPECT_EQ(GameState::DayReportHistory, history);
    EXPECT_EQ(Tutorial()->curTaskIdx, step);
    EXPECT_FALSE(Tutorial()->startTab->activeSelf());
    EXPECT_EQ(Hud()->dayText->text(), "Day 2");
    Walk(0.5f);
    EXPECT_FALSE(PlayerController::Existing()->isInputLocked) << "walking in never stops a named shop";
}

}  // namespace
