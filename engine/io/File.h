#pragma once
// Whole-file reads and crash-safe writes. No exception leaves these functions:
// a failure returns false / std::nullopt and logs one warning naming the path
// and the reason.
//
// WriteAtomic writes path + ".tmp", flushes and fsyncs it, renames it over
// path and fsyncs the folder, so after a crash path holds either the old or
// the new bytes, never a mix. On a failure before the rename the temp file is
// removed and path is untouched. The new file takes the permission bits of the
// file it replaces (0666 minus the umask for a new file). A failure of the
// final folder fsync is reported as a failure although path already holds the
// new bytes (their durability is then unknown); folders that do not support
// fsync are not an error.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class File {
public:
    // The whole file, as bytes.
    static std::optional<std::string> ReadAll(const std::string& path);
    // Same, but the reason of a failure goes to error instead of the log (for
    // callers that report it in their own words).
    static std::optional<std::string> ReadAll(const std::string& path, std::string& error);
    // True for an existing file or folder. Never logs.
    static bool Exists(const std::string& path);
    // Deletes a file; a missing file counts as success.
    static bool Remove(const std::string& path);
    // Copies the bytes of from to to, atomically at to (see WriteAtomic).
    static bool Copy(const std::string& from, const std::string& to);
    static bool WriteAtomic(const std::string& path, std::string_view bytes);
};

// Test seam: makes the next writes fail the way a full disk or a read-only
// folder would. Each WriteAtomic (also the one inside Copy) takes one armed
// failure.
enum class FaultKind {
    NoSpace,       // the write stops after half of the bytes with ENOSPC
    NoPermission,  // the temp file cannot be opened (EACCES)
};

struct FileFaults {
    static void FailNextWrites(int count, FaultKind kind);
    static void Clear();
};

}  // namespace engine
