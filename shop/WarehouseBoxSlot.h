#pragma once
// WarehouseBoxSlot: the clickable part of one warehouse compartment. A click
// with an empty hand hands the player the compartment's top box (the emptiest
// one); nothing happens for an empty compartment or while that box is still
// flying into place.
#include "engine/core/Object.h"
#include "shop/InteractableObject.h"

class ShelfCompartment;
class WarehouseShelf;

class WarehouseBoxSlot : public InteractableObject {
    ENGINE_COMPONENT(WarehouseBoxSlot)

    engine::Ref<WarehouseShelf> warehouseShelf;
    engine::Ref<ShelfCompartment> compartment;

    // Remembers both; the compartment takes the index and is attached to the shelf.
    void Bind(WarehouseShelf* shelf, ShelfCompartment* shelfCompartment, int slotIndex);
    // Takes the top box into the player's hands.
    void OnMouseButtonUp() override;
    // The shelf is going away: every stored box gives its items back to the
    // pool, leaves the delivery manager's registry and is destroyed with its
    // labels.
    void ReleaseBoxes();
    ShelfCompartment* GetCompartment() const { return compartment.Get(); }
protected:
    // Nothing to do in a frame while neither lerping nor moved.
    bool RestsWhenStill() const override { return true; }
};
