/*
 * Describes the saved structs as compile-time tuples of names and member pointers, so generic
 * record code can walk them without code written per struct. The tables hold no state; a list or
 * nested struct is a single entry in its owner's table. Values that need more than a member
 * pointer get their own specialisation: an EnumTraits check for enumerations, a Codec with Write
 * and Read for the save time. These come first because an explicit specialisation must be declared
 * before anything instantiates it.
 */
#pragma once
// The field tables of every record that goes into a save slot, in declared
// order, and the accepted ranges of every enumeration stored in them. One
// table drives both file forms (the binary main file and the JSON copy).
//
// Include this only from .cpp files: it pulls in the JSON codec. Any other
// code that reads one of these enumerations from a file must include this
// header instead of declaring its own EnumTraits, so that every translation
// unit agrees on the accepted values.
#include <chrono>
#include <tuple>

#include "agents/CustomerSaveData.h"
#include "agents/ShopReview.h"
#include "agents/WorkerSaveData.h"
#include "cards/CardData.h"
#include "checkout/BillData.h"
#include "checkout/CardPriceRecord.h"
#include "checkout/CashRegisterStorage.h"
#include "checkout/DayReportData.h"
#include "core/DayCycleSaveData.h"
#include "core/GameInfo.h"
#include "core/PriceHistory.h"
#include "core/SerializableTypes.h"
#include "engine/io/Record.h"
#include "engine/io/RecordJson.h"
#include "phone_ui/TutorialTaskProgress.h"
#include "shop/ItemType.h"
#include "shop/LayoutSaveData.h"
#include "shop/ObjectType.h"
#include "shop/PendingDeliveryData.h"

// --- enumerations: values a file may hold (anything else reads as the default)
// The counting markers (Max, MAX) are not values of a stored field.
ENGINE_ENUM_RANGE(ItemType, -1, 88);
// An enumeration that gains a value past its upper bound needs the bound raised here too: with
// ObjectType ending at 33, a saved 34 reads back as the default and the type is lost.
ENGINE_ENUM_RANGE(ObjectType, -1, 33);
// The values 0 to 6 match the seven lists in each per-expansion card group of GameInfo, so a new
// expansion concerns both places.
ENGINE_ENUM_RANGE(CardExpansion, -1, 6);
ENGINE_ENUM_RANGE(MonsterRarity, -1, 4);
ENGINE_ENUM_RANGE(EventFormat, -1, 11);
ENGINE_ENUM_RANGE(BillType, 0, 3);
ENGINE_ENUM_RANGE(ReviewType, -1, 9);
ENGINE_ENUM_RANGE(CustomerState, -1, 18);
ENGINE_ENUM_RANGE(WorkerState, -1, 17);
ENGINE_ENUM_RANGE(TutorialTaskCondition, 0, 15);

// Two blocks with a gap, which a single minimum and maximum can't describe: 0 to 100 would let 3
// to 98 through. Here 2 and 99 pass, 3 and 50 don't.
template <>
struct engine::EnumTraits<WorkerTask> {
    static bool IsValid(long long v) { return (v >= 0 && v <= 2) || v == 99 || v == 100; }
};

// Monster ids are sparse: every named value is accepted (the base set, the
// three later sets, their range markers and the special negative faces).
template <>
struct engine::EnumTraits<MonsterType> {
    // The number is tested as a long long, so a value too large for the enumeration isn't cut down
    // before the comparison. Both ends of a block count: 181 and 1000 pass, 182 and 999 don't.
    // Below -1 only the three exact values pass, so -2 is refused. A monster added past a block's
    // end needs that limit moved.
    static bool IsValid(long long v) {
        return v == -3000 || v == -2000 || v == -1000 || (v >= -1 && v <= 181) || (v >= 1000 && v <= 1113) ||
               (v >= 2000 && v <= 2050) || (v >= 3000 && v <= 3040);
    }
};

