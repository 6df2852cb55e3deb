// The game flow through the game's own scenes: start-up to the title, a new
// game, continuing and loading a slot (main file, JSON copy, backup, no save,
// a record that is not valid), a load that fails, a load begun while time
// stands still, a second scene request, and the autosave in the shop.
//
// The shop-object registry's staged rebuild is stood in for by the hook the
// save record hands the layout to: it ends a load the way the rebuild does
// (GameLoadedEvent, the loading screen's finishing sequence, saving allowed).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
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
#include "core/LobbyForm.h"
#include "core/TitleScreen.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/io/Prefs.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "checkout/CashCounter.h"
#include "player/PlayerController.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

using Results = std::vector<std::pair<bool, bool>>;

// Hears the flow's events from the persistent scene, with the frame of each.
class FlowEars : public Component {
    ENGINE_COMPONENT(FlowEars)
    void OnEnable() override {
        EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &FlowEars::OnLoaded));
        EventBus::AddListener(EventDelegate<LoadingFinishedEvent>(this, &FlowEars::OnFinished));
        EventBus::AddListener(EventDelegate<SaveResultEvent>(this, &FlowEars::OnSave));
    }
    void OnLoaded(const GameLoadedEvent&) {
        ++loaded;
        overlayUpAtLoad = LoadingScreen::Instance()->overlay->activeSelf();
    }
    void OnFinished(const LoadingFinishedEvent&) { ++finished; }
    void OnSave(const SaveResultEvent& e) { saves.push_back({e.isSuccess(), e.isAutosaving()}); }
    int loaded = 0;
    int finished = 0;
    bool overlayUpAtLoad = false;
    Results saves;
};

class FlowTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterAll();
        GameObject* ears = GameObject::Create("Ears");
        DontDestroyOnLoad(ears);
        this->ears = ears->AddComponent<FlowEars>();
        // The registry's rebuild, reduced to how it ends.
        GameInfo::onLayoutApplied = [this] {
            ++rebuilds;
            EventBus::Raise<GameLoadedEvent>();
            LoadingScreen::Instance()->FinishLoading();
            FormatUtility::canSave = true;
        };
    }

    // Start-up: the boot scene, then the title once the device is sorted.
    void Boot() {
        SceneManager::LoadScene(scenes::kBootScene);
        RunFrames(1);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
        builder = GameBuilder::Ins.Get();
        ASSERT_NE(builder, nullptr);
        RunFor(1.2f);  // the title's own finishing sequence
    }
    static std::string Scene() { return SceneManager::GetActiveScene().name(); }
    TitleScreen* Title() const { return TitleScreen::Instance.Get(); }

    // Runs until the shop is in and the loading screen is gone.
    void PlayUntilShop() {
        const int loadedBefore = ears->loaded;
        for (int frame = 0; frame < 600 && !(Scene() == GameBuilder::kShopScene && ears->loaded > loadedBefore &&
                                             !LoadingScreen::Instance()->overlay->activeSelf());
             ++frame)
            RunFrames(1);
        ASSERT_EQ(Scene(), GameBuilder::kShopScene);
        ASSERT_EQ(ears->loaded, loadedBefore + 1) << "one GameLoadedEvent per arrival";
        RunFor(0.2f);  // past the load routine's last step
    }
    void BackToTitle() {
        builder->LoadGameScene(GameBuilder::kTitleScene, -1);
        RunFor(3.5f);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
    }

    // A played game in a slot, with a cash counter so that it can be saved again.
    static void SaveShop(int slot, const std::string& name, float money = 512.0f) {
        GameState::NewGameReset(false);
        GameState::SetShopName(name);
        GameState::Money = money;
        GameState::SavedCashCounters = {CashRegisterStorage{}};
        ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(slot));
        GameState::NewGameReset(false);
    }

    FlowEars* ears = nullptr;
    GameBuilder* builder = nullptr;
    int rebuilds = 0;
};

}  // namespace

TEST_F(FlowTest, StartUpReachesTheTitleAndAResetRequestClearsTheAutosaveOnce) {
    SaveShop(0, "Old");
    SaveShop(0, "Older");  // a backup too
    Prefs::SetInt(GameBuilder::kResetGamePref, 1);
    Boot();
    for (const std::string& path : {CSaveLoad::MainPath(0), CSaveLoad::JsonPath(0), CSaveLoad::BackupPath(0)})
        EXPECT_FALSE(File::Exists(path)) << path;
    EXPECT_EQ(Prefs::GetInt(GameBuilder::kResetGamePref, -1), 0);
    EXPECT_FALSE(builder->isInGame);
    EXPECT_FALSE(Title()->loadBtn->gameObject().activeSelf());
    EXPECT_FALSE(LoadingScreen::Instance()->overlay->activeSelf());
    EXPECT_TRUE(FormatUtility::isSceneReady);
}

