// Cards and card trades. Buying cards from card shelves and trading at a
// counter are not built yet: every search for a card shelf finds nothing
// (failure count up, decide again) and no trade place is ever held. The play
// tables are in ShopperPlayTable.cpp.
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "checkout/CashCounter.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

void Shopper::GoToCardShelf() {
    targetMissing = true;
    failCount += 1;
    engine::Log::Infof("{} unable to find card shelf", gameObject().name());
    ChooseNextActivity();
}

void Shopper::OnReachedCardShelf() { state = CustomerState::Idle; }

void Shopper::OnReachedTradeStand() { ChooseNextActivity(); }

void Shopper::TakeCardFromShelf() {
    cardTakeDone = false;
    failCount += 1;
    state = CustomerState::Idle;
}

bool Shopper::UpdateTradeWait() {
    ReleaseTradeCounter();
    ChooseNextActivity();
    return true;
}

void Shopper::ReleaseTradeCounter() {
    if (CashCounter* counter = tradeCounter.Get()) counter->CustomerFinishTradingCard();
    tradeCounter.Reset();
}

void Shopper::StartTradeInteraction() { isTradeInteracting = true; }