// --- the save time: nanoseconds since the Unix epoch, as one integer --------
template <>
struct engine::record::Codec<std::chrono::system_clock::time_point> {
    using TimePoint = std::chrono::system_clock::time_point;
    // The clock's tick length differs between standard libraries, so the count is converted to
    // nanoseconds first and the stored number means the same everywhere. A time 1.5 seconds after
    // the epoch becomes 1500000000. Signed 64 bits reach about 292 years either side of 1970.
    static void Write(Json& out, const TimePoint& value) {
        out = static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(value.time_since_epoch()).count());
    }
    static void Read(const Json& in, TimePoint& value, ReadContext& ctx) {
        long long ns = 0;
        // Text, null or a fractional number such as 1.5 is reported, and the early return leaves
        // the caller's value as it was.
        if (!in.is_number_integer()) {
            ctx.Problem("expected a whole number of nanoseconds");
            return;
        }
        ReadNumber(in, ns, ctx);
        // Converts back to the clock's own tick. A time written with the same tick returns
        // exactly; a coarser tick drops the remainder, so with ticks of 100 nanoseconds 1234
        // becomes 12 ticks, or 1200 nanoseconds.
        value = TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(ns)));
    }
};

// --- small shared records -------------------------------------------------------
template <>
struct engine::RecordFields<SerializableVector3> {
    using T = SerializableVector3;
    // An entry pairs a name with a pointer to member, not with a value, so one tuple serves both
    // reading and writing. The name is a separate string: renaming the C++ member leaves it alone,
    // and a changed string still compiles.
    static constexpr auto fields() { return std::make_tuple(Field("x", &T::x), Field("y", &T::y), Field("z", &T::z)); }
};

template <>
struct engine::RecordFields<SerializableQuaternion> {
    using T = SerializableQuaternion;
    static constexpr auto fields() {
        return std::make_tuple(Field("x", &T::x), Field("y", &T::y), Field("z", &T::z), Field("w", &T::w));
    }
};

template <>
struct engine::RecordFields<PriceHistory> {
    // The member is an optional, so no list and an empty list are two different values. The table
    // doesn't limit the length: a list of more than 30 days stays that long until TrimPriceHistory
    // runs on it, which for 33 entries erases the first 3.
    static constexpr auto fields() { return std::make_tuple(Field("history", &PriceHistory::history)); }
};

template <>
struct engine::RecordFields<CardData> {
    using T = CardData;
    // Nothing here identifies a single copy: two cards with the same seven values are stored
    // alike.
    static constexpr auto fields() {
        return std::make_tuple(Field("expansionType", &T::expansionType), Field("monsterType", &T::monsterType),
                               Field("borderType", &T::borderType), Field("isFoil", &T::isFoil),
                               Field("isDestiny", &T::isDestiny), Field("hideEffectText", &T::hideEffectText),
                               Field("isNew", &T::isNew));
    }
};

template <>
struct engine::RecordFields<CardPriceRecord> {
    using T = CardPriceRecord;
    static constexpr auto fields() {
        return std::make_tuple(Field("basePrice", &T::basePrice), Field("percentChange", &T::percentChange),
                               Field("percentHistory", &T::percentHistory));
    }
};

template <>
struct engine::RecordFields<DayCycleSaveData> {
    using T = DayCycleSaveData;
    // The order isn't a grouping by kind: flags stand at both ends, with clock, timer and fade
    // values between them. Progress is stored beside the flags, so a save made halfway through a
    // fade keeps how far it had got.
    static constexpr auto fields() {
        return std::make_tuple(
            Field("isLightFading", &T::isLightFading), Field("isSkyBlending", &T::isSkyBlending),
            Field("isSkyCycleDone", &T::isSkyCycleDone), Field("isDayEnded", &T::isDayEnded),
            Field("dayPhase", &T::dayPhase), Field("skyStage", &T::skyStage), Field("clockHour", &T::clockHour),
            Field("clockMinute", &T::clockMinute), Field("minuteClock", &T::minuteClock),
            Field("skyStageTimer", &T::skyStageTimer), Field("lightFadeProgress", &T::lightFadeProgress),
            Field("sunProgress", &T::sunProgress), Field("dayBrightness", &T::dayBrightness),
            Field("fadeStartBrightness", &T::fadeStartBrightness), Field("skyBlendValue", &T::skyBlendValue),
            Field("skyBlendSpeed", &T::skyBlendSpeed), Field("lightsOnSeconds", &T::lightsOnSeconds),
            Field("isNightObjectOn", &T::isNightObjectOn), Field("isShopLightOn", &T::isShopLightOn),
            Field("isDaylightObjectOn", &T::isDaylightObjectOn));
    }
};

