/*
 * Puts distinctive values into the static fields of GameState, copies them into a plain value
 * object and compares two such copies. One macro list of field names generates the copy's members,
 * the copying and the comparison, so a name added there takes part in these three at once, while
 * the fill is written by hand and has to be extended separately. A round-trip test fills the
 * store, takes a snapshot, saves, disturbs the store, loads, takes a second snapshot and compares
 * the two. The store is static, so the filled values stay until something else writes them.
 */
#pragma once
// Test helpers for anything that saves and loads the game-state store:
//   FillStoreWithNonDefaults()  every store field away from its start and
//     new-game value, in every kind of field (nested records, lists of
//     records, absent entries, extreme floats, texts), with every indexed table
//     at its new-game size so that a save and load gives it back unchanged;
//   StoreSnapshot::Take()       a copy of every store field;
//   ExpectStoreEquals(a, b)     one failure line per store field that differs.
// Header only, so any test folder can use it.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/GameState.h"

// Every static field of the store (the shop name is read through its
// accessor and kept apart).
#define SAVE_TESTS_STORE_FIELDS(X)                                                                                    \
    X(SaveIndex)                                                                                                      \
    X(SaveCycle) X(SaveTime) X(LastLoginAccountId) X(RecordValid) X(ResetMarker) X(Money) X(Fame) X(LifetimeFame) X(  \
        ShopExp) X(ShopLevel) X(DayIndex) X(isCustomStyle) X(theme) X(storefrontStyle) X(interiorAreaStyle)           \
        X(Music_Day) X(Music_Night) X(DayCycleState) X(ShopSignOpen) X(ShopOpenedToday) X(WarehouseSwitchOn) X(       \
            WarehouseUnlocked) X(ShopRoomCount) X(WarehouseRoomCount) X(Bills) X(TodayReport) X(LifetimeReport)       \
            X(DayReportHistory) X(SavedItemShelves) X(SavedWarehouseShelves) X(SavedPackageBoxes) X(                  \
                SavedInteractableObjects) X(SavedCardShelves) X(SavedPlayTables) X(SavedAutoCleansers)                \
                X(SavedWorkbenches) X(SavedCashCounters) X(SavedCustomers) X(SavedWorkers) X(WorkerHired) X(          \
                    Reviews) X(ReviewCount) X(AverageReviewRating) X(HandCards) X(HandItems) X(TutorialStep)          \
                    X(TutorialSubStep) X(TutorialFinished) X(TutorialProgress) X(ItemStockCounts) X(ItemPrices) X(    \
                        ItemAverageCosts) X(ItemBaseCosts) X(ItemBaseMarketPrices) X(ItemMarketPercents)              \
                        X(ItemPriceHistories) X(ItemPriceHistoryStarted) X(ItemLicenseUnlocked) X(CurrentEventFormat) \
                            X(PendingEventFormat) X(CurrentEventExpansion) X(PendingEventExpansion) X(EventFees) X(   \
                                EventBaseFees) X(EventFeeMarkups) X(CardCountsVelloran) X(CardCountsDestiny)          \
                                X(CardCountsGhost) X(CardCountsGhostDimension) X(CardCountsCogstride) X(              \
                                    CardCountsMythwander) X(CardCountsPawtrade) X(CardCollectedVelloran)              \
                                    X(CardCollectedDestiny) X(CardCollectedGhost) X(CardCollectedGhostDimension) X(   \
                                        CardCollectedCogstride) X(CardCollectedMythwander) X(CardCollectedPawtrade)   \
                                        X(CardPricesVelloran) X(CardPricesDestiny) X(CardPricesGhost) X(              \
                                            CardPricesGhostDimension) X(CardPricesCogstride) X(CardPricesMythwander)  \
                                            X(CardPricesPawtrade) X(CardMarketVelloran) X(CardMarketDestiny)          \
                                                X(CardMarketGhost) X(CardMarketGhostDimension) X(CardMarketCogstride) \
                                                    X(CardMarketMythwander) X(CardMarketPawtrade)                     \
                                                        X(CardPriceHistoryStarted) X(AlbumSortMethods)                \
                                                            X(GhostInfoSeen) X(ExtraMonsterTypes) X(BundleKeepAmount) \
                                                                X(BundleMaxPrice) X(BundleRarity) X(BundleExpansion)  \
                                                                    X(AchievementUnlocked) X(ItemReservedCounts)      \
                                                                        X(ReservedCounts) X(ReservedInt)              \
                                                                            X(ReservedFloatA) X(ReservedFloatB)       \
                                                                                X(ReservedText) X(DebugText)          \
                                                                                    X(PendingDeliveries)

