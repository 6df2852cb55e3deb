// The save record: the copy of the store into the record, the copy back with
// its padding rules, and the checks on values read from a file.
#include "core/GameInfo.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <exception>
#include <string_view>

#include "core/CSaveLoad.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/SaveRecordFields.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

using engine::Log;

// The working record that GameBuilder::SaveGame copies the store into. A static reset replaces the
// object, so a raw pointer or reference to it must not be kept across one.
std::shared_ptr<GameInfo> GameInfo::Ins;
// Optional hook that ApplyLoadedData calls last, once the tables have their full size. An
// exception thrown from it makes the whole load count as failed.
std::function<void()> GameInfo::onLayoutApplied;
std::function<void()> GameInfo::onLayoutReset;

namespace {

// The highest value the save counter reaches before StoreGameInfo starts it again at 0.
constexpr int kSaveIndexLimit = 999'999'999;
// Size given to an item or event fee list that the record lacks or holds empty. It is an
// intermediate size: FitStoreTablesToNewGameSizes brings the list to its final length afterwards.
constexpr size_t kRuleAFillCount = 100;

// Registers the work for a static reset: a fresh working record, and both hooks dropped so that
// callbacks from before the reset are not called again.
const bool kStaticsRegistered = engine::StaticReset::Register([] {
    GameInfo::Ins = std::make_shared<GameInfo>();
    GameInfo::onLayoutApplied = nullptr;
    GameInfo::onLayoutReset = nullptr;
});
// Creates the first working record during static initialisation. The comma expression exists only
// to run the assignment; the constant itself just holds true.
const bool kInsMade = (GameInfo::Ins = std::make_shared<GameInfo>(), true);

// Absent, empty and whitespace-only texts count as blank: "  " is blank, " a" is not. ApplySteps
// uses this to decide when a music name falls back to its default.
bool IsBlank(const std::optional<std::string>& text) {
    if (!text) return true;
    // Read as unsigned char because std::isspace is undefined for negative values, which a plain
    // char can have for non-ASCII bytes.
    for (unsigned char c : *text)
        if (!std::isspace(c)) return false;
    return true;
}

// The record's list when it has one, else nothing. The store takes the list
// over; when the record is the working record itself it keeps its copy.
template <class T>
void TakeList(std::vector<T>& store, std::optional<std::vector<T>>& record, bool move) {
    // The list must be present, since it is dereferenced unchecked; callers test for that first.
    // After a move the optional still has a value but its list is left unspecified, so the record
    // is no longer fit for saving or applying again.
    if (move)
        store = std::move(*record);
    else
        store = *record;
}

template <class T>
bool HasEntries(const std::optional<std::vector<T>>& list) {
    // An absent list and a present but empty one both answer false. Rules that must tell these two
    // apart test the optional directly instead.
    return list && !list->empty();
}

// Pads or cuts a table to the size a new game gives it. A cut is logged:
// no build writes a table longer than that.
template <class T>
void FitToNewGameSize(std::vector<T>& list, size_t size, const T& fill, std::string_view name) {
    // Logged before the resize, while the original length is still known.
    if (list.size() > size) Log::Warningf("Loaded {} holds {} entries; cut to {}", name, list.size(), size);
    // Existing entries keep their index and only the missing tail gets the fill value: 2000
    // entries fitted to 3000 gain 1000 copies of it. T is deduced from both the list and the fill,
    // so a float table needs 0.0f; a plain 0 does not compile.
    list.resize(size, fill);
}

// Brings the store tables that other code indexes to a fixed length. ApplyLoadedData runs it after
// a complete copy and again after one that threw, so it has to cope with tables that are old, new
// or half replaced.
void FitStoreTablesToNewGameSizes() {
    const size_t items = GameState::kItemListSize;
    const size_t small = GameState::kSmallListSize;
    const size_t cards = GameState::kCardListSize;
    PriceHistory emptyHistory;
    // Makes the inner list present but empty, so padded entries differ from ones whose history is
    // absent. The same is done for the card record below.
    emptyHistory.history.emplace();
    CardPriceRecord emptyRecord;
    emptyRecord.percentHistory.emplace();

    FitToNewGameSize(GameState::ItemStockCounts, items, 0, "m_ItemStockCounts");
    FitToNewGameSize(GameState::ItemPrices, items, 0.0f, "m_ItemPrices");
    FitToNewGameSize(GameState::ItemAverageCosts, items, 0.0f, "m_ItemAverageCosts");
    FitToNewGameSize(GameState::ItemBaseCosts, items, 0.0f, "m_ItemBaseCosts");
    FitToNewGameSize(GameState::ItemBaseMarketPrices, items, 0.0f, "m_ItemBaseMarketPrices");
    FitToNewGameSize(GameState::ItemMarketPercents, items, 0.0f, "m_ItemMarketPercents");
    FitToNewGameSize(GameState::ItemPriceHistories, items, emptyHistory, "m_ItemPriceHistories");
    FitToNewGameSize(GameState::ItemReservedCounts, items, 0, "m_ItemReservedCounts");
    // One entry longer than the other item tables, so the index equal to kItemListSize is valid
    // here too.
    FitToNewGameSize(GameState::ItemLicenseUnlocked, items + 1, false, "m_ItemLicenseUnlocked");

    FitToNewGameSize(GameState::EventFees, small, 0.0f, "m_EventFees");
    FitToNewGameSize(GameState::EventBaseFees, small, 0.0f, "m_EventBaseFees");
    FitToNewGameSize(GameState::EventFeeMarkups, small, 0.0f, "m_EventFeeMarkups");
    FitToNewGameSize(GameState::ReservedCounts, small, 0, "m_ReservedCounts");
    FitToNewGameSize(GameState::WorkerHired, small, false, "m_WorkerHired");
    FitToNewGameSize(GameState::AchievementUnlocked, small, false, "m_AchievementUnlocked");
    FitToNewGameSize(GameState::AlbumSortMethods, static_cast<size_t>(GameState::kAlbumSortMethodCount),
                     GameState::kAlbumSortByPrice, "m_AlbumSortMethods");

    // Groups the four parallel tables of one card family by reference, so the loop below resizes
    // the store's own vectors. A new family needs a row here, or its tables are not padded.
    struct CardFamily {
        std::vector<int>& counts;
        std::vector<bool>& collected;
        std::vector<float>& prices;
        std::vector<CardPriceRecord>& market;
        const char* name;
    };
    CardFamily families[] = {
        {GameState::CardCountsVelloran, GameState::CardCollectedVelloran, GameState::CardPricesVelloran,
         GameState::CardMarketVelloran, "Velloran"},
        {GameState::CardCountsDestiny, GameState::CardCollectedDestiny, GameState::CardPricesDestiny,
         GameState::CardMarketDestiny, "Destiny"},
        {GameState::CardCountsGhost, GameState::CardCollectedGhost, GameState::CardPricesGhost,
         GameState::CardMarketGhost, "Ghost"},
        {GameState::CardCountsGhostDimension, GameState::CardCollectedGhostDimension,
         GameState::CardPricesGhostDimension, GameState::CardMarketGhostDimension, "GhostDimension"},
        {GameState::CardCountsCogstride, GameState::CardCollectedCogstride, GameState::CardPricesCogstride,
         GameState::CardMarketCogstride, "Cogstride"},
        {GameState::CardCountsMythwander, GameState::CardCollectedMythwander, GameState::CardPricesMythwander,
         GameState::CardMarketMythwander, "Mythwander"},
        {GameState::CardCountsPawtrade, GameState::CardCollectedPawtrade, GameState::CardPricesPawtrade,
         GameState::CardMarketPawtrade, "Pawtrade"},
    };
    for (CardFamily& f : families) {
        // Completes the table name for the log, for example "m_CardCounts" + "Ghost". The joined
        // temporary lives until the call ends, which is long enough for the string_view parameter.
        const std::string n = f.name;
        FitToNewGameSize(f.counts, cards, 0, "m_CardCounts" + n);
        FitToNewGameSize(f.collected, cards, false, "m_CardCollected" + n);
        FitToNewGameSize(f.prices, cards, 0.0f, "m_CardPrices" + n);
        FitToNewGameSize(f.market, cards, emptyRecord, "m_CardMarket" + n);
    }
}

// Numbers beyond the float range become infinite when narrowed to float;
// every stored float is made finite again (0) here.
struct FloatScan {
    // Counts each replaced number, while the warning that follows names only the first field.
    int replaced = 0;
    // Not owned. It points at the name passed down from the field table, or at this empty literal
    // while nothing has been replaced.
    const char* firstField = "";
};

// Walks a value recursively, choosing the branch at compile time from its type: floats are
// checked, while optionals, lists and records are descended into. Other types, such as ints,
// strings and enums, match no branch and are left alone.
template <class T>
void MakeFloatsFinite(T& value, FloatScan& scan, const char* field) {
    namespace rec = engine::record;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            // The post-increment is compared, so only the first hit stores its field name: the
            // counter is 0 then and 1 or more for later ones.
            if (scan.replaced++ == 0) scan.firstField = field;
            value = 0;
        }
    } else if constexpr (rec::IsOptional<T>::value) {
        if (value) MakeFloatsFinite(*value, scan, field);
    } else if constexpr (rec::IsVector<T>::value) {
        // vector<bool> is skipped because its iterators yield temporary proxies that auto& cannot
        // bind to, and it has no floats to check anyway.
        if constexpr (!std::is_same_v<typename T::value_type, bool>)
            for (auto& entry : value) MakeFloatsFinite(entry, scan, field);
    } else if constexpr (engine::IsRecord<T>::value) {
        // Expands the record's field tuple and visits the fields in declared order. A bad entry in
        // a float list is reported under the list's name; a bad float inside a nested record is
        // reported under that nested field's own name.
        std::apply([&](const auto&... f) { (MakeFloatsFinite(value.*(f.member), scan, f.name), ...); },
                   engine::RecordFields<T>::fields());
    }
}