template <>
struct engine::RecordFields<DayReportData> {
    using T = DayReportData;
    // Takings and costs are separate figures with no total among them, so code that shows one sums
    // it from these. A new kind of cost needs its own entry to be saved.
    static constexpr auto fields() {
        return std::make_tuple(
            Field("customersVisited", &T::customersVisited), Field("customersBought", &T::customersBought),
            Field("customersLeftEmpty", &T::customersLeftEmpty), Field("itemCustomers", &T::itemCustomers),
            Field("cardCustomers", &T::cardCustomers), Field("playTableGames", &T::playTableGames),
            Field("shopExpGained", &T::shopExpGained), Field("levelsGained", &T::levelsGained),
            Field("itemsSold", &T::itemsSold), Field("cardsSold", &T::cardsSold), Field("playTime", &T::playTime),
            Field("itemSales", &T::itemSales), Field("cardSales", &T::cardSales),
            Field("playTableFees", &T::playTableFees), Field("purchaseCosts", &T::purchaseCosts),
            Field("upgradeCosts", &T::upgradeCosts), Field("workerCosts", &T::workerCosts),
            Field("rentPaid", &T::rentPaid), Field("electricityPaid", &T::electricityPaid),
            Field("packsOpened", &T::packsOpened), Field("smellyCustomersCleaned", &T::smellyCustomersCleaned),
            Field("checkouts", &T::checkouts));
    }
};

template <>
struct engine::RecordFields<BillData> {
    using T = BillData;
    // The amount is stored along with the days passed, so loading needn't work it out again from
    // the days.
    static constexpr auto fields() {
        return std::make_tuple(Field("billType", &T::billType), Field("dayPassed", &T::dayPassed),
                               Field("amountToPay", &T::amountToPay));
    }
};

template <>
struct engine::RecordFields<TutorialTaskProgress> {
    using T = TutorialTaskProgress;
    // The condition travels with its value, so an entry still says what it counts if the list
    // around it is reordered.
    static constexpr auto fields() {
        return std::make_tuple(Field("condition", &T::condition), Field("value", &T::value));
    }
};

// --- customers, workers, reviews ----------------------------------------------------
template <>
struct engine::RecordFields<CustomerReviewNote> {
    using T = CustomerReviewNote;
    static constexpr auto fields() {
        return std::make_tuple(Field("reviewType", &T::reviewType), Field("itemType", &T::itemType),
                               Field("goodBadLevel", &T::goodBadLevel),
                               Field("higherStarChance", &T::higherStarChance));
    }
};

template <>
struct engine::RecordFields<CustomerSaveData> {
    using T = CustomerSaveData;
    // Items and cards each have a second list for their prices. The table ties neither pair
    // together, so code that matches them by index depends on both lists having been filled in
    // step. Facts such as having paid or been counted out are stored in their own right and
    // needn't be guessed from the state.
    static constexpr auto fields() {
        return std::make_tuple(
            Field("state", &T::state), Field("hasPlayed", &T::hasPlayed), Field("hasPaid", &T::hasPaid),
            Field("itemTakeDone", &T::itemTakeDone), Field("cardTakeDone", &T::cardTakeDone),
            Field("isInside", &T::isInside), Field("isSmelly", &T::isSmelly), Field("countedOut", &T::countedOut),
            Field("smellLevel", &T::smellLevel), Field("spent", &T::spent), Field("budget", &T::budget),
            Field("billTotal", &T::billTotal), Field("tableFee", &T::tableFee), Field("position", &T::position),
            Field("rotation", &T::rotation), Field("itemTypes", &T::itemTypes), Field("itemPrices", &T::itemPrices),
            Field("cards", &T::cards), Field("cardPrices", &T::cardPrices), Field("reviewNotes", &T::reviewNotes));
    }
};

