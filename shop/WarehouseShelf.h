#pragma once
// WarehouseShelf: placeable warehouse furniture whose compartments store whole,
// closed item boxes instead of loose items. Each compartment (box mode) shares
// its child object with a WarehouseBoxSlot, the small clickable object that
// hands the player the top (emptiest) box of that compartment; box slot n and
// compartment n sit on the same object and compartment n has index n.
//
// The shop-object registry numbers warehouse shelves (index, 0..n-1 in
// registration order, renumbered whenever one is added or removed); stored
// boxes are saved by shelf index and compartment index.
//
// Destroying a shelf returns the items of every box stored on it to the item
// pool and takes those boxes out of the delivery manager's registry; the
// boxes (and their labels) go with the shelf.
#include <vector>

#include "engine/core/Object.h"
#include "shop/InteractableObject.h"
#include "shop/ItemType.h"

class PriceTagDisplay;
class ShelfCompartment;
class WarehouseBoxSlot;

class WarehouseShelf : public InteractableObject {
    ENGINE_COMPONENT(WarehouseShelf)

    std::vector<engine::Ref<engine::Transform>> compartmentRows;  // children carry a compartment and a box slot
    std::vector<engine::Ref<WarehouseBoxSlot>> boxSlots;
    std::vector<engine::Ref<PriceTagDisplay>> priceTagDisplays;
    int index = 0;  // position in the registry's warehouse-shelf list

    // Registers with the shop-object registry.
    void Awake() override;
    // Once: compartments and box slots from the rows, the price-tag holder,
    // every slot bound to its compartment, one display per label (hidden).
    void Init() override;
    // While moved, the companion object follows the shelf.
    void LateUpdate() override;
    void OnDestroyed() override;

    // The compartment of box slot `slotIndex`; null outside the slots.
    ShelfCompartment* GetCompartment(int slotIndex) const;
    void SetIndex(int value) { index = value; }
    int GetIndex() const { return index; }
    const std::vector<engine::Ref<WarehouseBoxSlot>>& GetBoxSlots() const { return boxSlots; }
    const std::vector<engine::Ref<ShelfCompartment>>& GetCompartments() const { return compartments; }

    // A compartment qualifies when (only with ignoreNoneType false) it is
    // untyped or empty, or when it holds boxes of that item type, is laid out
    // (an empty one is re-laid out here) for that box size and has a free slot.
    ShelfCompartment* GetCompartmentForBox(ItemType itemType, bool isBigBox, bool ignoreNoneType) const;
    std::vector<ShelfCompartment*> GetCompartmentsForBox(ItemType itemType, bool isBigBox, bool ignoreNoneType) const;

protected:
    // Nothing to do in a frame while neither lerping nor moved.
    bool RestsWhenStill() const override { return true; }
};
