// The pick queries customers and workers ask the registry.
#include <vector>

#include "agents/Employee.h"
#include "cards/CardShelf.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "engine/platform/Random.h"
#include "shop/ItemShelf.h"
#include "shop/ShopObjectManager.h"

namespace {

// Every entry equally likely; null for an empty list.
template <class T>
T* RandomChoice(const std::vector<T*>& list) {
    // Must come before the draw, since an empty list has no element to index.
    if (list.empty()) return nullptr;
    // The upper bound is exclusive: a list of three draws 0, 1 or 2.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// A uniform integer in 0..99 that is at most 79.
bool EightyPercent() { return engine::Random::Range(0, 100) <= 79; }

// A member of A when A is not empty and the 80 % test passes, else of B.
template <class T>
T* PreferA(const std::vector<T*>& a, const std::vector<T*>& b) {
    // In the callers A is a subset of B, so a member of A can also come from the second draw. With
    // one shelf in A and four in B, that shelf is picked 80 % + 20 % / 4 = 85 % of the time.
    if (!a.empty() && EightyPercent()) return RandomChoice(a);
    return RandomChoice(b);
}

// Says nothing about staff or queue length; callers test those themselves where they matter.
bool CanPay(const CashCounter& c) { return c.IsUsable() && c.CanCheckout(); }

}  // namespace

// Sorts the usable shelves with price tags into two lists: b takes each of them, even an empty
// one, and a those stocking something the customer wants. The result is null when b is empty.
ItemShelf* ShopObjectManager::PickShelfForCustomer(const std::vector<ItemType>& targetBuyItemList,
                                                   int randomizeFindAnyShelfChanceOffset, bool canReturnNull) {
    (void)canReturnNull;
    ShopObjectManager* r = Registry();
    if (!r) return nullptr;
    std::vector<ItemShelf*> a, b;
    for (const engine::Ref<ItemShelf>& ref : r->itemShelves) {
        ItemShelf* shelf = ref.Get();
        if (!shelf || !shelf->IsUsable() || shelf->noPriceTags) continue;
        b.push_back(shelf);
        if (shelf->HasAnyItem() && shelf->HasAnyItemType(targetBuyItemList)) a.push_back(shelf);
    }
    const int roll = engine::Random::Range(0, 100);
    // The offset moves the 80 % threshold: -30 makes it 50 %, +20 or more always takes a stocked
    // shelf if there is one, and -80 or less always falls through to b.
    if (!a.empty() && roll < 80 + randomizeFindAnyShelfChanceOffset) return RandomChoice(a);
    return RandomChoice(b);
}

CardShelf* ShopObjectManager::PickCardShelfForCustomer() {
    ShopObjectManager* r = Registry();
    if (!r) return nullptr;
    std::vector<CardShelf*> a, b;
    for (const engine::Ref<CardShelf>& ref : r->cardShelves) {
        CardShelf* shelf = ref.Get();
        if (!shelf || !shelf->IsUsable() || shelf->noPriceTags) continue;
        b.push_back(shelf);
        if (shelf->HasCardOnDisplay()) a.push_back(shelf);
    }
    return PreferA(a, b);
}

// When a waiting player is required, only tables with such a seat qualify and both lists are
// equal, so the 80 % test changes nothing. Otherwise tables with an open seat are preferred, and b
// also holds tables whose seats are taken but can still be booked or queued for.
PlayTable* ShopObjectManager::PickPlayTableForCustomer(bool findTableWithPlayerWaiting) {
    ShopObjectManager* r = Registry();
    if (!r) return nullptr;
    std::vector<PlayTable*> a, b;
    for (const engine::Ref<PlayTable>& ref : r->playTables) {
        PlayTable* table = ref.Get();
        if (!table || !table->IsUsable()) continue;
        if (table->HasOpenSeat(findTableWithPlayerWaiting)) {
            a.push_back(table);
            b.push_back(table);
        } else if (!findTableWithPlayerWaiting && table->HasUnbookedSeat() && table->HasSeatWithoutQueue()) {
            b.push_back(table);
        }
    }
    return PreferA(a, b);
}

// Uses the same tests as PickPlayTableForCustomer(true), so a true result means that call would
// find a table if nothing changes in between.
bool ShopObjectManager::AnyTableWithPlayerWaiting() {
    ShopObjectManager* r = Registry();
    if (!r) return false;
    for (const engine::Ref<PlayTable>& ref : r->playTables)
        if (const PlayTable* table = ref.Get(); table && table->IsUsable() && table->HasOpenSeat(true)) return true;
    return false;
}

// Tries ever weaker choices: a counter run by the player with fewer than two customers queuing,
// then one run by a worker under the same limit, then the shortest queue at a staffed counter, and
// last a random counter that can take payment. Null means that no counter can.
CashCounter* ShopObjectManager::PickCounterForPayment() {
    ShopObjectManager* r = Registry();
    if (!r) return nullptr;
    std::vector<CashCounter*> live;
    for (const engine::Ref<CashCounter>& ref : r->cashCounters)
        if (CashCounter* c = ref.Get()) live.push_back(c);

    for (CashCounter* c : live)
        if (c->isPlayerManning && CanPay(*c) && c->GetQueueLength() < 2) return c;
    for (CashCounter* c : live)
        if (c->isWorkerManning && CanPay(*c) && c->GetQueueLength() < 2) return c;

    CashCounter* shortest = nullptr;
    for (CashCounter* c : live) {
        if (!CanPay(*c) || !(c->isPlayerManning || c->isWorkerManning)) continue;
        const int queue = c->GetQueueLength();
        // The strict comparison keeps the earlier counter on a tie: queues of 4, 2 and 2 give the
        // second. Queues of 100 or more are passed over here.
        if (queue < 100 && (!shortest || queue < shortest->GetQueueLength())) shortest = c;
    }
    if (shortest) return shortest;

    // Staff and queue length no longer count, so a customer may be sent to an unstaffed counter.
    std::vector<CashCounter*> open;
    for (CashCounter* c : live)
        if (CanPay(*c)) open.push_back(c);
    return RandomChoice(open);
}

// Takes the first match in list order, with no random choice and no look at the payment queue.
CashCounter* ShopObjectManager::FindCounterForTrade() {
    ShopObjectManager* r = Registry();
    if (!r) return nullptr;
    for (const engine::Ref<CashCounter>& ref : r->cashCounters)
        if (CashCounter* c = ref.Get(); c && c->IsUsable() && c->HasTradeCardSpace() && c->CanTradeCard()) return c;
    return nullptr;
}

CashCounter* ShopObjectManager::FindCounterForWorker() {
    ShopObjectManager* r = Registry();
    if (!r) return nullptr;
    for (const engine::Ref<CashCounter>& ref : r->cashCounters) {
        CashCounter* c = ref.Get();
        // assignedWorker is tested besides the manning flags so that a counter already given to a
        // worker is not offered again while nobody is manning it.
        if (c && !c->isPlayerManning && !c->isWorkerManning && CanPay(*c) && !c->assignedWorker) return c;
    }
    return nullptr;
}

// The pointers returned are plain ones, so use them at once; they do not track a shelf that is
// destroyed later.
std::vector<ItemShelf*> ShopObjectManager::GetShelvesForItem(ItemType itemType, bool ignoreNoneType) {
    std::vector<ItemShelf*> found;
    ShopObjectManager* r = Registry();
    if (!r) return found;
    for (const engine::Ref<ItemShelf>& ref : r->itemShelves) {
        ItemShelf* shelf = ref.Get();
        if (shelf && shelf->IsUsable() && !shelf->noPriceTags && shelf->GetCompartmentForItem(itemType, ignoreNoneType))
            found.push_back(shelf);
    }
    return found;
}

// Counts queues at closed counters too, as usability is not tested.
bool ShopObjectManager::AnyCustomerQueuing() {
    ShopObjectManager* r = Registry();
    if (!r) return false;
    for (const engine::Ref<CashCounter>& ref : r->cashCounters)
        if (const CashCounter* c = ref.Get(); c && c->GetQueueLength() > 0) return true;
    return false;
}

void ShopObjectManager::ResetPlayTablesForNextDay() {
    ShopObjectManager* r = Registry();
    if (!r) return;
    // Works on a copy, so the walk stays valid even if ending a game changes the registered list.
    // Each reference is resolved only when its turn comes.
    const std::vector<engine::Ref<PlayTable>> tables = r->playTables;
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        if (PlayTable* table = it->Get()) table->EndGameNow();
}