template <>
struct engine::RecordFields<WorkerSaveData> {
    using T = WorkerSaveData;
    // The task is checked against WorkerTask's split set and the state against a plain range, so
    // 99 can be a valid task but not a valid state.
    static constexpr auto fields() {
        return std::make_tuple(Field("task", &T::task), Field("state", &T::state), Field("position", &T::position),
                               Field("rotation", &T::rotation), Field("fillWithoutLabel", &T::fillWithoutLabel));
    }
};

template <>
struct engine::RecordFields<ShopReview> {
    using T = ShopReview;
    // textIndex is stored in place of the wording, so the texts it points into have to keep their
    // order for old saves to show the same review. The reviewer's name is stored itself.
    static constexpr auto fields() {
        return std::make_tuple(Field("reviewType", &T::reviewType), Field("stars", &T::stars),
                               Field("goodBadLevel", &T::goodBadLevel), Field("textIndex", &T::textIndex),
                               Field("day", &T::day), Field("hour", &T::hour), Field("minute", &T::minute),
                               Field("itemType", &T::itemType), Field("reviewerName", &T::reviewerName));
    }
};

// --- layout ----------------------------------------------------------------------------
// The pose group that opens (or follows) most layout records.
#define CARDSHOP_POSE_GROUP_FIELDS(T)                                                                \
    Field("position", &T::position), Field("rotation", &T::rotation), Field("isBoxed", &T::isBoxed), \
        Field("boxPosition", &T::boxPosition), Field("boxRotation", &T::boxRotation),                \
        Field("objectType", &T::objectType)

template <>
struct engine::RecordFields<CompartmentSaveData> {
    using T = CompartmentSaveData;
    // A compartment is one type and a count, not an entry per item: twelve of the same item are
    // stored as that type and 12.
    static constexpr auto fields() {
        return std::make_tuple(Field("itemType", &T::itemType), Field("amount", &T::amount));
    }
};

template <>
struct engine::RecordFields<InteractableObjectSaveData> {
    using T = InteractableObjectSaveData;
    // The macro expands to six Field calls with commas between them and none after the last, so it
    // can stand alone, as here, or next to other entries. A change to it reaches all eight tables
    // that use it.
    static constexpr auto fields() { return std::make_tuple(CARDSHOP_POSE_GROUP_FIELDS(T)); }
};

template <>
struct engine::RecordFields<ItemShelfSaveData> {
    using T = ItemShelfSaveData;
    // The compartments come before the pose group, while the warehouse and card shelves put their
    // own list after it. Moving the macro to make the tables look alike would change the field
    // order.
    static constexpr auto fields() {
        return std::make_tuple(Field("compartments", &T::compartments), CARDSHOP_POSE_GROUP_FIELDS(T));
    }
};

template <>
struct engine::RecordFields<WarehouseShelfSaveData> {
    using T = WarehouseShelfSaveData;
    // Holds the slots' types; the boxes themselves name their shelf and slot, in
    // PackageBoxSaveData.
    static constexpr auto fields() {
        return std::make_tuple(CARDSHOP_POSE_GROUP_FIELDS(T), Field("slotItemTypes", &T::slotItemTypes));
    }
};

template <>
struct engine::RecordFields<CardShelfSaveData> {
    using T = CardShelfSaveData;
    static constexpr auto fields() { return std::make_tuple(CARDSHOP_POSE_GROUP_FIELDS(T), Field("cards", &T::cards)); }
};

