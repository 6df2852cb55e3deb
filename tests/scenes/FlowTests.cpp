// The game flow through the game's own scenes: start-up to the title, a new
// game, continuing and loading a slot (main file, JSON copy, backup, no save,
// a record that is not valid), a load that fails, a load begun while time
// stands still, a second scene request, and the autosave in the shop.
//
// The shop-object registry's staged rebuild is stood in for by the hook the
// save record hands the layout to: it ends a load the way the rebuild does
// (GameLoadedEvent, the loading screen's finishing sequence, saving allowed).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "phone_ui/ShopNamePrompt.h"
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
#include "engine/io/CheckedFrame.h"
#include "engine/io/File.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Localization.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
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
        // Sampled inside the event, because PlayUntilShop hands control back after the overlay has
        // gone, too late for a test to look.
        overlayUpAtLoad = LoadingScreen::Instance()->overlay->activeSelf();
    }
    void OnFinished(const LoadingFinishedEvent&) { ++finished; }
    // Each pair reads success first, then autosaving, so {true, false} in an expected list is a
    // save that worked and did not carry the autosaving flag.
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
        // Boot replaces the active scene, so the listener has to be moved out of it to go on
        // counting through every scene change of a test.
        DontDestroyOnLoad(ears);
        // The local variable hides the field of the same name, hence the explicit this.
        this->ears = ears->AddComponent<FlowEars>();
        // The registry's rebuild, reduced to how it ends.
        GameInfo::onLayoutApplied = [this] {
            // The order matters. The event goes out while the overlay is still up, which
            // overlayUpAtLoad records; then the loading screen is told to finish, and saving is
            // allowed last. The count lets a test tell a loaded layout (1) from a new game (0).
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
        // Kept for the rest of the test, in the shop as well as at the title. It is null until
        // Boot has run, so a test that uses builder, or BackToTitle, calls Boot first.
        builder = GameBuilder::Ins.Get();
        ASSERT_NE(builder, nullptr);
        RunFor(1.2f);  // the title's own finishing sequence
    }
    static std::string Scene() { return SceneManager::GetActiveScene().name(); }
    // Asked for on each call and not stored, since tests leave the title scene and come back to
    // it.
    TitleScreen* Title() const { return TitleScreen::Instance.Get(); }

    // Runs until the shop is in and the loading screen is gone.
    void PlayUntilShop() {
        // Arrivals are counted from here, because one test may enter the shop many times and the
        // listener's total runs on.
        const int loadedBefore = ears->loaded;
        // Scene, event and overlay must all agree before the wait ends. The limit of 600 frames
        // turns a load that gets stuck into a failed assertion below instead of a test that hangs.
        // Frames are counted, not game time, so the limit also holds while the time scale is 0.
        for (int frame = 0; frame < 600 && !(Scene() == GameBuilder::kShopScene && ears->loaded > loadedBefore &&
                                             !LoadingScreen::Instance()->overlay->activeSelf());
             ++frame)
            RunFrames(1);
        ASSERT_EQ(Scene(), GameBuilder::kShopScene);
        // Two events during one arrival would give loadedBefore + 2 and fail here, as would none
        // at all.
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
        // Reset first, so that nothing from an earlier case gets into the record; the values the
        // caller wants are set after it.
        GameState::NewGameReset(false);
        GameState::SetShopName(name);
        GameState::TutorialStep = 1;  // a named shop
        GameState::Money = money;
        GameState::SavedCashCounters = {CashRegisterStorage{}};
        ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(slot));
        // Reset again after the save, so that a name or an amount of money seen after a load has
        // come from the slot and not from what was set above.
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
    // Set before Boot, because the request is acted on during start-up.
    Prefs::SetInt(GameBuilder::kResetGamePref, 1);
    Boot();
    for (const std::string& path : {CSaveLoad::MainPath(0), CSaveLoad::JsonPath(0), CSaveLoad::BackupPath(0)})
        EXPECT_FALSE(File::Exists(path)) << path;
    // The default of -1 tells a key that was written back as 0 from one that is missing.
    EXPECT_EQ(Prefs::GetInt(GameBuilder::kResetGamePref, -1), 0);
    EXPECT_FALSE(builder->isInGame);
    EXPECT_FALSE(Title()->loadBtn->gameObject().activeSelf());
    EXPECT_FALSE(LoadingScreen::Instance()->overlay->activeSelf());
    EXPECT_TRUE(FormatUtility::isSceneReady);
}

