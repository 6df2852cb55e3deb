// The save-slot screen: the four slot summaries from the slots' files, which
// buttons each mode offers, loading (with the question while an autosave
// exists), saving (with the question before overwriting another shop, the
// 2 s hold and the refreshed row) and closing one part at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSaveLoad.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// These tests drive the save-slot screen against real slot files: helpers write saves through
// GameState and GameInfo, the form reads them back, and a test compares each row with a Shown
// value. Button presses then go from the form to GameBuilder, whose currentSlot and scene-change
// state show what was started. GameState is shared by the helpers and the running game, so slot
// files have to be written before the running game is set up.
struct Shown {
    std::string shopName, money, level, day;
    bool save, load, empty;
    bool operator==(const Shown&) const = default;
};

// Lets GoogleTest print both rows in a failed comparison instead of their raw bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.shopName << ", " << s.money << ", " << s.level << ", " << s.day << ", save " << s.save
              << ", load " << s.load << ", empty " << s.empty << "}";
}

// Builds the game flow object and the form anew for each test. The shop scene is registered with
// an empty builder, so a load has a scene to go to without creating the shop.
class LobbyTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        SceneManager::RegisterScene(GameBuilder::kShopScene, [](Scene&) {});
        builder = GameObject::Create("GameBuilder")->AddComponent<GameBuilder>();
        lobby = BuildLobbyForm(&canvas->transform());
        Frame();
    }

    // Overwrites the current GameState to write the slot, so call it before RunningGame(). Level
    // and day are stored from zero and shown one higher. A failed ASSERT leaves just this helper,
    // not the calling test.
    static void SaveGame(int slot, const std::string& shop, int level, int day, float money) {
        GameState::NewGameReset(false);
        GameState::SetShopName(shop);
        GameState::ShopLevel = level;
        GameState::DayIndex = day;
        GameState::Money = money;
        ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(slot));
    }
    // Slot 0 a full save, slot 1 nothing, slot 2 only its JSON copy, slot 3 a
    // damaged main file.
    static void FourSlots() {
        SaveGame(0, "Auto Shop", 4, 9, 1234.5f);
        SaveGame(2, "Json Shop", 0, 0, 0.25f);
        // Saving writes a main file and a JSON copy. Removing the main one leaves the copy as the
        // slot's sole source.
        File::Remove(CSaveLoad::MainPath(2));
        ASSERT_TRUE(File::WriteAtomic(CSaveLoad::MainPath(3), "not a save"));
    }
    // The running game the pause menu would save.
    void RunningGame(const std::string& shop) {
        GameState::NewGameReset(false);
        GameState::SetShopName(shop);
        // The save flow refuses a game without shelf data, and one cash counter is enough to pass
        // that check. The refusal case below clears this list again.
        GameState::SavedCashCounters = {CashRegisterStorage{}};
        builder->isInGame = true;
        FormatUtility::canSave = true;
    }

    // Buttons and marker are read with activeInHierarchy(), so one under a hidden parent counts as
    // not shown.
    Shown Row(int slot) const {
        SaveSlotRow* r = lobby->rows.at(slot).Get();
        return {r->shopNameTxt->text(),
                r->moneyTxt->text(),
                r->levelTxt->text(),
                r->dayTxt->text(),
                r->saveBtn->activeInHierarchy(),
                r->loadBtn->activeInHierarchy(),
                r->emptySlotMarker->activeInHierarchy()};
    }
    // Presses the real button, so its connection to the form is tested too. Calling
    // OnPressLoadGame() directly would skip that.
    void PressLoad(int slot) { lobby->rows.at(slot)->loadBtn->GetComponent<Button>()->Press(); }
    void PressSave(int slot) { lobby->rows.at(slot)->saveBtn->GetComponent<Button>()->Press(); }
    bool Open(const Ref<Transform>& part) const { return part->gameObject().activeInHierarchy(); }

    GameBuilder* builder = nullptr;
    LobbyForm* lobby = nullptr;
};

const Shown kEmpty{"-", "-", "-", "-", false, false, true};

}  // namespace

