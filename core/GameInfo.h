#pragma once
// GameInfo: the record of one save slot, a field-by-field copy of the
// game-state store. Saving copies the store into the working record
// GameInfo::Ins and writes it through CSaveLoad; loading copies a record read
// by CSaveLoad back into the store.
//
// The fields below are in the record's declared order; that order is the
// order of both file forms. Texts and lists that the store holds by reference
// can be absent ("null") in a record: a fresh record has none of them, and a
// file written by an older build may lack some. The field tables live in
// core/SaveRecordFields.h.
//
// Loading never trusts the file: values are checked when a record is read
// (enumerations in range, counts not negative, list lengths bounded; a bad
// value becomes the default with a log line), and after the copy back every
// table that others index (item, card, licence, worker, event-format and
// achievement lists) has exactly its new-game size.
#include <chrono>
#include <functional>
#include <memory>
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
#include "core/PriceHistory.h"
#include "core/SaveSlotSummary.h"
#include "phone_ui/TutorialTaskProgress.h"
#include "shop/ItemType.h"
#include "shop/LayoutSaveData.h"
#include "shop/PendingDeliveryData.h"

class GameInfo {
public:
    template <class T>
    using List = std::optional<std::vector<T>>;  // none: the record holds no list
    using Text = std::optional<std::string>;     // none: the record holds no text

    // The working record every save copies the store into. It exists from the
    // start of the run (engine::StaticReset gives a fresh one).
    static std::shared_ptr<GameInfo> Ins;

    // Called by ApplyLoadedData once the record is in the store, to hand the
    // saved layout (the nine layout lists of GameState) to the shop-object
    // registry for its staged rebuild. Empty: nothing is handed on and the
    // layout simply stays in the store. A throw counts as a failed load.
    static std::function<void()> onLayoutApplied;
    // Called by GameState::NewGameReset once the layout lists are emptied,
    // so the shop-object registry writes the floor standing in the shop (a
    // new game's) into the store. Empty: the lists stay empty.
    static std::function<void()> onLayoutReset;

    // Music_Day "BGM_ShopDay", Music_Night "BGM_ShopNight"; everything else
    // zero, false or none.
    GameInfo();

