#pragma once
// Card3dObject: a physical card in a hand, on a shelf slot or on a counter.
// Its visual (a pooled Card3dUI whose face holds the card data) follows it:
// every late frame the visual takes the card's world position and rotation
// (written again only when the card or the visual moved), and while tilting
// the visual's face eases toward targetTilt (5 x frame time). A destroyed card
// gives its visual back to the pool.
#include "cards/Card3dUI.h"
#include "cards/CardData.h"
#include "engine/math/Math.h"
#include "shop/InteractableObject.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class CardAlbum;
class Shopper;

class Card3dObject : public InteractableObject {
    ENGINE_COMPONENT(Card3dObject)

    void SetCard3dUI(Card3dUI* visual) {
        card3dUI = visual;
        hasVisual = visual != nullptr;
        followedVisual_ = nullptr;
    }
    // The face eases to this local rotation from now on.
    void SetTargetTilt(const engine::Quaternion& targetRot) {
        targetTilt = targetRot;
        isTilting = true;
    }
    // The raycast and placement collider.
    void SetColliderEnabled(bool isEnabled);
    void OnRaycasted() override { isHighlighted = true; }
    void OnRaycastEnded() override { isHighlighted = false; }
    // Gives the visual back to the pool and destroys the card.
    void OnDestroyed() override;
    // True while the card lies on a counter waiting to be scanned for a customer.
    bool HasCustomer() const { return hasCustomer; }
    // Lays the card out for that customer's scan (none: not waiting).
    void SetCustomer(Shopper* waitingCustomer, engine::Transform* scannedItemLerpPos);
    void SetPrice(float cardPrice) { price = cardPrice; }
    float GetPrice() const { return price; }
    // A card put on a shelf slot no longer belongs to an album page.
    void SetDisplayedOnShelf(bool displayed) {
        isDisplayedOnShelf = displayed;
        album.Reset();
    }
    bool IsDisplayedOnShelf() const { return isDisplayedOnShelf; }
    // The scan at the counter: collider off, body kinematic, the customer
    // bills the card, and the card flies to the scan point and switches off.
    void OnMouseButtonUp() override;
    // A flight that ends switched off hides the visual with the card.
    void OnLerpFinished() override;
    void LateUpdate() override;
    // The card its visual's face shows (an empty card without a visual).
    CardData GetCardData() const;

    engine::Ref<CardAlbum> album;  // set while the card lies in an album page
    engine::Ref<Card3dUI> card3dUI;
    float price = 0.0f;
    bool hasVisual = false;
    bool isTilting = false;
    bool isDisplayedOnShelf = false;
    engine::Quaternion targetTilt{1.0f, 0.0f, 0.0f, 0.0f};
    bool colliderEnabled = true;
    bool hasCustomer = false;
    engine::Ref<Shopper> customer;
    engine::Ref<engine::Transform> scanPoint;
    engine::Ref<engine::Rigidbody> body;

private:
    // The visual that last took the card's pose, and the world stamps of the
    // card and of that visual right after (an address only: it may be gone).
    const Card3dUI* followedVisual_ = nullptr;
    uint64_t cardStamp_ = 0;
    uint64_t visualStamp_ = 0;
    // The face's rotation, the target and the frame time of the last easing
    // that left the face where it was: the same inputs ease to the same place.
    bool tiltSettled_ = false;
    engine::Quaternion settledRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion settledTarget_{1.0f, 0.0f, 0.0f, 0.0f};
    float settledDeltaTime_ = 0.0f;
};
