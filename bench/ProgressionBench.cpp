// Progression: rolling the cards of a pack, one frame of the shop HUD, and
// opening the day report on a full-size game.
//   BM_PackRoll/<pack type>: PackCardRoll::RollPack on the shipped monster
//     data at shop level 2 (the Ghost bonus can come); counter allocs_per_pack.
//   BM_HudFrame: one runtime frame of a scene holding only the HUD and the
//     day clock, with both popup queues busy (a sale and an experience gain
//     every frame) and the clock ticking; counter allocs_per_frame.
//   BM_DayReportOpen: DayReportScreen::ShowReport on the full-size store,
//     the autosave included (compare with BM_SaveStore of the same run).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllocCounter.h"
#include "bench/BenchGame.h"
#include "FullSizeSave.h"

#include "cards/PackCardRoll.h"
#include "checkout/DayReportScreen.h"
#include "core/CountUpNumberText.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/GameHud.h"
#include "shop/GameDataCatalog.h"

namespace {

void BM_PackRoll(benchmark::State& state) {
    if (!bench::StartNewGame()) {
        state.SkipWithError("designer data");
        return;
    }
    const auto type = static_cast<CollectionPackType>(state.range(0));
    // The three fields set next replace what the new game holds, so the roll conditions stay the
    // same whatever the starting values are.
    PackRollStoreView store = PackRollStoreView::FromGameState();
    store.shopLevel = 2;
    store.tutorialStep = 20;
    store.lifetimePacksOpened = 1;
    const MonsterDataAsset& monsters = GameDataCatalog::Instance()->monsterData;
    // One roller serves the warm-up and all timed packs. Making it inside the loop would count the
    // first growth of its lists for every pack.
    PackCardRoll roll;
    engine::Random::Seed(11u);
    roll.RollPack(type, monsters, store);  // the lists and pools take their room
    uint64_t allocations = 0;
    for (auto _ : state) {
        // The counter is read right before and right after the roll, so only allocations made
        // during RollPack are added.
        const uint64_t before = bench::AllocationCount();
        const bool seven = roll.RollPack(type, monsters, store);
        allocations += bench::AllocationCount() - before;
        // Using the result keeps the compiler from treating the roll's outcome as unneeded.
        benchmark::DoNotOptimize(seven);
    }
    state.counters["allocs_per_pack"] = double(allocations) / double(state.iterations());
    bench::StopGame();
}
// The enum values travel as plain integers and are cast back to CollectionPackType at the top of
// the benchmark. A further pack type needs only another Arg line.
BENCHMARK(BM_PackRoll)
    ->ArgName("pack_type")
    ->Arg(int(CollectionPackType::BasicCardPack))
    ->Arg(int(CollectionPackType::LegendaryCardPack))
    ->Arg(int(CollectionPackType::DestinyEpicCardPack))
    ->Arg(int(CollectionPackType::GhostPack))
    ->Arg(int(CollectionPackType::PawtradePack))
    ->Unit(benchmark::kMicrosecond);

// Gives each label its own object, since the HUD holds a separate text for every field.
engine::Text* NewText(const char* name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
}

void BM_HudFrame(benchmark::State& state) {
    if (!bench::StartNewGame()) {
        state.SkipWithError("designer data");
        return;
    }
    // The bus has to exist before GameLoadedEvent is raised further down.
    engine::GameObject::Create("EventBus")->AddComponent<EventBus>();
    GameState::ShopOpenedToday = true;
    DayTimeManager::Instance();
    engine::GameObject* root = engine::GameObject::Create("Hud");
    // The root stays inactive until every text, the group and the bar are assigned. Activated
    // earlier, the HUD could start up with fields still null.
    root->SetActive(false);
    engine::Transform* t = &root->transform();
    auto* hud = root->AddComponent<GameHud>();
    hud->hudGroup = root->AddComponent<engine::CanvasGroup>();
    hud->hudContent = engine::GameObject::Create("Content", t);
    hud->moneyText = NewText("Money", t);
    hud->clockText = NewText("Clock", t);
    hud->amPmText = NewText("AmPm", t);
    hud->dayText = NewText("Day", t);
    hud->levelText = NewText("Level", t);
    hud->xpText = NewText("Xp", t);
    hud->moneyPopupText = NewText("MoneyPopup", t);
    hud->xpPopupText = NewText("XpPopup", t);
    hud->nextDayPromptText = NewText("Prompt", t);
    hud->xpBarFill = engine::GameObject::Create("Fill", t)->AddComponent<engine::Image>();
    root->SetActive(true);
    // Raised only after the HUD is active, so that it can react to the event. The step that
    // follows gets first-frame work out of the way before timing begins.
    EventBus::Raise<GameLoadedEvent>();
    engine::Runtime::Get().Step(1.0f / 60.0f);
    // Both queues stay busy: a popup every frame, shown one a second.
    const AddCoinEvent sale(12.5f, false);
    const AddShopExpEvent exp(3, false);
    // Each pass adds one entry to both queues, so they start out with equal loads.
    for (int i = 0; i < 600; ++i) {
        hud->OnAddCoin(sale);
        hud->OnAddShopExp(exp);
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        engine::Runtime::Get().Step(1.0f / 60.0f);
        allocations += bench::AllocationCount() - before;
        // Only the money queue is tested, because both queues are always filled together. At 7
        // waiting entries the refill brings it to 607. The refill runs with the clock stopped and
        // after the second allocation reading, so it affects neither result.
        if (hud->moneyPopupQueue.size() < 8) {
            state.PauseTiming();
            for (int i = 0; i < 600; ++i) {
                hud->OnAddCoin(sale);
                hud->OnAddShopExp(exp);
            }
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    // Shows that the queue still held work at the end; 0 would mean that some frames ran without a
    // waiting popup.
    state.counters["money_popups_waiting"] = double(hud->moneyPopupQueue.size());
    bench::StopGame();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_DayReportOpen(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::Shutdown();
    engine::StaticReset::ResetAll();
    engine::Runtime::Create();
    // The process id in the name keeps two benchmark processes running at once from writing into
    // each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cardshop-report-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Set before the store is filled and the report opened, so the autosave lands in the temporary
    // folder and not among a player's own saves.
    engine::Paths::SetPersistentDataOverride(folder.string());
    bench::FillFullSizeStore();
    auto* builder = engine::GameObject::Create("GameBuilder")->AddComponent<GameBuilder>();
    // This flag and canSave are set before the first ShowReport, whose timing is meant to include
    // the autosave.
    builder->isInGame = true;
    FormatUtility::canSave = true;
    engine::GameObject* root = engine::GameObject::Create("Report");
    // As with the HUD, the screen is activated only once its group and rows are in place.
    root->SetActive(false);
    auto* screen = root->AddComponent<DayReportScreen>();
    screen->reportGroup = root->AddComponent<engine::CanvasGroup>();
    // The screen gets exactly kRowCount rows. Each row's text sits on the same object and is
    // assigned before the row is handed over.
    for (int i = 0; i < DayReportScreen::kRowCount; ++i) {
        engine::GameObject* g = engine::GameObject::Create("Row", &root->transform());
        auto* row = g->AddComponent<CountUpNumberText>();
        row->text = g->AddComponent<engine::Text>();
        screen->rows.emplace_back(row);
    }
    root->SetActive(true);
    for (auto _ : state) {
        // The call is static and takes no screen, so the one built above must be active by now.
        DayReportScreen::ShowReport();
        state.PauseTiming();
        screen->isShowing = false;  // closed without archiving, ready for the next opening
        state.ResumeTiming();
    }
    engine::Paths::SetPersistentDataOverride("");
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing, so StopGame
    // still runs.
    std::filesystem::remove_all(folder, ec);
    bench::StopGame();
}
// Wall-clock time is used because saving waits on the disk, and CPU time would leave that wait
// out.
BENCHMARK(BM_DayReportOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
