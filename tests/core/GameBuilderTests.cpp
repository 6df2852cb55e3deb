// The game-flow manager on its own: creation (one manager, the reset
// request), the scene change behind the loading screen, the save guards with
// their messages and events, and the autosaves when the application is
// paused or quits. Two small stand-in scenes carry the real scene names; the
// full flow through the game's own scenes is in tests/scenes/FlowTests.cpp.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CSaveLoad.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/LoadingScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using Results = std::vector<std::pair<bool, bool>>;

// Hears the flow's events from the persistent scene.
class FlowEars : public Component {
    ENGINE_COMPONENT(FlowEars)
    void OnEnable() override {
        EventBus::AddListener(EventDelegate<SaveResultEvent>(this, &FlowEars::OnSave));
        EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &FlowEars::OnLoaded));
    }
    // Stores the two flags as a pair (success, autosaving) in order of arrival, so a test can
    // compare the whole sequence at once.
    void OnSave(const SaveResultEvent& e) { saves.push_back({e.isSuccess(), e.isAutosaving()}); }
    void OnLoaded(const GameLoadedEvent&) { ++loaded; }
    Results saves;
    int loaded = 0;
};

class GameBuilderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene(GameBuilder::kTitleScene, [](Scene&) {});
        SceneManager::RegisterScene(GameBuilder::kShopScene, [](Scene&) {});
        GameObject* ears = GameObject::Create("Ears");
        // The listener has to outlive scene changes, or events raised after a load would go
        // unheard.
        DontDestroyOnLoad(ears);
        this->ears = ears->AddComponent<FlowEars>();
    }

    // The frame after AddComponent lets the manager's start step run; callers rely on what it
    // sets, such as keepEmptyCompartmentType.
    GameBuilder* MakeBuilder() {
        auto* builder = GameObject::Create("GameBuilder")->AddComponent<GameBuilder>();
        RunFrames(1);
        return builder;
    }

    // A running shop whose layout has a cash counter: every guard passes.
    static void PlayableGame(GameBuilder& builder, const std::string& shopName) {
        // The reset comes before the name and the counter so that neither is lost to it. The save
        // flags below are statics, so they are set again on each call, undoing what an earlier
        // case spoiled.
        GameState::NewGameReset(false);
        GameState::SetShopName(shopName);
        GameState::SavedCashCounters = {CashRegisterStorage{}};
        builder.isInGame = true;
        FormatUtility::canSave = true;
        FormatUtility::hasLoadError = false;
    }

    // The shop name in a slot's main file; "" when it has none.
    static std::string ShopInSlot(int slot) {
        // A missing file and one that fails to decode both give "", so a test expecting a name
        // fails on the comparison instead of reading a half-filled record.
        if (!File::Exists(CSaveLoad::MainPath(slot))) return "";
        GameInfo record;
        std::string error;
        if (!CSaveLoad::DecodeBinary(File::ReadAll(CSaveLoad::MainPath(slot)).value_or(""), "test", record, error))
            return "";
        return record.m_ShopName.value_or("");
    }

    FlowEars* ears = nullptr;
};

}  // namespace

