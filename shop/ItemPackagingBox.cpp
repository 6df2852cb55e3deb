/*
 * Takes a cardboard box through filling, opening, item-by-item transfer, storing on a warehouse
 * compartment and destruction. Lid changes go through SetOpen, which sets isOpen at once and
 * leaves the model swap and the hiding of items to FinishToggle; that is reached from the lid
 * routine, from OnEnable, or directly when no routine started. Transfers run their checks first,
 * then add to the receiver, and remove from the giver last. isStoredOnShelf links the parts: it
 * blocks requests to show labels, adds the shelf to the usability test and decides what happens
 * when a flight ends.
 */
#include "shop/ItemPackagingBox.h"

#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "checkout/ShelfPriceTag.h"
#include "core/AudioLoader.h"
#include "core/WarningPopup.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "phone_ui/TutorialManager.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/WarehouseShelf.h"

namespace {

// An unset reference, or one whose object is gone, is skipped, so a box may leave any of its model
// and lid objects empty.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* g = ref.Get()) g->SetActive(shown);
}

void Warn(bool isPlayer, WarningType warning) {
    if (isPlayer) WarningPopup::ShowWarning(warning);
}

}  // namespace

// --- creation and lid ---------------------------------------------------------------

void ItemPackagingBox::Awake() {
    CarriableBoxBase::Awake();
    RestockDeliveryManager::RegisterItemBox(this);
    SetShown(staticModel, true);
    SetShown(animatedModel, false);
    ApplyLidObjects();
}

// FinishToggle settles on isOpen, which already holds the requested state: an opening cut off
// after 0.3 s comes back as a fully open box, not a closed one.
void ItemPackagingBox::OnEnable() {
    // A deactivation stops the lid routine; without this the box would stay
    // "toggling" and refuse every later open and close.
    if (isToggling) FinishToggle();
}

void ItemPackagingBox::ApplyLidObjects() {
    SetShown(closedObjectA, !isOpen);
    SetShown(closedObjectB, !isOpen);
    SetShown(openObjectA, isOpen);
    SetShown(openObjectB, isOpen);
}

// Both tests are needed. An emptied box keeps its type, so the type alone does not prove there is
// stock to label or to store.
bool ItemPackagingBox::HoldsTypedItems() const {
    const ShelfCompartment* c = itemCompartment.Get();
    return c && c->itemType != ItemType::None && c->itemCount > 0;
}

int ItemPackagingBox::GetItemCount() const {
    const ShelfCompartment* c = itemCompartment.Get();
    return c ? c->itemCount : 0;
}

// Labels come first so that their displays exist before the type and the items arrive.
void ItemPackagingBox::FillBox(ItemType fillItemType, int amount) {
    SetUpPriceTags();
    itemType = fillItemType;
    ShelfCompartment* c = itemCompartment.Get();
    if (!c) return;
    c->gameObject().SetActive(false);
    // The type is set before the grid is rebuilt, and the grid before items are spawned into its
    // slots. gridBuilt stays false here, so the first opening still does its own layout.
    c->SetItemType(fillItemType);
    c->RebuildSlotGrid();
    c->SpawnItems(amount, false);
    if (amount <= 0) SetLabelsVisible(false);
}