TEST_F(LobbyTest, LoadModeShowsTheFourSlotSummariesAndLoadsOnlySlotsWithData) {
    FourSlots();
    LobbyForm::OpenSlots(false);
    EXPECT_TRUE(LobbyForm::IsActiveSelf());
    EXPECT_FALSE(lobby->mGrp->blocksRaycasts()) << "touches only after the pop-in";
    // Eight frames of 0.05 s, enough for the pop-in to end and the group to take touches.
    RunFor(0.4f, 0.05f);
    EXPECT_TRUE(lobby->mGrp->blocksRaycasts());
    ASSERT_EQ(lobby->summaries.size(), 4u);

    // Stored level 4 and day 9 read Lv 5 and Day 10, and the money gets two decimals.
    EXPECT_EQ(Row(0), (Shown{"Auto Shop", "$1234.50", "Lv 5", "Day 10", false, true, false}));
    EXPECT_EQ(Row(1), kEmpty);
    EXPECT_EQ(Row(2), (Shown{"Json Shop", "$0.25", "Lv 1", "Day 1", false, true, false}));
    // An unreadable slot shows no data and no load button, but says it is damaged.
    EXPECT_EQ(Row(3), kEmpty);
    // A damaged slot and an empty one give the same Shown value, so the marker's text is what
    // tells them apart.
    auto marker = [&](int slot) { return lobby->rows.at(slot)->emptySlotMarker->GetComponent<Text>()->text(); };
    EXPECT_EQ(marker(3), Localization::Get("Lobby_DamagedSlot"));
    EXPECT_EQ(marker(1), Localization::Get("Lobby_EmptySlot"));
    EXPECT_TRUE(lobby->loadModeTitle->activeSelf());
    EXPECT_FALSE(lobby->saveModeTitle->activeSelf());
}

TEST_F(LobbyTest, SaveModeOffersSavingIntoTheManualSlotsAndNeverLoading) {
    FourSlots();
    RunningGame("Mine");
    LobbyForm::OpenSlots(true);
    EXPECT_TRUE(lobby->saveModeTitle->activeSelf());
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        // Slot 0 belongs to the autosave and cannot be saved into by hand. The damaged slot 3
        // still offers saving.
        EXPECT_EQ(Row(slot).save, slot != 0);
        EXPECT_FALSE(Row(slot).load);
    }
    EXPECT_EQ(Row(0).shopName, "Auto Shop");

    // Neither a load request nor a save into the autosave slot does anything.
    lobby->OnPressLoadGame(2);
    // These calls bypass the hidden buttons, so the form itself has to refuse them by mode and
    // slot.
    lobby->OnPressSaveGame(0);
    EXPECT_FALSE(builder->IsChangingScene());
    EXPECT_FALSE(lobby->isSaving);
}

TEST_F(LobbyTest, LoadingAManualSlotAsksFirstOnlyWhileAnAutosaveExists) {
    SaveGame(2, "Two", 0, 0, 5.0f);
    LobbyForm::OpenSlots(false);
    PressLoad(2);
    EXPECT_FALSE(Open(lobby->loadPopup)) << "no autosave: at once";
    EXPECT_TRUE(builder->IsChangingScene());
    EXPECT_EQ(builder->currentSlot, 2);
    EXPECT_EQ(builder->pendingLoadSlot, 0);

    // With an autosave: slot 0 at once, slot 2 after the question.
    Destroy(&lobby->gameObject());
    Destroy(&builder->gameObject());
    Frame();
    GameBuilder::ResetFlowStatics();
    NewSingleton<GameBuilder>::ResetStatics();
    builder = GameObject::Create("GameBuilder")->AddComponent<GameBuilder>();
    lobby = BuildLobbyForm(&canvas->transform());
    SaveGame(0, "Auto", 0, 0, 1.0f);
    Frame();
    LobbyForm::OpenSlots(false);
    PressLoad(2);
    EXPECT_TRUE(Open(lobby->loadPopup));
    EXPECT_FALSE(builder->IsChangingScene());
    lobby->loadCancelBtn->Press();
    EXPECT_FALSE(Open(lobby->loadPopup));
    // Cancel dropped the request, so the slot has to be pressed again before there is something to
    // accept.
    PressLoad(2);
    lobby->loadAcceptBtn->Press();
    EXPECT_FALSE(Open(lobby->loadPopup));
    EXPECT_TRUE(builder->IsChangingScene());
    EXPECT_EQ(builder->currentSlot, 2);

    // Cleared so that a LoadGameScene entry from the accepted load is not taken for a second one.
    // Slot 0 would load without a question, yet it is ignored while the scene change runs.
    log().Clear();
    PressLoad(0);
    EXPECT_FALSE(log().Contains("LoadGameScene")) << "one load only";
    EXPECT_EQ(builder->currentSlot, 2);
}

