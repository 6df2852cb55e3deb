// The save-file service: slot files, the write-validate-replace sequence with
// its retries, the loads with their fallbacks, and the two file forms.
#include "core/CSaveLoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/SaveRecordFields.h"
#include "engine/core/StaticReset.h"
#include "engine/io/CheckedFrame.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Log.h"

using engine::File;
using engine::Log;
namespace record = engine::record;
namespace fs = std::filesystem;

std::shared_ptr<GameInfo> CSaveLoad::m_SavedGame;
std::shared_ptr<GameInfo> CSaveLoad::m_SavedGameBackup;
int CSaveLoad::m_ValidateSaveCount = 0;

namespace {

const bool kStaticsRegistered = engine::StaticReset::Register([] {
    CSaveLoad::m_SavedGame.reset();
    CSaveLoad::m_SavedGameBackup.reset();
    CSaveLoad::m_ValidateSaveCount = 0;
});

bool IsSlot(int slotIndex) { return slotIndex >= 0 && slotIndex < CSaveLoad::kSlotCount; }

std::string SlotFile(const char* stem, int slotIndex, const char* extension) {
    return engine::Paths::Join(engine::Paths::PersistentData(), stem + std::to_string(slotIndex) + extension);
}

std::string WhatOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string ErrorText(int err) { return std::generic_category().message(err); }

// The bytes of a file that may hold a record, or nothing with the reason.
// A missing file gives reason "no file".
std::optional<std::string> ReadSaveBytes(const std::string& path, std::string& why) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        why = "no file";
        return std::nullopt;
    }
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    if (size == 0) {
        why = "the file is empty";
        return std::nullopt;
    }
    if (size > CSaveLoad::kMaxFileBytes) {
        why = "the file is larger than any save (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::optional<std::string> bytes = File::ReadAll(path, why);
    if (bytes && bytes->empty()) {
        why = "the file is empty";
        return std::nullopt;
    }
    return bytes;
}

enum class Form { Binary, Json };

// Reads one record from a file; none (with a warning naming the file and the
// reason) when the file is damaged. A missing file is no warning. `repairs`
// gets the number of values that were defaulted or corrected on the way (a
// field of the wrong type, a value out of range).
std::shared_ptr<GameInfo> ReadRecordFile(const std::string& path, Form form, int* repairs = nullptr) {
    if (repairs) *repairs = 0;
    try {
        std::string why;
        std::optional<std::string> bytes = ReadSaveBytes(path, why);
        if (!bytes) {
            if (why != "no file") Log::Warningf("Save file '{}' cannot be read: {}", path, why);
            return nullptr;
        }
        auto record = std::make_shared<GameInfo>();
        const bool ok = form == Form::Binary ? CSaveLoad::DecodeBinary(*bytes, path, *record, why, repairs)
                                             : CSaveLoad::DecodeJson(*bytes, path, *record, why, repairs);
        if (!ok) {
            Log::Warningf("Save file '{}' cannot be read: {}", path, why);
            return nullptr;
        }
        return record;
    } catch (...) {
        Log::Warningf("Save file '{}' cannot be read: {}", path, WhatOf(std::current_exception()));
        return nullptr;
    }
}

// More values than any save holds: a crafted file could otherwise make the
// read build far larger records than its bytes (each empty entry of a list
// of records becomes a whole record).
bool HasTooManyValues(const record::Json& root) {
    std::vector<const record::Json*> pending{&root};
    size_t count = 0;
    while (!pending.empty()) {
        const record::Json* value = pending.back();
        pending.pop_back();
        if (++count > CSaveLoad::kMaxValues) return true;
        if (value->is_structured())
            for (const record::Json& child : *value) pending.push_back(&child);
    }
    return false;
}

bool ReadRecordJson(const record::Json& json, const std::string& source, GameInfo& into, std::string& error,
                    int* repairs) {
    if (!json.is_object()) {
        error = "the data is not a save record";
        return false;
    }
    if (HasTooManyValues(json)) {
        error = "the data holds more values than any save";
        return false;
    }
    record::ReadContext ctx(source, CSaveLoad::kMaxListLength);
    record::Read(json, into, ctx);
    const int corrected = into.CheckLoadedValues(source);
    if (repairs) *repairs = ctx.problems() + corrected;
    return true;
}