// True when the value was negative and became 0.
bool NotNegative(int& value, const std::string& source, std::string_view name) {
    // The bool result is added to an int by CheckLoadedValues, so each corrected value counts as
    // 1.
    if (value >= 0) return false;
    Log::Warningf("{}: {} is {}; 0 is used", source, name, value);
    value = 0;
    return true;
}

// Bundle settings out of range read as the new-game values (expansion
// Velloran, no rarity, price limit 0.5, keep 4), named in one line; answers
// 1 when any was mended.
int CheckBundleSettings(GameInfo& r, const std::string& source) {
    std::string fixed;
    // Replaces one value and appends its name to the shared list, with a comma only from the
    // second name on, which gives for instance "m_BundleRarity, m_BundleKeepAmount".
    auto mend = [&fixed](auto& value, auto fresh, std::string_view name) {
        value = fresh;
        fixed += fixed.empty() ? "" : ", ";
        fixed += name;
    };
    // Compared as a number because an enum filled from a file can hold a value that no enumerator
    // has.
    const int expansion = static_cast<int>(r.m_BundleExpansion);
    if (expansion < static_cast<int>(CardExpansion::Velloran) || expansion > static_cast<int>(CardExpansion::Pawtrade))
        mend(r.m_BundleExpansion, CardExpansionType::Velloran, "m_BundleExpansion");
    // None is the lower bound and therefore valid; it is kept without a warning.
    const int rarity = static_cast<int>(r.m_BundleRarity);
    if (rarity < static_cast<int>(MonsterRarity::None) || rarity > static_cast<int>(MonsterRarity::SuperLegend))
        mend(r.m_BundleRarity, CardRarity::None, "m_BundleRarity");
    // 0 is a record from before the setting existed: the new-game value,
    // silently. The comparison also refuses NaN.
    if (r.m_BundleMaxPrice == 0.0f)
        r.m_BundleMaxPrice = 0.5f;
    else if (!(r.m_BundleMaxPrice >= 0.01f && r.m_BundleMaxPrice <= 1.0f))
        mend(r.m_BundleMaxPrice, 0.5f, "m_BundleMaxPrice");
    // Zero is an allowed amount; only negative values are replaced.
    if (r.m_BundleKeepAmount < 0) mend(r.m_BundleKeepAmount, 4, "m_BundleKeepAmount");
    if (fixed.empty()) return 0;
    Log::Warningf("{}: bundle settings out of range ({}); the new-game values are used", source, fixed);
    return 1;
}

}  // namespace

