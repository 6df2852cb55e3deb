// Checked access to the store's lists (indexes from saved data may be out of
// range) and the licence, worker and bill accessors.
#include <gtest/gtest.h>

#include "core/CheckedList.h"
#include "core/GameState.h"
#include "engine/testing/EngineTest.h"

namespace {

// Tests how the store answers indexes and bill types it has no entry for. Each test starts from a
// fresh NewGameReset, calls a checked access and then compares the public lists with the log
// captured by the engine fixture. Reads and writes are logged under different rules, so the
// helpers count them apart, by list name. The lists are static state, which is why the reset has
// to run before each test body.
class GameStateAccessorTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameState::NewGameReset(false);
    }
    int Reads(const char* list) { return log().Count(std::string("read of ") + list); }
    int Writes(const char* list) { return log().Count(std::string("write to ") + list); }
};

}  // namespace

TEST_F(GameStateAccessorTest, OutOfRangeReadsGiveTheDefaultAndLogOncePerList) {
    std::vector<int> counts{4, 5};
    std::vector<ItemType> hand{ItemType::Deodorant};
    EXPECT_EQ(checked::Get(counts, 1, "Counts"), 5);
    // 1LL << 40 cut down to 32 bits would be 0 and read the entry 4, so the index has to be tested
    // at full width.
    for (long long bad : {2LL, -1LL, 1LL << 40}) EXPECT_EQ(checked::Get(counts, bad, "Counts"), 0) << bad;
    EXPECT_EQ(checked::At(counts, 7, "Counts"), nullptr);
    EXPECT_EQ(checked::Get(hand, 3, "Hand", ItemType::None), ItemType::None);
    // Four bad reads of Counts, three by Get and one by At, share this one line; Hand is counted
    // on its own.
    EXPECT_EQ(Reads("Counts"), 1);
    EXPECT_EQ(Reads("Hand"), 1);
    EXPECT_EQ(log().Count("index 2 outside its 2 entries"), 1);
}

TEST_F(GameStateAccessorTest, OutOfRangeWritesAreIgnoredAndEachIsLogged) {
    std::vector<float> prices{1.0f, 2.0f};
    EXPECT_TRUE(checked::Set(prices, 0, 9.0f, "Prices"));
    EXPECT_FALSE(checked::Set(prices, 2, 7.0f, "Prices"));
    EXPECT_FALSE(checked::Set(prices, -3, 7.0f, "Prices"));
    EXPECT_EQ(prices, (std::vector<float>{9.0f, 2.0f}));
    EXPECT_EQ(Writes("Prices"), 2);
}

TEST_F(GameStateAccessorTest, LicenceAndWorkerFlagsAreCheckedByIndex) {
    EXPECT_TRUE(GameState::IsItemLicenseUnlocked(0));
    EXPECT_FALSE(GameState::IsItemLicenseUnlocked(500));
    GameState::UnlockItemLicense(500);
    EXPECT_TRUE(GameState::IsItemLicenseUnlocked(500));

    GameState::UnlockItemLicense(501);
    GameState::SetWorkerHired(100, true);
    GameState::SetWorkerHired(-1, true);
    // 501 entries make 500 the last licence index, so unlocking 501 is refused instead of growing
    // the list.
    EXPECT_EQ(GameState::ItemLicenseUnlocked.size(), 501u);
    EXPECT_EQ(GameState::WorkerHired, std::vector<bool>(100, false));
    EXPECT_FALSE(GameState::IsItemLicenseUnlocked(501));
    EXPECT_FALSE(GameState::IsWorkerHired(100));
    // The repeated read shows the once-per-list rule for reads: one line here, against two for the
    // refused writes to 100 and -1.
    EXPECT_FALSE(GameState::IsWorkerHired(100));
    EXPECT_EQ(Writes("WorkerHired"), 2);
    EXPECT_EQ(Reads("WorkerHired"), 1);

    GameState::SetWorkerHired(3, true);
    EXPECT_TRUE(GameState::IsWorkerHired(3));
    // A shorter list restored from an old save is read the same way.
    GameState::WorkerHired.resize(2);
    EXPECT_FALSE(GameState::IsWorkerHired(3));
}

TEST_F(GameStateAccessorTest, BillsAreMadeOnDemandAndOnlyExistingOnesChange) {
    GameState::SetBill(BillType::Rent, 4, 10.0f);
    GameState::AdjustBill(BillType::Rent, 1, 10.0f);
    EXPECT_TRUE(GameState::Bills.empty()) << "no record yet: nothing happens";

    BillData rent = GameState::GetBill(BillType::Rent);
    EXPECT_EQ(rent, (BillData{BillType::Rent, 0, 0.0f}));
    EXPECT_EQ(GameState::Bills.size(), 1u);
    GameState::GetBill(BillType::Rent);
    EXPECT_EQ(GameState::Bills.size(), 1u);

    GameState::AdjustBill(BillType::Rent, 1, 0.0f);
    GameState::AdjustBill(BillType::Rent, 1, -5.0f);
    EXPECT_EQ(GameState::GetBill(BillType::Rent), (BillData{BillType::Rent, 0, 0.0f}))
        << "nothing due and no days counted: left alone";
    GameState::AdjustBill(BillType::Rent, 1, 50.0f);
    // Once 50 is due, a day with no new amount still counts: the days go 0, 1, 2 while the amount
    // stays 50.
    GameState::AdjustBill(BillType::Rent, 1, 0.0f);
    EXPECT_EQ(GameState::GetBill(BillType::Rent), (BillData{BillType::Rent, 2, 50.0f}));
    GameState::SetBill(BillType::Rent, 0, 0.0f);
    EXPECT_EQ(GameState::GetBill(BillType::Rent), (BillData{BillType::Rent, 0, 0.0f}));
    EXPECT_EQ(GameState::GetBill(BillType::Electric).billType, BillType::Electric);
    EXPECT_EQ(GameState::Bills.size(), 2u);
}
