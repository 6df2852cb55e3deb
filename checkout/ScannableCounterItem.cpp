/*
 * Turns a click on an armed tag into one finished scan. SetForScan stores the customer and the
 * target point; NeedsScan and OnMouseButtonUp both read the customer reference as the armed flag,
 * and the click clears it.
 */
#include "checkout/ScannableCounterItem.h"

#include "agents/Shopper.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "shop/ShopItem.h"

void ScannableCounterItem::SetForScan(Shopper* waitingCustomer, engine::Transform* scannedItemLerpPos) {
    customer = waitingCustomer;
    scanTarget = scannedItemLerpPos;
}

bool ScannableCounterItem::NeedsScan() const { return customer.Get() != nullptr; }

void ScannableCounterItem::OnMouseButtonUp() {
    Shopper* waiting = customer.Get();
    if (!waiting) return;
    ShopItem* shopItem = item.Get();
    if (shopItem) {
        if (engine::BoxCollider* box = shopItem->boxCollider.Get()) box->set_enabled(false);
        if (engine::Rigidbody* body = shopItem->body.Get()) body->set_isKinematic(true);
    }
    // Disarmed before the customer is called, so NeedsScan is already false if OnItemScanned leads
    // back here.
    customer.Reset();
    if (shopItem) waiting->OnItemScanned(shopItem);
    if (engine::Transform* target = scanTarget.Get()) {
        LerpToTarget(target, target->parent());
        SetDeactivateAfterLerp();
    }
}
