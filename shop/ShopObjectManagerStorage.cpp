// The registry's storage kinds: warehouse shelves (numbered, with the saved
// numbers of their boxes kept up to date) and trash bins.
#include <algorithm>

#include "engine/core/Transform.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/RefListOps.h"
#include "shop/ShopObjectManager.h"
#include "shop/TrashBin.h"
#include "shop/WarehouseShelf.h"

using reflist::AddOnce;
using reflist::DestroyEach;
using reflist::DropDead;
using reflist::RemoveAll;

namespace {

// Keeps each shelf's index equal to its position in the list, without gaps. Dead references have
// to go first, because the loop uses every entry unchecked. If shelf 1 of 0, 1 and 2 is removed,
// the old 2 becomes 1.
void Renumber(std::vector<engine::Ref<WarehouseShelf>>& shelves) {
    shelves.erase(
        std::remove_if(shelves.begin(), shelves.end(), [](const engine::Ref<WarehouseShelf>& r) { return !r; }),
        shelves.end());
    for (size_t i = 0; i < shelves.size(); ++i) shelves[i]->SetIndex(static_cast<int>(i));
}

// Has each stored box update its saved indices. Must run after Renumber, or the boxes would pick
// up the old shelf numbers. The cast skips empty references and stored objects that are not item
// boxes.
void RefreshStoredBoxes(const std::vector<engine::Ref<WarehouseShelf>>& shelves) {
    for (const engine::Ref<WarehouseShelf>& shelfRef : shelves)
        if (const WarehouseShelf* shelf = shelfRef.Get())
            for (const engine::Ref<ShelfCompartment>& c : shelf->GetCompartments())
                if (const ShelfCompartment* compartment = c.Get())
                    for (const engine::Ref<InteractableObject>& boxRef : compartment->GetStoredBoxes())
                        if (auto* box = dynamic_cast<ItemPackagingBox*>(boxRef.Get())) box->RefreshStorageIndices();
}

}  // namespace

void ShopObjectManager::AddWarehouseShelf(WarehouseShelf* shelf) {
    if (ShopObjectManager* r = Registry()) {
        AddOnce(r->warehouseShelves, shelf);
        // Gives the new shelf its index before the call returns.
        Renumber(r->warehouseShelves);
    }
}

// The order matters: take the shelf out, close the gap in the numbers, then update the boxes on
// the shelves that moved up.
void ShopObjectManager::RemoveWarehouseShelf(WarehouseShelf* shelf) {
    if (ShopObjectManager* r = Existing()) {
        RemoveAll(r->warehouseShelves, shelf);
        Renumber(r->warehouseShelves);
        RefreshStoredBoxes(r->warehouseShelves);
    }
}

void ShopObjectManager::AddTrashBin(TrashBin* trashBin) {
    if (ShopObjectManager* r = Registry()) AddOnce(r->trashBins, trashBin);
}

void ShopObjectManager::RemoveTrashBin(TrashBin* trashBin) {
    if (ShopObjectManager* r = Existing()) RemoveAll(r->trashBins, trashBin);
}

// Collects, in index order, the usable shelves that have a compartment for this item and box size.
// An empty result covers both no match and no registry.
std::vector<WarehouseShelf*> ShopObjectManager::GetWarehouseShelvesForBox(ItemType itemType, bool isBigBox,
                                                                          bool ignoreNoneType) {
    std::vector<WarehouseShelf*> found;
    ShopObjectManager* r = Registry();
    if (!r) return found;
    for (const engine::Ref<WarehouseShelf>& ref : r->warehouseShelves) {
        WarehouseShelf* shelf = ref.Get();
        if (shelf && shelf->IsUsable() && shelf->GetCompartmentForBox(itemType, isBigBox, ignoreNoneType))
            found.push_back(shelf);
    }
    return found;
}

// Compares straight-line distances, not walking routes. Null means that no usable bin stands
// closer than 10000 units.
TrashBin* ShopObjectManager::FindNearestTrashBin(const engine::Vector3& pos) {
    ShopObjectManager* r = Registry();
    if (!r) return nullptr;
    TrashBin* best = nullptr;
    float bestDistance = 10000.0f;
    for (const engine::Ref<TrashBin>& ref : r->trashBins) {
        TrashBin* bin = ref.Get();
        if (!bin || !bin->IsUsable()) continue;
        const float distance = engine::Distance(bin->transform().position(), pos);
        // Strict, so of two bins equally far away the one earlier in the list wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = bin;
        }
    }
    return best;
}

void ShopObjectManager::DestroyAllWarehouseShelves() {
    ShopObjectManager* r = Registry();
    if (!r) return;
    // Walks a copy, so a shelf that leaves the registered list during OnDestroyed does not upset
    // the loop. Going from the last to the first means that such a removal leaves the indices of
    // the remaining shelves unchanged.
    const std::vector<engine::Ref<WarehouseShelf>> shelves = r->warehouseShelves;
    for (auto it = shelves.rbegin(); it != shelves.rend(); ++it)
        if (WarehouseShelf* shelf = it->Get()) shelf->OnDestroyed();
}
