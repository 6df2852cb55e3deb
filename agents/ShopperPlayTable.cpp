// A customer at the play tables: choosing a table and a seat, the fee
// judgement on arrival, sitting, queueing for a seat, playing, being paid
// for at the end of a game and standing up again, and being put back on a
// seat when a saved table is restored.
//
// A queue mark on a seat belongs to the customer that set it: it is cleared
// whenever that customer stops queueing (every way out of QueueingPlayTable)
// and when it despawns, so no seat stays queued for nobody.
#include <algorithm>
#include <cmath>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/ShopperShared.h"
#include "cards/PlayTable.h"
#include "checkout/AchievementManager.h"
#include "checkout/DayReportRecord.h"
#include "checkout/MarketPriceManager.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "phone_ui/FloatingTextManager.h"
#include "phone_ui/TutorialManager.h"

using shopper_detail::RandInt;
using shopper_detail::Roll100;

namespace {

// Seconds between two tries for a seat while queueing. Each tick takes the same amount off
// waitDuration, so the wait runs down in steps of two seconds.
constexpr float kQueueTick = 2.0f;

}  // namespace

// --- choosing a table ----------------------------------------------------------------

void Shopper::GoToPlayTable() {
    arrived = false;
    PlayTable* table = ShopObjectManager::PickPlayTableForCustomer(ShopObjectManager::AnyTableWithPlayerWaiting());
    playTable = table;
    engine::Transform* goal = nullptr;
    if (table) {
        // A negative index means the table had no seat to give; goal then stays null, so a full
        // table ends in the same failure branch as a missing stand spot. The booking is made
        // before the walk starts, and arrival works with the same seatIndex.
        seatIndex = table->PickRandomUnbookedSeat();
        if (seatIndex >= 0) {
            table->BookSeat(seatIndex);
            goal = table->GetStandSpotA(seatIndex, false);
        }
    } else {
        goal = CustomerManager::GetRandomInsidePoint();
    }
    if (!goal || seatIndex < 0) {
        WalkTo(CustomerManager::GetRandomInsidePoint());
        targetMissing = true;
        failCount += 1;
        engine::Log::Infof("{} unable to find play table", gameObject().name());
        ChooseNextActivity();
        return;
    }
    WalkTo(goal);
    targetMissing = false;
    state = CustomerState::WalkToPlayTable;
}

// --- arriving ----------------------------------------------------------------------------

void Shopper::RetryPlayTableOrGiveUp() {
    ShakeHead();
    // The draw is 1 to 4 and walkRetries grows after it, so counts of 0 and 1 cannot give up. At 2
    // the chance is one in four, at 3 two in four, at 4 three in four, and from 5 on giving up is
    // certain.
    if (RandInt(1, 4) < walkRetries)
        PayOrLeaveAfterDelay(2.0f);
    else
        GoToPlayTable();
    walkRetries += 1;
}

// Takes its decisions in order: is the table still usable, is the fee acceptable, is there a seat.
// Without a seat the customer queues, looks for a table again, or hands its booking back and goes
// idle.
void Shopper::OnReachedPlayTable() {
    PlayTable* table = playTable.Get();
    if (!table || !table->IsAvailable()) {
        RetryPlayTableOrGiveUp();
        return;
    }
    TurnToward(table->transform().position());
    const EventFormat format = GameState::CurrentEventFormat;
    tableFee = MarketPriceManager::GetEventFee(format, true);
    const int chance = CustomerManager::GetBuyChance(tableFee, MarketPriceManager::GetMarketEventFee(format));
    // Ninety equally likely draws: a chance of 45 lets half of them through, 90 or more never
    // refuses, and 0 or less always does.
    if (RandInt(0, 89) >= chance) {
        SayLine(shopper_detail::Localised(
                    {"Too expensive to play...", "Fee is too high here!", "I will play somewhere else!"}),
                100);
        AddReviewNote(ReviewType::PlaytablePrice, ItemType::None, 1, -50, false);
        refusedTableFee = true;
        failCount += 1;
        state = CustomerState::Idle;
        return;
    }
    if (TrySitAtPlayTable()) return;
    if (Roll100() < 30) {
        if (!table->IsSeatQueueFree(seatIndex)) {
            GoToPlayTable();
            return;
        }
        table->SetSeatQueued(seatIndex, this);
        state = CustomerState::QueueingPlayTable;
        waitDuration = static_cast<float>(RandInt(5, 29));
        target.Reset();
        return;
    }
    table->UnbookSeat(seatIndex);
    playTable.Reset();
    seatIndex = -1;
    ShakeHead();
    failCount += 1;
    state = CustomerState::Idle;
}