// The music names start with the same texts that ApplySteps falls back to for a blank name. The
// casts in the body use the two static constants, which keeps them from being reported as unused.
GameInfo::GameInfo() : Music_Day(std::string("BGM_ShopDay")), Music_Night(std::string("BGM_ShopNight")) {
    (void)kStaticsRegistered;
    (void)kInsMade;
}

// --- copy step -----------------------------------------------------------------------

template <class T>
void GameInfo::AdjustLoadInfo(T& data, const T& loadData) {
    // Counts copies since StoreGameInfo began, and the number is all that identifies a field in
    // the log lines of the other overloads. The call for m_TodayReport is the sixth, so its note
    // ends in 6. Inserting or moving a copy call shifts the numbers after it.
    ++m_CopyStep;
    data = loadData;
}

// Chosen when the record's field is optional and the store's is not. The note about an empty
// target is informational, since the value is assigned either way.
template <class T>
void GameInfo::AdjustLoadInfo(std::optional<T>& data, const T& loadData) {
    ++m_CopyStep;
    if (!data) Log::Info("Null Ref Data Present SetLoadData" + std::to_string(m_CopyStep));
    data = loadData;
}

// Chosen when both sides are optional. An empty store value does not clear the record: the field
// keeps what an earlier save or load left in it.
template <class T>
void GameInfo::AdjustLoadInfo(std::optional<T>& data, const std::optional<T>& loadData) {
    // Counted before the early return, so a missing value does not change the step numbers of the
    // fields after it.
    ++m_CopyStep;
    if (!loadData) {
        Log::Info("Null Data Present SetLoadData" + std::to_string(m_CopyStep));
        return;
    }
    if (!data) Log::Info("Null Ref Data Present SetLoadData" + std::to_string(m_CopyStep));
    data = loadData;
}

// --- store ---------------------------------------------------------------------------

