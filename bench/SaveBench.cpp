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

#include "core/CSaveLoad.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "engine/core/Runtime.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kSlot = 1;

void FillFullSizeStore() {
    GameState::NewGameReset(false);
    GameState::SetShopName(std::string("Benchmark Cards"));
    GameState::Money = 123456.78f;
    GameState::ShopLevel = 42;
    GameState::DayIndex = 180;
    auto fillFamily = [](std::vector<int>& counts, std::vector<bool>& collected, std::vector<float>& prices,
                         std::vector<CardPriceRecord>& market, int seed) {
        for (size_t i = 0; i < counts.size(); ++i) {
            counts[i] = static_cast<int>((i * 7 + seed) % 13);
            collected[i] = (i + seed) % 3 != 0;
            prices[i] = 0.25f + static_cast<float>(i % 400) * 1.37f;
            CardPriceRecord& r = market[i];
            r.basePrice = 0.1f + static_cast<float>((i * 31 + seed) % 9000) * 0.173f;
            r.percentChange = -80.0f + static_cast<float>((i * 17) % 2800) * 0.1f;
            r.percentHistory.emplace();
            for (int d = 0; d < 30; ++d) r.percentHistory->push_back(-50.0f + static_cast<float>((i + d * 13) % 997) * 0.2371f);
        }
    };
    fillFamily(GameState::CardCountsVelloran, GameState::CardCollectedVelloran, GameState::CardPricesVelloran,
               GameState::CardMarketVelloran, 1);
    fillFamily(GameState::CardCountsDestiny, GameState::CardCollectedDestiny, GameState::CardPricesDestiny,
               GameState::CardMarketDestiny, 2);
    fillFamily(GameState::CardCountsGhost, GameState::CardCollectedGhost, GameState::CardPricesGhost,
               GameState::CardMarketGhost, 3);
    fillFamily(GameState::CardCountsGhostDimension, GameState::CardCollectedGhostDimension,
               GameState::CardPricesGhostDimension, GameState::CardMarketGhostDimension, 4);
    fillFamily(GameState::CardCountsCogstride, GameState::CardCollectedCogstride, GameState::CardPricesCogstride,
               GameState::CardMarketCogstride, 5);
    fillFamily(GameState::CardCountsMythwander, GameState::CardCollectedMythwander, GameState::CardPricesMythwander,
               GameState::CardMarketMythwander, 6);
    fillFamily(GameState::CardCountsPawtrade, GameState::CardCollectedPawtrade, GameState::CardPricesPawtrade,
               GameState::CardMarketPawtrade, 7);

    for (size_t i = 0; i < GameState::ItemPriceHistories.size(); ++i) {
        GameState::ItemPrices[i] = 1.5f + static_cast<float>(i) * 0.31f;
        GameState::ItemMarketPercents[i] = static_cast<float>(i % 50) - 20.0f;
        for (int d = 0; d < 30; ++d) GameState::ItemPriceHistories[i].history->push_back(static_cast<float>((i + d) % 77) * 0.9f);
    }
    for (int d = 0; d < 30; ++d) {
        DayReportData day;
        day.customersVisited = 40 + d;
        day.itemSales = 812.25f + static_cast<float>(d);
        day.purchaseCosts = -300.5f - static_cast<float>(d);
        GameState::DayReportHistory.push_back(day);
    }
    for (int i = 0; i < 50; ++i) {
        ShopReview review;
        review.reviewType = static_cast<ReviewType>(i % 10);
        review.stars = 1 + i % 5;
        review.reviewerName = "Reviewer " + std::to_string(i);
        GameState::Reviews.push_back(review);
    }
    // 300 placed objects: shelves with compartments, boxes, card shelves and
    // the rest as generic objects.
    for (int i = 0; i < 300; ++i) {
        SerializableVector3 p(static_cast<float>(i) * 0.5f, 0.0f, static_cast<float>(i % 17) * 1.25f);
        SerializableQuaternion q(0.0f, 0.70710677f, 0.0f, 0.70710677f);
        switch (i % 5) {
            case 0: {
                ItemShelfSaveData s;
                s.position = p;
                s.rotation = q;
                s.objectType = ObjectType::Shelf;
                for (int c = 0; c < 12; ++c) s.compartments.push_back({static_cast<ItemType>(c % 20), 8});
                GameState::SavedItemShelves.push_back(s);
                break;
            }
            case 1: {
                PackageBoxSaveData b;
                b.contents = {ItemType::BasicCardPack, 32};
                b.position = p;
                b.rotation = q;
                GameState::SavedPackageBoxes.push_back(b);
                break;
            }
            case 2: {
                CardShelfSaveData s;
                s.position = p;
                s.rotation = q;
                s.objectType = ObjectType::CardShelf;
                for (int c = 0; c < 8; ++c) {
                    if (c % 3 == 1) {
                        s.cards.emplace_back();
                    } else {
                        CardData card;
                        card.monsterType = static_cast<MonsterType>(1 + c);
                        card.borderType = c % 6;
                        s.cards.emplace_back(card);
                    }
                }
                GameState::SavedCardShelves.push_back(s);
                break;
            }
            case 3: {
                WarehouseShelfSaveData s;
                s.position = p;
                s.rotation = q;
                s.objectType = ObjectType::WarehouseShelf;
                s.slotItemTypes.assign(8, ItemType::RareCardBox);
                GameState::SavedWarehouseShelves.push_back(s);
                break;
            }
            default: {
                InteractableObjectSaveData o;
                o.position = p;
                o.rotation = q;
                o.objectType = ObjectType::Trashbin;
                GameState::SavedInteractableObjects.push_back(o);
                break;
            }
        }
    }
    CashRegisterStorage counter;
    GameState::SavedCashCounters.push_back(counter);
}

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
        FillFullSizeStore();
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
