/*
 * Builds a shelf out of its child objects and answers where a box may go. Init walks the rows,
 * collects compartments and box slots as parallel lists and binds slot n to compartment n, so it
 * has to run before the lookups find anything. The two searches for a box share one test,
 * TakesBox, and differ in stopping at the first match or collecting the matches. The price
 * displays hang on a separate holder, which LateUpdate brings along while the shelf is moved.
 */
#include "shop/WarehouseShelf.h"

#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "checkout/ShelfPriceTag.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"
#include "shop/WarehouseBoxSlot.h"

namespace {

// The compartment test of the box searches.
bool TakesBox(ShelfCompartment& c, ItemType itemType, bool isBigBox, bool ignoreNoneType) {
    // With ignoreNoneType false, an untyped or emptied compartment passes at once, whatever the
    // box size, and its layout is not touched.
    if (!ignoreNoneType && (c.itemType == ItemType::None || c.itemCount <= 0)) return true;
    // The order matters: PrepareForBoxSize can re-lay out an empty compartment, so it runs only
    // after the type matches and before the free slots are looked at.
    return c.itemType == itemType && c.PrepareForBoxSize(isBigBox) == isBigBox && c.HasFreeSlot();
}

}  // namespace

void WarehouseShelf::Awake() { ShopObjectManager::AddWarehouseShelf(this); }

void WarehouseShelf::Init() {
    // A second pass would append the same compartments and slots again and spawn their displays
    // twice.
    if (isInitialised) return;
    InteractableObject::Init();
    for (const engine::Ref<engine::Transform>& rowRef : compartmentRows)
        if (engine::Transform* row = rowRef.Get())
            for (engine::Transform* child : row->children()) {
                ShelfCompartment* c = child->gameObject().GetComponent<ShelfCompartment>();
                WarehouseBoxSlot* slot = child->gameObject().GetComponent<WarehouseBoxSlot>();
                // A child missing either half would break "slot n pairs with compartment n".
                if (!c || !slot) continue;
                compartments.push_back(c);
                boxSlots.push_back(slot);
            }

    PriceTagManager* tags = PriceTagManager::Instance();
    engine::GameObject* holder = tags ? tags->CreateTagHolder(transform()) : nullptr;
    if (holder) companionObject = &holder->transform();
    for (size_t n = 0; n < boxSlots.size(); ++n) {
        ShelfCompartment* c = compartments[n].Get();
        WarehouseBoxSlot* slot = boxSlots[n].Get();
        if (!c || !slot) continue;
        slot->Bind(this, c, static_cast<int>(n));
        for (const engine::Ref<ShelfPriceTag>& tagRef : c->priceTags) {
            ShelfPriceTag* tag = tagRef.Get();
            if (!tag) continue;
            if (holder)
                if (PriceTagDisplay* display =
                        tags->SpawnWarehouseShelfPriceTag(holder->transform(), tag->transform())) {
                    priceTagDisplays.push_back(display);
                    tag->display = display;
                }
            // The shelf's own label is hidden even when there is no holder or no display could be
            // spawned.
            tag->SetVisible(false);
        }
    }
}

void WarehouseShelf::LateUpdate() {
    if (!isMoving) return;
    if (engine::Transform* companion = companionObject.Get())
        companion->SetPositionAndRotation(transform().position(), transform().rotation());
}

void WarehouseShelf::OnDestroyed() {
    if (IsDestroyHandled()) return;
    ShopObjectManager::RemoveWarehouseShelf(this);
    for (const engine::Ref<WarehouseBoxSlot>& ref : boxSlots)
        if (WarehouseBoxSlot* slot = ref.Get()) slot->ReleaseBoxes();
    InteractableObject::OnDestroyed();
}

ShelfCompartment* WarehouseShelf::GetCompartment(int slotIndex) const {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(boxSlots.size())) return nullptr;
    const WarehouseBoxSlot* slot = boxSlots[static_cast<size_t>(slotIndex)].Get();
    return slot ? slot->GetCompartment() : nullptr;
}

ShelfCompartment* WarehouseShelf::GetCompartmentForBox(ItemType itemType, bool isBigBox, bool ignoreNoneType) const {
    for (const engine::Ref<ShelfCompartment>& ref : compartments)
        if (ShelfCompartment* c = ref.Get(); c && TakesBox(*c, itemType, isBigBox, ignoreNoneType)) return c;
    return nullptr;
}

std::vector<ShelfCompartment*> WarehouseShelf::GetCompartmentsForBox(ItemType itemType, bool isBigBox,
                                                                     bool ignoreNoneType) const {
    std::vector<ShelfCompartment*> found;
    // Unlike the single search, this tests every compartment, so several empty ones may be re-laid
    // out in one call.
    for (const engine::Ref<ShelfCompartment>& ref : compartments)
        if (ShelfCompartment* c = ref.Get(); c && TakesBox(*c, itemType, isBigBox, ignoreNoneType)) found.push_back(c);
    return found;
}
