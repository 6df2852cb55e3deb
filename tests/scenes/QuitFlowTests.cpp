// Quitting from the menus as a desktop player does: the title's and the pause
// menu's Quit take the application-quit path, so the shop is autosaved as
// when the window is closed, and the title (which has nothing to save) just
// quits.
#include <gtest/gtest.h>

#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/PauseMenu.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "GameFlowFixture.h"

using namespace engine;

namespace {

class QuitFlowTest : public GameFlowTest {};

}  // namespace

TEST_F(QuitFlowTest, QuitOnThePauseMenuQuitsAndSavesTheShop) {
    ASSERT_NO_FATAL_FAILURE(StartNewGameFromTitle());
    GameState::SetShopName(std::string("Quit From The Menu"));

    PauseMenu::TogglePauseMenu();
    ASSERT_TRUE(PauseMenu::IsActiveSelf());
    ASSERT_NE(PauseMenu::Instance()->quitBtn.Get(), nullptr) << "a desktop pause menu offers Quit";
    PauseMenu::Instance()->quitBtn->Press();
    RunFrames(1);
    ASSERT_TRUE(Runtime::Get().QuitRequested());
    EXPECT_EQ(RecordInSlot(0).m_ShopName.value_or(""), "Quit From The Menu");
}

TEST_F(QuitFlowTest, QuitOnTheTitleQuitsWithoutSaving) {
    ASSERT_NE(Title()->quitBtn.Get(), nullptr) << "a desktop title offers Quit";
    Title()->quitBtn->Press();
    RunFrames(1);
    EXPECT_TRUE(Runtime::Get().QuitRequested());
    EXPECT_FALSE(File::ReadAll(CSaveLoad::MainPath(0)).has_value()) << "the title has nothing to save";
}
