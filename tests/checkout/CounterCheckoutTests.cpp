// The counter's checkout without a real customer: change making and its
// test in several currencies, what is booked, the keyed card amount, the
// queue spots, the register screen's lines and scrolling, and the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CounterFixture.h"
#include "checkout/CheckoutLineEntry.h"
#include "core/FormatUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct Booked {
    // Sums of the event amounts since the last reset. A loss arrives as a positive amount in
    // spent, so the net of a sale is coins minus spent: 7.35 for an exact sale, 0 - 1.5 for one
    // that costs the shop 1.50.
    float coins = 0.0f;
    float spent = 0.0f;
};
// A global because the handlers below are plain functions with no fixture to write to. It outlives
// a test, so SetUp clears it, and loops over several sales clear it before each one.
Booked booked;
void OnCoins(const AddCoinEvent& e) { booked.coins += e.coinValue(); }
void OnSpent(const MoneySpentEvent& e) { booked.spent += e.coinValue(); }

// Adds a record of booked money to the counter scene. The events reach the handlers when frames
// run, so a test calls RunFrames between finishing a payment and reading booked.
class CheckoutMoney : public CounterTest {
protected:
    void SetUp() override {
        CounterTest::SetUp();
        booked = {};
        listener = GameObject::Create("Listener");
        EventBus::AddListener(EventDelegate<AddCoinEvent>(listener, &OnCoins));
        EventBus::AddListener(EventDelegate<MoneySpentEvent>(listener, &OnSpent));
    }
    GameObject* listener = nullptr;
};

}  // namespace

// --- change ---------------------------------------------------------------------------------------------