// --- writing the two forms ----------------------------------------------------------
// Both forms are written straight from the field tables, without building a
// JSON document first (a full game holds over half a million values). They
// hold exactly what the codec's document would: the same keys in the same
// order, lists as arrays, absent values as null, enumerations as integers,
// and floats as the shortest text that reads back to the same float (JSON)
// or as exact 32-bit floats (CBOR); a non-finite float is written as null.

class CborWriter {
public:
    explicit CborWriter(std::string& out) : out_(out) {}
    void Null() { out_.push_back(static_cast<char>(0xF6)); }
    void Bool(bool v) { out_.push_back(static_cast<char>(v ? 0xF5 : 0xF4)); }
    void Int(long long v) {
        if (v >= 0)
            Head(0, static_cast<uint64_t>(v));
        else
            Head(1, static_cast<uint64_t>(-(v + 1)));
    }
    void Float(float v) {
        if (!std::isfinite(v)) return Null();
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        out_.push_back(static_cast<char>(0xFA));
        for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
    void Text(std::string_view v) {
        Head(3, v.size());
        out_.append(v);
    }
    void BeginArray(size_t n) { Head(4, n); }
    void EndArray() {}
    void BeginObject(size_t n) { Head(5, n); }
    void EndObject() {}
    void Key(std::string_view name) { Text(name); }
    void Next(size_t) {}

private:
    void Head(unsigned major, uint64_t n) {
        const auto m = static_cast<unsigned char>(major << 5);
        auto big = [&](int bytes) {
            for (int i = bytes - 1; i >= 0; --i) out_.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
        };
        if (n < 24) {
            out_.push_back(static_cast<char>(m | n));
        } else if (n <= 0xFF) {
            out_.push_back(static_cast<char>(m | 24));
            big(1);
        } else if (n <= 0xFFFF) {
            out_.push_back(static_cast<char>(m | 25));
            big(2);
        } else if (n <= 0xFFFFFFFFull) {
            out_.push_back(static_cast<char>(m | 26));
            big(4);
        } else {
            out_.push_back(static_cast<char>(m | 27));
            big(8);
        }
    }
    std::string& out_;
};

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}
    void Null() { out_.append("null"); }
    void Bool(bool v) { out_.append(v ? "true" : "false"); }
    void Int(long long v) {
        char buf[24];
        out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    // A whole number keeps a ".0" so that it reads back as a float (and -0
    // keeps its sign).
    void Float(float v) {
        if (!std::isfinite(v)) return Null();
        char buf[32];
        const std::string_view text(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
        out_.append(text);
        if (text.find_first_of(".e") == std::string_view::npos) out_.append(".0");
    }
    // Texts go through the JSON library's own escaping, which also replaces
    // bytes that are not UTF-8, so the copy always parses.
    void Text(const std::string& v) { out_.append(record::ToJsonText(record::Json(v))); }
    void BeginArray(size_t) { out_.push_back('['); }
    void EndArray() { out_.push_back(']'); }
    void BeginObject(size_t) { out_.push_back('{'); }
    void EndObject() { out_.push_back('}'); }
    // Field names are plain identifiers.
    void Key(std::string_view name) {
        out_.push_back('"');
        out_.append(name);
        out_.append("\":");
    }
    void Next(size_t index) {
        if (index > 0) out_.push_back(',');
    }

private:
    std::string& out_;
};

template <class Out, class T>
void Emit(Out& out, const T& value) {
    namespace rec = engine::record;
    if constexpr (std::is_same_v<T, std::chrono::system_clock::time_point>) {
        record::Json json;  // the one value with its own file form
        record::Codec<T>::Write(json, value);
        out.Int(json.get<long long>());
    } else if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        out.Int(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= sizeof(long long) && (std::is_signed_v<T> || sizeof(T) < sizeof(long long)));
        out.Int(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.Text(value);
    } else if constexpr (rec::IsOptional<T>::value) {
        if (value)
            Emit(out, *value);
        else
            out.Null();
    } else if constexpr (rec::IsVector<T>::value) {
        out.BeginArray(value.size());
        size_t i = 0;
        for (const auto& entry : value) {
            out.Next(i++);
            Emit(out, static_cast<const typename T::value_type&>(entry));
        }
        out.EndArray();
    } else if constexpr (engine::IsRecord<T>::value) {
        constexpr auto fields = engine::RecordFields<T>::fields();
        out.BeginObject(std::tuple_size_v<std::remove_const_t<decltype(fields)>>);
        size_t i = 0;
        std::apply([&](const auto&... f) { ((out.Next(i++), out.Key(f.name), Emit(out, value.*(f.member))), ...); },
                   fields);
        out.EndObject();
    } else {
        static_assert(sizeof(T) == 0, "no streamed file form for this type");
    }
}

std::string CborOf(const GameInfo& rec) {
    std::string out;
    out.reserve(4u << 20);
    CborWriter writer(out);
    Emit(writer, rec);
    return out;
}

std::string JsonTextOf(const GameInfo& rec) {
    std::string out;
    out.reserve(6u << 20);
    JsonWriter writer(out);
    Emit(writer, rec);
    return out;
}

std::string FrameOf(std::string_view cbor) {
    return engine::WrapCheckedFrame(CSaveLoad::kFrameMagic, CSaveLoad::kFormatVersion, cbor);
}

// The identity of a file as the folder reports it: a file this run wrote and
// read back keeps it until someone else changes the file.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino, st.st_size,
                  static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

// Per slot, the main file this run put in place after reading it back; such
// a file needs no second read before it becomes the backup.
std::array<std::optional<FileId>, CSaveLoad::kSlotCount> g_provenMain;

const bool kProvenRegistered = engine::StaticReset::Register([] { g_provenMain = {}; });

bool IsProvenMain(int slotIndex, const std::string& mainPath) {
    (void)kProvenRegistered;
    return g_provenMain[slotIndex] && IdOf(mainPath) == g_provenMain[slotIndex];
}

// What a log line may say of a slot's backup.
std::string BackupNote(const std::string& backupPath) {
    return File::Exists(backupPath) ? "; the backup '" + backupPath + "' is kept" : "; the slot has no backup";
}

// Makes the folder's renames durable; folders that cannot be synced count as done.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        Log::Warningf("Cannot sync the save folder '{}': {}", folder, ErrorText(errno));
    ::close(fd);
}

