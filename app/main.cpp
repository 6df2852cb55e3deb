// cardshop: the game executable.
//
// Before anything else the designer data (items, restock rows, furniture,
// monsters, texts) is loaded and checked; a missing or broken file ends the
// start at once with one error line naming the file and the entry, and exit
// status 1. The game then starts in the boot scene, which sorts the device
// into a performance tier, applies the quality level and loads the title
// scene; --scene NAME starts in another scene instead (tests, tools).
//
// Without --headless the game opens a window (SDL2 + OpenGL 3.3) and runs
// until the window is closed or the game quits; --headless runs the same
// game with the null backends for a number of frames. --bench-render draws the
// shop scene (a new game's floor with its shelves stocked, seen by a camera
// walking round it) in a 1280 x 720 window as fast as it can and prints the
// mean frame time, the shop's resident memory, and then the mean frame time
// of the same window showing only the sky and the HUD (the same run, the
// same camera with nothing of the shop in view). --autoplay new-game presses the title's new-game
// button once the title is shown (the window smoke test plays this way).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/LookShots.h"
#include "app/RenderScenes.h"
#include "app/TitleAutoplay.h"
#include "core/GameBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/backend/DesktopLoop.h"
#include "engine/backend/GLRenderBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Memory.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/GameDataCatalog.h"

