// The save-file service: round trips through both file forms, the load
// fallbacks, failing writes and the retry counter, the slot events, the backup
// rotation, and the small slot operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/CSaveLoad.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/io/CheckedFrame.h"
#include "engine/io/File.h"
#include "engine/testing/EngineTest.h"
#include "tests/core/SaveTests.h"

using namespace engine;

namespace {

// Listens for save results and keeps them in order of arrival, so a test can check both how many
// events a save raised and what they said.
class SaveResults : public Component {
    ENGINE_COMPONENT(SaveResults)
    void OnEnable() override { EventBus::AddListener(EventDelegate<SaveResultEvent>(this, &SaveResults::OnResult)); }
    // The success flag comes first in the pair and the autosaving flag second, so {false, false}
    // is a failure.
    void OnResult(const SaveResultEvent& e) { heard.push_back({e.isSuccess(), e.isAutosaving()}); }
    std::vector<std::pair<bool, bool>> heard;
};

using Results = std::vector<std::pair<bool, bool>>;

// The helpers work at two levels. Named, WriteBytes and the NameIn functions build or read single
// files directly, while SaveNamed goes through GameState and the full store routine with its
// rotation and retries. The shop name serves as a label that tells which save or which file a
// record came from.
class SaveFileTest : public engine::testing::EngineTest {
protected:
    // The faults are static state, and a failed ASSERT leaves a test before its own Clear call.
    // Clearing here keeps armed faults from reaching the next test.
    void TearDown() override {
        FileFaults::Clear();
        EngineTest::TearDown();
    }

    // Writes the bytes as they are, with no frame, temporary file or rotation, so a test can plant
    // a damaged file. Binary mode keeps line-end conversion from changing the bytes.
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file and an empty one both give "", so a comparison with "" also serves as a check
    // that nothing was written.
    static std::string ReadBytes(const std::string& path) { return File::ReadAll(path).value_or(""); }
    static bool Exists(const std::string& path) { return File::Exists(path); }

    // Only the name and the valid flag are set. The record is independent of GameState, so it can
    // be planted in a slot without changing the store.
    static GameInfo Named(const std::string& name) {
        GameInfo r;
        r.m_RecordValid = true;
        r.m_ShopName = name;
        return r;
    }
    // The shop name of the record a file holds, "" when it does not read.
    static std::string NameInMain(int slot) {
        // Decodes the main file alone, without the fallbacks of StartLoad, which could hide a bad
        // main file behind its JSON copy. A record that reads but has no name gives "(none)",
        // which keeps it apart from the "" of an unreadable file.
        GameInfo r;
        std::string error;
        if (!CSaveLoad::DecodeBinary(ReadBytes(CSaveLoad::MainPath(slot)), "test", r, error)) return "";
        return r.m_ShopName.value_or("(none)");
    }
    // The same for the backup file. It shows which earlier save the rotation has kept.
    static std::string NameInBackup(int slot) {
        GameInfo r;
        std::string error;
        if (!CSaveLoad::DecodeBinary(ReadBytes(CSaveLoad::BackupPath(slot)), "test", r, error)) return "";
        return r.m_ShopName.value_or("(none)");
    }
    // Returns the result of the whole store, retries included, so false means that the service
    // gave up.
    static bool SaveNamed(int slot, const std::string& name) {
        GameState::SetShopName(name);
        return GameInfo::Ins->StoreGameInfo(slot);
    }
    // Each attempt logs this line once, so its count is the number of attempts since the log was
    // last cleared.
    int Attempts(int slot) { return log().Count("Save saveSlotIndex " + std::to_string(slot)); }
};

// --- round trip -------------------------------------------------------------------

TEST_F(SaveFileTest, EveryStoreFieldComesBackFromTheMainFileAndFromTheJsonCopy) {
    FillStoreWithNonDefaults();
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(1));
    const StoreSnapshot saved = StoreSnapshot::Take();  // after the save counter moved on
    EXPECT_EQ(saved.SaveIndex, 42);

