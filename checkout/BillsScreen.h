#pragma once
// BillsScreen: the phone app of the shop's running bills (rent,
// electricity, worker salaries) with their rows; the daily booking.
//
// - PayOverdueBills (each new day after the first): every bill 14 or more
//   days old is paid by force (the money may go below zero), then today's
//   amounts are added (a bill with nothing due does not start counting
//   days), the lights-on time is reset and the phone's badge refreshed.
//   rent = 50 + per shop room i: 20 (i 0-3), 30 (4-7), 40 (8-11), 50 (12-15),
//   60 (16 on) + with the warehouse 150 + 50 x warehouse rooms;
//   electricity = L/60 + 4C + L/60 x 0.25 x (shop rooms + (warehouse ?
//   warehouse rooms + 2 : 0)), L the lights-on seconds, C the counters.
// - Paying one bill or all tests the amount against the money not yet spent
//   this frame (warning Money and the cancel sound when short), raises one
//   MoneySpentEvent, books the costs in the day report and clears the bill.
// - The badge shows while any bill has fewer than 3 of its 8 days left.
#include "checkout/BillData.h"
#include "core/UIScreen.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}
class BillRow;

class BillsScreen : public UIScreen {
    ENGINE_COMPONENT(BillsScreen)

    engine::Ref<BillRow> rentRow, electricityRow, salaryRow;
    engine::Ref<engine::Button> playAllBtn;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::GameObject> allPaidObject;
    // [0] late, [1] fewer than 3 days left, [2] otherwise and paid.
    engine::Color colors[3] = {engine::Color(0.95f, 0.3f, 0.3f, 1.0f), engine::Color(1.0f, 0.7f, 0.2f, 1.0f),
                               engine::Color(0.95f, 0.95f, 0.95f, 1.0f)};
    static constexpr int paymentTerm = 8;
    float totalDue = 0.0f;

    void Awake() override;
    void Open() override;
    void Close() override;

    void RefreshBillRows();
    void PayOverdueBills();
    void PayRent(bool forcePay);
    void PayElectricity(bool forcePay);
    void PaySalaries(bool forcePay);
    void PayBill(BillType type, bool forcePay);
    void PayAll();
    void RefreshRows();
    void RefreshDueBadge();
    static int GetPaymentTerm() { return paymentTerm; }

    // Today's amounts.
    static float RentToday();
    static float ElectricityToday(float lightsOnSeconds, int counters);

private:
    bool bound_ = false;
};

// One bill's row: due text, amount, late warning, paid marker, pay button.
class BillRow : public engine::Component {
    ENGINE_COMPONENT(BillRow)

    engine::Ref<engine::Text> dueText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> lateWarning;
    engine::Ref<engine::GameObject> paidMarker;
    engine::Ref<engine::GameObject> payButtonObject;
    engine::Ref<engine::GameObject> paidPanel;
    BillType billType = BillType::None;
    engine::Ref<BillsScreen> screen;
    int daysLeft = 0;
    int dayPassed = 0;
    float amount = 0.0f;

    void SetUp(BillsScreen* rentBillScreen, BillType type);
    void Refresh();
    void OnPressButton();
};

// The bills app under the phone's screen root, hidden; returns it.
BillsScreen* BuildBillsScreen(engine::Transform* parent);
