// The customer at the cash counter: choosing a counter and a queue spot,
// walking up as the queue advances, switching to a shorter queue, laying
// its goods on the counter and keeping them there, its bill while they are
// scanned, card or cash and the cash it hands over, and packing up and
// leaving the queue after the change is accepted.
#include <algorithm>
#include <cmath>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/ShopperShared.h"
#include "cards/Card3dObject.h"
#include "cards/Card3dUI.h"
#include "checkout/CashCounter.h"
#include "checkout/CustomerPaymentObject.h"
#include "checkout/ScannableCounterItem.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

using shopper_detail::RandInt;
using shopper_detail::Roll100;

namespace {

// The cash a customer reaches for, drawn uniformly: an amount added, -1 the
// bill rounded up to a multiple of 5, -2 exactly the bill.
constexpr int kCashSteps[30] = {1, 5,  10, 20, 50, 100, 5,  10, 20, 5, 10, -1, 5,  10, -1,
                                5, 10, -2, 1,  5,  1,   20, 50, 1,  1, 5,  10, 20, 50, 100};

// How far below the drop point a laid piece must be to count as fallen off
// the counter (goods resting on the desk lie a little below the point).
constexpr float kFallenBelowDropPoint = 0.12f;

// Rounds up to a multiple of step, which must not be 0: 23.4 with step 5 gives 25, while an exact
// 25 stays 25.
float CeilTo(float value, float step) { return std::ceil(value / step) * step; }

// The queue moves up after the served customer's wait; run by the counter
// so that it happens even when the customer is gone by then.
engine::Routine LeaveQueueRoutine(engine::Ref<CashCounter> counter, engine::Ref<Shopper> customer, float waitTime) {
    co_await engine::Wait(waitTime);
    // Both references are resolved after the wait, because either object may have been destroyed
    // during it.
    if (CashCounter* c = counter.Get()) {
        c->RemoveQueuedCustomer(customer.Get());
        c->AdvanceQueue();
    }
}

engine::Routine RepathRoutine(engine::Ref<Shopper> customer, float wait) {
    co_await engine::Wait(wait);
    if (Shopper* s = customer.Get()) {
        s->arrived = false;
        // The target is read after the wait, so a customer whose target changed meanwhile walks to
        // the newest one.
        s->WalkTo(s->target.Get());
    }
}

}  // namespace

// --- joining and queueing -----------------------------------------------------------------------

void Shopper::JoinPaymentQueue() {
    // Nothing to pay: no place in a queue; the customer decides again.
    if (HasNothingToPay()) {
        state = CustomerState::Idle;
        stateTimer = 0.0f;
        return;
    }
    arrived = false;
    payCounter = ShopObjectManager::PickCounterForPayment();
    CashCounter* counter = payCounter.Get();
    engine::Transform* spot = counter ? counter->AddQueueSpot() : nullptr;
    if (spot) {
        // The path has to end exactly on the spot, since UpdateQueueing accepts a distance of
        // little more than 0.1 as having reached it.
        if (engine::PathAgent* agent = pathAgent.Get()) agent->set_endModifier(queueEndModifier);
        counter->AddQueuedCustomer(this);
        WalkTo(spot);
        targetMissing = false;
        state = CustomerState::QueuingToPay;
        return;
    }
    // Without a counter or a free place the customer wanders to a point inside, marked by
    // targetMissing. The state is not touched here, so it does not count as queueing.
    WalkTo(CustomerManager::GetRandomInsidePoint());
    targetMissing = true;
}