// Requests made while the lid moves are dropped, not queued. The new state is not compared with
// the current one, so callers test isOpen themselves or pass its opposite, as ToggleOpen does.
void ItemPackagingBox::SetOpen(bool open, bool isPlayer) {
    if (isToggling) return;
    isToggling = true;
    SetShown(staticModel, false);
    SetShown(animatedModel, true);
    lidRoutine_ = StartRoutine(LidRoutine());
    // An inactive box runs no routine: its lid snaps to the new state.
    if (!lidRoutine_) isToggling = false;

    isOpen = open;
    engine::Animation* lid = lidAnimation.Get();
    ShelfCompartment* c = itemCompartment.Get();
    if (isOpen) {
        if (lid) lid->Play("Open");
        SetLabelsVisible(false);
        // Runs once per box: later openings keep the places that items have been moved into since.
        if (!gridBuilt && c) {
            gridBuilt = true;
            c->RebuildSlotGrid();
            c->RepositionItems(false);
        }
        // The items appear as soon as the lid starts to open. On closing they stay active until
        // FinishToggle, so they do not vanish while the box can still be seen into.
        if (c) c->gameObject().SetActive(true);
        if (isPlayer) {
            openedByPlayer = true;
            AudioLoader::PlaySfx("SFX_BoxOpen", 0.5f, 1.0f);
        }
    } else {
        if (lid) lid->Play("Close");
        // The labels wait the full 0.85 s so that they come back on a shut box; an empty box gets
        // none.
        if (HoldsTypedItems()) SetLabelsVisibleAfter(kLidToggleSeconds, true);
        openedByPlayer = false;
        if (isPlayer) AudioLoader::PlaySfx("SFX_BoxClose", 0.5f, 1.0f);
    }
    if (isPlayer) ShowOpenCloseHint();
    // True only when no routine was started. It has to come last, because FinishToggle reads the
    // isOpen set above and would otherwise settle the old state.
    if (!isToggling) FinishToggle();
}

engine::Routine ItemPackagingBox::LidRoutine() {
    co_await engine::Wait(kLidToggleSeconds);
    FinishToggle();
}

void ItemPackagingBox::FinishToggle() {
    isToggling = false;
    if (!isOpen)
        if (ShelfCompartment* c = itemCompartment.Get()) c->gameObject().SetActive(false);
    SetShown(staticModel, true);
    SetShown(animatedModel, false);
    ApplyLidObjects();
}

// Both hints are removed before one is shown, so the player never sees the open and close hints
// together.
void ItemPackagingBox::ShowOpenCloseHint() {
    BoxPlayerLink::HideHint(GameAction::OpenBox);
    BoxPlayerLink::HideHint(GameAction::CloseBox);
    BoxPlayerLink::ShowHint(isOpen ? GameAction::CloseBox : GameAction::OpenBox, false, false);
}

// --- carrying --------------------------------------------------------------------------

void ItemPackagingBox::PickUp(bool isPlayer, engine::Transform* holdItemPos) {
    if (isBusy) return;
    CarriableBoxBase::PickUp(isPlayer, holdItemPos);
    // Cleared before the labels are requested, since SetLabelsVisible ignores a request to show
    // them while the box counts as stored.
    isStoredOnShelf = false;
    if (!isOpen && HoldsTypedItems()) SetLabelsVisible(true);
    if (isPlayer) {
        ShowOpenCloseHint();
        TutorialManager::AddTaskProgress(TutorialTaskCondition::PickupBox, 1.0f);
        // Holds for as long as the player carries the box; Throw, Drop and OnDestroyed each switch
        // it off again.
        if (ShelfCompartment* c = itemCompartment.Get()) c->SetLabelsIgnoreCull(true);
    }
}

void ItemPackagingBox::Throw(bool isPlayer) {
    CarriableBoxBase::Throw(isPlayer);
    if (ShelfCompartment* c = itemCompartment.Get()) c->SetLabelsIgnoreCull(false);
}

void ItemPackagingBox::Drop(bool isPlayer) {
    CarriableBoxBase::Drop(isPlayer);
    if (ShelfCompartment* c = itemCompartment.Get()) c->SetLabelsIgnoreCull(false);
}

// --- labels ------------------------------------------------------------------------------

void ItemPackagingBox::SetUpPriceTags() {
    // Read before the base call, which can create the companion object. On a repeated call it is
    // already set, and the early return below keeps each tag from getting a second display.
    const bool madeBefore = static_cast<bool>(companionObject);
    CarriableBoxBase::SetUpPriceTags();
    engine::Transform* holder = companionObject.Get();
    ShelfCompartment* c = itemCompartment.Get();
    if (madeBefore || !holder || !c) return;
    PriceTagManager* tags = PriceTagManager::Instance();
    for (const engine::Ref<ShelfPriceTag>& ref : c->priceTags) {
        ShelfPriceTag* tag = ref.Get();
        if (!tag) continue;
        if (tags)
            if (PriceTagDisplay* display = tags->SpawnItemBoxPriceTag(*holder, tag->transform()))
                tag->display = display;
        tag->SetVisible(true);
    }
}