// The current main file becomes the backup without a moment in which the
// slot has no main file: a second name for the main file replaces the backup
// in one rename; where the folder has no hard links, an atomic copy does.
bool KeepAsBackup(const std::string& mainPath, const std::string& backupPath) {
    const std::string staged = backupPath + ".tmp";
    ::unlink(staged.c_str());
    if (::link(mainPath.c_str(), staged.c_str()) == 0) {
        if (::rename(staged.c_str(), backupPath.c_str()) == 0) return true;
        Log::Warningf("Cannot rename '{}' to '{}': {}", staged, backupPath, ErrorText(errno));
        ::unlink(staged.c_str());
    }
    return File::Copy(mainPath, backupPath);
}

// Puts a validated temporary file in place as the slot's main file. The old
// main file becomes the backup only when it reads as a whole (or is the file
// this run wrote and read back); one that does not read is kept aside, so
// neither a good backup nor the damaged file itself is ever overwritten.
bool ReplaceMainFile(int slotIndex) {
    const std::string mainPath = CSaveLoad::MainPath(slotIndex);
    const std::string tempPath = CSaveLoad::TempPath(slotIndex);
    const std::string backupPath = CSaveLoad::BackupPath(slotIndex);
    if (File::Exists(mainPath)) {
        if (IsProvenMain(slotIndex, mainPath) || ReadRecordFile(mainPath, Form::Binary)) {
            if (!KeepAsBackup(mainPath, backupPath))
                Log::Warningf("The previous main file could not become the backup{}", BackupNote(backupPath));
        } else {
            const std::string aside = CSaveLoad::KeepAside(mainPath);
            if (aside.empty()) {
                Log::Warningf("The damaged main file '{}' cannot be kept aside; it is not overwritten", mainPath);
                return false;
            }
            Log::Warningf("The previous main file '{}' does not read; it is kept as '{}'{}", mainPath, aside,
                          BackupNote(backupPath));
        }
    }
    g_provenMain[slotIndex].reset();
    if (!File::Exists(tempPath)) {
        Log::Warningf("The temporary file '{}' is gone; the main file is kept", tempPath);
        return false;
    }
    if (::rename(tempPath.c_str(), mainPath.c_str()) != 0) {
        Log::Warningf("Cannot rename '{}' to '{}': {}; the main file is kept", tempPath, mainPath, ErrorText(errno));
        return false;
    }
    SyncFolder(fs::path(mainPath).parent_path().string());
    g_provenMain[slotIndex] = IdOf(mainPath);
    return true;
}

