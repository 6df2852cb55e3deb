#include "shop/ShopLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

void ConfigureShopLayerCollisions() {
    const int item = engine::LayerMask::NameToLayer("Item");
    if (item < 0) return;
    // Goods rest on what is seen (a counter's desk, a shelf's board), never on
    // the placement footprint round the whole piece of furniture.
    for (const char* other : {"Physics", "Default", "MoveStateBlockedArea"})
        if (const int layer = engine::LayerMask::NameToLayer(other); layer >= 0)
            engine::Physics::IgnoreLayerCollision(item, layer, true);
}