bool GameInfo::StoreGameInfo(int saveSlotIndex) {
    // Restarts the numbering, so the same field has the same step number in each save. From here
    // the store is copied field by field into this record, and then CSaveLoad is asked to write
    // the slot.
    m_CopyStep = 0;
    Log::Info("SaveGameData saveSlotIndex " + std::to_string(saveSlotIndex));
    try {
        AdjustLoadInfo(m_CurrentEventFormat, GameState::CurrentEventFormat);
        AdjustLoadInfo(m_PendingEventFormat, GameState::PendingEventFormat);
        AdjustLoadInfo(m_CurrentEventExpansion, GameState::CurrentEventExpansion);
        AdjustLoadInfo(m_PendingEventExpansion, GameState::PendingEventExpansion);
        AdjustLoadInfo(m_DayCycleState, GameState::DayCycleState);
        AdjustLoadInfo(m_TodayReport, GameState::TodayReport);
        AdjustLoadInfo(m_LifetimeReport, GameState::LifetimeReport);
        AdjustLoadInfo(m_DayReportHistory, GameState::DayReportHistory);
        AdjustLoadInfo(m_ItemShelves, GameState::SavedItemShelves);
        AdjustLoadInfo(m_WarehouseShelves, GameState::SavedWarehouseShelves);
        AdjustLoadInfo(m_PackageBoxes, GameState::SavedPackageBoxes);
        AdjustLoadInfo(m_InteractableObjects, GameState::SavedInteractableObjects);
        AdjustLoadInfo(m_CardShelves, GameState::SavedCardShelves);
        AdjustLoadInfo(m_PlayTables, GameState::SavedPlayTables);
        AdjustLoadInfo(m_AutoCleansers, GameState::SavedAutoCleansers);
        AdjustLoadInfo(m_Workbenches, GameState::SavedWorkbenches);
        AdjustLoadInfo(m_CashCounters, GameState::SavedCashCounters);
        AdjustLoadInfo(m_Customers, GameState::SavedCustomers);
        AdjustLoadInfo(m_Workers, GameState::SavedWorkers);
        AdjustLoadInfo(m_TutorialProgress, GameState::TutorialProgress);
        AdjustLoadInfo(m_Reviews, GameState::Reviews);
        AdjustLoadInfo(m_Bills, GameState::Bills);
        AdjustLoadInfo(m_HandCards, GameState::HandCards);
        AdjustLoadInfo(m_HandItems, GameState::HandItems);

        // The save counter wraps after 999,999,999 (also from a larger value
        // found in an old file, without overflowing).
        if (GameState::SaveIndex >= kSaveIndexLimit) {
            // With the index at 999,999,999 and the cycle at 0, the next save is index 0 of cycle
            // 1. The cycle stops at INT_MAX, because incrementing past it would be signed
            // overflow.
            GameState::SaveIndex = 0;
            if (GameState::SaveCycle < INT_MAX) ++GameState::SaveCycle;
        } else {
            ++GameState::SaveIndex;
        }

        // Copied after the increment, so the record carries the number of this save and not of the
        // previous one. The store's counter is not taken back when the write fails, so a failed
        // attempt uses up a number too.
        AdjustLoadInfo(m_SaveIndex, GameState::SaveIndex);
        AdjustLoadInfo(m_SaveCycle, GameState::SaveCycle);
        AdjustLoadInfo(m_LastLoginPlayfabID, GameState::LastLoginAccountId);
        AdjustLoadInfo(m_ResetMarker, GameState::ResetMarker);
        // GameBuilder::SaveGame sets this time just before calling; a caller that skips that step
        // would save the time of an earlier save.
        AdjustLoadInfo(m_SaveTime, GameState::SaveTime);
        AdjustLoadInfo(m_ShopName, GameState::ShopName());
        AdjustLoadInfo(Music_Day, GameState::Music_Day);
        AdjustLoadInfo(Music_Night, GameState::Music_Night);
        AdjustLoadInfo(m_Money, GameState::Money);
        AdjustLoadInfo(m_Fame, GameState::Fame);
        AdjustLoadInfo(m_LifetimeFame, GameState::LifetimeFame);
        AdjustLoadInfo(m_ReservedInt, GameState::ReservedInt);
        AdjustLoadInfo(m_DayIndex, GameState::DayIndex);
        AdjustLoadInfo(m_ShopExp, GameState::ShopExp);
        AdjustLoadInfo(m_ShopLevel, GameState::ShopLevel);
        AdjustLoadInfo(isCustomStyle, GameState::isCustomStyle);
        AdjustLoadInfo(theme, GameState::theme);
        AdjustLoadInfo(storefrontStyle, GameState::storefrontStyle);
        AdjustLoadInfo(interiorAreaStyle, GameState::interiorAreaStyle);
        AdjustLoadInfo(m_ItemStockCounts, GameState::ItemStockCounts);
        AdjustLoadInfo(m_ShopSignOpen, GameState::ShopSignOpen);
        AdjustLoadInfo(m_ShopOpenedToday, GameState::ShopOpenedToday);
        AdjustLoadInfo(m_WarehouseSwitchOn, GameState::WarehouseSwitchOn);
        AdjustLoadInfo(m_ItemPriceHistoryStarted, GameState::ItemPriceHistoryStarted);
        AdjustLoadInfo(m_CardPriceHistoryStarted, GameState::CardPriceHistoryStarted);
        AdjustLoadInfo(m_ItemPrices, GameState::ItemPrices);
        AdjustLoadInfo(m_ItemAverageCosts, GameState::ItemAverageCosts);
        AdjustLoadInfo(m_ItemBaseCosts, GameState::ItemBaseCosts);
        AdjustLoadInfo(m_ItemBaseMarketPrices, GameState::ItemBaseMarketPrices);
        AdjustLoadInfo(m_ItemMarketPercents, GameState::ItemMarketPercents);
        AdjustLoadInfo(m_ItemPriceHistories, GameState::ItemPriceHistories);
        AdjustLoadInfo(m_EventFees, GameState::EventFees);
        AdjustLoadInfo(m_EventBaseFees, GameState::EventBaseFees);
        AdjustLoadInfo(m_EventFeeMarkups, GameState::EventFeeMarkups);
        AdjustLoadInfo(m_ItemReservedCounts, GameState::ItemReservedCounts);
        AdjustLoadInfo(m_ReservedCounts, GameState::ReservedCounts);
        AdjustLoadInfo(m_CardCountsVelloran, GameState::CardCountsVelloran);
        AdjustLoadInfo(m_CardCountsDestiny, GameState::CardCountsDestiny);
        AdjustLoadInfo(m_CardCountsGhost, GameState::CardCountsGhost);
        AdjustLoadInfo(m_CardCountsGhostDimension, GameState::CardCountsGhostDimension);
        AdjustLoadInfo(m_CardCountsCogstride, GameState::CardCountsCogstride);
        AdjustLoadInfo(m_CardCountsMythwander, GameState::CardCountsMythwander);
        AdjustLoadInfo(m_CardCountsPawtrade, GameState::CardCountsPawtrade);
        AdjustLoadInfo(m_CardCollectedVelloran, GameState::CardCollectedVelloran);
        AdjustLoadInfo(m_CardCollectedDestiny, GameState::CardCollectedDestiny);
        AdjustLoadInfo(m_CardCollectedGhost, GameState::CardCollectedGhost);
        AdjustLoadInfo(m_CardCollectedGhostDimension, GameState::CardCollectedGhostDimension);
        AdjustLoadInfo(m_CardCollectedCogstride, GameState::CardCollectedCogstride);
        AdjustLoadInfo(m_CardCollectedMythwander, GameState::CardCollectedMythwander);
        AdjustLoadInfo(m_CardCollectedPawtrade, GameState::CardCollectedPawtrade);
        AdjustLoadInfo(m_CardPricesVelloran, GameState::CardPricesVelloran);
        AdjustLoadInfo(m_CardPricesDestiny, GameState::CardPricesDestiny);
        AdjustLoadInfo(m_CardPricesGhost, GameState::CardPricesGhost);
        AdjustLoadInfo(m_CardPricesGhostDimension, GameState::CardPricesGhostDimension);
        AdjustLoadInfo(m_CardPricesCogstride, GameState::CardPricesCogstride);
        AdjustLoadInfo(m_CardPricesMythwander, GameState::CardPricesMythwander);
        AdjustLoadInfo(m_CardPricesPawtrade, GameState::CardPricesPawtrade);
        AdjustLoadInfo(m_CardMarketVelloran, GameState::CardMarketVelloran);
        AdjustLoadInfo(m_CardMarketDestiny, GameState::CardMarketDestiny);
        AdjustLoadInfo(m_CardMarketGhostDimension, GameState::CardMarketGhostDimension);
        AdjustLoadInfo(m_CardMarketGhost, GameState::CardMarketGhost);
        AdjustLoadInfo(m_CardMarketCogstride, GameState::CardMarketCogstride);
        AdjustLoadInfo(m_CardMarketMythwander, GameState::CardMarketMythwander);
        AdjustLoadInfo(m_CardMarketPawtrade, GameState::CardMarketPawtrade);
        AdjustLoadInfo(m_AlbumSortMethods, GameState::AlbumSortMethods);
        AdjustLoadInfo(m_ExtraMonsterTypes, GameState::ExtraMonsterTypes);
        AdjustLoadInfo(m_ItemLicenseUnlocked, GameState::ItemLicenseUnlocked);
        AdjustLoadInfo(m_WorkerHired, GameState::WorkerHired);
        AdjustLoadInfo(m_AchievementUnlocked, GameState::AchievementUnlocked);
        AdjustLoadInfo(m_WarehouseUnlocked, GameState::WarehouseUnlocked);
        AdjustLoadInfo(m_ShopRoomCount, GameState::ShopRoomCount);
        AdjustLoadInfo(m_WarehouseRoomCount, GameState::WarehouseRoomCount);
        AdjustLoadInfo(m_ReservedFloatA, GameState::ReservedFloatA);
        AdjustLoadInfo(m_ReservedFloatB, GameState::ReservedFloatB);
        AdjustLoadInfo(m_TutorialStep, GameState::TutorialStep);
        AdjustLoadInfo(m_TutorialSubStep, GameState::TutorialSubStep);
        AdjustLoadInfo(m_TutorialFinished, GameState::TutorialFinished);
        AdjustLoadInfo(m_GhostInfoSeen, GameState::GhostInfoSeen);
        // ApplyLoadedData discards a record in which this flag is false and starts a new game in
        // its place.
        AdjustLoadInfo(m_RecordValid, GameState::RecordValid);
        AdjustLoadInfo(m_ReviewCount, GameState::ReviewCount);
        AdjustLoadInfo(m_AverageReviewRating, GameState::AverageReviewRating);
        AdjustLoadInfo(m_BundleKeepAmount, GameState::BundleKeepAmount);
        AdjustLoadInfo(m_BundleMaxPrice, GameState::BundleMaxPrice);
        AdjustLoadInfo(m_BundleRarity, GameState::BundleRarity);
        AdjustLoadInfo(m_BundleExpansion, GameState::BundleExpansion);
        AdjustLoadInfo(m_DebugText, GameState::DebugText);
        AdjustLoadInfo(m_ReservedText, GameState::ReservedText);
        AdjustLoadInfo(m_PendingDeliveries, GameState::PendingDeliveries);
    } catch (const std::exception& e) {
        // Only running out of memory can stop a copy; the save is reported
        // as failed like any other.
        Log::Errorf("Cannot copy the game into the save record: {}", e.what());
        // CSaveLoad::Store is not reached on this path, so this call writes no slot. The record
        // may now mix fields of this attempt with older ones until a later copy completes.
        EventBus::Raise<SaveResultEvent>(false, false);
        return false;
    }

    Log::Info("SetLoadData finish");
    const bool saved = CSaveLoad::Store(saveSlotIndex, false);
    // Written whatever Store answered, so this line marks the end of the attempt and not its
    // success. The result goes back to GameBuilder::SaveGame, which warns the player on false.
    Log::Info("CSaveLoad.Save() finish");
    return saved;
}

