// The checkout in the shop scene with a real customer from the pool: it
// queues at the new game's counter, lays its goods down, the player scans
// them and takes cash (with change) or a card; what is booked and counted;
// leaving the counter mid-payment and coming back; the next day with a
// queue; a customer with nothing to pay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "engine/ui/Button.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "checkout/AchievementManager.h"
#include "checkout/CardTerminalKeypad.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/CashRegisterScreen.h"
#include "checkout/CustomerPaymentObject.h"
#include "checkout/ScannableCounterItem.h"
#include "core/CheckedList.h"
#include "core/GameState.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "player/PlayerController.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopTemplates.h"

using namespace engine;

namespace {

// Stages one counter and one or more customers by hand and then drives the sale through the same
// clicks and keys a player uses. SetUp starts a new game and fetches the counter and player.
// CustomerWithGoods places a pooled customer with priced packs and sends it to pay, UntilServed
// steps frames until its goods are down, and ScanAll clicks the tags, after which the counter
// moves on to payment. That order matters, because the payment object is clicked only once the
// last scan has closed the bill. Tests with a cash sale install scripted random numbers just
// before scanning, so the payment is the same on each run.
class CheckoutFlow : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        StartNewGameFromTitle();
        RunFor(0.5f);
        std::vector<CashCounter*> counters = FindObjectsOfType<CashCounter>();
        ASSERT_EQ(counters.size(), 1u) << "the new game's counter";
        counter = counters.front();
        player = PlayerController::Existing();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(counter->registerScreen.Get(), nullptr) << "the counter got its screen";
        ASSERT_NE(counter->cardTerminal.Get(), nullptr);
    }

    // Gives 0 for a condition that has no progress entry, so a check for 1 or more also fails when
    // the task is not tracked at all.
    float Percent(TutorialTaskCondition condition) {
        for (const TutorialTaskProgress& p : GameState::TutorialProgress)
            if (p.condition == condition) return p.value;
        return 0.0f;
    }

    // A pooled customer inside the shop near the counter, carrying goods at
    // these prices, sent to pay.
    Shopper* CustomerWithGoods(const std::vector<float>& prices, const Vector3& offset = {0.0f, 0.0f, -2.5f}) {
        CustomerManager* manager = CustomerManager::Existing();
        // The checks in this helper are EXPECT because gtest's ASSERT macros need a function that
        // returns void; a null shopper is therefore handled by hand below.
        EXPECT_NE(manager, nullptr);
        Shopper* shopper = nullptr;
        for (const Ref<Shopper>& ref : manager->GetCustomers())
            if (ref && !ref->isActive) {
                shopper = ref.Get();
                break;
            }
        EXPECT_NE(shopper, nullptr) << "a free customer in the pool";
        if (!shopper) return nullptr;
        shopper->gameObject().SetActive(true);
        shopper->BeginVisit(false);
        // The offset is in the counter's own space, so the spot follows the counter however it is
        // turned; negative z is the customers' side.
        shopper->transform().set_position(counter->transform().TransformPoint(offset));
        // Moved together with the position, so the jump to the counter does not stand as distance
        // walked since the last position.
        shopper->lastPosition = shopper->transform().position();
        shopper->isInside = true;
        for (float price : prices) {
            ShopItem* item = ShopItemPool::TakeItem(shopper->bagPoint.Get());
            const ShopTemplates::ItemVisual v = ShopTemplates::GetItemVisual(ItemType::BasicCardPack);
            item->SetupItem(v.mesh, v.material, ItemType::BasicCardPack, v.meshSecondary, v.materialSecondary);
            item->SetPrice(price);
            item->gameObject().SetActive(false);
            shopper->items.emplace_back(item);
        }
        // Comes last because the choice to queue depends on the goods: with an empty price list
        // the customer never joins the queue.
        shopper->GoToPay();
        return shopper;
    }

    // Runs until the customer stands at the counter with its goods down.
    void UntilServed(Shopper* shopper) {
        // Steps one frame at a time and stops on the first frame in ReadyToPay, giving up after 60
        // * 40 = 2400 frames; the check below then fails with the customer's walking state in its
        // message.
        for (int frame = 0; frame < 60 * 40 && shopper->state != CustomerState::ReadyToPay; ++frame) RunFrames(1);
        ASSERT_EQ(shopper->state, CustomerState::ReadyToPay)
            << "at " << shopper->transform().position().x << "," << shopper->transform().position().y << ","
            << shopper->transform().position().z << " target "
            << (shopper->target ? shopper->target->position().x : -99.0f) << ","
            << (shopper->target ? shopper->target->position().z : -99.0f) << " pending " << shopper->pathPending
            << " path " << (shopper->currentPath ? shopper->currentPath->points.size() : 0) << " arrived "
            << shopper->arrived << " wp " << shopper->waypointIndex << " front " << shopper->atQueueFront << " slack "
            << shopper->queueReachSlack << " counter " << counter->transform().position().x << ","
            << counter->transform().position().z << " fwd " << counter->transform().forward().x << ","
            << counter->transform().forward().z << " state " << static_cast<int>(shopper->state) << " lastPath "
            << shopper->lastPathTime << " active " << shopper->isActive << " obj "
            << shopper->gameObject().activeInHierarchy();
        ASSERT_EQ(counter->currentCustomer.Get(), shopper);
    }

    // The frame after the clicks lets the counter act on the last scan, so callers can check the
    // total and the payment kind straight away.
    void ScanAll(Shopper* shopper) {
        for (const Ref<ShopItem>& item : shopper->items) item->scanTag->OnMouseButtonUp();
        RunFrames(1);
    }

    CashCounter* counter = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace

