#pragma once
// Shopper: one customer agent. This holds the state the shop floor, the
// player and the save code read; the visit logic builds on it.
#include <vector>

#include "agents/CustomerReviewNote.h"
#include "agents/CustomerSaveData.h"
#include "agents/CustomerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class ShopItem;
class Card3dObject;

class Shopper : public engine::Component {
    ENGINE_COMPONENT(Shopper)

    // Sprayed from sprayPos: a customer within `range` on the ground plane
    // (heights ignored) reacts for 1.5 to 3.5 s; a smelly one loses `potency`
    // smell and is clean at 0.
    void ReceiveSpray(const engine::Vector3& sprayPos, float range, int potency);
    // Becomes smelly (smell level 10) and joins the manager's smelly list.
    void MakeSmelly();
    // The talk with the player about a card trade.
    void StartTradeInteraction();
    // The save record of this customer; the goods are left unset once paid.
    CustomerSaveData CreateSaveData() const;

    CustomerState state = CustomerState::Idle;
    bool isActive = false;  // taken from the pool and not yet despawned
    bool isInside = false;  // has entered the shop and not left it
    bool hasPlayed = false;
    bool hasPaid = false;
    bool itemTakeDone = false;
    bool cardTakeDone = false;
    bool isSmelly = false;
    bool countedOut = false;
    int smellLevel = 0;
    float spent = 0.0f;
    float budget = 0.0f;
    float billTotal = 0.0f;
    float tableFee = 0.0f;
    bool isBeingSprayed = false;
    float sprayTimer = 0.0f;
    float sprayDuration = 0.0f;
    bool isTradeInteracting = false;

    std::vector<engine::Ref<ShopItem>> items;         // carried, in carried order
    std::vector<engine::Ref<Card3dObject>> cards;     // carried, in carried order
    std::vector<engine::Ref<ShopItem>> counterItems;  // laid on the counter, in order
    std::vector<engine::Ref<Card3dObject>> counterCards;
    std::vector<CustomerReviewNote> reviewNotes;
};
