/*
 * Gathers a shelf's compartments, gives their labels displays, and answers where an item can be
 * put or bought. Init builds the compartment list that the queries and LoadCompartments walk, so
 * before it has run the queries see a shelf with no compartments. The two placement queries share
 * AcceptsItem and so agree on what fits. Dead references are skipped but keep their place in the
 * list, which keeps saved records lined up with their compartments.
 */
#include "shop/ItemShelf.h"

#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "checkout/ShelfPriceTag.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"

namespace {

bool Contains(const std::vector<ItemType>& list, ItemType type) {
    for (ItemType t : list)
        if (t == type) return true;
    return false;
}

// With ignoreNoneType false, an empty compartment passes whatever type it still carries: one of
// type A with 0 of 6 accepts B. With it true, only a matching type with room passes, so that
// compartment is refused for B, and one of type B passes at 5 of 6 but not at 6 of 6.
bool AcceptsItem(const ShelfCompartment& c, ItemType itemType, bool ignoreNoneType) {
    if (!ignoreNoneType && (c.itemType == ItemType::None || c.itemCount <= 0)) return true;
    return c.itemType == itemType && c.itemCount < c.capacity;
}

}  // namespace

void ItemShelf::Awake() { ShopObjectManager::AddItemShelf(this); }

void ItemShelf::Init() {
    // A second run would append every compartment again and spawn a second set of displays.
    if (isInitialised) return;
    InteractableObject::Init();
    for (const engine::Ref<engine::Transform>& rowRef : compartmentRows)
        if (engine::Transform* row = rowRef.Get())
            for (engine::Transform* child : row->children())
                if (ShelfCompartment* c = child->gameObject().GetComponent<ShelfCompartment>())
                    compartments.push_back(c);

    PriceTagManager* tags = PriceTagManager::Instance();
    engine::GameObject* holder = tags ? tags->CreateTagHolder(transform()) : nullptr;
    if (holder) companionObject = &holder->transform();
    for (const engine::Ref<ShelfCompartment>& ref : compartments) {
        ShelfCompartment* c = ref.Get();
        if (!c) continue;
        // Copied before AttachToShelf, so the compartment already knows whether it has labels when
        // it is attached.
        c->noPriceTags = noPriceTags;
        c->AttachToShelf(this);
        if (noPriceTags) continue;
        for (const engine::Ref<ShelfPriceTag>& tagRef : c->priceTags) {
            ShelfPriceTag* tag = tagRef.Get();
            if (!tag) continue;
            if (holder)
                if (PriceTagDisplay* display = tags->SpawnItemShelfPriceTag(holder->transform(), tag->transform())) {
                    priceTagDisplays.push_back(display);
                    tag->display = display;
                }
            // Hidden even when no display could be made.
            tag->SetVisible(false);
        }
    }
}

// The tag holder does not follow by itself, so its position and rotation are copied each frame of
// a move; otherwise the labels would stay at the old spot.
void ItemShelf::LateUpdate() {
    if (!isMoving) return;
    if (engine::Transform* companion = companionObject.Get())
        companion->SetPositionAndRotation(transform().position(), transform().rotation());
}

void ItemShelf::OnDestroyed() {
    // Keeps a repeated call from leaving the registry twice.
    if (IsDestroyHandled()) return;
    ShopObjectManager::RemoveItemShelf(this);
    InteractableObject::OnDestroyed();
}

bool ItemShelf::HasAnyItem() const {
    for (const engine::Ref<ShelfCompartment>& ref : compartments)
        if (const ShelfCompartment* c = ref.Get(); c && c->itemCount > 0) return true;
    return false;
}

bool ItemShelf::HasFreeCompartment() const {
    for (const engine::Ref<ShelfCompartment>& ref : compartments)
        if (const ShelfCompartment* c = ref.Get())
            if (c->itemType == ItemType::None || c->itemCount < c->capacity) return true;
    return false;
}

bool ItemShelf::HasAnyItemType(const std::vector<ItemType>& itemTypeList) const {
    if (itemTypeList.empty()) return true;
    for (const engine::Ref<ShelfCompartment>& ref : compartments)
        if (const ShelfCompartment* c = ref.Get(); c && Contains(itemTypeList, c->itemType)) return true;
    return false;
}

ShelfCompartment* ItemShelf::GetCompartmentForItem(ItemType itemType, bool ignoreNoneType) const {
    for (const engine::Ref<ShelfCompartment>& ref : compartments)
        if (ShelfCompartment* c = ref.Get(); c && AcceptsItem(*c, itemType, ignoreNoneType)) return c;
    return nullptr;
}

std::vector<ShelfCompartment*> ItemShelf::GetCompartmentsForItem(ItemType itemType, bool ignoreNoneType) const {
    std::vector<ShelfCompartment*> found;
    for (const engine::Ref<ShelfCompartment>& ref : compartments)
        if (ShelfCompartment* c = ref.Get(); c && AcceptsItem(*c, itemType, ignoreNoneType)) found.push_back(c);
    return found;
}

// One pass fills both lists. If nothing listed is in stock, the choice falls back to all live
// compartments, so the caller may receive an empty one or one of another type and has to check it.
ShelfCompartment* ItemShelf::PickCompartmentToBuyFrom(const std::vector<ItemType>& targetBuyItemList) const {
    std::vector<ShelfCompartment*> live;
    std::vector<ShelfCompartment*> candidates;
    for (const engine::Ref<ShelfCompartment>& ref : compartments) {
        ShelfCompartment* c = ref.Get();
        if (!c) continue;
        live.push_back(c);
        if (c->itemCount > 0 && (targetBuyItemList.empty() || Contains(targetBuyItemList, c->itemType)))
            candidates.push_back(c);
    }
    const std::vector<ShelfCompartment*>& from = candidates.empty() ? live : candidates;
    if (from.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: with 3 compartments the index must be 0, 1 or
    // 2.
    return from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

void ItemShelf::LoadCompartments(const std::vector<CompartmentSaveData>& itemTypeAmountList) {
    // The list is empty until Init has run, and without it no record would find a compartment. On
    // a shelf already set up the call does nothing.
    Init();
    // Stops at the shorter list: with 4 compartments and 3 records, the fourth is left as it is.
    for (size_t n = 0; n < compartments.size() && n < itemTypeAmountList.size(); ++n) {
        ShelfCompartment* c = compartments[n].Get();
        if (!c) continue;
        const CompartmentSaveData& record = itemTypeAmountList[n];
        if (!c->SetItemType(record.itemType)) continue;
        // The order matters: type first, then the grid, then the items that fill its slots.
        c->RebuildSlotGrid();
        c->SpawnItems(record.amount, true);
    }
}
