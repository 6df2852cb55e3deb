// One ordinary frame of a stocked shop: the full-size save of FullSizeSave.h
// (300 placed objects, 3,840 items on the shelves) is loaded through the
// title into the shop scene as a player would ("Continue"), the shop is left
// to settle for a few seconds of play, and then each iteration is one frame
// of 1/60 s: input, the fixed steps it owes (the real 0.02 s physics step,
// so five frames in six take one), updates, routines, late updates, the UI
// and the end of the frame. Goal: under 8 ms.
//
// Counters: items, the shop items in the scene; colliders and bodies, what
// the physics world holds; physics_steps, fixed steps per frame on average.
#include <benchmark/benchmark.h>
#include <unistd.h>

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
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "scenes/SceneRegistry.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

namespace {

using bench::Settled;
using bench::ShopPlayable;

constexpr float kFrame = 1.0f / 60.0f;
// Frames at most to reach the title or the playable shop (the flow's own
// waits come to about four seconds).
constexpr int kFlowFrameLimit = 60 * 30;
// Play before measuring: items that were put on shelves come to rest, the
// loading screen's fade and the first routines are over.
constexpr int kSettleFrames = 60 * 5;

template <class Done>
bool StepUntil(Done done) {
    for (int frame = 0; frame < kFlowFrameLimit; ++frame) {
        engine::Runtime::Get().Step(kFrame);
        if (done()) return true;
    }
    return false;
}

// A fresh run of the game with the full-size save in slot 0, loaded from the
// title into a playable shop.
class StockedShop {
public:
    StockedShop() {
        engine::Log::SetConsoleEnabled(false);
        engine::Runtime::Shutdown();
        engine::StaticReset::ResetAll();
        engine::Runtime::Create();
        folder_ = std::filesystem::temp_directory_path() / ("cardshop-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::Paths::SetPersistentDataOverride(folder_.string());

        bench::FillFullSizeStore();
        bench::PlaceFullSizeLayoutOnShopFloor();
        if (!GameInfo::Ins->StoreGameInfo(0)) return;
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(scenes::kBootScene);
        if (!StepUntil([] { return Settled(GameBuilder::kTitleScene); })) return;
        TitleScreen::Instance->OnPressLoadGame();
        if (!StepUntil(ShopPlayable)) return;
        for (int frame = 0; frame < kSettleFrames; ++frame) engine::Runtime::Get().Step(kFrame);
        ready_ = ShopPlayable();
    }
    ~StockedShop() {
        engine::Runtime::Shutdown();
        engine::StaticReset::ResetAll();
        engine::Paths::SetPersistentDataOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    bool ready() const { return ready_; }

private:
    std::filesystem::path folder_;
    bool ready_ = false;
};

void BM_StockedShopFrame(benchmark::State& state) {
    StockedShop shop;
    if (!shop.ready()) {
        state.SkipWithError("the full-size save did not load into a playable shop");
        return;
    }
    const double fixedBefore = engine::Time::fixedTime();
    for (auto _ : state) engine::Runtime::Get().Step(kFrame);
    const double steps = (engine::Time::fixedTime() - fixedBefore) / engine::Time::fixedDeltaTime();
    state.counters["items"] = static_cast<double>(engine::FindObjectsOfType<ShopItem>().size());
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    state.counters["colliders"] = world ? static_cast<double>(world->colliderCount()) : 0.0;
    state.counters["bodies"] = world ? static_cast<double>(world->bodyCount()) : 0.0;
    state.counters["physics_steps"] = steps / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StockedShopFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace
