// The store's fields, their start values and the component's lifecycle.
#include "core/GameState.h"

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/StaticReset.h"

// Every field is defined here without a value; ResetToStartValues gives the
// start values, once at static initialisation (after all definitions above it
// in this file) and again whenever engine::StaticReset::ResetAll runs.
int GameState::SaveIndex;
int GameState::SaveCycle;
GameState::SaveClock::time_point GameState::SaveTime;
std::string GameState::LastLoginAccountId;
bool GameState::RecordValid;
bool GameState::ResetMarker;
float GameState::Money;
int GameState::Fame;
int GameState::LifetimeFame;
int GameState::ShopExp;
int GameState::ShopLevel;
int GameState::DayIndex;
bool GameState::isCustomStyle;
int GameState::theme;
int GameState::storefrontStyle;
int GameState::interiorAreaStyle;
std::string GameState::Music_Day;
std::string GameState::Music_Night;
// Optional, so that after a reset there is no day cycle state at all, which readers can tell apart
// from a state whose fields happen to be zero. Check that it holds a value before reading it.
std::optional<DayCycleSaveData> GameState::DayCycleState;
bool GameState::ShopSignOpen;
bool GameState::ShopOpenedToday;
bool GameState::WarehouseSwitchOn;
bool GameState::WarehouseUnlocked;
int GameState::ShopRoomCount;
int GameState::WarehouseRoomCount;
std::vector<BillData> GameState::Bills;
DayReportData GameState::TodayReport;
DayReportData GameState::LifetimeReport;
std::vector<DayReportData> GameState::DayReportHistory;
std::vector<ItemShelfSaveData> GameState::SavedItemShelves;
std::vector<WarehouseShelfSaveData> GameState::SavedWarehouseShelves;
std::vector<PackageBoxSaveData> GameState::SavedPackageBoxes;
std::vector<InteractableObjectSaveData> GameState::SavedInteractableObjects;
std::vector<CardShelfSaveData> GameState::SavedCardShelves;
std::vector<PlayTableSaveData> GameState::SavedPlayTables;
std::vector<AutoCleanserSaveData> GameState::SavedAutoCleansers;
std::vector<WorkbenchSaveData> GameState::SavedWorkbenches;
std::vector<CashRegisterStorage> GameState::SavedCashCounters;
std::vector<CustomerSaveData> GameState::SavedCustomers;
std::vector<WorkerSaveData> GameState::SavedWorkers;
// A vector of bool packs its elements as bits: indexing a non-const one yields a proxy, not a bool
// reference. Copy an element into a plain bool rather than auto if the copy must outlive a change
// to the list. The same goes for the licence, collected-card and achievement lists below.
std::vector<bool> GameState::WorkerHired;
std::vector<ShopReview> GameState::Reviews;
int GameState::ReviewCount;
float GameState::AverageReviewRating;
std::vector<CardData> GameState::HandCards;
std::vector<ItemType> GameState::HandItems;
std::vector<PendingDeliveryData> GameState::PendingDeliveries;
int GameState::TutorialStep;
int GameState::TutorialSubStep;
bool GameState::TutorialFinished;
std::vector<TutorialTaskProgress> GameState::TutorialProgress;
std::vector<int> GameState::ItemStockCounts;
std::vector<float> GameState::ItemPrices;
std::vector<float> GameState::ItemAverageCosts;
std::vector<float> GameState::ItemBaseCosts;
std::vector<float> GameState::ItemBaseMarketPrices;
std::vector<float> GameState::ItemMarketPercents;
std::vector<PriceHistory> GameState::ItemPriceHistories;
bool GameState::ItemPriceHistoryStarted;
std::vector<bool> GameState::ItemLicenseUnlocked;
EventFormat GameState::CurrentEventFormat;
EventFormat GameState::PendingEventFormat;
CardExpansion GameState::CurrentEventExpansion;
CardExpansion GameState::PendingEventExpansion;
std::vector<float> GameState::EventFees;
std::vector<float> GameState::EventBaseFees;
std::vector<float> GameState::EventFeeMarkups;
// Card data is split into seven lists for each of four quantities: counts, collected flags, prices
// and market records. One more list name therefore means four new fields here, and four matching
// lines in ResetToStartValues.
std::vector<int> GameState::CardCountsVelloran;
std::vector<int> GameState::CardCountsDestiny;
std::vector<int> GameState::CardCountsGhost;
std::vector<int> GameState::CardCountsGhostDimension;
std::vector<int> GameState::CardCountsCogstride;
std::vector<int> GameState::CardCountsMythwander;
std::vector<int> GameState::CardCountsPawtrade;
std::vector<bool> GameState::CardCollectedVelloran;
std::vector<bool> GameState::CardCollectedDestiny;
std::vector<bool> GameState::CardCollectedGhost;
std::vector<bool> GameState::CardCollectedGhostDimension;
std::vector<bool> GameState::CardCollectedCogstride;
std::vector<bool> GameState::CardCollectedMythwander;
std::vector<bool> GameState::CardCollectedPawtrade;
std::vector<float> GameState::CardPricesVelloran;
std::vector<float> GameState::CardPricesDestiny;
std::vector<float> GameState::CardPricesGhost;
std::vector<float> GameState::CardPricesGhostDimension;
std::vector<float> GameState::CardPricesCogstride;
std::vector<float> GameState::CardPricesMythwander;
std::vector<float> GameState::CardPricesPawtrade;
std::vector<CardPriceRecord> GameState::CardMarketVelloran;
std::vector<CardPriceRecord> GameState::CardMarketDestiny;
std::vector<CardPriceRecord> GameState::CardMarketGhost;
std::vector<CardPriceRecord> GameState::CardMarketGhostDimension;
std::vector<CardPriceRecord> GameState::CardMarketCogstride;
std::vector<CardPriceRecord> GameState::CardMarketMythwander;
std::vector<CardPriceRecord> GameState::CardMarketPawtrade;
bool GameState::CardPriceHistoryStarted;
std::vector<int> GameState::AlbumSortMethods;
bool GameState::GhostInfoSeen;
std::vector<int> GameState::ExtraMonsterTypes;
int GameState::BundleKeepAmount;
float GameState::BundleMaxPrice;
MonsterRarity GameState::BundleRarity;
CardExpansion GameState::BundleExpansion;
std::vector<bool> GameState::AchievementUnlocked;
std::vector<int> GameState::ItemReservedCounts;
std::vector<int> GameState::ReservedCounts;
int GameState::ReservedInt;
float GameState::ReservedFloatA;
float GameState::ReservedFloatB;
std::string GameState::ReservedText;
std::string GameState::DebugText;
// No value and an empty string are different states here; a reset leaves no value.
std::optional<std::string> GameState::shopName_;

