#pragma once
// ItemShelf: placeable furniture on which products are offered for sale. Its
// compartments come from its row objects (row order, then child order; this
// order is the one saving and loading use). At Init it makes a price-tag
// holder as its companion object and one display per compartment label
// (none with noPriceTags); labels show once their compartment gets a type.
//
// Queries never fail: they answer none, false or an empty list. An item-type
// list that is empty stands for "any item".
#include <vector>

#include "shop/InteractableObject.h"
#include "shop/ItemType.h"
#include "shop/LayoutSaveData.h"

class PriceTagDisplay;
class ShelfCompartment;

class ItemShelf : public InteractableObject {
    ENGINE_COMPONENT(ItemShelf)

    bool noPriceTags = false;                                     // no labels; never offered to customers
    std::vector<engine::Ref<engine::Transform>> compartmentRows;  // children carry the compartments
    std::vector<engine::Ref<PriceTagDisplay>> priceTagDisplays;

    // Registers with the shop-object registry.
    void Awake() override;
    void Init() override;
    // While moved, the companion object follows the shelf.
    void LateUpdate() override;
    void OnDestroyed() override;

    const std::vector<engine::Ref<ShelfCompartment>>& GetCompartments() const { return compartments; }
    bool HasAnyItem() const;
    // Some compartment is untyped, or typed with room left.
    bool HasFreeCompartment() const;
    // True for an empty list; otherwise some compartment is assigned a listed
    // type, stocked or not.
    bool HasAnyItemType(const std::vector<ItemType>& itemTypeList) const;
    // The first compartment that is (unless ignoreNoneType) untyped or empty,
    // or holds itemType with room left.
    ShelfCompartment* GetCompartmentForItem(ItemType itemType, bool ignoreNoneType) const;
    std::vector<ShelfCompartment*> GetCompartmentsForItem(ItemType itemType, bool ignoreNoneType) const;
    // A random stocked compartment of a listed type (any stocked one for an
    // empty list); else a random compartment; none without compartments.
    ShelfCompartment* PickCompartmentToBuyFrom(const std::vector<ItemType>& targetBuyItemList) const;
    // Refills compartment n from record n while both exist; a record with an
    // unknown item type leaves its compartment alone.
    void LoadCompartments(const std::vector<CompartmentSaveData>& itemTypeAmountList);

protected:
    // Nothing to do in a frame while neither lerping nor moved.
    bool RestsWhenStill() const override { return true; }
};
