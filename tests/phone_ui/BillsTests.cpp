// The bills: the daily booking, the forced payment, the badge and paying.
#include <gtest/gtest.h>

#include "PhoneSceneFixture.h"
#include "checkout/BillsScreen.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Shared set-up for the bill tests. The base fixture has to run first, because the bills screen is
// taken from the phone it builds. Clearing the stored bills afterwards lets each test begin with
// none and book its own.
class BillsTest : public PhoneSceneTest {
protected:
    void SetUp() override {
        PhoneSceneTest::SetUp();
        bills = phone->billsApp.Get();
        ASSERT_NE(bills, nullptr);
        GameState::Bills.clear();
    }
    BillsScreen* bills = nullptr;
};

}  // namespace

TEST_F(BillsTest, TheDaysAmountsFollowTheRoomsLightsAndCounters) {
    // One day's inputs and the two amounts expected from them. The light time is in seconds; it
    // and the counters are passed as arguments, while the room fields go through GameState.
    struct Row {
        const char* name;
        int shopRooms;
        bool warehouse;
        int warehouseRooms;
        float lightsOn;
        int counters;
        float rent;
        float electricity;
    };
    // Rent is 50 plus 20 for each of the first 4 rooms, 30 for each of the next 4, then 40, 50 and
    // 60: 5 rooms give 50 + 80 + 30 = 160. The warehouse adds 150 and 50 for each of its rooms, so
    // 2 rooms bring that to 410. Electricity is 4 a counter plus, for each minute of light, 1 and
    // 0.25 a room: 10 * (1 + 3 * 0.25) + 2 * 4 = 25.5.
    const Row rows[] = {
        {"5 rooms, no warehouse", 5, false, 0, 0.0f, 0, 160.0f, 0.0f},
        {"and the warehouse with 2 rooms", 5, true, 2, 0.0f, 0, 410.0f, 0.0f},
        {"lights 600 s, 2 counters, 3 rooms", 3, false, 0, 600.0f, 2, 50.0f + 60.0f, 25.5f},
        {"a dark day with one counter", 0, false, 0, 0.0f, 1, 50.0f, 4.0f},
        {"rooms past 16", 18, false, 0, 0.0f, 0, 50.0f + 80 + 120 + 160 + 200 + 120, 0.0f},
        // The warehouse's rooms and its two own count for the lights.
        {"lights with the warehouse", 1, true, 1, 60.0f, 0, 50.0f + 20 + 150 + 50, 1.0f + 0.25f * 4.0f},
    };
    for (const Row& r : rows) {
        GameState::ShopRoomCount = r.shopRooms;
        GameState::WarehouseUnlocked = r.warehouse;
        GameState::WarehouseRoomCount = r.warehouseRooms;
        EXPECT_FLOAT_EQ(BillsScreen::RentToday(), r.rent) << r.name;
        EXPECT_FLOAT_EQ(BillsScreen::ElectricityToday(r.lightsOn, r.counters), r.electricity) << r.name;
    }
}

TEST_F(BillsTest, ABillIsForcedOnItsFourteenthDayAndItsDueShowsLate) {
    SetMoney(10.0f);
    GameState::GetBill(BillType::Rent);
    GameState::SetBill(BillType::Rent, 13, 500.0f);
    // The forced payment looks at the days passed before this call adds its own, so a bill that
    // comes in at 13 leaves at 14 unpaid.
    bills->PayOverdueBills();
    EXPECT_EQ(GameState::GetBill(BillType::Rent).dayPassed, 14) << "13 days: not yet";
    bills->RefreshBillRows();
    // A bill falls due at 8 days passed, hence 14 - 8 = 6 days late.
    EXPECT_EQ(bills->rentRow->dueText->text(), "Late By 6 Days");
    EXPECT_TRUE(bills->rentRow->lateWarning->enabled());

    // Read before the next call, because paying resets the amount.
    const float before = GameState::GetBill(BillType::Rent).amountToPay;
    bills->PayOverdueBills();  // 14 days: paid by force, then today's rent
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 10.0f - before) << "the money may go below zero";
    EXPECT_FLOAT_EQ(GameState::TodayReport.rentPaid, -before);
    const BillData rent = GameState::GetBill(BillType::Rent);
    // A count of 1, not 15, shows the order: the old bill is paid and reset first, then today's
    // rent opens a new one. Booked first, today's rent would have been taken along with the old
    // amount.
    EXPECT_EQ(rent.dayPassed, 1);
    EXPECT_FLOAT_EQ(rent.amountToPay, BillsScreen::RentToday());
}

