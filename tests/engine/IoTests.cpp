/*
 * Tests saved preferences, the data folder lock, atomic file writes and the choice of the data
 * folder, on real files in a temp folder made for the test. The shared fixture points the
 * persistent-data path at that folder, so tests can read, replace or damage the prefs file
 * directly. Prefs, armed write faults and the path override are static state that outlives a test,
 * so set-up and tear-down reset them. A restart is played by flushing, unloading and loading
 * again. Failures come from armed faults or from real conditions, and a log capture checks how
 * they are reported.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/DataFolderLock.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every test gets a fresh temp folder as the persistent-data folder, and
// leaves no prefs, faults or override behind.
class IoTest : public ::testing::Test {
protected:
    // The override has to be in place before a test touches Prefs, because the first use reads the
    // file from the persistent folder. Unload drops values without writing them, so nothing from
    // an earlier test lands in the new folder.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cardshop-io-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and the pattern holds the real folder name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Paths::SetPersistentDataOverride(root_);
        FileFaults::Clear();
        Prefs::Unload();
    }
    void TearDown() override {
        Prefs::Unload();
        FileFaults::Clear();
        // An empty string means no override; the precedence test below relies on the same rule.
        Paths::SetPersistentDataOverride("");
        // The overload with an error code does not throw, so a failed clean-up cannot break the
        // tear-down.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    std::string Path(const std::string& name) const { return root_ + "/" + name; }
    std::string PrefsPath() const { return Path("prefs.json"); }

    // Writes with a plain stream instead of File, so it uses up no armed fault and Prefs does not
    // learn of the change.
    static void WriteRaw(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Names in the folder, to check that no temp file is left behind.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Flush has to come before Unload, which would otherwise discard the changes. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    static void Restart() {
        ASSERT_TRUE(Prefs::Flush());
        Prefs::Unload();
        Prefs::Load();
    }

    std::string root_;
};

// --- Prefs -----------------------------------------------------------------------

using PrefsTest = IoTest;

TEST_F(PrefsTest, AllKindsSurviveARestartExactly) {
    // The two limits catch a detour through a narrower type or a wrong range check.
    const std::vector<int> ints = {0, -7, 42, INT_MAX, INT_MIN};
    // The values are hard for a text format: fractions with no exact binary form, negative zero, a
    // subnormal, the largest float and both infinities, which JSON numbers cannot express.
    const std::vector<float> floats = {0.1f,     1.0f / 3.0f, 1.0f,        -0.0f,    1e-40f /* subnormal */,
                                       FLT_MAX,  -FLT_MIN,    16777216.0f, 3.4e-38f, 123456.789f,
                                       INFINITY, -INFINITY};
    // The string with a NUL gives its length, 3 + 1 + 6 = 10, or it would end at "nul". The last
    // one must come back as text and not be parsed as JSON.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "Ünïcødé ✓ 日本",
                                              "quote \" backslash \\ newline \n tab \t",
                                              std::string("nul\0inside", 10),
                                              "{\"looks\": [\"like json\"]}"};
    for (size_t i = 0; i < ints.size(); ++i) Prefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) Prefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) Prefs::SetString("s" + std::to_string(i), strings[i]);
    // Kept out of the table because a NaN equals nothing, itself included, and its exact bits are
    // not promised; it is checked with isnan instead.
    Prefs::SetFloat("nan", NAN);

    Restart();

    // The fallback 99 is not in the table, so a lost key cannot pass for a stored value.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Prefs::GetInt("i" + std::to_string(i), 99), ints[i]) << i;
    for (size_t i = 0; i < floats.size(); ++i) {
        float back = Prefs::GetFloat("f" + std::to_string(i), 99.0f);
        // Compares bits because == would accept 0.0f for -0.0f, although their patterns are
        // 0x00000000 and 0x80000000.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i]))
            << floats[i] << " came back as " << back;
    }
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(Prefs::GetString("s" + std::to_string(i), "?"), strings[i]) << i;
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 0.0f)));
    // A float that happens to be whole stays a float.
    EXPECT_EQ(Prefs::GetInt("f2", -1), -1);
}

