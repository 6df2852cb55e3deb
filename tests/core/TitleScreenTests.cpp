// The title menu: which buttons it offers, the protection of the autosave
// before a new game (the overwrite popup and the copy into a free slot),
// continuing, the save-slot list, and that nothing starts twice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CSaveLoad.h"
#include "core/GameBuilder.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/TitleScreen.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Each test writes its saves first and calls OpenTitle itself afterwards, so the title finds those
// slots when it starts.
class TitleScreenTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The shop scene is registered with an empty body, so a scene change has a target by that
        // name without building a real shop.
        SceneManager::RegisterScene(GameBuilder::kShopScene, [](Scene&) {});
        builder = GameObject::Create("GameBuilder")->AddComponent<GameBuilder>();
    }

    // Writes a game named after its slot into each listed slot's main file.
    static void SaveInto(std::set<int> slots) {
        // StoreGameInfo writes the live GameState, so the reset and the name have to come before
        // it. The set is walked in ascending order, and the state left behind is that of the
        // highest slot. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
        for (int slot : slots) {
            GameState::NewGameReset(false);
            GameState::SetShopName("Shop" + std::to_string(slot));
            ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(slot));
        }
    }
    // Reads the file back from disk instead of asking the title. A missing file, one that does not
    // decode and a save without a shop name all give "", so an expected "" does not tell them
    // apart.
    static std::string ShopInSlot(int slot) {
        GameInfo record;
        std::string error;
        const auto bytes = File::ReadAll(CSaveLoad::MainPath(slot));
        if (!bytes || !CSaveLoad::DecodeBinary(*bytes, "test", record, error)) return "";
        return record.m_ShopName.value_or("");
    }

    void OpenTitle() {
        lobby = BuildLobbyForm(&canvas->transform());
        title = BuildTitleScreen(&canvas->transform());
        Frame();  // the title starts
    }
    bool Shown(const Ref<Button>& button) const { return button->gameObject().activeInHierarchy(); }
    bool PopupOpen() const { return title->overwritePopup->activeSelf(); }

    // Plain pointers that own nothing. After a Destroy they dangle until OpenTitle or a new
    // builder replaces them; a null title also tells the case loop that no title has been built
    // yet.
    GameBuilder* builder = nullptr;
    TitleScreen* title = nullptr;
    LobbyForm* lobby = nullptr;
};

}  // namespace

TEST_F(TitleScreenTest, WithoutAnAutosaveANewGameStartsAtOnceAndAManualSaveKeepsTheLoadList) {
    OpenTitle();
    EXPECT_FALSE(Shown(title->loadBtn)) << "no save anywhere";
    Destroy(&title->gameObject());
    Destroy(&lobby->gameObject());
    // This frame separates the destroyed title from its successor, so the check of Instance below
    // is about the new one.
    Frame();
    SaveInto({2});
    OpenTitle();
    EXPECT_EQ(TitleScreen::Instance.Get(), title);
    EXPECT_TRUE(Shown(title->loadBtn)) << "slot 2 stays reachable without an autosave";
    EXPECT_TRUE(Shown(title->newGameBtn));
    EXPECT_EQ(title->versionTxt->text(), "v" + Application::version());

    title->newGameBtn->Press();
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(title->isBusy);
    EXPECT_TRUE(builder->IsChangingScene());
    EXPECT_EQ(builder->pendingLoadSlot, -1);
    EXPECT_EQ(ShopInSlot(1), "") << "nothing to protect, nothing copied";
}

