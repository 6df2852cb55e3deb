/*
 * Runs one shelf compartment, which holds either loose items or boxes of items and uses the same
 * count, type and slots for both. The item type, or the box size, sets the cell size;
 * RebuildSlotGrid turns that into columns, rows, layers and a capacity and moves the slot
 * transforms into place. Items and boxes are then listed in order, and the count picks the next
 * slot. Taking the last one out may reset the type, and adding or removing also updates the price
 * tags.
 */
#include "shop/ShelfCompartment.h"

#include <algorithm>

#include "checkout/ShelfPriceTag.h"
#include "core/AudioLoader.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "shop/GameDataCatalog.h"
#include "shop/InteractableObject.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopTemplates.h"
#include "shop/WarehouseShelf.h"

namespace {

bool IsItemTypeInRange(ItemType type) {
    const int value = static_cast<int>(type);
    return type == ItemType::None || (value >= 0 && value < kItemTypeCount);
}

// round(base / cell) with halves to even; 0 for a cell that is not positive.
int GridCount(float base, float cell) {
    if (!(cell > 0.0f)) return 0;
    const float ratio = engine::RoundToEven(base / cell);
    if (!(ratio > 0.0f)) return 0;
    // The cap comes before the cast, since converting a float too large for int is undefined. It
    // also keeps the product of three counts at 10^18 or less, which fits the long long in
    // RebuildSlotGrid.
    return ratio > 1.0e6f ? 1000000 : static_cast<int>(ratio);
}

}  // namespace

void ShelfCompartment::Awake() {
    slots.clear();
    if (engine::Transform* root = slotRoot.Get())
        for (engine::Transform* child : root->children()) slots.push_back(child);
}

engine::Transform* ShelfCompartment::SlotAt(int n) const {
    if (n < 0 || n >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<size_t>(n)].Get();
}

engine::Transform* ShelfCompartment::GetItemParent() const { return itemParent.Get(); }

// --- item type and grid ---------------------------------------------------------------

ItemType ShelfCompartment::AssignItemType(ItemType newType) {
    // The type is fixed while anything is held. The return value is the type now in force, so a
    // caller finds out about a refusal by comparing it with what it asked for.
    if (itemCount <= 0) {
        engine::Log::Infof("{} assigned item type {}", gameObject().name(), ItemTypeName(newType));
        if (SetItemType(newType)) RebuildSlotGrid();
    }
    return itemType;
}

// Clears the type but not the grid: columns, capacity and slotPositions stay as they were until
// the next RebuildSlotGrid.
void ShelfCompartment::ResetTypeFields() {
    itemType = ItemType::None;
    slotScaleBonus = 0.0f;
    cellX = cellY = cellZ = 1.0f;
    itemOffset = 0.0f;
    itemIsDoubleHeight = false;
}

// Sets the type's measures without laying out the slots again. AssignItemType does that
// afterwards, while AddBox does not, and so the layout made for the box size stays in force.
bool ShelfCompartment::SetItemType(ItemType newType) {
    if (!IsItemTypeInRange(newType)) {
        engine::Log::Errorf("{}: item type {} is not an item type, refused", gameObject().name(),
                            static_cast<int>(newType));
        return false;
    }
    if (newType == ItemType::None) {
        ResetTypeFields();
    } else {
        itemType = newType;
        const PartInfo info = GameDataCatalog::GetItemData(newType);
        cellX = info.cellSize.x;
        cellY = info.cellSize.y;
        cellZ = info.cellSize.z;
        itemIsDoubleHeight = info.isDoubleHeight;
        if (useItemPlacement) {
            itemOffset = info.placementOffset;
            slotScaleBonus = info.slotScaleBonus;
        }
        UpdateLabelItemType(ItemType::None);
    }
    SetLabelsVisible(itemType != ItemType::None);
    return true;
}

