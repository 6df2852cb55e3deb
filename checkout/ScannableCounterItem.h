#pragma once
// The counter-scanning part of a shop item: switched on while the item lies
// on the counter waiting to be scanned.
#include "engine/core/Component.h"

class ScannableCounterItem : public engine::Component {
    ENGINE_COMPONENT(ScannableCounterItem)

    // Scans the item.
    void OnMouseButtonUp() { needsScan = false; }
    bool NeedsScan() const { return needsScan; }

    bool needsScan = false;
};
