// The pack reveal's own logic: one Basic pack at a time opened in the shop
// scene (its pack view, value panel and seven card visuals as the scene
// builds them), from the lift-in through the automatic card-by-card reveal
// to the finishing step, stepped at 60 frames a second with the open button
// held (so every wait for a tap is answered). One pack is opened untimed
// first; then each iteration opens one pack and times only the opener's
// and the value panel's frame steps.
// The art cache is filled first with every art the pack can show (in its
// own folder), as it is once the shop has shown each card: fetching art is
// BM_ArtCacheFetch's part.
// - BM_PackRevealFrames: the reported time is per frame. Goal: at most
//   50 us on average, and no allocation per revealed card after the first
//   pack: allocs_per_pack (heap allocations of a whole pack after the
//   first) stays below the seven cards a pack reveals, else the benchmark
//   reports an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "AllocCounter.h"

#include "cards/MonsterData.h"
#include "cards/PackOpeningManager.h"
#include "cards/PackValuePanel.h"
#include "cards/RemoteTextureCache.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopTemplates.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 120;
constexpr int kCardsPerPack = 7;

// Asks the cache for the art of every monster a pack of that expansion can
// hold and waits for the transfers; the number of arts in the cache.
size_t FillArtCache(CardExpansion expansion) {
    RemoteTextureCache* cache = RemoteTextureCache::Instance();
    if (!cache) return 0;
    for (MonsterType monster : GameDataCatalog::GetMonsterIdList(expansion))
        if (const MonsterData* record = GameDataCatalog::GetMonsterData(monster))
            cache->GetSprite(record->GetArtName(expansion));
    while (cache->transferCount() > 0) cache->PollTransfers();
    return cache->cache.size();
}

struct PackRun {
    int frames = 0;
    double seconds = 0.0;
    uint64_t allocations = 0;  // from the opening's start to its end
};

PackRun OpenOnePack(PackOpeningManager& opener, PackValuePanel* panel) {
    PackRun run;
    ShopItem* pack = ShopItemPool::TakeItem(nullptr);
    if (!pack) return run;
    const ShopTemplates::ItemVisual visual = ShopTemplates::GetItemVisual(ItemType::BasicCardPack);
    pack->SetupItem(visual.mesh, visual.material, ItemType::BasicCardPack, visual.meshSecondary,
                    visual.materialSecondary);
    const uint64_t before = bench::AllocationCount();
    opener.StartOpenPack(pack);
    opener.holding = true;
    const auto start = std::chrono::steady_clock::now();
    while (opener.isOpening && run.frames < kFrameLimit) {
        opener.Step(kFrame);
        if (panel) panel->StepCount(kFrame);
        ++run.frames;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.allocations = bench::AllocationCount() - before;
    return run;
}

void BM_PackRevealFrames(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    const std::string folder = (std::filesystem::temp_directory_path() / "cardshop-bench-pack").string();
    std::filesystem::remove_all(folder);
    engine::Paths::SetPersistentDataOverride(folder);
    engine::Runtime::Create();
    engine::Random::Seed(24);
    if (!GameDataCatalog::LoadDesignerData()) {
        state.SkipWithError("designer data");
        return;
    }
    GameState::NewGameReset(false);
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(cardgame::kSceneName);
    engine::Runtime::Get().Step(kFrame);
    PackOpeningManager* opener = PackOpeningManager::Instance();
    PackValuePanel* panel = opener ? opener->valuePanel.Get() : nullptr;
    if (!opener || !panel) {
        state.SkipWithError("no pack view in the shop scene");
        return;
    }
    const CardExpansion expansion =
        GameDataCatalog::GetPackExpansion(GameDataCatalog::GetCollectionPackOfItem(ItemType::BasicCardPack));
    if (FillArtCache(expansion) == 0) {
        state.SkipWithError("no card art reached the cache");
        return;
    }
    GameBuilder::autoOpenPack = true;
    GameBuilder::quickPackOpen = GameBuilder::stopAtNewCards = false;
    OpenOnePack(*opener, panel);  // the first pack makes what the reveal reuses

    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const PackRun run = OpenOnePack(*opener, panel);
        allocations += run.allocations;
        frames += run.frames;
        state.SetIterationTime(run.frames > 0 ? run.seconds / run.frames : 0.0);
    }
    const double perPack = double(allocations) / double(state.iterations());
    state.counters["frames_per_pack"] = double(frames) / double(state.iterations());
    state.counters["allocs_per_pack"] = perPack;
    GameBuilder::autoOpenPack = false;
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    engine::Paths::SetPersistentDataOverride("");
    std::filesystem::remove_all(folder);
    if (perPack >= kCardsPerPack) state.SkipWithError("the reveal allocates for every card it shows");
}
BENCHMARK(BM_PackRevealFrames)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace
