// Start values, the new-game reset (kept fields included) and the store
// component's creation.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// The tests fill the static GameState with a played game, reset it and compare the result with
// hand-written new-game values. PlayAGame writes and ExpectNewGame reads; the fields that survive
// a reset are checked in the test that needs them. Since this state is static, a test must not
// count on what an earlier one left behind. The reset also announces money and fame through the
// EventBus, which delivers them in a later frame, so tests run one frame before reading what this
// listener component collected.
class ResetAnnouncements : public Component {
    ENGINE_COMPONENT(ResetAnnouncements)
    void OnEnable() override {
        EventBus::AddListener(EventDelegate<SetMoneyEvent>(this, &ResetAnnouncements::OnMoney));
        EventBus::AddListener(EventDelegate<SetFameEvent>(this, &ResetAnnouncements::OnFame));
    }
    void OnMoney(const SetMoneyEvent& e) { money.push_back(e.coinValue()); }
    void OnFame(const SetFameEvent& e) { fame.push_back(e.fameValue()); }
    // Lists rather than a last value: compared with a one-element list, a second announcement of
    // the same amount makes the test fail.
    std::vector<float> money;
    std::vector<int> fame;
};

// Puts a played game into the store: every kind of field away from its
// new-game value.
void PlayAGame() {
    // Must come first. The tables are empty until a reset sizes them, and the indexed writes
    // below, such as ItemPrices[3], need existing elements. It also creates the history lists that
    // are reached through -> further down.
    GameState::NewGameReset(false);
    // From here to ReservedText are fields a reset leaves alone. Their values differ from the
    // start values, so a reset that touched them would show. The fields from the shop name on are
    // the ones it must put back.
    GameState::SaveIndex = 41;
    GameState::SaveCycle = 2;
    GameState::LastLoginAccountId = "acct";
    GameState::isCustomStyle = true;
    GameState::theme = 3;
    GameState::storefrontStyle = 4;
    GameState::interiorAreaStyle = 5;
    GameState::Music_Day = "BGM_Jazz";
    GameState::Music_Night = "BGM_Rain";
    GameState::DebugText = "indexList.Count3";
    GameState::ReservedInt = 7;
    GameState::ReservedFloatA = 1.5f;
    GameState::ReservedFloatB = 2.5f;
    GameState::ReservedText = "r";

    GameState::SetShopName(std::string("Tim's Cards"));
    // True is both the start value and the value after a reset, so it has to be false here for the
    // reset to have something to change.
    GameState::ResetMarker = false;
    GameState::Money = 12.0f;
    GameState::Fame = 9;
    GameState::LifetimeFame = 99;
    GameState::ShopExp = 30;
    GameState::ShopLevel = 12;
    GameState::DayIndex = 40;
    // Gives the optional a value, even if a default one. The check afterwards asks has_value(), so
    // a reset that merely cleared the contents would not pass.
    GameState::DayCycleState = DayCycleSaveData{};
    GameState::ShopSignOpen = GameState::ShopOpenedToday = GameState::WarehouseSwitchOn = true;
    GameState::WarehouseUnlocked = true;
    GameState::ShopRoomCount = 6;
    GameState::WarehouseRoomCount = 2;
    GameState::Bills.push_back({BillType::Rent, 3, 50.0f});
    GameState::TodayReport.itemsSold = 5;
    GameState::LifetimeReport.checkouts = 8;
    GameState::DayReportHistory.resize(3);
    GameState::SavedItemShelves.resize(2);
    GameState::SavedCashCounters.resize(1);
    GameState::SavedCustomers.resize(1);
    GameState::SavedWorkers.resize(1);
    GameState::Reviews.resize(4);
    GameState::ReviewCount = 4;
    GameState::AverageReviewRating = 3.5f;
    GameState::HandCards.resize(2);
    GameState::HandItems.push_back(ItemType::Deodorant);
    GameState::TutorialStep = 6;
    GameState::TutorialSubStep = 1;
    GameState::TutorialFinished = true;
    GameState::TutorialProgress.push_back({TutorialTaskCondition::OpenShop, 1.0f});
    GameState::ItemPrices[3] = 4.5f;
    // The history is an optional list, and -> is valid here because the reset above has already
    // put an empty list into each entry.
    GameState::ItemPriceHistories[3].history->push_back(12.0f);
    GameState::ItemPriceHistoryStarted = GameState::CardPriceHistoryStarted = true;
    GameState::ItemLicenseUnlocked[7] = true;
    // Makes the list longer than the 501 entries of a new game, with the added ones true.
    // Resetting values in place would leave 800 entries, so the reset has to restore the length as
    // well.
    GameState::ItemLicenseUnlocked.resize(800, true);
    GameState::WorkerHired[2] = true;
    GameState::CurrentEventFormat = EventFormat::Foil;
    GameState::PendingEventFormat = EventFormat::Pauper;
    GameState::CurrentEventExpansion = CardExpansion::Ghost;
    GameState::PendingEventExpansion = CardExpansion::Pawtrade;
    GameState::EventFees[1] = 20.0f;
    GameState::CardCountsGhostDimension[5] = 3;
    GameState::CardCollectedPawtrade[9] = true;
    GameState::CardPricesVelloran[4] = 1.25f;
    GameState::CardMarketMythwander[2].basePrice = 8.0f;
    GameState::CardMarketMythwander[2].percentHistory->push_back(3.0f);
    // The opposite case to the licences: 2100 entries cut down to 1500, which the reset must grow
    // back to full size.
    GameState::CardCountsCogstride.resize(1500);
    // Zero is the changed value here, because a new game sets each of the six sort methods to 2.
    GameState::AlbumSortMethods[1] = 0;
    GameState::GhostInfoSeen = true;
    GameState::ExtraMonsterTypes.push_back(-5);
    GameState::BundleKeepAmount = 1;
    GameState::BundleMaxPrice = 9.0f;
    GameState::BundleRarity = MonsterRarity::Epic;
    GameState::BundleExpansion = CardExpansion::Destiny;
    GameState::AchievementUnlocked[0] = true;
    GameState::ItemReservedCounts[0] = 1;
    GameState::ReservedCounts[0] = 1;
}