TEST_F(FlowTest, ANewGameArrivesInTheShopBehindTheLoadingScreenAndSavesNothingWithoutACounter) {
    Boot();
    // An amount a new game does not start with. The 1000 expected further down shows that the
    // store was reset on the way.
    GameState::Money = 5.0f;
    Title()->newGameBtn->Press();
    // One second in, the overlay already covers the screen while the title is still the active
    // scene, so the switch happens out of sight.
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
    // "LoadData" is what the path that reads a slot writes to the log, so its absence shows that
    // no record was read.
    EXPECT_FALSE(log().Contains("LoadData"));

    // The new-game floor has a counter; without one nothing can be saved.
    for (CashCounter* counter : FindObjectsOfType<CashCounter>()) counter->OnDestroyed();
    // A paused application asks for an autosave. With the counters gone it is refused, and slot 0
    // stays without a file.
    Runtime::Get().SendApplicationPause(true);
    EXPECT_TRUE(log().Contains("Cant save, no shelf data"));
    EXPECT_FALSE(CSaveLoad::HasSaveFile(0));
}

TEST_F(FlowTest, ContinuingAndLoadingFallBackFromTheMainFileToTheJsonCopyToTheBackupToANewGame) {
    Boot();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int slot;             // 0: continue from the title; else the lobby
        const char* shop;     // the shop in the store afterwards (a new game: the default name)
        const char* logLine;  // a line the path writes
        int rebuilds;         // rebuilds handed the layout
    } cases[] = {
        {"main file", [] { SaveShop(0, "Main"); }, 0, "Main", "LoadData m_CurrentSaveLoadSlotSelectedIndex 0", 1},
        {"JSON copy",
         [] {
             SaveShop(0, "Json");
             File::Remove(CSaveLoad::MainPath(0));
         },
         0, "Json", "its JSON copy is used", 1},
        {"no save", [] { CSaveLoad::Clear(); }, 0, ShopNamePrompt::kDefaultShopName, "No save found, start new data",
         0},
        {"not valid",
         [] {
             // Lowered just around SaveShop, so that this slot's record is written as not valid
             // and the cases after it are not affected.
             GameState::RecordValid = false;
             SaveShop(0, "Invalid");
             GameState::RecordValid = true;
         },
         0, ShopNamePrompt::kDefaultShopName, "The saved game is not valid", 0},
        {"backup",
         [] {
             // Two saves are needed to get a backup. The second one pushes the first aside, so
             // with the main file and the JSON copy of "Newer" removed, what remains is the backup
             // holding "Backup", the name the case expects.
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
        // A name that no case expects. If a load or a new game left the store untouched, "left
        // over" would show up in the comparison below.
        GameState::SetShopName(std::string("left over"));
        // Cleared for each case, so that the count of exactly 1 below belongs to this load alone.
        log().Clear();
        rebuilds = 0;
        if (c.slot == 0) {
            Title()->OnPressLoadGame();
        } else {
            LobbyForm::OpenSlots(false);
            LobbyForm::Instance()->OnPressLoadGame(c.slot);
            // The lobby may ask before it loads. The question is answered only when it is up, so
            // the step works with or without it.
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
        // Leaving the shop takes the flag down again, which makes the check for true in the next
        // case mean something.
        EXPECT_FALSE(GameBuilder::isDataLoaded);
    }
}

TEST_F(FlowTest, AFailedApplySendsThePlayerBackToTheTitleWithTheWarningAndBlocksSavingUntilANewGame) {
    Boot();
    SaveShop(0, "Broken");
    // Replaces the hook from SetUp, so applying the record throws. It can stay in place for the
    // new game later in the test, because a new game does not call it.
    GameInfo::onLayoutApplied = [] { throw std::runtime_error("a shelf refused its record"); };

    Title()->OnPressLoadGame();
    // PlayUntilShop cannot be used here, as GameLoadedEvent does not come in a failed load.
    // Stopping on the frame that logs the failure lets the checks below see the state before the
    // way back to the title.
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
    // While hasLoadError is set, SaveGame refuses, so a half-applied shop cannot replace the saved
    // one.
    builder->SaveGame(0);
    EXPECT_TRUE(log().Contains("Cant save due to loading error"));

    // No button is pressed here: the return to the title runs by itself.
    RunFor(3.5f);
    EXPECT_EQ(Scene(), GameBuilder::kTitleScene);
    EXPECT_FALSE(builder->isInGame);
    EXPECT_FALSE(GameBuilder::isDataLoaded) << "the abandoned load set up nothing";
    EXPECT_EQ(ears->loaded, 0);

    // The next game can be saved again.
    Title()->newGameBtn->Press();
    // Slot 0 still holds a save from the start of the test, so New Game asks before it goes on.
    Title()->overwriteSaveBtn->Press();
    PlayUntilShop();
    EXPECT_FALSE(FormatUtility::hasLoadError);
    GameState::SetShopName(std::string("Fresh"));
    GameState::SavedCashCounters = {CashRegisterStorage{}};
    builder->SaveGame(0);
    GameInfo record;
    std::string error;
    // A missing file becomes an empty string, which does not decode, so the assertion fails with a
    // clear cause.
    ASSERT_TRUE(CSaveLoad::DecodeBinary(File::ReadAll(CSaveLoad::MainPath(0)).value_or(""), "test", record, error));
    EXPECT_EQ(record.m_ShopName.value_or(""), "Fresh");
}

TEST_F(FlowTest, ALoadBegunWhileTimeStandsStillRunsItsStages) {
    // Stops time as the shop arrives, before the flow hears of it.
    SceneManager::AddSceneLoadedCallback([](const std::string& name) {
        // The callback hears of every scene, so it picks out the shop by name. A stage that waited
        // on scaled time would stand still from here on.
        if (name == GameBuilder::kShopScene) Time::set_timeScale(0.0f);
    });
    Boot();
    SaveShop(0, "Still");
    Title()->OnPressLoadGame();
    PlayUntilShop();
    EXPECT_EQ(GameState::ShopName().value_or(""), "Still");
    // Nothing in the test restores the scale, so the load itself has to bring it back to 1.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(log().Contains("not loaded"));
}

TEST_F(FlowTest, ASecondSceneRequestDuringAChangeIsIgnored) {
    Boot();
    SaveShop(0, "First");
    Title()->OnPressLoadGame();
    // Long enough for the change to be under way, short enough that the shop has not arrived yet.
    RunFor(1.0f);
    builder->LoadGameScene(GameBuilder::kTitleScene, -1);
    EXPECT_EQ(log().Count("LoadGameScene MenuView ignored"), 1);
    PlayUntilShop();
    EXPECT_EQ(GameState::ShopName().value_or(""), "First");
    // Extra time after the arrival: a request that had been put off instead of dropped would take
    // the player to the title now.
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
    // Differs from the 64 in slot 2, so the 99 expected in slot 0 must come from the running game
    // and not from a copy of the loaded file.
    GameState::Money = 99.0f;

    Runtime::Get().SendApplicationPause(true);
    RunFrames(1);
    // The pause raises exactly two results, in this order: a success, then one with the autosaving
    // flag set and success unset.
    EXPECT_EQ(ears->saves, (Results{{true, false}, {false, true}}));
    EXPECT_EQ(builder->currentSlot, 0) << "continue now picks up the autosave";
    // PeekSlot puts the record it reads into m_SavedGameBackup, which is why the summary is made
    // from there and not from m_SavedGame.
    CSaveLoad::PeekSlot(0);
    EXPECT_EQ(GameInfo::MakeSlotSummary(CSaveLoad::m_SavedGameBackup.get()),
              (SaveSlotSummary{true, "Slot Two", 0, 0, 99.0f}));
}

TEST_F(FlowTest, TheTutorialPreferenceAndTheLoadedGameMustAgreeOrTheTutorialMarkerIsSet) {
    Boot();
    // The marker is expected where a stored preference contradicts the game: 1 with an unfinished
    // tutorial, or 0 with a finished one. Those preferences keep their value. With no preference
    // there is nothing to contradict: a finished game stores 1, an unfinished one stores nothing.
    struct Case {
        int pref;  // -1: none
        bool finished;
        bool marker;
        int prefAfter;
    } cases[] = {{-1, true, false, 1}, {-1, false, false, -1}, {1, true, false, 1},
                 {1, false, true, 1},  {0, false, false, 0},   {0, true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "preference " << c.pref << ", finished " << c.finished);
        // The reset has to come first, or it would undo the tutorial flag and the counter set
        // next.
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
        // Taken out again in each round, or the callbacks would pile up over the six cases.
        SceneManager::RemoveSceneLoadedCallback(hook);
        EXPECT_EQ(GameState::ResetMarker, c.marker);
        // An expected value of -1 stands for no key at all, which is checked by presence since
        // there is no value to compare.
        EXPECT_EQ(Prefs::HasKey(GameBuilder::kTutorialPref), c.prefAfter >= 0);
        if (c.prefAfter >= 0) {
            EXPECT_EQ(Prefs::GetInt(GameBuilder::kTutorialPref, -1), c.prefAfter);
        }
        BackToTitle();
    }
}

// --- damaged slots ------------------------------------------------------------------

namespace {

// One file of the autosave slot, in one of the ways a file can be found.
enum class FileState { Intact, Truncated, Unreadable, Repaired, Missing };

const char* StateName(FileState s) {
    switch (s) {
        case FileState::Intact: return "intact";
        case FileState::Truncated: return "truncated";
        case FileState::Unreadable: return "frame intact, unreadable";
        case FileState::Repaired: return "repaired only";
        case FileState::Missing: return "missing";
    }
    return "?";
}

// The record of a played shop named `name`; "repaired" files hold a negative
// level, which reads only by putting it right.
GameInfo PlayedRecord(const std::string& name, bool repaired) {
    // The record is made by a real store into slot 3, so it is complete, and the files of that
    // store are then removed. Slot 0, where the tests plant their files, is not written to.
    GameState::NewGameReset(false);
    GameState::SetShopName(name);
    GameState::TutorialStep = 1;  // a named shop
    GameState::SavedCashCounters = {CashRegisterStorage{}};
    // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(GameInfo::Ins->StoreGameInfo(3));
    // Copied out, so that the level can be changed without touching the shared GameInfo.
    GameInfo record = *GameInfo::Ins;
    if (repaired) record.m_ShopLevel = -3;
    for (const std::string& p : {CSaveLoad::MainPath(3), CSaveLoad::JsonPath(3), CSaveLoad::BackupPath(3)})
        File::Remove(p);
    GameState::NewGameReset(false);
    return record;
}

std::string FileBytes(FileState state, const std::string& name, bool json) {
    if (state == FileState::Missing) return "";
    // The outside is in order and the damage is inside: the JSON parses but is not a record, and
    // the binary content sits in a properly made frame. The reader therefore has to reject the
    // content, where a truncated file already fails as a whole.
    if (state == FileState::Unreadable)
        return json ? "[1]" : engine::WrapCheckedFrame(CSaveLoad::kFrameMagic, CSaveLoad::kFormatVersion, "\x81\x01");
    const GameInfo record = PlayedRecord(name, state == FileState::Repaired);
    std::string bytes = json ? CSaveLoad::EncodeJson(record) : CSaveLoad::EncodeBinary(record);
    // Cut after encoding, so a file of 900 bytes keeps its first 450.
    if (state == FileState::Truncated) bytes.resize(bytes.size() / 2);
    return bytes;
}

}  // namespace

TEST_F(FlowTest, DamagedAutosaveFilesNeverLoseWhatStillReadsAndAreKeptAsideWhenNothingDoes) {
    using S = FileState;
    // Each file's shop is named after the file, so the name found tells which one was read. A main
    // file that reads wins, even if it needs repair. Without it, an intact backup beats a repaired
    // JSON copy ("backup" in the fifth case), but the repaired copy is used when the backup does
    // not read ("json" in the sixth).
    struct Case {
        S main, json, backup;
        const char* continues;  // the shop Continue loads ("" a new game)
        const char* copied;     // the shop New Game copies into slot 1 ("" nothing)
        const char* row;        // what the slot screen shows for slot 0
        bool warned;            // the load-error warning: nothing of the slot reads
    } cases[] = {
        {S::Intact, S::Intact, S::Intact, "main", "main", "main", false},
        {S::Repaired, S::Intact, S::Intact, "main", "main", "main", false},
        {S::Truncated, S::Intact, S::Intact, "json", "json", "json", false},
        {S::Unreadable, S::Intact, S::Missing, "json", "json", "json", false},
        {S::Truncated, S::Repaired, S::Intact, "backup", "backup", "backup", false},
        {S::Unreadable, S::Repaired, S::Truncated, "json", "json", "json", false},
        {S::Missing, S::Missing, S::Repaired, "backup", "backup", "backup", false},
        {S::Truncated, S::Truncated, S::Truncated, "", "", "Damaged", true},
        {S::Unreadable, S::Unreadable, S::Missing, "", "", "Damaged", true},
        {S::Missing, S::Missing, S::Missing, "", "", "Empty", false},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "main " << StateName(c.main) << ", JSON " << StateName(c.json)
                                          << ", backup " << StateName(c.backup));
        struct Planted {
            std::string path, bytes;
            bool reads;
        };
        std::vector<Planted> planted;
        // Called twice per case, since Continue and New Game each need the slot as described, and
        // the first may move or replace files. Emptying the folder also clears the damaged copies
        // and the slot 1 copy of the round before.
        auto plant = [&] {
            for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
                std::filesystem::remove(entry.path());
            // The bytes of all three files are made before any is written, because making a record
            // stores and deletes files of its own in slot 3.
            planted = {{CSaveLoad::MainPath(0), FileBytes(c.main, "main", false), false},
                       {CSaveLoad::JsonPath(0), FileBytes(c.json, "json", true), false},
                       {CSaveLoad::BackupPath(0), FileBytes(c.backup, "backup", false), false}};
            const S states[] = {c.main, c.json, c.backup};
            for (size_t i = 0; i < planted.size(); ++i) {
                planted[i].reads = states[i] == S::Intact || states[i] == S::Repaired;
                if (states[i] != S::Missing) {
                    ASSERT_TRUE(File::WriteAtomic(planted[i].path, planted[i].bytes));
                }
            }
        };
        // Every planted file that does not read is still on disk, byte for
        // byte, under the damaged suffix.
        auto expectUnreadableKept = [&](bool movedAside) {
            for (const Planted& p : planted) {
                // Missing files have no bytes to look for, and files that read may be replaced, so
                // neither is checked.
                if (p.bytes.empty() || p.reads) continue;
                const std::string aside = p.path + CSaveLoad::kDamagedSuffix;
                if (movedAside) {
                    EXPECT_EQ(File::ReadAll(aside).value_or("(none)"), p.bytes) << aside;
                } else {
                    EXPECT_EQ(File::ReadAll(p.path).value_or("(none)"), p.bytes) << p.path;
                }
            }
        };

        // The slot screen.
        plant();
        LobbyForm::OpenSlots(false);
        SaveSlotRow* row = LobbyForm::Instance()->rows[0].Get();
        const bool marker = row->emptySlotMarker->activeSelf();
        // A row shows either a shop name or the marker's text, "Empty" or "Damaged". The visible
        // one is compared, and the load button must go with the name.
        EXPECT_EQ(marker ? row->emptySlotMarker->GetComponent<Text>()->text() : row->shopNameTxt->text(), c.row);
        EXPECT_EQ(row->loadBtn->activeSelf(), !marker);
        LobbyForm::CloseScreen();

        // Continue.
        log().Clear();
        Title()->OnPressLoadGame();
        PlayUntilShop();
        // A new game's shop is named "Quorvale" until the player names it.
        EXPECT_EQ(GameState::ShopName().value_or("?"), *c.continues ? c.continues : ShopNamePrompt::kDefaultShopName);
        EXPECT_EQ(WarningPopup::Instance()->currentWarning == WarningType::ShelfDataNotLoadedCorrectly, c.warned);
        // When something could be read, continuing leaves the unreadable files where they were;
        // when nothing could, they must have been moved aside.
        expectUnreadableKept(c.warned);
        BackToTitle();

        // New game, and its first save into slot 0.
        plant();
        Title()->newGameBtn->Press();
        // Pressed only if the question came up, so the same lines serve slots with and without
        // something to overwrite.
        if (Title()->overwritePopup->activeSelf()) Title()->overwriteSaveBtn->Press();
        PlayUntilShop();
        EXPECT_EQ(WarningPopup::Instance()->currentWarning == WarningType::ShelfDataNotLoadedCorrectly, c.warned);
        GameInfo copy;
        std::string error;
        // With no copy in slot 1 the empty string does not decode, and the comparison below then
        // expects "", the table's sign for nothing copied.
        const bool copiedOne =
            CSaveLoad::DecodeBinary(File::ReadAll(CSaveLoad::MainPath(1)).value_or(""), "test", copy, error);
        EXPECT_EQ(copiedOne ? copy.m_ShopName.value_or("?") : "", c.copied);
        EXPECT_FALSE(File::Exists(CSaveLoad::MainPath(2))) << "one copy only";
        GameState::SetShopName(std::string("New"));
        GameState::SavedCashCounters = {CashRegisterStorage{}};
        builder->SaveGame(0);
        ASSERT_TRUE(CSaveLoad::StartLoad(0));
        EXPECT_EQ(CSaveLoad::m_SavedGame->m_ShopName, "New");
        // No scene change uses up this record, so it is dropped by hand before the next case.
        CSaveLoad::m_SavedGame.reset();
        // A damaged main file was kept aside by the save (or by the copy, with
        // the rest, when nothing read); damaged JSON copies and backups that
        // something else outranked are simply replaced.
        if (c.warned) {
            expectUnreadableKept(true);
        } else if (!planted[0].reads && !planted[0].bytes.empty()) {
            EXPECT_EQ(File::ReadAll(planted[0].path + CSaveLoad::kDamagedSuffix).value_or("(none)"), planted[0].bytes);
        }
        BackToTitle();
    }
}

TEST_F(FlowTest, ASaveThatFailsShowsTheWarningOncePerFailure) {
    Boot();
    Title()->newGameBtn->Press();
    PlayUntilShop();
    // With a counter in the store, the save gets as far as writing, and the failure comes from the
    // disk and not from missing shop data.
    GameState::SavedCashCounters = {CashRegisterStorage{}};
    WarningPopup* popup = WarningPopup::Instance();
    const std::string text = Localization::Get("Warning_SaveFailed");
    // Counts the visible toasts that carry this text. Toasts and labels are matched by index, and
    // a hidden toast that still holds the text does not count.
    auto shown = [&] {
        int n = 0;
        for (size_t i = 0; i < popup->toasts.size(); ++i)
            if (popup->toasts[i]->activeSelf() && popup->toastLabels[i]->text() == text) ++n;
        return n;
    };
    for (FaultKind kind : {FaultKind::NoSpace, FaultKind::NoPermission}) {
        SCOPED_TRACE(kind == FaultKind::NoSpace ? "full disk" : "read-only folder");
        CSaveLoad::m_ValidateSaveCount = 0;
        // Far more failures than one save should need, so that further attempts within the same
        // save fail too and the single warning stands for all of them.
        FileFaults::FailNextWrites(1000, kind);
        builder->SaveGame(2);
        // The faults end here, so the last save of the test, after the loop, can succeed.
        FileFaults::Clear();
        EXPECT_TRUE(log().Contains("Error - Cannot save"));
        EXPECT_EQ(shown(), 1);
        RunFor(3.0f);  // the toast hides itself
        EXPECT_EQ(shown(), 0) << "the warning is not repeated without a new failure";
    }
    builder->SaveGame(2);
    EXPECT_EQ(shown(), 0) << "a save that works shows nothing";
}
