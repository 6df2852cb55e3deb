// The new-game reset: the store in the state of a brand-new shop.
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/GameInfo.h"

namespace {

// Adds to whatever the list already holds, so a list that must end up with exactly count entries
// has to be cleared first. The value has its own type parameter, which lets one template serve the
// numeric, bool and record lists.
template <class T, class V>
void Append(std::vector<T>& list, int count, const V& value) {
    list.insert(list.end(), static_cast<size_t>(count), value);
}

// One card family: owned counts, collected flags, selling prices, market records.
void ResetCardFamily(std::vector<int>& counts, std::vector<bool>& collected, std::vector<float>& prices,
                     std::vector<CardPriceRecord>& market) {
    // All four lists are emptied first because Append only adds; a second new game would otherwise
    // double their length.
    counts.clear();
    collected.clear();
    prices.clear();
    market.clear();
    CardPriceRecord fresh;
    // Gives the record an empty history rather than none, and the Append below copies that state
    // into each market entry.
    fresh.percentHistory.emplace();
    Append(counts, GameState::kCardListSize, 0);
    Append(collected, GameState::kCardListSize, false);
    Append(prices, GameState::kCardListSize, 0.0f);
    Append(market, GameState::kCardListSize, fresh);
}

}  // namespace

// Scalars are overwritten in place, while lists are cleared and then, where the game looks entries
// up by position, refilled to a fixed length. A new list with a fixed length needs both steps
// here, or entries of the former shop stay in front of the fresh ones.
void GameState::NewGameReset(bool isRebornReset) {
    (void)isRebornReset;  // every caller passes false

    SetShopName(std::string());
    ResetMarker = true;
    AlbumSortMethods.clear();

    TutorialStep = 0;
    TutorialSubStep = 0;
    TutorialProgress.clear();

    // Written directly and then announced below through SetMoneyEvent. The store's own handler for
    // that event sets the same amount again and also forgets undelivered purchases, so spending of
    // the former shop does not reduce the new balance.
    Money = 1000.0f;
    Fame = 0;
    TutorialFinished = false;
    GhostInfoSeen = false;
    ShopRoomCount = 0;
    WarehouseRoomCount = 0;
    WarehouseUnlocked = false;
    TodayReport.Reset();

    // Listeners such as the HUD follow the new values.
    EventBus::Raise<SetMoneyEvent>(Money);
    EventBus::Raise<SetFameEvent>(0);

    DayCycleState.reset();  // the day clock starts from its own defaults
    CurrentEventFormat = EventFormat::Standard;
    PendingEventFormat = EventFormat::None;
    CurrentEventExpansion = CardExpansion::Velloran;
    PendingEventExpansion = CardExpansion::Velloran;

    SaveTime = SaveClock::now();

    LifetimeReport.Reset();
    CardPriceHistoryStarted = false;
    ShopSignOpen = false;
    ShopOpenedToday = false;
    WarehouseSwitchOn = false;
    ItemPriceHistoryStarted = false;
    LifetimeFame = 0;
    DayIndex = 0;
    ShopExp = 0;
    // Level 0 is the first level; GetExpToNextLevel asks for 250 experience there, as both level
    // terms are zero.
    ShopLevel = 0;

    DayReportHistory.clear();
    // The saved layout lists have to be emptied before the layout hook at the end runs, because
    // that hook writes the standing layout into the store and a later clear would erase it.
    SavedItemShelves.clear();
    SavedWarehouseShelves.clear();
    SavedPackageBoxes.clear();
    SavedInteractableObjects.clear();
    SavedCardShelves.clear();
    SavedPlayTables.clear();
    SavedAutoCleansers.clear();
    SavedWorkbenches.clear();
    SavedCashCounters.clear();
    SavedCustomers.clear();
    SavedWorkers.clear();
    Reviews.clear();
    Bills.clear();
    HandCards.clear();
    HandItems.clear();
    PendingDeliveries.clear();

    // Refills the list emptied near the top, so each album sort setting starts as sorting by
    // price.
    Append(AlbumSortMethods, kAlbumSortMethodCount, kAlbumSortByPrice);

    // Each card family has its own four lists, passed in the order counts, collected, prices,
    // market. A family without a call here would carry its cards into the new game.
    ResetCardFamily(CardCountsVelloran, CardCollectedVelloran, CardPricesVelloran, CardMarketVelloran);
    ResetCardFamily(CardCountsDestiny, CardCollectedDestiny, CardPricesDestiny, CardMarketDestiny);
    ResetCardFamily(CardCountsGhost, CardCollectedGhost, CardPricesGhost, CardMarketGhost);
    ResetCardFamily(CardCountsGhostDimension, CardCollectedGhostDimension, CardPricesGhostDimension,
                    CardMarketGhostDimension);
    ResetCardFamily(CardCountsCogstride, CardCollectedCogstride, CardPricesCogstride, CardMarketCogstride);
    ResetCardFamily(CardCountsMythwander, CardCollectedMythwander, CardPricesMythwander, CardMarketMythwander);
    ResetCardFamily(CardCountsPawtrade, CardCollectedPawtrade, CardPricesPawtrade, CardMarketPawtrade);

    ItemLicenseUnlocked.clear();
    ItemReservedCounts.clear();
    ItemStockCounts.clear();
    ItemPrices.clear();
    ItemAverageCosts.clear();
    ItemBaseCosts.clear();
    ItemBaseMarketPrices.clear();
    ItemMarketPercents.clear();
    ItemPriceHistories.clear();
    EventFees.clear();
    EventBaseFees.clear();
    EventFeeMarkups.clear();
    ReservedCounts.clear();
    // Has to stand between the clear above and the Append below. The list ends up with
    // kItemListSize + 1 entries, of which only position 0 is true.
    ItemLicenseUnlocked.push_back(true);  // the first restock row is licensed from the start
    WorkerHired.clear();
    AchievementUnlocked.clear();

    Append(ReservedCounts, kSmallListSize, 0);
    Append(EventFees, kSmallListSize, 0.0f);
    Append(EventBaseFees, kSmallListSize, 0.0f);
    Append(EventFeeMarkups, kSmallListSize, 0.0f);
    Append(WorkerHired, kSmallListSize, false);
    Append(AchievementUnlocked, kSmallListSize, false);

    // As the history already exists here, RecordDailyItemPriceHistory can add its first value
    // without creating one.
    PriceHistory emptyHistory;
    emptyHistory.history.emplace();
    Append(ItemLicenseUnlocked, kItemListSize, false);
    Append(ItemStockCounts, kItemListSize, 0);
    Append(ItemPrices, kItemListSize, 0.0f);
    Append(ItemAverageCosts, kItemListSize, 0.0f);
    Append(ItemBaseCosts, kItemListSize, 0.0f);
    Append(ItemBaseMarketPrices, kItemListSize, 0.0f);
    // The length of this list also sets how many items RecordDailyItemPriceHistory walks through,
    // so it should match the length of ItemPriceHistories.
    Append(ItemMarketPercents, kItemListSize, 0.0f);
    Append(ItemPriceHistories, kItemListSize, emptyHistory);
    Append(ItemReservedCounts, kItemListSize, 0);

    BundleKeepAmount = 4;
    BundleMaxPrice = 0.5f;
    BundleRarity = MonsterRarity::None;
    BundleExpansion = CardExpansion::Velloran;
    ReviewCount = 0;
    AverageReviewRating = 0.0f;
    ExtraMonsterTypes.clear();

    // The shop-object registry (when the shop has one) writes the layout
    // standing in the shop, a new game's floor, into the store.
    if (GameInfo::onLayoutReset) GameInfo::onLayoutReset();
}