    struct Case {
        const char* form;
        bool removeMain;
    };
    // The order matters: the second case removes the main file and is left with the JSON copy that
    // the same save wrote.
    for (const Case& c : {Case{"main file", false}, Case{"JSON copy", true}}) {
        SCOPED_TRACE(c.form);
        if (c.removeMain) {
            ASSERT_TRUE(File::Remove(CSaveLoad::MainPath(1)));
        }
        // Puts the store back to its defaults, so a field that the load fails to restore shows up
        // as a difference from the snapshot.
        GameState::NewGameReset(false);
        log().Clear();
        ASSERT_TRUE(CSaveLoad::StartLoad(1));
        EXPECT_EQ(log().Contains("its JSON copy is used"), c.removeMain);
        // StartLoad only fills m_SavedGame. The values reach GameState with this call, so the
        // snapshot has to be taken after it.
        EXPECT_EQ(GameInfo::Ins->ApplyLoadedData(*CSaveLoad::m_SavedGame), GameInfo::ApplyResult::Applied);
        EXPECT_FALSE(FormatUtility::hasLoadError);
        // The one warning allowed is the notice that the JSON copy is used. Reading the main file
        // must give none.
        EXPECT_EQ(log().CountLevel(LogLevel::Warning), c.removeMain ? 1 : 0) << log().Dump();
        // The reset marker is never copied back.
        EXPECT_TRUE(GameState::ResetMarker);
        // ResetMarker is left out of the comparison because the reset above set it and the load
        // leaves it alone.
        ExpectStoreEquals(saved, StoreSnapshot::Take(), {"ResetMarker"});
    }
}

TEST_F(SaveFileTest, NonFiniteFloatsAreSavedAsNullAndReadBackAsZero) {
    FillStoreWithNonDefaults();
    GameState::Money = std::numeric_limits<float>::quiet_NaN();
    // The finite value after the infinity checks positions: the bad entry must become 0 in its
    // place, giving {0, 2}, and not be dropped, which would give {2}.
    GameState::CardMarketGhost[5].percentHistory = std::vector<float>{std::numeric_limits<float>::infinity(), 2.0f};
    ASSERT_TRUE(GameInfo::Ins->StoreGameInfo(1));
    // JSON has no way to write NaN or infinity, so the field is stored as null.
    EXPECT_NE(ReadBytes(CSaveLoad::JsonPath(1)).find("\"m_Money\":null"), std::string::npos);
    for (bool fromJson : {false, true}) {
        SCOPED_TRACE(fromJson ? "JSON copy" : "main file");
        // With the main file gone, StartLoad has to take the JSON copy.
        if (fromJson) File::Remove(CSaveLoad::MainPath(1));
        log().Clear();
        ASSERT_TRUE(CSaveLoad::StartLoad(1));
        GameInfo& r = *CSaveLoad::m_SavedGame;
        EXPECT_EQ(r.m_Money, 0.0f);
        EXPECT_EQ(r.m_CardMarketGhost->at(5).percentHistory, (std::vector<float>{0.0f, 2.0f}));
        // The replaced value is reported by field name during the load, since the log was cleared
        // just before it.
        EXPECT_TRUE(log().Contains("m_Money")) << log().Dump();
    }
}

// --- load fallbacks ---------------------------------------------------------------