// Assigns each field defined above, so a new field needs a line here as well as its definition.
// Without that line a plain number would still begin at zero, because statics are zeroed before
// any code runs, and the omission would show only at a later static reset, when the field kept its
// old value. Empty braces give zero, false, an empty string or list, or an optional without a
// value.
void GameState::ResetToStartValues() {
    SaveIndex = {};
    SaveCycle = {};
    // This is the clock's epoch, not the present moment, so a time span measured from it before a
    // real time is stored comes out meaninglessly long.
    SaveTime = {};
    LastLoginAccountId = {};
    // These two are the flags that start true; the other single bools in the store start false.
    RecordValid = true;
    ResetMarker = true;
    Money = {};
    Fame = {};
    LifetimeFame = {};
    ShopExp = {};
    ShopLevel = {};
    DayIndex = {};
    isCustomStyle = {};
    theme = {};
    storefrontStyle = {};
    interiorAreaStyle = {};
    // The music fields start with real names rather than empty strings, so there is a day and a
    // night track to ask for before anything else sets them.
    Music_Day = "BGM_ShopDay";
    Music_Night = "BGM_ShopNight";
    DayCycleState = {};
    ShopSignOpen = {};
    ShopOpenedToday = {};
    WarehouseSwitchOn = {};
    WarehouseUnlocked = {};
    ShopRoomCount = {};
    WarehouseRoomCount = {};
    Bills = {};
    TodayReport = {};
    LifetimeReport = {};
    // Cleared along with the two reports above it, so no finished day remains beside fresh totals.
    DayReportHistory = {};
    SavedItemShelves = {};
    SavedWarehouseShelves = {};
    SavedPackageBoxes = {};
    SavedInteractableObjects = {};
    SavedCardShelves = {};
    SavedPlayTables = {};
    SavedAutoCleansers = {};
    SavedWorkbenches = {};
    SavedCashCounters = {};
    SavedCustomers = {};
    SavedWorkers = {};
    WorkerHired = {};
    Reviews = {};
    // The count and the average are stored apart from the review list, so the three are cleared
    // together; otherwise they would describe reviews that are gone.
    ReviewCount = {};
    AverageReviewRating = {};
    HandCards = {};
    HandItems = {};
    PendingDeliveries = {};
    TutorialStep = {};
    TutorialSubStep = {};
    TutorialFinished = {};
    TutorialProgress = {};
    // The item lists go back to length zero, not to one zero per item type. Whoever fills them
    // must size them first, since indexing an empty vector is undefined behaviour. The card lists
    // below start the same way.
    ItemStockCounts = {};
    ItemPrices = {};
    ItemAverageCosts = {};
    ItemBaseCosts = {};
    ItemBaseMarketPrices = {};
    ItemMarketPercents = {};
    ItemPriceHistories = {};
    ItemPriceHistoryStarted = {};
    ItemLicenseUnlocked = {};
    // The enum fields name their start values, because empty braces would pick whichever
    // enumerator equals zero. The current event has a format from the start, while the pending one
    // is None. The expansion has no such neutral value here: both fields start as Velloran, so the
    // pending format is what tells whether an event is waiting.
    CurrentEventFormat = EventFormat::Standard;
    PendingEventFormat = EventFormat::None;
    CurrentEventExpansion = CardExpansion::Velloran;
    PendingEventExpansion = CardExpansion::Velloran;
    EventFees = {};
    EventBaseFees = {};
    EventFeeMarkups = {};
    CardCountsVelloran = {};
    CardCountsDestiny = {};
    CardCountsGhost = {};
    CardCountsGhostDimension = {};
    CardCountsCogstride = {};
    CardCountsMythwander = {};
    CardCountsPawtrade = {};
    CardCollectedVelloran = {};
    CardCollectedDestiny = {};
    CardCollectedGhost = {};
    CardCollectedGhostDimension = {};
    CardCollectedCogstride = {};
    CardCollectedMythwander = {};
    CardCollectedPawtrade = {};
    CardPricesVelloran = {};
    CardPricesDestiny = {};
    CardPricesGhost = {};
    CardPricesGhostDimension = {};
    CardPricesCogstride = {};
    CardPricesMythwander = {};
    CardPricesPawtrade = {};
    CardMarketVelloran = {};
    CardMarketDestiny = {};
    CardMarketGhost = {};
    CardMarketGhostDimension = {};
    CardMarketCogstride = {};
    CardMarketMythwander = {};
    CardMarketPawtrade = {};
    CardPriceHistoryStarted = {};
    AlbumSortMethods = {};
    GhostInfoSeen = {};
    ExtraMonsterTypes = {};
    // The bundle settings start with usable values instead of zeros: an amount of 4, a price limit
    // of 0.5 and no rarity chosen.
    BundleKeepAmount = 4;
    BundleMaxPrice = 0.5f;
    BundleRarity = MonsterRarity::None;
    BundleExpansion = CardExpansion::Velloran;
    AchievementUnlocked = {};
    ItemReservedCounts = {};
    ReservedCounts = {};
    ReservedInt = {};
    ReservedFloatA = {};
    ReservedFloatB = {};
    ReservedText = {};
    DebugText = {};
    shopName_ = {};
}