TEST_F(FlowTest, ANewGameArrivesInTheShopBehindTheLoadingScreenAndSavesNothingWithoutACounter) {
    Boot();
    GameState::Money = 5.0f;
    Title()->newGameBtn->Press();
    RunFor(1.0f);
    EXPECT_TRUE(LoadingScreen::Instance()->overlay->activeSelf());
    EXPECT_EQ(Scene(), GameBuilder::kTitleScene);

    PlayUntilShop();
    EXPECT_TRUE(ears->overlayUpAtLoad) << "the game is set up behind the loading screen";
    EXPECT_EQ(ears->finished, 2) << "the title's and the shop's";
    EXPECT_EQ(rebuilds, 0) << "a new game rebuilds nothing";
    EXPECT_TRUE(builder->isInGame);
    EXPECT_TRUE(GameBuilder::isDataLoaded);
    EXPECT_TRUE(FormatUtility::canSave);
    EXPECT_TRUE(FormatUtility::isSceneReady);
    EXPECT_EQ(GameState::Money, 1000.0f);
    EXPECT_FALSE(log().Contains("LoadData"));

    // The new-game floor has a counter; without one nothing can be saved.
    for (CashCounter* counter : FindObjectsOfType<CashCounter>()) counter->OnDestroyed();
    Runtime::Get().SendApplicationPause(true);
    EXPECT_TRUE(log().Contains("Cant save, no shelf data"));
    EXPECT_FALSE(CSaveLoad::HasSaveFile(0));
}

TEST_F(FlowTest, ContinuingAndLoadingFallBackFromTheMainFileToTheJsonCopyToTheBackupToANewGame) {
    Boot();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int slot;               // 0: continue from the title; else the lobby
        const char* shop;       // the shop in the store afterwards ("" = a new game)
        const char* logLine;    // a line the path writes
        int rebuilds;           // rebuilds handed the layout
    } cases[] = {
        {"main file", [] { SaveShop(0, "Main"); }, 0, "Main", "LoadData m_CurrentSaveLoadSlotSelectedIndex 0", 1},
        {"JSON copy",
         [] {
             SaveShop(0, "Json");
             File::Remove(CSaveLoad::MainPath(0));
         },
         0, "Json", "its JSON copy is used", 1},
        {"no save", [] { CSaveLoad::Clear(); }, 0, "", "No save found, start new data", 0},
        {"not valid",
         [] {
             GameState::RecordValid = false;
             SaveShop(0, "Invalid");
             GameState::RecordValid = true;
         },
         0, "", "The saved game is not valid", 0},
        {"backup",
         [] {
             SaveShop(2, "Backup");
             SaveShop(2, "Newer");
             File::Remove(CSaveLoad::MainPath(2));
             File::Remove(CSaveLoad::JsonPath(2));
         },
         2, "Backup", "Load backup save data slotIndex 2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        GameState::SetShopName(std::string("left over"));
        log().Clear();
        rebuilds = 0;
        if (c.slot == 0) {
            Title()->OnPressLoadGame();
        } else {
            LobbyForm::OpenSlots(false);
            LobbyForm::Instance()->OnPressLoadGame(c.slot);
            if (LobbyForm::Instance()->loadPopup->gameObject().activeSelf()) LobbyForm::Instance()->OnAcceptLoad();
        }
        PlayUntilShop();
        EXPECT_EQ(GameState::ShopName().value_or("?"), c.shop);
        EXPECT_EQ(log().Count(c.logLine), 1);
        EXPECT_EQ(rebuilds, c.rebuilds);
        EXPECT_TRUE(GameBuilder::isDataLoaded);
        EXPECT_FALSE(FormatUtility::hasLoadError);
        EXPECT_TRUE(FormatUtility::canSave);
        EXPECT_EQ(CSaveLoad::m_SavedGame, nullptr) << "the record read is used up";
        BackToTitle();
        EXPECT_FALSE(GameBuilder::isDataLoaded);
    }
}