// Follows one cash sale from manning the counter to the booked money, the reports, the tutorial
// task and the achievement. The goods cost 3.00 + 4.35 = 7.35, the customer hands over 10, and
// 2.65 goes back.
TEST_F(CheckoutFlow, ACashCustomerIsServedWithChangeAndTheSaleIsBookedAndCounted) {
    counter->OnMouseButtonUp();  // the player mans the counter
    ASSERT_TRUE(counter->isPlayerManning);
    GameState::LifetimeReport.checkouts = 999;  // the checkout achievement is one away
    const float money = GameState::Money;
    auto scripted = std::make_unique<ScriptedRandom>();
    Shopper* shopper = CustomerWithGoods({3.0f, 4.35f});
    UntilServed(shopper);
    EXPECT_TRUE(counter->servingMarker->activeSelf());
    EXPECT_EQ(counter->checkoutState, CashierState::ScanningItem);
    EXPECT_TRUE(shopper->items[0]->scanTag->NeedsScan());

    // Cash: the roll for a card fails, 5 then 10 handed over (7.35 -> 10).
    scripted->PushInt(99);
    scripted->PushInt(1);
    scripted->PushInt(2);
    scripted->PushInt(99);
    // Installed only now, after the walk to the counter, so that random draws made on the way
    // cannot use up the four numbers meant for the payment.
    Random::SetSource(std::move(scripted));
    ScanAll(shopper);
    EXPECT_FLOAT_EQ(counter->totalAmount, 7.35f);
    EXPECT_EQ(counter->checkoutState, CashierState::TakingCash);
    EXPECT_FALSE(counter->isCardPayment);
    EXPECT_FLOAT_EQ(counter->paidAmount, 10.0f);
    ASSERT_TRUE(shopper->paymentObject->gameObject().activeSelf());
    shopper->paymentObject->OnMouseButtonUp();
    EXPECT_TRUE(counter->isPaymentOpen);
    EXPECT_TRUE(player->isInputLocked) << "the view drops into the drawer";

    // 2.65 back: 1, 1, 0.50, 0.10, 0.05.
    for (int slot : {0, 0, 9, 7, 6}) counter->moneySlots[size_t(slot)]->OnMouseButtonUp();
    // The numbers in the loop are positions in moneySlots, not amounts. The pieces add up to 1 + 1
    // + 0.50 + 0.10 + 0.05 = 2.65, which is 10.00 - 7.35, and this is checked before the space bar
    // closes the sale.
    EXPECT_TRUE(counter->isChangeCorrect);
    counter->OnPressSpaceBar();
    RunFor(1.5f);
    EXPECT_NEAR(GameState::Money, money + 7.35f, 1e-3f);
    EXPECT_TRUE(shopper->hasPaid);
    EXPECT_EQ(counter->GetQueueLength(), 0) << "the queue moved up after the customer";
    EXPECT_EQ(counter->checkoutState, CashierState::Idle);
    // The lifetime count goes from the 999 set above to 1000, while today's count started at zero
    // and shows that the sale was counted once.
    EXPECT_EQ(GameState::LifetimeReport.checkouts, 1000);
    EXPECT_EQ(GameState::TodayReport.checkouts, 1);
    EXPECT_GE(Percent(TutorialTaskCondition::CheckoutCustomer), 1.0f);
    const auto& ids = AchievementManager::Instance()->achievementIds;
    // Unlock flags are kept by position, in the order of achievementIds, so the id is first turned
    // into its index in that list.
    const auto at = std::find(ids.begin(), ids.end(), "ACH_Checkout") - ids.begin();
    EXPECT_TRUE(checked::Get(GameState::AchievementUnlocked, static_cast<long long>(at), "AchievementUnlocked", false));
    EXPECT_FALSE(player->isInputLocked);
    EXPECT_FALSE(shopper->items[0]->gameObject().activeSelf()) << "packed into the bag";
}

