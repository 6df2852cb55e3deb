// The checkout a hired worker runs at a cash counter: scanning the served
// customer's goods, taking the payment, charging a card or making change
// piece by piece, and the worker's hooks after each step.
//
// The hooks (the scan animation, the go-home check after a checkout) go to
// the worker that made the step, held from before it; a worker released by
// that step (its task changed meanwhile) gets none.
#include <cstdint>

#include "agents/Employee.h"
#include "agents/Shopper.h"
#include "cards/Card3dObject.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/CheckoutMoney.h"
#include "checkout/CustomerPaymentObject.h"
#include "checkout/ScannableCounterItem.h"
#include "core/GameBuilder.h"
#include "shop/ShopItem.h"

namespace cm = checkout_money;

namespace {

// The worker still assigned to the counter is the one that made the step.
Employee* StillAssigned(const CashCounter& counter, const engine::Ref<Employee>& maker) {
    Employee* worker = maker.Get();
    return worker && counter.assignedWorker.Get() == worker ? worker : nullptr;
}

}  // namespace

void CashCounter::PlayWorkerScanAnimation() {
    if (Employee* worker = assignedWorker.Get()) worker->PlayScanAnimation();
}

void CashCounter::RunWorkerAutomation(float dt) {
    const engine::Ref<Employee> maker = assignedWorker;
    const Employee* worker = maker.Get();
    if (!isWorkerManning || !worker || worker->isInteracting) return;
    Shopper* customer = currentCustomer.Get();
    if (!customer || !customer->isActive) return;
    const float c = worker->checkoutActionTime;
    switch (checkoutState) {
        case CashierState::ScanningItem: {
            workerTimer += dt * workerScanSpeed;
            if (workerTimer <= worker->scanActionTime) return;
            bool clicked = false;
            for (const engine::Ref<ShopItem>& ref : customer->items) {
                const ShopItem* item = ref.Get();
                ScannableCounterItem* tag = item ? item->scanTag.Get() : nullptr;
                if (tag && tag->NeedsScan()) {
                    tag->OnMouseButtonUp();
                    clicked = true;
                    break;
                }
            }
            if (!clicked)
                for (const engine::Ref<Card3dObject>& ref : customer->cards)
                    if (Card3dObject* card = ref.Get(); card && card->HasCustomer()) {
                        card->OnMouseButtonUp();
                        break;
                    }
            workerTimer = 0.0f;
            if (StillAssigned(*this, maker)) PlayWorkerScanAnimation();
            return;
        }
        case CashierState::TakingCash:
            workerTimer += dt;
            if (workerTimer <= c) return;
            if (CustomerPaymentObject* payment = customer->paymentObject.Get()) payment->OnMouseButtonUp();
            workerTimer = 0.0f;
            if (StillAssigned(*this, maker)) PlayWorkerScanAnimation();
            return;
        case CashierState::GivingChange: {
            workerTimer += dt;
            if (workerTimer <= c) return;
            const int queue = queueSpotCount;
            if (isCardPayment) {
                EnterCardAmount(totalAmount);
                workerTimer = 0.0f;
                if (StillAssigned(*this, maker)) PlayWorkerScanAnimation();
                if (Employee* w = StillAssigned(*this, maker)) w->CheckGoHomeAfterCheckout(queue);
            } else if (isChangeCorrect) {
                OnPressSpaceBar();
                if (Employee* w = StillAssigned(*this, maker)) w->CheckGoHomeAfterCheckout(queue);
                workerTimer = 0.0f;
                if (StillAssigned(*this, maker)) PlayWorkerScanAnimation();
            } else {
                GiveNextChangePiece();
                EvaluateChange();
                workerTimer = 0.0f;
                if (StillAssigned(*this, maker)) PlayWorkerScanAnimation();
            }
            return;
        }
        default: return;
    }
}

bool CashCounter::TryGiveDenomination(float changeRequired, float amount, bool forceGive) {
    if (!forceGive && (amount <= 0.0f || cm::BaseUnits(changeRequired) < cm::BaseUnits(amount))) return false;
    for (const engine::Ref<CashDrawerMoneySlot>& ref : moneySlots)
        if (CashDrawerMoneySlot* slot = ref.Get(); slot && slot->pieceValue == amount) {
            slot->OnMouseButtonUp();
            return true;
        }
    return false;
}

void CashCounter::GiveNextChangePiece() {
    const int64_t dueUnits = cm::ShownUnits(paidAmount) - cm::ShownUnits(totalAmount) - cm::ShownUnits(changeGiven);
    const float remaining = cm::FromShownUnits(dueUnits);
    const std::vector<int> order = CashDrawerDataAsset::ChangeOrder(GameBuilder::currency);
    auto slotAt = [this](int index) -> CashDrawerMoneySlot* {
        return index >= 0 && index < static_cast<int>(moneySlots.size()) ? moneySlots[size_t(index)].Get() : nullptr;
    };
    if (dueUnits < 0) {
        // Too much on the tray: the largest piece handed goes back.
        CashDrawerMoneySlot* largest = nullptr;
        for (const engine::Ref<CashDrawerMoneySlot>& ref : moneySlots)
            if (CashDrawerMoneySlot* slot = ref.Get();
                slot && slot->piecesGiven > 0 && (!largest || slot->pieceValue > largest->pieceValue))
                largest = slot;
        if (largest) largest->OnRightMouseButtonUp();
        return;
    }
    if (dueUnits == 0) return;
    for (int index : order)
        if (const CashDrawerMoneySlot* slot = slotAt(index))
            if (TryGiveDenomination(remaining, slot->pieceValue, false)) return;
    // Less than every piece is still due: the smallest piece of the order and a cent.
    if (cm::BaseUnits(remaining) <= 0) return;
    if (const CashDrawerMoneySlot* last = slotAt(order.back())) TryGiveDenomination(remaining, last->pieceValue, true);
    TryGiveDenomination(remaining, 0.01f, true);
}