// Returns true when the customer sat down or set off for another free seat at the same table;
// state tells which. Callers must therefore leave state alone after a true result. isInside is set
// even when the try fails.
bool Shopper::TrySitAtPlayTable() {
    isInside = true;
    PlayTable* table = playTable.Get();
    if (!table) return false;
    if (table->IsSeatFree(seatIndex) && table->IsAvailable()) {
        engine::Transform* seat = table->GetSeatTransform(seatIndex);
        state = CustomerState::PlayingAtTable;
        target = seat;
        // The seated state glides from lerpFrom to lerpTo on stateTimer, so it has to start from
        // zero. Without a seat transform both ends are the present position.
        stateTimer = emoteTimer = 0.0f;
        emoteInterval = static_cast<float>(RandInt(5, 29));
        lerpFrom = transform().position();
        lerpTo = seat ? seat->position() : lerpFrom;
        if (seat) targetRotation = seat->rotation();
        table->SeatCustomer(this, seatIndex);
        if (CarriesGoods() || hasPaid) {
            SetBagShown(false);
            SetAnimBool("HoldingBag", false);
        }
        SetAnimBool("IsSitting", true);
        // Paired with the -1 in OnPlayTableGameEnded. Any new way of sitting down must add one as
        // well, as RestoreSeatAtPlayTable does, or the count drifts.
        if (CustomerManager* manager = CustomerManager::Existing()) manager->AddSeatedCustomers(1);
        AddReviewNote(ReviewType::PlaytablePrice, ItemType::None, 1, 30, false);
        return true;
    }
    if (table->IsAvailable()) {
        // The wanted seat is taken, so another free one at this table will do. It is just walked
        // to here: SeatCustomer is not called until a later try finds it free.
        const int other = table->PickRandomFreeSeat();
        if (other >= 0) {
            seatIndex = other;
            engine::Transform* spot = table->GetStandSpotA(other, false);
            if (!spot) return false;
            WalkTo(spot, true);
            state = CustomerState::WalkToPlayTable;
            return true;
        }
    }
    return false;
}

// --- queueing ------------------------------------------------------------------------------

void Shopper::StopQueueing() {
    // Works through playTable, so it has to run before that reference is reset or before
    // GoToPlayTable replaces it.
    if (PlayTable* table = playTable.Get()) table->ClearSeatQueuedBy(this);
}

// Called on a queue tick, after waitDuration has been lowered, so a value of zero or less here
// means this was the last try. Until then a failed try leaves the customer in the queue, unless a
// table with a waiting player turns up.
void Shopper::OnReachedPlayTableQueue() {
    PlayTable* table = playTable.Get();
    if (!table || !table->IsAvailable()) {
        StopQueueing();
        RetryPlayTableOrGiveUp();
        return;
    }
    if (!GameState::ShopSignOpen || DayTimeManager::IsDayEnded()) {
        StopQueueing();
        failCount = 5;
        GoWaitOutside();
        return;
    }
    // Remembered because TrySitAtPlayTable may switch seatIndex to another seat, while the booking
    // to give back is the one held during the wait.
    const int queuedSeat = seatIndex;
    const bool seated = TrySitAtPlayTable();
    if (seated) {
        // Seated or on the way to another free seat: the queue is over.
        if (PlayTable* t = playTable.Get()) {
            t->ClearSeatQueuedBy(this);
            if (waitDuration > 0.0f) t->UnbookSeat(queuedSeat);
        }
        waitDuration = 0.0f;
        return;
    }
    if (waitDuration > 0.0f) {
        if (ShopObjectManager::AnyTableWithPlayerWaiting()) {
            StopQueueing();
            GoToPlayTable();
        }
        return;
    }
    table->ClearSeatQueuedBy(this);
    table->UnbookSeat(seatIndex);
    playTable.Reset();
    seatIndex = -1;
    ShakeHead();
    failCount += 1;
    state = CustomerState::Idle;
}