// Keys 5 and 2, leaves the terminal, comes back and keys 0. The sale goes through at 520 only if
// the first two digits outlive the break.
TEST_F(CheckoutFlow, ACardCustomerIsChargedWhatIsKeyedAndLeavingMidPaymentKeepsTheAmount) {
    counter->OnMouseButtonUp();
    const float money = GameState::Money;
    Shopper* shopper = CustomerWithGoods({520.0f});  // 500 or more: always a card
    UntilServed(shopper);
    ScanAll(shopper);
    ASSERT_TRUE(counter->isCardPayment);
    shopper->paymentObject->OnMouseButtonUp();
    CardTerminalKeypad* keypad = counter->cardTerminal.Get();
    EXPECT_TRUE(keypad->isActive);
    for (int n : {5, 2}) keypad->OnPressNumber(n);

    // Away and back: the terminal lets go and takes the keys again.
    counter->OnPressEsc();
    RunFor(0.2f);
    EXPECT_FALSE(keypad->isActive);
    EXPECT_FALSE(player->isInputLocked);
    EXPECT_FALSE(counter->cardEntryObject->activeSelf());
    // The click that manned the counter at the start now resumes the open card payment, locking
    // input and waking the keypad again.
    counter->OnMouseButtonUp();
    EXPECT_TRUE(keypad->isActive);
    EXPECT_TRUE(player->isInputLocked);
    keypad->OnPressNumber(0);
    // The typed amount is held in hundredths: the digits 5, 2, 0 make 520, stored as 52000. Had
    // the break cleared the entry, only the 0 would be left.
    EXPECT_EQ(keypad->typedUnits, 52000);
    keypad->OnPressEnter();
    RunFor(1.5f);
    EXPECT_NEAR(GameState::Money, money + 520.0f, 1e-3f);
    EXPECT_TRUE(shopper->hasPaid);
    EXPECT_FALSE(player->isInputLocked);
    EXPECT_EQ(counter->GetQueueLength(), 0);
}

