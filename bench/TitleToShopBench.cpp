// From the title to a playable shop, for a full-size save in the autosave
// slot (the game of FullSizeSave.h, standing on the shop scene's floor):
// "Continue" is pressed on the title and frames run until the shop is
// playable: the shop scene built, the slot read and applied, the layout
// rebuilt through both of its stages (every object, its contents, boxes,
// boxed state), the loading screen gone and saving allowed.
//
// The flow waits on purpose on its way: 2 s behind the loading screen before
// the scene change, 0.0001 s and 0.1 s around reading the slot, 0.05 s and
// 0.5 s before the two stages of the rebuild, 1.1 s while the loading screen
// closes. Those waits are skipped here, not shortened: every frame advances
// game time by 0.5 s, so each wait ends with the frame after it began (about
// a dozen frames in all instead of about 230 at 60 frames a second), and
// physics takes one fixed step of 0.5 s per frame instead of 25 steps of
// 0.02 s. What such a frame costs
// when it does nothing but let time pass (updates, one physics step, the
// UI) is still counted, so the figure is a little above the work of getting
// there: building the scene, reading and applying the slot, spawning the
// layout, both stages and the listeners of the loaded game. Goal: under
// 1.5 s.
//
// Counters: frames (run in all) and shop_frames (of them in the shop scene);
// objects, the objects the rebuild spawned (cards included); items, the shop
// items on the shelves afterwards; shop_frame_ms, one ordinary frame (1/60 s,
// the real fixed step) of the playable shop, for scale.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "FullSizeSave.h"
#include "ShopFlowState.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameInfo.h"
#include "core/TitleScreen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "scenes/SceneRegistry.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

namespace {

using bench::Settled;
using bench::ShopPlayable;

constexpr float kFrameSeconds = 0.5f;  // game time per frame while the waits are skipped
constexpr int kFrameLimit = 200;       // 100 s of game time: the flow is stuck
constexpr int kOrdinaryFrames = 60;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool InScene(const char* name) { return engine::SceneManager::GetActiveScene().name() == name; }

// Frames of kFrameSeconds with one physics step each, while it lives.
class SkippedWaits {
public:
    SkippedWaits() : fixedStep_(engine::Time::fixedDeltaTime()), longestFrame_(engine::Time::maximumDeltaTime()) {
        engine::Time::set_maximumDeltaTime(kFrameSeconds);
        engine::Time::set_fixedDeltaTime(kFrameSeconds);
    }
    ~SkippedWaits() {
        engine::Time::set_fixedDeltaTime(fixedStep_);
        engine::Time::set_maximumDeltaTime(longestFrame_);
    }

private:
    float fixedStep_;
    float longestFrame_;
};

struct Run {
    int frames = -1;     // -1: not done within the limit
    int shopFrames = 0;  // of them, frames that began in the shop scene
};

template <class Done>
Run RunUntil(Done done) {
    Run run;
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        if (InScene(GameBuilder::kShopScene)) ++run.shopFrames;
        engine::Runtime::Get().Step(kFrameSeconds);
        if (done()) {
            run.frames = frame;
            return run;
        }
    }
    return run;
}

// A fresh run of the game with the full-size save in slot 0, at the title.
class SavedGameAtTitle {
public:
    SavedGameAtTitle() {
        engine::Log::SetConsoleEnabled(false);
        engine::Runtime::Shutdown();
        engine::StaticReset::ResetAll();
        engine::Runtime::Create();
        folder_ = std::filesystem::temp_directory_path() / ("cardshop-title-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::Paths::SetPersistentDataOverride(folder_.string());

        bench::FillFullSizeStore();
        bench::PlaceFullSizeLayoutOnShopFloor();
        const bool saved = GameInfo::Ins->StoreGameInfo(0);

        scenes::RegisterAll();
        engine::SceneManager::LoadScene(scenes::kBootScene);
        SkippedWaits skipped;
        atTitle_ = saved && RunUntil([] { return Settled(GameBuilder::kTitleScene); }).frames > 0;
    }
    ~SavedGameAtTitle() {
        engine::Runtime::Shutdown();
        engine::StaticReset::ResetAll();
        engine::Paths::SetPersistentDataOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    bool ready() const { return atTitle_; }

    // Back to the title without saving, for the next round.
    static bool BackToTitle() {
        SkippedWaits skipped;
        GameBuilder::Ins->LoadGameScene(GameBuilder::kTitleScene, -1);
        return RunUntil([] { return Settled(GameBuilder::kTitleScene); }).frames > 0;
    }

private:
    std::filesystem::path folder_;
    bool atTitle_ = false;
};

void BM_TitleToPlayableShop(benchmark::State& state) {
    SavedGameAtTitle game;
    if (!game.ready()) {
        state.SkipWithError("the full-size save or the title did not come up");
        return;
    }
    double ordinarySeconds = 0.0;
    Run run;
    for (auto _ : state) {
        {
            SkippedWaits skipped;
            TitleScreen::Instance->OnPressLoadGame();
            run = RunUntil(ShopPlayable);
        }
        if (run.frames < 0) {
            state.SkipWithError("the shop did not become playable");
            return;
        }
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(ShopObjectManager::Instance()->spawnCounter);
        state.counters["items"] = static_cast<double>(engine::FindObjectsOfType<ShopItem>().size());
        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < kOrdinaryFrames; ++frame) engine::Runtime::Get().Step(1.0f / 60.0f);
        ordinarySeconds += SecondsSince(start) / kOrdinaryFrames;
        const bool back = SavedGameAtTitle::BackToTitle();
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("the title did not come back");
            return;
        }
    }
    state.counters["frames"] = run.frames;
    state.counters["shop_frames"] = run.shopFrames;
    state.counters["shop_frame_ms"] = ordinarySeconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TitleToPlayableShop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
