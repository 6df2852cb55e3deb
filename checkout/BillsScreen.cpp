/*
 * Books the shop's daily bills, settles them on request or by force, and draws them. The records
 * live in GameState; the screen and its rows hold only copies for display, so a payment clears the
 * record first and then redraws rows and badge. PayOverdueBills renews just the badge after adding
 * the day's amounts, and Open reads the rows afresh. RefreshBillRows has to run once after
 * building, because it gives each row its bill type and screen; before that a row's pay button
 * does nothing.
 */
#include "checkout/BillsScreen.h"

#include "agents/WorkerManager.h"
#include "checkout/DayReportRecord.h"
#include "core/AudioLoader.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/PhoneManager.h"
#include "phone_ui/ScreenKit.h"
#include "shop/ShopObjectManager.h"

namespace {

using screen_kit::Money;

// Picks the day report field a payment is booked to. Employee has no case of its own and takes the
// default, as would None, which kBills leaves out.
float DayReportData::*CostField(BillType type) {
    switch (type) {
        case BillType::Rent: return &DayReportData::rentPaid;
        case BillType::Electric: return &DayReportData::electricityPaid;
        default: return &DayReportData::workerCosts;
    }
}

// The bills that the booking, the total and the badge go through, in this order. A new bill type
// needs an entry here as well as a row and a CostField case.
constexpr BillType kBills[] = {BillType::Rent, BillType::Electric, BillType::Employee};

}  // namespace

void BillsScreen::Awake() {
    UIScreen::Awake();
    // Keeps a repeated Awake from binding PayAll to the button a second time.
    if (bound_) return;
    bound_ = true;
    engine::BindClick(playAllBtn, this, &BillsScreen::PayAll);
}

