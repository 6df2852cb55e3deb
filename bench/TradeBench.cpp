// Setting up a card trade with a customer.
//   BM_TradeSetup/swap: PokerTrade::InteractWithShopper for a swap whose
//     customer card is the dearest of a 175-monster base set (2,100 cards):
//     no card lies within 0.75..1.5 or 0.35..2 times its price, so both
//     passes find nothing and every one of the bounded random rolls is made.
// Goal: at most 3 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench/BenchGame.h"
#include "cards/PokerTrade.h"
#include "checkout/CardPriceRecord.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "shop/GameDataCatalog.h"

namespace {

constexpr int kMonsters = 175;

// A new game whose base set is the first `monsters` monsters of the main list.
bool StartGameWithBaseSetOf(int monsters) {
    if (!bench::StartNewGame()) return false;
    MonsterDataAsset& data = GameDataCatalog::Instance()->monsterData;
    if (static_cast<int>(data.mainMonsters.size()) < monsters) return false;
    data.baseMonsterIds.clear();
    for (int m = 0; m < monsters; ++m) data.baseMonsterIds.push_back(data.mainMonsters[size_t(m)].monsterId);
    GameState::NewGameReset(false);
    return true;
}

void BM_TradeSetup(benchmark::State& state) {
    if (!StartGameWithBaseSetOf(kMonsters)) {
        state.SkipWithError("designer data");
        return;
    }
    GameState::ShopLevel = 40;  // swaps possible
    constexpr int kDearest = 1000;
    for (CardPriceRecord& r : GameState::CardMarketVelloran) {
        r.basePrice = 1.0f;
        r.percentChange = 0.0f;
    }
    GameState::CardMarketVelloran.at(kDearest).basePrice = 1000.0f;
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    PokerTrade* trade = BuildPokerTrade(&canvas->transform());
    auto source = std::make_unique<engine::ScriptedRandom>(3u);
    engine::ScriptedRandom* draws = source.get();
    engine::Random::SetSource(std::move(source));
    for (auto _ : state) {
        draws->PushInt(0);         // a swap
        draws->PushInt(249);       // not Ghost
        draws->PushInt(99);        // not Destiny
        draws->PushInt(kDearest);  // the customer's card
        benchmark::DoNotOptimize(trade->InteractWithShopper(nullptr, std::nullopt));
    }
    if (!(trade->isDeal && GameState::GetCardIndex(trade->offerCard) == kDearest))
        state.SkipWithError("the set-up was not the swap of the dearest card");
    bench::StopGame();
}
BENCHMARK(BM_TradeSetup)->Name("BM_TradeSetup/swap")->Unit(benchmark::kMillisecond);

}  // namespace