TEST_F(CheckoutMoney, ChangeTableAcrossCurrenciesGivesTheVerdictAndTheNetBooked) {
    // Plays one whole cash sale per row on the same counter. The amounts are in base money while
    // the slots hand pieces of the row's currency, so 20.0 paid is 2000 yen at rate 100 or 50 yuan
    // at rate 2.5.
    struct Case {
        const char* name;
        CurrencyType currency;
        float paid, total;  // base money
        std::vector<int> slots;
        bool correct, tooMuch;
        float net;  // booked when finished: + money in, - money out
    };
    // The net is paid minus the change handed. For USD the slots 2, 0, 9, 7, 6 and 5 are worth 10,
    // 1, 0.50, 0.10, 0.05 and 0.01, so {2, 0, 0, 0, 0, 9, 7, 6} hands 14.65 and nets 20 - 14.65 =
    // 5.35. One more cent from slot 5 makes 14.66 and turns the verdict.
    const Case cases[] = {
        // USD: 20.00 for 7.35 wants 12.65 .. 14.65.
        {"USD exact change", CurrencyType::USD, 20.0f, 7.35f, {2, 0, 0, 9, 7, 6}, true, false, 7.35f},
        {"USD 1 cent short", CurrencyType::USD, 20.0f, 7.35f, {2, 0, 0, 9, 7, 5, 5, 5, 5}, false, false, 0.0f},
        {"USD 2 over is accepted", CurrencyType::USD, 20.0f, 7.35f, {2, 0, 0, 0, 0, 9, 7, 6}, true, false, 5.35f},
        {"USD 2.01 over is too much", CurrencyType::USD, 20.0f, 7.35f, {2, 0, 0, 0, 0, 9, 7, 6, 5}, false, true, 0.0f},
        {"USD over 2 on a small bill costs the shop", CurrencyType::USD, 1.0f, 0.5f, {0, 0, 9}, true, false, -1.5f},
        // Yen (rate 100): 2000 for 735 wants 1265; 500 is a coin, 100 large.
        {"Yen exact change", CurrencyType::Yen, 20.0f, 7.35f, {1, 5, 5, 6, 7, 8}, true, false, 7.35f},
        {"Yen 205 over is too much", CurrencyType::Yen, 20.0f, 7.35f, {1, 5, 5, 6, 7, 8, 5, 5, 8}, false, true, 0.0f},
        // CNY (rate 2.5): 50.00 for 18.00 wants 32.
        {"CNY exact change", CurrencyType::CNY, 20.0f, 7.2f, {2, 1, 9, 9}, true, false, 7.2f},
        {"CNY 5 fen short", CurrencyType::CNY, 20.0f, 7.2f, {2, 1, 9, 8, 7, 7, 7, 7, 6}, false, false, 0.0f},
        // AUD (rate 2): 20.00 for 6.90 wants 13.10.
        {"AUD exact change", CurrencyType::AUD, 10.0f, 3.45f, {1, 9, 8, 6}, true, false, 3.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The currency is set before the sale because it decides what each slot's piece is worth
        // and on which grid the scanned prices land.
        SetCurrency(c.currency);
        booked = {};
        ClearWarning();
        ServeUpToPayment({c.total}, false, c.paid);
        Give(c.slots);
        EXPECT_EQ(counter->isChangeCorrect, c.correct);
        EXPECT_EQ(counter->isTooMuchChange, c.tooMuch);
        // The verdict flags already follow each piece handed. The space bar is the attempt to
        // finish, and the frame after it delivers the money events that are compared below.
        counter->OnPressSpaceBar();
        RunFrames(1);
        if (c.correct) {
            EXPECT_FALSE(counter->isPaymentOpen);
            EXPECT_NEAR(booked.coins - booked.spent, c.net, 1e-4f);
            EXPECT_EQ(Slot(c.slots.front())->piecesGiven, 0) << "the tray is cleared";
        } else {
            EXPECT_TRUE(counter->isPaymentOpen) << "a wrong finish changes nothing";
            EXPECT_EQ(booked.coins + booked.spent, 0.0f);
            // isPlayerManning is not set in this test, so a refused finish stays silent.
            // CardKeypad's wrong-amount test sets it and does expect a warning.
            EXPECT_EQ(LastWarning(), WarningType::None) << "no warning without the player at the counter";
            // Take every piece back: nothing is owed, the customer still waits.
            for (int s : c.slots) Slot(s)->OnRightMouseButtonUp();
            EXPECT_EQ(counter->changeGiven, 0.0f);
            EXPECT_EQ(counter->largePieceCount + counter->smallPieceCount, 0);
            // A refused payment is still open here and has to be dropped before the next row
            // starts its own. A correct one has closed itself and cleared its tray.
            counter->ResetForNewDay();
        }
    }
}

TEST_F(CheckoutMoney, TheUsdWindowRunsFrom1265To1465GivenAndTheLossIsACost) {
    ServeUpToPayment({7.35f}, false, 20.0f);
    Give({2, 0, 0, 9, 7});  // 12.60
    EXPECT_FALSE(counter->isChangeCorrect);
    Give({6});  // 12.65
    EXPECT_TRUE(counter->isChangeCorrect);
    Give({0, 0});  // 14.65
    EXPECT_TRUE(counter->isChangeCorrect);
    EXPECT_FALSE(counter->isTooMuchChange);
    Give({5});  // 14.66
    EXPECT_FALSE(counter->isChangeCorrect);
    EXPECT_TRUE(counter->isTooMuchChange);
    Slot(5)->OnRightMouseButtonUp();
    EXPECT_TRUE(counter->isChangeCorrect) << "taking the piece back mends it";
    EXPECT_FLOAT_EQ(counter->changeGiven, 14.65f);

    // A loss from change over the due amount is money spent and a cost.
    counter->ResetForNewDay();
    // Read before the sale because the report may already hold other costs. Costs are kept as
    // negative numbers, which is why a loss of 1.50 lowers the figure by 1.5.
    const float costsBefore = GameState::TodayReport.purchaseCosts;
    ServeUpToPayment({0.5f}, false, 1.0f);
    Give({0, 0, 9});  // 2.50 for 0.50 due
    counter->OnPressSpaceBar();
    RunFrames(2);
    // The first payment was dropped by the reset without being finished, so the only change to the
    // 1000 set by the fixture is 1.00 taken minus 2.50 handed.
    EXPECT_NEAR(GameState::Money, 1000.0f - 1.5f, 1e-3f);
    EXPECT_NEAR(GameState::TodayReport.purchaseCosts, costsBefore - 1.5f, 1e-4f);
}

// With nothing scanned and nothing paid, the change due is 0 and the empty tray is already
// correct. No piece has to be handed before the space bar closes the payment.
TEST_F(CheckoutMoney, ABillOfZeroIsFinishedAtOnceWithNothingBooked) {
    ServeUpToPayment({}, false, 0.0f);
    EXPECT_TRUE(counter->isChangeCorrect);
    counter->OnPressSpaceBar();
    RunFrames(2);
    EXPECT_FALSE(counter->isPaymentOpen);
    EXPECT_TRUE(customer->hasPaid) << "the customer is told and can leave";
    EXPECT_EQ(booked.coins + booked.spent, 0.0f);
}

// The keyed amount may differ from the bill by half a cent: 12.346 is 0.006 off and stays open,
// 12.345 is 0.005 off and closes. What is booked is 12.34, so the stray half cent never reaches
// the till.
TEST_F(CheckoutMoney, ACardAmountWithinHalfACentIsChargedAndOnlyOnce) {
    ServeUpToPayment({4.0f, 8.34f}, true, 12.34f);
    ASSERT_FLOAT_EQ(counter->totalAmount, 12.34f);
    counter->EnterCardAmount(12.346f);
    EXPECT_TRUE(counter->isPaymentOpen) << "0.006 off is refused";
    counter->EnterCardAmount(12.345f);
    EXPECT_FALSE(counter->isPaymentOpen);
    RunFrames(1);
    EXPECT_NEAR(booked.coins, 12.34f, 1e-5f) << "the keyed amount as shown";
    // The payment is closed: a second Enter or Done books nothing.
    counter->EnterCardAmount(12.34f);
    // Both ways of finishing a payment are tried on the closed one, since a repeated key press
    // must not book the sale twice.
    counter->OnPressSpaceBar();
    RunFrames(1);
    EXPECT_NEAR(booked.coins, 12.34f, 1e-5f);
}

// Compares the keypad's pose with the view the player is turned to. The two directions and the
// position are tested apart, because a keypad in the right place could still be mirrored or upside
// down.
TEST_F(CheckoutMoney, ACardPaymentHoldsTheKeypadUprightInTheMiddleOfThePlayersView) {
    counter->isPlayerManning = true;
    ServeUpToPayment({4.0f}, true, 4.0f);
    RunFrames(2);  // the keypad follows its anchor on the terminal
    // The player's eye over the stand point (1.7 m above the feet), turned as
    // the card-payment look turns it.
    const Vector3 eye = counter->playerStandPoint->position() + Vector3(0.0f, 1.7f, 0.0f);
    // The rotation comes from the terminal's look target, so moving that target without moving the
    // keypad's anchor makes these checks fail.
    const engine::Quaternion look = counter->cardTerminalLookTarget->rotation();
    const Vector3 ahead = look * Vector3(0.0f, 0.0f, 1.0f), up = look * Vector3(0.0f, 1.0f, 0.0f);
    const engine::Transform& keypad = Keypad()->transform();
    // A dot product of unit vectors above 0.8 means less than about 37 degrees apart, which leaves
    // room for a tilt. Forward must point away from the player, the same way the player looks, for
    // the texts to read the right way round.
    EXPECT_GT(Dot(keypad.forward(), ahead), 0.8f) << "read from its front, not mirrored";
    EXPECT_GT(Dot(keypad.up(), up), 0.8f) << "its first row at the top";
    const Vector3 toKeypad = Normalized(keypad.position() - eye);
    // The factor turns degrees into radians. The cosine of 15 degrees is about 0.966, and a larger
    // dot product means a smaller angle.
    EXPECT_GT(Dot(toKeypad, ahead), std::cos(15.0f * 0.01745329f)) << "within 15 degrees of the middle of the view";
}

// Whether the segment from a to b passes through the drawn box (a unit cube
// scaled and placed by the transform), in the box's own space.
static bool SegmentCrossesBox(const engine::Transform& box, const Vector3& a, const Vector3& b) {
    // In the box's own space it runs from -0.5 to 0.5 on each axis, whatever its scale and
    // rotation. The transform keeps straight lines straight, so the segment is still the points
    // from p (at 0) to q (at 1).
    const Vector3 p = box.InverseTransformPoint(a), q = box.InverseTransformPoint(b);
    // The part of the segment that is inside the box on all the axes handled so far. Starting from
    // 0 to 1 keeps a box beyond b from counting: from z = -2 to z = -1 the box would be entered at
    // 1.5, which is past the end.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = q[axis] - p[axis];
        // A segment parallel to this pair of faces never crosses them, and dividing by d would
        // fail. It either lies outside for its whole length or puts no limit on this axis.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(p[axis]) > 0.5f) return false;
            continue;
        }
        // Where the segment meets the two faces. From z = -2 to z = 2, d is 4 and the values are
        // 1.5 / 4 = 0.375 and 2.5 / 4 = 0.625. When d is negative they come out in reverse order,
        // hence the swap.
        float t0 = (-0.5f - p[axis]) / d, t1 = (0.5f - p[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The segment has left one pair of faces before entering another, so it passes beside the
        // box. Touching an edge or corner, where both values are equal, still counts as crossing.
        if (enter > leave) return false;
    }
    return true;
}

// Every key of the keypad held up for a card payment can be seen and clicked:
// the terminal's body stands behind the keys, not over the lower rows.
TEST_F(CheckoutMoney, EveryKeyOfTheKeypadHeldUpForACardPaymentIsInFrontOfTheTerminalsBody) {
    // Draws a line from the player's eye to the position of each key and fails if a drawn part of
    // the terminal lies across it. It tests one point per key, so a partly covered key can still
    // pass.
    counter->isPlayerManning = true;
    ServeUpToPayment({4.0f}, true, 4.0f);
    RunFrames(2);
    const Vector3 eye = counter->playerStandPoint->position() + Vector3(0.0f, 1.7f, 0.0f);
    engine::Transform* terminal = counter->cardTerminalObject.Get();
    ASSERT_NE(terminal, nullptr);
    std::vector<engine::MeshRenderer*> parts;
    terminal->gameObject().GetComponentsInChildren<engine::MeshRenderer>(parts, false);
    // Without parts or keys the loops below would compare nothing and the test would pass, so both
    // lists are checked first.
    ASSERT_FALSE(parts.empty()) << "the terminal is drawn";
    std::vector<engine::Button*> keys;
    Keypad()->gameObject().GetComponentsInChildren<engine::Button>(keys, false);
    ASSERT_EQ(keys.size(), 13u) << "ten digits, the point, backspace and Enter";
    for (engine::Button* key : keys) {
        const Vector3 at = key->transform().position();
        for (engine::MeshRenderer* part : parts)
            EXPECT_FALSE(SegmentCrossesBox(part->transform(), eye, at))
                << key->gameObject().name() << " is hidden behind " << part->gameObject().name();
    }
}

// In a card payment the player types on the terminal: Backspace takes back a
// digit there and the player stays at the counter with the payment open; with
// a cash payment Backspace still leaves.
TEST_F(CheckoutMoney, BackspaceInACardPaymentTakesBackADigitAndDoesNotLeaveTheCounter) {
    engine::ScriptedInput& in = engine::ScriptedInput::Install();
    // One key stroke over two frames: the press is seen in the first and the release in the
    // second, so the next stroke counts as a new press.
    auto tap = [&](engine::KeyCode key) {
        in.PressKey(key);
        RunFrames(1);
        in.ReleaseKey(key);
        RunFrames(1);
    };
    counter->isPlayerManning = true;
    ServeUpToPayment({4.0f}, true, 4.0f);
    RunFrames(1);
    ASSERT_TRUE(Keypad()->isActive);
    tap(engine::KeyCode::Alpha1);
    tap(engine::KeyCode::Alpha2);
    // Typed amounts are held in hundredths in USD: 12 is 1200 units, and taking back the 2 leaves
    // 1, which is 100 units.
    ASSERT_EQ(Keypad()->typedUnits, 1200);
    tap(engine::KeyCode::Backspace);
    EXPECT_EQ(Keypad()->typedUnits, 100) << "12 became 1";
    EXPECT_TRUE(counter->isPlayerManning) << "the key went to the terminal only";
    EXPECT_TRUE(counter->isPaymentOpen);

    counter->ResetForNewDay();
    counter->isPlayerManning = true;
    ServeUpToPayment({4.0f}, false, 5.0f);
    RunFrames(1);
    tap(engine::KeyCode::Backspace);
    EXPECT_FALSE(counter->isPlayerManning) << "in a cash payment Backspace leaves the counter";
}

// Each price is rounded to the currency's smallest unit before it is added, not the sum
// afterwards. Three items at 0.333 show as 0.83 yuan each, which is 0.332 in base money, so the
// total is 0.996 and not 0.999. Rounding only the sum would make the total differ from the prices
// shown.
TEST_F(CheckoutMoney, ScannedTotalsStayOnTheCurrencysGrid) {
    struct Case {
        CurrencyType currency;
        std::vector<float> prices;
        float total;
    };
    const Case cases[] = {
        {CurrencyType::USD, {0.1f, 0.2f, 0.3f, 1.005f}, 1.6f},  // 1.005 shows as 1.00 (the float is below)
        {CurrencyType::CNY, {0.333f, 0.333f, 0.333f}, 0.996f},  // 0.83 yuan each, on the 1/1000 grid
        {CurrencyType::Yen, {0.123f, 0.456f}, 0.58f},           // 12 + 46 yen
    };
    for (const Case& c : cases) {
        SetCurrency(c.currency);
        counter->SetCurrentCustomer(customer);
        for (float p : c.prices) counter->ScanItem(p, ItemType::BasicCardPack);
        EXPECT_NEAR(counter->totalAmount, c.total, 1e-6f) << static_cast<int>(c.currency);
        counter->ResetForNewDay();
    }
}

// --- drawer -----------------------------------------------------------------------------------------------

TEST_F(CheckoutMoney, SlotsHandPiecesOnlyWhileChangeIsGivenAndAtMost100) {
    // Handing a piece outside an open payment must leave the count alone, or the next customer
    // would start with change already on the tray.
    Give({0});
    EXPECT_EQ(Slot(0)->piecesGiven, 0) << "no payment open";
    ServeUpToPayment({1.0f}, false, 200.0f);
    // Five clicks more than the limit. The surplus is ignored and the counter's own count stops at
    // 100 too, so the two cannot drift apart.
    for (int i = 0; i < 105; ++i) Slot(7)->OnMouseButtonUp();
    EXPECT_EQ(Slot(7)->piecesGiven, 100);
    EXPECT_EQ(counter->smallPieceCount, 100);
    // A piece flies to its pile in a third of a second and back again.
    Give({3});
    RunFrames(25);
    // Piles lie in a row along the tray point's forward axis, 0.04 apart by slot index, so slot 3
    // ends up 0.12 from the point.
    const Vector3 tray = counter->noteTrayPoint->position() + counter->noteTrayPoint->forward() * (3 * 0.04f);
    EXPECT_LT(Distance(Slot(3)->pieces.front()->position(), tray), 0.02f);
    Slot(3)->OnRightMouseButtonUp();
    RunFrames(25);
    // A piece taken back is switched off once it has flown home and stays in the slot's list, so
    // front() is still valid here.
    EXPECT_FALSE(Slot(3)->pieces.front()->gameObject().activeSelf());
    EXPECT_EQ(counter->largePieceCount, 0);
}

// Large or small goes by base value, not by the number on the piece. At rate 100, 100 yen is
// exactly 1.00 and counts as large, while 1 yen is 0.01 and counts as small.
TEST_F(CheckoutMoney, YenPiecesCountAsSmallBelowOneBaseAndTheCashButtonsRelabelLater) {
    SetCurrency(CurrencyType::Yen);
    ServeUpToPayment({1.0f}, false, 200.0f);
    EXPECT_FLOAT_EQ(Slot(9)->pieceValue, 0.01f);
    Give({9, 5, 0});  // 1, 100, 500 yen
    EXPECT_EQ(counter->smallPieceCount, 1);
    EXPECT_EQ(counter->largePieceCount, 2);
    counter->ResetForNewDay();

    // USD labels, then a change to Yen: the labels follow a moment later.
    SetCurrency(CurrencyType::USD);
    RunFrames(3);
    Screen()->RelabelCashButtons();
    EXPECT_EQ(Screen()->cashButtonLabels[8]->text(), "25¢");
    // The currency is set by hand here because SetCurrency would run two frames, and the test
    // needs to look after the first one, when the event has arrived but the labels are still the
    // old ones.
    GameBuilder::currency = CurrencyType::Yen;
    EventBus::Raise<CurrencyChangedEvent>();
    RunFrames(1);  // delivered
    EXPECT_EQ(Screen()->cashButtonLabels[8]->text(), "25¢");
    RunFrames(2);
    EXPECT_EQ(Screen()->cashButtonLabels[8]->text(), "¥5");
    for (const Ref<Text>& label : Screen()->cashButtonLabels)
        EXPECT_EQ(label->text().find('.'), std::string::npos) << label->text();
}

// The buttons keep their own list of slots clicked, and cancelling takes the last entry off: 9
// first, then 0. With the list empty a further cancel does nothing, so the ten from the drawer
// stays on the tray.
TEST_F(CheckoutMoney, OnScreenCashButtonsAreTakenBackInReverseOrder) {
    ServeUpToPayment({7.35f}, false, 20.0f);
    Give({2});  // a drawer click, not through the buttons
    Screen()->OnCashButtonClick(0);
    Screen()->OnCashButtonClick(9);
    EXPECT_EQ(counter->giveCashList, (std::vector<int>{0, 9}));
    counter->OnCashButtonCancel();
    EXPECT_EQ(Slot(9)->piecesGiven, 0);
    counter->OnCashButtonCancel();
    EXPECT_EQ(Slot(0)->piecesGiven, 0);
    counter->OnCashButtonCancel();
    EXPECT_EQ(Slot(2)->piecesGiven, 1) << "the drawer click is not on the list";
    EXPECT_FLOAT_EQ(counter->changeGiven, 10.0f);
}

// --- queue spots ------------------------------------------------------------------------------------------

TEST_F(CheckoutMoney, QueueSpotsStartAtTheStartPointAndWallsOnThreeSidesGiveNone) {
    Transform* first = counter->AddQueueSpot();
    ASSERT_NE(first, nullptr);
    EXPECT_LT(Distance(first->position(), counter->queueStartPoint->position()), 1e-5f);
    EXPECT_TRUE(counter->IsAtQueueStart(first->position()));
    // Walls behind, right and left of the first spot.
    const int wall = LayerMask::NameToLayer("ShopModel");
    // The side in front of the spot is left open, and still no spot is found: the queue does not
    // grow that way. Each wall is 0.3 thick and centred 0.9 away, so its near face is 0.75 from
    // the spot.
    for (const Vector3& o : {-first->forward(), first->right(), -first->right()}) {
        GameObject* g = GameObject::Create("Wall");
        g->set_layer(wall);
        g->transform().set_position(first->position() + o * 0.9f + Vector3(0, 1, 0));
        g->AddComponent<BoxCollider>()->set_size({0.3f, 2.0f, 0.3f});
    }
    RunFrames(1);
    EXPECT_EQ(counter->AddQueueSpot(), nullptr);
    // A failed attempt must not leave an entry behind, so the length is still the one spot added
    // before the walls.
    EXPECT_EQ(counter->GetQueueLength(), 1);
}

// --- card terminal keypad -----------------------------------------------------------------------------------

namespace {

// Types on the terminal by calling its key handlers directly, without the scripted keyboard. Keys
// are ignored until SetActiveForPlayer(true) has been called.
class CardKeypad : public CheckoutMoney {
protected:
    // Keys: digits, '.' the decimal point, '<' Backspace.
    void Type(const std::string& keys) {
        for (char k : keys) {
            if (k == '.')
                Keypad()->OnPressDecimal();
            else if (k == '<')
                Keypad()->OnPressBackspace();
            else
                Keypad()->OnPressNumber(k - '0');
        }
    }
};

}  // namespace

TEST_F(CardKeypad, KeySequencesShowAndChargeExactlyTheTypedDigits) {
    struct Case {
        CurrencyType currency;
        const char* keys;
        const char* shown;
        float charged;  // base money
    };
    // The limit works digit by digit: a digit that would take the amount past it is refused and
    // the rest stays. 100009 is allowed, so 1000099 loses its last 9, and 100019 stops at 10001.
    // Yen drops the point, so 5.00 becomes 500 yen, or 5.0 in base money.
    const Case cases[] = {
        {CurrencyType::USD, "12.34", "$12.34", 12.34f},
        {CurrencyType::USD, "12.345", "$12.34", 12.34f},  // a third decimal is dropped
        {CurrencyType::USD, "1..5", "$1.50", 1.5f},       // a second point changes nothing
        {CurrencyType::Yen, "5.00", "¥500", 5.0f},        // no decimals in Yen
        {CurrencyType::USD, "100009", "$100009.00", 100009.0f},
        {CurrencyType::USD, "1000099", "$100009.00", 100009.0f},  // past the limit: refused
        {CurrencyType::USD, "100019", "$10001.00", 10001.0f},
        {CurrencyType::USD, "12.34<", "$12.30", 12.3f},
        {CurrencyType::USD, "12.34<<", "$12.00", 12.0f},
        {CurrencyType::USD, "12.34<<<", "$1.00", 1.0f},
        {CurrencyType::USD, "12.34<<<<", "$0.00", 0.0f},
        {CurrencyType::USD, "12.34<<5", "$12.50", 12.5f},  // the point stays after a backspace
        {CurrencyType::USD, "65539.29", "$65539.29", 65539.29f},
        {CurrencyType::USD, "65539.29<", "$65539.20", 65539.2f},
        {CurrencyType::CNY, "18.4", "¥18.40", 7.36f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetCurrency(c.currency);
        booked = {};
        // The bill is set to the amount the keys should give, so Enter closes the payment only if
        // the typed digits were understood that way. This includes the row that ends at 0, where a
        // bill of zero accepts a typed zero.
        ServeUpToPayment({c.charged}, true, c.charged);
        Keypad()->SetActiveForPlayer(true);
        Type(c.keys);
        EXPECT_EQ(Keypad()->amountText->text(), c.shown);
        Keypad()->OnPressEnter();
        RunFrames(1);
        EXPECT_FALSE(counter->isPaymentOpen) << "the typed amount matches the bill";
        // The tolerance grows with the amount because a float near 65539 has steps of about 0.008.
        // The fixed part keeps it above zero for the row that charges nothing.
        EXPECT_NEAR(booked.coins, c.charged, c.charged * 1e-6f + 1e-6f);
        EXPECT_EQ(Keypad()->amountText->text(), FormatUtility::FormatMoney(0.0f)) << "reset after the sale";
        counter->ResetForNewDay();
    }
}

TEST_F(CardKeypad, ZeroOrAWrongAmountWarnsAndKeepsTheTypedAmountAnInactiveTerminalTakesNothing) {
    ServeUpToPayment({9.99f}, true, 9.99f);
    Type("5");
    EXPECT_EQ(Keypad()->typedUnits, 0) << "inactive: a worker's counter";
    Keypad()->OnPressEnter();
    EXPECT_TRUE(counter->isPaymentOpen);

    // From here the player stands at the counter, which is what lets a refused amount raise a
    // warning.
    counter->isPlayerManning = true;
    Keypad()->SetActiveForPlayer(true);
    Keypad()->OnPressEnter();
    EXPECT_EQ(LastWarning(), WarningType::WrongCounterCardAmount);
    // Cleared so that the same warning seen again must come from the second Enter.
    ClearWarning();
    Type("9.98");
    Keypad()->OnPressEnter();
    EXPECT_EQ(LastWarning(), WarningType::WrongCounterCardAmount);
    EXPECT_TRUE(counter->isPaymentOpen);
    EXPECT_EQ(Keypad()->amountText->text(), "$9.98") << "kept for correction";
    // Backspace turns 9.98 into 9.90 and the 9 fills the last place again, giving the 9.99 of the
    // bill. This works only because the refused amount was kept.
    Type("<9");
    Keypad()->OnPressEnter();
    EXPECT_FALSE(counter->isPaymentOpen);
}

// --- register screen -------------------------------------------------------------------------------------------

namespace {

class RegisterScreen : public CheckoutMoney {};

}  // namespace

// Lines are joined by item type, not by price: 0.10, 0.20 and 0.40 share one line of three units
// with a total of 0.70, under the first unit's price. The card gets a line of its own, marked with
// ItemType::None.
TEST_F(RegisterScreen, ItemsOfOneTypeShareALineCardsGetTheirOwnAndTheLinesAddUpToTheTotal) {
    counter->SetCurrentCustomer(customer);
    counter->ScanItem(0.10f, ItemType::BasicCardPack);
    counter->ScanItem(0.20f, ItemType::BasicCardPack);  // a price changed between two units
    counter->ScanItem(0.40f, ItemType::BasicCardPack);
    counter->ScanItem(2.50f, ItemType::RareCardPack);
    CardData card;
    card.monsterType = static_cast<MonsterType>(1);
    counter->ScanCard(3.0f, card);
    counter->ScanItem(1.0f, ItemType::None);  // adds nothing to the list, leaves the texts
    CashRegisterScreen* screen = Screen();
    ASSERT_EQ(screen->lineCount, 3);
    EXPECT_EQ(screen->lines[0]->quantityText->text(), "3");
    EXPECT_EQ(screen->lines[0]->unitPriceText->text(), "$0.10") << "the first unit's price";
    EXPECT_EQ(screen->lines[0]->lineTotalText->text(), "$0.70");
    EXPECT_EQ(screen->lines[1]->quantityText->text(), "1");
    EXPECT_EQ(screen->lineItemTypes[2], ItemType::None);
    float sum = 0.0f;
    for (int i = 0; i < screen->lineCount; ++i) sum += screen->lines[size_t(i)]->lineTotal;
    // The item without a type raised the counter's total by 1.00 but added no line and did not
    // refresh the texts. The lines therefore sum to 6.20 while totalAmount is 7.20.
    EXPECT_NEAR(sum + 1.0f, counter->totalAmount, 1e-5f);
    EXPECT_EQ(screen->totalText->text(), "$6.20");
    EXPECT_EQ(screen->totalTextCopy->text(), "$6.20");

    // A currency change re-formats the total and every line at once.
    GameBuilder::currency = CurrencyType::Yen;
    EventBus::Raise<CurrencyChangedEvent>();
    RunFrames(1);
    EXPECT_EQ(screen->totalText->text(), "¥620");
    EXPECT_EQ(screen->lines[0]->lineTotalText->text(), "¥70");

    // Reset: lines hidden and kept for the next checkout.
    screen->ResetScreen();
    // lineCount is the number of lines in use, while lines also holds the hidden ones. Code that
    // walks the list must stop at lineCount.
    EXPECT_EQ(screen->lineCount, 0);
    EXPECT_FALSE(screen->lines[0]->gameObject().activeSelf());
    counter->ScanItem(1.0f, ItemType::RareCardPack);
    EXPECT_EQ(screen->lines.size(), 3u) << "reused";
}

TEST_F(RegisterScreen, TheListScrollsOnlyPastEightLinesByAtMost240) {
    struct Case {
        int lines;
        float scrollMax;
    };
    // Eight lines fit, and each further one adds 7.5 of scrolling: 9 lines give 7.5 and 40 give 32
    // * 7.5 = 240. 41 lines would need 247.5 and are held at 240.
    for (const Case c : {Case{8, 0.0f}, Case{9, 7.5f}, Case{40, 240.0f}, Case{41, 240.0f}, Case{60, 240.0f}}) {
        Screen()->ResetScreen();
        CardData card;
        card.monsterType = static_cast<MonsterType>(1);
        for (int i = 0; i < c.lines; ++i) Screen()->AddCardLine(1.0f, card, 1.0f);
        EXPECT_FLOAT_EQ(Screen()->scrollMax, c.scrollMax) << c.lines;
    }
    // The wheel moves the list toward its target, within the limits.
    Screen()->scrollTarget = 1000.0f;
    // The last case left 60 lines on the screen, so the limit is 240 and a target of 1000 must be
    // cut to it. The list glides there over several frames, hence the long run and the loose
    // tolerance.
    RunFrames(120);
    EXPECT_NEAR(Screen()->scrollCurrent, 240.0f, 0.5f);
    EXPECT_NEAR(Screen()->scrollContent->localPosition().y, Screen()->scrollCurrent, 1e-4f);
}
