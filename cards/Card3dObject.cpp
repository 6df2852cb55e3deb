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
        engine::Transform& shown = visual->transform();
        // The visual takes the card's pose again only when the card or the
        // visual moved since it last did (or it is another visual): writing the
        // same pose again would change nothing but mark the face's tree as changed.
        if (visual != followedVisual_ || t.worldStamp() != cardStamp_ || shown.worldStamp() != visualStamp_) {
            shown.SetPositionAndRotation(t.position(), t.rotation());
            followedVisual_ = visual;
            cardStamp_ = t.settledWorldStamp();
            visualStamp_ = shown.settledWorldStamp();
        }
        if (isTilting) {
            engine::Transform& rig = visual->FaceTransform();
            const float dt = engine::Time::deltaTime();
            // Once the face has come to rest on its tilt, easing keeps it where
            // it is; from the same rotation to the same target over the same
            // time it does so again without being worked out.
            const bool same = tiltSettled_ && rig.localRotation() == settledRotation_ && targetTilt == settledTarget_ &&
                              dt == settledDeltaTime_;
            if (!same) {
                const engine::Quaternion eased =
                    engine::Slerp(rig.localRotation(), targetTilt, engine::Clamp01(5.0f * dt));
                tiltSettled_ = glm::normalize(eased) == rig.localRotation();
                if (!tiltSettled_) {
                    rig.set_localRotation(eased);
                } else {
                    settledRotation_ = rig.localRotation();
                    settledTarget_ = targetTilt;
                    settledDeltaTime_ = dt;
                }
            }
        }
    }
    InteractableObject::LateUpdate();
}