TEST_F(PrefsTest, InvalidUtf8IsSavedAsReplacementCharacter) {
    // The byte 0xe9 opens a three-byte UTF-8 sequence, but "!" cannot continue it. So that one
    // byte becomes U+FFFD, stored as ef bf bd, and the "!" survives.
    Prefs::SetString("name", "caf\xe9!");  // Latin-1, not UTF-8
    Prefs::SetInt("other", 1);
    LogCapture log;
    bool saved = false;
    EXPECT_NO_THROW(saved = Prefs::Save());
    EXPECT_TRUE(saved);
    EXPECT_EQ(log.Count("UTF-8", LogLevel::Warning), 1) << log.Dump();
    // The cached string is dropped here, so the next read shows what the file really holds. The
    // second key proves that one bad string does not cost the other values.
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetString("name"), "caf\xef\xbf\xbd!");
    EXPECT_EQ(Prefs::GetInt("other"), 1);
}

TEST_F(PrefsTest, ValuesKeepTheirKind) {
    Prefs::SetInt("a", 3);
    EXPECT_TRUE(Prefs::HasKey("a"));
    // Asking for another kind gives the caller's fallback, not a conversion of 3 to 3.0f or "3".
    EXPECT_EQ(Prefs::GetFloat("a", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("a", "def"), "def");
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("missing"), "");

    Prefs::SetFloat("a", 2.5f);  // another kind replaces value and kind
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("a"), 2.5f);
    // The replaced int must be gone from the file too. Left beside the float, the key would have
    // two kinds, which loading treats as corrupt.
    Restart();
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("a"), 2.5f);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersist) {
    Prefs::SetInt("keep", 1);
    Prefs::SetString("drop", "x");
    Prefs::DeleteKey("drop");
    // Deleting a key that was never set must be harmless, and the flush in Restart still has to
    // succeed.
    Prefs::DeleteKey("never-there");
    Restart();
    EXPECT_TRUE(Prefs::HasKey("keep"));
    EXPECT_FALSE(Prefs::HasKey("drop"));
    Prefs::DeleteAll();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("keep"));
}

TEST_F(PrefsTest, FlushWritesOnlyAfterAChange) {
    // Flush reports whether anything is left unsaved, so with no change it succeeds without
    // creating a file.
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_FALSE(File::Exists(PrefsPath())) << "nothing changed, nothing to write";

    Prefs::SetInt("n", 1);
    ASSERT_TRUE(Prefs::Flush());
    ASSERT_TRUE(File::Exists(PrefsPath()));

    // Replace the file behind the cache's back; setting the same value again is no change.
    const std::string marker = R"({"int": {"n": 500}})";
    // The marker holds 500 while the cache holds 1, so a needless write would show up as a changed
    // file.
    WriteRaw(PrefsPath(), marker);
    Prefs::SetInt("n", 1);
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(File::ReadAll(PrefsPath()), marker);

    Prefs::SetInt("n", 2);
    ASSERT_TRUE(Prefs::Flush());
    // Forces a read from disk. The result 2 can come neither from the marker nor from the earlier
    // save.
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetInt("n"), 2);
}

TEST_F(PrefsTest, UnloadDropsUnsavedValues) {
    Prefs::SetInt("saved", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("unsaved", 2);
    // Only the first value was saved, so this is where the second is lost; unloading does not
    // write on its own.
    Prefs::Unload();
    Prefs::Load();
    EXPECT_TRUE(Prefs::HasKey("saved"));
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, FirstUseReadsTheFileSoASaveKeepsOlderValues) {
    Prefs::SetString("name", "Ann");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Unload();

    // No explicit Load: a set followed by a save must not drop "name".
    Prefs::SetInt("level", 4);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetString("name"), "Ann");
    EXPECT_EQ(Prefs::GetInt("level"), 4);
}

TEST_F(PrefsTest, MissingFileIsEmptyWithoutALog) {
    LogCapture log;
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("anything"));
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

// One damaged prefs file. The name becomes part of the test's name, so it may hold only letters
// and digits.
struct CorruptCase {
    const char* name;
    std::string bytes;
};

