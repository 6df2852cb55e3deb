#pragma once
// Card3dObject: a physical card in a hand, on a shelf slot or on a counter.
// Its visual (a pooled Card3dUI whose face holds the card data) follows it.
#include "cards/Card3dUI.h"
#include "cards/CardData.h"
#include "shop/InteractableObject.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class Shopper;

class Card3dObject : public InteractableObject {
    ENGINE_COMPONENT(Card3dObject)

    void SetCard3dUI(Card3dUI* visual) { card3dUI = visual; }
    void SetColliderEnabled(bool isEnabled) { colliderEnabled = isEnabled; }
    void OnRaycasted() override { isHighlighted = true; }
    void OnRaycastEnded() override { isHighlighted = false; }
    // Gives the visual back to the pool and destroys the card.
    void OnDestroyed() override;
    // True while the card lies on a counter waiting to be scanned for a customer.
    bool HasCustomer() const { return hasCustomer; }
    // Lays the card out for that customer's scan (none: not waiting).
    void SetCustomer(Shopper* waitingCustomer, engine::Transform* scannedItemLerpPos);
    // The scan at the counter: collider off, body kinematic, the customer
    // bills the card, and the card flies to the scan point and switches off.
    void OnMouseButtonUp() override;
    // The card its visual's face shows (an empty card without a visual).
    CardData GetCardData() const;

    engine::Ref<Card3dUI> card3dUI;
    float price = 0.0f;
    bool colliderEnabled = true;
    bool hasCustomer = false;
    engine::Ref<Shopper> customer;
    engine::Ref<engine::Transform> scanPoint;
    engine::Ref<engine::Rigidbody> body;
};
