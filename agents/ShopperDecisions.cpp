// What the customer does next: the decision after each activity, giving up,
// going to pay, waiting outside a closed shop, entering, arriving at the end
// of a path (and finding the way blocked), and leaving.
#include <algorithm>

#include "agents/CustomerManager.h"
#include "agents/ReviewManager.h"
#include "agents/Shopper.h"
#include "agents/ShopperShared.h"
#include "cards/Card3dObject.h"
#include "checkout/CashCounter.h"
#include "checkout/DayReportRecord.h"
#include "core/DayTimeManager.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "phone_ui/TutorialManager.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

using shopper_detail::RandInt;
using shopper_detail::Roll100;

namespace {

// Decides what the customer does whenever an activity ends, a walk ends or a search fails.
// ChooseNextActivity rolls between trading, playing, cards and items; the Try methods roll on
// failCount, then set a WantTo state before looking for a target, so that state remains when none
// is found. OnReachedTarget passes an arrival to the handler for the current state, and a customer
// who stopped short goes to OnBlocked instead. Failed attempts raise failCount, which makes giving
// up likelier. LeaveShop starts the walk out and books the visit once in the day report.
enum class DayPart { Morning, Afternoon, Evening, Night };

// The day phase; after 21:00, when no phase is set, it counts as night.
DayPart CurrentDayPart() {
    if (DayTimeManager::IsMorning()) return DayPart::Morning;
    if (DayTimeManager::IsAfternoon()) return DayPart::Afternoon;
    if (DayTimeManager::IsEvening()) return DayPart::Evening;
    return DayPart::Night;
}

// The chance in percent that a customer offers a trade at shop level L.
int TradeChance(int level, DayPart part) {
    struct Band {
        int e, f;
    };
    // The rows are indexed by DayPart, so their order must follow the enum: Morning reads {5, 12}
    // and Night {8, 24}.
    static constexpr Band kBands[] = {{5, 12}, {10, 32}, {15, 52}, {8, 24}};
    const Band band = kBands[static_cast<int>(part)];
    // Below band.f the chance climbs one point per four levels, then stays at band.e. Integer
    // division makes both halves meet: in the afternoon level 31 gives 31 / 4 + 3 = 10, which is
    // also band.e.
    const int base = level < band.f ? level / 4 + 3 : band.e;
    // An evening at level 60 gives 15 + 3 = 18; the cap of 20 is reached there at level 100.
    return std::min(base + level / 20, 20);
}

}  // namespace

// Goods already paid for no longer count as a debt, so such a customer may still sit down to play.
bool Shopper::HasNothingToPay() const { return !CarriesGoods() || hasPaid; }

// Options are tried in a fixed order: trade, table, cards, items. A started trade rules out cards
// and items but not the table, which can still replace it.
void Shopper::ChooseNextActivity() {
    if (shopper_detail::IsDayReportShowing()) {
        LeaveShop();
        return;
    }
    // A true result ends the decision here, before any roll is made or a counter is claimed.
    if (CheckSmellNearby()) return;

    const int level = GameState::ShopLevel;
    const bool anyItemShelf = ShopObjectManager::PickShelfForCustomer(wantedItemTypes, 50, false) != nullptr;
    const bool anyCardShelf = ShopObjectManager::PickCardShelfForCustomer() != nullptr;
    const bool anyTable = ShopObjectManager::PickPlayTableForCustomer(false) != nullptr;
    const bool someoneWaiting = ShopObjectManager::AnyTableWithPlayerWaiting();
    const DayPart part = CurrentDayPart();

    bool tradeStarted = false;
    bool tradeRolled = false;
    if (isInside && !m_HasTradedCard && Roll100() < TradeChance(level, part)) {
        tradeRolled = true;
        // The place held from an earlier decision goes back before a new one is sought, so the
        // customer never holds two.
        ReleaseTradeCounter();
        tradeCounter = ShopObjectManager::FindCounterForTrade();
        if (CashCounter* counter = tradeCounter.Get()) {
            if (engine::Transform* stand = counter->GetTradeCardStandLoc()) {
                WalkTo(stand);
                targetMissing = false;
                state = CustomerState::WantToTradeCard;
                tradeStarted = true;
            } else {
                // No stand point: the counter reserved nothing for it.
                tradeCounter.Reset();
            }
        }
    }
    // Without a trade roll the old place is still given back, so both ways through this block
    // release it.
    if (!tradeRolled) ReleaseTradeCounter();

    if ((anyTable || someoneWaiting) && !hasPlayed && HasNothingToPay() && !refusedTableFee) {
        // The modifiers shift the roll, not the limit of 32. In the morning a raw roll must be 17
        // or less, in the evening 62 or less, and in the evening with a player waiting 87 or less.
        int r = Roll100();
        if (part == DayPart::Morning) r += 15;
        if (part == DayPart::Evening) r -= 30;
        if (part == DayPart::Night) r -= 40;
        if (someoneWaiting) r -= 25;
        if (r <= 32) {
            TryPlayGame();
            // Off to play: a trading place taken just now is given back.
            FreeTradePlaceUnlessTrading();
            return;
        }
    }
    if (!tradeStarted && anyCardShelf && !hasPaid) {
        int r = Roll100();
        // In the afternoon the shift lets raw rolls up to 47 pass instead of 32.
        if (DayTimeManager::IsAfternoon()) r -= 15;
        if (r <= 32) {
            TryBuyCard();
            return;
        }
    }
    // The walk to the trade stand is already under way; going on would overwrite its target and
    // state.
    if (tradeStarted) return;
    if (!anyItemShelf && items.empty() && !wantedItemTypes.empty()) {
        const ItemType wanted = wantedItemTypes[static_cast<size_t>(RandInt(0, int(wantedItemTypes.size()) - 1))];
        AddReviewNote(ReviewType::ItemVariety, wanted, 0, -10, true);
    }
    if (hasPaid)
        LeaveShop();
    else
        TryBuyItem();
}

