#pragma once
// ShelfCompartment: one storage cell of an item shelf, a warehouse shelf or
// an item box. Every move of a product between shelf, box, hand, customer,
// workbench and cleanser goes through its add, take and free-slot operations.
//
// Item mode (holdsItems): shop items of one item type in a 3-D grid of slots
// whose size follows the item's cell size. Box mode (holdsBoxes): whole item
// boxes of one item type and one box size, fullest first. A stored box is an
// interactable object whose first compartment holds its items (the item box's
// own compartment); its item type and count are read there.
//
// Grid (RebuildSlotGrid): columns = round(baseColumns / cellX), rows =
// round(baseRows / cellY), layers = round(baseLayers / cellZ), or
// round(baseLayers / (2 cellZ)) for a double-height item when
// honourDoubleHeight; every round is to the nearest integer with halves to
// even. capacity = columns x rows x layers, never more than there are slot
// transforms. Slot n = (layer x rows + row) x columns + column; columns run
// along the origin's left side, rows along its forward axis, layers along its
// up axis (down without stackUpward).
//
// Invariants, kept by every operation: itemCount = size of items (item mode)
// or of storedBoxes (box mode); 0 <= itemCount <= capacity; all items share
// itemType. Adds that would break them (no free slot, another type, an item
// already held) are refused with a warning and answer false; removing what
// the compartment does not hold changes nothing.
//
// Empty rule (after RemoveItem, TakeItem, RemoveBox): an emptied compartment
// keeps its type when keepTypeWhenEmpty is set (the game keeps empty
// compartment types); otherwise the type is reset and the labels hidden.
//
// Item types that come from saved data are checked: SetItemType refuses a
// value outside None..Max - 1 with an error line.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "shop/ItemType.h"

namespace engine {
class Material;
class Mesh;
class Transform;
}  // namespace engine

class InteractableObject;
class ItemShelf;
class ShelfPriceTag;
class ShopItem;
class WarehouseShelf;

class ShelfCompartment : public engine::Component {
    ENGINE_COMPONENT(ShelfCompartment)

    // --- designer values -------------------------------------------------------
    engine::Ref<ItemShelf> ownerShelf;
    bool holdsItems = true;
    bool holdsBoxes = false;
    bool noPriceTags = false;
    bool keepTypeWhenEmpty = true;
    engine::Ref<engine::Transform> gridOrigin;
    engine::Ref<engine::Transform> widthEnd;
    engine::Ref<engine::Transform> depthEnd;
    engine::Ref<engine::Transform> heightEnd;
    engine::Ref<engine::Transform> slotRoot;
    engine::Ref<engine::Transform> standPoint;
    engine::Ref<engine::Transform> itemParent;
    std::vector<engine::Ref<ShopItem>> items;  // front first
    std::vector<engine::Ref<engine::Transform>> slots;
    std::vector<engine::Ref<InteractableObject>> storedBoxes;
    std::vector<engine::Ref<ShelfPriceTag>> priceTags;
    bool useItemPlacement = false;
    bool stackUpward = true;
    bool honourDoubleHeight = false;
    int baseColumns = 4;
    int baseRows = 8;
    int baseLayers = 1;

    // --- run-time state ------------------------------------------------------------
    int index = 0;
    int itemCount = 0;
    int capacity = 0;
    float width = 0.0f;
    float depth = 0.0f;
    float height = 0.0f;
    float cellX = 1.0f;
    float cellY = 1.0f;
    float cellZ = 1.0f;
    float itemOffset = 0.0f;
    float slotScaleBonus = 0.0f;
    float shownPrice = 0.0f;
    int columns = 0;
    int rows = 0;
    int layers = 0;
    ItemType itemType = ItemType::None;
    bool itemIsDoubleHeight = false;
    bool holdsBigBoxes = false;
    std::vector<engine::Vector3> slotPositions;
    engine::Ref<WarehouseShelf> warehouseShelf;  // owning warehouse shelf in box mode

