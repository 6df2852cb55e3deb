#include "shop/ShopLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

void ConfigureShopLayerCollisions() {
    const int item = engine::LayerMask::NameToLayer("Item");
    if (item < 0) return;
    for (const char* other : {"Physics", "Default"})
        if (const int layer = engine::LayerMask::NameToLayer(other); layer >= 0)
            engine::Physics::IgnoreLayerCollision(item, layer, true);
}