// One attempt at writing: the JSON copy (unless skipped) and the temporary
// file. True when the temporary file was written.
bool WriteSlotFiles(const GameInfo& record, int slotIndex, bool skipJSONSave) {
    const std::string tempPath = CSaveLoad::TempPath(slotIndex);
    try {
        if (!skipJSONSave) {
            bool saved = false;
            try {
                saved = File::WriteAtomic(CSaveLoad::JsonPath(slotIndex), JsonTextOf(record));
            } catch (...) {
                Log::Warningf("Cannot write the JSON copy: {}", WhatOf(std::current_exception()));
            }
            if (!saved) Log::Warning("Error saving JSON");
        }
        return File::WriteAtomic(tempPath, FrameOf(CborOf(record)));
    } catch (...) {
        Log::Warningf("Cannot write '{}': {}", tempPath, WhatOf(std::current_exception()));
        return false;
    }
}

// Which file of a slot a record came from.
enum class Source { None, Main, Json, Backup };

struct SlotRecord {
    std::shared_ptr<GameInfo> record;
    Source source = Source::None;
    int repairs = 0;  // values defaulted or corrected while reading
};

// The best record a slot holds: the main file, else a JSON copy that reads
// cleanly, else the backup, else a JSON copy that reads only with defaulted
// values (a copy like that has lost what the backup may still hold).
SlotRecord ReadBestOfSlot(int slotIndex) {
    SlotRecord best;
    best.record = ReadRecordFile(CSaveLoad::MainPath(slotIndex), Form::Binary, &best.repairs);
    if (best.record) {
        best.source = Source::Main;
        return best;
    }
    int jsonRepairs = 0;
    std::shared_ptr<GameInfo> json = ReadRecordFile(CSaveLoad::JsonPath(slotIndex), Form::Json, &jsonRepairs);
    if (json && jsonRepairs == 0) return {json, Source::Json, 0};
    int backupRepairs = 0;
    if (std::shared_ptr<GameInfo> backup =
            ReadRecordFile(CSaveLoad::BackupPath(slotIndex), Form::Binary, &backupRepairs))
        return {backup, Source::Backup, backupRepairs};
    if (json) return {json, Source::Json, jsonRepairs};
    return {};
}

std::string RepairNote(int repairs) {
    return repairs > 0 ? "; " + std::to_string(repairs) + " values in it could not be read and got their defaults" : "";
}

const char* SourceName(Source source) {
    switch (source) {
        case Source::Main: return "main file";
        case Source::Json: return "JSON copy";
        case Source::Backup: return "backup";
        case Source::None: break;
    }
    return "nothing";
}

}  // namespace

// --- paths -------------------------------------------------------------------------------

std::string CSaveLoad::MainPath(int slotIndex) { return SlotFile("savedGames_Release", slotIndex, ".gd"); }
std::string CSaveLoad::JsonPath(int slotIndex) { return SlotFile("savedGames_Release", slotIndex, ".json"); }
std::string CSaveLoad::TempPath(int slotIndex) { return SlotFile("Temp", slotIndex, ".gd"); }
std::string CSaveLoad::BackupPath(int slotIndex) { return SlotFile("savedGames_ReleaseBackupFile", slotIndex, ".gd"); }

// --- forms -------------------------------------------------------------------------------

std::string CSaveLoad::EncodeBinary(const GameInfo& rec) { return FrameOf(CborOf(rec)); }

std::string CSaveLoad::EncodeJson(const GameInfo& rec) { return JsonTextOf(rec); }

