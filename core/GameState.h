#pragma once
// GameState: the one store of everything that makes up a running game. Every
// value is a static field that the owning code reads and writes by name; the
// save record is a field-by-field copy of it.
//
// Start values: what the fields hold when the application starts (and after
// engine::StaticReset::ResetAll in tests). NewGameReset puts the store into
// the state of a brand-new shop; the fields marked "kept" below survive it and
// carry over from one game to the next within a run.
//
// GameState is also a manager component (a NewSingleton) that lives in the
// shop scene: creating it registers its SetMoneyEvent listener and resets the
// store to a new game; enabling it registers the money, fame and experience
// listeners, disabling removes them. The static fields outlive the component.
//
// Index-addressed lists (item type, card index, worker slot, event format,
// licence row) are read and written through the checked accessors of
// core/CheckedList.h: an index from saved data can be out of range.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "agents/CustomerSaveData.h"
#include "agents/ShopReview.h"
#include "agents/WorkerSaveData.h"
#include "cards/CardData.h"
#include "checkout/BillData.h"
#include "checkout/CardPriceRecord.h"
#include "checkout/CashRegisterStorage.h"
#include "checkout/DayReportData.h"
#include "core/DayCycleSaveData.h"
#include "core/NewSingleton.h"
#include "core/PriceHistory.h"
#include "phone_ui/TutorialTaskProgress.h"
#include "shop/ItemType.h"
#include "shop/LayoutSaveData.h"
#include "shop/PendingDeliveryData.h"

class SetMoneyEvent;
class AddCoinEvent;
class MoneySpentEvent;
class AddFameEvent;
class SetFameEvent;
class AddShopExpEvent;
class SetShopExpEvent;

class GameState : public NewSingleton<GameState> {
    ENGINE_COMPONENT(GameState)

    using SaveClock = std::chrono::system_clock;

    // --- sizes of the tables a new game builds ------------------------------
    static constexpr int kCardListSize = 2100;
    static constexpr int kItemListSize = 500;
    static constexpr int kSmallListSize = 100;  // event fees, hired flags, achievements, reserved counts
    static constexpr int kAlbumSortMethodCount = 6;
    static constexpr int kAlbumSortByPrice = 2;
    static constexpr int kFameMax = 99999999;
    static constexpr float kMoneyLowerBound = -100000000.0f;

    // --- save bookkeeping ----------------------------------------------------
    static int SaveIndex;                   // kept; +1 per store into the save record
    static int SaveCycle;                   // kept; wraps of SaveIndex
    static SaveClock::time_point SaveTime;  // start: zero (the clock's epoch); new game: now (UTC)
    static std::string LastLoginAccountId;  // kept
    static bool RecordValid;                // kept; start true, never changed
    static bool ResetMarker;                // start true; new game true

    // --- progress ------------------------------------------------------------
    static float Money;       // base currency; new game 1000
    static int Fame;          // 0 .. kFameMax through the events
    static int LifetimeFame;  // sum of all fame changes, unclamped
    static int ShopExp;       // experience inside the current level
    static int ShopLevel;     // 0-based (shown + 1)
    static int DayIndex;      // 0-based (shown + 1)

    // --- shop identity, style and music ---------------------------------------
    // The shop's name: none until the first new-game reset, which makes it "".
    static const std::optional<std::string>& ShopName() { return shopName_; }
    static void SetShopName(std::optional<std::string> shopName) { shopName_ = std::move(shopName); }
    static bool isCustomStyle;       // kept
    static int theme;                // kept
    static int storefrontStyle;      // kept
    static int interiorAreaStyle;    // kept
    static std::string Music_Day;    // kept; start "BGM_ShopDay"
    static std::string Music_Night;  // kept; start "BGM_ShopNight"

    // --- day, rooms and fixtures ---------------------------------------------
    static std::optional<DayCycleSaveData> DayCycleState;  // none: the day clock starts afresh
    static bool ShopSignOpen;
    static bool ShopOpenedToday;
    static bool WarehouseSwitchOn;
    static bool WarehouseUnlocked;
    static int ShopRoomCount;
    static int WarehouseRoomCount;
    static std::vector<BillData> Bills;  // one record per bill type, made on demand

    // --- day report ------------------------------------------------------------
    static DayReportData TodayReport;
    static DayReportData LifetimeReport;
    static std::vector<DayReportData> DayReportHistory;  // at most 30, oldest first