class PrefsCorruptFile : public IoTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruptFile, GivesDefaultsWithOneWarningAndTheNextSaveReplacesIt) {
    WriteRaw(PrefsPath(), GetParam().bytes);
    {
        // This capture ends with its block, so the save below is outside it and the second capture
        // starts empty.
        LogCapture log;
        EXPECT_NO_THROW(Prefs::Load());
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(Prefs::GetInt("a", 5), 5);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << log.Dump();
        // Together with the line above, this rules out extra entries of other levels besides the
        // one warning.
        EXPECT_EQ(log.Entries().size(), 1u) << log.Dump();
        EXPECT_EQ(log.Count("prefs", LogLevel::Warning), 1) << log.Dump();
        EXPECT_EQ(log.Count(PrefsPath(), LogLevel::Warning), 1) << log.Dump();
    }
    // Uses a key other than "a", so the reload proves that the save wrote a complete valid file in
    // place of the damaged one.
    Prefs::SetInt("b", 7);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Unload();
    LogCapture log;
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("b"), 7);
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

// Rows run from unparsable bytes to valid JSON of the wrong shape. Garbage gives its length
// because it starts with a NUL and would otherwise be empty. 4294967296 is 2 to the power 32,
// which would become 0 if cut to 32 bits, and 1e300 is far above the largest float, about 3.4e38.
// In the last row each entry is valid alone, but one key may not have two kinds.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsCorruptFile,
    ::testing::Values(CorruptCase{"Garbage", std::string("\x00\xff\xfe garbage {{", 15)}, CorruptCase{"Empty", ""},
                      CorruptCase{"Truncated", R"({"int": {"a": 1)"}, CorruptCase{"TopLevelArray", "[1, 2, 3]"},
                      CorruptCase{"TopLevelString", R"("prefs")"},
                      CorruptCase{"SectionNotObject", R"({"int": [1, 2]})"},
                      CorruptCase{"IntIsText", R"({"int": {"a": "one"}})"},
                      CorruptCase{"IntIsFraction", R"({"int": {"a": 1.5}})"},
                      CorruptCase{"IntOutOfRange", R"({"int": {"a": 4294967296}})"},
                      CorruptCase{"FloatIsWord", R"({"float": {"a": "fast"}})"},
                      CorruptCase{"FloatOutOfRange", R"({"float": {"a": 1e300}})"},
                      CorruptCase{"StringIsNumber", R"({"string": {"a": 3}})"},
                      CorruptCase{"KeyWithTwoKinds", R"({"int": {"a": 1}, "string": {"a": "x"}})"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// Something does exist at the path, so this differs from the missing file, which loads as empty
// without a log entry.
TEST_F(PrefsTest, UnreadableFileGivesDefaultsWithOneWarning) {
    ASSERT_TRUE(fs::create_directory(PrefsPath()));  // reading a folder fails
    LogCapture log;
    EXPECT_NO_THROW(Prefs::Load());
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(log.Entries().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Count("prefs", LogLevel::Warning), 1) << log.Dump();
    EXPECT_EQ(log.Count(PrefsPath(), LogLevel::Warning), 1) << log.Dump();
}

TEST_F(PrefsTest, FailedSaveKeepsTheChangeForTheNextFlush) {
    Prefs::SetInt("coins", 10);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("coins", 20);
    // Armed after the first save, so the failure hits the flush of 20 and the file still holds 10.
    FileFaults::FailNextWrites(1, FaultKind::NoSpace);
    {
        LogCapture log;
        EXPECT_FALSE(Prefs::Flush());
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << log.Dump();
    }
    // Drops the unsaved 20 from the cache, so the next read shows the file itself.
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetInt("coins"), 10) << "the old file must be intact";

    // The runtime flushes every frame: after a failure nothing is tried
    // again until the game saves or changes scene (RetryWrites).
    Prefs::SetInt("coins", 20);
    // Two failures are armed, but the 400 flushes may use only one. A second attempt would consume
    // the other and raise the warning count to 2.
    FileFaults::FailNextWrites(2, FaultKind::NoPermission);
    {
        LogCapture log;
        for (int frame = 0; frame < 400; ++frame) EXPECT_FALSE(Prefs::Flush());
        // A new value does not lift the block either: the flush after it fails without another
        // warning.
        Prefs::SetInt("coins", 25);
        EXPECT_FALSE(Prefs::Flush());
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << "one write attempt: " << log.Dump();
        Prefs::RetryWrites();  // takes the second armed failure
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
    }
    // No fault is armed any more, yet Flush still fails, because the failed retry has put the
    // block back.
    EXPECT_FALSE(Prefs::Flush());
    // The third write attempt meets no fault and saves 25, the latest value. The Flush after it
    // has nothing left to do and returns true.
    Prefs::RetryWrites();
    EXPECT_TRUE(Prefs::Flush()) << "written";
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetInt("coins"), 25);
}