TEST_F(TitleScreenTest, ANewGameOverAnAutosaveAsksFirstAndCopiesTheAutosaveIntoTheFirstFreeSlot) {
    struct Case {
        std::set<int> used;  // manual slots holding a game
        // The copy goes to the lowest gap, not behind the last save: with 1 and 3 used it is slot
        // 2. With 1, 2 and 3 used there is no gap, and the autosave is copied nowhere.
        int copiedTo;        // -1: nowhere
    } cases[] = {{{}, 1}, {{1, 3}, 2}, {{2}, 1}, {{1, 2, 3}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "manual slots used: " << c.used.size() << ", copy to " << c.copiedTo);
        // The files of the last case must go, or they would count as used slots. After the case
        // {1, 3}, slots 1 and 3 would still be full and the case {2} could not copy into slot 1.
        for (int slot = 0; slot < CSaveLoad::kSlotCount; ++slot)
            for (const std::string& p :
                 {CSaveLoad::MainPath(slot), CSaveLoad::JsonPath(slot), CSaveLoad::BackupPath(slot)})
                File::Remove(p);
        SaveInto(c.used);
        SaveInto({0});
        if (title) {
            // A fresh title and manager: the change the last case asked for is dropped.
            Destroy(&title->gameObject());
            Destroy(&lobby->gameObject());
            Destroy(&builder->gameObject());
            Frame();
            // The statics are cleared once the frame has passed over the destroyed builder and
            // before the next one is added, so that the new builder does not begin with the last
            // case's pending change.
            GameBuilder::ResetFlowStatics();
            NewSingleton<GameBuilder>::ResetStatics();
            builder = GameObject::Create("GameBuilder")->AddComponent<GameBuilder>();
        }
        OpenTitle();
        EXPECT_TRUE(Shown(title->loadBtn));

        title->newGameBtn->Press();
        EXPECT_TRUE(PopupOpen());
        // A copy is promised only when there is a slot to copy into.
        EXPECT_EQ(title->overwriteQuestionTxt->text(),
                  Localization::Get(c.copiedTo > 0 ? "Title_OverwriteAutosave" : "Title_ReplaceAutosave"));
        EXPECT_FALSE(builder->IsChangingScene());
        // Cancelling must leave the title ready for use, since the second press of the new-game
        // button below has to open the popup again.
        title->overwriteSaveCancelBtn->Press();
        EXPECT_FALSE(PopupOpen());
        EXPECT_FALSE(builder->IsChangingScene());

        title->newGameBtn->Press();
        title->overwriteSaveBtn->Press();
        EXPECT_TRUE(builder->IsChangingScene());
        EXPECT_EQ(builder->pendingLoadSlot, -1);
        for (int slot = 1; slot < CSaveLoad::kSlotCount; ++slot) {
            // The copy target is tested first. For {1, 3} the slots must read Shop1, Shop0, Shop3;
            // with copiedTo at -1 no slot matches and each manual save keeps its own name.
            const std::string expected = slot == c.copiedTo   ? "Shop0"
                                         : c.used.count(slot) ? "Shop" + std::to_string(slot)
                                                              : "";
            EXPECT_EQ(ShopInSlot(slot), expected) << "slot " << slot;
        }
        EXPECT_EQ(ShopInSlot(0), "Shop0") << "the autosave stays until the new game's first save";
    }
}

TEST_F(TitleScreenTest, ContinueLoadsTheAutosaveSlotAndEveryLaterStartActionIsIgnored) {
    SaveInto({0});
    OpenTitle();
    builder->currentSlot = 0;
    title->OnPressLoadGame();
    EXPECT_TRUE(builder->IsChangingScene());
    EXPECT_EQ(builder->pendingLoadSlot, 0);

    // Cleared so that the log check below covers the four ignored calls alone. An unchanged
    // pendingLoadSlot would not show whether the title or the builder turned them away.
    log().Clear();
    title->newGameBtn->Press();
    // Called directly because the popup stays shut. The handler has to refuse by itself, or the
    // autosave would be copied into the free slot 1.
    title->OnPressConfirmNewGame();
    title->OnPressLoadGame();
    title->loadBtn->Press();
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(LobbyForm::IsActiveSelf());
    EXPECT_FALSE(log().Contains("LoadGameScene")) << "the title itself drops them";
    EXPECT_EQ(builder->pendingLoadSlot, 0);
    EXPECT_EQ(ShopInSlot(1), "") << "no copy of the autosave";
}

TEST_F(TitleScreenTest, TheLoadButtonOpensTheSlotListInLoadMode) {
    SaveInto({0, 3});
    OpenTitle();
    title->loadBtn->Press();
    EXPECT_TRUE(LobbyForm::IsActiveSelf());
    // The flag and the two headings are checked together, because the list serves both saving and
    // loading and must not show one mode while acting in the other.
    EXPECT_FALSE(lobby->isSaveMode);
    EXPECT_TRUE(lobby->loadModeTitle->activeSelf());
    EXPECT_FALSE(lobby->saveModeTitle->activeSelf());
    EXPECT_FALSE(builder->IsChangingScene());
}