// Holds its own values, not references into the store, so a snapshot taken before a load still
// shows the old state after the load has overwritten GameState. The members carry the same names
// as the store fields, which lets the same macro argument name both sides.
struct StoreSnapshot {
// The member type is taken from the store's own declaration, so a field whose type changes there
// needs no edit here. Const and reference are stripped because Take() assigns to the member after
// construction, and the braces start plain numbers at zero.
#define SAVE_TESTS_DECLARE(f) std::remove_cvref_t<decltype(GameState::f)> f{};
    SAVE_TESTS_STORE_FIELDS(SAVE_TESTS_DECLARE)
#undef SAVE_TESTS_DECLARE
    std::optional<std::string> ShopName;

    // Reads the store as it is at the moment of the call, one assignment per listed field. The
    // shop name is added by hand through its accessor, since it is not in the field list.
    static StoreSnapshot Take() {
        StoreSnapshot s;
#define SAVE_TESTS_COPY(f) s.f = GameState::f;
        SAVE_TESTS_STORE_FIELDS(SAVE_TESTS_COPY)
#undef SAVE_TESTS_COPY
        s.ShopName = GameState::ShopName();
        // Returned by value, so the caller owns the copy and may keep several, such as one before
        // and one after a load.
        return s;
    }
};

// Compares every field; `ignored` names fields (as in GameState) to skip.
inline void ExpectStoreEquals(const StoreSnapshot& expected, const StoreSnapshot& actual,
                              const std::set<std::string>& ignored = {}) {
// The field name is turned into text by #f, both for the message and for the lookup in `ignored`,
// so an entry there must be spelled exactly as in the list. EXPECT_TRUE on a plain == avoids the
// need for printable field types; the message therefore names the field but not its two values. In
// the float fields a NaN would differ from itself, and the extreme values below contain none.
#define SAVE_TESTS_COMPARE(f)                                                \
    if (!ignored.count(#f)) {                                                \
        EXPECT_TRUE(expected.f == actual.f) << "store field " #f " differs"; \
    }
    // Expands to one separate check per listed field. EXPECT does not stop the test, so a single
    // run reports each field that differs rather than the first one alone.
    SAVE_TESTS_STORE_FIELDS(SAVE_TESTS_COMPARE)
#undef SAVE_TESTS_COMPARE
    if (!ignored.count("ShopName")) {
        // Both sides are optional strings, so an absent name and a present but empty name count as
        // different.
        EXPECT_TRUE(expected.ShopName == actual.ShopName) << "store field ShopName differs";
    }
}

namespace save_tests {

// Floats that a careless encoder would change: the extremes, the smallest
// normal and subnormal values, negative zero and a value without an exact
// short decimal form.
inline const std::vector<float>& ExtremeFloats() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid. A float cannot hold 16777217 (2^24 + 1) and stores 16777216, so the expected value is
    // the rounded one. The smallest subnormal becomes zero if an encoder flushes tiny values.
    static const std::vector<float> values = {FLT_MAX, -FLT_MAX, FLT_MIN,     std::numeric_limits<float>::denorm_min(),
                                              -0.0f,   0.1f,     16777217.0f, -123.456f,
                                              1e-30f,  3.0e38f};
    return values;
}

// Wraps round the ten values, so a table of any length can be filled by index. Extreme(12) takes
// entry 2, FLT_MIN, and Extreme(14) takes entry 4, negative zero.
inline float Extreme(size_t i) { return ExtremeFloats()[i % ExtremeFloats().size()]; }

// Derives different components from one number so that swapped axes show up: Vec(1.5f) gives 1.5,
// -3 and FLT_MAX.
inline SerializableVector3 Vec(float a) { return {a, -a * 2.0f, FLT_MAX}; }
// The result is not a unit rotation. Rot(0.25f) has a squared length of about 0.56, which is
// enough for storing and comparing but does not describe a real orientation.
inline SerializableQuaternion Rot(float a) { return {a, 0.5f, -0.5f, FLT_MIN}; }

// Spreads the fields over different cycles so that neighbouring cards differ. Card(3) has
// expansion 3, Malificus, border 3, no foil and a hidden effect text; Card(4) has expansion 4,
// EX0Pirate, border 4, foil and a visible text. The argument must not be negative, because % would
// then give negative expansion and border values.
inline CardData Card(int i) {
    CardData c;
    c.expansionType = static_cast<CardExpansion>(i % 7);
    c.monsterType = i % 2 ? MonsterType::Malificus : MonsterType::EX0Pirate;
    c.borderType = i % 6;
    c.isFoil = i % 2 == 0;
    c.isDestiny = true;
    c.hideEffectText = i % 3 == 0;
    c.isNew = true;
    return c;
}

}  // namespace save_tests