void ShelfCompartment::RebuildSlotGrid() {
    engine::Transform* origin = gridOrigin.Get();
    auto extent = [origin](const engine::Ref<engine::Transform>& end) {
        const engine::Transform* e = end.Get();
        return (origin && e) ? engine::Distance(e->position(), origin->position()) : 0.0f;
    };
    width = extent(widthEnd);
    depth = extent(depthEnd);
    height = extent(heightEnd);

    const bool doubleHeight = itemIsDoubleHeight && honourDoubleHeight;
    columns = GridCount(static_cast<float>(baseColumns), cellX);
    rows = GridCount(static_cast<float>(baseRows), cellY);
    layers = GridCount(static_cast<float>(baseLayers), doubleHeight ? 2.0f * cellZ : cellZ);
    const long long cells = static_cast<long long>(columns) * rows * layers;
    capacity = static_cast<int>(std::min<long long>(cells, static_cast<long long>(slots.size())));

    slotPositions.clear();
    // A capacity above 0 means that no count is 0, so the divisions below can't divide by zero.
    // Without an origin the list stays empty and SpawnItems places nothing, even if the capacity
    // isn't 0.
    if (!origin || capacity <= 0) return;
    const engine::Vector3 base = origin->position();
    const engine::Vector3 right = origin->right();
    const engine::Vector3 forward = origin->forward();
    const engine::Vector3 stack = stackUpward ? origin->up() : -origin->up();
    // The step is multiplied by 2i + 1 below. At height 1.2, two normal layers get a step of 0.3
    // and sit at 0.3 and 0.9, the middle of each. A double-height item gets the whole share: a
    // single layer sits at 1.2, not 0.6.
    const float layerStep =
        doubleHeight ? height / static_cast<float>(layers) : height / static_cast<float>(layers) * 0.5f;
    // itemOffset is in local units, so it is scaled to world size. It is taken off along the
    // stacking direction, so a positive value lowers slots that stack upward and raises those that
    // stack downward.
    const float lift = itemOffset * transform().lossyScale().y;
    // Columns run fastest, then rows, then layers, so slot n lies in column n % columns.
    // SetItemCulling depends on this order when it divides by columns.
    for (int i = 0; i < layers; ++i)
        for (int j = 0; j < rows; ++j)
            for (int k = 0; k < columns; ++k) {
                if (static_cast<int>(slotPositions.size()) >= capacity) break;
                // Odd multiples of half a cell give cell centres: a width of 1.2 in 4 columns
                // gives 0.15, 0.45, 0.75 and 1.05, measured against the origin's right.
                slotPositions.push_back(
                    base - right * (width / static_cast<float>(columns) * 0.5f * static_cast<float>(2 * k + 1)) +
                    forward * (depth / static_cast<float>(rows) * 0.5f * static_cast<float>(2 * j + 1)) +
                    stack * (layerStep * static_cast<float>(2 * i + 1) - lift));
            }
    const engine::Quaternion rotation = origin->rotation();
    const engine::Vector3 scale(1.0f + slotScaleBonus);
    for (size_t n = 0; n < slotPositions.size(); ++n) {
        if (engine::Transform* slot = slots[n].Get()) {
            slot->SetPositionAndRotation(slotPositions[n], rotation);
            slot->set_localScale(scale);
        }
    }
}

// --- item mode ----------------------------------------------------------------------------

engine::Transform* ShelfCompartment::GetNextFreeSlot() const { return HasFreeSlot() ? SlotAt(itemCount) : nullptr; }

engine::Transform* ShelfCompartment::GetReverseFreeSlot() const {
    return HasFreeSlot() ? SlotAt(capacity - 1 - itemCount) : nullptr;
}

// The list, the count and the tags change here, but the item isn't moved. A caller that wants the
// item's slot has to ask for it first, because adding raises the count that GetNextFreeSlot uses.
bool ShelfCompartment::AddItem(ShopItem* item, bool addToFront) {
    if (!item) return false;
    if (!HasFreeSlot()) {
        engine::Log::Warningf("{}: no free slot for {}", gameObject().name(), item->gameObject().name());
        return false;
    }
    if (item->itemType != itemType) {
        engine::Log::Warningf("{}: holds {}, refused {} of type {}", gameObject().name(), ItemTypeName(itemType),
                              item->gameObject().name(), ItemTypeName(item->itemType));
        return false;
    }
    if (std::find(items.begin(), items.end(), engine::Ref<ShopItem>(item)) != items.end()) {
        engine::Log::Warningf("{}: already holds {}", gameObject().name(), item->gameObject().name());
        return false;
    }
    if (addToFront)
        items.insert(items.begin(), item);
    else
        items.push_back(item);
    itemCount = static_cast<int>(items.size());
    UpdateAmountLabels();
    UpdatePriceLabels();
    return true;
}

void ShelfCompartment::RemoveItem(ShopItem* item) {
    if (!item) return;
    auto it = std::find(items.begin(), items.end(), engine::Ref<ShopItem>(item));
    if (it == items.end()) return;
    items.erase(it);
    itemCount = static_cast<int>(items.size());
    ApplyEmptyRule();
    UpdateAmountLabels();
}