TEST_F(BillsTest, NoWorkerMeansNoSalaryBillAndThePaidRowShowsDashes) {
    bills->PayOverdueBills();
    const BillData salary = GameState::GetBill(BillType::Employee);
    // The daily booking leaves the salary at 0 days, and the row then takes its paid look: dashes,
    // the marker on and no pay button.
    EXPECT_EQ(salary.dayPassed, 0);
    bills->RefreshBillRows();
    EXPECT_EQ(bills->salaryRow->amountText->text(), "------");
    EXPECT_TRUE(bills->salaryRow->paidMarker->activeSelf());
    EXPECT_FALSE(bills->salaryRow->payButtonObject->activeSelf());
}

TEST_F(BillsTest, TheBadgeShowsWithFewerThanThreeDaysLeft) {
    GameState::GetBill(BillType::Electric);
    // Days left are 8 minus the days passed, so 5, 6, 7, 8 and 9 walk through 3, 2, 1, 0 and -1.
    // Those are the points where the colour, the badge and the wording change.
    GameState::SetBill(BillType::Electric, 5, 10.0f);  // 3 days left
    bills->RefreshBillRows();
    EXPECT_FALSE(home->billDueBadge->activeSelf());
    EXPECT_EQ(bills->electricityRow->dueText->text(), "3 Days");
    EXPECT_EQ(bills->electricityRow->dueText->color(), bills->colors[2]);
    GameState::SetBill(BillType::Electric, 6, 10.0f);  // 2 days left
    bills->RefreshBillRows();
    EXPECT_TRUE(home->billDueBadge->activeSelf());
    EXPECT_EQ(bills->electricityRow->dueText->color(), bills->colors[1]);
    GameState::SetBill(BillType::Electric, 7, 10.0f);
    bills->RefreshBillRows();
    EXPECT_EQ(bills->electricityRow->dueText->text(), "1 Day");
    GameState::SetBill(BillType::Electric, 8, 10.0f);
    bills->RefreshBillRows();
    EXPECT_EQ(bills->electricityRow->dueText->text(), "Today");
    GameState::SetBill(BillType::Electric, 9, 10.0f);
    bills->RefreshBillRows();
    EXPECT_EQ(bills->electricityRow->dueText->text(), "Late By 1 Day");
}

TEST_F(BillsTest, PayingAllNeedsTheWholeTotalAndPayingOneClearsIt) {
    for (BillType t : {BillType::Rent, BillType::Electric}) GameState::GetBill(t);
    GameState::SetBill(BillType::Rent, 2, 300.0f);
    GameState::SetBill(BillType::Electric, 2, 200.0f);
    SetMoney(400.0f);
    // Paying all is all or nothing: 400 does not cover 300 + 200, so not even the rent, which it
    // would cover, is paid.
    bills->PayAll();
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    EXPECT_FLOAT_EQ(GameState::GetBill(BillType::Rent).amountToPay, 300.0f) << "nothing paid";

    bills->PayRent(false);
    bills->PayElectricity(false);  // the same frame: 100 left of the 400
    EXPECT_EQ(TakeWarning(), WarningType::Money);
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 100.0f);
    // A paid bill stays on record with its days and amount at zero.
    EXPECT_EQ(GameState::GetBill(BillType::Rent), (BillData{BillType::Rent, 0, 0.0f}));
    EXPECT_FLOAT_EQ(GameState::TodayReport.rentPaid, -300.0f);

    SetMoney(1000.0f);
    // Only the electricity is still open, so 1000 drops by 200 and the rent is not charged twice.
    bills->PayAll();
    Frames(2);
    EXPECT_FLOAT_EQ(GameState::Money, 800.0f);
    EXPECT_FLOAT_EQ(GameState::TodayReport.electricityPaid, -200.0f);
    bills->RefreshRows();
    EXPECT_TRUE(bills->allPaidObject->activeSelf());
}
