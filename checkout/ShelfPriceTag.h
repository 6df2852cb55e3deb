#pragma once
// The clickable label of a shelf compartment; its operations forward to its
// display.
#include "checkout/PriceTagDisplay.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ShelfCompartment;

class ShelfPriceTag : public engine::Component {
    ENGINE_COMPONENT(ShelfPriceTag)

    // Activates or deactivates the tag and its display together.
    void SetVisible(bool isVisible) {
        gameObject().SetActive(isVisible);
        if (PriceTagDisplay* d = display.Get()) d->gameObject().SetActive(isVisible);
    }
    void SetItemType(ItemType itemType) {
        if (PriceTagDisplay* d = display.Get()) d->SetItemType(itemType);
    }
    void SetAmount(int amount) {
        if (PriceTagDisplay* d = display.Get()) d->SetAmount(amount);
    }
    void SetPrice(float price) {
        if (PriceTagDisplay* d = display.Get()) d->SetPrice(price);
    }
    void Refresh() {
        if (PriceTagDisplay* d = display.Get()) d->Refresh();
    }
    void SetIgnoreCull(bool ignoreCull) {
        if (PriceTagDisplay* d = display.Get()) d->SetIgnoreCull(ignoreCull);
    }

    engine::Ref<ShelfCompartment> compartment;
    engine::Ref<PriceTagDisplay> display;
};
