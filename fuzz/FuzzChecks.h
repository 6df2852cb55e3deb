/*
 * Walks an accepted record field by field, copies it into the global GameState tables and then
 * inspects those tables. CheckAndApply drives the sequence; CheckValue picks its test from the
 * static type and calls itself for optionals, lists and nested records, and a failed test ends in
 * Broken, which does not return. GameState is shared by all inputs of one process, so the store is
 * reset before each apply; otherwise entries from the previous input could decide the result of
 * the next.
 */
#pragma once
// What both save-file fuzzers check on every record a reader accepts: every
// stored enumeration in its accepted range, every float finite, every list
// within the reader's bound, the counts that cannot be negative not negative;
// then the apply into a fresh store must succeed and leave every indexed
// table at its new-game size. A broken promise aborts (the fuzzer reports it).
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "core/CSaveLoad.h"
#include "core/FormatUtility.h"
#include "core/GameInfo.h"
#include "core/GameState.h"
#include "core/SaveRecordFields.h"
#include "engine/platform/Log.h"

namespace fuzz {

[[noreturn]] inline void Broken(const char* what, const char* field) {
    std::fprintf(stderr, "save fuzz check failed: %s (%s)\n", what, field);
    std::abort();
}

// Types that match no branch, such as int, bool and std::string, pass untested. For a list the
// entries inherit the list's name, while a record passes on the name of its own member, so a bad
// float inside a shelf entry is reported under the float's field, without an index.
template <class T>
void CheckValue(const T& value, const char* field) {
    namespace rec = engine::record;
    if constexpr (std::is_enum_v<T>) {
        if (!engine::EnumTraits<T>::IsValid(static_cast<long long>(value))) Broken("enumeration out of range", field);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) Broken("float not finite", field);
    } else if constexpr (rec::IsOptional<T>::value) {
        // An absent value is valid; the contents are looked at when present.
        if (value) CheckValue(*value, field);
    } else if constexpr (rec::IsVector<T>::value) {
        if (value.size() > CSaveLoad::kMaxListLength) Broken("list longer than the bound", field);
        // A std::vector<bool> may hand out a proxy instead of a bool; the cast makes CheckValue
        // see the element type and not the proxy type.
        for (const auto& entry : value) CheckValue(static_cast<const typename T::value_type&>(entry), field);
    } else if constexpr (engine::IsRecord<T>::value) {
        // The fold visits the members in the order of the field table, and Broken ends it at the
        // first failure.
        std::apply([&](const auto&... f) { (CheckValue(value.*(f.member), f.name), ...); },
                   engine::RecordFields<T>::fields());
    }
}

inline void CheckNotNegative(int value, const char* field) {
    if (value < 0) Broken("negative count", field);
}

inline void CheckSize(size_t size, size_t expected, const char* field) {
    if (size != expected) Broken("table not at its new-game size", field);
}

inline void Init() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetEnabled(false);
}

// Checks a record a reader accepted, then applies it to a fresh store.
inline void CheckAndApply(GameInfo& record) {
    CheckValue(record, "record");
    // CheckValue lets plain ints through, so their sign is tested here; zero passes.
    for (int v : {record.m_SaveIndex, record.m_SaveCycle, record.m_ShopRoomCount, record.m_WarehouseRoomCount,
                  record.m_DayIndex, record.m_ShopExp, record.m_ShopLevel, record.m_ReviewCount, record.m_TutorialStep,
                  record.m_BundleKeepAmount})
        CheckNotNegative(v, "record count");

    GameState::ResetToStartValues();
    record.m_RecordValid = true;  // the copy rules are what is fuzzed here
    GameInfo working;
    if (working.ApplyLoadedData(record) != GameInfo::ApplyResult::Applied) Broken("apply failed", "record");
    if (FormatUtility::hasLoadError) Broken("load error left set", "record");

    const size_t items = GameState::kItemListSize, small = GameState::kSmallListSize, cards = GameState::kCardListSize;
    CheckSize(GameState::ItemStockCounts.size(), items, "ItemStockCounts");
    CheckSize(GameState::ItemPrices.size(), items, "ItemPrices");
    CheckSize(GameState::ItemAverageCosts.size(), items, "ItemAverageCosts");
    CheckSize(GameState::ItemBaseCosts.size(), items, "ItemBaseCosts");
    CheckSize(GameState::ItemBaseMarketPrices.size(), items, "ItemBaseMarketPrices");
    CheckSize(GameState::ItemMarketPercents.size(), items, "ItemMarketPercents");
    CheckSize(GameState::ItemPriceHistories.size(), items, "ItemPriceHistories");
    CheckSize(GameState::ItemReservedCounts.size(), items, "ItemReservedCounts");
    // The licence table is one entry longer than the other item tables.
    CheckSize(GameState::ItemLicenseUnlocked.size(), items + 1, "ItemLicenseUnlocked");
    CheckSize(GameState::EventFees.size(), small, "EventFees");
    CheckSize(GameState::EventBaseFees.size(), small, "EventBaseFees");
    CheckSize(GameState::EventFeeMarkups.size(), small, "EventFeeMarkups");
    CheckSize(GameState::ReservedCounts.size(), small, "ReservedCounts");
    CheckSize(GameState::WorkerHired.size(), small, "WorkerHired");
    CheckSize(GameState::AchievementUnlocked.size(), small, "AchievementUnlocked");
    CheckSize(GameState::AlbumSortMethods.size(), GameState::kAlbumSortMethodCount, "AlbumSortMethods");
    for (size_t size : {GameState::CardCountsVelloran.size(), GameState::CardCollectedDestiny.size(),
                        GameState::CardPricesGhostDimension.size(), GameState::CardMarketGhost.size(),
                        GameState::CardMarketPawtrade.size(), GameState::CardCountsMythwander.size(),
                        GameState::CardCollectedCogstride.size(), GameState::CardPricesPawtrade.size()})
        CheckSize(size, cards, "card list");
    // The stored values go through the same walk as the record did, which catches a bad value that
    // the copying itself produced.
    CheckValue(GameState::BundleRarity, "BundleRarity");
    CheckValue(GameState::HandItems, "HandItems");
    CheckValue(GameState::SavedCardShelves, "SavedCardShelves");
}

}  // namespace fuzz