// --- the per-frame steps -----------------------------------------------------------------

bool Shopper::UpdatePlayTableStates() {
    const float dt = engine::Time::deltaTime();
    switch (state) {
        case CustomerState::WalkToPlayTable: {
            stateTimer += dt;
            // Gives the walk two seconds before the checks below. They apply the closing rule to
            // customers not yet inside, and choose a table afresh if the seat has gained a queue
            // mark meanwhile.
            if (stateTimer < 2.0f) return false;
            if (!isInside && (!GameState::ShopSignOpen || DayTimeManager::IsDayEnded())) {
                if (DayTimeManager::IsDayEnded()) failCount = 5;
                GoWaitOutside();
                return true;
            }
            const PlayTable* table = playTable.Get();
            if (table && seatIndex >= 0 && !table->IsSeatQueueFree(seatIndex)) GoToPlayTable();
            return false;
        }
        case CustomerState::QueueingPlayTable: UpdateQueueingForSeat(dt); return true;
        case CustomerState::PlayingAtTable: {
            // The glide takes a third of a second: at 0.1 the customer is 0.3 of the way, and from
            // about 0.33 on the factor stays at 1. The clamp stops the timer growing through a
            // long game.
            stateTimer = std::clamp(stateTimer + dt, 0.0f, 1.0f);
            transform().set_position(engine::Lerp(lerpFrom, lerpTo, std::min(stateTimer * 3.0f, 1.0f)));
            emoteTimer += dt;
            if (emoteTimer >= emoteInterval) {
                if (engine::Animator* a = animator.Get()) a->SetInteger("RandomPlayIndex", RandInt(0, 4));
                SetAnimTrigger("PlayGameEmote");
                emoteInterval = static_cast<float>(RandInt(5, 29));
                emoteTimer = 0.0f;
            }
            return true;
        }
        case CustomerState::EndingPlayTableGame: {
            stateTimer += dt;
            transform().set_position(engine::Lerp(lerpFrom, lerpTo, std::min(stateTimer * 3.0f, 1.0f)));
            // waitDuration was drawn from 0.7 to 1.25, longer than the third of a second the glide
            // needs, so the customer has reached the stand spot before it decides what to do next.
            if (stateTimer > waitDuration) {
                stateTimer = waitDuration = 0.0f;
                if (Roll100() < 60) {
                    CarriesGoods() ? GoToPay() : LeaveShop();
                } else {
                    state = CustomerState::Idle;
                    stateTimer = 2.0f;
                }
            }
            return true;
        }
        default: return false;
    }
}

// Starting with stateTimer at 0, a wait of 5 drops to 3 and 1 at the ticks and ends about a second
// later in the last branch. A wait of 6 drops to 4 and 2 and reaches 0 on the third tick, where
// OnReachedPlayTableQueue ends it after one last try.
void Shopper::UpdateQueueingForSeat(float dt) {
    stateTimer += dt;
    bool dayOverAtTick = false;
    if (stateTimer > kQueueTick) {
        waitDuration -= kQueueTick;
        stateTimer = 0.0f;
        if (DayTimeManager::IsDayEnded())
            dayOverAtTick = true;
        else
            OnReachedPlayTableQueue();
        // The try above may have seated the customer or sent it elsewhere; going on would
        // overwrite that new state.
        if (state != CustomerState::QueueingPlayTable) return;
    }
    if (stateTimer > waitDuration || dayOverAtTick) {
        StopQueueing();
        stateTimer = waitDuration = 0.0f;
        if (Roll100() < 40) {
            CarriesGoods() ? GoToPay() : LeaveShop();
        } else {
            state = CustomerState::Idle;
            stateTimer = 1.5f;
        }
    }
}

// --- the game --------------------------------------------------------------------------------

void Shopper::OnPlayTableGameStarted() {
    hasPlayed = true;
    SetAnimBool("IsPlaying", true);
    if (engine::GameObject* prop = playPropA.Get()) prop->SetActive(true);
    if (engine::GameObject* prop = playPropB.Get()) prop->SetActive(true);
}

