#pragma once
// MarketPriceManager: moves the market once per game day and keeps the
// play-event fees.
//
// Every market price is a base price (generated once by the restock manager)
// scaled by a percent; this manager changes only the percents, all kept in
// GameState and saved with the slot:
// - On NewDayStartedEvent: the trends of the current play-event format (a
//   rising and a falling category, random categories resolved first), the
//   random swings, the mean reversion of items and of the card expansions
//   Velloran, Destiny, Ghost, Mythwander, Cogstride, Pawtrade (in that
//   order), then one history entry per item and card. When the rising and
//   falling categories resolve to the same one, that day has no trend and no
//   swing. The day's move uses the format of the day that has just ended.
// - On GameLoadedEvent: while the base fee of format 0 is still 0 (a new
//   game), every format's base fee comes from the format rows, its markup is
//   0 and its fee the market fee. A loaded game keeps its fees.
//
// Percent additions go through the store's adders, which clamp to -80 .. 200
// after each addition. Expansions without price records (Snackquest) and
// None change nothing. Every draw goes through engine::Random, in the order
// the steps are written below, so tests can script them.
#include "cards/CardData.h"
#include "core/NewSingleton.h"
#include "core/TextDataAsset.h"  // PriceChangeType

class GameLoadedEvent;
class NewDayStartedEvent;

class MarketPriceManager : public NewSingleton<MarketPriceManager> {
    ENGINE_COMPONENT(MarketPriceManager)

    // Bounds of a random daily change, in percent points.
    float minChange = 0.2f;
    float maxChange = 5.0f;
    // One bound of a mean-reversion step (the other is -p / 2.1 or |p| / 2.1).
    float minReversion = 5.0f;

    // 0 for None; otherwise base + base x markup / 100, rounded half to even
    // to a whole money unit.
    static float GetMarketEventFee(EventFormat gameEventFormat);
    // 0 for None; otherwise the fee the player charges for that format.
    static float GetEventFee(EventFormat gameEventFormat, bool preventZero = false);
    static void SetEventFee(EventFormat gameEventFormat, float price);

    // Fee set-up (see above).
    static void InitEventFees();

    // The day's change: trends, reversion, history (see above).
    void ApplyDailyChange();
    void ApplyDailyTrends();
    void ApplyMeanReversion();
    void ApplyCardMeanReversion(CardExpansion expansionType);
    void ApplyCardTrend(CardExpansion expansionType, PriceChangeType priceChangeType, bool isIncrease);
    // RandomRarityPackCard, NoneCommonPackCard, RandomElement, RandomBorder and
    // RandomEffect become one of their members (one uniform draw each;
    // RandomEffect picks a random group, then a member of it); every other
    // value stays itself.
    static PriceChangeType ResolvePriceChangeType(PriceChangeType priceChangeType);

    void OnEnable() override;
    void OnDisable() override;
    void OnGameLoaded(const GameLoadedEvent& evt);
    void OnNewDayStarted(const NewDayStartedEvent& evt);

private:
    // The reversion step of one percent p (0 when none is drawn).
    float ReversionStep(float p) const;
};
