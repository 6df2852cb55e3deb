#pragma once
// One running game per data folder: an advisory lock on the file
// "cardshop.lock" in the folder, held from start-up until the process ends.
// The system releases it when the process dies, however it dies, so a crash
// never leaves the folder locked. A second copy started on the same folder
// does not get the lock and must stop before it reads or writes anything
// there (two copies would race on the save files' temporary files).
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "cardshop.lock";
    // Takes the lock of `folder` (created when missing) for this process.
    // False with the reason in `error` when another process holds it or the
    // lock file cannot be opened. Taking it again in the same process is true.
    static bool Acquire(const std::string& folder, std::string& error);
    // Gives the lock back (tests; the process end does it otherwise).
    static void Release();
};

}  // namespace engine