// The entry is removed even if its item no longer exists; the result is then null although the
// list wasn't empty.
ShopItem* ShelfCompartment::TakeItem(bool getLastItem) {
    if (items.empty()) return nullptr;
    auto it = getLastItem ? items.end() - 1 : items.begin();
    ShopItem* item = it->Get();
    items.erase(it);
    itemCount = static_cast<int>(items.size());
    ApplyEmptyRule();
    UpdateAmountLabels();
    return item;
}

ShopItem* ShelfCompartment::GetLastItem() const { return items.empty() ? nullptr : items.back().Get(); }

ShopItem* ShelfCompartment::GetFirstItem() const { return items.empty() ? nullptr : items.front().Get(); }

void ShelfCompartment::ApplyEmptyRule() {
    // The type survives emptying only if both the compartment and the game-wide setting say so.
    // RemoveBox comes through here too, so itemCount must be up to date before the call.
    if (itemCount > 0 || (keepTypeWhenEmpty && GameBuilder::keepEmptyCompartmentType)) return;
    ResetTypeFields();
    SetLabelsVisible(false);
}

void ShelfCompartment::ClearItemType(bool playSound) {
    if (itemCount > 0) return;
    if (playSound) AudioLoader::PlayConfirmSound();
    ResetTypeFields();
    SetLabelsVisible(false);
}

void ShelfCompartment::SpawnItems(int amount, bool spawnFromFront) {
    const ShopTemplates::ItemVisual visual = ShopTemplates::GetItemVisual(itemType);
    // Slots are handed out from the chosen end without regard to items already listed, so the call
    // expects an empty compartment. Asking for 30 with 24 positions gives 24.
    const int count = std::clamp(amount, 0, static_cast<int>(slotPositions.size()));
    engine::Transform* parent = itemParent.Get() ? itemParent.Get() : &transform();
    const engine::Quaternion rotation = gridOrigin ? gridOrigin->rotation() : transform().rotation();
    for (int n = 0; n < count; ++n) {
        // From the back with a capacity of 10, 3 items go to slots 9, 8 and 7. Each is inserted at
        // the front of the list, which therefore reads 7, 8, 9 and follows slot order just as it
        // does when filled from the front.
        engine::Transform* slot = SlotAt(spawnFromFront ? n : capacity - 1 - n);
        if (!slot) break;
        ShopItem* item = ShopItemPool::TakeItem(parent);
        if (!item) break;
        item->SetupItem(visual.mesh, visual.material, itemType, visual.meshSecondary, visual.materialSecondary);
        engine::Transform& t = item->transform();
        t.SetPositionAndRotation(slot->position(), rotation);
        t.set_localScale(slot->localScale());
        item->gameObject().SetActive(true);
        if (spawnFromFront)
            items.push_back(item);
        else
            items.insert(items.begin(), item);
    }
    itemCount = static_cast<int>(items.size());
    UpdateAmountLabels();
    UpdatePriceLabels();
}

// Pairs list and slots from the same end: from the back, 3 items in a capacity of 10 put the last
// item in slot 9 and the first in slot 7. Rotation and scale are left alone.
void ShelfCompartment::RepositionItems(bool spawnFromFront) {
    const int count = static_cast<int>(items.size());
    for (int n = 0; n < count; ++n) {
        ShopItem* item = items[static_cast<size_t>(spawnFromFront ? n : count - 1 - n)].Get();
        engine::Transform* slot = SlotAt(spawnFromFront ? n : capacity - 1 - n);
        if (item && slot) item->transform().set_position(slot->position());
    }
}

void ShelfCompartment::SetItemCulling(bool isVisible) {
    // A compartment of up to 8 items is never thinned: nothing to do (and
    // nothing that the record below would need to know).
    if (!isVisible && (items.size() <= 8 || columns <= 0)) return;
    // Skips the work if nothing has changed since the last pass. The shared change counter is part
    // of the test because a renderer switched elsewhere would make the record out of date.
    if (culled_.applied && culled_.visible == isVisible && culled_.columns == columns &&
        culled_.enabledCount == engine::Component::enabledChangeCount() && culled_.items == items)
        return;
    if (isVisible) {
        for (const engine::Ref<ShopItem>& ref : items)
            if (ShopItem* item = ref.Get())
                if (engine::MeshRenderer* r = item->meshRenderer.Get()) r->set_enabled(true);
    } else {
        // Hides every second run of columns: with 4 columns, items 0 to 3 stay, 4 to 7 go, and 8
        // to 11 stay.
        for (size_t n = 0; n < items.size(); ++n)
            if (ShopItem* item = items[n].Get())
                if (engine::MeshRenderer* r = item->meshRenderer.Get())
                    r->set_enabled((static_cast<int>(n) / columns) % 2 == 0);
    }
    culled_.applied = true;
    culled_.visible = isVisible;
    culled_.columns = columns;
    // Read after the loops, because their own set_enabled calls can move the counter; an earlier
    // value would make the next call repeat the work.
    culled_.enabledCount = engine::Component::enabledChangeCount();
    culled_.items = items;
}