// The player never mans the counter here; customers still queue and lay down their goods without
// anyone behind it.
TEST_F(CheckoutFlow, ANewDayWithAQueueClearsTheCounterAndACustomerWithNothingToPayNeverQueues) {
    Shopper* first = CustomerWithGoods({2.0f});
    // Starts one unit to the side and one further back than the first, so the two do not stand in
    // the same place and the first gets to the counter ahead.
    Shopper* second = CustomerWithGoods({3.0f}, {1.0f, 0.0f, -3.5f});
    UntilServed(first);
    for (int frame = 0; frame < 60 * 20 && second->state != CustomerState::QueuingToPay; ++frame) RunFrames(1);
    EXPECT_EQ(counter->GetQueueLength(), 2);
    EXPECT_EQ(counter->queuedCustomers.size(), 2u);
    // Set by hand, with no trading customer staged, so that the check below can see the new day
    // reset it.
    counter->m_IsCustomerTradingCard = true;
    EventBus::Raise<NewDayStartedEvent>();
    RunFrames(2);
    EXPECT_EQ(counter->GetQueueLength(), 0);
    EXPECT_TRUE(counter->queuedCustomers.empty());
    EXPECT_EQ(counter->currentCustomer.Get(), nullptr);
    EXPECT_FALSE(counter->m_IsCustomerTradingCard) << "the trading place is free again";
    for (const Ref<Transform>& marker : counter->queueSpotMarkers) EXPECT_FALSE(marker->gameObject().activeSelf());

    // The queue was emptied by the new day, so a customer that joined with nothing to pay would
    // show up as a length of 1.
    Shopper* empty = CustomerWithGoods({});
    EXPECT_NE(empty->state, CustomerState::QueuingToPay);
    EXPECT_EQ(counter->GetQueueLength(), 0);
}

// Interrupts a cash sale after one piece of change, saves, loads, and serves the same customer
// from the start. Money must rise by 7.35 once, with neither the save nor the earlier
// half-finished payment adding to it.
TEST_F(CheckoutFlow, SavedMidPaymentAndLoadedTheCustomerQueuesAgainAndIsBookedOnce) {
    counter->OnMouseButtonUp();
    Shopper* shopper = CustomerWithGoods({3.0f, 4.35f});
    UntilServed(shopper);
    auto scripted = std::make_unique<ScriptedRandom>();
    for (int v : {99, 1, 2, 99}) scripted->PushInt(v);  // cash, 10 for 7.35
    Random::SetSource(std::move(scripted));
    ScanAll(shopper);
    shopper->paymentObject->OnMouseButtonUp();
    counter->moneySlots[0]->OnMouseButtonUp();  // one piece handed
    const float money = GameState::Money;

    // Saved through the pause menu's slot screen, loaded through the title's.
    counter->OnPressEsc();
    RunFor(0.2f);
    // A fatal failure inside a helper ends only that helper; this wrapper ends the test too,
    // instead of loading a slot that was not written.
    ASSERT_NO_FATAL_FAILURE(SaveIntoSlotAndLeave(2));
    LoadSlotFromTitle(2);
    RunFor(0.5f);
    EXPECT_NEAR(GameState::Money, money, 1e-3f) << "nothing was booked by the save";
    // Loading builds the shop anew, so the counter pointer taken in SetUp is stale and has to be
    // fetched again before any further use.
    std::vector<CashCounter*> counters = FindObjectsOfType<CashCounter>();
    ASSERT_EQ(counters.size(), 1u);
    counter = counters.front();
    EXPECT_EQ(GameState::SavedCashCounters.size(), 1u) << "the counter record as it was";

    // The restored customer queues again with its two packs and pays once.
    Shopper* restored = nullptr;
    // The restored customer is a new object, recognised by being active and carrying two goods, as
    // no other customer is expected to.
    for (const Ref<Shopper>& ref : CustomerManager::Existing()->GetCustomers())
        if (ref && ref->isActive && ref->items.size() == 2) restored = ref.Get();
    ASSERT_NE(restored, nullptr);
    counter->OnMouseButtonUp();
    UntilServed(restored);
    // The first script was moved away into Random, so a second one with the same rolls is made,
    // again installed only when the customer already stands at the counter.
    scripted = std::make_unique<ScriptedRandom>();
    for (int v : {99, 1, 2, 99}) scripted->PushInt(v);
    Random::SetSource(std::move(scripted));
    ScanAll(restored);
    // A bill that kept the scans from before the save would read 14.70 here.
    EXPECT_FLOAT_EQ(counter->totalAmount, 7.35f) << "billed once";
    EXPECT_FLOAT_EQ(restored->billTotal, 7.35f);
    restored->paymentObject->OnMouseButtonUp();
    // The whole 2.65 is counted out afresh. If the piece of 1 handed over before the save still
    // counted, the change would come to 3.65.
    for (int slot : {0, 0, 9, 7, 6}) counter->moneySlots[size_t(slot)]->OnMouseButtonUp();
    counter->OnPressSpaceBar();
    RunFor(1.5f);
    EXPECT_NEAR(GameState::Money, money + 7.35f, 1e-3f);
}