void BillsScreen::Open() {
    UIScreen::Open();
    RefreshRows();
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

void BillsScreen::Close() { UIScreen::Close(); }

// SetUp draws each row by itself, but totalDue, the total text and the all-paid label are left to
// RefreshRows.
void BillsScreen::RefreshBillRows() {
    if (BillRow* r = rentRow.Get()) r->SetUp(this, BillType::Rent);
    if (BillRow* r = electricityRow.Get()) r->SetUp(this, BillType::Electric);
    if (BillRow* r = salaryRow.Get()) r->SetUp(this, BillType::Employee);
    RefreshDueBadge();
}

float BillsScreen::RentToday() {
    float rent = 50.0f;
    // Each room is priced by its own band, not all rooms by the highest. Five rooms give 50 + 4 x
    // 20 + 30 = 160; an unlocked warehouse with two rooms adds 250, making 410.
    for (int i = 0; i < GameState::ShopRoomCount; ++i)
        rent += i < 4 ? 20.0f : i < 8 ? 30.0f : i < 12 ? 40.0f : i < 16 ? 50.0f : 60.0f;
    if (GameState::WarehouseUnlocked) rent += 150.0f + 50.0f * static_cast<float>(GameState::WarehouseRoomCount);
    return rent;
}

// With 600 seconds of light, 2 counters, 4 shop rooms and no warehouse this gives 10 + 8 + 10 x
// 0.25 x 4 = 28. The counters' share is due even when the lights were never on.
float BillsScreen::ElectricityToday(float lightsOnSeconds, int counters) {
    const float hours = lightsOnSeconds / 60.0f;
    // An unlocked warehouse counts as two rooms even while WarehouseRoomCount is 0.
    const int rooms = GameState::ShopRoomCount + (GameState::WarehouseUnlocked ? GameState::WarehouseRoomCount + 2 : 0);
    return hours + 4.0f * static_cast<float>(counters) + hours * 0.25f * static_cast<float>(rooms);
}

// Forced payments come before today's amounts are added, so a forced payment covers only what was
// due up to the day before.
void BillsScreen::PayOverdueBills() {
    bool forced = false;
    for (BillType type : kBills) {
        const BillData bill = GameState::GetBill(type);
        // 13 days give 8 - 13 = -5, which is still tolerated; 14 give -6 and force the payment.
        if (paymentTerm - bill.dayPassed < -5) {
            PayBill(type, true);
            forced = true;
        }
    }
    // Played once after the loop, however many bills were forced, since PayBill makes no sound
    // when forcePay is true.
    if (forced) AudioLoader::PlaySfx("SFX_CustomerBuy", 0.6f, 1.0f);
    GameState::AdjustBill(BillType::Rent, 1, RentToday());
    GameState::AdjustBill(
        BillType::Electric, 1,
        ElectricityToday(DayTimeManager::GetLightsOnSeconds(), ShopObjectManager::GetCashCounterCount()));
    GameState::AdjustBill(BillType::Employee, 1, WorkerManager::GetTotalSalary());
    // Must follow the electricity booking above, which reads the seconds; reset earlier, the day's
    // light would cost nothing.
    DayTimeManager::ResetLightsOnSeconds();
    RefreshDueBadge();
}

void BillsScreen::PayRent(bool forcePay) { PayBill(BillType::Rent, forcePay); }
void BillsScreen::PayElectricity(bool forcePay) { PayBill(BillType::Electric, forcePay); }
void BillsScreen::PaySalaries(bool forcePay) { PayBill(BillType::Employee, forcePay); }

// Settles one bill in full; there is no part payment. With nothing due it returns before any
// event, sound or redraw.
void BillsScreen::PayBill(BillType type, bool forcePay) {
    const float amount = GameState::GetBill(type).amountToPay;
    if (amount <= 0.0f) return;
    if (forcePay) {
        // Goes around TrySpend, which could refuse, so a forced payment goes through whatever
        // money is left.
        EventBus::Raise<MoneySpentEvent>(amount, false);
    } else {
        if (!GameState::TrySpend(amount)) {
            WarningPopup::ShowWarning(WarningType::Money);
            AudioLoader::PlayCancelSound();
            // Leaves before the report and SetBill, so a refused bill keeps its amount and its
            // days.
            return;
        }
        AudioLoader::PlaySfx("SFX_CustomerBuy", 0.6f, 1.0f);
    }
    // Costs enter the report as negative numbers: a rent of 160 is booked as -160.
    DayReportRecord::Add(CostField(type), -amount);
    GameState::SetBill(type, 0, 0.0f);
    RefreshRows();
    RefreshDueBadge();
}

// All or nothing: the three amounts are summed and spent in one TrySpend. If that is refused no
// bill is paid, even if the money would have covered one of them.
void BillsScreen::PayAll() {
    float total = 0.0f;
    for (BillType type : kBills)
        if (const float a = GameState::GetBill(type).amountToPay; a > 0.0f) total += a;
    if (total <= 0.0f) return;
    if (!GameState::TrySpend(total)) {
        WarningPopup::ShowWarning(WarningType::Money);
        AudioLoader::PlayCancelSound();
        return;
    }
    AudioLoader::PlaySfx("SFX_CustomerBuy", 0.6f, 1.0f);
    for (BillType type : kBills) {
        const float a = GameState::GetBill(type).amountToPay;
        if (a > 0.0f) DayReportRecord::Add(CostField(type), -a);
        // Runs for bills with nothing due too, so their day count also returns to 0.
        GameState::SetBill(type, 0, 0.0f);
    }
    RefreshRows();
    RefreshDueBadge();
}

void BillsScreen::RefreshDueBadge() {
    bool due = false;
    // Looks at the days alone, not the amount: 5 days passed leave 3 and show no badge, 6 leave 2
    // and show it.
    for (BillType type : kBills) due = due || paymentTerm - GameState::GetBill(type).dayPassed < 3;
    if (PhoneManager* phone = PhoneManager::Instance()) phone->SetBillDueBadge(due);
}

void BillsScreen::RefreshRows() {
    totalDue = 0.0f;
    for (const engine::Ref<BillRow>* ref : {&rentRow, &electricityRow, &salaryRow})
        if (BillRow* r = ref->Get()) r->Refresh();
    // Summed from the records and not from the rows, so a bill whose row is missing still counts.
    for (BillType type : kBills)
        if (const float a = GameState::GetBill(type).amountToPay; a > 0.0f) totalDue += a;
    if (engine::GameObject* paid = allPaidObject.Get()) paid->SetActive(totalDue <= 0.0f);
    if (engine::Text* t = totalText.Get()) t->set_text(Money(totalDue));
}

// --- rows -----------------------------------------------------------------------------------

void BillRow::SetUp(BillsScreen* rentBillScreen, BillType type) {
    // Screen and type must be set before Refresh, which takes the colors from one and looks up the
    // bill by the other.
    screen = rentBillScreen;
    billType = type;
    Refresh();
}

void BillRow::OnPressButton() {
    if (BillsScreen* s = screen.Get()) s->PayBill(billType, false);
}

// Draws one of three states: nothing due, late, or still within the term. Each branch sets marker,
// button, panel and warning anew, because the row may have shown another state before.
void BillRow::Refresh() {
    const BillData bill = GameState::GetBill(billType);
    dayPassed = bill.dayPassed;
    amount = bill.amountToPay;
    daysLeft = BillsScreen::paymentTerm - dayPassed;
    const BillsScreen* s = screen.Get();
    // Null until SetUp has given a screen; the texts are then still written, but the due text
    // keeps its color.
    const engine::Color* colors = s ? s->colors : nullptr;
    engine::Text* due = dueText.Get();
    auto setLate = [this](bool late) {
        if (engine::Text* w = lateWarning.Get()) w->set_enabled(late);
    };
    auto show = [](const engine::Ref<engine::GameObject>& g, bool shown) {
        if (engine::GameObject* o = g.Get()) o->SetActive(shown);
    };
    if (amount <= 0.0f) {
        // A record with nothing due but days counted is left as it shows.
        if (dayPassed != 0) return;
        const std::string none = payButtonObject.Get() ? "------" : "";
        if (due) due->set_text(none);
        if (engine::Text* a = amountText.Get()) a->set_text(none);
        show(paidMarker, true);
        show(payButtonObject, false);
        setLate(false);
        if (due && colors) due->set_color(colors[2]);
        show(paidPanel, true);
        return;
    }
    if (engine::Text* a = amountText.Get()) a->set_text(Money(amount));
    show(paidMarker, false);
    show(payButtonObject, true);
    show(paidPanel, false);
    // The last day of the term, daysLeft 0, is not late yet and shows "Today" further down.
    if (daysLeft < 0) {
        if (due && colors) due->set_color(colors[0]);
        setLate(true);
        std::string text = engine::Localization::Get(daysLeft == -1 ? "Late By XXX Day" : "Late By XXX Days");
        const std::string late = std::to_string(-daysLeft);
        // Puts the number where the localized text has its placeholder: 10 days passed give
        // daysLeft -2 and "2" in place of XXX. A translation without the placeholder is shown
        // unchanged.
        if (const size_t at = text.find("XXX"); at != std::string::npos) text.replace(at, 3, late);
        if (due) due->set_text(text);
        return;
    }
    if (due && colors) due->set_color(daysLeft < 3 ? colors[1] : colors[2]);
    setLate(false);
    if (!due) return;
    if (daysLeft == 0)
        due->set_text(engine::Localization::Get("Today"));
    else
        due->set_text(std::to_string(daysLeft) + " " + engine::Localization::Get(daysLeft == 1 ? "Day" : "Days"));
}

// --- the screen's objects -------------------------------------------------------------------

namespace {

// The title serves as object name and, through Localization, as the label, so it must be a known
// text key. Bill type and screen stay unset here.
BillRow* BuildBillRow(engine::Transform* panel, const std::string& title, float y) {
    using namespace screen_kit;
    engine::GameObject* row = BuildElement(title + "Row", panel, {0.0f, y}, {640.0f, 110.0f});
    PhoneRow(*row->AddComponent<engine::Image>());
    engine::Transform* t = &row->transform();
    BuildLabel("Title", t, engine::Localization::Get(title), 26, {-220.0f, 20.0f}, {200.0f, 40.0f})
        ->set_color(kTextColor);
    auto* r = row->AddComponent<BillRow>();
    r->dueText = BuildLabel("Due", t, "", 22, {-220.0f, -22.0f}, {200.0f, 36.0f});
    r->amountText = BuildLabel("Amount", t, "", 26, {20.0f, 0.0f}, {200.0f, 40.0f});
    r->amountText->set_color(kTextColor);
    r->lateWarning = BuildLabel("LateWarning", t, "!", 40, {-300.0f, 20.0f}, {30.0f, 40.0f});
    r->lateWarning->set_color(kFallColor);
    // Shares its place with the pay button below; Refresh shows one and hides the other.
    r->paidMarker =
        &BuildLabel("Paid", t, engine::Localization::Get("Paid"), 24, {220.0f, 0.0f}, {160.0f, 40.0f})->gameObject();
    r->paidPanel = &BuildImage("PaidPanel", t, {0.0f, 0.0f}, {640.0f, 110.0f}, engine::Color(0.0f, 0.0f, 0.0f, 0.25f))
                        ->gameObject();
    engine::Button* pay =
        BuildButton("PayButton", t, engine::Localization::Get("Pay"), {220.0f, 0.0f}, {160.0f, 60.0f});
    StyleButton(pay->gameObject(), kButtonColor);
    r->payButtonObject = &pay->gameObject();
    engine::BindClick(pay, r, &BillRow::OnPressButton);
    return r;
}

}  // namespace

BillsScreen* BuildBillsScreen(engine::Transform* parent) {
    using namespace screen_kit;
    ScreenFrame frame = BuildScreenFrame("BillsScreen", parent, 700.0f, 600.0f);
    engine::Transform* p = frame.panel;
    if (auto* back = p->gameObject().GetComponent<engine::Image>()) PhonePanel(*back);
    BuildLabel("Title", p, engine::Localization::Get("Bills"), 32, {0.0f, 255.0f}, {600.0f, 50.0f})
        ->set_color(kTextColor);
    auto* screen = frame.root->AddComponent<BillsScreen>();
    screen->animGrp = p;
    // Rows are 110 high and set 120 apart, which leaves a gap of 10.
    screen->rentRow = BuildBillRow(p, "Rent", 160.0f);
    screen->electricityRow = BuildBillRow(p, "Electricity", 40.0f);
    screen->salaryRow = BuildBillRow(p, "Salaries", -80.0f);
    screen->totalText = BuildLabel("Total", p, "", 28, {-140.0f, -190.0f}, {300.0f, 50.0f});
    screen->totalText->set_color(kTextColor);
    screen->allPaidObject =
        &BuildLabel("AllPaid", p, engine::Localization::Get("All bills paid"), 24, {-140.0f, -240.0f}, {300.0f, 40.0f})
             ->gameObject();
    screen->playAllBtn =
        BuildButton("PayAllButton", p, engine::Localization::Get("Pay All"), {180.0f, -200.0f}, {220.0f, 60.0f});
    StyleButton(screen->playAllBtn->gameObject(), kRiseColor);
    screen->closeBtn = BuildButton("CloseButton", p, "X", {310.0f, 255.0f}, {60.0f, 60.0f});
    StyleButton(screen->closeBtn->gameObject(), kFallColor);
    // Comes after the fields are filled, as Awake binds the click of playAllBtn and needs it to be
    // set by then.
    frame.root->SetActive(true);
    return screen;
}