// Keeps a queueing customer moving until it stands at the start of the queue, then opens the
// checkout once: setting atQueueFront and leaving QueuingToPay both stop a second pass. Nothing is
// judged while a path is pending.
void Shopper::UpdateQueueing() {
    if (state != CustomerState::QueuingToPay || atQueueFront || pathPending) return;
    engine::Transform* goal = target.Get();
    if (!goal) {
        state = CustomerState::Idle;
        return;
    }
    CashCounter* counter = payCounter.Get();
    if (!counter) {
        // The counter went away under the queue: pay elsewhere.
        GoToPay();
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Being close to its own spot is not enough; that spot must also be the start of the queue. A
    // customer standing on the third place therefore keeps waiting.
    if (engine::Distance(transform().position(), goal->position()) < queueReachSlack + 0.1f)
        atQueueFront = counter->IsAtQueueStart(goal->position());
    if (!atQueueFront) {
        if (counter->IsFirstInQueue(this) && !counter->IsAtQueueStart(goal->position())) {
            // First in line but with a target that is not the queue start, the customer is stuck.
            // The slack grows by 0.1 per second, so after about 4 s it passes 0.4 and the customer
            // gives up its place and looks for a counter again. The same value also widens the
            // reach test above.
            queueReachSlack += 0.1f * dt;
            if (queueReachSlack > 0.4f) {
                queueReachSlack = 0.0f;
                counter->RemoveQueuedCustomer(this);
                counter->AdvanceQueue();
                GoToPay();
            }
        } else if (waitDuration != 0.0f) {
            stateTimer += dt;
            if (stateTimer > waitDuration) {
                // Clearing waitDuration makes this a single attempt to switch; another needs a new
                // duration to be set.
                stateTimer = 0.0f;
                waitDuration = 0.0f;
                TrySwitchQueue();
            }
        }
        return;
    }
    queueReachSlack = 0.0f;
    // Goods gone (given back to the pool elsewhere): out of the queue, decide again.
    std::erase_if(items, [](const engine::Ref<ShopItem>& r) { return !r; });
    std::erase_if(cards, [](const engine::Ref<Card3dObject>& r) { return !r; });
    if (!CarriesGoods()) {
        atQueueFront = false;
        counter->RemoveQueuedCustomer(this);
        // The customer leaves the list first, so that the queue moves up without it.
        counter->AdvanceQueue();
        payCounter.Reset();
        state = CustomerState::Idle;
        return;
    }
    TurnToward(counter->transform().position());
    state = CustomerState::ReadyToPay;
    SetBagShown(false);
    SetAnimBool("HoldingBag", false);
    counter->ShowServingMarker(true);
    counter->SetCheckoutState(CashierState::ScanningItem);
    counter->SetCurrentCustomer(this);
    // The bill starts here: a customer that queues again (restored from a
    // save made mid-checkout) is scanned from scratch, not billed twice.
    scannedCount = 0;
    billTotal = 0.0f;
    // The counter already knows its customer and is in ScanningItem when the goods become
    // scannable.
    LayGoodsOnCounter(*counter);
    goodsOnCounter = true;
    tidyTimer = 2.0f;
}

// Spreads the goods in rows of eight around the drop point and makes them scannable. The offsets
// come from the index in the list, so a missing entry leaves a gap instead of shifting the rest.
void Shopper::LayGoodsOnCounter(CashCounter& counter) {
    engine::Transform* drop = counter.itemDropPoint.Get();
    if (!drop) {
        engine::Log::Errorf("CashCounter '{}': itemDropPoint is not set on the template", counter.gameObject().name());
        return;
    }
    const engine::Vector3 forward = drop->forward();
    const engine::Vector3 right = drop->right();
    const engine::Vector3 up = engine::Vector3Up();
    engine::Transform* scanPoint = counter.scannedItemPoint.Get();
    for (size_t n = 0; n < items.size(); ++n) {
        ShopItem* item = items[n].Get();
        if (!item) continue;
        const int i = static_cast<int>(n);
        engine::Transform& t = item->transform();
        t.SetParent(&counter.transform(), true);
        // Index 20 lies 4 x 0.025 = 0.1 behind the drop point, 0.1 to the right and 0.2 up. The
        // right column starts at index 8, the next layer at 16, and from 32 on the height stays at
        // 0.4.
        t.set_position(drop->position() + forward * (-0.025f * static_cast<float>(i % 8)) +
                       right * (i < 8 ? 0.0f : 0.1f) + up * (0.2f * static_cast<float>(std::min(i / 16, 2))));
        const float x = static_cast<float>(RandInt(-30, -6));
        const float y = static_cast<float>(RandInt(-5, 4));
        const float z = static_cast<float>(RandInt(-5, 4));
        t.set_rotation(drop->rotation() * engine::Euler(x, y, z));
        if (engine::MeshRenderer* renderer = item->meshRenderer.Get()) renderer->set_enabled(true);
        item->gameObject().SetActive(true);
        if (engine::BoxCollider* box = item->boxCollider.Get()) box->set_enabled(true);
        // The body becomes dynamic so the item drops onto the desk; FinishCheckout makes it
        // kinematic again before the customer walks away.
        if (engine::Rigidbody* body = item->body.Get()) {
            body->set_isKinematic(false);
            body->set_useGravity(true);
        }
        if (ScannableCounterItem* tag = item->scanTag.Get()) {
            tag->set_enabled(true);
            // Passing this customer along ties the item to the one whose bill it belongs to.
            tag->SetForScan(this, scanPoint);
        }
    }
    for (size_t n = 0; n < cards.size(); ++n) {
        Card3dObject* card = cards[n].Get();
        if (!card) continue;
        const int i = static_cast<int>(n);
        engine::Transform& t = card->transform();
        t.SetParent(&counter.transform(), true);
        // Same pattern as the items but with wider spacing: index 17 lies 0.035 behind the drop
        // point, 0.1 to the right and 0.3 up.
        t.set_position(drop->position() + forward * (-0.035f * static_cast<float>(i % 8)) +
                       right * (i < 8 ? 0.0f : 0.1f) + up * (0.3f * static_cast<float>(std::min(i / 16, 2))));
        // Set after the change of parent, so the card has scale 1 relative to the counter whatever
        // it had before.
        t.set_localScale(engine::Vector3(1.0f));
        // The added 180 turns the card over: the tilt lies between 150 and 174 degrees instead of
        // -30 and -6.
        const float x = static_cast<float>(RandInt(-30, -6) + 180);
        const float y = static_cast<float>(RandInt(-5, 4));
        const float z = static_cast<float>(RandInt(-5, 4));
        t.set_rotation(drop->rotation() * engine::Euler(x, y, z));
        card->gameObject().SetActive(true);
        if (Card3dUI* visual = card->card3dUI.Get()) visual->SetVisible(true);
        card->SetCustomer(this, scanPoint);
    }
}

// Puts strayed goods back on the drop point so that they can still be scanned; one piece out of
// reach would keep the scan count from ever completing.
void Shopper::TidyCounterGoods() {
    const CashCounter* counter = payCounter.Get();
    const engine::Transform* drop = counter ? counter->itemDropPoint.Get() : nullptr;
    if (!drop) return;
    const engine::Transform& space = counter->transform();
    // Sideways limits are measured in the counter's own space, so they hold however the counter is
    // turned. Height is compared in world space: with the drop point at 1.0, a piece below 0.88
    // counts as fallen.
    const engine::Vector3 dropLocal = space.InverseTransformPoint(drop->position());
    // Fallen off: well below the drop point, which lies just above the desk top.
    const float fallenBelow = drop->position().y - kFallenBelowDropPoint;
    for (const engine::Ref<ShopItem>& ref : items) {
        ShopItem* item = ref.Get();
        const ScannableCounterItem* tag = item ? item->scanTag.Get() : nullptr;
        // Scanned items are left alone, otherwise they would be pulled back onto the desk.
        if (!tag || !tag->NeedsScan()) continue;
        engine::Transform& t = item->transform();
        const engine::Vector3 local = space.InverseTransformPoint(t.position());
        if (t.position().y < fallenBelow || std::abs(local.z - dropLocal.z) > 0.33f ||
            std::abs(local.x - dropLocal.x) > 0.2f)
            t.set_position(drop->position());
        item->gameObject().SetActive(true);
        if (engine::MeshRenderer* renderer = item->meshRenderer.Get()) renderer->set_enabled(true);
    }
    for (const engine::Ref<Card3dObject>& ref : cards) {
        Card3dObject* card = ref.Get();
        if (!card || !card->HasCustomer()) continue;
        // For cards just the height is tested; a card that slid sideways but still lies on the
        // desk stays where it is.
        if (card->transform().position().y < fallenBelow) card->transform().set_position(drop->position());
    }
}

// Leaving is limited to the last customer because nobody behind it has to move up: dropping the
// last spot is enough, and AdvanceQueue is not called. Someone alone in the queue stays, as there
// is no one ahead to wait for.
void Shopper::TrySwitchQueue() {
    CashCounter* counter = payCounter.Get();
    if (!counter || ShopObjectManager::GetCashCounterCount() <= 1 || !counter->IsLastInQueue(this) ||
        counter->GetQueueLength() <= 1)
        return;
    // The registry may still prefer the present counter, in which case the place is kept.
    if (ShopObjectManager::PickCounterForPayment() == counter) return;
    counter->RemoveQueuedCustomer(this);
    counter->RemoveLastQueueSpot();
    GoToPay();
}

// The target is the same transform as before, so a new path has to be requested to follow it to
// its new position. The delay staggers the line: index 3 starts 0.75 to 1.2 s later.
void Shopper::RepathAfterDelay(int index) {
    if (index <= 0) {
        arrived = false;
        WalkTo(target.Get());
        return;
    }
    const float step = engine::Random::Range(0.25f, 0.4f);
    if (!StartRoutine(RepathRoutine(engine::Ref<Shopper>(this), static_cast<float>(index) * step))) {
        // A customer that runs no routines (switched off) walks up at once.
        arrived = false;
        WalkTo(target.Get());
    }
}

// --- scanning and paying ----------------------------------------------------------------------------

void Shopper::OnItemScanned(ShopItem* item) {
    if (!item) return;
    scannedCount += 1;
    float price = item->price;
    // An item without a price of its own is billed at the market price, so nothing goes through at
    // 0 merely because its price was unset.
    if (price <= 0.0f) price = GameState::GetItemMarketPrice(item->itemType);
    if (CashCounter* counter = payCounter.Get()) counter->ScanItem(price, item->itemType);
    // Rounding after each addition keeps float error from building up over a long bill.
    billTotal = money::RoundToScale(billTotal + price, FormatUtility::GetAmountScale());
    OfferPaymentWhenScanned();
}

void Shopper::OnCardScanned(Card3dObject* card) {
    if (!card) return;
    scannedCount += 1;
    const CardData data = card->GetCardData();
    float price = card->price;
    // Normally the price stored by TakeCardFromShelf is used; the market price stands in when it
    // is 0 or less.
    if (price <= 0.0f) price = GameState::GetCardMarketPrice(data);
    if (CashCounter* counter = payCounter.Get()) counter->ScanCard(price, data);
    billTotal = money::RoundToScale(billTotal + price, FormatUtility::GetAmountScale());
    OfferPaymentWhenScanned();
}

// Called after each scan and passes just when the count equals the number of carried goods, so
// neither list may change size while scanning is under way.
void Shopper::OfferPaymentWhenScanned() {
    // Once, when the last of the goods is scanned.
    if (scannedCount != static_cast<int>(items.size() + cards.size())) return;
    const int r = Roll100();
    // Bills under 5 are paid in cash and bills of 500 or more by card. In between the roll
    // decides: a bill of 40 goes on the card with a roll of 29 and is paid in cash with a roll of
    // 30.
    const bool isCard = billTotal >= 500.0f || (billTotal >= 5.0f && r < 30);
    CashCounter* counter = payCounter.Get();
    CustomerPaymentObject* payment = paymentObject.Get();
    if (payment) {
        payment->ShowPaymentMethod(isCard);
        payment->gameObject().SetActive(true);
    }
    SetAnimBool("HandingOverCash", true);
    if (counter) {
        // The cash amount is drawn for card payments too, so they also move the shared exact-cash
        // chance.
        counter->SetCustomerPayment(isCard, ChooseCashHandedOver(billTotal));
        // TakingCash must be set before the fallback below, since OnPaymentTaken ignores a counter
        // in another state.
        counter->SetCheckoutState(CashierState::TakingCash);
    }
    // Ends the tidying, as nothing on the counter is left to scan.
    goodsOnCounter = false;
    if (!payment) {
        // Nothing to click: the payment is handed over at once.
        engine::Log::Errorf("Customer '{}' has no paymentObject on its template", gameObject().name());
        OnPaymentTaken(isCard);
    }
}

// First draws notes until the bill is covered, then swaps an odd pile for a rounder sum. For a
// bill of 23.40 the draws 10 and 100 give 110; that is 86.60 too much, so it becomes 50, and the
// step for 50 and above turns it into 40.
float Shopper::ChooseCashHandedOver(float limit) {
    float amount = 0.0f;
    if (limit > 0.0f)
        while (amount < limit) {
            const int step = kCashSteps[RandInt(0, 29)];
            if (step == -2)
                amount = limit;
            else if (step == -1)
                amount = CeilTo(limit, 5.0f);
            else
                amount += static_cast<float>(step);
        }
    CustomerManager* manager = CustomerManager::Instance();
    if (manager && Roll100() < manager->exactCashChance) amount = limit;
    // Compared in whole cents, because two floats for the same sum may differ slightly.
    if (money::RoundWhole(amount * 100.0f) == money::RoundWhole(limit * 100.0f)) {
        if (manager) manager->ResetExactCashChance();
    } else {
        // Customers who need change make exact cash likelier for later ones, until somebody pays
        // exactly and the chance resets.
        if (manager) manager->RaiseExactCashChance();
        if (amount - limit >= 50.0f) amount = CeilTo(limit, 50.0f);
        // The coarser the sum in hand, the coarser the rounding of the bill: a bill of 3.20 met
        // with 6 becomes 5. Sums below 2 stay as drawn, so a bill of 0.60 met with 1 remains 1.
        if (amount > limit) {
            if (amount >= 100.0f)
                amount = CeilTo(limit, 50.0f);
            else if (amount >= 50.0f)
                amount = CeilTo(limit, 20.0f);
            else if (amount >= 20.0f)
                amount = CeilTo(limit, 10.0f);
            else if (amount >= 2.0f)
                amount = CeilTo(limit, 5.0f);
        }
    }
    // Rounding to cents could land just under the bill, so the bill itself is the lower bound.
    return std::max(money::RoundCents(amount), limit);
}

// Card and cash take the same path from here: isCard is not needed, because the counter learned
// the method through SetCustomerPayment.
void Shopper::OnPaymentTaken(bool isCard) {
    (void)isCard;
    CashCounter* counter = payCounter.Get();
    // Taken once: a second click (or a worker's in the same frame) does nothing.
    if (!counter || counter->checkoutState != CashierState::TakingCash || counter->currentCustomer.Get() != this)
        return;
    if (CustomerPaymentObject* payment = paymentObject.Get()) payment->gameObject().SetActive(false);
    SetAnimBool("HandingOverCash", false);
    counter->StartPayment();
    counter->SetCheckoutState(CashierState::GivingChange);
}

// The thresholds add up, so more coins leave more and harsher notes. With 10 coins there is none,
// 30 coins give two notes of value -60, and 100 coins give six of value -200, the last four at
// level 0.
void Shopper::OnChangeGiven(int coinAmount) {
    const int v = -2 * coinAmount;
    if (coinAmount > 10) AddReviewNote(ReviewType::GiveManyChangePennies, ItemType::None, 1, v, false);
    if (coinAmount >= 26) AddReviewNote(ReviewType::GiveManyChangePennies, ItemType::None, 1, v, true);
    if (coinAmount >= 61) AddReviewNote(ReviewType::GiveManyChangePennies, ItemType::None, 0, v, true);
    if (coinAmount >= 100)
        for (int i = 0; i < 3; ++i) AddReviewNote(ReviewType::GiveManyChangePennies, ItemType::None, 0, v, true);
    FinishCheckout();
}

// Undoes what UpdateQueueing and LayGoodsOnCounter set up: frees the counter, stows the goods in
// the bag and sends the customer on. The place in the queue is given up a little later.
void Shopper::FinishCheckout() {
    atQueueFront = false;
    // Must be set before ChooseNextActivity below, since HasNothingToPay relies on it to tell that
    // the goods carried are already paid for.
    hasPaid = true;
    if (currentPath) currentPath->Release();
    currentPath.reset();
    if (CarriesGoods()) {
        SetBagShown(true);
        SetAnimBool("HoldingBag", true);
    }
    CashCounter* counter = payCounter.Get();
    if (counter) {
        counter->ShowServingMarker(false);
        counter->SetCheckoutState(CashierState::Idle);
        counter->SetCurrentCustomer(nullptr);
    }
    engine::Transform* bag = bagPoint.Get();
    float volume = 0.0f;
    for (const engine::Ref<ShopItem>& ref : items) {
        ShopItem* item = ref.Get();
        if (!item) continue;
        if (ScannableCounterItem* tag = item->scanTag.Get()) {
            // A lerp left running from the scan could keep moving the item after it is placed in
            // the bag.
            tag->StopLerp();
            tag->set_enabled(false);
        }
        engine::Transform& t = item->transform();
        if (bag) {
            t.SetParent(bag, true);
            t.set_position(bag->position());
            t.set_rotation(bag->rotation());
        }
        item->gameObject().SetActive(false);
        if (engine::BoxCollider* box = item->boxCollider.Get()) box->set_enabled(false);
        // Collider and physics go off together, so the bagged item neither falls nor pushes
        // anything while it is carried.
        if (engine::Rigidbody* body = item->body.Get()) body->set_isKinematic(true);
        volume += item->sizeClass;
    }
    for (const engine::Ref<Card3dObject>& ref : cards) {
        Card3dObject* card = ref.Get();
        if (!card) continue;
        card->StopLerp();
        engine::Transform& t = card->transform();
        if (bag) {
            t.SetParent(bag, true);
            t.set_position(bag->position());
            t.set_rotation(bag->rotation());
        }
        if (Card3dUI* visual = card->card3dUI.Get()) visual->SetVisible(false);
        card->gameObject().SetActive(false);
        card->SetColliderEnabled(false);
        if (engine::BoxCollider* box = card->mainCollider.Get()) box->set_enabled(false);
        if (engine::Rigidbody* body = card->body.Get()) body->set_isKinematic(true);
    }
    // Those behind step up after 0.25 to 1 s, giving this customer time to clear the front spot.
    if (counter) LeaveQueueAfterDelay(engine::Random::Range(0.25f, 1.0f));
    // Three items with size classes adding up to 5, plus one card, earn 5 + 4 x 3 + 10 x 1 = 27.
    const int exp =
        money::RoundToInt(volume) + 4 * static_cast<int>(items.size()) + 10 * static_cast<int>(cards.size());
    ChooseNextActivity();
    EventBus::Raise<AddShopExpEvent>(exp, false);
}

void Shopper::LeaveQueueAfterDelay(float waitTime) {
    CashCounter* counter = payCounter.Get();
    if (!counter) return;
    // The routine belongs to the counter, not the customer. If the counter cannot start it, the
    // same two steps happen at once, so the queue is not held up by a customer that has paid.
    if (!counter->StartRoutine(LeaveQueueRoutine(counter, this, waitTime))) {
        counter->RemoveQueuedCustomer(this);
        counter->AdvanceQueue();
    }
}

// The object stays hidden until OfferPaymentWhenScanned shows it, and OnPaymentTaken hides it
// again. A template without one is tolerated here; the payment is then taken without a click.
void Shopper::PreparePaymentObject() {
    CustomerPaymentObject* payment = paymentObject.Get();
    if (!payment) return;
    payment->SetCustomer(this);
    payment->gameObject().SetActive(false);
}
