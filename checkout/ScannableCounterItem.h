#pragma once
// ScannableCounterItem: the scan tag of a shop item, switched on while the
// item lies on a counter waiting for its customer's scan. Clicking it (the
// player, or a worker) scans the item: collider off, body kinematic, the
// customer adds it to its bill, and the item flies to the scan point and
// switches off there. A tag without a customer does nothing, so one item is
// never scanned twice (a double click, a player and a worker in one frame).
#include "engine/core/Object.h"
#include "shop/InteractableObject.h"

namespace engine {
class Transform;
}

class Shopper;
class ShopItem;

class ScannableCounterItem : public InteractableObject {
    ENGINE_COMPONENT(ScannableCounterItem)

    ScannableCounterItem() { isCounterUsable = true; }

    engine::Ref<ShopItem> item;
    engine::Ref<Shopper> customer;
    engine::Ref<engine::Transform> scanTarget;

    // Arms the tag for that customer's checkout.
    void SetForScan(Shopper* waitingCustomer, engine::Transform* scannedItemLerpPos);
    bool NeedsScan() const;
    void OnMouseButtonUp() override;
};