TEST_F(LobbyTest, SavingAsksBeforeOverwritingAnotherShopHoldsTheScreenAndThenShowsTheNewSummary) {
    SaveGame(2, "Mine", 0, 0, 5.0f);
    SaveGame(3, "Other", 0, 0, 5.0f);
    RunningGame("Mine");
    // Differs from the 5 in the older saves, so a row shows whether it has been refreshed.
    GameState::Money = 777.0f;
    LobbyForm::OpenSlots(true);
    RunFor(0.4f, 0.05f);

    struct Case {
        int slot;
        // Whether the question comes depends on the shop name in the slot: slot 1 is empty and
        // slot 2 holds the same shop, so both save at once, while slot 3 holds Other and asks.
        bool asks;
    } cases[] = {{1, false}, {2, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        PressSave(c.slot);
        EXPECT_EQ(Open(lobby->overwritePopup), c.asks);
        if (c.asks) {
            EXPECT_FALSE(lobby->isSaving);
            lobby->overwriteAcceptBtn->Press();
            EXPECT_FALSE(Open(lobby->overwritePopup));
        }
        EXPECT_TRUE(lobby->isSaving);
        EXPECT_TRUE(lobby->busyOverlay->activeSelf());
        EXPECT_EQ(builder->currentSlot, c.slot);

        // Held for 2 s of real time, also while the game stands still.
        Time::set_timeScale(0.0f);
        // 1.5 s lies inside the 2 s hold, and closing or saving again must do nothing now. The 0.6
        // s further down bring the total to 2.1 s, just past its end.
        RunFor(1.5f, 0.05f);
        LobbyForm::CloseScreen();
        lobby->OnPressSaveGame(1);
        EXPECT_TRUE(LobbyForm::IsActiveSelf());
        EXPECT_EQ(builder->currentSlot, c.slot);
        EXPECT_EQ(Row(c.slot).money, c.slot == 1 ? "-" : "$5.00") << "the old summary until the hold ends";
        RunFor(0.6f, 0.05f);
        Time::set_timeScale(1.0f);
        EXPECT_FALSE(lobby->isSaving);
        EXPECT_FALSE(lobby->busyOverlay->activeSelf());
        EXPECT_EQ(Row(c.slot), (Shown{"Mine", "$777.00", "Lv 1", "Day 1", true, false, false}));
    }

    // A save the game flow refuses still holds the screen, then shows the
    // slot as it was.
    GameState::SavedCashCounters.clear();
    GameState::Money = 1.0f;
    // Slot 3 has held the shop Mine since the loop above, so no question comes and the hold starts
    // at once.
    PressSave(3);
    EXPECT_TRUE(lobby->isSaving);
    EXPECT_TRUE(log().Contains("Cant save, no shelf data"));
    RunFor(2.1f, 0.05f);
    EXPECT_FALSE(lobby->isSaving);
    // The running game has 1.00 by now, so $777.00 shows that the refused save left the file
    // alone.
    EXPECT_EQ(Row(3).money, "$777.00");
}

TEST_F(LobbyTest, CloseShutsTheTopmostOpenPartOnly) {
    SaveGame(0, "Auto", 0, 0, 1.0f);
    SaveGame(3, "Other", 0, 0, 1.0f);
    RunningGame("Mine");
    LobbyForm::OpenSlots(true);
    // Slot 3 holds another shop, which is what opens the overwrite question. In the second half
    // the autosave in slot 0 is what makes loading ask.
    PressSave(3);
    ASSERT_TRUE(Open(lobby->overwritePopup));
    LobbyForm::CloseScreen();
    EXPECT_FALSE(Open(lobby->overwritePopup));
    EXPECT_TRUE(LobbyForm::IsActiveSelf());
    // With the question gone, the same call now closes the screen itself.
    LobbyForm::CloseScreen();
    EXPECT_FALSE(LobbyForm::IsActiveSelf());

    LobbyForm::OpenSlots(false);
    PressLoad(3);
    ASSERT_TRUE(Open(lobby->loadPopup));
    LobbyForm::CloseScreen();
    EXPECT_FALSE(Open(lobby->loadPopup));
    EXPECT_TRUE(LobbyForm::IsActiveSelf());
    EXPECT_FALSE(builder->IsChangingScene());
}
