/*
 * Keeps at most one exclusive flock per process, recorded as an open descriptor and a folder name
 * in a function-local static that Acquire and Release share. The lock lasts as long as that
 * descriptor stays open.
 */
#include "engine/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/io/Paths.h"

namespace engine {

namespace {

struct Held {
    int fd = -1;
    std::string folder;
};

Held& H() {
    static Held held;
    return held;
}

}  // namespace

bool DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    Held& h = H();
    if (h.fd >= 0 && h.folder == folder) return true;
    // Changing folders gives up the old lock first, so a failure below leaves the process holding
    // none.
    Release();
    std::error_code ec;
    // ec is not read: if the folder is still missing, the open below fails and reports it.
    std::filesystem::create_directories(folder, ec);
    const std::string path = Paths::Join(folder, kFileName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file '" + path + "': " + std::generic_category().message(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so it is saved first.
        const int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? "another copy of the game is running on the data folder '" + folder + "'"
                                   : "cannot lock '" + path + "': " + std::generic_category().message(err);
        return false;
    }
    h.fd = fd;
    h.folder = folder;
    return true;
}

void DataFolderLock::Release() {
    Held& h = H();
    if (h.fd < 0) return;
    ::flock(h.fd, LOCK_UN);
    ::close(h.fd);
    h.fd = -1;
    h.folder.clear();
}

}  // namespace engine
