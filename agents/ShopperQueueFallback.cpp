// The customer's side of the cash counter until the checkout is built: a
// customer that would join a queue gives up and leaves unpaid (its goods go
// back to no one and no sale is counted), so nobody is stranded waiting and
// the shop keeps room for new customers. The checkout replaces this file.
#include "agents/Shopper.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

void Shopper::JoinPaymentQueue() {
    engine::Log::Infof("{} finds no way to pay and leaves", gameObject().name());
    LeaveShop();
}

void Shopper::UpdateQueueing() {}

void Shopper::TidyCounterGoods() {}

void Shopper::PreparePaymentObject() {}