bool CSaveLoad::DecodeBinary(std::string_view bytes, const std::string& source, GameInfo& into, std::string& error,
                             int* repairs) {
    if (repairs) *repairs = 0;
    try {
        std::optional<engine::FramedPayload> frame = engine::UnwrapCheckedFrame(bytes, kFrameMagic, &error);
        if (!frame) return false;
        if (frame->version > kFormatVersion)
            Log::Infof("{}: written by a newer build (format {}); the fields this build knows are read", source,
                       frame->version);
        std::optional<record::Json> json = record::ParseCbor(frame->payload, &error);
        if (!json) return false;
        return ReadRecordJson(*json, source, into, error, repairs);
    } catch (...) {
        error = WhatOf(std::current_exception());
        return false;
    }
}

bool CSaveLoad::DecodeJson(std::string_view bytes, const std::string& source, GameInfo& into, std::string& error,
                           int* repairs) {
    if (repairs) *repairs = 0;
    try {
        std::optional<record::Json> json = record::ParseJsonText(bytes, &error);
        if (!json) return false;
        return ReadRecordJson(*json, source, into, error, repairs);
    } catch (...) {
        error = WhatOf(std::current_exception());
        return false;
    }
}

// --- saving ------------------------------------------------------------------------------

bool CSaveLoad::Store(int saveSlotIndex, bool skipJSONSave) {
    (void)kStaticsRegistered;
    if (!skipJSONSave) engine::Prefs::RetryWrites();  // a settings write that failed earlier
    if (!IsSlot(saveSlotIndex)) {
        Log::Warningf("Save slot {} does not exist; nothing is saved", saveSlotIndex);
        EventBus::Raise<SaveResultEvent>(false, false);
        return false;
    }
    for (;;) {
        bool saved = false;
        try {
            Log::Info("Save saveSlotIndex " + std::to_string(saveSlotIndex));
            if (!GameInfo::Ins) GameInfo::Ins = std::make_shared<GameInfo>();
            m_SavedGame = GameInfo::Ins;
            const bool written = WriteSlotFiles(*m_SavedGame, saveSlotIndex, skipJSONSave);
            m_SavedGame.reset();
            saved = written && ValidateSaveFile(TempPath(saveSlotIndex)) && ReplaceMainFile(saveSlotIndex);
        } catch (...) {
            m_SavedGame.reset();
            Log::Warningf("Saving slot {} failed: {}", saveSlotIndex, WhatOf(std::current_exception()));
        }

        if (saved) {
            m_ValidateSaveCount = 0;
            Log::Info("Save process done");
            if (saveSlotIndex == 0) EventBus::Raise<SaveResultEvent>(true, false);
            return true;
        }

        if (m_ValidateSaveCount < INT_MAX) ++m_ValidateSaveCount;
        Log::Warning("ValidateSavedSlotData Save file invalid, try resave m_ValidateSaveCount " +
                     std::to_string(m_ValidateSaveCount));
        if (m_ValidateSaveCount < kMaxSaveAttempts) {
            skipJSONSave = true;
            continue;
        }
        // The main file and the backup are as they were.
        Log::Error("Error - Cannot save");
        EventBus::Raise<SaveResultEvent>(false, false);
        return false;
    }
}

bool CSaveLoad::ValidateSaveFile(const std::string& filePath) {
    m_SavedGameBackup = ReadRecordFile(filePath, Form::Binary);
    if (!m_SavedGameBackup) return false;
    m_SavedGameBackup.reset();
    return true;
}

// --- loading -----------------------------------------------------------------------------

bool CSaveLoad::StartLoad(int slotIndex) {
    m_SavedGame.reset();
    if (!IsSlot(slotIndex)) return false;
    SlotRecord best = ReadBestOfSlot(slotIndex);
    // The backup is read by LoadOther, which the load routine calls next.
    if (best.source == Source::Backup || !best.record) return false;
    if (best.source == Source::Main)
        Log::Infof("Slot {}: the main file '{}' is used{}", slotIndex, MainPath(slotIndex), RepairNote(best.repairs));
    else
        Log::Warningf("Slot {}: the main file is missing or damaged; its JSON copy is used{}", slotIndex,
                      RepairNote(best.repairs));
    m_SavedGame = std::move(best.record);
    return true;
}