    // --- saved layout (written and rebuilt by the shop-object registry) -------
    static std::vector<ItemShelfSaveData> SavedItemShelves;
    static std::vector<WarehouseShelfSaveData> SavedWarehouseShelves;
    static std::vector<PackageBoxSaveData> SavedPackageBoxes;
    static std::vector<InteractableObjectSaveData> SavedInteractableObjects;
    static std::vector<CardShelfSaveData> SavedCardShelves;
    static std::vector<PlayTableSaveData> SavedPlayTables;
    static std::vector<AutoCleanserSaveData> SavedAutoCleansers;
    static std::vector<WorkbenchSaveData> SavedWorkbenches;
    static std::vector<CashRegisterStorage> SavedCashCounters;  // empty: saving is refused

    // --- paid restock orders still on their way (mirrored by the delivery manager)
    static std::vector<PendingDeliveryData> PendingDeliveries;

    // --- customers, workers and reviews ---------------------------------------
    static std::vector<CustomerSaveData> SavedCustomers;
    static std::vector<WorkerSaveData> SavedWorkers;
    static std::vector<bool> WorkerHired;    // per worker slot; new game 100 x false
    static std::vector<ShopReview> Reviews;  // newest last, at most 50
    static int ReviewCount;
    static float AverageReviewRating;

    // --- player's hands --------------------------------------------------------
    static std::vector<CardData> HandCards;
    static std::vector<ItemType> HandItems;  // front first

    // --- tutorial ---------------------------------------------------------------
    static int TutorialStep;
    static int TutorialSubStep;
    static bool TutorialFinished;
    static std::vector<TutorialTaskProgress> TutorialProgress;

    // --- items and market (indexed by ItemType value) -------------------------
    static std::vector<int> ItemStockCounts;
    static std::vector<float> ItemPrices;  // 0 = not set
    static std::vector<float> ItemAverageCosts;
    static std::vector<float> ItemBaseCosts;
    static std::vector<float> ItemBaseMarketPrices;
    static std::vector<float> ItemMarketPercents;  // -80 .. 200
    static std::vector<PriceHistory> ItemPriceHistories;
    static bool ItemPriceHistoryStarted;
    static std::vector<bool> ItemLicenseUnlocked;  // by restock row; new game true + 500 x false

    // --- play events -------------------------------------------------------------
    static EventFormat CurrentEventFormat;       // start Standard
    static EventFormat PendingEventFormat;       // start None: unchanged
    static CardExpansion CurrentEventExpansion;  // start Velloran
    static CardExpansion PendingEventExpansion;  // start Velloran
    static std::vector<float> EventFees;         // by event format
    static std::vector<float> EventBaseFees;
    static std::vector<float> EventFeeMarkups;

    // --- card collection and card market (indexed by card index) -------------
    static std::vector<int> CardCountsVelloran;
    static std::vector<int> CardCountsDestiny;
    static std::vector<int> CardCountsGhost;
    static std::vector<int> CardCountsGhostDimension;
    static std::vector<int> CardCountsCogstride;
    static std::vector<int> CardCountsMythwander;
    static std::vector<int> CardCountsPawtrade;

    static std::vector<bool> CardCollectedVelloran;
    static std::vector<bool> CardCollectedDestiny;
    static std::vector<bool> CardCollectedGhost;
    static std::vector<bool> CardCollectedGhostDimension;
    static std::vector<bool> CardCollectedCogstride;
    static std::vector<bool> CardCollectedMythwander;
    static std::vector<bool> CardCollectedPawtrade;

    static std::vector<float> CardPricesVelloran;
    static std::vector<float> CardPricesDestiny;
    static std::vector<float> CardPricesGhost;
    static std::vector<float> CardPricesGhostDimension;
    static std::vector<float> CardPricesCogstride;
    static std::vector<float> CardPricesMythwander;
    static std::vector<float> CardPricesPawtrade;

    static std::vector<CardPriceRecord> CardMarketVelloran;
    static std::vector<CardPriceRecord> CardMarketDestiny;
    static std::vector<CardPriceRecord> CardMarketGhost;
    static std::vector<CardPriceRecord> CardMarketGhostDimension;
    static std::vector<CardPriceRecord> CardMarketCogstride;
    static std::vector<CardPriceRecord> CardMarketMythwander;
    static std::vector<CardPriceRecord> CardMarketPawtrade;

    static bool CardPriceHistoryStarted;
    static std::vector<int> AlbumSortMethods;  // by card expansion value; 2 = by price
    static bool GhostInfoSeen;
    static std::vector<int> ExtraMonsterTypes;  // only saved and restored

    // --- workbench bundle settings ----------------------------------------------
    static int BundleKeepAmount;        // start 4
    static float BundleMaxPrice;        // start 0.5
    static MonsterRarity BundleRarity;  // start None
    static CardExpansion BundleExpansion;