// --- data folder lock ---------------------------------------------------------------

using DataFolderLockTest = IoTest;

// Needs a real second process, since taking the lock twice within one process is allowed. The
// child holds the lock, reports through a pipe and sleeps until it is killed.
TEST_F(DataFolderLockTest, ASecondProcessOnTheSameFolderIsRefusedUntilTheFirstOneDies) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    // The child must not leave this block, or it would run the rest of the test program as a
    // second copy. It either exits directly or pauses forever.
    if (first == 0) {
        // The first copy: takes the lock, says so, and runs until killed.
        std::string why;
        const char ok = DataFolderLock::Acquire(Path("data"), why) ? '1' : '0';
        // _exit skips exit handlers and stream flushing, which belong to the parent's copy of the
        // program.
        if (write(ready[1], &ok, 1) != 1) _exit(3);
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking for good.
    close(ready[1]);
    char ok = 0;
    // Blocks until the child has tried for the lock, so the attempt below cannot come first.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, '1');

    std::string why;
    EXPECT_FALSE(DataFolderLock::Acquire(Path("data"), why));
    // The message has to name the folder, so a player can tell which data folder is in use.
    EXPECT_NE(why.find("another copy of the game is running on the data folder '" + Path("data") + "'"),
              std::string::npos)
        << why;
    std::string other;
    EXPECT_TRUE(DataFolderLock::Acquire(Path("other"), other)) << "another folder is free: " << other;
    DataFolderLock::Release();

    // Killed without any chance to clean up: the system gives the lock back.
    kill(first, SIGKILL);
    int status = 0;
    // Waiting for the child's end matters: kill only sends the signal, and the lock is free only
    // once the process is gone.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(DataFolderLock::Acquire(Path("data"), why)) << why;
    EXPECT_TRUE(DataFolderLock::Acquire(Path("data"), why)) << "taking it again in the same process";
    // The lock belongs to the whole process, so it is given back before other tests run.
    DataFolderLock::Release();
}

// --- File ------------------------------------------------------------------------

using FileTest = IoTest;

// Runs every TEST_P below once for each fault kind, since both must leave the same state on disk.
class FileFaultTest : public IoTest, public ::testing::WithParamInterface<FaultKind> {};

TEST_P(FileFaultTest, WriteAtomicFailureKeepsTheOldFileAndNoTempFile) {
    const std::string path = Path("save.dat");
    ASSERT_TRUE(File::WriteAtomic(path, "old contents"));

    // Two failures for two rounds: the second shows that the first left nothing that changes the
    // outcome.
    FileFaults::FailNextWrites(2, GetParam());
    for (int i = 0; i < 2; ++i) {
        LogCapture log;
        // The new text is longer than the old, so a partial overwrite could not go unnoticed.
        EXPECT_FALSE(File::WriteAtomic(path, "new contents that are longer than the old ones"));
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << log.Dump();
        EXPECT_EQ(log.Count(path), 1) << log.Dump();
        EXPECT_EQ(File::ReadAll(path), "old contents");
        EXPECT_EQ(Listing(), std::vector<std::string>{"save.dat"});
    }
    // Both armed failures used up: the next write goes through.
    EXPECT_TRUE(File::WriteAtomic(path, "third"));
    EXPECT_EQ(File::ReadAll(path), "third");
    EXPECT_EQ(Listing(), std::vector<std::string>{"save.dat"});
}

TEST_P(FileFaultTest, FailedFirstWriteCreatesNothing) {
    FileFaults::FailNextWrites(1, GetParam());
    EXPECT_FALSE(File::WriteAtomic(Path("new.dat"), "bytes"));
    // Neither the target nor a temp file may remain, so the folder has to be completely empty.
    EXPECT_TRUE(Listing().empty());
}

