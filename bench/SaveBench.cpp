// Saving and loading a full-size game: 28 card lists of 2100 entries, 14,700
// card market records with 30-day histories, 500 item histories, 30 archived
// day reports, 50 reviews and 300 placed objects.
//   BM_SaveStore: GameInfo::StoreGameInfo into a slot (copy of the store, JSON
//     copy, binary temporary file, read-back validation, backup and renames).
//   BM_SaveLoad: CSaveLoad::StartLoad of the main file and the apply into the
//     store.
// Counters: file sizes in bytes and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "FullSizeSave.h"
#include "core/CSaveLoad.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "engine/core/Runtime.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kSlot = 1;

long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class SaveFolder {
public:
    SaveFolder() {
        engine::Log::SetConsoleEnabled(false);
        engine::Runtime::Shutdown();
        engine::Runtime::Create();
        folder_ = std::filesystem::temp_directory_path() / ("cardshop-save-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::Paths::SetPersistentDataOverride(folder_.string());
        bench::FillFullSizeStore();
    }
    ~SaveFolder() {
        engine::Paths::SetPersistentDataOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        engine::Runtime::Shutdown();
    }

private:
    std::filesystem::path folder_;
};

void ReportSizes(benchmark::State& state) {
    std::error_code ec;
    state.counters["main_bytes"] = static_cast<double>(std::filesystem::file_size(CSaveLoad::MainPath(kSlot), ec));
    state.counters["json_bytes"] = static_cast<double>(std::filesystem::file_size(CSaveLoad::JsonPath(kSlot), ec));
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKiB()) / 1024.0;
}

void BM_SaveStore(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state) {
        bool saved = GameInfo::Ins->StoreGameInfo(kSlot);
        benchmark::DoNotOptimize(saved);
        if (!saved) state.SkipWithError("save failed");
    }
    ReportSizes(state);
}
BENCHMARK(BM_SaveStore)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveLoad(benchmark::State& state) {
    SaveFolder folder;
    GameInfo::Ins->StoreGameInfo(kSlot);
    for (auto _ : state) {
        bool loaded = CSaveLoad::StartLoad(kSlot);
        GameInfo::ApplyResult result = GameInfo::ApplyResult::Failed;
        if (loaded) result = GameInfo::Ins->ApplyLoadedData(*CSaveLoad::m_SavedGame);
        CSaveLoad::m_SavedGame.reset();
        if (result != GameInfo::ApplyResult::Applied) state.SkipWithError("load failed");
    }
    ReportSizes(state);
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