// Returns true for an empty list, so callers check the size too. Both arguments must yield the
// same T: a float list needs 0.0f, as a plain 0 would not compile.
template <class T>
bool AllEqual(const std::vector<T>& list, const T& value) {
    return std::all_of(list.begin(), list.end(), [&](const T& v) { return v == value; });
}

// Everything the reset sets, with the sizes of the tables.
void ExpectNewGame() {
    // The optional must hold a name after a reset, whereas before the first one it holds no value.
    // Comparing with an optional checks both the presence and the text.
    EXPECT_EQ(GameState::ShopName(), std::optional<std::string>(""));
    EXPECT_TRUE(GameState::ResetMarker);
    // The starting money comes from the reset. Before any game the field is 0, so 1000 also shows
    // that the reset ran.
    EXPECT_EQ(GameState::Money, 1000.0f);
    EXPECT_EQ(GameState::Fame, 0);
    EXPECT_EQ(GameState::LifetimeFame, 0);
    EXPECT_EQ(GameState::ShopExp, 0);
    EXPECT_EQ(GameState::ShopLevel, 0);
    EXPECT_EQ(GameState::DayIndex, 0);
    EXPECT_FALSE(GameState::DayCycleState.has_value());
    EXPECT_FALSE(GameState::ShopSignOpen || GameState::ShopOpenedToday || GameState::WarehouseSwitchOn ||
                 GameState::WarehouseUnlocked);
    // After PlayAGame the sum is 6 + 2 = 8, so a count left over from that game shows up here.
    EXPECT_EQ(GameState::ShopRoomCount + GameState::WarehouseRoomCount, 0);
    EXPECT_EQ(GameState::TodayReport, DayReportData{});
    EXPECT_EQ(GameState::LifetimeReport, DayReportData{});
    EXPECT_TRUE(GameState::Bills.empty() && GameState::DayReportHistory.empty());
    EXPECT_TRUE(GameState::SavedItemShelves.empty() && GameState::SavedWarehouseShelves.empty() &&
                GameState::SavedPackageBoxes.empty() && GameState::SavedInteractableObjects.empty() &&
                GameState::SavedCardShelves.empty() && GameState::SavedPlayTables.empty() &&
                GameState::SavedAutoCleansers.empty() && GameState::SavedWorkbenches.empty() &&
                GameState::SavedCashCounters.empty());
    EXPECT_TRUE(GameState::SavedCustomers.empty() && GameState::SavedWorkers.empty() && GameState::Reviews.empty());
    EXPECT_TRUE(GameState::HandCards.empty() && GameState::HandItems.empty());
    EXPECT_EQ(GameState::ReviewCount, 0);
    EXPECT_EQ(GameState::AverageReviewRating, 0.0f);
    EXPECT_EQ(GameState::TutorialStep + GameState::TutorialSubStep, 0);
    EXPECT_FALSE(GameState::TutorialFinished);
    EXPECT_TRUE(GameState::TutorialProgress.empty());
    EXPECT_FALSE(GameState::GhostInfoSeen);
    EXPECT_FALSE(GameState::ItemPriceHistoryStarted || GameState::CardPriceHistoryStarted);
    // The two formats differ in a new game: the current event is Standard, while None stands for
    // no pending one.
    EXPECT_EQ(GameState::CurrentEventFormat, EventFormat::Standard);
    EXPECT_EQ(GameState::PendingEventFormat, EventFormat::None);
    EXPECT_EQ(GameState::CurrentEventExpansion, CardExpansion::Velloran);
    EXPECT_EQ(GameState::PendingEventExpansion, CardExpansion::Velloran);
    EXPECT_EQ(GameState::BundleKeepAmount, 4);
    EXPECT_EQ(GameState::BundleMaxPrice, 0.5f);
    EXPECT_EQ(GameState::BundleRarity, MonsterRarity::None);
    EXPECT_EQ(GameState::BundleExpansion, CardExpansion::Velloran);
    EXPECT_TRUE(GameState::ExtraMonsterTypes.empty());
    EXPECT_EQ(GameState::AlbumSortMethods, std::vector<int>(6, 2));

    // Every list others index has its full size and reads 0 or false.
    for (auto* counts : {&GameState::CardCountsVelloran, &GameState::CardCountsDestiny, &GameState::CardCountsGhost,
                         &GameState::CardCountsGhostDimension, &GameState::CardCountsCogstride,
                         &GameState::CardCountsMythwander, &GameState::CardCountsPawtrade}) {
        EXPECT_EQ(counts->size(), 2100u);
        EXPECT_TRUE(AllEqual(*counts, 0));
    }
    for (auto* flags :
         {&GameState::CardCollectedVelloran, &GameState::CardCollectedDestiny, &GameState::CardCollectedGhost,
          &GameState::CardCollectedGhostDimension, &GameState::CardCollectedCogstride,
          &GameState::CardCollectedMythwander, &GameState::CardCollectedPawtrade}) {
        EXPECT_EQ(flags->size(), 2100u);
        EXPECT_TRUE(AllEqual(*flags, false));
    }
    CardPriceRecord freshRecord;
    // A reset record holds a history list that is present but empty. An optional without a value
    // compares unequal to one with an empty list, so without this call no entry would match.
    freshRecord.percentHistory.emplace();
    for (auto* market : {&GameState::CardMarketVelloran, &GameState::CardMarketDestiny, &GameState::CardMarketGhost,
                         &GameState::CardMarketGhostDimension, &GameState::CardMarketCogstride,
                         &GameState::CardMarketMythwander, &GameState::CardMarketPawtrade}) {
        EXPECT_EQ(market->size(), 2100u);
        EXPECT_TRUE(AllEqual(*market, freshRecord)) << "base 0, percent 0, an empty history list";
    }
    // Card and item tables share this loop although their sizes differ (2100 and 500), so it
    // checks just the lower bound of 500. The exact size of ItemPrices follows below.
    for (auto* prices : {&GameState::CardPricesVelloran, &GameState::CardPricesPawtrade, &GameState::ItemPrices,
                         &GameState::ItemAverageCosts, &GameState::ItemBaseCosts, &GameState::ItemBaseMarketPrices,
                         &GameState::ItemMarketPercents}) {
        EXPECT_GE(prices->size(), 500u);
        EXPECT_TRUE(AllEqual(*prices, 0.0f));
    }
    EXPECT_EQ(GameState::ItemPrices.size(), 500u);
    // Comparing whole vectors checks length and contents in one step, so these tables need no
    // separate size check.
    EXPECT_EQ(GameState::ItemStockCounts, std::vector<int>(500, 0));
    EXPECT_EQ(GameState::ItemReservedCounts, std::vector<int>(500, 0));
    PriceHistory freshHistory;
    // As with the card records, the expected history is a list that exists and is empty, ready for
    // push_back.
    freshHistory.history.emplace();
    EXPECT_EQ(GameState::ItemPriceHistories, std::vector<PriceHistory>(500, freshHistory));
    // One entry more than the 500 items, and entry 0 is unlocked from the start. PlayAGame left
    // 800 entries with number 7 and the added ones true, so both length and flags must return.
    std::vector<bool> licences(501, false);
    licences[0] = true;
    EXPECT_EQ(GameState::ItemLicenseUnlocked, licences);
    EXPECT_EQ(GameState::WorkerHired, std::vector<bool>(100, false));
    EXPECT_EQ(GameState::AchievementUnlocked, std::vector<bool>(100, false));
    EXPECT_EQ(GameState::EventFees, std::vector<float>(100, 0.0f));
    EXPECT_EQ(GameState::EventBaseFees, std::vector<float>(100, 0.0f));
    EXPECT_EQ(GameState::EventFeeMarkups, std::vector<float>(100, 0.0f));
    EXPECT_EQ(GameState::ReservedCounts, std::vector<int>(100, 0));
}

