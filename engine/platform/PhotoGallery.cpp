/*
 * Stores PNG bytes as a new file under the user's pictures folder and reports either the path or a
 * readable reason. The folder is looked up again on each call, and the first source that gives one
 * wins: the override, the environment, the user-dirs file, then a default. SavePng makes the
 * folder, builds a name from the cleaned title and the local time, and writes the file.
 */
#include "engine/platform/PhotoGallery.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/StaticReset.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"

namespace engine {

namespace {

std::string& PicturesOverride() {
    static std::string folder;
    return folder;
}

// Clears the override at a static reset, so a folder set by one test does not reach the next.
[[maybe_unused]] const bool kReset = StaticReset::Register([] { PicturesOverride().clear(); });

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The XDG_PICTURES_DIR line of user-dirs.dirs, with $HOME expanded.
std::string FromUserDirs(const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative value is treated as if it were unset.
    if (config.empty() || config[0] != '/') config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // With home "/home/u", "$HOME/Images" becomes "/home/u/Images"; a value that is still not
        // absolute is passed over and reading goes on.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return "";
}

std::string PicturesFolder() {
    if (!PicturesOverride().empty()) return PicturesOverride();
    const std::string env = Env("XDG_PICTURES_DIR");
    if (!env.empty() && env[0] == '/') return env;
    const std::string home = Env("HOME");
    if (const std::string dirs = FromUserDirs(home); !dirs.empty()) return dirs;
    return home + "/Pictures";
}

std::string CleanTitle(const std::string& title) {
    std::string out;
    // Dropping all other characters removes '/' and '.' too, so a title cannot add folders to the
    // path: "My shop #1" becomes "Myshop1".
    for (char c : title)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            out += c;
    return out.empty() ? "Picture" : out;
}

}  // namespace

std::string PhotoGallery::Folder() { return Paths::Join(PicturesFolder(), "CardShop"); }

void PhotoGallery::SetPicturesFolder(std::string folder) { PicturesOverride() = std::move(folder); }

bool PhotoGallery::SavePng(const std::vector<uint8_t>& png, const std::string& title, std::string& result) {
    if (png.empty()) {
        result = "there is no picture to store";
        return false;
    }
    const std::string folder = Folder();
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        result = "the folder " + folder + " cannot be made (" + ec.message() + ")";
        return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    const std::string base = Paths::Join(folder, CleanTitle(title) + "_" + stamp);
    std::string path = base + ".png";
    // The stamp counts whole seconds, so a second picture with the same title in one second gets
    // "_2". A name whose ".tmp" file exists also counts as taken.
    for (int n = 2; File::Exists(path) || File::Exists(path + ".tmp"); ++n)
        path = base + "_" + std::to_string(n) + ".png";
    if (!File::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
        result = path + " could not be written";
        return false;
    }
    result = path;
    return true;
}

}  // namespace engine