TEST_F(SaveFileTest, LoadFallsBackFromMainToJsonCopyToBackupAsTheFlowAsks) {
    // Truncated, BadCrc and Empty are files that exist but do not read, and each has its own
    // reason in the log. Missing gives no such line.
    enum class Main { Ok, Truncated, BadCrc, Missing, Empty };
    // Repaired: reads only with a value put right (a negative level).
    enum class Json { Ok, Corrupt, Repaired, Missing };
    const int slot = 2;
    const std::string mainFile = CSaveLoad::EncodeBinary(Named("main"));
    const std::string backupFile = CSaveLoad::EncodeBinary(Named("backup"));
    const std::string jsonFile = CSaveLoad::EncodeJson(Named("json"));
    GameInfo repaired = Named("json");
    // The negative level can be replaced by a default, so this copy still reads but counts as
    // having one bad value. That ranks it below a backup.
    repaired.m_ShopLevel = -3;
    const std::string repairedJson = CSaveLoad::EncodeJson(repaired);

    for (Main main : {Main::Ok, Main::Truncated, Main::BadCrc, Main::Missing, Main::Empty}) {
        for (Json json : {Json::Ok, Json::Corrupt, Json::Repaired, Json::Missing}) {
            for (bool backup : {true, false}) {
                SCOPED_TRACE(::testing::Message()
                             << "main " << int(main) << " json " << int(json) << " backup " << backup);
                // Files left from the previous combination would serve as fallbacks in this one.
                // The result of Remove is ignored because some of them may not exist.
                for (const std::string& p :
                     {CSaveLoad::MainPath(slot), CSaveLoad::JsonPath(slot), CSaveLoad::BackupPath(slot)})
                    File::Remove(p);
                std::string bytes = mainFile;
                // Nine bytes are cut from the end, so the frame announces more payload than the
                // file holds.
                if (main == Main::Truncated) bytes.resize(bytes.size() - 9);
                // One flipped bit keeps the length right, so only the checksum can notice it.
                if (main == Main::BadCrc) bytes[bytes.size() / 2] ^= 0x20;
                if (main == Main::Empty) bytes.clear();
                if (main != Main::Missing) WriteBytes(CSaveLoad::MainPath(slot), bytes);
                if (json == Json::Ok) WriteBytes(CSaveLoad::JsonPath(slot), jsonFile);
                if (json == Json::Corrupt)
                    WriteBytes(CSaveLoad::JsonPath(slot), jsonFile.substr(0, jsonFile.size() / 2));
                if (json == Json::Repaired) WriteBytes(CSaveLoad::JsonPath(slot), repairedJson);
                if (backup) WriteBytes(CSaveLoad::BackupPath(slot), backupFile);
                log().Clear();

                // The load routine: StartLoad, else the backup, else a new game.
                std::string loaded = "new game";
                // StartLoad covers the main file and the JSON copy, and LoadOther is asked only
                // after it has failed. Both leave their record in m_SavedGame, so the shop name
                // tells which file won.
                if (CSaveLoad::StartLoad(slot))
                    loaded = *CSaveLoad::m_SavedGame->m_ShopName;
                else if (CSaveLoad::LoadOther(slot))
                    loaded = *CSaveLoad::m_SavedGame->m_ShopName;

                // Main file, clean JSON copy, backup, repaired JSON copy.
                const bool mainReads = main == Main::Ok;
                // A repaired JSON copy counts only when there is no backup. With a bad main file,
                // a repaired copy and a backup, StartLoad fails and LoadOther yields "backup".
                // Take the backup away and StartLoad itself accepts the copy, giving "json" with
                // one value defaulted.
                const bool jsonReads = json == Json::Ok || (json == Json::Repaired && !backup);
                const std::string expected = mainReads ? "main" : jsonReads ? "json" : backup ? "backup" : "new game";
                EXPECT_EQ(loaded, expected);
                const char* mainReason = main == Main::Truncated ? "payload truncated"
                                         : main == Main::BadCrc  ? "checksum mismatch"
                                         : main == Main::Empty   ? "the file is empty"
                                                                 : nullptr;
                if (mainReason) {
                    EXPECT_TRUE(log().Contains("savedGames_Release2.gd' cannot be read: " + std::string(mainReason)))
                        << log().Dump();
                }
                // The JSON copy is consulted only after the main file has failed, so a corrupt
                // copy beside a good main file goes unreported.
                EXPECT_EQ(log().Contains("savedGames_Release2.json' cannot be read"),
                          !mainReads && json == Json::Corrupt);
                EXPECT_EQ(log().Contains("its JSON copy is used"), !mainReads && jsonReads);
                // The line is logged for the try and not for its success, so it is also expected
                // once when no backup exists and a new game starts.
                EXPECT_EQ(log().Count("LoadBackup " + CSaveLoad::BackupPath(slot)), (!mainReads && !jsonReads) ? 1 : 0);
                // One line says which file is used and whether values got defaults.
                EXPECT_EQ(log().Count("Slot 2: "), expected == "new game" ? 0 : 1) << log().Dump();
                EXPECT_EQ(log().Contains("1 values in it could not be read"),
                          expected == "json" && json == Json::Repaired);
            }
        }
    }
}