    // --- fields, declared order -------------------------------------------------
    int m_SaveIndex = 0;                                                      // 1
    int m_SaveCycle = 0;                                                      // 2
    bool m_ResetMarker = false;                                               // 3
    std::chrono::system_clock::time_point m_SaveTime{};                       // 4
    Text m_LastLoginPlayfabID;                                                // 5
    std::optional<DayCycleSaveData> m_DayCycleState;                          // 6
    GameEventFormat m_CurrentEventFormat = GameEventFormat::Standard;         // 7
    GameEventFormat m_PendingEventFormat = GameEventFormat::Standard;         // 8
    CardExpansionType m_CurrentEventExpansion = CardExpansionType::Velloran;  // 9
    CardExpansionType m_PendingEventExpansion = CardExpansionType::Velloran;  // 10
    DayReportData m_TodayReport;                                              // 11
    DayReportData m_LifetimeReport;                                           // 12
    List<DayReportData> m_DayReportHistory;                                   // 13
    List<ItemShelfSaveData> m_ItemShelves;                                    // 14
    List<WarehouseShelfSaveData> m_WarehouseShelves;                          // 15
    List<PackageBoxSaveData> m_PackageBoxes;                                  // 16
    List<InteractableObjectSaveData> m_InteractableObjects;                   // 17
    List<CardShelfSaveData> m_CardShelves;                                    // 18
    List<PlayTableSaveData> m_PlayTables;                                     // 19
    List<AutoCleanserSaveData> m_AutoCleansers;                               // 20
    List<WorkbenchSaveData> m_Workbenches;                                    // 21
    List<CashRegisterStorage> m_CashCounters;                                 // 22
    List<CustomerSaveData> m_Customers;                                       // 23
    List<WorkerSaveData> m_Workers;                                           // 24
    List<TutorialTaskProgress> m_TutorialProgress;                            // 25
    List<ShopReview> m_Reviews;                                               // 26
    List<BillData> m_Bills;                                                   // 27
    List<CardData> m_HandCards;                                               // 28
    List<ItemType> m_HandItems;                                               // 29
    bool m_ShopSignOpen = false;                                              // 30
    bool m_ShopOpenedToday = false;                                           // 31
    bool m_WarehouseSwitchOn = false;                                         // 32
    bool m_ItemPriceHistoryStarted = false;                                   // 33
    bool m_CardPriceHistoryStarted = false;                                   // 34
    List<int> m_ItemStockCounts;                                              // 35
    List<float> m_ItemPrices;                                                 // 36
    List<float> m_ItemAverageCosts;                                           // 37
    List<float> m_ItemBaseCosts;                                              // 38
    List<float> m_ItemBaseMarketPrices;                                       // 39
    List<float> m_ItemMarketPercents;                                         // 40
    List<PriceHistory> m_ItemPriceHistories;                                  // 41
    List<float> m_EventFees;                                                  // 42
    List<float> m_EventBaseFees;                                              // 43
    List<float> m_EventFeeMarkups;                                            // 44
    List<int> m_ItemReservedCounts;                                           // 45
    List<int> m_ReservedCounts;                                               // 46
    List<int> m_CardCountsVelloran;                                           // 47
    List<int> m_CardCountsDestiny;                                            // 48
    List<int> m_CardCountsGhost;                                              // 49
    List<int> m_CardCountsGhostDimension;                                     // 50
    List<int> m_CardCountsCogstride;                                          // 51
    List<int> m_CardCountsMythwander;                                         // 52
    List<int> m_CardCountsPawtrade;                                           // 53
    List<bool> m_CardCollectedVelloran;                                       // 54
    List<bool> m_CardCollectedDestiny;                                        // 55
    List<bool> m_CardCollectedGhost;                                          // 56
    List<bool> m_CardCollectedGhostDimension;                                 // 57
    List<bool> m_CardCollectedCogstride;                                      // 58
    List<bool> m_CardCollectedMythwander;                                     // 59
    List<bool> m_CardCollectedPawtrade;                                       // 60
    List<float> m_CardPricesVelloran;                                         // 61
    List<float> m_CardPricesDestiny;                                          // 62
    List<float> m_CardPricesGhost;                                            // 63
    List<float> m_CardPricesGhostDimension;                                   // 64
    List<float> m_CardPricesCogstride;                                        // 65
    List<float> m_CardPricesMythwander;                                       // 66
    List<float> m_CardPricesPawtrade;                                         // 67
    List<CardPriceRecord> m_CardMarketVelloran;                               // 68
    List<CardPriceRecord> m_CardMarketDestiny;                                // 69
    List<CardPriceRecord> m_CardMarketGhostDimension;                         // 70
    List<CardPriceRecord> m_CardMarketGhost;                                  // 71
    List<CardPriceRecord> m_CardMarketCogstride;                              // 72
    List<CardPriceRecord> m_CardMarketMythwander;                             // 73
    List<CardPriceRecord> m_CardMarketPawtrade;                               // 74
    List<int> m_AlbumSortMethods;                                             // 75
    List<int> m_ExtraMonsterTypes;                                            // 76
    List<bool> m_ItemLicenseUnlocked;                                         // 77
    List<bool> m_WorkerHired;                                                 // 78
    List<bool> m_AchievementUnlocked;                                         // 79
    Text m_ShopName;                                                          // 80
    Text Music_Day;                                                           // 81
    Text Music_Night;                                                         // 82
    float m_Money = 0.0f;                                                     // 83
    int m_Fame = 0;                                                           // 84
    int m_LifetimeFame = 0;                                                   // 85
    bool m_WarehouseUnlocked = false;                                         // 86
    int m_ShopRoomCount = 0;                                                  // 87
    int m_WarehouseRoomCount = 0;                                             // 88
    int m_DayIndex = 0;                                                       // 89
    int m_ShopExp = 0;                                                        // 90
    int m_ShopLevel = 0;                                                      // 91
    bool isCustomStyle = false;                                               // 92
    int theme = 0;                                                            // 93
    int storefrontStyle = 0;                                                  // 94
    int interiorAreaStyle = 0;                                                // 95
    int m_ReservedInt = 0;                                                    // 96
    int m_TutorialStep = 0;                                                   // 97
    int m_TutorialSubStep = 0;                                                // 98
    int m_ReviewCount = 0;                                                    // 99
    float m_AverageReviewRating = 0.0f;                                       // 100
    bool m_TutorialFinished = false;                                          // 101
    bool m_RecordValid = false;                                               // 102
    bool m_GhostInfoSeen = false;                                             // 103
    float m_ReservedFloatA = 0.0f;                                            // 104
    float m_ReservedFloatB = 0.0f;                                            // 105
    int m_BundleKeepAmount = 0;                                               // 106
    float m_BundleMaxPrice = 0.0f;                                            // 107
    CardRarity m_BundleRarity = static_cast<CardRarity>(0);                   // 108
    CardExpansionType m_BundleExpansion = CardExpansionType::Velloran;        // 109
    Text m_DebugText;                                                         // 110
    Text m_ReservedText;                                                      // 111
    int m_CopyStep = 0;                                                       // 112
    // Paid restock orders still on their way; none in records of older builds
    // (read as no pending order).
    List<PendingDeliveryData> m_PendingDeliveries;  // 113

    // --- operations -----------------------------------------------------------------
    // Copies the store into this record (list fields copied whole) and writes
    // it to the slot through CSaveLoad::Store. True when the slot was written.
    bool StoreGameInfo(int saveSlotIndex);

    enum class ApplyResult {
        Applied,   // the record is in the store and the layout was handed on
        NotValid,  // validity flag false: the store was reset to a new game; no layout follows
        Failed,    // the copy stopped with an error: FormatUtility::hasLoadError stays set
    };
    // Copies a record read by CSaveLoad back into the store; the store takes
    // over gameData's lists (gameData is used up). Sets
    // FormatUtility::hasLoadError while it works and clears it on success and
    // on the new-game path.
    ApplyResult ApplyLoadedData(GameInfo& gameData);

    // One copy step of StoreGameInfo: counts the step; a missing store value
    // leaves the record's value, anything else replaces it.
    template <class T>
    void AdjustLoadInfo(T& data, const T& loadData);
    template <class T>
    void AdjustLoadInfo(std::optional<T>& data, const T& loadData);
    template <class T>
    void AdjustLoadInfo(std::optional<T>& data, const std::optional<T>& loadData);

    // The slot row of a record; for no record hasData is false and the rest is
    // empty or zero.
    static SaveSlotSummary MakeSlotSummary(const GameInfo* gameData);

    // Checks the values of a record just read from a file: counts that cannot
    // be negative become 0, with one log line per value naming the source.
    // Returns the number of values it changed.
    int CheckLoadedValues(const std::string& source);

    bool operator==(const GameInfo&) const = default;

private:
    void ApplySteps(GameInfo& gameData);
};