// --- apply ---------------------------------------------------------------------------

GameInfo::ApplyResult GameInfo::ApplyLoadedData(GameInfo& gameData) {
    // Set before anything is touched, because GameBuilder::SaveGame refuses to save while it is
    // true. Only the two paths that leave a usable game clear it, so a half-applied load cannot be
    // saved over the slot.
    FormatUtility::hasLoadError = true;
    if (!gameData.m_RecordValid) {
        FormatUtility::hasLoadError = false;
        // The store is already a new game when NotValid is returned. The caller only has to finish
        // the set-up and must not expect onLayoutApplied to have run.
        GameState::NewGameReset(false);
        return ApplyResult::NotValid;
    }
    try {
        ApplySteps(gameData);
        // Short tables (older builds, missing lists) get zero, false or fresh
        // entries up to their new-game size; longer ones are cut to it.
        FitStoreTablesToNewGameSizes();
        // Runs after the fitting, so layout code can index the tables up to their new-game sizes
        // even when the record came with short ones.
        if (onLayoutApplied) onLayoutApplied();
    } catch (...) {
        std::string what;
        try {
            // Rethrows the exception being handled so that its type can be examined here; the
            // inner handlers obtain a message from it whether or not it derives from
            // std::exception.
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
            what = "unknown error";
        }
        Log::Error("Version : " + engine::Application::version() + "Error: Loading game data error");
        Log::Errorf("Loading game data stopped: {}", what);
        // Whatever was copied so far stays; the tables others index keep
        // their full size all the same.
        try {
            // Padding allocates and may throw again. That second exception is swallowed so that
            // the caller still receives Failed and can return to the title.
            FitStoreTablesToNewGameSizes();
        } catch (...) {}
        // hasLoadError deliberately remains true here; GameBuilder sets it again while it leads
        // the player back to the title scene.
        return ApplyResult::Failed;
    }
    FormatUtility::hasLoadError = false;
    return ApplyResult::Applied;
}