TEST_F(GameBuilderTest, OneManagerRunsTheFlowAndOnlyItAppliesTheResetRequestKeptInThePreferences) {
    struct Case {
        const char* name;
        void (*setPref)();
        bool cleared;
        // The key as it should stand afterwards. Only the integer 1 is a request: it is carried
        // out once and set to 0, while 2 is left as it was.
        int prefAfter;  // -1: no key
    } cases[] = {
        {"no key", [] {}, false, -1},
        {"0", [] { Prefs::SetInt(GameBuilder::kResetGamePref, 0); }, false, 0},
        {"1", [] { Prefs::SetInt(GameBuilder::kResetGamePref, 1); }, true, 0},
        {"2", [] { Prefs::SetInt(GameBuilder::kResetGamePref, 2); }, false, 2},
        {"the text 1", [] { Prefs::SetString(GameBuilder::kResetGamePref, "1"); }, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteKey(GameBuilder::kResetGamePref);
        GameState::NewGameReset(false);
        // A save must exist before the manager does, since its absence afterwards is the only sign
        // that the reset ran. The preference is likewise set first, because it is read as the
        // manager comes up.
        ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(0));
        c.setPref();

        // This holds from the second case on only because the statics are put back at the end of
        // each round.
        EXPECT_FALSE(GameBuilder::keepEmptyCompartmentType);
        GameBuilder* first = MakeBuilder();
        EXPECT_EQ(GameBuilder::Ins.Get(), first);
        EXPECT_TRUE(first->gameObject().scene()->isPersistent());
        EXPECT_TRUE(GameBuilder::keepEmptyCompartmentType) << "set when the manager starts";
        EXPECT_EQ(CSaveLoad::HasSaveFile(0), !c.cleared);
        if (c.prefAfter >= 0) {
            EXPECT_EQ(Prefs::GetInt(GameBuilder::kResetGamePref, -1), c.prefAfter);
        } else {
            // The text "1" does not count as the integer 1. A 0 here would mean that the request
            // had been taken and marked as done.
            EXPECT_NE(Prefs::GetInt(GameBuilder::kResetGamePref, -1), 0);
        }

        // The frame lets the destruction finish before the statics are cleared, so the next case
        // again creates a first manager and not a second one.
        Destroy(&first->gameObject());
        RunFrames(1);
        GameBuilder::ResetFlowStatics();
        NewSingleton<GameBuilder>::ResetStatics();
    }
    MakeBuilder();

    // A second manager leaves in its creation step: no reset, no hook.
    GameState::NewGameReset(false);
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(0));
    Prefs::SetInt(GameBuilder::kResetGamePref, 1);
    GameBuilder* first = GameBuilder::Ins.Get();
    ASSERT_NE(first, nullptr);
    // The Ref turns false once the component is destroyed; a raw pointer could not be tested after
    // the frame.
    Ref<GameBuilder> second(GameObject::Create("GameBuilder")->AddComponent<GameBuilder>());
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameBuilder::Ins.Get(), first);
    EXPECT_EQ(GameBuilder::Instance(), first);
    // The save and the untouched 1 together show that the second manager left before it looked at
    // the request.
    EXPECT_TRUE(CSaveLoad::HasSaveFile(0));
    EXPECT_EQ(Prefs::GetInt(GameBuilder::kResetGamePref, -1), 1);
}