    // Creation hook: slots = the children of slotRoot, in child order.
    void Awake() override;

    // --- item mode -----------------------------------------------------------------
    // An empty compartment takes the type and rebuilds its grid; returns the
    // compartment's type either way.
    ItemType AssignItemType(ItemType newType);
    bool HasFreeSlot() const { return itemCount < capacity; }
    // slots[itemCount]; null when full.
    engine::Transform* GetNextFreeSlot() const;
    // slots[capacity - 1 - itemCount] (filling from the far end); null when full.
    engine::Transform* GetReverseFreeSlot() const;
    bool AddItem(ShopItem* item, bool addToFront);
    void RemoveItem(ShopItem* item);
    // The last (or first) item, removed as by RemoveItem; null when empty.
    ShopItem* TakeItem(bool getLastItem);
    ShopItem* GetLastItem() const;
    ShopItem* GetFirstItem() const;
    // Only when empty: type reset and labels hidden.
    void ClearItemType(bool playSound);
    // Returns false (and changes nothing) for a value outside the enumeration.
    bool SetItemType(ItemType newType);
    void RebuildSlotGrid();
    // Fills the compartment with `amount` pooled items (clamped to the grid)
    // from the front slots or from the back ones.
    void SpawnItems(int amount, bool spawnFromFront);
    void RepositionItems(bool spawnFromFront);
    // Far-shelf culling: not visible hides every second row of a compartment
    // holding more than 8 items; visible shows every item.
    void SetItemCulling(bool isVisible);
    // Every item back to the item pool (the owner is being destroyed).
    void ReturnItemsToPool();

    ItemType GetItemType() const { return itemType; }
    int GetItemCount() const { return itemCount; }
    int GetCapacity() const { return capacity; }
    engine::Transform* GetItemParent() const;
    const std::vector<engine::Ref<InteractableObject>>& GetStoredBoxes() const { return storedBoxes; }
    int GetIndex() const { return index; }
    void SetIndex(int value) { index = value; }

    // --- box mode ---------------------------------------------------------------------
    // An empty compartment lays its grid out for that box size; answers
    // whether the compartment holds big boxes.
    bool PrepareForBoxSize(bool isBigBox);
    bool AcceptsBoxOfType(ItemType boxItemType);
    bool AddBox(InteractableObject* box);
    void RemoveBox(InteractableObject* box);
    InteractableObject* GetTopBox();
    // Fullest first (among equal counts the later one first); boxes moved to their slots.
    void SortBoxes();
    // The compartment holding a box's items: the item box's own compartment;
    // null for anything that is not an item box.
    static ShelfCompartment* BoxContents(const InteractableObject& box);

    // --- set-up -------------------------------------------------------------------------
    void AttachToShelf(ItemShelf* shelf);
    // Box mode: the owning warehouse shelf; every label's compartment = this.
    void AttachToWarehouseShelf(WarehouseShelf* shelf);
    // The owning warehouse shelf's index in the registry; -1 without one.
    int GetWarehouseShelfIndex() const;

    // --- labels (nothing with noPriceTags) -------------------------------------------------
    void SetLabelsVisible(bool isVisible);
    void SetLabelsIgnoreCull(bool ignoreCull);
    void RefreshLabels();
    void UpdateAmountLabels();
    void UpdatePriceLabels();
    void UpdateLabelItemType(ItemType labelItemType);

private:
    void ResetTypeFields();
    void ApplyEmptyRule();
    void PruneDeadBoxes();
    engine::Transform* SlotAt(int n) const;

    // What the last SetItemCulling applied, and the run-wide count of enabled
    // changes just after: while the verdict, the items and the columns are
    // the same and no enabled flag changed anywhere, every renderer still
    // shows what it would set.
    struct Culled {
        bool applied = false;
        bool visible = false;
        int columns = 0;
        uint64_t enabledCount = 0;
        std::vector<engine::Ref<ShopItem>> items;
    } culled_;
};
