#pragma once
// CSaveLoad: the save-file service. Four slots, 0 to 3; slot 0 is the
// autosave slot. Per slot, in the persistent data folder:
//   "savedGames_Release<n>.gd"            main file (binary form)
//   "savedGames_Release<n>.json"          JSON copy of the same record
//   "Temp<n>.gd"                          a new main file while it is proven readable
//   "savedGames_ReleaseBackupFile<n>.gd"  the previous main file
//
// Binary form: the record as CBOR inside a checked frame (magic, format
// version, payload length, CRC-32); a file that fails any check does not
// read. JSON copy: the same record as JSON text. Both come from one field
// table (core/SaveRecordFields.h): they are written straight from it and read
// through the record codec (engine/io/RecordJson.h), which also reads files
// whose floats were written in double precision.
//
// Saving never loses the last good game: every file is written atomically
// (a crash leaves the old or the new bytes), a new main file replaces the old
// one only after it has been read back, the old main file becomes the backup
// only when it reads as a whole (a damaged one is kept aside under the
// damaged suffix), and at every moment the slot has a main file (old or new)
// and, once there has been a second save, a backup. Files of a slot that
// exist but do not read are never overwritten or deleted: they are renamed
// aside before anything is written into the slot.
// Nothing here throws; every failure is logged and reported.
//
// Main thread only; no file stays open between calls.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameInfo.h"

class CSaveLoad {
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kMaxSaveAttempts = 10;
    // Format of the binary form. Version 2 adds the pending restock orders
    // (m_PendingDeliveries); a version 1 file reads with none.
    static constexpr std::string_view kFrameMagic = "CSGI";
    static constexpr uint32_t kFormatVersion = 2;
    // Reading refuses larger files, longer lists and more values: a full game
    // is about 5 MB, its longest list 2100 entries and it holds about 0.6
    // million values, so these leave room for any real save while bounding
    // what a damaged or crafted file can make the reader allocate.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    static constexpr size_t kMaxListLength = 100'000;
    static constexpr size_t kMaxValues = 16'000'000;

    // The record being written by Store, and the record read by StartLoad
    // and LoadOther for the apply; none after a write and after a failed read.
    static std::shared_ptr<GameInfo> m_SavedGame;
    // The record read by PeekSlot, and during a save the record read back
    // from the temporary file (none again once that succeeded); none after a
    // failed read.
    static std::shared_ptr<GameInfo> m_SavedGameBackup;
    // Failed attempts since the last successful save.
    static int m_ValidateSaveCount;

    // Writes GameInfo::Ins to the slot: the JSON copy (unless skipJSONSave),
    // then the temporary file, which must read back before it becomes the
    // main file. A failed attempt is retried (without a new JSON copy) until
    // kMaxSaveAttempts attempts have failed since the last success; then
    // "Error - Cannot save" and SaveResultEvent (false, false). A success
    // raises SaveResultEvent (true, false) for slot 0 only. True when saved.
    static bool Store(int saveSlotIndex, bool skipJSONSave);
    // True when the file at filePath holds a readable record in the binary form.
    static bool ValidateSaveFile(const std::string& filePath);
    // Reads the slot's best record into m_SavedGame: the main file, else a
    // JSON copy that reads cleanly, else (when the backup does not read) a
    // JSON copy that reads only with defaulted values. False, with nothing
    // read, when none reads or when the backup ranks higher: LoadOther, which
    // the load routine calls next, then reads the backup. Logs one line
    // naming the file used and whether values got their defaults.
    static bool StartLoad(int slotIndex);
    // Reads the slot's backup file into m_SavedGame.
    static bool LoadOther(int slotIndex);
    // The best record of the slot (main, clean JSON copy, backup, repaired
    // JSON copy) into m_SavedGameBackup: what a load of the slot would use.
    static bool PeekSlot(int slotIndex);
    // The slot holds a save: a main file, a JSON copy or a backup.
    static bool HasSaveFile(int saveloadSlotIndex);
    // Any slot 0 to 3 holds a save.
    static bool HasAnySaveFile();
    // The first of slots 1 to 3 without any file; -1 when all three hold one.
    static int FirstFreeSlot();

    enum class AutoSaveCopy { Copied, NoAutosave, NoFreeSlot, NothingReadable, Failed };
    // Writes slot 0's best record (as PeekSlot) into the first free slot
    // through the store path (JSON copy, temporary file, read back). When
    // files of slot 0 exist but none reads, they are kept aside and nothing
    // is copied; with no free slot nothing is copied.
    static AutoSaveCopy CopyAutoSaveToFreeSlot();
    // Renames every file of the slot (main, JSON copy, backup) aside with the
    // damaged suffix; called when none of them reads, before anything may be
    // written into the slot. Returns how many were kept.
    static int KeepDamagedFilesAside(int slotIndex);
    // Renames one file to path + kDamagedSuffix (+ a number when taken);
    // returns the new path, "" when it could not be renamed.
    static std::string KeepAside(const std::string& path);
    static constexpr const char* kDamagedSuffix = ".damaged";
    // Removes every file of slot 0 (main, JSON copy, temporary, backup), so a
    // reset cannot fall back to the old game.
    static void Clear();

    // --- file paths ---------------------------------------------------------------
    static std::string MainPath(int slotIndex);
    static std::string JsonPath(int slotIndex);
    static std::string TempPath(int slotIndex);
    static std::string BackupPath(int slotIndex);

    // --- the two file forms (also used by the fuzzers and the benchmark) ----------
    static std::string EncodeBinary(const GameInfo& record);
    static std::string EncodeJson(const GameInfo& record);
    // Decode the bytes of a file into a record; false (and a reason in
    // `error`) when they do not hold one. `source` names the file in log lines
    // about bad values; `repairs`, when given, the number of values that had
    // to be defaulted or corrected (0 for a clean read).
    static bool DecodeBinary(std::string_view bytes, const std::string& source, GameInfo& record, std::string& error,
                             int* repairs = nullptr);
    static bool DecodeJson(std::string_view bytes, const std::string& source, GameInfo& record, std::string& error,
                           int* repairs = nullptr);
};
