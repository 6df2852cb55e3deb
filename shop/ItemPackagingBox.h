#pragma once
// ItemPackagingBox: the cardboard box ordered stock arrives in. It holds items
// of one item type in its own compartment (itemCompartment), opens and closes
// its lid (0.85 s, during which open and close requests are dropped), moves
// items one at a time between itself and a shelf compartment in either
// direction, and can be stored, closed, on a warehouse compartment.
//
// Lid: closed, the box's labels show what it holds and its items are hidden;
// open, the items show and the labels hide. The first opening lays the items
// out again from the far end of the box's grid.
//
// Moving items (PutIntoCompartment / TakeFromCompartment): every refusal is a
// warning shown to the player only (workers get none) and changes nothing,
// except that a full box (BoxNoSlot) also hides its labels. A box never holds
// more items than its compartment has slots.
//
// An emptied box keeps its item type until it takes items from a compartment
// of another type, and then takes that type.
//
// Stored on a warehouse compartment the box is closed, its labels hidden, and
// it is usable only while that shelf is (not moved, not boxed). Its stored
// shelf and compartment numbers are what a save records.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shop/CarriableBoxBase.h"
#include "shop/ItemType.h"

namespace engine {
class GameObject;
}

class ShelfCompartment;

class ItemPackagingBox : public CarriableBoxBase {
    ENGINE_COMPONENT(ItemPackagingBox)

    // Length of the lid animation; open and close requests are dropped meanwhile.
    static constexpr float kLidToggleSeconds = 0.85f;

    // --- designer values --------------------------------------------------------------
    bool isBigBox = false;
    bool isStoredOnShelf = false;
    engine::Ref<ShelfCompartment> itemCompartment;  // the box's own compartment, holding its items
    engine::Ref<engine::GameObject> staticModel;    // shown while the lid is not animating
    engine::Ref<engine::GameObject> animatedModel;  // shown during the lid animation
    engine::Ref<engine::GameObject> closedObjectA;  // shown only while closed
    engine::Ref<engine::GameObject> openObjectA;    // shown only while open
    engine::Ref<engine::GameObject> closedObjectB;
    engine::Ref<engine::GameObject> openObjectB;

    // --- run-time state ----------------------------------------------------------------
    ItemType itemType = ItemType::None;
    bool isOpen = false;
    bool isToggling = false;
    bool gridBuilt = false;       // the grid was rebuilt on the first opening
    bool openedByPlayer = false;  // workers leave such boxes alone
    int storedShelfIndex = 0;
    int storedCompartmentIndex = 0;
    engine::Ref<ShelfCompartment> storedCompartment;

    // Creation hook: the base hook, registration with the delivery manager,
    // and the models and lid objects set for the current lid state.
    void Awake() override;
    // A lid animation cut short by a deactivation is finished here.
    void OnEnable() override;

    // --- box operations ---------------------------------------------------------------------
    void PickUp(bool isPlayer, engine::Transform* holdItemPos) override;
    void Throw(bool isPlayer) override;
    void Drop(bool isPlayer) override;
    void ToggleOpen() override { SetOpen(!isOpen, true); }
    bool IsOpen() const override { return isOpen && !isToggling; }
    void SetUpPriceTags() override;
    void SetLabelsVisible(bool isVisible) override;
    void PutItemFromBox(bool isPlayer, ShelfCompartment* targetItemCompartment) override {
        PutIntoCompartment(isPlayer, targetItemCompartment);
    }
    void TakeItemIntoBox(bool isPlayer, ShelfCompartment* targetItemCompartment) override {
        TakeFromCompartment(isPlayer, targetItemCompartment);
    }
    void OnLerpFinished() override;
    bool IsUsable() const override;
    void OnDestroyed() override;

    // --- own operations --------------------------------------------------------------------
    // A new box from the delivery: labels made, typed, filled from the far end
    // with min(amount, slots) items (none for amount <= 0, labels hidden then).
    void FillBox(ItemType fillItemType, int amount);
    void SetOpen(bool open, bool isPlayer);
    // Into a warehouse compartment: stores the whole closed box. Into an item
    // compartment: one item out of the open box (a closed box is only opened,
    // for the player). Nothing while the box is still flying.
    void PutIntoCompartment(bool isPlayer, ShelfCompartment* targetItemCompartment);
    // One item from an item compartment into the open box (a closed box is
    // only opened, for the player).
    void TakeFromCompartment(bool isPlayer, ShelfCompartment* targetItemCompartment);
    bool IsNotOpenedByPlayer() const { return !openedByPlayer; }
    // Re-reads the stored shelf and compartment numbers (shelves renumbered).
    void RefreshStorageIndices();
    int GetStoredShelfIndex() const { return storedShelfIndex; }
    int GetStoredCompartmentIndex() const { return storedCompartmentIndex; }
    ShelfCompartment* GetStoredCompartment() const { return storedCompartment.Get(); }
    ItemType GetItemType() const { return itemType; }
    // The number of items the box holds.
    int GetItemCount() const;

private:
    engine::Routine LidRoutine();
    void FinishToggle();
    void ApplyLidObjects();
    void ShowOpenCloseHint();
    bool HoldsTypedItems() const;

    engine::RoutineHandle lidRoutine_;
};