TEST_F(FlowTest, AFailedApplySendsThePlayerBackToTheTitleWithTheWarningAndBlocksSavingUntilANewGame) {
    Boot();
    SaveShop(0, "Broken");
    GameInfo::onLayoutApplied = [] { throw std::runtime_error("a shelf refused its record"); };

    Title()->OnPressLoadGame();
    for (int frame = 0; frame < 600 && !log().Contains("Shelf data not loaded properly"); ++frame) RunFrames(1);
    ASSERT_EQ(Scene(), GameBuilder::kShopScene);
    EXPECT_TRUE(log().Contains("Error: Loading game data error"));
    EXPECT_EQ(WarningPopup::Instance()->currentWarning, WarningType::ShelfDataNotLoadedCorrectly);
    EXPECT_TRUE(FormatUtility::hasLoadError);
    EXPECT_TRUE(builder->IsChangingScene());
    EXPECT_FALSE(LoadingScreen::Instance()->overlay->activeSelf()) << "the warning can be read";
    if (PlayerController* player = FindObjectOfType<PlayerController>()) {
        EXPECT_TRUE(player->isInputLocked);
    }
    builder->SaveGame(0);
    EXPECT_TRUE(log().Contains("Cant save due to loading error"));

    RunFor(3.5f);
    EXPECT_EQ(Scene(), GameBuilder::kTitleScene);
    EXPECT_FALSE(builder->isInGame);
    EXPECT_FALSE(GameBuilder::isDataLoaded) << "the abandoned load set up nothing";
    EXPECT_EQ(ears->loaded, 0);

    // The next game can be saved again.
    Title()->newGameBtn->Press();
    Title()->overwriteSaveBtn->Press();
    PlayUntilShop();
    EXPECT_FALSE(FormatUtility::hasLoadError);
    GameState::SetShopName(std::string("Fresh"));
    GameState::SavedCashCounters = {CashRegisterStorage{}};
    builder->SaveGame(0);
    GameInfo record;
    std::string error;
    ASSERT_TRUE(CSaveLoad::DecodeBinary(File::ReadAll(CSaveLoad::MainPath(0)).value_or(""), "test", record, error));
    EXPECT_EQ(record.m_ShopName.value_or(""), "Fresh");
}

TEST_F(FlowTest, ALoadBegunWhileTimeStandsStillRunsItsStages) {
    // Stops time as the shop arrives, before the flow hears of it.
    SceneManager::AddSceneLoadedCallback([](const std::string& name) {
        if (name == GameBuilder::kShopScene) Time::set_timeScale(0.0f);
    });
    Boot();
    SaveShop(0, "Still");
    Title()->OnPressLoadGame();
    PlayUntilShop();
    EXPECT_EQ(GameState::ShopName().value_or(""), "Still");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(log().Contains("not loaded"));
}

TEST_F(FlowTest, ASecondSceneRequestDuringAChangeIsIgnored) {
    Boot();
    SaveShop(0, "First");
    Title()->OnPressLoadGame();
    RunFor(1.0f);
    builder->LoadGameScene(GameBuilder::kTitleScene, -1);
    EXPECT_EQ(log().Count("LoadGameScene MenuView ignored"), 1);
    PlayUntilShop();
    EXPECT_EQ(GameState::ShopName().value_or(""), "First");
    RunFor(3.0f);
    EXPECT_EQ(Scene(), GameBuilder::kShopScene);
}

TEST_F(FlowTest, ThePausedApplicationAutosavesTheLoadedShopIntoSlotZero) {
    Boot();
    SaveShop(2, "Slot Two", 64.0f);
    LobbyForm::OpenSlots(false);
    LobbyForm::Instance()->OnPressLoadGame(2);
    PlayUntilShop();
    ASSERT_EQ(builder->currentSlot, 2);
    GameState::Money = 99.0f;

    Runtime::Get().SendApplicationPause(true);
    RunFrames(1);
    EXPECT_EQ(ears->saves, (Results{{true, false}, {false, true}}));
    EXPECT_EQ(builder->currentSlot, 0) << "continue now picks up the autosave";
    CSaveLoad::PeekSlot(0);
    EXPECT_EQ(GameInfo::MakeSlotSummary(CSaveLoad::m_SavedGameBackup.get()),
              (SaveSlotSummary{true, "Slot Two", 0, 0, 99.0f}));
}

TEST_F(FlowTest, TheTutorialPreferenceAndTheLoadedGameMustAgreeOrTheTutorialMarkerIsSet) {
    Boot();
    struct Case {
        int pref;  // -1: none
        bool finished;
        bool marker;
        int prefAfter;
    } cases[] = {{-1, true, false, 1}, {-1, false, false, -1}, {1, true, false, 1},
                 {1, false, true, 1},  {0, false, false, 0},   {0, true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "preference " << c.pref << ", finished " << c.finished);
        GameState::NewGameReset(false);
        GameState::TutorialFinished = c.finished;
        GameState::SavedCashCounters = {CashRegisterStorage{}};
        ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(0));
        if (c.pref < 0)
            Prefs::DeleteKey(GameBuilder::kTutorialPref);
        else
            Prefs::SetInt(GameBuilder::kTutorialPref, c.pref);
        // The shop's store resets itself (marker set) when the scene is
        // built; the flow's check comes after that.
        const int hook = SceneManager::AddSceneLoadedCallback([](const std::string& name) {
            if (name == GameBuilder::kShopScene) GameState::ResetMarker = false;
        });

        Title()->OnPressLoadGame();
        PlayUntilShop();
        SceneManager::RemoveSceneLoadedCallback(hook);
        EXPECT_EQ(GameState::ResetMarker, c.marker);
        EXPECT_EQ(Prefs::HasKey(GameBuilder::kTutorialPref), c.prefAfter >= 0);
        if (c.prefAfter >= 0) {
            EXPECT_EQ(Prefs::GetInt(GameBuilder::kTutorialPref, -1), c.prefAfter);
        }
        BackToTitle();
    }
}
