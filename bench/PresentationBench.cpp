// Presentation costs: dressing 40 characters from their presets (the preset
// file read and parsed once for all of them), and storing a 1280 x 720
// screen picture as a PNG in the pictures folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "agents/CharacterCustomizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/render/Texture.h"
#include "phone_ui/ScreenEffects.h"
#include "scenes/ShopCustomerBuilder.h"

namespace {

std::string TempFolder(const char* name) {
    // Leftovers of an earlier run under the same name are deleted first, so the caller gets an
    // existing, empty folder. The caller removes it when done.
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

void BM_CustomiserSetup(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    // Static state is cleared between the shutdown of the old runtime and the creation of the new
    // one, so the new runtime doesn't start with values from an earlier benchmark.
    engine::StaticReset::ResetAll();
    engine::Runtime::Create();
    const std::string data = TempFolder("cardshop-bench-looks");
    engine::Paths::SetPersistentDataOverride(data);  // no player's file: the shipped looks
    const int count = static_cast<int>(state.range(0));
    engine::GameObject* library = engine::GameObject::Create("Library");
    // The models are built under this inactive parent, which is why GetComponentInChildren below
    // is passed true: it has to look at inactive objects as well.
    library->SetActive(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CharacterCustomizer*> looks;
        std::vector<engine::GameObject*> models;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* model = BuildDressableModel(i % 3 == 2, library->transform());
            models.push_back(model);
            CharacterCustomizer* look = model->GetComponentInChildren<CharacterCustomizer>(true);
            // The test on i must match the one given to BuildDressableModel, or a model would get
            // a preset of the other kind. For example i = 14 gives 14 % 3 == 2 and 14 % 13 == 1,
            // so "Female1"; i = 15 gives "Male2".
            look->presetName = (i % 3 == 2 ? "Female" : "Male") + std::to_string(i % 13);
            looks.push_back(look);
        }
        // Forgetting the file while the clock is stopped makes each iteration pay for one fresh
        // read and parse inside the timed SetupLook calls. Without it, later iterations would
        // measure only the dressing.
        CharacterCustomizer::ForgetPresetFile();
        state.ResumeTiming();
        for (CharacterCustomizer* look : looks) look->SetupLook();
        state.PauseTiming();
        for (engine::GameObject* m : models) engine::Destroy(m);
        // The step after the Destroy calls lets the runtime clear the models away, so they don't
        // pile up from one iteration to the next.
        engine::Runtime::Get().Step(0.016f);
        state.ResumeTiming();
    }
    // A value near 1 means the characters of an iteration share one read; a value near the
    // character count would mean that each reads the file itself.
    state.counters["file_reads_per_iteration"] =
        static_cast<double>(CharacterCustomizer::presetFileReads()) / static_cast<double>(state.iterations());
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CustomiserSetup)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_ScreenshotExport(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string pictures = TempFolder("cardshop-bench-pictures");
    engine::PhotoGallery::SetPicturesFolder(pictures);
    // A screen-like picture: smooth gradients, flat panels and some texture.
    engine::Texture2D screen(1280, 720);
    std::vector<engine::Color32> pixels(1280 * 720);
    uint32_t noise = 12345u;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The fixed
            // start value gives the same picture, and so the same compression work, on every run.
            noise = noise * 1664525u + 1013904223u;
            const bool panel = x > 100 && x < 500 && y > 200 && y < 600;
            // Takes three of the top eight bits, since the low bits of such a generator repeat
            // quickly. The grain is 0 to 7.
            const uint8_t grain = static_cast<uint8_t>((noise >> 24) & 7);
            // Pixels are stored row by row. The sums stay within a byte: red reaches at most 1279
            // / 6 + 7 = 220, green 719 / 4 + 7 = 186 and blue 127.
            pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)] =
                panel ? engine::Color32(40, 44, 52, 255)
                      : engine::Color32(static_cast<uint8_t>(x / 6 + grain), static_cast<uint8_t>(y / 4 + grain),
                                        static_cast<uint8_t>(120 + grain), 255);
        }
    screen.SetPixels32(pixels);
    for (auto _ : state) {
        std::string error;
        const std::string path = ScreenshotToGallery::SaveToGallery(screen, "Name", "Description", &error);
        if (path.empty()) {
            state.SkipWithError(error.c_str());
            // SkipWithError doesn't leave the loop by itself. Breaking rather than returning still
            // runs the cleanup below.
            break;
        }
        state.PauseTiming();
        // Each picture is deleted off the clock, so the folder doesn't grow with the number of
        // iterations.
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    engine::PhotoGallery::SetPicturesFolder("");
    std::filesystem::remove_all(pictures);
}
BENCHMARK(BM_ScreenshotExport)->Unit(benchmark::kMillisecond);

}  // namespace