    // --- achievements -------------------------------------------------------------
    static std::vector<bool> AchievementUnlocked;  // by position in the achievement list

    // --- carried only for the save record ------------------------------------------
    static std::vector<int> ItemReservedCounts;
    static std::vector<int> ReservedCounts;
    static int ReservedInt;           // kept
    static float ReservedFloatA;      // kept
    static float ReservedFloatB;      // kept
    static std::string ReservedText;  // kept
    static std::string DebugText;     // kept

    // --- new game ---------------------------------------------------------------
    // Every value to its new-game value; the kept fields stay. Every caller
    // passes false; true behaves the same.
    static void NewGameReset(bool isRebornReset);
    // Every field back to its start value (application start; tests).
    static void ResetToStartValues();

    // --- money, fame, experience and level ----------------------------------------
    // Experience needed to pass the current level: (L x 10 + 200) x L + 250.
    static int GetExpToNextLevel();
    // (level / 4 x 50 + 100) x level + 300, integer division.
    static float GetShopRoomExpansionPrice(int level);
    // (level / 2 x 200 + 500) x level + 1000, integer division.
    static float GetWarehouseRoomExpansionPrice(int level);

    // --- spending (core/GameStateSpending.cpp) ----------------------------------------
    // Money moves one frame after a purchase (MoneySpentEvent is applied when
    // the bus delivers it), so purchases test their price against the money
    // not yet spent: Money minus what earlier purchases spent that has not
    // been delivered yet. Every purchase that checks the balance goes through
    // TrySpend; forced payments raise MoneySpentEvent themselves.
    static float GetUnspentMoney();
    // price > GetUnspentMoney(): false and nothing happens. Otherwise raises
    // MoneySpentEvent (price, noLerp false), counts the price as spent until
    // that event is delivered, and returns true.
    static bool TrySpend(float price);

    // --- licences, workers and bills -------------------------------------------------
    static bool IsItemLicenseUnlocked(int index);
    static void UnlockItemLicense(int index);
    static bool IsWorkerHired(int index);
    static void SetWorkerHired(int index, bool isHired);
    // A copy of the first record of that type; when there is none, a new
    // record (that type, 0 days, 0 due) is appended and returned.
    static BillData GetBill(BillType billType);
    // On the first record of that type; nothing when there is none.
    static void SetBill(BillType billType, int dayPassed, float amountToPay);
    // On the first record of that type, when amountToPayChange > 0 or the
    // record's day count >= 1; nothing otherwise or when there is none.
    static void AdjustBill(BillType billType, int dueDayChange, float amountToPayChange);

    // --- items: stock, costs and market (core/GameStateMarket.cpp) -----------------
    // Item lists are indexed by the item type; the getters return 0 for None.
    static constexpr float kMarketPercentMin = -80.0f;
    static constexpr float kMarketPercentMax = 200.0f;
    static constexpr size_t kPriceHistoryDays = 30;

    // The stock count; a negative stored count is first set to 0.
    static int GetItemCount(ItemType itemType);
    // count += amount, then a negative count becomes 0.
    static void AddItemCount(ItemType itemType, int amount);
    // Folds k units bought at unitCost into the average purchase cost, then
    // adds them to the count. Nothing for None.
    static void AddItemStockWithCost(ItemType itemType, int addItemCount, float unitCost);
    // The stored average cost; today's unit cost when it is negative, above
    // 5 x today's market price or not a finite number.
    static float GetItemAverageCost(ItemType itemType);
    // The player's selling price; with preventZero a price of 0 or less
    // falls back to the average cost and then to the market price.
    static float GetItemPrice(ItemType itemType, bool preventZero);
    // Stores the selling price, then raises ItemPriceChangedEvent.
    static void SetItemPrice(ItemType itemType, float price);
    static float GetItemMarketPrice(ItemType itemType);
    static float GetItemUnitCost(ItemType itemType);
    static float GetItemMarketPriceAtPercent(ItemType itemType, float percent);
    // percent += change, clamped to -80 .. 200.
    static void AddItemMarketPercent(ItemType itemType, float percentChange);
    // Appends today's percent of every item type to its history (at most
    // the last 30 days are kept).
    static void RecordDailyItemPriceHistory();

    // --- cards: collection, prices and market (core/GameStateCards.cpp) -------------
    // A card's family (its four lists) is chosen by its expansion and, for
    // Ghost, by isDestiny (the dimension family); Snackquest and None have no
    // family: getters answer 0, false or nothing and setters do nothing.
    // Card operations on a card whose monster is not in its expansion's
    // monster list change nothing and read as 0, with one warning line each.

