// Shopping for items: the list a customer brings, choosing a shelf, arriving
// there, how many items it takes, judging each price and what it says about
// it, and going on afterwards.
#include <algorithm>
#include <cmath>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/ShopperShared.h"
#include "agents/ShoppingRules.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopObjectManager.h"

using shopper_detail::RandInt;
using shopper_detail::Roll100;

// Handles item shopping from the list a customer brings to the decision after taking goods.
// GoToItemShelf picks a shelf and compartment and starts the walk; OnReachedItemShelf checks them
// again on arrival and sets the taking state, whose timed step calls TakeItemsFromShelf. That
// method judges prices, fills the bag and starts a delayed routine that either chooses another
// activity or goes to pay. The shelf and compartment references are shared across these steps and
// can be empty at each one, so every step tests them again.
void Shopper::RollShoppingList() {
    wantedItemTypes.clear();
    const int level = GameState::ShopLevel;
    // Failing this roll leaves the list empty, which also suppresses the ItemVariety notes that
    // depend on it.
    if (Roll100() >= shopping_rules::ListChance(level)) return;
    const std::vector<ItemType> types = GameDataCatalog::GetItemTypesForLevel(level + 1);
    const shopping_rules::ListSize size = shopping_rules::RollListSize(static_cast<int>(types.size()));
    if (types.empty()) return;
    // The list grows with each pass, so its length is the smaller of size.k and size.d + 1: limits
    // of 5 and 2 + 1 give three entries. Draws are independent, so a type may appear twice.
    for (int appended = 0; appended < size.k && static_cast<int>(wantedItemTypes.size()) < size.d + 1; ++appended)
        wantedItemTypes.push_back(types[static_cast<size_t>(RandInt(0, static_cast<int>(types.size()) - 1))]);
}

void Shopper::GoToItemShelf() {
    arrived = false;
    itemShelf = ShopObjectManager::PickShelfForCustomer(wantedItemTypes, 0, false);
    compartment.Reset();
    engine::Transform* goal = nullptr;
    if (ItemShelf* shelf = itemShelf.Get()) {
        compartment = shelf->PickCompartmentToBuyFrom(wantedItemTypes);
        if (ShelfCompartment* c = compartment.Get())
            goal = c->standPoint.Get();
        else
            itemShelf.Reset();  // a shelf that gives no compartment counts as none
    }
    // With no shelf the customer walks to a random point inside. Arriving there without a shelf
    // leads OnReachedItemShelf to search again or give up.
    if (!itemShelf) goal = CustomerManager::GetRandomInsidePoint();
    if (!goal) {
        // The state is left as it was; when it is WantToBuyItem, this flag lets StateStep repeat
        // the search after its delay.
        targetMissing = true;
        engine::Log::Infof("{} unable to find shelf", gameObject().name());
        return;
    }
    WalkTo(goal);
    targetMissing = false;
    state = CustomerState::WalkToShelf;
}

void Shopper::OnReachedItemShelf() {
    ItemShelf* shelf = itemShelf.Get();
    ShelfCompartment* c = compartment.Get();
    if (!shelf || !c) {
        ShakeHead();
        // With walkRetries at 0 or 1 the customer searches again; 2 gives a 25 % chance of
        // stopping, and from 5 on it is certain. Blocked walks raise the same counter.
        if (RandInt(1, 4) < walkRetries)
            PayOrLeaveAfterDelay(2.0f);
        else
            GoToItemShelf();
        walkRetries += 1;
        return;
    }
    TurnToward(c->transform().position());
    // Other customers may have emptied the compartment during the walk, so stock and availability
    // are tested on arrival.
    if (c->itemCount > 0 && shelf->IsAvailable()) {
        if (shelf->HasAnyItemType(wantedItemTypes)) {
            state = CustomerState::TakingItemFromShelf;
            stateTimer = 0.0f;
        } else {
            failCount += 1;
            state = CustomerState::Idle;
        }
        return;
    }
    if (!wantedItemTypes.empty()) {
        const ItemType wanted = wantedItemTypes[static_cast<size_t>(RandInt(0, int(wantedItemTypes.size()) - 1))];
        AddReviewNote(ReviewType::ItemVariety, wanted, 0, -60, false);
        AddReviewNote(ReviewType::ItemVariety, wanted, 0, -50, true);
    }
    ShakeHead();
    failCount += 1;
    state = CustomerState::Idle;
}

