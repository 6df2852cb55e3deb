#include "cards/Card3dObject.h"

#include "agents/Shopper.h"
#include "cards/Card3dUIManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void Card3dObject::OnDestroyed() {
    if (Card3dUI* visual = card3dUI.Get()) visual->Release();
    card3dUI.Reset();
    hasVisual = false;
    customer.Reset();
    hasCustomer = false;
    engine::Destroy(&gameObject());
}

CardData Card3dObject::GetCardData() const {
    if (const Card3dUI* visual = card3dUI.Get())
        if (const CardFaceView* face = visual->cardFaceView.Get()) return face->cardData;
    return CardData{};
}

void Card3dObject::SetColliderEnabled(bool isEnabled) {
    colliderEnabled = isEnabled;
    if (engine::BoxCollider* box = mainCollider.Get()) box->set_enabled(isEnabled);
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

void Card3dObject::OnLerpFinished() {
    InteractableObject::OnLerpFinished();
    if (!deactivateAfterLerp) return;
    if (Card3dUI* visual = card3dUI.Get()) visual->SetVisible(false);
}

void Card3dObject::LateUpdate() {
    if (Card3dUI* visual = card3dUI.Get()) {
        const engine::Transform& t = transform();
        visual->transform().SetPositionAndRotation(t.position(), t.rotation());
        if (isTilting) {
            engine::Transform& rig = visual->FaceTransform();
            rig.set_localRotation(
                engine::Slerp(rig.localRotation(), targetTilt, engine::Clamp01(5.0f * engine::Time::deltaTime())));
        }
    }
    InteractableObject::LateUpdate();
}