    // 6 (1 for Ghost), doubled with the foil variants.
    static int GetCardVariantCount(CardExpansion expansionType, bool includeFoilCount);
    // Base .. FullArt by index modulo 6; always FullArt for Ghost.
    static CardBorder GetCardBorderAtIndex(int borderTypeIndex, CardExpansion expansionType);
    // Entry index / 12 (index / 2 for Ghost) of the expansion's monster list;
    // None outside the list.
    static MonsterType GetCardMonsterType(int index, CardExpansion expansionType);
    // borderType + V x position of the monster in its expansion's list, + F
    // for a foil card (V = 12, F = 6; Ghost 2 and 1). A monster missing from
    // the list gives F alone (0 when not foil).
    static int GetCardIndex(const CardData& cardData);
    // The inverse of GetCardIndex for indexes built that way.
    static CardData MakeCardData(int cardIndex, CardExpansion expansionType, bool isDestiny);

    static int GetCardAlbumCount(const CardData& cardData);
    static int GetCardAlbumCountAt(int index, CardExpansion expansionType, bool isDimensionCard);
    // Owned copies += addAmount; the card counts as collected.
    static void AddCardToAlbum(const CardData& cardData, int addAmount);
    // Owned copies -= reduceAmount, without a lower limit (a count that goes
    // below 0 is logged).
    static void RemoveCardFromAlbum(const CardData& cardData, int reduceAmount);
    static void RemoveCardFromAlbumAt(int index, CardExpansion expansionType, bool isDestiny, int reduceAmount);
    // Entries of the family's count list above 0.
    static int CountCollectedCards(CardExpansion expansionType, bool isDimensionCard);
    static int CountAllCollectedCards();
    // Sum over the family of market price x owned copies.
    static float GetAlbumValue(CardExpansion expansionType, bool isDimensionCard);

    static float GetCardPrice(const CardData& cardData);
    // Stores the selling price, then raises CardPriceSetEvent (also for a
    // card that has no family and so stores nothing).
    static void SetCardPrice(const CardData& cardData, float priceSet);
    static void SetCardMarketBasePrice(int cardIndex, CardExpansion expansionType, bool isDestiny, float price);
    // percent += change, clamped to -80 .. 200.
    static void AddCardMarketPercent(int cardIndex, CardExpansion expansionType, bool isDestiny, float percentChange);
    static float GetCardMarketPercent(int cardIndex, CardExpansion expansionType, bool isDestiny);
    // The record's list of past daily percents (at most 30); null without a
    // family, outside the list or when the record has no list.
    static const std::vector<float>* GetCardPriceHistory(int cardIndex, CardExpansion expansionType, bool isDestiny);
    static float GetCardMarketPrice(const CardData& cardData);
    static float GetCardMarketPrice(int index, CardExpansion expansionType, bool isDestiny);
    static float GetCardMarketPriceAt(int index, CardExpansion expansionType, bool isDestiny) {
        return GetCardMarketPrice(index, expansionType, isDestiny);
    }
    static float GetCardMarketPriceAtPercent(int index, CardExpansion expansionType, bool isDestiny, float percent);
    // Appends today's percent of every card record to its history (at most
    // the last 30 days are kept).
    static void RecordDailyCardPriceHistory();

    // The card's value score (an integer shown on card faces).
    static int GetCardBaseValue(const CardData& cardData);
    // Localised "Basic", "First Edition", "Silver Edition", "Gold Edition",
    // "Full Art"; EX is the fixed text "PGR".
    static std::string GetBorderName(CardBorder cardBorder);
    // Border name, " ", the monster's rarity name, and " " + localised
    // "Foil" for a foil card; with ignoreRarity the rarity name is left out.
    static std::string GetCardDisplayName(const CardData& cardData, bool ignoreRarity);

    // --- component -----------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSetMoneyEvent(const SetMoneyEvent& evt);
    void OnAddCoinEvent(const AddCoinEvent& evt);
    void OnMoneySpentEvent(const MoneySpentEvent& evt);
    void OnAddFameEvent(const AddFameEvent& evt);
    void OnSetFameEvent(const SetFameEvent& evt);
    // The delivered spending leaves the undelivered amount; a set balance
    // (new game, load) forgets what was still waiting.
    static void SettleSpending(float delivered);
    static void ForgetSpending();
    void OnAddShopExpEvent(const AddShopExpEvent& evt);
    void OnSetShopExpEvent(const SetShopExpEvent& evt);

private:
    // Levels up while the experience covers the requirement; returns the
    // number of levels gained. With reportProgress the day-report counters
    // and the tutorial follow each level.
    static int ApplyLevelUps(bool reportProgress);

    static std::optional<std::string> shopName_;
};