// Copies the record into the store group by group and raises money and fame events on the way.
// Numbers are copied without range checks; those belong to CheckLoadedValues. An exception leaves
// the groups done so far in place, since nothing is rolled back.
void GameInfo::ApplySteps(GameInfo& r) {
    // The store takes over the record's lists, unless the record is this
    // working record, which keeps its own.
    const bool move = &r != this;
    // Binds the move decision once for all the list rules below. Moving avoids copying the large
    // card tables, at the price that a foreign record is used up by being applied.
    auto take = [move](auto& store, auto& record) { TakeList(store, record, move); };

    // Save counters, account, save time.
    GameState::SaveIndex = r.m_SaveIndex;
    GameState::SaveCycle = r.m_SaveCycle;
    GameState::LastLoginAccountId = r.m_LastLoginPlayfabID.value_or(std::string());
    GameState::SaveTime = r.m_SaveTime;

    // Name, music, money, fame, progress and style.
    GameState::SetShopName(r.m_ShopName);
    // A name made only of spaces also gets the default, which value_or alone would let through.
    GameState::Music_Day = IsBlank(r.Music_Day) ? std::string("BGM_ShopDay") : *r.Music_Day;
    GameState::Music_Night = IsBlank(r.Music_Night) ? std::string("BGM_ShopNight") : *r.Music_Night;
    GameState::Money = r.m_Money;
    // Raised after the assignment, so that listeners reading the store see the loaded amount and
    // not the one of the previous game.
    EventBus::Raise<SetMoneyEvent>(GameState::Money);
    GameState::Fame = r.m_Fame;  // the SetFameEvent listener clamps it
    GameState::WarehouseUnlocked = r.m_WarehouseUnlocked;
    GameState::ShopRoomCount = r.m_ShopRoomCount;
    GameState::WarehouseRoomCount = r.m_WarehouseRoomCount;
    // Raised only once the room values above are stored as well; moving it up would let listeners
    // see the new fame beside the old rooms.
    EventBus::Raise<SetFameEvent>(GameState::Fame);
    GameState::LifetimeFame = r.m_LifetimeFame;
    GameState::ReservedInt = r.m_ReservedInt;
    GameState::ShopSignOpen = r.m_ShopSignOpen;
    GameState::ShopOpenedToday = r.m_ShopOpenedToday;
    GameState::WarehouseSwitchOn = r.m_WarehouseSwitchOn;
    GameState::ItemPriceHistoryStarted = r.m_ItemPriceHistoryStarted;
    GameState::CardPriceHistoryStarted = r.m_CardPriceHistoryStarted;
    GameState::DayIndex = r.m_DayIndex;
    GameState::ShopExp = r.m_ShopExp;
    GameState::ShopLevel = r.m_ShopLevel;
    GameState::isCustomStyle = r.isCustomStyle;
    GameState::theme = r.theme;
    GameState::storefrontStyle = r.storefrontStyle;
    GameState::interiorAreaStyle = r.interiorAreaStyle;

    // Item lists: taken when they have entries, else 100 zeros.
    auto itemListRule = [&](auto& store, auto& record) {
        if (HasEntries(record)) {
            take(store, record);
        } else {
            // Cleared first because resize keeps existing entries, and values of the previous game
            // would otherwise survive. The resize then adds zeros of the list's own element type.
            store.clear();
            store.resize(kRuleAFillCount);
        }
    };
    itemListRule(GameState::ItemStockCounts, r.m_ItemStockCounts);
    itemListRule(GameState::ItemPrices, r.m_ItemPrices);
    itemListRule(GameState::ItemAverageCosts, r.m_ItemAverageCosts);
    itemListRule(GameState::ItemBaseCosts, r.m_ItemBaseCosts);
    itemListRule(GameState::ItemBaseMarketPrices, r.m_ItemBaseMarketPrices);
    itemListRule(GameState::ItemMarketPercents, r.m_ItemMarketPercents);
    // Unlike itemListRule, a missing or empty list leaves the store's current entries as they are
    // instead of zeroing them.
    auto takeWhenHasEntries = [&](auto& store, auto& record) {
        if (HasEntries(record)) take(store, record);
    };
    takeWhenHasEntries(GameState::ItemPriceHistories, r.m_ItemPriceHistories);
    // The fee lists follow the item rule, so without record data they briefly hold 100 zeros and
    // are then fitted to kSmallListSize.
    itemListRule(GameState::EventFees, r.m_EventFees);
    itemListRule(GameState::EventBaseFees, r.m_EventBaseFees);
    itemListRule(GameState::EventFeeMarkups, r.m_EventFeeMarkups);
    takeWhenHasEntries(GameState::ItemReservedCounts, r.m_ItemReservedCounts);
    takeWhenHasEntries(GameState::ReservedCounts, r.m_ReservedCounts);

    // Card counts and collected flags: taken when they have entries. (A
    // short list, such as the 2000 entries of an older build, is padded with
    // all the other tables below.)
    auto cardListRule = [&](auto& store, auto& record) { takeWhenHasEntries(store, record); };
    cardListRule(GameState::CardCountsVelloran, r.m_CardCountsVelloran);
    cardListRule(GameState::CardCountsDestiny, r.m_CardCountsDestiny);
    cardListRule(GameState::CardCountsGhost, r.m_CardCountsGhost);
    cardListRule(GameState::CardCountsGhostDimension, r.m_CardCountsGhostDimension);
    cardListRule(GameState::CardCountsCogstride, r.m_CardCountsCogstride);
    cardListRule(GameState::CardCountsMythwander, r.m_CardCountsMythwander);
    cardListRule(GameState::CardCountsPawtrade, r.m_CardCountsPawtrade);
    cardListRule(GameState::CardCollectedVelloran, r.m_CardCollectedVelloran);
    cardListRule(GameState::CardCollectedDestiny, r.m_CardCollectedDestiny);
    cardListRule(GameState::CardCollectedGhost, r.m_CardCollectedGhost);
    cardListRule(GameState::CardCollectedGhostDimension, r.m_CardCollectedGhostDimension);
    cardListRule(GameState::CardCollectedCogstride, r.m_CardCollectedCogstride);
    cardListRule(GameState::CardCollectedMythwander, r.m_CardCollectedMythwander);
    cardListRule(GameState::CardCollectedPawtrade, r.m_CardCollectedPawtrade);

    // Card prices and market records: all fourteen together, keyed on the
    // first; a list the record lacks keeps the store's.
    if (HasEntries(r.m_CardPricesVelloran)) {
        // Tests presence, not content: a present but empty list replaces the store's list and is
        // later padded with fresh entries. Nothing in this block runs when the Velloran prices are
        // missing or empty, even if other families have data.
        auto takePresent = [&](auto& store, auto& record) {
            if (record) take(store, record);
        };
        takePresent(GameState::CardPricesVelloran, r.m_CardPricesVelloran);
        takePresent(GameState::CardPricesDestiny, r.m_CardPricesDestiny);
        takePresent(GameState::CardPricesGhost, r.m_CardPricesGhost);
        takePresent(GameState::CardPricesGhostDimension, r.m_CardPricesGhostDimension);
        takePresent(GameState::CardPricesCogstride, r.m_CardPricesCogstride);
        takePresent(GameState::CardPricesMythwander, r.m_CardPricesMythwander);
        takePresent(GameState::CardPricesPawtrade, r.m_CardPricesPawtrade);
        takePresent(GameState::CardMarketVelloran, r.m_CardMarketVelloran);
        takePresent(GameState::CardMarketDestiny, r.m_CardMarketDestiny);
        takePresent(GameState::CardMarketGhostDimension, r.m_CardMarketGhostDimension);
        takePresent(GameState::CardMarketGhost, r.m_CardMarketGhost);
        takePresent(GameState::CardMarketCogstride, r.m_CardMarketCogstride);
        takePresent(GameState::CardMarketMythwander, r.m_CardMarketMythwander);
        takePresent(GameState::CardMarketPawtrade, r.m_CardMarketPawtrade);
    }

    // Album lists.
    takeWhenHasEntries(GameState::ExtraMonsterTypes, r.m_ExtraMonsterTypes);
    takeWhenHasEntries(GameState::AlbumSortMethods, r.m_AlbumSortMethods);

    // Licences: taken when they have entries (padded below).
    takeWhenHasEntries(GameState::ItemLicenseUnlocked, r.m_ItemLicenseUnlocked);

    // Hired workers and achievements.
    takeWhenHasEntries(GameState::WorkerHired, r.m_WorkerHired);
    takeWhenHasEntries(GameState::AchievementUnlocked, r.m_AchievementUnlocked);

    // Tutorial, album, reserved values, reviews, bundle settings, texts.
    GameState::TutorialStep = r.m_TutorialStep;
    // The step and sub-step are taken over together with the finished flag, which
    // GameBuilder::CheckTutorialPreference later compares with the stored preference.
    GameState::TutorialSubStep = r.m_TutorialSubStep;
    GameState::TutorialFinished = r.m_TutorialFinished;
    GameState::GhostInfoSeen = r.m_GhostInfoSeen;
    GameState::ReservedFloatA = r.m_ReservedFloatA;
    GameState::ReservedFloatB = r.m_ReservedFloatB;
    GameState::ReviewCount = r.m_ReviewCount;
    GameState::AverageReviewRating = r.m_AverageReviewRating;
    // This and the next three are the values CheckBundleSettings mends; here they are taken as
    // they stand.
    GameState::BundleKeepAmount = r.m_BundleKeepAmount;
    GameState::BundleMaxPrice = r.m_BundleMaxPrice;
    GameState::BundleRarity = r.m_BundleRarity;
    GameState::BundleExpansion = r.m_BundleExpansion;
    GameState::DebugText = r.m_DebugText.value_or(std::string());
    GameState::ReservedText = r.m_ReservedText.value_or(std::string());

    // Day cycle, events, day reports, layout, people, hands.
    if (r.m_DayCycleState) GameState::DayCycleState = r.m_DayCycleState;
    // The event fields are assigned outright, while the day cycle above keeps the store's value
    // when the record has none.
    GameState::CurrentEventFormat = r.m_CurrentEventFormat;
    GameState::PendingEventFormat = r.m_PendingEventFormat;
    GameState::CurrentEventExpansion = r.m_CurrentEventExpansion;
    GameState::PendingEventExpansion = r.m_PendingEventExpansion;
    GameState::TodayReport = r.m_TodayReport;
    GameState::LifetimeReport = r.m_LifetimeReport;
    // Leaves the store's list untouched when the record has none. takeOrEmpty below clears it
    // instead, so choosing between the two decides whether entries from before the load can
    // remain.
    auto takePresent = [&](auto& store, auto& record) {
        if (record) take(store, record);
    };
    // A list the record lacks means no objects of that kind.
    auto takeOrEmpty = [&](auto& store, auto& record) {
        if (record)
            take(store, record);
        else
            store.clear();
    };
    takePresent(GameState::DayReportHistory, r.m_DayReportHistory);
    takeOrEmpty(GameState::SavedItemShelves, r.m_ItemShelves);
    takeOrEmpty(GameState::SavedWarehouseShelves, r.m_WarehouseShelves);
    takeOrEmpty(GameState::SavedPackageBoxes, r.m_PackageBoxes);
    takeOrEmpty(GameState::SavedInteractableObjects, r.m_InteractableObjects);
    takePresent(GameState::SavedCardShelves, r.m_CardShelves);
    takePresent(GameState::SavedPlayTables, r.m_PlayTables);
    takePresent(GameState::SavedAutoCleansers, r.m_AutoCleansers);
    takePresent(GameState::SavedWorkbenches, r.m_Workbenches);
    // GameBuilder::SaveGame refuses to save while this list is empty, so a record that holds it
    // empty blocks saving until a layout write fills it.
    takePresent(GameState::SavedCashCounters, r.m_CashCounters);
    takePresent(GameState::SavedCustomers, r.m_Customers);
    takePresent(GameState::SavedWorkers, r.m_Workers);
    takePresent(GameState::TutorialProgress, r.m_TutorialProgress);
    takePresent(GameState::Reviews, r.m_Reviews);
    takePresent(GameState::Bills, r.m_Bills);
    takePresent(GameState::HandCards, r.m_HandCards);
    takePresent(GameState::HandItems, r.m_HandItems);
    // Orders still on their way; a record without the list has none.
    takeOrEmpty(GameState::PendingDeliveries, r.m_PendingDeliveries);
}