bool CSaveLoad::LoadOther(int slotIndex) {
    m_SavedGame.reset();
    if (!IsSlot(slotIndex)) return false;
    const std::string backupPath = BackupPath(slotIndex);
    Log::Info("LoadBackup " + backupPath);
    int repairs = 0;
    m_SavedGame = ReadRecordFile(backupPath, Form::Binary, &repairs);
    if (m_SavedGame)
        Log::Warningf("Slot {}: the main file and a clean JSON copy are missing or damaged; the backup is used{}",
                      slotIndex, RepairNote(repairs));
    return m_SavedGame != nullptr;
}

bool CSaveLoad::PeekSlot(int slotIndex) {
    m_SavedGameBackup.reset();
    if (!IsSlot(slotIndex)) return false;
    m_SavedGameBackup = ReadBestOfSlot(slotIndex).record;
    return m_SavedGameBackup != nullptr;
}

// --- slot files ----------------------------------------------------------------------------

bool CSaveLoad::HasSaveFile(int saveloadSlotIndex) {
    if (!IsSlot(saveloadSlotIndex)) return false;
    return File::Exists(MainPath(saveloadSlotIndex)) || File::Exists(JsonPath(saveloadSlotIndex)) ||
           File::Exists(BackupPath(saveloadSlotIndex));
}

bool CSaveLoad::HasAnySaveFile() {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (HasSaveFile(slot)) return true;
    return false;
}

int CSaveLoad::FirstFreeSlot() {
    for (int slot = 1; slot < kSlotCount; ++slot)
        if (!HasSaveFile(slot)) return slot;
    return -1;
}

std::string CSaveLoad::KeepAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + kDamagedSuffix + (n == 1 ? std::string() : std::to_string(n));
        if (File::Exists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            SyncFolder(fs::path(path).parent_path().string());
            return aside;
        }
        Log::Warningf("Cannot rename '{}' to '{}': {}", path, aside, ErrorText(errno));
        return "";
    }
    return "";
}

int CSaveLoad::KeepDamagedFilesAside(int slotIndex) {
    if (!IsSlot(slotIndex)) return 0;
    int kept = 0;
    for (const std::string& path : {MainPath(slotIndex), JsonPath(slotIndex), BackupPath(slotIndex)}) {
        if (!File::Exists(path)) continue;
        const std::string aside = KeepAside(path);
        if (aside.empty()) continue;
        Log::Warningf("Slot {}: '{}' does not read; it is kept as '{}'", slotIndex, path, aside);
        ++kept;
    }
    g_provenMain[slotIndex].reset();
    return kept;
}

CSaveLoad::AutoSaveCopy CSaveLoad::CopyAutoSaveToFreeSlot() {
    if (!HasSaveFile(0)) return AutoSaveCopy::NoAutosave;
    SlotRecord best = ReadBestOfSlot(0);
    if (!best.record) {
        KeepDamagedFilesAside(0);
        Log::Warning("Nothing of the autosave reads; nothing is copied");
        return AutoSaveCopy::NothingReadable;
    }
    const int target = FirstFreeSlot();
    if (target < 0) {
        Log::Info("Every save slot holds a save; the autosave is not copied and the new game replaces it");
        return AutoSaveCopy::NoFreeSlot;
    }
    // The normal store path: JSON copy, temporary file, read back, main file.
    const bool copied =
        WriteSlotFiles(*best.record, target, false) && ValidateSaveFile(TempPath(target)) && ReplaceMainFile(target);
    if (!copied) {
        Log::Warningf("The autosave could not be copied to slot {}", target);
        return AutoSaveCopy::Failed;
    }
    Log::Infof("The autosave ({}) was copied to slot {}{}", SourceName(best.source), target, RepairNote(best.repairs));
    return AutoSaveCopy::Copied;
}

void CSaveLoad::Clear() {
    for (const std::string& path : {MainPath(0), JsonPath(0), TempPath(0), BackupPath(0)}) {
        File::Remove(path);
        File::Remove(path + ".tmp");
    }
    g_provenMain[0].reset();
    Log::Info("The save data of slot 0 was removed");
}