void ShelfCompartment::ReturnItemsToPool() {
    // The list is emptied before any item goes back, so a call from ReturnToPool into this
    // compartment can't disturb the loop. The type and the tags are left as they are.
    std::vector<engine::Ref<ShopItem>> held;
    held.swap(items);
    itemCount = 0;
    for (const engine::Ref<ShopItem>& ref : held)
        if (ShopItem* item = ref.Get()) item->ReturnToPool();
}

// --- box mode ------------------------------------------------------------------------------

ShelfCompartment* ShelfCompartment::BoxContents(const InteractableObject& box) {
    const auto* itemBox = dynamic_cast<const ItemPackagingBox*>(&box);
    return itemBox ? itemBox->itemCompartment.Get() : nullptr;
}

// A box can be destroyed while it is still listed, so this runs before the count is relied on or
// the front box is dereferenced. It overwrites itemCount with the number of boxes and therefore
// belongs to box mode.
void ShelfCompartment::PruneDeadBoxes() {
    storedBoxes.erase(std::remove_if(storedBoxes.begin(), storedBoxes.end(),
                                     [](const engine::Ref<InteractableObject>& b) { return !b; }),
                      storedBoxes.end());
    itemCount = static_cast<int>(storedBoxes.size());
}

// The grid is laid out again only while no box is held. Otherwise the size already in use is
// returned, which may differ from the one asked for. A big box doubles cellZ, so about half as
// many layers fit.
bool ShelfCompartment::PrepareForBoxSize(bool isBigBox) {
    PruneDeadBoxes();
    if (itemCount <= 0) {
        cellX = 4.0f;
        cellY = 4.0f;
        cellZ = isBigBox ? 2.0f : 1.0f;
        holdsBigBoxes = isBigBox;
        RebuildSlotGrid();
    }
    return holdsBigBoxes;
}

bool ShelfCompartment::AcceptsBoxOfType(ItemType boxItemType) {
    PruneDeadBoxes();
    if (storedBoxes.empty()) return true;
    const ShelfCompartment* contents = BoxContents(*storedBoxes.front().Get());
    return contents && contents->itemType == boxItemType;
}

bool ShelfCompartment::AddBox(InteractableObject* box) {
    if (!box) return false;
    PruneDeadBoxes();
    const ShelfCompartment* contents = BoxContents(*box);
    if (!contents) {
        engine::Log::Warningf("{}: {} holds no items compartment, refused", gameObject().name(),
                              box->gameObject().name());
        return false;
    }
    if (!HasFreeSlot()) {
        engine::Log::Warningf("{}: no free slot for {}", gameObject().name(), box->gameObject().name());
        return false;
    }
    if (std::find(storedBoxes.begin(), storedBoxes.end(), engine::Ref<InteractableObject>(box)) != storedBoxes.end()) {
        engine::Log::Warningf("{}: already holds {}", gameObject().name(), box->gameObject().name());
        return false;
    }
    if (!AcceptsBoxOfType(contents->itemType)) {
        engine::Log::Warningf("{}: holds other boxes, refused {}", gameObject().name(), box->gameObject().name());
        return false;
    }
    storedBoxes.push_back(box);
    itemCount = static_cast<int>(storedBoxes.size());
    // The box must already be listed, because SetItemType takes the tags' type from the stored
    // boxes.
    SetItemType(contents->itemType);
    UpdateAmountLabels();
    SetLabelsVisible(true);
    return true;
}

void ShelfCompartment::RemoveBox(InteractableObject* box) {
    if (!box) return;
    auto it = std::find(storedBoxes.begin(), storedBoxes.end(), engine::Ref<InteractableObject>(box));
    if (it == storedBoxes.end()) return;
    storedBoxes.erase(it);
    PruneDeadBoxes();
    ApplyEmptyRule();
    UpdateAmountLabels();
}

InteractableObject* ShelfCompartment::GetTopBox() {
    PruneDeadBoxes();
    return storedBoxes.empty() ? nullptr : storedBoxes.back().Get();
}

