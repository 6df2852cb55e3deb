// Fuzzes the preferences reader: the input is the preferences file. Whatever
// it reads must write back and read again to the same values (a value the
// reader accepts always survives a save), and nothing may crash.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

void Init() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetEnabled(false);
    Folder() = fs::temp_directory_path() / ("cardshop-prefs-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(Folder());
    engine::Paths::SetPersistentDataOverride(Folder().string());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialised = (Init(), true);
    (void)initialised;
    const fs::path file = Folder() / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Prefs::Unload();
    engine::Prefs::Load();
    // A few keys of every kind, read as the game reads them.
    for (const char* key : {"ResetGame", "HasFinishedTutorial", "QualityLevel", "a", ""}) {
        (void)engine::Prefs::HasKey(key);
        (void)engine::Prefs::GetInt(key, 7);
        (void)engine::Prefs::GetFloat(key, 0.5f);
        (void)engine::Prefs::GetString(key, "x");
    }
    // What was read writes back and reads again unchanged.
    if (!engine::Prefs::Save()) return 0;
    const std::string first = ReadAll(file);
    engine::Prefs::Unload();
    engine::Prefs::Load();
    if (!engine::Prefs::Save()) return 0;
    if (ReadAll(file) != first) {
        std::fprintf(stderr, "prefs fuzz check failed: a saved file does not read back to the same values\n");
        std::abort();
    }
    return 0;
}