void Shopper::TakeItemsFromShelf() {
    isInside = true;
    ItemShelf* shelf = itemShelf.Get();
    if (!shelf) {
        state = CustomerState::Idle;
        return;
    }
    ShelfCompartment* c = compartment.Get();
    // Stock is tested once more because a second passes between arrival and taking.
    ShopItem* first = c && shelf->IsAvailable() ? c->GetLastItem() : nullptr;
    if (!first) {
        ShakeHead();
        // StateStep set this flag just before the call; clearing it lets a later visit to a shelf
        // take items again.
        itemTakeDone = false;
        failCount += 1;
        state = CustomerState::Idle;
        return;
    }
    const ItemType type = first->itemType;
    const PartInfo info = GameDataCatalog::GetItemData(type);
    const shopping_rules::TakeRoll roll = shopping_rules::RollTakeCount(info, type, c->itemCount, isSmelly);
    // The roll may ask for more than is there: a count of 6 with 4 in stock gives 4 passes.
    const int n = std::min(roll.count, c->itemCount);
    const int volumeLimit = roll.volumeLimit;
    if (n < 1) {
        failCount += 1;
        StartContinueAfterTaking();
        return;
    }

    const std::string itemName = info.GetLocalizedName();
    bool spoke = false;
    bool tookAny = false;
    float volumeSum = 0.0f;
    ItemType lastLookedAt = type;
    // Each pass is one look at the last item, not one item taken. A refused item stays on the
    // shelf, so the next pass judges it again with a new roll.
    for (int pass = 0; pass < n; ++pass) {
        ShopItem* item = c->GetLastItem();
        if (!item) break;
        lastLookedAt = item->itemType;
        const float price = GameState::GetItemPrice(item->itemType, true);
        const float market = GameState::GetItemMarketPrice(item->itemType);
        const int chance = CustomerManager::GetBuyChance(price, market);
        const int r = Roll100();
        // Price remarks stop after the first one spoken in this visit to the shelf.
        if (!spoke) spoke = CommentOnItemPrice(chance, price, itemName, item->itemType);
        // With a chance of 70, a roll of 69 buys and a roll of 70 refuses.
        if (r >= chance) {
            AddReviewNote(ReviewType::ItemPrice, item->itemType, 1, -40, false);
            continue;
        }
        c->RemoveItem(item);
        if (engine::MeshRenderer* renderer = item->meshRenderer.Get()) renderer->set_enabled(true);
        items.emplace_back(item);
        // Stored for the day report, which reads it when the customer leaves.
        item->price = price;
        item->MoveIntoSlot(bagPoint.Get(), bagPoint.Get(), false);
        item->HideOnArrival();
        spent += price;
        volumeSum += item->sizeClass;
        tookAny = true;
        // Both limits are tested after taking, so the last item may exceed them: with a budget of
        // 20 and 18 spent, an item at 5 is still taken and brings the total to 23.
        if (static_cast<float>(volumeLimit) <= volumeSum || spent >= budget) break;
    }
    if (volumeSum > 0.0f) {
        if (!wantedItemTypes.empty()) AddReviewNote(ReviewType::ItemVariety, lastLookedAt, 1, 25, false);
        SetBagShown(true);
        SetAnimBool("HoldingBag", true);
        SetAnimTrigger("GrabItem");
    }
    if (!tookAny) failCount += 1;
    StartContinueAfterTaking();
}

// ItemPriceLines also fills noteValue, so the note is recorded whether or not a line is spoken.
// The result tells the caller if one was.
bool Shopper::CommentOnItemPrice(int randomBuyItemChance, float currentPrice, const std::string& itemName,
                                 ItemType itemType) {
    int noteValue = 0;
    const std::vector<std::string> lines =
        shopping_rules::ItemPriceLines(randomBuyItemChance, currentPrice, itemName, noteValue);
    AddReviewNote(ReviewType::ItemPrice, itemType, 1, noteValue, false);
    return SayLine(lines, 15);
}

void Shopper::StartContinueAfterTaking() {
    // A pending routine is stopped first, otherwise two could each make a decision for the same
    // customer.
    if (continueRoutine) StopRoutine(continueRoutine);
    continueRoutine = StartRoutine(ContinueAfterTaking());
}

engine::Routine Shopper::ContinueAfterTaking() {
    // Shorter than the 2 seconds of the Idle step, so this decision comes before the idle one.
    co_await engine::Wait(1.5);
    // The handle is cleared once the wait is over, so a later start does not try to stop a routine
    // that is already finishing.
    continueRoutine = {};
    itemTakeDone = false;
    cardTakeDone = false;
    float volume = 0.0f;
    for (const engine::Ref<ShopItem>& ref : items)
        if (const ShopItem* item = ref.Get()) volume += item->sizeClass;
    const int r = Roll100();
    // Volume covers all items held, not just the last take. With volume 30, a roll of 20 and 12
    // spent of 40, the customer goes on shopping; a roll of 60 sends it to pay. Empty hands lead
    // to another choice whatever the roll.
    if ((volume < 50.0f && r <= 49 && spent < budget) || !CarriesGoods())
        ChooseNextActivity();
    else
        GoToPay();
}