TEST_P(FileFaultTest, CopyFailureKeepsTheDestination) {
    ASSERT_TRUE(File::WriteAtomic(Path("from"), "source bytes"));
    ASSERT_TRUE(File::WriteAtomic(Path("to"), "destination bytes"));
    // Armed only after both files are written, because those writes would have used up the fault.
    // The one fault then hits the write inside Copy.
    FileFaults::FailNextWrites(1, GetParam());
    LogCapture log;
    EXPECT_FALSE(File::Copy(Path("from"), Path("to")));
    // Exactly one warning, so the copy and the write inside it do not both report the same
    // failure.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << log.Dump();
    EXPECT_EQ(File::ReadAll(Path("to")), "destination bytes");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"from", "to"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileFaultTest, ::testing::Values(FaultKind::NoSpace, FaultKind::NoPermission),
                         [](const ::testing::TestParamInfo<FaultKind>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; without this function the tests would be numbered.
                             return info.param == FaultKind::NoSpace ? std::string("NoSpace")
                                                                     : std::string("NoPermission");
                         });

TEST_F(FileTest, BinaryRoundTripAndCopy) {
    std::string bytes;
    // 131 is odd, so every run of 256 steps yields each byte value once: 0x00, 0x83, 0x06 and so
    // on. The largest product, about 26 million, fits in an int.
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>((i * 131) & 0xff));  // NULs and 0xff included
    ASSERT_TRUE(File::WriteAtomic(Path("blob"), bytes));
    EXPECT_EQ(File::ReadAll(Path("blob")), bytes);
    ASSERT_TRUE(File::Copy(Path("blob"), Path("copy")));
    EXPECT_EQ(File::ReadAll(Path("copy")), bytes);
    // An empty file is valid content. ReadAll returns an optional, so an empty string is told
    // apart from a failed read.
    ASSERT_TRUE(File::WriteAtomic(Path("blob"), ""));
    EXPECT_EQ(File::ReadAll(Path("blob")), "");
}