// totalPlayTime is divided by 60 for both rewards: 90 at a playTableFee of 2 pays 90 / 60 * 2 = 3
// and gives 90 / 60 * 10 = 15 experience. A time of zero pays and counts nothing, but the customer
// still stands up.
void Shopper::OnPlayTableGameEnded(float totalPlayTime, float playTableFee) {
    hasPlayed = true;
    SetAnimBool("IsPlaying", false);
    if (engine::Animator* a = animator.Get()) a->SetInteger("RandomPlayIndex", 0);
    if (engine::GameObject* prop = playPropA.Get()) prop->SetActive(false);
    if (engine::GameObject* prop = playPropB.Get()) prop->SetActive(false);

    PlayTable* table = playTable.Get();
    // Looked up before seatIndex and playTable are cleared further down. Without a table or spot,
    // the customer's own position serves as both ends of the glide.
    engine::Transform* spot = table ? table->GetStandSpotB(seatIndex, false) : nullptr;
    target = spot ? spot : &transform();
    lerpFrom = transform().position();
    lerpTo = spot ? spot->position() : lerpFrom;
    if (spot) targetRotation = spot->rotation();
    seatIndex = -1;
    playTable.Reset();
    stateTimer = 0.0f;
    waitDuration = engine::Random::Range(0.7f, 1.25f);
    state = CustomerState::EndingPlayTableGame;

    const float fee = totalPlayTime / 60.0f * playTableFee;
    if (fee > 0.0f) {
        EventBus::Raise<AddCoinEvent>(fee, false);
        FloatingTextManager::ShowPriceText(fee, 1.8f, &transform());
    }
    if (CarriesGoods()) {
        SetBagShown(true);
        SetAnimBool("HoldingBag", true);
    }
    SetAnimBool("IsSitting", false);
    if (CustomerManager* manager = CustomerManager::Existing()) manager->AddSeatedCustomers(-1);
    if (totalPlayTime > 0.0f) {
        DayReportRecord::Add(&DayReportData::playTime, totalPlayTime);
        DayReportRecord::Add(&DayReportData::playTableGames, 1);
        DayReportRecord::Add(&DayReportData::playTableFees, fee);
        AchievementManager::CheckCustomerPlayCount(GameState::LifetimeReport.playTableGames);
        TutorialManager::AddTaskProgress(TutorialTaskCondition::CustomerPlay, 1.0f);
        EventBus::Raise<AddShopExpEvent>(money::RoundToInt(totalPlayTime / 60.0f * 10.0f), false);
    }
}

// Puts the customer straight on the seat, with no walk, fee judgement or review note. It does not
// call SeatCustomer either, so the table's side is left to whoever calls this.
void Shopper::RestoreSeatAtPlayTable(PlayTable* table, int seat, bool isGameStarted) {
    playTable = table;
    seatIndex = seat;
    state = CustomerState::PlayingAtTable;
    // The table's record holds the fee agreed; the customer saves it again.
    if (table && seat >= 0 && seat < static_cast<int>(table->GetSeatFees().size()))
        tableFee = table->GetSeatFees()[static_cast<size_t>(seat)];
    engine::Transform* point = table ? table->GetSeatTransform(seat) : nullptr;
    target = point;
    const engine::Vector3 at = point ? point->position() : transform().position();
    // Equal ends make the glide in PlayingAtTable hold the customer on the spot.
    lerpFrom = lerpTo = at;
    if (point) {
        targetRotation = point->rotation();
        transform().SetPositionAndRotation(at, targetRotation);
    }
    stateTimer = emoteTimer = 0.0f;
    emoteInterval = static_cast<float>(RandInt(5, 29));
    isInside = true;
    SetAnimBool("IsSitting", true);
    if (CustomerManager* manager = CustomerManager::Existing()) manager->AddSeatedCustomers(1);
    if (isGameStarted) OnPlayTableGameStarted();
}

// Acts on the table's side and does not itself reset playTable, seatIndex or state; with no table
// it does nothing.
void Shopper::LeavePlayTable() {
    PlayTable* table = playTable.Get();
    if (!table) return;
    table->ClearSeatQueuedBy(this);
    table->RemoveCustomer(this);
}
