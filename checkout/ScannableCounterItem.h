#pragma once
// The counter-scanning part of a shop item: switched on while the item lies
// on the counter waiting to be scanned. The player aims at it while manning
// the counter, so it answers aiming there (isCounterUsable).
#include "shop/InteractableObject.h"

class ScannableCounterItem : public InteractableObject {
    ENGINE_COMPONENT(ScannableCounterItem)

    ScannableCounterItem() { isCounterUsable = true; }

    // Scans the item.
    void OnMouseButtonUp() override { needsScan = false; }
    bool NeedsScan() const { return needsScan; }

    bool needsScan = false;
};