namespace {
// The comma operator runs the reset first and then registers it, and the constant takes the result
// of Register. Statics in one source file are initialised from top to bottom, so this must stay
// below the field definitions: a string such as Music_Day defined further down could be
// constructed after the reset and lose its name. Across source files the order is not fixed, so
// another file's static initialiser must not count on these values.
const bool kStartValuesSet =
    (GameState::ResetToStartValues(), engine::StaticReset::Register([] { GameState::ResetToStartValues(); }));
}  // namespace

// The fields are static, so a second GameState component waking up works on the same store as the
// first. The start values are already in place from static initialisation, and NewGameReset then
// runs over them. The cast to void has no effect at run time; it merely marks the constant as
// used.
void GameState::Awake() {
    (void)kStartValuesSet;
    // Registered before the reset, so the money the reset announces comes
    // back to this store on the next frame.
    EventBus::AddListener(EventDelegate<SetMoneyEvent>(this, &GameState::OnSetMoneyEvent));
    NewGameReset(false);
}

// Each delegate is bound to this object, so the bus calls back into this component. An event added
// here needs its counterpart in OnDisable, or the bus would keep calling a component that is
// switched off, or hold a pointer to one that no longer exists.
void GameState::OnEnable() {
    EventBus::AddListener(EventDelegate<SetMoneyEvent>(this, &GameState::OnSetMoneyEvent));
    EventBus::AddListener(EventDelegate<AddCoinEvent>(this, &GameState::OnAddCoinEvent));
    EventBus::AddListener(EventDelegate<MoneySpentEvent>(this, &GameState::OnMoneySpentEvent));
    EventBus::AddListener(EventDelegate<AddFameEvent>(this, &GameState::OnAddFameEvent));
    EventBus::AddListener(EventDelegate<SetFameEvent>(this, &GameState::OnSetFameEvent));
    EventBus::AddListener(EventDelegate<AddShopExpEvent>(this, &GameState::OnAddShopExpEvent));
    EventBus::AddListener(EventDelegate<SetShopExpEvent>(this, &GameState::OnSetShopExpEvent));
}

// The delegates are built afresh here, so removal depends on naming the same object and the same
// method as when they were added. A handler that is renamed or swapped has to change in both
// places.
void GameState::OnDisable() {
    EventBus::RemoveListener(EventDelegate<SetMoneyEvent>(this, &GameState::OnSetMoneyEvent));
    EventBus::RemoveListener(EventDelegate<AddCoinEvent>(this, &GameState::OnAddCoinEvent));
    EventBus::RemoveListener(EventDelegate<MoneySpentEvent>(this, &GameState::OnMoneySpentEvent));
    EventBus::RemoveListener(EventDelegate<AddFameEvent>(this, &GameState::OnAddFameEvent));
    EventBus::RemoveListener(EventDelegate<SetFameEvent>(this, &GameState::OnSetFameEvent));
    EventBus::RemoveListener(EventDelegate<AddShopExpEvent>(this, &GameState::OnAddShopExpEvent));
    EventBus::RemoveListener(EventDelegate<SetShopExpEvent>(this, &GameState::OnSetShopExpEvent));
}