TEST_F(SaveFileTest, AFileThatIsNotASaveOfThisGameDoesNotRead) {
    const std::string good = CSaveLoad::EncodeBinary(Named("x"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Everything but the first byte stays valid, so the rejection must come from the frame's
    // magic.
    std::string wrongMagic = good;
    wrongMagic[0] = 'X';
    // The frame itself is complete here. One byte too many is enough to refuse the file.
    std::string extra = good + "!";
    // The last two entries go through WrapCheckedFrame and so have a correct magic, version and
    // checksum. They get past the frame and must be refused when the payload is decoded.
    const std::vector<Case> cases = {
        {"wrong magic", wrongMagic},
        {"bytes after the payload", extra},
        {"JSON text in the main file", CSaveLoad::EncodeJson(Named("x"))},
        {"framed payload that is not CBOR",
         engine::WrapCheckedFrame(CSaveLoad::kFrameMagic, CSaveLoad::kFormatVersion, "\xff\xff\xff")},
        {"framed CBOR list instead of a record",
         engine::WrapCheckedFrame(CSaveLoad::kFrameMagic, CSaveLoad::kFormatVersion, "\x81\x01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the main file is written. With no JSON copy in the slot, StartLoad has nothing to
        // fall back on and must fail.
        WriteBytes(CSaveLoad::MainPath(1), c.bytes);
        EXPECT_FALSE(CSaveLoad::StartLoad(1));
        EXPECT_EQ(CSaveLoad::m_SavedGame, nullptr);
        EXPECT_FALSE(CSaveLoad::ValidateSaveFile(CSaveLoad::MainPath(1)));
    }
}

// --- writing ------------------------------------------------------------------------

TEST_F(SaveFileTest, SavesRotateTheMainFileIntoTheBackupAndLeaveNoTemporaryFile) {
    GameState::NewGameReset(false);
    // The first save of a slot has no main file to rotate, so a backup appears only with the
    // second save.
    ASSERT_TRUE(SaveNamed(3, "first"));
    EXPECT_TRUE(Exists(CSaveLoad::MainPath(3)));
    EXPECT_TRUE(Exists(CSaveLoad::JsonPath(3)));
    EXPECT_FALSE(Exists(CSaveLoad::BackupPath(3)));
    EXPECT_FALSE(Exists(CSaveLoad::TempPath(3)));
    EXPECT_TRUE(log().Contains("Save process done"));

    ASSERT_TRUE(SaveNamed(3, "second"));
    EXPECT_EQ(NameInMain(3), "second");
    EXPECT_EQ(NameInBackup(3), "first");
    EXPECT_FALSE(Exists(CSaveLoad::TempPath(3)));
    // Only one older save is kept. After the third save the main file holds "third" and the backup
    // "second", and "first" is gone.
    ASSERT_TRUE(SaveNamed(3, "third"));
    EXPECT_EQ(NameInMain(3), "third");
    EXPECT_EQ(NameInBackup(3), "second");
    // Goes through the whole folder, so a temporary file left under another name is found as well.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        EXPECT_NE(entry.path().extension(), ".tmp") << "left over: " << entry.path();
}

TEST_F(SaveFileTest, AMainFileThatDoesNotReadNeverReplacesAGoodBackupAndIsKeptAside) {
    // A flipped bit fails the checksum; a checked frame around a payload that
    // is no record passes the frame and fails only the full read.
    struct Case {
        const char* name;
        bool hasBackup;
        // Takes the bytes of the good main file and returns what is written in their place. The
        // lambdas below capture nothing, so they convert to this plain function pointer.
        std::string (*damage)(std::string);
        const char* reason;
    };
    const Case cases[] = {
        {"checksum", true,
         [](std::string b) {
             // Changes one bit near the end and keeps the length, so the file fails on its
             // checksum and not as truncated.
             b[b.size() - 3] ^= 0x01;
             return b;
         },
         "checksum mismatch"},
        {"frame intact, record unreadable", true,
         [](std::string) {
             // Ignores the good bytes and frames a payload that is no record. A check that stopped
             // at the checksum would let this file replace the backup.
             return engine::WrapCheckedFrame(CSaveLoad::kFrameMagic, CSaveLoad::kFormatVersion, "\x81\x01");
         },
         "not a save record"},
        {"no backup yet", false, [](std::string b) { return b.substr(0, b.size() / 2); }, "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in an empty folder, because a backup or a .damaged file from the case
        // before would change the result.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) std::filesystem::remove(entry.path());
        GameState::NewGameReset(false);
        ASSERT_TRUE(SaveNamed(1, "first"));
        // Two saves leave "second" in the main file and "first" in the backup. Once "second" is
        // damaged, the third save must leave "first" where it is. With a single save there is no
        // backup, and the damaged file must not become one.
        if (c.hasBackup) {
            ASSERT_TRUE(SaveNamed(1, "second"));
        }
        const std::string damaged = c.damage(ReadBytes(CSaveLoad::MainPath(1)));
        WriteBytes(CSaveLoad::MainPath(1), damaged);
        log().Clear();

        ASSERT_TRUE(SaveNamed(1, "third"));
        EXPECT_EQ(NameInMain(1), "third");
        EXPECT_EQ(NameInBackup(1), c.hasBackup ? "first" : "");
        // Compared byte for byte: the file is set aside exactly as it was found.
        EXPECT_EQ(ReadBytes(CSaveLoad::MainPath(1) + ".damaged"), damaged) << "the damaged file is kept aside";
        EXPECT_TRUE(log().Contains(c.reason)) << log().Dump();
        EXPECT_TRUE(log().Contains(c.hasBackup ? "is kept as" : "the slot has no backup")) << log().Dump();
        EXPECT_EQ(log().Contains("' is kept"), c.hasBackup) << "no line claims a backup that does not exist";
    }
}

TEST_F(SaveFileTest, TheMainFileThisRunWroteBecomesTheBackupWithoutASecondRead) {
    GameState::NewGameReset(false);
    ASSERT_TRUE(SaveNamed(2, "first"));
    // Same size, same modification time: to the folder the file is the one
    // this run read back, so it is not read again (a flipped bit shows it).
    const std::string path = CSaveLoad::MainPath(2);
    // Remembered before the file is changed and put back afterwards, since a new modification time
    // would give the change away.
    const auto written = std::filesystem::last_write_time(path);
    std::string bytes = ReadBytes(path);
    bytes[bytes.size() - 3] ^= 0x01;
    {
        // Opening for both input and output does not truncate, so the bytes are overwritten in
        // place and the size stays the same.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::last_write_time(path, written);
    ASSERT_TRUE(SaveNamed(2, "second"));
    // The backup holds the flipped bit, which proves that the file was rotated without being read.
    // A read would have failed the checksum and set the file aside.
    EXPECT_EQ(ReadBytes(CSaveLoad::BackupPath(2)), bytes);

    // A main file changed behind the run's back is read before it rotates.
    WriteBytes(path, CSaveLoad::EncodeBinary(Named("outside")));
    // The planted file is valid, so it passes the read and becomes the backup even though this run
    // did not write it.
    ASSERT_TRUE(SaveNamed(2, "third"));
    EXPECT_EQ(NameInBackup(2), "outside");
    bytes = ReadBytes(path);
    // One byte less changes the size, so the file is read again, fails, and the backup keeps
    // "outside".
    WriteBytes(path, bytes.substr(0, bytes.size() - 1));
    ASSERT_TRUE(SaveNamed(2, "fourth"));
    EXPECT_EQ(NameInBackup(2), "outside") << "the damaged main file did not become the backup";
}

TEST_F(SaveFileTest, AWriteThatFailsMidwayKeepsTheLastGoodMainFileAndBackup) {
    for (FaultKind kind : {FaultKind::NoSpace, FaultKind::NoPermission}) {
        SCOPED_TRACE(kind == FaultKind::NoSpace ? "no space" : "no permission");
        GameState::NewGameReset(false);
        ASSERT_TRUE(SaveNamed(2, "older"));
        // Two saves give the main file and the backup different names, so a mix-up between them
        // would show.
        ASSERT_TRUE(SaveNamed(2, "good"));
        const std::string mainBefore = ReadBytes(CSaveLoad::MainPath(2));
        const std::string backupBefore = ReadBytes(CSaveLoad::BackupPath(2));
        const std::string jsonBefore = ReadBytes(CSaveLoad::JsonPath(2));

        // Far more than one store can use up: ten attempts make at most eleven writes, so every
        // one of them fails.
        FileFaults::FailNextWrites(1000, kind);
        EXPECT_FALSE(SaveNamed(2, "lost"));
        FileFaults::Clear();
        EXPECT_TRUE(log().Contains("Error saving JSON"));
        EXPECT_TRUE(log().Contains("Error - Cannot save"));
        // The failed store must leave all three files unchanged to the byte, the JSON copy
        // included, although it is the first one tried.
        EXPECT_EQ(ReadBytes(CSaveLoad::MainPath(2)), mainBefore);
        EXPECT_EQ(ReadBytes(CSaveLoad::BackupPath(2)), backupBefore);
        EXPECT_EQ(ReadBytes(CSaveLoad::JsonPath(2)), jsonBefore);
        ASSERT_TRUE(CSaveLoad::StartLoad(2));
        EXPECT_EQ(CSaveLoad::m_SavedGame->m_ShopName, "good");
        // Asks for the backup directly, to show that the older save is still loadable and not
        // merely present.
        ASSERT_TRUE(CSaveLoad::LoadOther(2));
        EXPECT_EQ(CSaveLoad::m_SavedGame->m_ShopName, "older");
        // The failed store leaves the static counter raised, and a raised counter shortens the
        // retries of the next failing store.
        CSaveLoad::m_ValidateSaveCount = 0;
        log().Clear();
    }
}

TEST_F(SaveFileTest, RetriesUpToTenAttemptsAndTheCountResetsOnlyOnSuccess) {
    GameState::NewGameReset(false);
    // Each step arms failing writes: the first attempt writes the JSON copy and
    // the temporary file, every retry the temporary file only.
    struct Step {
        int failingWrites;
        int attempts;
        bool saved;
        int countAfter;
    };
    const Step steps[] = {
        {0, 1, true, 0},     {1, 1, true, 0},  // only the JSON copy failed
        {2, 2, true, 0},     {10, 10, true, 0},
        {11, 10, false, 10}, {2, 1, false, 11},  // after a give-up one failed attempt gives up again
        {0, 1, true, 0},     {11, 10, false, 10},
    };
    int i = 0;
    // The steps share the static counter and depend on their order. Moving one changes what the
    // later ones should see.
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << i++ << ", failing writes " << s.failingWrites);
        log().Clear();
        FileFaults::FailNextWrites(s.failingWrites, FaultKind::NoSpace);
        EXPECT_EQ(SaveNamed(1, "shop"), s.saved);
        FileFaults::Clear();
        EXPECT_EQ(Attempts(1), s.attempts);
        EXPECT_EQ(CSaveLoad::m_ValidateSaveCount, s.countAfter);
        EXPECT_EQ(log().Contains("Error - Cannot save"), !s.saved);
        // The JSON copy is written first, so any armed failure hits it. That alone does not make
        // the store fail.
        EXPECT_EQ(log().Contains("Error saving JSON"), s.failingWrites > 0);
        if (!s.saved) {
            EXPECT_TRUE(log().Contains("ValidateSavedSlotData Save file invalid, try resave m_ValidateSaveCount " +
                                       std::to_string(s.countAfter)));
        }
    }
}

TEST_F(SaveFileTest, OnlySlotZeroAnnouncesASuccessAndEveryFailureIsAnnounced) {
    SaveResults* results = GameObject::Create("results")->AddComponent<SaveResults>();
    GameState::NewGameReset(false);
    // A failing store raises a single event however many attempts it made. A success in slot 2
    // stays silent, while one in slot 0 is announced.
    struct Case {
        int slot;
        bool fail;
        Results expected;
    };
    const Case cases[] = {
        {0, false, {{true, false}}},  {2, false, {}}, {0, true, {{false, false}}}, {3, true, {{false, false}}},
        {7, false, {{false, false}}},  // no such slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << (c.fail ? " failing" : ""));
        results->heard.clear();
        // Starts each case with the full number of retries, whatever the failing case before it
        // left behind.
        CSaveLoad::m_ValidateSaveCount = 0;
        if (c.fail) FileFaults::FailNextWrites(1000, FaultKind::NoPermission);
        // The slots run from 0 to 3, so slot 7 fails even though no write fault is armed.
        EXPECT_EQ(GameInfo::Ins->StoreGameInfo(c.slot), !c.fail && c.slot <= 3);
        FileFaults::Clear();
        // The frame gives the events time to be delivered before they are compared.
        RunFrames(1);
        EXPECT_EQ(results->heard, c.expected);
    }
    EXPECT_FALSE(Exists(CSaveLoad::MainPath(7)));
}

// --- slot operations ----------------------------------------------------------------

TEST_F(SaveFileTest, CopyAutoSaveWritesSlotZerosBestRecordIntoTheFirstSlotWithoutAnyFile) {
    using Copy = CSaveLoad::AutoSaveCopy;
    const std::string other = CSaveLoad::EncodeBinary(Named("other"));
    // Each case describes the files of slot 0 and the slots already in use, then the expected
    // result, the slot written and the name it holds. The name equals the kind of file it was read
    // from, so "json" means that the copy came from the JSON file.
    struct Case {
        const char* name;
        std::vector<const char*> slot0;  // files of slot 0: "main", "json", "backup", "bad main"
        std::vector<int> mainSlots;
        std::vector<int> jsonOnlySlots;
        std::vector<int> backupOnlySlots;
        Copy result;
        int target;          // 0: nothing copied
        const char* copied;  // the shop name the target slot then holds
    };
    const Case cases[] = {
        {"all free", {"main", "json"}, {}, {}, {}, Copy::Copied, 1, "main"},
        {"slots 1 and 3 used", {"main"}, {1, 3}, {}, {}, Copy::Copied, 2, "main"},
        {"a JSON copy alone is a save", {"main"}, {1}, {2}, {}, Copy::Copied, 3, "main"},
        {"a backup alone is a save", {"main"}, {}, {}, {1}, Copy::Copied, 2, "main"},
        {"a damaged main file: the JSON copy", {"bad main", "json"}, {}, {}, {}, Copy::Copied, 1, "json"},
        {"only the backup reads", {"bad main", "backup"}, {}, {}, {}, Copy::Copied, 1, "backup"},
        {"all used", {"main"}, {1, 2, 3}, {}, {}, Copy::NoFreeSlot, 0, ""},
        {"nothing reads", {"bad main"}, {}, {}, {}, Copy::NothingReadable, 0, ""},
        {"no autosave", {}, {}, {}, {}, Copy::NoAutosave, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(dataDir())) std::filesystem::remove(entry.path());
        // Copied into a std::string so that == compares the text and not the pointers.
        for (const std::string f : c.slot0) {
            if (f == "main") WriteBytes(CSaveLoad::MainPath(0), CSaveLoad::EncodeBinary(Named("main")));
            if (f == "bad main") WriteBytes(CSaveLoad::MainPath(0), "not a save");
            if (f == "json") WriteBytes(CSaveLoad::JsonPath(0), CSaveLoad::EncodeJson(Named("json")));
            if (f == "backup") WriteBytes(CSaveLoad::BackupPath(0), CSaveLoad::EncodeBinary(Named("backup")));
        }
        for (int s : c.mainSlots) WriteBytes(CSaveLoad::MainPath(s), other);
        // An empty object is enough, since a slot counts as used when the file exists, whatever it
        // contains.
        for (int s : c.jsonOnlySlots) WriteBytes(CSaveLoad::JsonPath(s), "{}");
        for (int s : c.backupOnlySlots) WriteBytes(CSaveLoad::BackupPath(s), other);

        EXPECT_EQ(CSaveLoad::CopyAutoSaveToFreeSlot(), c.result);
        // Checks the slots that should not change too: used ones still hold "other", and a slot
        // with only a JSON copy or a backup still has no main file.
        for (int s = 1; s < 4; ++s) {
            const bool used = std::count(c.mainSlots.begin(), c.mainSlots.end(), s) > 0;
            EXPECT_EQ(NameInMain(s), s == c.target ? c.copied : used ? "other" : "") << "slot " << s;
        }
        if (c.target > 0) {
            // Written the way every save is: a JSON copy, no temporary file left.
            ASSERT_TRUE(CSaveLoad::PeekSlot(c.target));
            EXPECT_EQ(CSaveLoad::m_SavedGameBackup->m_ShopName, c.copied);
            GameInfo fromJson;
            std::string error;
            ASSERT_TRUE(CSaveLoad::DecodeJson(ReadBytes(CSaveLoad::JsonPath(c.target)), "test", fromJson, error));
            EXPECT_EQ(fromJson.m_ShopName, c.copied);
            EXPECT_FALSE(Exists(CSaveLoad::TempPath(c.target)));
        }
        // Nothing readable: the autosave's files are kept aside, not lost.
        EXPECT_EQ(ReadBytes(CSaveLoad::MainPath(0) + ".damaged"),
                  c.result == Copy::NothingReadable ? "not a save" : "");
    }
}

TEST_F(SaveFileTest, HasSaveFileCountsAnyFileThatAFallbackReads) {
    struct Case {
        const char* file;
        bool expected;
    };
    for (const Case& c :
         {Case{"main", true}, Case{"json", true}, Case{"backup", true}, Case{"temp", false}, Case{"none", false}}) {
        SCOPED_TRACE(c.file);
        for (const std::string& p :
             {CSaveLoad::MainPath(1), CSaveLoad::JsonPath(1), CSaveLoad::BackupPath(1), CSaveLoad::TempPath(1)})
            File::Remove(p);
        const std::string f = c.file;
        // A single "x" is no readable save, so these checks pass on the existence of the file
        // alone. The temporary file does not count, because no load falls back to it.
        if (f == "main") WriteBytes(CSaveLoad::MainPath(1), "x");
        if (f == "json") WriteBytes(CSaveLoad::JsonPath(1), "x");
        if (f == "backup") WriteBytes(CSaveLoad::BackupPath(1), "x");
        if (f == "temp") WriteBytes(CSaveLoad::TempPath(1), "x");
        EXPECT_EQ(CSaveLoad::HasSaveFile(1), c.expected);
        EXPECT_EQ(CSaveLoad::HasAnySaveFile(), c.expected);
        // The search begins at slot 1, as slot 0 belongs to the autosave. With slot 1 in use the
        // answer is 2.
        EXPECT_EQ(CSaveLoad::FirstFreeSlot(), c.expected ? 2 : 1);
    }
    // The values just outside the range 0 to 3 are answered with false.
    EXPECT_FALSE(CSaveLoad::HasSaveFile(-1));
    EXPECT_FALSE(CSaveLoad::HasSaveFile(4));
}

TEST_F(SaveFileTest, ClearRemovesEveryFileOfTheAutosaveSlotOnly) {
    GameState::NewGameReset(false);
    ASSERT_TRUE(SaveNamed(0, "a"));
    // The second save is there to give slot 0 a backup. The temporary file is planted by hand
    // because a finished save leaves none.
    ASSERT_TRUE(SaveNamed(0, "b"));
    ASSERT_TRUE(SaveNamed(1, "kept"));
    WriteBytes(CSaveLoad::TempPath(0), "stale");
    // Without this check the test could pass on files that never existed.
    ASSERT_TRUE(Exists(CSaveLoad::BackupPath(0)) && Exists(CSaveLoad::JsonPath(0)));

    CSaveLoad::Clear();
    for (const std::string& p :
         {CSaveLoad::MainPath(0), CSaveLoad::JsonPath(0), CSaveLoad::TempPath(0), CSaveLoad::BackupPath(0)})
        EXPECT_FALSE(Exists(p)) << p;
    EXPECT_FALSE(CSaveLoad::HasSaveFile(0));
    EXPECT_FALSE(CSaveLoad::StartLoad(0));
    EXPECT_FALSE(CSaveLoad::LoadOther(0));
    // A second slot with its own save shows that the clearing does not reach beyond slot 0.
    EXPECT_EQ(NameInMain(1), "kept");
    EXPECT_TRUE(Exists(CSaveLoad::JsonPath(1)));
}

TEST_F(SaveFileTest, PeekSlotFeedsTheSlotSummary) {
    GameState::NewGameReset(false);
    GameState::ShopLevel = 12;
    GameState::DayIndex = 30;
    GameState::Money = 4567.5f;
    ASSERT_TRUE(SaveNamed(3, "Peek Shop"));
    // A JSON-only slot whose record has no name.
    GameInfo unnamed;
    // Only the level is set. In the summary below, the missing name becomes "" and the missing day
    // and money become 0.
    unnamed.m_ShopLevel = 2;
    WriteBytes(CSaveLoad::JsonPath(2), CSaveLoad::EncodeJson(unnamed));

    ASSERT_TRUE(CSaveLoad::PeekSlot(3));
    EXPECT_EQ(GameInfo::MakeSlotSummary(CSaveLoad::m_SavedGameBackup.get()),
              (SaveSlotSummary{true, "Peek Shop", 12, 30, 4567.5f}));
    ASSERT_TRUE(CSaveLoad::PeekSlot(2));
    EXPECT_EQ(GameInfo::MakeSlotSummary(CSaveLoad::m_SavedGameBackup.get()), (SaveSlotSummary{true, "", 2, 0, 0.0f}));
    // An empty slot leaves no record behind, so its row shows no data.
    EXPECT_FALSE(CSaveLoad::PeekSlot(1));
    // The peek at slot 2 had left a record here, so the failed peek must have cleared it.
    // Otherwise the empty slot would show slot 2's data.
    EXPECT_EQ(CSaveLoad::m_SavedGameBackup, nullptr);
    // MakeSlotSummary accepts null and answers with a default summary, so callers can pass the
    // result of a failed peek straight on.
    EXPECT_EQ(GameInfo::MakeSlotSummary(CSaveLoad::m_SavedGameBackup.get()), SaveSlotSummary{});
    // Peeking never touches the record a load is about to apply.
    EXPECT_EQ(CSaveLoad::m_SavedGame, nullptr);
}

}  // namespace