using GameStateResetTest = engine::testing::EngineTest;

}  // namespace

// Runs no reset of its own, so it holds only while the statics have their start values. Anything
// that resets the game beforehand would give the shop a name and fill the tables.
TEST_F(GameStateResetTest, StartValuesBeforeAnyGame) {
    EXPECT_FALSE(GameState::ShopName().has_value()) << "no name until the first reset";
    EXPECT_TRUE(GameState::RecordValid);
    EXPECT_TRUE(GameState::ResetMarker);
    EXPECT_EQ(GameState::Money, 0.0f);
    EXPECT_EQ(GameState::Music_Day, "BGM_ShopDay");
    EXPECT_EQ(GameState::Music_Night, "BGM_ShopNight");
    // A default time_point is the clock's epoch, which here means that no reset has stamped a time
    // yet.
    EXPECT_EQ(GameState::SaveTime, GameState::SaveClock::time_point{});
    EXPECT_EQ(GameState::PendingEventFormat, EventFormat::None);
    EXPECT_EQ(GameState::BundleKeepAmount, 4);
    EXPECT_EQ(GameState::BundleMaxPrice, 0.5f);
    EXPECT_EQ(GameState::BundleRarity, MonsterRarity::None);
    // Code that indexes these tables before the first reset would read out of range.
    EXPECT_TRUE(GameState::CardCountsVelloran.empty() && GameState::ItemPrices.empty() &&
                GameState::ItemLicenseUnlocked.empty() && GameState::WorkerHired.empty());
}