template <>
struct engine::RecordFields<PlayTableSaveData> {
    using T = PlayTableSaveData;
    // seatsTakenCount is stored beside the seat flags and the table doesn't compare them, so code
    // that changes a seat has to keep both in step before a save. With playTime and gameLength
    // both stored, a running game keeps how far it had got and how long it lasts.
    static constexpr auto fields() {
        return std::make_tuple(CARDSHOP_POSE_GROUP_FIELDS(T), Field("isRunning", &T::isRunning),
                               Field("seatTaken", &T::seatTaken), Field("seatSmelly", &T::seatSmelly),
                               Field("seatsTakenCount", &T::seatsTakenCount), Field("playTime", &T::playTime),
                               Field("gameLength", &T::gameLength), Field("seatFees", &T::seatFees));
    }
};

template <>
struct engine::RecordFields<AutoCleanserSaveData> {
    using T = AutoCleanserSaveData;
    // needsRefill is stored rather than derived from the cans, so both have to agree when the
    // record is filled.
    static constexpr auto fields() {
        return std::make_tuple(Field("needsRefill", &T::needsRefill), Field("isOn", &T::isOn),
                               Field("canCount", &T::canCount), Field("canContents", &T::canContents),
                               CARDSHOP_POSE_GROUP_FIELDS(T));
    }
};

template <>
struct engine::RecordFields<WorkbenchSaveData> {
    using T = WorkbenchSaveData;
    static constexpr auto fields() {
        return std::make_tuple(Field("itemTypes", &T::itemTypes), CARDSHOP_POSE_GROUP_FIELDS(T));
    }
};

template <>
struct engine::RecordFields<PackageBoxSaveData> {
    using T = PackageBoxSaveData;
    // Position and rotation are listed by hand because the pose macro would also ask for isBoxed,
    // boxPosition, boxRotation and objectType. The shelf and slot are indexes, not pointers, so
    // they stay meaningful after loading provided the shelves come back in the order they were
    // saved.
    static constexpr auto fields() {
        return std::make_tuple(Field("contents", &T::contents), Field("isBigBox", &T::isBigBox),
                               Field("isStoredOnShelf", &T::isStoredOnShelf),
                               Field("warehouseShelfIndex", &T::warehouseShelfIndex), Field("slotIndex", &T::slotIndex),
                               Field("position", &T::position), Field("rotation", &T::rotation));
    }
};

template <>
struct engine::RecordFields<CashRegisterStorage> {
    using T = CashRegisterStorage;
    // The last use of the macro, which is undefined right after, so its name doesn't reach the
    // .cpp files that include this header.
    static constexpr auto fields() {
        return std::make_tuple(CARDSHOP_POSE_GROUP_FIELDS(T), Field("unPay", &T::unPay), Field("unDeal", &T::unDeal));
    }
};

#undef CARDSHOP_POSE_GROUP_FIELDS

template <>
struct engine::RecordFields<PendingDeliveryData> {
    using T = PendingDeliveryData;
    // Boxes are counted per type and size: three big boxes of one item are a single record with
    // boxCount 3, not three records.
    static constexpr auto fields() {
        return std::make_tuple(Field("itemType", &T::itemType), Field("isBigBox", &T::isBigBox),
                               Field("boxCount", &T::boxCount));
    }
};