TEST_F(FileTest, WriteAtomicReplacesALeftoverTempFileAndKeepsPermissions) {
    const std::string path = Path("settings");
    ASSERT_TRUE(File::WriteAtomic(path, "v1"));
    // Tighter than the usual mode of a new file, so permissions that were not carried over to the
    // replacement would show.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Stands where a write that was cut off would leave its temp file; it must neither block the
    // next write nor remain afterwards.
    WriteRaw(path + ".tmp", "half-written junk from a crash");
    ASSERT_TRUE(File::WriteAtomic(path, "v2"));
    EXPECT_EQ(File::ReadAll(path), "v2");
    EXPECT_EQ(Listing(), std::vector<std::string>{"settings"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileTest, RealFailuresReturnFalseWithOneWarning) {
    // Each row holds a call that must fail and the path its warning has to name, so the log tells
    // which file was at fault.
    struct Case {
        const char* what;
        std::function<bool()> call;
        std::string mention;
    };
    const std::string missingDir = Path("no/such/folder/file");
    // The folder is still empty when the last row runs. A plain remove of an empty folder would
    // succeed, so Remove has to refuse folders explicitly.
    const std::vector<Case> cases = {
        {"write into a missing folder", [&] { return File::WriteAtomic(missingDir, "x"); }, missingDir},
        {"read a missing file", [&] { return File::ReadAll(Path("missing")).has_value(); }, Path("missing")},
        {"read a folder", [&] { return File::ReadAll(root_).has_value(); }, root_},
        {"copy a missing file", [&] { return File::Copy(Path("missing"), Path("to")); }, Path("missing")},
        {"remove a folder", [&] { return File::Remove(root_); }, root_},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Starts as true, so a call that throws before assigning also fails the next check.
        bool ok = true;
        EXPECT_NO_THROW(ok = c.call()) << c.what;
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(log.Entries().size(), 1u) << c.what << "\n" << log.Dump();
        EXPECT_EQ(log.Count(c.mention, LogLevel::Warning), 1) << c.what << "\n" << log.Dump();
    }
    // Covers the failed copy too, whose destination must not have been created. Listing the folder
    // also shows that it still exists.
    EXPECT_TRUE(Listing().empty());
}

TEST_F(FileTest, RemoveAndExists) {
    const std::string path = Path("f");
    ASSERT_TRUE(File::WriteAtomic(path, "x"));
    EXPECT_TRUE(File::Exists(path));
    EXPECT_TRUE(File::Remove(path));
    EXPECT_FALSE(File::Exists(path));
    // Opened after the real removal, so it covers the two quiet cases: removing what is already
    // gone and asking about an empty path.
    LogCapture log;
    EXPECT_TRUE(File::Remove(path)) << "a missing file is already removed";
    EXPECT_FALSE(File::Exists(""));
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

// --- Paths -----------------------------------------------------------------------

class PathsTest : public IoTest {
protected:
    // Saves the variables the tests overwrite. They belong to the whole process, and HOME in
    // particular matters to other code.
    void SetUp() override {
        IoTest::SetUp();
        for (const char* name : kVars) {
            // The pointer from getenv may become invalid once setenv runs, so the text is copied.
            // A null pointer is kept as an empty optional, which tells an unset variable from one
            // set to "".
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        // Entry i of saved_ belongs to entry i of kVars, because set-up filled the vector in the
        // order of that array.
        for (size_t i = 0; i < std::size(kVars); ++i) {
            if (saved_[i])
                ::setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kVars[i]);
        }
        IoTest::TearDown();
    }
    static void SetOrUnset(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    static constexpr const char* kVars[] = {"CARDSHOP_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(PathsTest, PersistentDataPrecedence) {
    // "@" stands for the test's temp folder.
    struct Case {
        const char* what;
        // The fields stand in order of precedence, strongest first; nullopt leaves a source unset.
        std::optional<std::string> override, dataDir, xdg, home;
        std::string expected;
    };
    using std::nullopt;
    // In the first rows each lower source is set as well, so a wrong order would pick a visible
    // wrong folder. The XDG and home rows get a "cardshop" subfolder, while the override and the
    // game's own variable are used as given.
    const std::vector<Case> cases = {
        {"override wins", "@/flag/dir", "@/env", "@/xdg", "@/home", "@/flag/dir"},
        {"environment variable next", nullopt, "@/env/a/b", "@/xdg", "@/home", "@/env/a/b"},
        {"XDG data home next", nullopt, nullopt, "@/xdg", "@/home", "@/xdg/cardshop"},
        {"empty variables count as unset", "", "", "@/xdg", "@/home", "@/xdg/cardshop"},
        {"relative XDG data home is ignored", nullopt, nullopt, "relative/xdg", "@/home",
         "@/home/.local/share/cardshop"},
        {"home folder last", nullopt, nullopt, nullopt, "@/home", "@/home/.local/share/cardshop"},
    };
    // Turns "@/xdg" into the temp folder plus "/xdg". Unset, empty and other values, such as
    // "relative/xdg", pass through unchanged.
    auto expand = [&](std::optional<std::string> s) {
        if (s && !s->empty() && (*s)[0] == '@') s = root_ + s->substr(1);
        return s;
    };
    for (const Case& c : cases) {
        // The override and all three variables are set or cleared in each round, so nothing
        // carries over from the row before.
        Paths::SetPersistentDataOverride(expand(c.override).value_or(""));
        SetOrUnset("CARDSHOP_DATA_DIR", expand(c.dataDir));
        SetOrUnset("XDG_DATA_HOME", expand(c.xdg));
        SetOrUnset("HOME", expand(c.home));
        const std::string expected = *expand(c.expected);
        EXPECT_EQ(Paths::PersistentData(), expected) << c.what;
        // Asking for the path is enough to create the folder, as nothing else in this loop makes
        // one.
        EXPECT_TRUE(fs::is_directory(expected)) << c.what << ": the folder is created with its parents";
    }
}

TEST_F(PathsTest, PrefsFileLivesInThePersistentFolder) {
    Paths::SetPersistentDataOverride(root_ + "/profile");
    // Forgets anything cached under the old folder, so the next use reads from and saves to the
    // new one.
    Prefs::Unload();
    Prefs::SetInt("x", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(File::Exists(root_ + "/profile/prefs.json"));
}

TEST(PathsJoin, OneSeparatorBetweenParts) {
    struct Case {
        std::string a, b, joined;
    };
    // All separators at the joint shrink to one: "a//" and "//b/c" give "a/b/c". An empty part
    // adds no separator, so "" and "b" stay "b" and do not become the absolute "/b". A lone "/"
    // keeps its meaning as the root.
    for (const Case& c :
         {Case{"a", "b", "a/b"}, Case{"a/", "b", "a/b"}, Case{"a", "/b", "a/b"}, Case{"a//", "//b/c", "a/b/c"},
          Case{"", "b", "b"}, Case{"a", "", "a"}, Case{"/", "b", "/b"}}) {
        EXPECT_EQ(Paths::Join(c.a, c.b), c.joined) << c.a << " + " << c.b;
    }
}

}  // namespace
}  // namespace engine