TEST_F(GameStateResetTest, ANewGameAfterAnotherResetsAllButTheKeptFields) {
    PlayAGame();
    // Read after PlayAGame, which runs a reset itself, so that a time stamped there does not count
    // as the new one. The check uses >= because two readings of the clock can be equal.
    const auto before = GameState::SaveClock::now();
    GameState::NewGameReset(false);
    ExpectNewGame();
    EXPECT_GE(GameState::SaveTime, before);

    // From here on come the kept fields, with the values PlayAGame gave them. A field added to
    // this group needs a line there too, or the check proves nothing.
    EXPECT_EQ(GameState::SaveIndex, 41);
    EXPECT_EQ(GameState::SaveCycle, 2);
    EXPECT_EQ(GameState::LastLoginAccountId, "acct");
    EXPECT_TRUE(GameState::RecordValid);
    EXPECT_TRUE(GameState::isCustomStyle);
    EXPECT_EQ(GameState::theme, 3);
    EXPECT_EQ(GameState::storefrontStyle, 4);
    EXPECT_EQ(GameState::interiorAreaStyle, 5);
    EXPECT_EQ(GameState::Music_Day, "BGM_Jazz");
    EXPECT_EQ(GameState::Music_Night, "BGM_Rain");
    EXPECT_EQ(GameState::DebugText, "indexList.Count3");
    EXPECT_EQ(GameState::ReservedInt, 7);
    EXPECT_EQ(GameState::ReservedFloatA, 1.5f);
    EXPECT_EQ(GameState::ReservedFloatB, 2.5f);
    EXPECT_EQ(GameState::ReservedText, "r");
}

TEST_F(GameStateResetTest, ResetAnnouncesMoneyAndFame) {
    // The listener subscribes when it is enabled, so it is created before the reset that it should
    // hear.
    auto* heard = GameObject::Create("heard")->AddComponent<ResetAnnouncements>();
    GameState::NewGameReset(false);
    // The events are queued, and this frame delivers them. Without it both lists would still be
    // empty.
    RunFrames(1);
    EXPECT_EQ(heard->money, (std::vector<float>{1000.0f}));
    EXPECT_EQ(heard->fame, (std::vector<int>{0}));
}

TEST_F(GameStateResetTest, CreatingTheStoreStartsANewGameThatItsOwnMoneyListenerConfirms) {
    PlayAGame();
    GameState::Money = 3.0f;
    // Adding the component resets the game at once: no frame runs between this line and the check
    // of the new-game values.
    GameObject::Create("GameState")->AddComponent<GameState>();
    ExpectNewGame();
    GameState::Money = 5.0f;  // the reset's announcement of 1000 is still on its way
    RunFrames(1);
    // Money goes 3, then 1000 by the reset, then 5 by hand, and 1000 again when the queued event
    // arrives. If the component did not listen to its own event, 5 would remain.
    EXPECT_EQ(GameState::Money, 1000.0f);
}