void ShelfCompartment::SortBoxes() {
    PruneDeadBoxes();
    auto countOf = [](const engine::Ref<InteractableObject>& ref) {
        const ShelfCompartment* contents = BoxContents(*ref.Get());
        return contents ? contents->itemCount : 0;
    };
    std::vector<engine::Ref<InteractableObject>> sorted;
    sorted.reserve(storedBoxes.size());
    for (const engine::Ref<InteractableObject>& box : storedBoxes) {
        const int count = countOf(box);
        // Inserting before the first entry with no more items sorts from fullest to emptiest: 3,
        // 8, 5 becomes 8, 5, 3, so GetTopBox then returns the box with 3. Boxes with equal counts
        // swap their order.
        auto at = std::find_if(sorted.begin(), sorted.end(),
                               [&](const engine::Ref<InteractableObject>& e) { return countOf(e) <= count; });
        sorted.insert(at, box);
    }
    storedBoxes = std::move(sorted);
    for (size_t n = 0; n < storedBoxes.size(); ++n)
        if (engine::Transform* slot = SlotAt(static_cast<int>(n)))
            storedBoxes[n]->transform().set_position(slot->position());
}

// --- set-up and labels ----------------------------------------------------------------------

void ShelfCompartment::AttachToShelf(ItemShelf* shelf) {
    ownerShelf = shelf;
    if (engine::Transform* stand = standPoint.Get()) {
        engine::Vector3 p = stand->position();
        p.y = 0.0f;
        stand->set_position(p);
    }
    for (const engine::Ref<ShelfPriceTag>& ref : priceTags)
        if (ShelfPriceTag* tag = ref.Get()) {
            tag->compartment = this;
            // Hidden once here; the label methods return early under noPriceTags and so don't
            // bring the tag back.
            if (noPriceTags) tag->gameObject().SetActive(false);
        }
}

void ShelfCompartment::AttachToWarehouseShelf(WarehouseShelf* shelf) {
    warehouseShelf = shelf;
    for (const engine::Ref<ShelfPriceTag>& ref : priceTags)
        if (ShelfPriceTag* tag = ref.Get()) tag->compartment = this;
}

int ShelfCompartment::GetWarehouseShelfIndex() const {
    const WarehouseShelf* shelf = warehouseShelf.Get();
    return shelf ? shelf->GetIndex() : -1;
}

void ShelfCompartment::SetLabelsVisible(bool isVisible) {
    if (noPriceTags) return;
    for (const engine::Ref<ShelfPriceTag>& ref : priceTags)
        if (ShelfPriceTag* tag = ref.Get()) tag->SetVisible(isVisible);
}

void ShelfCompartment::SetLabelsIgnoreCull(bool ignoreCull) {
    if (noPriceTags) return;
    for (const engine::Ref<ShelfPriceTag>& ref : priceTags)
        if (ShelfPriceTag* tag = ref.Get()) tag->SetIgnoreCull(ignoreCull);
}

void ShelfCompartment::RefreshLabels() {
    if (noPriceTags) return;
    for (const engine::Ref<ShelfPriceTag>& ref : priceTags)
        if (ShelfPriceTag* tag = ref.Get()) tag->Refresh();
}

void ShelfCompartment::UpdateAmountLabels() {
    if (noPriceTags) return;
    int amount = itemCount;
    if (holdsBoxes) {
        // itemCount is the number of boxes in this mode, but the tags show items: boxes holding
        // 12, 12 and 5 give 29, not 3.
        amount = 0;
        for (const engine::Ref<InteractableObject>& ref : storedBoxes)
            if (const InteractableObject* box = ref.Get())
                if (const ShelfCompartment* contents = BoxContents(*box)) amount += contents->itemCount;
    }
    for (const engine::Ref<ShelfPriceTag>& ref : priceTags)
        if (ShelfPriceTag* tag = ref.Get()) tag->SetAmount(amount);
}

void ShelfCompartment::UpdatePriceLabels() {
    if (noPriceTags || holdsBoxes) return;
    shownPrice = GameState::GetItemPrice(itemType, false);
    for (const engine::Ref<ShelfPriceTag>& ref : priceTags)
        if (ShelfPriceTag* tag = ref.Get()) tag->SetPrice(shownPrice);
}

void ShelfCompartment::UpdateLabelItemType(ItemType labelItemType) {
    if (noPriceTags) return;
    ItemType shown = itemType;
    if (holdsBoxes) {
        shown = labelItemType;
        // The first box that still exists decides. labelItemType is used when there is none, or
        // when that box has no items compartment.
        for (const engine::Ref<InteractableObject>& ref : storedBoxes)
            if (const InteractableObject* box = ref.Get()) {
                if (const ShelfCompartment* contents = BoxContents(*box)) shown = contents->itemType;
                break;
            }
    }
    for (const engine::Ref<ShelfPriceTag>& ref : priceTags)
        if (ShelfPriceTag* tag = ref.Get()) tag->SetItemType(shown);
}
