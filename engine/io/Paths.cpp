/*
 * Works out the data folder and the location of shipped files, and joins paths as plain strings.
 * The data folder is resolved anew on each call, so a change to the override or the environment
 * takes effect at the next one. The override lives in a function-local static shared by its setter
 * and Resolve.
 */
#include "engine/io/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kGameFolder = "cardshop";

std::string& Override() {
    static std::string value;
    return value;
}

// Gives an empty string for an unset variable, so callers treat unset and empty alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0]) return pw->pw_dir;
    return ".";
}

std::string Resolve() {
    if (!Override().empty()) return Override();
    if (std::string dir = Env("CARDSHOP_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return Paths::Join(xdg, kGameFolder);
    return Paths::Join(Paths::Join(HomeFolder(), ".local/share"), kGameFolder);
}

}  // namespace

std::string Paths::PersistentData() {
    std::string path = Resolve();
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        std::filesystem::create_directories(path, ec);
        if (ec) {
            static std::set<std::string> reported;
            if (reported.insert(path).second)
                Log::Warningf("Paths: cannot create the data folder '{}': {}", path, ec.message());
        }
    }
    return path;
}

void Paths::SetPersistentDataOverride(std::string path) { Override() = std::move(path); }

std::string Paths::Content(const std::string& name) {
    std::error_code ec;
    // On Linux this link names the running executable. If it cannot be read, name is returned
    // unchanged.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return name;
    const std::filesystem::path beside = exe.parent_path() / name;
    if (std::filesystem::exists(beside, ec)) return beside.string();
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "cardshop" / name;
    if (std::filesystem::exists(installed, ec)) return installed.string();
    return beside.string();
}

std::string Paths::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    size_t end = a.find_last_not_of('/');
    // Join("/a/", "/b") gives "/a/b". When a is only slashes the head becomes empty, so Join("/",
    // "b") gives "/b" and not "//b".
    std::string head = end == std::string::npos ? std::string() : a.substr(0, end + 1);
    size_t start = b.find_first_not_of('/');
    std::string tail = start == std::string::npos ? std::string() : b.substr(start);
    return head + "/" + tail;
}

}  // namespace engine
