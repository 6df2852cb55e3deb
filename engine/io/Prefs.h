#pragma once
// Small persistent settings: int, float and string values by key.
//
// Values live in memory and in one JSON file, Paths::PersistentData() +
// "/prefs.json", always written through File::WriteAtomic. The file is read on
// first use (or by Load) from the data folder of that moment; call Unload
// before switching the data folder.
//
// Each value keeps its kind. Reading a key with the getter of another kind
// returns the default (GetFloat on an int key gives the default, not the int);
// setting a key with another kind replaces both value and kind. HasKey is true
// for a key of any kind. Floats round trip exactly, NaN and infinities
// included. Strings are stored as UTF-8; invalid UTF-8 sequences are written
// as U+FFFD (with a warning), since JSON text cannot hold them.
//
// A missing file means empty prefs. An unreadable or corrupt file means empty
// prefs plus one warning; the file is left as it is until the next save.
// Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Replaces the values in memory with those of the file (unsaved changes are dropped).
    static void Load();
    // Writes the file now. False (with a warning) when the write failed; the
    // values stay in memory and count as unsaved.
    static bool Save();
    // Writes only when something changed since the last save. True when there
    // was nothing to write or the write worked. After a failed write it
    // writes nothing (false) until RetryWrites: the runtime flushes every
    // frame, and a full or read-only disk must not cost a write per frame.
    static bool Flush();
    // After a failed write: tries once more now (the game calls it when it
    // saves and when the scene changes).
    static void RetryWrites();
    // Forgets the values in memory without writing; the next use reads the file again.
    static void Unload();
};

}  // namespace engine