void ItemPackagingBox::SetLabelsVisible(bool isVisible) {
    // A stored box's stock shows on the shelf's own labels.
    if (isVisible && isStoredOnShelf) return;
    ShelfCompartment* c = itemCompartment.Get();
    if (!c) return;
    for (const engine::Ref<ShelfPriceTag>& ref : c->priceTags)
        if (ShelfPriceTag* tag = ref.Get()) tag->SetVisible(isVisible);
}

// --- moving items and storing -----------------------------------------------------------

void ItemPackagingBox::PutIntoCompartment(bool isPlayer, ShelfCompartment* target) {
    if (!IsLerpFinished()) return;
    ShelfCompartment* own = itemCompartment.Get();
    if (!own || target == own) return;

    if (target && target->holdsBoxes) {
        if (!HoldsTypedItems()) return Warn(isPlayer, WarningType::CannotStoreEmptyBox);
        // The size is settled before slots are counted, but a mismatch is reported after a lack of
        // room: a full shelf holding the other size gives ShelfNoSlot.
        const bool sameSize = target->PrepareForBoxSize(isBigBox) == isBigBox;
        if (!target->HasFreeSlot()) return Warn(isPlayer, WarningType::ShelfNoSlot);
        if (!sameSize) return Warn(isPlayer, WarningType::CannotMixDifferentBoxSizes);
        if (!target->AcceptsBoxOfType(itemType)) return Warn(isPlayer, WarningType::ShelfWrongItemType);
        if (isOpen) {
            // The box may still be opening. Without stopping the routine and clearing isToggling,
            // SetOpen would drop the close request and an open box would be stored.
            StopRoutine(lidRoutine_);
            isToggling = false;
            SetOpen(false, isPlayer);
        }
        // Fetched before AddBox, so it is the free slot that the check above found and not the one
        // after this box.
        engine::Transform* slot = target->GetNextFreeSlot();
        if (!target->AddBox(this)) return;
        LerpToTarget(slot, target->GetItemParent());
        SetLabelsVisible(false);
        if (engine::Transform* box = placementBox.Get()) box->gameObject().SetActive(false);
        isStoredOnShelf = true;
        // PickUp returns at once while isBusy is set, so it is cleared to let the stored box be
        // taken again.
        isBusy = false;
        storedShelfIndex = target->GetWarehouseShelfIndex();
        storedCompartment = target;
        storedCompartmentIndex = target->index;
        if (isPlayer) {
            BoxPlayerLink::ReleaseBox();
            AudioLoader::PlayPopupLow(1.0f, 1.0f);
        }
        return;
    }

    // From here on the target is no storage place, so the old link is dropped, even when there is
    // no target at all.
    storedCompartment.Reset();
    if (!target) return;
    if (!isOpen) {
        if (isPlayer) SetOpen(true, true);
        return;
    }
    if (!target->holdsItems) return Warn(isPlayer, WarningType::CanOnlyStoreBoxOnThisShelf);

    if (own->itemCount <= 0) return Warn(isPlayer, WarningType::BoxNoItem);
    // Noted before the transfer, because the take hint is renewed only when the count goes from 0
    // to 1.
    const bool targetWasEmpty = target->itemCount <= 0;
    const ItemType targetType = target->AssignItemType(itemType);
    if (!target->HasFreeSlot()) return Warn(isPlayer, WarningType::ShelfNoSlot);
    if (targetType != itemType) return Warn(isPlayer, WarningType::ShelfWrongItemType);

    ShopItem* item = own->GetFirstItem();
    engine::Transform* slot = target->GetNextFreeSlot();
    // AddItem is tried last and can still refuse; the box then keeps its item. With 8 items in the
    // box and 0 on the shelf, a success leaves 7 and 1.
    if (!item || !slot || !target->AddItem(item, false)) return;
    own->RemoveItem(item);
    item->MoveIntoSlot(slot, target->GetItemParent(), false);
    if (isPlayer) {
        if (targetWasEmpty && target->itemCount > 0) {
            BoxPlayerLink::HideHint(GameAction::TakeItem);
            BoxPlayerLink::ShowHint(GameAction::TakeItem, true, false);
        }
        TutorialManager::AddTaskProgress(TutorialTaskCondition::PutItemOnShelf, 1.0f);
        AudioLoader::PlayPopupLow(1.0f, 1.0f);
    }
}

