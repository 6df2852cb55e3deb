#pragma once
// ShelfPriceTag: the clickable label in front of a shelf compartment (or an
// item box's compartment). Its operations pass to its display.
//
// - Left click: the set-price screen for the display's item type, unless the
//   label is label-only.
// - Right click (and the remove-label action): the compartment clears its
//   item type when it is empty, which hides its labels.
// - Hints: a label-only tag shows only RemoveLabel; otherwise every hint
//   action, except RemoveLabel while the compartment holds items.
#include "checkout/PriceTagDisplay.h"
#include "shop/InteractableObject.h"

class ShelfCompartment;

class ShelfPriceTag : public InteractableObject {
    ENGINE_COMPONENT(ShelfPriceTag)

    engine::Ref<ShelfCompartment> compartment;
    engine::Ref<PriceTagDisplay> display;
    bool isLabelOnly = false;

    void SetCompartment(ShelfCompartment* shelfCompartment) { compartment = shelfCompartment; }
    void SetDisplay(PriceTagDisplay* PriceTagUI) { display = PriceTagUI; }
    PriceTagDisplay* GetDisplay() const { return display.Get(); }
    // Activates or deactivates the tag and its display together.
    void SetVisible(bool isVisible);
    void SetItemType(ItemType itemType);
    void SetAmount(int amount);
    void SetPrice(float price);
    void Refresh();
    void SetScale(float scale);
    // Sets the display's flag; set, the display's visual root shows at once.
    void SetIgnoreCull(bool ignoreCull);

    void ShowHints() override;
    void OnMouseButtonUp() override;
    void OnRightMouseButtonUp() override;

protected:
    // Nothing to do in a frame while neither lerping nor moved.
    bool RestsWhenStill() const override { return true; }
};
