/*
 * Reads whole files and replaces them through a temporary file, using plain POSIX calls.
 * WriteAtomic carries the name and errno of the first failing step through open, write, fsync,
 * close and rename, and a single block then cleans up and logs. Copy is ReadAll followed by
 * WriteAtomic, so it holds the whole file in memory. Armed test faults sit in two atomics, which
 * WriteAtomic consults once per call with a non-empty path.
 */
#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::atomic<int> g_faultCount{0};
std::atomic<FaultKind> g_faultKind{FaultKind::NoSpace};

// Takes one armed fault, if any.
std::optional<FaultKind> TakeFault() {
    int n = g_faultCount.load();
    // A failed exchange reloads n, so the loop retries with the current count and stops at zero.
    // Two threads cannot take the same armed fault.
    while (n > 0) {
        if (g_faultCount.compare_exchange_weak(n, n - 1)) return g_faultKind.load();
    }
    return std::nullopt;
}

std::string ErrorText(int err) { return std::generic_category().message(err); }

// Writes all of data, going on after short writes and interrupts.
bool WriteFully(int fd, const char* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // If a write of 100 bytes returns 60, data moves on by 60 and the next turn writes the
        // remaining 40.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string ParentFolder(const std::string& path) {
    // "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes a rename inside folder durable. Folders that cannot be synced count as done.
bool SyncFolder(const std::string& folder, int& err) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = true;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) {
        err = errno;
        ok = false;
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::optional<std::string> File::ReadAll(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrorText(errno);
        return std::nullopt;
    }
    std::string out;
    struct stat st {};
    // The size is only a hint for the reservation. The loop below reads until read returns 0, so a
    // file that grows meanwhile or reports size 0 is still read to its end.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrorText(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::string> File::ReadAll(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = ReadAll(path, error);
    if (!bytes) Log::Warningf("File: cannot read '{}': {}", path, error);
    return bytes;
}

bool File::Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool File::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Warningf("File: cannot remove '{}': {}", path, ErrorText(errno));
    return false;
}

bool File::Copy(const std::string& from, const std::string& to) {
    std::string error;
    std::optional<std::string> bytes = ReadAll(from, error);
    if (!bytes) {
        Log::Warningf("File: cannot copy '{}' to '{}': {}", from, to, error);
        return false;
    }
    return WriteAtomic(to, *bytes);
}

bool File::WriteAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        Log::Warning("File: cannot write a file with an empty path");
        return false;
    }
    const std::string tmp = path + ".tmp";
    const std::optional<FaultKind> fault = TakeFault();
    const char* failedStep = nullptr;
    int err = 0;

    int fd = -1;
    if (fault == FaultKind::NoPermission) {
        err = EACCES;
        failedStep = "open";
    } else {
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            err = errno;
            failedStep = "open";
        }
    }

    if (fd >= 0) {
        struct stat st {};
        // The mode is set on the temporary file because the rename puts that file, with its own
        // permissions, in place of the old one. The mask 07777 drops the file type bits of
        // st_mode.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);

        if (fault == FaultKind::NoSpace) {
            int ignored = 0;
            // Real bytes go into the temporary file, 5 out of 10 for example, so the cleanup below
            // runs on a partly written file.
            WriteFully(fd, bytes.data(), bytes.size() / 2, ignored);
            err = ENOSPC;
            failedStep = "write";
        } else if (!WriteFully(fd, bytes.data(), bytes.size(), err)) {
            failedStep = "write";
        }
        // The data must reach the disk before the rename. Otherwise a crash could leave path
        // naming a file whose bytes were never stored.
        if (!failedStep && ::fsync(fd) != 0) {
            err = errno;
            failedStep = "fsync";
        }
        // The descriptor is closed even after a failure, but a close error is recorded only if no
        // earlier step failed, so the log names the first cause.
        if (::close(fd) != 0 && !failedStep) {
            err = errno;
            failedStep = "close";
        }
    }

    if (!failedStep && ::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        failedStep = "rename";
    }

    if (failedStep) {
        ::unlink(tmp.c_str());
        Log::Warningf("File: cannot write '{}' ({} of '{}' failed: {}); any previous contents are kept", path,
                      failedStep, tmp, ErrorText(err));
        return false;
    }

    if (!SyncFolder(ParentFolder(path), err)) {
        Log::Warningf("File: wrote '{}' but could not sync its folder ({}); the new contents may not survive a crash",
                      path, ErrorText(err));
        return false;
    }
    return true;
}

void FileFaults::FailNextWrites(int count, FaultKind kind) {
    // The kind is stored before the count, so a writer that sees the new count also reads the new
    // kind.
    g_faultKind.store(kind);
    g_faultCount.store(count > 0 ? count : 0);
}

void FileFaults::Clear() { g_faultCount.store(0); }

}  // namespace engine
