// The registry's lists: registration by kind, renumbering and the currency
// refresh of the labels.
#include "shop/RefListOps.h"
#include "shop/ShopObjectManager.h"

#include <algorithm>

#include "cards/CardShelf.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/platform/Application.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"

using reflist::AddOnce;
using reflist::DestroyEach;
using reflist::DropDead;
using reflist::RemoveAll;

namespace {

// OnEnable and OnDisable both ask this, so that a listener is added and removed under the same
// condition.
bool ListensToCurrency() { return engine::Application::isPlaying() || engine::Application::isMobilePlatform(); }

}  // namespace

// Used by the removals, which do nothing when it gives null. Unlike Registry it does not test for
// quitting, since objects also leave while the game shuts down.
ShopObjectManager* ShopObjectManager::Existing() { return InstanceClone().Get(); }

// Used by the additions and the counter count. It gives null once the game is quitting, before
// Instance is asked, so each caller has to test the result.
ShopObjectManager* ShopObjectManager::Registry() {
    if (IsQuitting()) return nullptr;
    return Instance();
}

// --- registration ---------------------------------------------------------------------

void ShopObjectManager::RegisterObject(InteractableObject* obj) {
    if (ShopObjectManager* r = Registry()) AddOnce(r->objects, obj);
}

void ShopObjectManager::UnregisterObject(InteractableObject* obj) {
    if (ShopObjectManager* r = Existing()) RemoveAll(r->objects, obj);
}

void ShopObjectManager::AddItemShelf(ItemShelf* shelf) {
    // Item shelves carry no list position, so unlike card shelves and play tables nothing is
    // renumbered here.
    if (ShopObjectManager* r = Registry()) AddOnce(r->itemShelves, shelf);
}

void ShopObjectManager::RemoveItemShelf(ItemShelf* shelf) {
    if (ShopObjectManager* r = Existing()) RemoveAll(r->itemShelves, shelf);
}

void ShopObjectManager::AddCardShelf(CardShelf* shelf) {
    if (ShopObjectManager* r = Registry()) {
        AddOnce(r->cardShelves, shelf);
        // Runs even when the shelf was listed already; the numbers then come out the same unless
        // dead entries were dropped.
        r->RenumberCardShelves();
    }
}

void ShopObjectManager::RemoveCardShelf(CardShelf* shelf) {
    if (ShopObjectManager* r = Existing()) {
        RemoveAll(r->cardShelves, shelf);
        // Shelves behind the removed one move up by one, so an index read before this call may now
        // belong to another shelf.
        r->RenumberCardShelves();
    }
}

void ShopObjectManager::AddPlayTable(PlayTable* shelf) {
    if (ShopObjectManager* r = Registry()) {
        AddOnce(r->playTables, shelf);
        r->RenumberPlayTables();
    }
}

void ShopObjectManager::RemovePlayTable(PlayTable* shelf) {
    if (ShopObjectManager* r = Existing()) {
        RemoveAll(r->playTables, shelf);
        r->RenumberPlayTables();
    }
}

void ShopObjectManager::AddCashCounter(CashCounter* cashierCounter) {
    if (ShopObjectManager* r = Registry()) AddOnce(r->cashCounters, cashierCounter);
}

void ShopObjectManager::RemoveCashCounter(CashCounter* cashierCounter) {
    if (ShopObjectManager* r = Existing()) RemoveAll(r->cashCounters, cashierCounter);
}

int ShopObjectManager::GetCashCounterCount() {
    ShopObjectManager* r = Registry();
    if (!r) return 0;
    // Counter lists are not cleared of dead entries on removal of an object elsewhere, so the live
    // references are counted instead of taking the size: three entries with one destroyed give 2.
    return static_cast<int>(std::count_if(r->cashCounters.begin(), r->cashCounters.end(),
                                          [](const engine::Ref<CashCounter>& c) { return static_cast<bool>(c); }));
}

void ShopObjectManager::RenumberCardShelves() {
    // Has to come first: the loop below uses each entry without a null test, and dead entries
    // would leave gaps in the numbers. With shelves 0, 1, 2 and the middle one gone, the last
    // becomes 1.
    DropDead(cardShelves);
    for (size_t i = 0; i < cardShelves.size(); ++i) cardShelves[i]->registryIndex = static_cast<int>(i);
}

void ShopObjectManager::RenumberPlayTables() {
    DropDead(playTables);
    // Same scheme as for card shelves, but the number goes through the table's setter.
    for (size_t i = 0; i < playTables.size(); ++i) playTables[i]->SetRegistryIndex(static_cast<int>(i));
}

// --- currency -------------------------------------------------------------------------------

void ShopObjectManager::OnEnable() {
    if (ListensToCurrency())
        EventBus::AddListener(EventDelegate<CurrencyChangedEvent>(this, &ShopObjectManager::OnCurrencyChanged));
}

void ShopObjectManager::OnDisable() {
    // Has to name the same object and method as the delegate in OnEnable, as it is built anew here
    // and not kept.
    if (ListensToCurrency())
        EventBus::RemoveListener(EventDelegate<CurrencyChangedEvent>(this, &ShopObjectManager::OnCurrencyChanged));
}

// The event's content is not read; it only triggers the refresh. References are tested at each
// level, because dead entries can sit in the lists until their next change. The lists are walked
// in place, so a label refresh must not add or remove shelves.
void ShopObjectManager::OnCurrencyChanged(const CurrencyChangedEvent&) {
    for (const engine::Ref<ItemShelf>& shelfRef : itemShelves)
        if (ItemShelf* shelf = shelfRef.Get())
            for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
                if (ShelfCompartment* compartment = c.Get()) compartment->RefreshLabels();
    for (const engine::Ref<CardShelf>& shelfRef : cardShelves)
        if (CardShelf* shelf = shelfRef.Get())
            for (const engine::Ref<CardShelfSlot>& s : shelf->slots)
                if (CardShelfSlot* slot = s.Get()) slot->RefreshPriceTags();
}