// A played game in the store: every field away from its defaults.
inline void FillStoreWithNonDefaults() {
    using namespace save_tests;
    // Has to come first. The lines below write into several tables by index without resizing them,
    // so they rely on the sizes present after the reset, and a reset further down would undo
    // values already set.
    GameState::NewGameReset(false);

    GameState::SaveIndex = 41;
    GameState::SaveCycle = 3;
    // The count runs down to single nanoseconds, so a format that rounds to microseconds or
    // milliseconds gives back a different time.
    GameState::SaveTime = GameState::SaveClock::time_point(std::chrono::nanoseconds(1'712'345'678'123'456'789LL));
    GameState::LastLoginAccountId = "account-7";
    GameState::RecordValid = true;
    GameState::ResetMarker = false;
    // A negative amount with a fraction, so that both the sign and the decimals have to survive.
    GameState::Money = -1234.56f;
    GameState::Fame = 77;
    GameState::LifetimeFame = 12345;
    GameState::ShopExp = 901;
    GameState::ShopLevel = 23;
    GameState::DayIndex = 66;
    // Combines quotes, which a text format has to escape, with characters beyond ASCII. In UTF-8
    // the last two take two and three bytes, so a length counted in characters instead of bytes
    // would cut the name short.
    GameState::SetShopName(std::string("Zoë's \"Card\" Shop \u00e9\u4e2d"));
    GameState::isCustomStyle = true;
    GameState::theme = 2;
    GameState::storefrontStyle = 3;
    GameState::interiorAreaStyle = 4;
    GameState::Music_Day = "BGM_Jazz";
    GameState::Music_Night = "BGM_Rain";

    // Built as a local record and assigned to the store in one step at the end. The floats range
    // from FLT_MIN to 3600.25, and the hour, minute, phase and stage are four different numbers so
    // that a mix-up between them is visible.
    DayCycleSaveData day;
    day.isLightFading = day.isSkyBlending = day.isSkyCycleDone = day.isDayEnded = true;
    day.dayPhase = 3;
    day.skyStage = 2;
    day.clockHour = 19;
    day.clockMinute = 45;
    day.minuteClock = 12.75f;
    day.skyStageTimer = FLT_MIN;
    day.lightFadeProgress = 0.1f;
    day.sunProgress = 0.999f;
    day.dayBrightness = 0.3f;
    day.fadeStartBrightness = 1.0f;
    day.skyBlendValue = 0.5f;
    day.skyBlendSpeed = 2.0f;
    day.lightsOnSeconds = 3600.25f;
    day.isNightObjectOn = day.isShopLightOn = day.isDaylightObjectOn = true;
    GameState::DayCycleState = day;

    GameState::ShopSignOpen = GameState::ShopOpenedToday = GameState::WarehouseSwitchOn = true;
    GameState::WarehouseUnlocked = true;
    GameState::ShopRoomCount = 9;
    GameState::WarehouseRoomCount = 4;
    // The three entries differ in kind, number and amount, so a lost entry, a changed order or
    // values exchanged between entries all show in the comparison.
    GameState::Bills = {{BillType::Rent, 3, 50.5f}, {BillType::Electric, 0, FLT_MAX}, {BillType::Employee, 15, 0.1f}};

    // Makes reports that can be told apart by k, which shifts the two customer counts and the item
    // sales. report(0) has 10 visitors, 9 buyers and 812.25 in sales; report(1000) has 1010, 1009
    // and 1812.25. The other fields are the same in each report, with costs kept negative.
    auto report = [](int k) {
        DayReportData r;
        r.customersVisited = 10 + k;
        r.customersBought = 9 + k;
        r.customersLeftEmpty = 1;
        r.itemCustomers = 5;
        r.cardCustomers = 4;
        r.playTableGames = 2;
        r.shopExpGained = 300;
        r.levelsGained = 1;
        r.itemsSold = 20;
        r.cardsSold = 7;
        r.playTime = 90.5f;
        r.itemSales = 812.25f + static_cast<float>(k);
        r.cardSales = 0.1f;
        r.playTableFees = 12.0f;
        r.purchaseCosts = -300.5f;
        r.upgradeCosts = -FLT_MAX;
        r.workerCosts = -50.0f;
        r.rentPaid = -25.0f;
        r.electricityPaid = -12.5f;
        r.packsOpened = 6;
        r.smellyCustomersCleaned = 2;
        r.checkouts = 11;
        return r;
    };
    GameState::TodayReport = report(0);
    GameState::LifetimeReport = report(1000);
    // The visitor counts are 11, 12 and 13 in this order, so a history loaded backwards or one day
    // short does not compare equal.
    GameState::DayReportHistory = {report(1), report(2), report(3)};

    ItemShelfSaveData shelf;
    // The empty compartment stands between two filled ones. A loader that left it out would move
    // the 99 items from the third place to the second.
    shelf.compartments = {
        {ItemType::RareCardPack, 4}, {ItemType::None, 0}, {ItemType::Boardgame_Dadarevov_ZodideVezi2, 99}};
    shelf.position = Vec(1.5f);
    shelf.rotation = Rot(0.25f);
    shelf.isBoxed = true;
    shelf.boxPosition = Vec(-3.0f);
    shelf.boxRotation = Rot(-0.75f);
    shelf.objectType = ObjectType::HugeShelfB;
    // The second shelf is left at its defaults on purpose: a record with nothing set still has to
    // come back as an element of the list.
    GameState::SavedItemShelves = {shelf, ItemShelfSaveData{}};

    WarehouseShelfSaveData warehouse;
    warehouse.position = Vec(7.0f);
    warehouse.objectType = ObjectType::WarehouseShelfC;
    // The position in this list is the slot, so the None entries at the first and third place have
    // to be kept.
    warehouse.slotItemTypes = {ItemType::None, ItemType::Deodorant, ItemType::None, ItemType::Playmat14};
    GameState::SavedWarehouseShelves = {warehouse};

    PackageBoxSaveData box;
    box.contents = {ItemType::BasicCardBox, 64};
    box.isBigBox = box.isStoredOnShelf = true;
    box.warehouseShelfIndex = 2;
    box.slotIndex = 3;
    box.position = Vec(0.1f);
    box.rotation = Rot(1.0f);
    GameState::SavedPackageBoxes = {box, PackageBoxSaveData{}};

    InteractableObjectSaveData generic;
    // Gives x = -0 and y = +0, since y is computed as -a * 2, so the two zeros stand next to each
    // other in one record.
    generic.position = Vec(-0.0f);
    generic.objectType = ObjectType::Trashbin;
    GameState::SavedInteractableObjects = {generic};

    CardShelfSaveData cardShelf;
    cardShelf.objectType = ObjectType::DisplayCardShelfB;
    // An empty place is nullopt and not a default card, so a format has to record whether a card
    // is present as well as what it holds.
    cardShelf.cards = {Card(1), std::nullopt, Card(2)};  // the middle slot is empty
    GameState::SavedCardShelves = {cardShelf};

    PlayTableSaveData table;
    table.objectType = ObjectType::VintageCardTable;
    table.isRunning = true;
    // The seat lists are parallel, one element per seat. Two of the three seats are taken, which
    // agrees with the count of 2 below; change them together.
    table.seatTaken = {true, false, true};
    table.seatSmelly = {false, false, true};
    table.seatsTakenCount = 2;
    table.playTime = 33.3f;
    table.gameLength = 120.0f;
    table.seatFees = {2.5f, 0.0f, FLT_MAX};
    GameState::SavedPlayTables = {table};

    AutoCleanserSaveData cleanser;
    cleanser.needsRefill = cleanser.isOn = true;
    cleanser.canCount = 3;
    // Three levels to go with the can count of 3. The last is the smallest positive float and
    // would turn into zero in a format with too few digits.
    cleanser.canContents = {1.0f, 0.25f, std::numeric_limits<float>::denorm_min()};
    cleanser.objectType = ObjectType::AutoCleanser3;
    GameState::SavedAutoCleansers = {cleanser};

    WorkbenchSaveData bench;
    bench.itemTypes = {ItemType::DeckBox1, ItemType::DeckBox4};
    bench.objectType = ObjectType::Workbench;
    GameState::SavedWorkbenches = {bench};

    CashRegisterStorage counter;
    counter.position = Vec(4.0f);
    counter.isBoxed = true;
    counter.unPay = true;
    counter.unDeal = true;
    GameState::SavedCashCounters = {counter, CashRegisterStorage{}};

    // The two customers cover different parts of the record. This one sets the flags, the money
    // fields and one review note and leaves the item and card lists untouched; the second fills
    // those lists and leaves the flags alone.
    CustomerSaveData paid;
    paid.state = CustomerState::WantToPay;
    paid.hasPlayed = paid.hasPaid = paid.itemTakeDone = paid.cardTakeDone = true;
    paid.isInside = paid.isSmelly = paid.countedOut = true;
    paid.smellLevel = 10;
    paid.spent = 12.5f;
    paid.budget = 100.0f;
    paid.billTotal = 12.5f;
    paid.tableFee = 1.0f;
    paid.position = Vec(2.0f);
    paid.rotation = Rot(0.5f);
    paid.reviewNotes = std::vector<CustomerReviewNote>{{ReviewType::SmellyCustomer, ItemType::None, 1, -30}};
    CustomerSaveData shopping;
    shopping.state = CustomerState::WaitingToTradeCard;
    // Items and prices belong together by index, two of each, just as the one card further down
    // has one price. Keep the lengths equal when adding entries.
    shopping.itemTypes = std::vector<ItemType>{ItemType::Toy_BatA, ItemType::None};
    shopping.itemPrices = std::vector<float>{3.0f, FLT_MIN};
    shopping.cards = std::vector<CardData>{Card(3)};
    shopping.cardPrices = std::vector<float>{0.1f};
    // An explicitly empty list, in contrast to the other customer's single note.
    shopping.reviewNotes = std::vector<CustomerReviewNote>{};
    GameState::SavedCustomers = {paid, shopping};

    WorkerSaveData worker;
    worker.task = WorkerTask::Fired;
    worker.state = WorkerState::ExitingShop;
    worker.position = Vec(5001.0f);
    worker.fillWithoutLabel = true;
    GameState::SavedWorkers = {worker, WorkerSaveData{}};
    // Index 99 needs a table of at least 100 entries, which has to be there after the reset above.
    GameState::WorkerHired[0] = GameState::WorkerHired[99] = true;

    ShopReview review;
    review.reviewType = ReviewType::GiveManyChangePennies;
    review.stars = 5;
    review.goodBadLevel = 2;
    review.textIndex = 4;
    review.day = 12;
    review.hour = 20;
    review.minute = 59;
    review.itemType = ItemType::None;
    review.reviewerName = "Ann O'Neil";
    GameState::Reviews = {review, ShopReview{}};
    // Agrees with the two reviews just stored. The average on the next line is set independently
    // and is not computed from their stars.
    GameState::ReviewCount = 2;
    GameState::AverageReviewRating = 3.1415927f;

    GameState::HandCards = {Card(4), Card(5)};
    GameState::HandItems = {ItemType::BinderBook, ItemType::None, ItemType::Boardgame_Dadarevov_ZodideVezi2};
    // The largest int in the last entry shows whether the number passes through a narrower type or
    // through a float, either of which would change it.
    GameState::PendingDeliveries = {{ItemType::BasicCardPack, false, 3},
                                    {ItemType::Deodorant, true, std::numeric_limits<int>::max()}};

    GameState::TutorialStep = 6;
    GameState::TutorialSubStep = 2;
    GameState::TutorialFinished = true;
    GameState::TutorialProgress = {{TutorialTaskCondition::OpenPack, 2.0f},
                                   {TutorialTaskCondition::InteractCashierCounter, 0.5f}};

    // The length comes from the stock counts, and the other item tables are indexed with the same
    // i, so they must be at least as long. The offsets give one item a different value in each
    // price table: item 0 gets FLT_MAX, -FLT_MAX, FLT_MIN, the smallest subnormal and -0 in turn,
    // so two exchanged tables are noticed. Stock starts at -7 and reaches 0 at item 7.
    for (size_t i = 0; i < GameState::ItemStockCounts.size(); ++i) {
        GameState::ItemStockCounts[i] = static_cast<int>(i) - 7;
        GameState::ItemPrices[i] = Extreme(i);
        GameState::ItemAverageCosts[i] = Extreme(i + 1);
        GameState::ItemBaseCosts[i] = Extreme(i + 2);
        GameState::ItemBaseMarketPrices[i] = Extreme(i + 3);
        GameState::ItemMarketPercents[i] = Extreme(i + 4);
        GameState::ItemReservedCounts[i] = static_cast<int>(i % 3);
    }
    // The first three items cover a long list of equal values, an absent list and a list of
    // extremes. The remaining items keep the histories they had after the reset.
    GameState::ItemPriceHistories[0].history = std::vector<float>(30, 199.5f);
    GameState::ItemPriceHistories[1].history.reset();  // a history without a list
    GameState::ItemPriceHistories[2].history = std::vector<float>(ExtremeFloats());
    GameState::ItemPriceHistoryStarted = true;
    // One flag is cleared and one is set, so both values occur. Index 500 needs at least 501
    // entries.
    GameState::ItemLicenseUnlocked[0] = false;
    GameState::ItemLicenseUnlocked[500] = true;

    GameState::CurrentEventFormat = EventFormat::Foil;
    GameState::PendingEventFormat = EventFormat::None;
    GameState::CurrentEventExpansion = CardExpansion::Snackquest;
    GameState::PendingEventExpansion = CardExpansion::Pawtrade;
    // The fee tables and the reserved counts share this index, so each must be at least as long as
    // EventFees. The markup is -0 for i = 0 and about -0.33 for i = 1, which has no exact binary
    // form.
    for (size_t i = 0; i < GameState::EventFees.size(); ++i) {
        GameState::EventFees[i] = Extreme(i);
        GameState::EventBaseFees[i] = 2.0f * static_cast<float>(i);
        GameState::EventFeeMarkups[i] = -static_cast<float>(i) / 3.0f;
        GameState::ReservedCounts[i] = static_cast<int>(i) * 1000;
    }

    // Fills the four parallel tables of one card family in place, through references to the
    // store's own vectors. They must have equal lengths, with at least two market records, because
    // the length is taken from the counts alone and record 1 is touched after the loop.
    auto fillFamily = [](std::vector<int>& counts, std::vector<bool>& collected, std::vector<float>& prices,
                         std::vector<CardPriceRecord>& market, int seed) {
        for (size_t i = 0; i < counts.size(); ++i) {
            // The remainder is 0 to 12, so counts run from -2 to 10. With seed 1 the first three
            // cards get -1, 6 and 0.
            counts[i] = static_cast<int>((i * 7 + static_cast<size_t>(seed)) % 13) - 2;  // negative counts occur
            collected[i] = (i + static_cast<size_t>(seed)) % 3 != 0;
            prices[i] = Extreme(i + static_cast<size_t>(seed));
            market[i].basePrice = 0.01f * static_cast<float>(i + 1);
            // Runs from -80 at i = 0 up to 200 at i = 280 and starts again at -80 for i = 281.
            market[i].percentChange = -80.0f + static_cast<float>(i % 281);
            // The second element is the seed, so a record carries the mark of the family it was
            // written for.
            market[i].percentHistory = std::vector<float>{Extreme(i), static_cast<float>(seed)};
        }
        // Must follow the loop, which gives each record a list and would otherwise fill this one
        // again.
        market[1].percentHistory.reset();  // a record without a history list
    };
    // The seven calls use seeds 1 to 7. At the same index no two families then share a count or a
    // price, so loading one family's table into another's place is noticed even when both have the
    // same length.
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
    GameState::CardPriceHistoryStarted = true;

    GameState::AlbumSortMethods = {0, 1, 2, 3, 4, 5};
    GameState::GhostInfoSeen = true;
    GameState::ExtraMonsterTypes = {-5, 1000, 3039};
    GameState::BundleKeepAmount = 1;
    GameState::BundleMaxPrice = 0.75f;
    GameState::BundleRarity = MonsterRarity::SuperLegend;
    GameState::BundleExpansion = CardExpansion::Mythwander;
    // Needs at least 100 entries, like the hired flags above.
    GameState::AchievementUnlocked[3] = GameState::AchievementUnlocked[99] = true;
    GameState::ReservedInt = -42;
    GameState::ReservedFloatA = FLT_MAX;
    GameState::ReservedFloatB = -FLT_MIN;
    // A newline, a tab and a backslash have to be escaped in a text format and turned back when
    // read.
    GameState::ReservedText = "reserved \n\t\\ text";
    GameState::DebugText = "indexList.Count3";
}
