// cardshop: the game executable.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "scenes/SceneRegistry.h"

namespace {

struct Options {
    bool headless = true;
    int frames = 10;
    bool framesGiven = false;
    std::string dataDir;
    std::string scene;
};

void PrintHelp() {
    std::printf(
        "Usage: cardshop [options]\n"
        "  --headless        run without a window, sound or network (null backends)\n"
        "  --data-dir PATH   folder for save files and preferences\n"
        "  --frames N        run N frames, then quit\n"
        "  --scene NAME      start in the scene NAME\n"
        "  --version         print the version and exit\n"
        "  --help            print this help and exit\n");
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto needValue = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "cardshop: %s needs a value\n", flag);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--version") {
            std::printf("cardshop %s\n", engine::Application::version().c_str());
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--data-dir") {
            opt.dataDir = needValue("--data-dir");
        } else if (a == "--frames") {
            if (!ParseInt(needValue("--frames"), opt.frames)) {
                std::fprintf(stderr, "cardshop: --frames needs a whole number\n");
                return 2;
            }
            opt.framesGiven = true;
        } else if (a == "--scene") {
            opt.scene = needValue("--scene");
        } else {
            std::fprintf(stderr, "cardshop: unknown option '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }

    if (!opt.dataDir.empty()) engine::Paths::SetPersistentDataOverride(opt.dataDir);
    engine::Prefs::Load();

    engine::Runtime& runtime = engine::Runtime::Create();
    scenes::RegisterAll();
    std::string first = opt.scene.empty() ? scenes::kBootScene : opt.scene;
    if (!engine::SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "cardshop: no scene named '%s'\n", first.c_str());
        engine::Runtime::Shutdown();
        return 2;
    }
    engine::SceneManager::LoadScene(first);

    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < opt.frames && !runtime.QuitRequested(); ++frame) runtime.Step(dt);
    if (!runtime.QuitRequested()) {
        engine::Application::Quit();
        runtime.Step(dt);
    }
    engine::Log::Infof("cardshop ran {} frames in scene '{}'", engine::Time::frameCount(),
                       engine::SceneManager::GetActiveScene().name());
    engine::Prefs::Flush();
    engine::Runtime::Shutdown();
    return 0;
}