// --- checks on read ----------------------------------------------------------------------

int GameInfo::CheckLoadedValues(const std::string& source) {
    // Total of the corrections made, returned to the caller. Two infinite prices, a negative day
    // index and two bad bundle settings give 2 + 1 + 1 = 4, because the bundle check adds at most
    // 1.
    int corrected = 0;
    FloatScan scan;
    // Runs before the other checks, and that order shows: an infinite m_BundleMaxPrice becomes 0
    // here and is reported as a float, after which the bundle check takes the 0 for a setting that
    // was never stored and puts in 0.5.
    MakeFloatsFinite(*this, scan, "");
    if (scan.replaced > 0)
        Log::Warningf("{}: {} numbers outside the float range (first in {}); 0 is used", source, scan.replaced,
                      scan.firstField);
    corrected += scan.replaced;
    // The log names the field and its old value before it is replaced, and a value of 0 or more
    // passes unchanged.
    corrected += NotNegative(m_SaveIndex, source, "m_SaveIndex");
    corrected += NotNegative(m_SaveCycle, source, "m_SaveCycle");
    corrected += NotNegative(m_ShopRoomCount, source, "m_ShopRoomCount");
    corrected += NotNegative(m_WarehouseRoomCount, source, "m_WarehouseRoomCount");
    corrected += NotNegative(m_DayIndex, source, "m_DayIndex");
    corrected += NotNegative(m_ShopExp, source, "m_ShopExp");
    corrected += NotNegative(m_ShopLevel, source, "m_ShopLevel");
    corrected += NotNegative(m_ReviewCount, source, "m_ReviewCount");
    corrected += NotNegative(m_TutorialStep, source, "m_TutorialStep");
    corrected += CheckBundleSettings(*this, source);
    if (m_ItemShelves)
        for (ItemShelfSaveData& shelf : *m_ItemShelves)
            for (CompartmentSaveData& c : shelf.compartments)
                corrected += NotNegative(c.amount, source, "m_ItemShelves.compartments.amount");
    // These lists are optional, so each is tested before its entries are visited. A warning names
    // the field but not the index of the entry, so several bad boxes give several lines that may
    // look alike.
    if (m_PackageBoxes)
        for (PackageBoxSaveData& box : *m_PackageBoxes)
            corrected += NotNegative(box.contents.amount, source, "m_PackageBoxes.contents.amount");
    if (m_PlayTables)
        for (PlayTableSaveData& table : *m_PlayTables)
            corrected += NotNegative(table.seatsTakenCount, source, "m_PlayTables.seatsTakenCount");
    if (m_AutoCleansers)
        for (AutoCleanserSaveData& cleanser : *m_AutoCleansers)
            corrected += NotNegative(cleanser.canCount, source, "m_AutoCleansers.canCount");
    if (m_Bills)
        for (BillData& bill : *m_Bills) corrected += NotNegative(bill.dayPassed, source, "m_Bills.dayPassed");
    // A negative count would otherwise reach the store unchanged, since ApplySteps takes the
    // delivery list over as it is.
    if (m_PendingDeliveries)
        for (PendingDeliveryData& order : *m_PendingDeliveries)
            corrected += NotNegative(order.boxCount, source, "m_PendingDeliveries.boxCount");
    return corrected;
}

// --- slot summary ------------------------------------------------------------------------

SaveSlotSummary GameInfo::MakeSlotSummary(const GameInfo* gameData) {
    // Without a record the answer is a default summary, in which hasData is not set here; callers
    // should look at that flag before showing the other values.
    if (!gameData) return SaveSlotSummary{};
    SaveSlotSummary summary;
    summary.hasData = true;
    // An absent name becomes an empty string, so the summary does not show whether the record had
    // no name or an empty one.
    summary.shopName = gameData->m_ShopName.value_or(std::string());
    summary.shopLevel = gameData->m_ShopLevel;
    summary.day = gameData->m_DayIndex;
    summary.money = gameData->m_Money;
    return summary;
}
