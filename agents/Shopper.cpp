// The customer's visit from its start at an exit point to its end, the look
// of its first visit, and its spoken lines.
#include "agents/Shopper.h"

#include <string>

#include "agents/CharacterCustomizer.h"
#include "agents/CustomerManager.h"
#include "agents/ShopperShared.h"
#include "cards/Card3dObject.h"
#include "checkout/CashCounter.h"
#include "core/GameState.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "shop/ShopItem.h"

using shopper_detail::RandInt;

namespace {

// An empty reference is ignored, so props that are not set need no check by the caller.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.Get()) g->SetActive(shown);
}

}  // namespace

void Shopper::Start() {
    // BeginVisit puts this modifier back, so it is read here before a visit can change it.
    if (engine::PathAgent* agent = pathAgent.Get()) defaultEndModifier = agent->endModifier();
    SetShown(m_ExclaimationMesh, false);
    SetShown(m_InteractCollider, false);
}

void Shopper::PickLook() {
    CharacterCustomizer* look = lookCustomizer.Get();
    // A look that is already set up stays, so a pooled customer keeps its appearance from visit to
    // visit.
    if (!look || look->isInitialised) return;
    CustomerManager* manager = CustomerManager::Instance();
    const int index = manager ? manager->TakeLookIndex(!isFemale) : 0;
    // The preset is found by name: a female customer with index 3 asks for "Female3". Without a
    // manager the index is 0.
    look->presetName = std::string(isFemale ? "Female" : "Male") + std::to_string(index);
    look->SetupLook();
}

// Resets a pooled customer completely and places it at a random exit point. A field added for use
// during a visit needs its reset here too, or its last value carries over into the next one.
void Shopper::BeginVisit(bool canSpawnSmelly) {
    isActive = true;
    PickLook();

    stateTimer = 0.0f;
    // Computed from baseSpeed and not from the last walkSpeed, so the random extra does not add up
    // over visits.
    walkSpeed = baseSpeed + engine::Random::Range(0.0f, 0.25f);
    billTotal = 0.0f;
    itemTakeDone = atQueueFront = pathPending = targetMissing = false;
    walkRetries = failCount = scannedCount = packOpenSeenCount = 0;

    // Everything else a visit may have left behind, so no earlier visit of
    // this pooled object leaks into this one (the look, the name and the card
    // it once sold to the player stay).
    ReleaseTradeCounter();
    payCounter.Reset();
    itemShelf.Reset();
    compartment.Reset();
    cardShelf.Reset();
    cardSlot.Reset();
    playTable.Reset();
    seatIndex = -1;
    m_CustomerTradeData.reset();
    queueReachSlack = 0.0f;
    goodsOnCounter = wasBlocked = arrived = cardTakeDone = false;
    hasPlayed = hasPaid = countedOut = refusedTableFee = m_HasTradedCard = isInside = false;
    isBeingSprayed = m_IsPausingAction = false;
    sprayTimer = tidyTimer = waitDuration = emoteTimer = emoteInterval = tableFee = 0.0f;
    waypointIndex = 0;
    // Minus infinity makes the time since the last path infinite, so no waiting period can hold
    // back the first search.
    lastPathTime = lastFailedPathTime_ = -std::numeric_limits<float>::infinity();
    target.Reset();
    // Released while the pointer still reaches the path, then dropped.
    if (currentPath) currentPath->Release();
    currentPath.reset();
    SetShown(m_ExclaimationMesh, false);
    SetShown(m_InteractCollider, false);
    // Animator values survive the object being switched off.
    SetAnimBool("IsBeingSprayed", false);
    SetAnimBool("IsSitting", false);
    SetAnimBool("IsPlaying", false);
    if (engine::PathAgent* agent = pathAgent.Get()) agent->set_endModifier(defaultEndModifier);

    isTalkative = shopper_detail::Roll100() < 10;

    PreparePaymentObject();

    target = CustomerManager::GetRandomExitPoint();
    if (engine::Transform* exit = target.Get()) {
        transform().SetPositionAndRotation(exit->position(), exit->rotation());
        targetRotation = exit->rotation();
    }
    // Taken after the move to the exit, so the jump from the parked position does not count as
    // distance walked.
    lastPosition = transform().position();

    CustomerManager* manager = CustomerManager::Instance();
    // Without a manager the customer has no money to spend.
    budget = manager ? manager->RollBudget() : 0.0f;
    spent = 0.0f;
    state = CustomerState::Idle;
    stateTimer = 10.0f;  // the first decision comes on the next frame

    SetBagShown(false);
    SetAnimBool("HoldingBag", false);
    SetAnimBool("HandingOverCash", false);
    SetShown(playPropA, false);
    SetShown(playPropB, false);
    SetShown(cleanedEffect, false);
    // Clears the last visit's smell before the new roll; the other way round it would wipe out a
    // smell just rolled.
    StopBeingSmelly();

    if (canSpawnSmelly) RollSmell();
    RollShoppingList();
    reviewNotes.clear();
}

void Shopper::Park() {
    // Moved away before being switched off, so the inactive object does not stay at its last place
    // in the shop.
    transform().set_position({kParkedCoordinate, kParkedCoordinate, kParkedCoordinate});
    gameObject().SetActive(false);
}

// Ends the visit: gives back what the customer still carries, takes it out of the customer count
// and parks the object for reuse.
void Shopper::Despawn() {
    // Runs from the back, so erasing an entry does not shift those still to be visited. Empty
    // references are erased without touching the item count.
    for (size_t i = items.size(); i-- > 0;) {
        if (ShopItem* item = items[i].Get()) {
            GameState::AddItemCount(item->itemType, -1);
            item->ReturnToPool();
        }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = cards.size(); i-- > 0;) {
        if (Card3dObject* card = cards[i].Get()) card->OnDestroyed();
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The flag keeps a customer that was already counted out during the visit from being
    // subtracted a second time. It is cleared again below for the next visit.
    if (!countedOut) {
        countedOut = true;
        CustomerManager::AddCustomerCount(-1);
    }
    ReleaseTradeCounter();
    LeavePlayTable();
    Park();
    isActive = isInside = hasPlayed = countedOut = refusedTableFee = hasPaid = m_HasTradedCard = false;
    StopBeingSmelly();
    reviewNotes.clear();
}

// Returns true only when a line was really shown.
bool Shopper::SayLine(const std::vector<std::string>& textList, int appearChance) {
    const int r = shopper_detail::Roll100();
    // A talkative customer counts as having rolled 0. At a chance of 30 and a roll of 45 an
    // ordinary customer stays silent while a talkative one speaks; at a chance of 0 both stay
    // silent.
    if ((isTalkative ? 0 : r) >= appearChance || textList.empty()) return false;
    // The empty list was turned away above, so the upper bound is at least 0.
    const std::string& line = textList[static_cast<size_t>(RandInt(0, static_cast<int>(textList.size()) - 1))];
    shopper_detail::ShowFloatingText(line, 1.8f, transform());
    return true;
}

void Shopper::ShakeHead() { SetAnimTrigger("ShakeHead"); }

void Shopper::SetAnimBool(const char* name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void Shopper::SetAnimTrigger(const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void Shopper::SetBagShown(bool shown) {
    // The reference is to the bag's transform, so its whole object is switched, children included.
    if (engine::Transform* bag = bagPoint.Get()) bag->gameObject().SetActive(shown);
}
