// Purchases of one frame share one balance: each tests its price against the
// money that earlier purchases have not spent yet.
#include <deque>
#include <numeric>
#include <typeindex>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/StaticReset.h"

namespace {

// The prices raised by TrySpend whose MoneySpentEvent has not been delivered,
// in raise order (the bus delivers in that order).
std::deque<float>& Undelivered() {
    static std::deque<float> amounts;
    return amounts;
}

const bool kSpendingReset = engine::StaticReset::Register([] { Undelivered().clear(); });

}  // namespace

float GameState::GetUnspentMoney() {
    const std::deque<float>& u = Undelivered();
    return Money - std::accumulate(u.begin(), u.end(), 0.0f);
}

bool GameState::TrySpend(float price) {
    if (price > GetUnspentMoney()) return false;
    EventBus::Raise<MoneySpentEvent>(price, false);
    // Without a listener the event is dropped and the money never moves, so
    // nothing waits for it.
    EventBus* bus = EventBus::InstanceClone().Get();
    if (bus && bus->ListenerCount(typeid(MoneySpentEvent)) > 0) Undelivered().push_back(price);
    return true;
}

void GameState::SettleSpending(float delivered) {
    // A payment raised without TrySpend (a forced bill) is not waited for; one
    // of the same amount ahead of a waited one only settles it a little early,
    // in the same delivery.
    std::deque<float>& u = Undelivered();
    if (!u.empty() && u.front() == delivered) u.pop_front();
}

void GameState::ForgetSpending() { Undelivered().clear(); }
