/*
 * Links a clickable slot to its compartment; clicks and release both work through that link and do
 * nothing without it.
 */
#include "shop/WarehouseBoxSlot.h"

#include <vector>

#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/WarehouseShelf.h"

void WarehouseBoxSlot::Bind(WarehouseShelf* shelf, ShelfCompartment* shelfCompartment, int slotIndex) {
    warehouseShelf = shelf;
    compartment = shelfCompartment;
    if (!shelfCompartment) return;
    shelfCompartment->index = slotIndex;
    shelfCompartment->AttachToWarehouseShelf(shelf);
}

void WarehouseBoxSlot::OnMouseButtonUp() {
    ShelfCompartment* c = compartment.Get();
    if (!c) return;
    auto* box = dynamic_cast<ItemPackagingBox*>(c->GetTopBox());
    // The cast also gives null for an empty compartment or another kind of object.
    if (!box || !box->IsLerpFinished()) return;
    engine::Transform* holdPoint = BoxPlayerLink::BoxHoldPoint();
    // Tested before anything changes, so the box stays stored when there is nowhere to hold it.
    if (!holdPoint) return;
    box->PickUp(true, holdPoint);
    c->RemoveBox(box);
}

void WarehouseBoxSlot::ReleaseBoxes() {
    ShelfCompartment* c = compartment.Get();
    if (!c) return;
    // The boxes leave the compartment as they go.
    const std::vector<engine::Ref<InteractableObject>> stored = c->GetStoredBoxes();
    // Walks its own list, which stays intact while the compartment's shrinks; references already
    // gone are skipped.
    for (const engine::Ref<InteractableObject>& ref : stored)
        if (InteractableObject* box = ref.Get()) box->OnDestroyed();
}