namespace {

// The give-up rule of every search: never with 0 or 1 failures, 25 % with
// 2, 50 % with 3, 75 % with 4, always from 5 on.
bool GivesUp(int failCount) { return RandInt(1, 4) < failCount; }

}  // namespace

// The give-up roll comes before the search, so a customer with too many failures pays for what is
// carried or leaves without trying another shelf.
void Shopper::TryBuyItem() {
    if (GivesUp(failCount)) {
        CarriesGoods() ? GoToPay() : LeaveShop();
        return;
    }
    // Set before the search because GoToItemShelf changes it only when it finds a goal. Otherwise
    // the state stays and StateStep searches again later.
    state = CustomerState::WantToBuyItem;
    GoToItemShelf();
}

void Shopper::TryBuyCard() {
    if (GivesUp(failCount)) {
        CarriesGoods() ? GoToPay() : LeaveShop();
        return;
    }
    state = CustomerState::WantToBuyCard;
    GoToCardShelf();
}

void Shopper::TryPlayGame() {
    if (GivesUp(failCount)) {
        CarriesGoods() ? GoToPay() : LeaveShop();
        return;
    }
    state = CustomerState::WantToPlayGame;
    GoToPlayTable();
}

// A customer who has paid is sent out, so callers need not test hasPaid to prevent a second
// payment.
void Shopper::GoToPay() {
    if (hasPaid) {
        LeaveShop();
        return;
    }
    state = CustomerState::WantToPay;
    JoinPaymentQueue();
}

void Shopper::GoWaitOutside() {
    // Unpaid goods must not be carried outside, so the customer queues for payment instead.
    if (!hasPaid && CarriesGoods()) {
        GoToPay();
        return;
    }
    WalkTo(CustomerManager::GetRandomOutsideWaitPoint());
    targetMissing = false;
    state = CustomerState::ShopNotOpen;
}

// Runs from TestDoorCrossing after isInside is set. The shelf or table chosen outside may no
// longer suit, so the choice is made again at the door.
void Shopper::OnEnterShop() {
    DayReportRecord::Add(&DayReportData::customersVisited, 1);
    CheckSmellNearby();
    if (state == CustomerState::WalkToPlayTable) {
        // The seat booking belongs to the table's own work; the walk chooses again.
        GoToPlayTable();
    }
    if (state == CustomerState::WalkToShelf) GoToItemShelf();
}

void Shopper::OnReachedTarget() {
    engine::Transform* goal = target.Get();
    // The customer takes over the facing of the target point, for instance to stand the right way
    // at a shelf.
    if (goal) targetRotation = goal->rotation();

    // A path can end short of its goal, so arrival is judged by distance: more than 0.5 away
    // counts as blocked. The two payment states are exempt and go on to the switch.
    const bool blocked = goal && engine::Distance(transform().position(), goal->position()) > 0.5f &&
                         state != CustomerState::WantToPay && state != CustomerState::QueuingToPay;
    if (blocked) {
        OnBlocked();
        return;
    }
    // This is the end of the detour begun in OnBlocked. The state still names the old errand, so
    // running its arrival handler here would act at the wrong place.
    if (wasBlocked) {
        wasBlocked = false;
        state = CustomerState::Idle;
        return;
    }
    switch (state) {
        case CustomerState::WantToBuyItem:
        case CustomerState::WantToBuyCard:
        case CustomerState::WantToPlayGame:
        case CustomerState::WantToPay:
            if (targetMissing) ShakeHead();
            break;
        case CustomerState::WalkToShelf: OnReachedItemShelf(); break;
        case CustomerState::QueuingToPay: waitDuration = engine::Random::Range(1.0f, 3.0f); break;
        case CustomerState::ExitingShop: Despawn(); break;
        case CustomerState::ShopNotOpen:
            if (GameState::ShopSignOpen) {
                ChooseNextActivity();
            } else {
                ShakeHead();
                itemTakeDone = false;
                // Each wait before a closed shop counts as a failure. The Idle step then sends the
                // customer back to wait or, with rising likelihood, ends the visit.
                failCount += 1;
                state = CustomerState::Idle;
            }
            break;
        case CustomerState::WalkToCardShelf: OnReachedCardShelf(); break;
        case CustomerState::WantToTradeCard: OnReachedTradeStand(); break;
        case CustomerState::WalkToPlayTable: OnReachedPlayTable(); break;
        case CustomerState::QueueingPlayTable: OnReachedPlayTableQueue(); break;
        default: break;
    }
}