void ItemPackagingBox::TakeFromCompartment(bool isPlayer, ShelfCompartment* target) {
    if (!isOpen) {
        if (isPlayer) SetOpen(true, true);
        return;
    }
    ShelfCompartment* own = itemCompartment.Get();
    if (!own || !target || target == own || !target->holdsItems) return;
    if (target->itemCount <= 0) return Warn(isPlayer, WarningType::ShelfNoItem);

    // The shelf has stock here, so its type decides. An emptied box of type A facing stock of type
    // B becomes B and goes on; a box still holding three A stays A and is refused with
    // BoxWrongItemType.
    const ItemType targetType = target->AssignItemType(itemType);
    const ItemType boxType = own->AssignItemType(targetType);
    if (boxType != itemType) itemType = boxType;
    if (targetType != boxType) return Warn(isPlayer, WarningType::BoxWrongItemType);
    if (!own->HasFreeSlot()) {
        SetLabelsVisible(false);
        return Warn(isPlayer, WarningType::BoxNoSlot);
    }

    ShopItem* item = target->GetLastItem();
    engine::Transform* slot = own->GetReverseFreeSlot();
    // The shelf gives up its item only after the box has accepted it, so a refusal leaves the item
    // where it was.
    if (!item || !slot || !own->AddItem(item, true)) return;
    target->RemoveItem(item);
    item->MoveIntoSlot(slot, own->GetItemParent(), false);
    SetLabelsVisible(false);
    if (isPlayer) {
        if (target->itemCount <= 0) BoxPlayerLink::HideHint(GameAction::TakeItem);
        AudioLoader::PlayPopupLow(1.0f, 0.9f);
    }
}

// --- lerp, use and destruction -------------------------------------------------------------

void ItemPackagingBox::OnLerpFinished() {
    if (isStoredOnShelf) {
        if (ShelfCompartment* c = storedCompartment.Get()) c->SortBoxes();
    } else {
        storedCompartment.Reset();
    }
}

// If the stored compartment or its shelf is gone, the box falls back to its own test.
bool ItemPackagingBox::IsUsable() const {
    if (isStoredOnShelf)
        if (const ShelfCompartment* c = storedCompartment.Get())
            if (const WarehouseShelf* shelf = c->warehouseShelf.Get())
                return InteractableObject::IsUsable() && shelf->IsUsable();
    return InteractableObject::IsUsable();
}

void ItemPackagingBox::RefreshStorageIndices() {
    const ShelfCompartment* c = storedCompartment.Get();
    if (!c) return;
    storedShelfIndex = c->GetWarehouseShelfIndex();
    storedCompartmentIndex = c->index;
}

// The guard keeps a second call from returning the items or leaving the registry twice. Items go
// back to the pool first, so they outlive the box, and the base hook runs last.
void ItemPackagingBox::OnDestroyed() {
    if (IsDestroyHandled()) return;
    if (ShelfCompartment* c = itemCompartment.Get()) {
        c->SetLabelsIgnoreCull(false);
        c->ReturnItemsToPool();
    }
    // The compartment it is stored in counts it no more (and its labels say so).
    if (isStoredOnShelf)
        if (ShelfCompartment* stored = storedCompartment.Get()) stored->RemoveBox(this);
    RestockDeliveryManager::UnregisterItemBox(this);
    CarriableBoxBase::OnDestroyed();
}