// Checks where the goods lie, using positions in the counter's own space. The player does not man
// the counter, and scanning still works and still ends the bill.
TEST_F(CheckoutFlow, LaidGoodsRestOnTheDeskAndAPieceKnockedOffIsPutBackUntilItIsScanned) {
    Shopper* shopper = CustomerWithGoods({3.5f, 3.5f, 3.5f});
    UntilServed(shopper);
    const Transform& space = counter->transform();
    const Vector3 drop = space.InverseTransformPoint(counter->itemDropPoint->position());
    // Lying on the desk top (the drop point is 3 cm above it), inside the
    // edges of the new game's 1.8 m x 0.8 m counter.
    auto where = [&](const ShopItem& item) { return space.InverseTransformPoint(item.transform().position()); };
    auto onDesk = [&](const ShopItem& item) {
        const Vector3 l = where(item);
        // Height may run from 6 cm below the drop point to 2 cm above it, that is from 3 cm under
        // the desk top to 5 cm over it. The side limits are half of 0.8 m and half of 1.8 m.
        return l.y > drop.y - 0.06f && l.y < drop.y + 0.02f && std::abs(l.z) < 0.4f && std::abs(l.x) < 0.9f;
    };
    auto describe = [&](const ShopItem& item) {
        const Vector3 l = where(item);
        return std::to_string(l.x) + "," + std::to_string(l.y) + "," + std::to_string(l.z);
    };
    RunFor(7.0f);  // settled, and tidied twice
    for (const Ref<ShopItem>& item : shopper->items) EXPECT_TRUE(onDesk(*item)) << "at " << describe(*item);

    // Two scanned; the third knocked onto the floor on the customers' side.
    shopper->items[0]->scanTag->OnMouseButtonUp();
    shopper->items[1]->scanTag->OnMouseButtonUp();
    // Left unscanned on purpose: it keeps the bill open, and it is an unscanned piece that the
    // counter has to put back.
    ShopItem& third = *shopper->items[2];
    // The desk edge is at z = -0.4, so -0.8 is 0.4 m beyond it, and a height of 0.05 is just above
    // the floor.
    third.transform().set_position(space.TransformPoint({drop.x, 0.05f, -0.8f}));
    RunFor(4.0f);
    EXPECT_TRUE(onDesk(third)) << "put back, at " << describe(third);
    // A second, longer wait shows that the piece rests where it was put and does not slide or
    // bounce off again.
    RunFor(10.0f);
    EXPECT_TRUE(onDesk(third)) << "stays put, at " << describe(third);
    // Being put back must not count as a scan, or the piece would be billed without the player's
    // click.
    ASSERT_TRUE(third.scanTag->NeedsScan());
    third.scanTag->OnMouseButtonUp();
    RunFrames(1);
    EXPECT_EQ(counter->checkoutState, CashierState::TakingCash) << "the last scan ends the bill";
    // 3 x 3.50 = 10.50, so the piece that fell is billed exactly once.
    EXPECT_FLOAT_EQ(counter->totalAmount, 10.5f);
}