TEST_F(GameBuilderTest, AChangeWaitsBehindTheLoadingScreenShowsItsProgressAndIgnoresASecondRequest) {
    GameBuilder* builder = MakeBuilder();
    LoadingScreen* loading = BuildLoadingScreen();
    RunFrames(1);

    builder->LoadGameScene(GameBuilder::kShopScene, 0);
    EXPECT_TRUE(builder->IsChangingScene());
    EXPECT_EQ(builder->pendingLoadSlot, 0);
    EXPECT_TRUE(loading->overlay->activeSelf());
    EXPECT_FALSE(FormatUtility::isSceneReady);

    // This request carries slot -1, so the 0 still found below proves that it did not overwrite
    // the pending one.
    builder->LoadGameScene(GameBuilder::kTitleScene, -1);
    EXPECT_TRUE(log().Contains("LoadGameScene MenuView ignored"));
    EXPECT_EQ(builder->pendingLoadSlot, 0);

    // The percentages shown each frame until the new scene is in.
    std::vector<std::string> shown;
    // The bound of 200 frames at 0.05 s is 10 s of game time; a change that never finishes then
    // fails the checks below instead of hanging the test.
    for (int frame = 0; frame < 200 && SceneManager::GetActiveScene().name() != GameBuilder::kShopScene; ++frame) {
        RunFrames(1, 0.05f);
        const std::string text = loading->percentText->text();
        // Repeated texts are stored once, so the result does not depend on how many frames each
        // percentage stays on screen.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "50%", "100%"}));
    EXPECT_GE(Time::time(), GameBuilder::kSceneChangeDelay);
    EXPECT_FALSE(builder->IsChangingScene());
    EXPECT_TRUE(builder->isInGame);
    EXPECT_EQ(builder->pendingLoadSlot, -1) << "the load started";
}

TEST_F(GameBuilderTest, SavesAreRefusedByTheirGuardsInOrderAndOnlyTheAutosaveSlotRaisesTheFlowsEvent) {
    GameBuilder* builder = MakeBuilder();
    // The first three cases break two guards each, and the message shows which one is asked first.
    // At the title there is also a load error, yet only the title message is expected; the order
    // is title, load error, cash counter, then canSave.
    struct Case {
        const char* name;
        void (*spoil)(GameBuilder&);
        const char* message;  // "" = silent
        int slot = 0;
    } refused[] = {
        {"at the title",
         [](GameBuilder& b) {
             b.isInGame = false;
             FormatUtility::hasLoadError = true;
         },
         "Skip save at title screen"},
        {"after a load error",
         [](GameBuilder&) {
             FormatUtility::hasLoadError = true;
             GameState::SavedCashCounters.clear();
         },
         "Cant save due to loading error"},
        {"without a cash counter",
         [](GameBuilder&) {
             GameState::SavedCashCounters.clear();
             FormatUtility::canSave = false;
         },
         "Cant save, no shelf data"},
        {"before the game is set up", [](GameBuilder&) { FormatUtility::canSave = false; }, ""},
        {"into a slot that does not exist", [](GameBuilder&) {}, "Save slot 4 does not exist", 4},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        PlayableGame(*builder, "Refused");
        c.spoil(*builder);
        // Slot 3 is not requested by any case, so a refused save that still changed currentSlot
        // would be noticed.
        builder->currentSlot = 3;
        log().Clear();
        builder->SaveGame(c.slot);
        RunFrames(1);
        EXPECT_FALSE(CSaveLoad::HasSaveFile(0));
        EXPECT_EQ(builder->currentSlot, 3);
        EXPECT_TRUE(ears->saves.empty());
        if (*c.message) {
            EXPECT_EQ(log().Count(c.message), 1);
        } else {
            // The canSave guard refuses without a word, so the test looks for the absence of both
            // the save message and the refusals.
            EXPECT_FALSE(log().Contains("Save saveSlotIndex"));
            EXPECT_FALSE(log().Contains("Cant save"));
        }
    }

    PlayableGame(*builder, "Kept");
    builder->SaveGame(2);
    RunFrames(1);
    EXPECT_EQ(ShopInSlot(2), "Kept");
    EXPECT_EQ(builder->currentSlot, 2);
    EXPECT_TRUE(ears->saves.empty()) << "a manual slot raises nothing";

    builder->SaveGame(0);
    RunFrames(1);
    EXPECT_EQ(ShopInSlot(0), "Kept");
    EXPECT_EQ(builder->currentSlot, 0);
    // Saving to slot 0 raises two events in this order: first one with success set, then one with
    // autosaving set.
    EXPECT_EQ(ears->saves, (Results{{true, false}, {false, true}}));
    EXPECT_GT(GameState::SaveTime.time_since_epoch().count(), 0);
}

TEST_F(GameBuilderTest, TheApplicationPausingOrQuittingAutosavesTheShopButNotTheTitle) {
    GameBuilder* builder = MakeBuilder();
    PlayableGame(*builder, "Paused");
    // All other guards still pass, so being at the title is the only reason left to refuse.
    builder->isInGame = false;
    Runtime::Get().SendApplicationPause(true);
    EXPECT_FALSE(CSaveLoad::HasSaveFile(0));
    EXPECT_EQ(log().Count("Skip save at title screen"), 1);

    builder->isInGame = true;
    // Starting from slot 2 shows that the pause saves to the autosave slot 0 whatever slot was in
    // use, and makes 0 the current one.
    builder->currentSlot = 2;
    Runtime::Get().SendApplicationPause(false);
    EXPECT_FALSE(CSaveLoad::HasSaveFile(0)) << "resuming saves nothing";
    Runtime::Get().SendApplicationPause(true);
    RunFrames(1);
    EXPECT_EQ(ShopInSlot(0), "Paused");
    EXPECT_EQ(builder->currentSlot, 0);
    EXPECT_EQ(ears->saves, (Results{{true, false}, {false, true}}));

    // The new name tells the save made on quitting from the one the pause has already left in slot
    // 0.
    GameState::SetShopName("Quit");
    Application::Quit();
    RunFrames(1);
    ASSERT_TRUE(Runtime::Get().QuitRequested());
    EXPECT_EQ(ShopInSlot(0), "Quit");
    EXPECT_EQ(GameBuilder::Instance(), builder) << "still reachable while the application quits";
}
