#include "cards/Card3dObject.h"

#include "agents/Shopper.h"
#include "cards/Card3dUIManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void Card3dObject::OnDestroyed() {
    if (Card3dUI* visual = card3dUI.Get())
        if (Card3dUIManager* pool = Card3dUIManager::Instance()) pool->ReturnToPool(visual);
    card3dUI.Reset();
    engine::Destroy(&gameObject());
}

CardData Card3dObject::GetCardData() const {
    if (const Card3dUI* visual = card3dUI.Get())
        if (const CardFaceView* face = visual->cardFaceView.Get()) return face->cardData;
    return CardData{};
}

void Card3dObject::SetCustomer(Shopper* waitingCustomer, engine::Transform* scannedItemLerpPos) {
    customer = waitingCustomer;
    scanPoint = scannedItemLerpPos;
    hasCustomer = waitingCustomer != nullptr;
    // A card waiting for its scan answers the aim of the player at the counter.
    isCounterUsable = hasCustomer;
}

void Card3dObject::OnMouseButtonUp() {
    InteractableObject::OnMouseButtonUp();
    Shopper* waiting = customer.Get();
    if (!hasCustomer || !waiting) return;
    if (engine::BoxCollider* box = mainCollider.Get()) box->set_enabled(false);
    SetColliderEnabled(false);
    if (engine::Rigidbody* rigid = body.Get()) rigid->set_isKinematic(true);
    customer.Reset();
    hasCustomer = false;
    waiting->OnCardScanned(this);
    if (engine::Transform* target = scanPoint.Get()) {
        LerpToTarget(target, target);
        SetDeactivateAfterLerp();
    }
}