// Outside the exit case the state is kept during the detour, and wasBlocked tells OnReachedTarget
// to end that walk in Idle. A customer blocked while leaving goes to Idle at once.
void Shopper::OnBlocked() {
    engine::Transform* goal = target.Get();
    const bool leaving = state == CustomerState::ExitingShop && isInside;
    if (goal) TurnToward(goal->position());
    if (!leaving) {
        if (isInside) {
            WalkTo(CustomerManager::GetRandomInsidePoint());
        } else {
            SayLine(shopper_detail::Localised({"The door is blocked!!", "I can't fit in the entrance!",
                                               "How do I get in!?", "Wait, how do I get in!?", "Let me in!"}),
                    50);
            AddReviewNote(ReviewType::BlockedStore, ItemType::None, 0, -20, false);
            WalkTo(CustomerManager::GetRandomOutsideWaitPoint());
        }
        wasBlocked = true;
        ShakeHead();
        walkRetries += 1;
        failCount += 1;
        return;
    }
    SayLine(shopper_detail::Localised({"The door is blocked!!", "I can't fit in the exit!", "How do I get out!?",
                                       "Wait, how do I get out!?", "Let me out!"}),
            50);
    AddReviewNote(ReviewType::BlockedStore, ItemType::None, 0, -20, false);
    WalkTo(CustomerManager::GetRandomInsidePoint());
    ShakeHead();
    state = CustomerState::Idle;
}

void Shopper::PayOrLeaveAfterDelay(float delayTime) { StartRoutine(PayOrLeaveRoutine(delayTime)); }

// Payment and goods are tested after the wait, not when the routine starts, so a change in between
// is respected.
engine::Routine Shopper::PayOrLeaveRoutine(float delayTime) {
    co_await engine::Wait(delayTime);
    if (hasPaid || !CarriesGoods())
        LeaveShop();
    else
        GoToPay();
}

void Shopper::LeaveShop() {
    WalkTo(CustomerManager::GetRandomExitPoint());
    state = CustomerState::ExitingShop;
    ReleaseTradeCounter();
    // LeaveShop can run again, for example after a blocked exit. This flag keeps the customer
    // count, the report and the submitted notes from being handled twice.
    if (countedOut) return;
    countedOut = true;
    CustomerManager::AddCustomerCount(-1);
    if (!GameState::ShopOpenedToday) return;

    // Someone with both items and cards is counted under itemCustomers and cardCustomers, but only
    // once under customersBought.
    const bool anyGoods = CarriesGoods();
    // Only what was paid for counts as sold; a customer sent home unpaid
    // (by the day report) leaves empty-handed in the report.
    if (!hasPlayed && (!anyGoods || !hasPaid)) DayReportRecord::Add(&DayReportData::customersLeftEmpty, 1);
    if (hasPaid && !items.empty()) {
        DayReportRecord::Add(&DayReportData::itemCustomers, 1);
        DayReportRecord::Add(&DayReportData::itemsSold, static_cast<int>(items.size()));
        // Sales use the price stored on the item when it was taken, so a later price change does
        // not alter the report.
        for (const engine::Ref<ShopItem>& ref : items)
            if (const ShopItem* item = ref.Get()) DayReportRecord::Add(&DayReportData::itemSales, item->price);
    }
    if (hasPaid && !cards.empty()) {
        DayReportRecord::Add(&DayReportData::cardCustomers, 1);
        DayReportRecord::Add(&DayReportData::cardsSold, static_cast<int>(cards.size()));
        for (const engine::Ref<Card3dObject>& ref : cards)
            if (const Card3dObject* card = ref.Get()) {
                DayReportRecord::Add(&DayReportData::cardSales, card->price);
                shopper_detail::CheckCardSalePrice(card->price);
            }
        TutorialManager::AddTaskProgress(TutorialTaskCondition::SellCard, static_cast<float>(cards.size()));
    }
    if (anyGoods) {
        if (hasPaid) DayReportRecord::Add(&DayReportData::customersBought, 1);
        if (Roll100() <= 74) AddLeavingSmellNotes();
    }
    ReviewManager::SubmitVisitNotes(reviewNotes);
}
