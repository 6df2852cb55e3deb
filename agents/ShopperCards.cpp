// Cards, card trades and play tables. Buying cards from card shelves,
// trading at a counter and playing at tables are not built yet: every search
// for a card shelf or a table finds nothing (failure count up, decide again),
// no trade place is ever held and the table states only hand back to Idle.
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

void Shopper::GoToPlayTable() {
    playTable.Reset();
    seatIndex = -1;
    WalkTo(CustomerManager::GetRandomInsidePoint());
    targetMissing = true;
    failCount += 1;
    engine::Log::Infof("{} unable to find play table", gameObject().name());
    ChooseNextActivity();
}

void Shopper::OnReachedCardShelf() { state = CustomerState::Idle; }

void Shopper::OnReachedTradeStand() { ChooseNextActivity(); }

void Shopper::OnReachedPlayTable() { state = CustomerState::Idle; }

void Shopper::OnReachedPlayTableQueue() { state = CustomerState::Idle; }

void Shopper::TakeCardFromShelf() {
    cardTakeDone = false;
    failCount += 1;
    state = CustomerState::Idle;
}

bool Shopper::UpdatePlayTableStates() {
    // Nothing seats a customer yet; a customer found in a table state (a
    // damaged record) decides again.
    if (state != CustomerState::WalkToPlayTable) state = CustomerState::Idle;
    return state != CustomerState::WalkToPlayTable;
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