// --- the slot record, fields 1 to 113 in declared order ----------------------------
template <>
struct engine::RecordFields<GameInfo> {
    using T = GameInfo;
    // A field's number is its place in this tuple. An entry inserted or removed in the middle
    // shifts the number of those behind it, while one added after m_PendingDeliveries shifts none.
    // The reserved entries take places too: dropping m_ReservedInt would move everything from
    // m_TutorialStep on. A GameInfo member without an entry still compiles and is simply not
    // saved.
    static constexpr auto fields() {
        // Card data sits in four groups of seven lists: counts, collected, prices and market. The
        // market group has GhostDimension before Ghost, the reverse of the other three, so a block
        // copied from a neighbouring group would have the wrong order. A name paired with another
        // member's pointer compiles too, and would store one list under the other's name.
        return std::make_tuple(
            Field("m_SaveIndex", &T::m_SaveIndex), Field("m_SaveCycle", &T::m_SaveCycle),
            Field("m_ResetMarker", &T::m_ResetMarker), Field("m_SaveTime", &T::m_SaveTime),
            Field("m_LastLoginPlayfabID", &T::m_LastLoginPlayfabID), Field("m_DayCycleState", &T::m_DayCycleState),
            Field("m_CurrentEventFormat", &T::m_CurrentEventFormat),
            Field("m_PendingEventFormat", &T::m_PendingEventFormat),
            Field("m_CurrentEventExpansion", &T::m_CurrentEventExpansion),
            Field("m_PendingEventExpansion", &T::m_PendingEventExpansion), Field("m_TodayReport", &T::m_TodayReport),
            Field("m_LifetimeReport", &T::m_LifetimeReport), Field("m_DayReportHistory", &T::m_DayReportHistory),
            Field("m_ItemShelves", &T::m_ItemShelves), Field("m_WarehouseShelves", &T::m_WarehouseShelves),
            Field("m_PackageBoxes", &T::m_PackageBoxes), Field("m_InteractableObjects", &T::m_InteractableObjects),
            Field("m_CardShelves", &T::m_CardShelves), Field("m_PlayTables", &T::m_PlayTables),
            Field("m_AutoCleansers", &T::m_AutoCleansers), Field("m_Workbenches", &T::m_Workbenches),
            Field("m_CashCounters", &T::m_CashCounters), Field("m_Customers", &T::m_Customers),
            Field("m_Workers", &T::m_Workers), Field("m_TutorialProgress", &T::m_TutorialProgress),
            Field("m_Reviews", &T::m_Reviews), Field("m_Bills", &T::m_Bills), Field("m_HandCards", &T::m_HandCards),
            Field("m_HandItems", &T::m_HandItems), Field("m_ShopSignOpen", &T::m_ShopSignOpen),
            Field("m_ShopOpenedToday", &T::m_ShopOpenedToday), Field("m_WarehouseSwitchOn", &T::m_WarehouseSwitchOn),
            Field("m_ItemPriceHistoryStarted", &T::m_ItemPriceHistoryStarted),
            Field("m_CardPriceHistoryStarted", &T::m_CardPriceHistoryStarted),
            Field("m_ItemStockCounts", &T::m_ItemStockCounts), Field("m_ItemPrices", &T::m_ItemPrices),
            Field("m_ItemAverageCosts", &T::m_ItemAverageCosts), Field("m_ItemBaseCosts", &T::m_ItemBaseCosts),
            Field("m_ItemBaseMarketPrices", &T::m_ItemBaseMarketPrices),
            Field("m_ItemMarketPercents", &T::m_ItemMarketPercents),
            Field("m_ItemPriceHistories", &T::m_ItemPriceHistories), Field("m_EventFees", &T::m_EventFees),
            Field("m_EventBaseFees", &T::m_EventBaseFees), Field("m_EventFeeMarkups", &T::m_EventFeeMarkups),
            Field("m_ItemReservedCounts", &T::m_ItemReservedCounts), Field("m_ReservedCounts", &T::m_ReservedCounts),
            Field("m_CardCountsVelloran", &T::m_CardCountsVelloran),
            Field("m_CardCountsDestiny", &T::m_CardCountsDestiny), Field("m_CardCountsGhost", &T::m_CardCountsGhost),
            Field("m_CardCountsGhostDimension", &T::m_CardCountsGhostDimension),
            Field("m_CardCountsCogstride", &T::m_CardCountsCogstride),
            Field("m_CardCountsMythwander", &T::m_CardCountsMythwander),
            Field("m_CardCountsPawtrade", &T::m_CardCountsPawtrade),
            Field("m_CardCollectedVelloran", &T::m_CardCollectedVelloran),
            Field("m_CardCollectedDestiny", &T::m_CardCollectedDestiny),
            Field("m_CardCollectedGhost", &T::m_CardCollectedGhost),
            Field("m_CardCollectedGhostDimension", &T::m_CardCollectedGhostDimension),
            Field("m_CardCollectedCogstride", &T::m_CardCollectedCogstride),
            Field("m_CardCollectedMythwander", &T::m_CardCollectedMythwander),
            Field("m_CardCollectedPawtrade", &T::m_CardCollectedPawtrade),
            Field("m_CardPricesVelloran", &T::m_CardPricesVelloran),
            Field("m_CardPricesDestiny", &T::m_CardPricesDestiny), Field("m_CardPricesGhost", &T::m_CardPricesGhost),
            Field("m_CardPricesGhostDimension", &T::m_CardPricesGhostDimension),
            Field("m_CardPricesCogstride", &T::m_CardPricesCogstride),
            Field("m_CardPricesMythwander", &T::m_CardPricesMythwander),
            Field("m_CardPricesPawtrade", &T::m_CardPricesPawtrade),
            Field("m_CardMarketVelloran", &T::m_CardMarketVelloran),
            Field("m_CardMarketDestiny", &T::m_CardMarketDestiny),
            Field("m_CardMarketGhostDimension", &T::m_CardMarketGhostDimension),
            Field("m_CardMarketGhost", &T::m_CardMarketGhost),
            Field("m_CardMarketCogstride", &T::m_CardMarketCogstride),
            Field("m_CardMarketMythwander", &T::m_CardMarketMythwander),
            Field("m_CardMarketPawtrade", &T::m_CardMarketPawtrade),
            Field("m_AlbumSortMethods", &T::m_AlbumSortMethods), Field("m_ExtraMonsterTypes", &T::m_ExtraMonsterTypes),
            Field("m_ItemLicenseUnlocked", &T::m_ItemLicenseUnlocked), Field("m_WorkerHired", &T::m_WorkerHired),
            Field("m_AchievementUnlocked", &T::m_AchievementUnlocked), Field("m_ShopName", &T::m_ShopName),
            Field("Music_Day", &T::Music_Day), Field("Music_Night", &T::Music_Night), Field("m_Money", &T::m_Money),
            Field("m_Fame", &T::m_Fame), Field("m_LifetimeFame", &T::m_LifetimeFame),
            Field("m_WarehouseUnlocked", &T::m_WarehouseUnlocked), Field("m_ShopRoomCount", &T::m_ShopRoomCount),
            Field("m_WarehouseRoomCount", &T::m_WarehouseRoomCount), Field("m_DayIndex", &T::m_DayIndex),
            Field("m_ShopExp", &T::m_ShopExp), Field("m_ShopLevel", &T::m_ShopLevel),
            Field("isCustomStyle", &T::isCustomStyle), Field("theme", &T::theme),
            Field("storefrontStyle", &T::storefrontStyle), Field("interiorAreaStyle", &T::interiorAreaStyle),
            Field("m_ReservedInt", &T::m_ReservedInt), Field("m_TutorialStep", &T::m_TutorialStep),
            Field("m_TutorialSubStep", &T::m_TutorialSubStep), Field("m_ReviewCount", &T::m_ReviewCount),
            Field("m_AverageReviewRating", &T::m_AverageReviewRating),
            Field("m_TutorialFinished", &T::m_TutorialFinished), Field("m_RecordValid", &T::m_RecordValid),
            Field("m_GhostInfoSeen", &T::m_GhostInfoSeen), Field("m_ReservedFloatA", &T::m_ReservedFloatA),
            Field("m_ReservedFloatB", &T::m_ReservedFloatB), Field("m_BundleKeepAmount", &T::m_BundleKeepAmount),
            Field("m_BundleMaxPrice", &T::m_BundleMaxPrice), Field("m_BundleRarity", &T::m_BundleRarity),
            Field("m_BundleExpansion", &T::m_BundleExpansion), Field("m_DebugText", &T::m_DebugText),
            Field("m_ReservedText", &T::m_ReservedText), Field("m_CopyStep", &T::m_CopyStep),
            Field("m_PendingDeliveries", &T::m_PendingDeliveries));
    }
};