namespace {

constexpr int kHeadlessDefaultFrames = 10;
constexpr int kBenchFrames = 300;
constexpr int kBenchWarmUpFrames = 5;
constexpr int kBenchWidth = 1280;
constexpr int kBenchHeight = 720;

struct Options {
    bool headless = false;
    int frames = 0;
    bool framesGiven = false;
    std::string dataDir;
    std::string scene;
    std::string screenshot;
    bool windowed = false;
    bool fullscreen = false;
    bool benchRender = false;
    std::string autoplay;
    bool help = false;
    std::string look;
};

// "Boot, CardGame, MenuView": the scenes --scene accepts.
std::string SceneNames() {
    std::string out;
    for (const std::string& name : engine::SceneManager::RegisteredNames()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

void RegisterScenes() {
    scenes::RegisterAll();
    app::RegisterRenderScenes();
}

void PrintHelp() {
    std::printf(
        "Usage: cardshop [options]\n"
        "  --headless          run without a window, sound or network (null backends)\n"
        "  --data-dir PATH     folder for save files and preferences\n"
        "  --frames N          run N frames (0 to 100000000), then quit (headless default: %d)\n"
        "  --screenshot FILE   write the last frame as a PNG file (needs the window and a frame)\n"
        "  --scene NAME        start in the scene NAME: %s\n"
        "  --windowed          play in a window (wins over the saved setting)\n"
        "  --fullscreen        play full screen (wins over the saved setting)\n"
        "  --autoplay new-game once the title is shown, start a new game from it\n"
        "  --look NAME         start in the shop set up for a picture: stocked-shelf, carried-box,\n                   "
        "   storefront, phone-home, phone-restock (and the other phone apps)\n"
        "  --bench-render      render the shop scene (a new game's floor, shelves stocked)\n"
        "                      for %d frames at %dx%d and print the mean frame time\n"
        "  --version           print the version and exit\n"
        "  --help              print this help and exit\n"
        "In a window, Alt+Enter or F11 toggles full screen.\n",
        kHeadlessDefaultFrames, SceneNames().c_str(), kBenchFrames, kBenchWidth, kBenchHeight);
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || end == text || *end != '\0' || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

// 0 when the options are complete, else the exit code (help, version and
// usage errors end the program here).
int Parse(int argc, char** argv, Options& opt, bool& exitNow) {
    exitNow = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* flag, std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "cardshop: %s needs a value\n", flag);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            opt.help = true;
            exitNow = true;
            return 0;
        } else if (a == "--version") {
            std::printf("cardshop %s\n", engine::Application::version().c_str());
            exitNow = true;
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--data-dir") {
            if (!value("--data-dir", opt.dataDir)) return 2;
        } else if (a == "--frames") {
            if (!value("--frames", v)) return 2;
            if (!ParseInt(v.c_str(), opt.frames)) {
                std::fprintf(stderr, "cardshop: --frames takes a whole number from 0 to 100000000, not '%s'\n",
                             v.c_str());
                return 2;
            }
            opt.framesGiven = true;
        } else if (a == "--scene") {
            if (!value("--scene", opt.scene)) return 2;
        } else if (a == "--screenshot") {
            if (!value("--screenshot", opt.screenshot)) return 2;
            if (opt.screenshot.empty()) {
                std::fprintf(stderr, "cardshop: --screenshot needs a file name\n");
                return 2;
            }
        } else if (a == "--windowed") {
            opt.windowed = true;
        } else if (a == "--fullscreen") {
            opt.fullscreen = true;
        } else if (a == "--autoplay") {
            if (!value("--autoplay", opt.autoplay)) return 2;
            if (opt.autoplay != app::kAutoplayNewGame) {
                std::fprintf(stderr, "cardshop: --autoplay knows only '%s'\n", app::kAutoplayNewGame.data());
                return 2;
            }
        } else if (a == "--bench-render") {
            opt.benchRender = true;
        } else if (a == "--look") {
            if (!value("--look", opt.look)) return 2;
        } else {
            std::fprintf(stderr, "cardshop: unknown option '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (opt.windowed && opt.fullscreen) {
        std::fprintf(stderr, "cardshop: --windowed and --fullscreen exclude each other\n");
        return 2;
    }
    if (opt.benchRender && !opt.scene.empty()) {
        std::fprintf(stderr,
                     "cardshop: --bench-render draws the shop scene; it cannot start in another with --scene\n");
        return 2;
    }
    if (!opt.screenshot.empty() && opt.framesGiven && opt.frames == 0) {
        std::fprintf(stderr, "cardshop: --screenshot needs at least one frame drawn; --frames 0 draws none\n");
        return 2;
    }
    if (opt.benchRender && opt.headless) {
        std::fprintf(stderr, "cardshop: --bench-render needs the window; it cannot run with --headless\n");
        return 2;
    }
    return 0;
}

bool WriteScreenshot(const std::string& path) {
    engine::RenderSystem* rs = engine::RenderSystem::Find();
    std::shared_ptr<engine::Texture2D> shot = rs ? rs->CaptureScreenshot() : nullptr;
    if (!shot) {
        std::fprintf(stderr, "cardshop: the renderer had no frame to capture; no screenshot written\n");
        return false;
    }
    const std::vector<uint8_t> png = shot->EncodeToPNG();
    if (png.empty() ||
        !engine::File::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
        std::fprintf(stderr, "cardshop: cannot write the screenshot '%s'\n", path.c_str());
        return false;
    }
    engine::Log::Infof("Screenshot {}x{} written to {}", shot->width(), shot->height(), path);
    return true;
}

struct BenchResult {
    std::vector<double> frameSeconds;
    std::vector<double> skyFrameSeconds;  // only the sky and the HUD
    long residentKiB = -1;                // of the process while it draws the shop
    engine::GLRenderBackend::Stats shopStats;
    int shadowUsedFrames = 0;   // shop frames lit with the shadow map
    int shadowDrawnFrames = 0;  // shop frames that drew it (the others reused the last one)
};

// The process's resident memory now (VmRSS), in KiB; -1 when unknown.
long ResidentKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    std::fclose(f);
    return kib;
}

struct FrameFigures {
    double mean = 0, median = 0, worst = 0;
};

FrameFigures Figures(std::vector<double> s) {
    FrameFigures f;
    if (s.empty()) return f;
    double sum = 0;
    for (double x : s) sum += x;
    f.mean = sum / static_cast<double>(s.size());
    std::sort(s.begin(), s.end());
    f.median = s[s.size() / 2];
    f.worst = s.back();
    return f;
}

void PrintBench(const BenchResult& r, int shelfItems, int shelfCards) {
    if (r.frameSeconds.empty()) return;
    const FrameFigures shop = Figures(r.frameSeconds);
    const double mean = shop.mean;
    int objects = 0;
    for (auto* mr : engine::FindObjectsOfType<engine::MeshRenderer>()) {
        (void)mr;
        ++objects;
    }
    std::printf(
        "render benchmark: scene '%s', %d objects (%d items on the shelves, %d cards on the card shelves), %zu frames "
        "at %dx%d (after %d warm-up frames)\n",
        engine::SceneManager::GetActiveScene().name().c_str(), objects, shelfItems, shelfCards, r.frameSeconds.size(),
        engine::Screen::width(), engine::Screen::height(), kBenchWarmUpFrames);
    std::printf("  mean frame time %.2f ms (%.1f frames per second), median %.2f ms, slowest %.2f ms\n", mean * 1e3,
                mean > 0 ? 1.0 / mean : 0.0, shop.median * 1e3, shop.worst * 1e3);
    const auto& st = r.shopStats;
    std::printf("  last frame: %d draw calls (%d of them UI, %d for the shadow map), %lld triangles\n", st.drawCalls,
                st.uiDrawCalls, st.shadowDrawCalls, static_cast<long long>(st.triangles));
    std::printf("  shadow map: used in %d of %zu frames, drawn in %d (reused while nothing it shows moved)\n",
                r.shadowUsedFrames, r.frameSeconds.size(), r.shadowDrawnFrames);
    if (r.residentKiB >= 0)
        std::printf("  resident memory %.1f MiB while drawing the shop\n", static_cast<double>(r.residentKiB) / 1024.0);
    if (!r.skyFrameSeconds.empty()) {
        const FrameFigures sky = Figures(r.skyFrameSeconds);
        std::printf(
            "  sky and HUD only: mean frame time %.2f ms over %zu frames, median %.2f ms; the shop takes %.2f "
            "times that\n",
            sky.mean * 1e3, r.skyFrameSeconds.size(), sky.median * 1e3, sky.mean > 0 ? mean / sky.mean : 0.0);
    }
    std::printf("  GPU: %s (%s)\n", engine::SystemInfo::graphicsDeviceName().c_str(),
                engine::SystemInfo::graphicsDeviceVendor().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    engine::KeepLargeBlocksApart();
    Options opt;
    bool exitNow = false;
    if (int code = Parse(argc, argv, opt, exitNow); code != 0 || exitNow) {
        if (opt.help) {
            engine::Runtime::Create();
            RegisterScenes();
            PrintHelp();
            engine::Runtime::Shutdown();
        }
        return code;
    }

    if (!opt.dataDir.empty()) engine::Paths::SetPersistentDataOverride(opt.dataDir);
    // One game per data folder, before anything there is read or written.
    if (std::string why; !engine::DataFolderLock::Acquire(engine::Paths::PersistentData(), why)) {
        std::fprintf(stderr, "cardshop: %s; this copy stops\n", why.c_str());
        return 1;
    }
    engine::Prefs::Load();

    engine::Runtime& runtime = engine::Runtime::Create();
    // The designer data is loaded and checked once, before the window opens
    // and before any scene: a missing or broken file stops the start with the
    // catalogue's one error line (the file and the entry) on stderr and in
    // the log.
    if (!GameBuilder::LoadDesignerDataAtStart(GameDataCatalog::DefaultFolder()) ||
        !CheckSceneFiles(GameDataCatalog::DefaultFolder())) {
        engine::Runtime::Shutdown();
        return 1;
    }
    engine::DesktopPlatform platform;
    if (!opt.headless) {
        engine::DesktopOptions desktop;
        desktop.window.fullscreen = opt.fullscreen;
        desktop.pinWindowMode = opt.windowed || opt.fullscreen || opt.benchRender;
        if (opt.benchRender) {
            desktop.window.width = kBenchWidth;
            desktop.window.height = kBenchHeight;
            desktop.window.fullscreen = false;
            desktop.uncapped = true;
        }
        std::string error;
        if (!platform.Start(desktop, error)) {
            std::fprintf(stderr,
                         "cardshop: cannot open the game window: %s\n"
                         "cardshop: run with --headless to play without a display\n",
                         error.c_str());
            engine::Runtime::Shutdown();
            return 1;
        }
        engine::AudioSystem::Get().SetBackend(engine::CreateOpenALBackend());
    }

    RegisterScenes();
    std::string first = opt.scene;
    if (first.empty()) first = opt.benchRender || !opt.look.empty() ? cardgame::kSceneName : scenes::kBootScene;
    if (!engine::SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "cardshop: no scene named '%s'; the scenes are: %s\n", first.c_str(),
                     SceneNames().c_str());
        engine::Runtime::Shutdown();
        return 2;
    }
    if (!opt.autoplay.empty()) app::TitleAutoplay::Create();
    engine::SceneManager::LoadScene(first);
    int benchItems = 0, benchCards = 0;
    if (opt.benchRender && (benchItems = app::SetUpShopBench(&benchCards)) < 0) {
        engine::Runtime::Shutdown();
        return 1;
    }
    if (!opt.look.empty() && !app::SetUpLookShot(opt.look)) {
        engine::Runtime::Shutdown();
        return 1;
    }

    BenchResult bench;
    if (opt.headless) {
        const int frames = opt.framesGiven ? opt.frames : kHeadlessDefaultFrames;
        const float dt = 1.0f / 60.0f;
        for (int frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) runtime.Step(dt);
        if (!runtime.QuitRequested()) {
            engine::Application::Quit();
            runtime.Step(dt);
        }
    } else {
        const bool limited = opt.framesGiven || opt.benchRender;
        const int frames = opt.framesGiven ? opt.frames : kBenchFrames;
        if (opt.benchRender)
            for (int i = 0; i < kBenchWarmUpFrames && !runtime.QuitRequested(); ++i) platform.RunFrame();
        for (int frame = 0; (!limited || frame < frames) && !runtime.QuitRequested(); ++frame) {
            platform.RunFrame();
            if (opt.benchRender) {
                bench.frameSeconds.push_back(platform.lastFrameSeconds());
                if (const engine::GLRenderBackend* renderer = platform.renderer()) {
                    bench.shadowUsedFrames += renderer->stats().shadowMap ? 1 : 0;
                    bench.shadowDrawnFrames += renderer->stats().shadowDrawCalls > 0 ? 1 : 0;
                }
            }
        }
        if (opt.benchRender && !runtime.QuitRequested()) {
            bench.residentKiB = ResidentKiB();
            if (const engine::GLRenderBackend* renderer = platform.renderer()) bench.shopStats = renderer->stats();
            // The same window with nothing of the shop in view: what the
            // frame costs without the shop (sky, HUD, the copy to the
            // window, the game's own frame).
            if (opt.screenshot.empty()) {
                app::ShowOnlySkyAndHud();
                for (int i = 0; i < kBenchWarmUpFrames && !runtime.QuitRequested(); ++i) platform.RunFrame();
                for (int frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) {
                    platform.RunFrame();
                    bench.skyFrameSeconds.push_back(platform.lastFrameSeconds());
                }
            }
        }
        if (!runtime.QuitRequested()) {
            // The screenshot is of this last frame.
            if (engine::RenderSystem* rs = engine::RenderSystem::Find(); rs && !opt.screenshot.empty())
                rs->PrepareScreenshot();
            engine::Application::Quit();
            platform.RunFrame();
        }
    }

    int exitCode = 0;
    if (!opt.screenshot.empty()) {
        if (opt.headless)
            std::fprintf(stderr, "cardshop: headless runs draw nothing; no screenshot written to '%s'\n",
                         opt.screenshot.c_str());
        else if (!WriteScreenshot(opt.screenshot))
            exitCode = 1;
    }
    if (opt.benchRender) PrintBench(bench, benchItems, benchCards);

    engine::Log::Infof("cardshop ran {} frames in scene '{}'", engine::Time::frameCount(),
                       engine::SceneManager::GetActiveScene().name());
    engine::Prefs::Flush();
    engine::Runtime::Shutdown();
    return exitCode;
}
