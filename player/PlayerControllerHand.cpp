// Items in the player's hand: taking them from compartments and item boxes,
// putting them back one at a time, throwing them away, spraying with a
// deodorant can and opening card packs and card boxes.
//
// The hand and GameState::HandItems move together: item i of itemsInHand
// follows itemHandSlots[i] and HandItems[i] is its item type.
#include <algorithm>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "cards/PackOpeningManager.h"
#include "core/AudioLoader.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/Crosshair.h"
#include "player/HandRules.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerShared.h"
#include "shop/AutoCleanser.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopTemplates.h"
#include "shop/TrashBin.h"
#include "shop/WarehouseBoxSlot.h"
#include "shop/Workbench.h"

using player_shared::BoxHoldsItems;
using player_shared::kActiveColor;
using player_shared::kIdleColor;
using player_shared::RefreshHint;
using player_shared::SetCrosshairColor;

using A = GameAction;

namespace {

// Spraying uses content only after the can has been held this long.
constexpr float kSprayWarmUp = 0.2f;
// One use of the can takes the fixed time step divided by this; a step of 0.02 s gives 0.008 of
// content.
constexpr float kSprayContentDivisor = 2.5f;
constexpr float kSprayRange = 2.5f;
constexpr int kSprayPotency = 1;

// The ray stops at the nearest hit on any of these layers, so an object in front that carries no
// compartment or box hides whatever stands behind it.
int ItemRayMask() { return engine::LayerMask::GetMask({"ShopModel", "ItemCompartment", "Physics", "Obstacles"}); }

// The fill is written even when the gauge is being hidden. Without a HUD the call does nothing.
void ShowSprayGauge(bool visible, float fill) {
    GameHud* hud = GameHud::InstanceClone().Get();
    if (!hud) return;
    if (engine::GameObject* gauge = hud->sprayGaugeGroup.Get()) gauge->SetActive(visible);
    if (engine::Image* image = hud->sprayGaugeFill.Get()) image->set_fillAmount(fill);
}

// An empty reference reads as None, so the checks on the front item need no null test of their
// own.
ItemType TypeOf(const engine::Ref<ShopItem>& ref) {
    const ShopItem* item = ref.Get();
    return item ? item->GetItemType() : ItemType::None;
}

}  // namespace

// --- the hand ----------------------------------------------------------------------

void PlayerController::FollowHandSlots(bool ignoreUpForce) {
    // Points each item at the slot of its current index. It has to run after items shift, or they
    // would go on following the slots of their old places. An item beyond the last slot keeps its
    // former target.
    for (size_t i = 0; i < itemsInHand.size(); ++i) {
        ShopItem* item = itemsInHand[i].Get();
        engine::Transform* slot = i < itemHandSlots.size() ? itemHandSlots[i].Get() : nullptr;
        if (item && slot) item->FollowTarget(slot, slot, ignoreUpForce);
    }
}

// Adds at the back and checks neither null nor room, so callers do that first. They also set the
// state and isHoldingItem themselves. The size is read before the push because it is the index of
// the new item.
void PlayerController::AppendToHand(ShopItem* item, bool ignoreUpForce) {
    const size_t n = itemsInHand.size();
    itemsInHand.push_back(item);
    GameState::HandItems.push_back(item->GetItemType());
    if (engine::Transform* slot = n < itemHandSlots.size() ? itemHandSlots[n].Get() : nullptr)
        item->FollowTarget(slot, slot, ignoreUpForce);
}

void PlayerController::RemoveItemFromHand(ShopItem* currentItem) {
    // An item that is not in the hand changes nothing. The item itself is neither destroyed nor
    // pooled here, so the caller decides what becomes of it.
    auto it = std::find(itemsInHand.begin(), itemsInHand.end(), currentItem);
    if (it == itemsInHand.end()) return;
    const size_t index = static_cast<size_t>(it - itemsInHand.begin());
    itemsInHand.erase(it);
    // The same index goes from the saved list. Taking B out of A, B, C leaves C at index 1 in both
    // lists, and FollowHandSlots then moves C to slot 1.
    if (index < GameState::HandItems.size()) GameState::HandItems.erase(GameState::HandItems.begin() + index);
    if (itemsInHand.empty())
        OnHandEmptied();
    else
        FollowHandSlots(true);
}

void PlayerController::OnHandEmptied() {
    SetState(PlayerState::DefaultState);
    isHoldingItem = false;
    isLeftHeld = isRightHeld = false;
    // Blocks both sides until their buttons are up, so the press that put away the last item does
    // not carry on as an action with an empty hand. Update lifts the block for a button that is
    // not down.
    leftNeedsRelease = rightNeedsRelease = true;
    leftHoldTimer = rightHoldTimer = 0.0f;
}

// A false result means the hand did not take the item and it stays with the caller.
bool PlayerController::PutItemInHandFront(ShopItem* currentItem) {
    if (!currentItem) return false;
    const ShopItem* first = itemsInHand.empty() ? nullptr : itemsInHand.front().Get();
    // The new item's size class is compared with that of the front item; an empty hand passes 0.
    if (!hand_rules::CanAddItem(GetHeldItemCount(), first ? first->GetSizeClass() : 0.0f,
                                currentItem->GetSizeClass())) {
        WarningPopup::ShowWarning(WarningType::HandFull);
        return false;
    }
    itemsInHand.insert(itemsInHand.begin(), currentItem);
    GameState::HandItems.insert(GameState::HandItems.begin(), currentItem->GetItemType());
    SetState(PlayerState::HoldingItemState);
    isHoldingItem = true;
    // Inserting at the front moves everything behind it up by one index, so the whole hand gets
    // new slots, not just the new item.
    FollowHandSlots(true);
    return true;
}

// Switches the objects alone; the lists, the state and the hints stay. A can that is being sprayed
// is not in itemsInHand and so is not affected.
void PlayerController::SetHeldItemsVisible(bool isVisible) {
    PlayerController* p = Existing();
    if (!p) return;
    for (const engine::Ref<ShopItem>& ref : p->itemsInHand)
        if (ShopItem* item = ref.Get()) item->gameObject().SetActive(isVisible);
}

// The front item alone decides what the hand counts as. A hand with a pack in front of a spray can
// opens packs, and the same rule holds for the two checks below.
bool PlayerController::IsHoldingCardPack() const {
    return !itemsInHand.empty() && hand_rules::IsCardPack(TypeOf(itemsInHand.front()));
}
bool PlayerController::IsHoldingCardBox() const {
    return !itemsInHand.empty() && hand_rules::IsCardBox(TypeOf(itemsInHand.front()));
}
bool PlayerController::IsHoldingSprayCan() const {
    return !itemsInHand.empty() && hand_rules::IsSprayCan(TypeOf(itemsInHand.front()));
}

// --- taking and putting --------------------------------------------------------------------

void PlayerController::TakeItemToHand() {
    // A bulk box from the workbench, into an empty hand only.
    if (Workbench* bench = aimedWorkbench.Get(); bench && bench->GetStackCount() > 0) {
        // A bench with stock takes precedence over a box or shelf, and this branch returns either
        // way. An empty bench falls through to the checks below.
        if (!itemsInHand.empty()) {
            WarningPopup::ShowWarning(WarningType::HandFull);
            return;
        }
        ShopItem* item = bench->TakeItem(false);
        if (!item) return;
        AppendToHand(item, false);
        SetState(PlayerState::HoldingItemState);
        // While the aim stays on the bench, AimAtWorkbench does not renew its hints. Forgetting
        // the bench makes the next call treat it as a new target and show hints for the changed
        // stack.
        aimedWorkbench.Forget();
        isHoldingItem = true;
        AudioLoader::PlayPopupLow(1.0f, 0.9f);
        return;
    }

    ShelfCompartment* source = nullptr;
    bool fromBox = false;
    if (ItemPackagingBox* box = aimedItemBox.Get(); box && !aimedWarehouseSlot.Get() && BoxHoldsItems(*box)) {
        // The first press on a closed box just opens it; an item is taken with a later one. A box
        // without items does not enter this branch.
        if (!box->IsOpen()) {
            box->ToggleOpen();
            HideHint(A::CloseBox);
            return;
        }
        source = box->itemCompartment.Get();
        fromBox = true;
    } else if (ShelfCompartment* c = aimedCompartment.Get(); c && !aimedWarehouseSlot.Get() && c->holdsItems) {
        // An empty shelf is answered with a warning.
        if (c->itemCount < 1) {
            WarningPopup::ShowWarning(WarningType::ShelfNoItem);
            return;
        }
        source = c;
    } else {
        return;
    }

    // Looks at the item before taking it, so a refusal leaves the source as it was. Boxes give
    // their first item and shelves their last. The flag passed to TakeItem below has to pick the
    // same end, or the size check would be made on a different item from the one taken.
    ShopItem* candidate = fromBox ? source->GetFirstItem() : source->GetLastItem();
    if (!candidate) return;
    const ShopItem* first = itemsInHand.empty() ? nullptr : itemsInHand.front().Get();
    if (!hand_rules::CanAddItem(GetHeldItemCount(), first ? first->GetSizeClass() : 0.0f, candidate->GetSizeClass())) {
        WarningPopup::ShowWarning(WarningType::HandFull);
        return;
    }
    ShopItem* item = source->TakeItem(!fromBox);
    if (!item) return;
    AppendToHand(item, false);
    SetState(PlayerState::HoldingItemState);
    isHoldingItem = true;
    AudioLoader::PlayPopupLow(1.0f, 0.9f);
}

// Offers the front item to the first aimed target in the order cleanser, workbench, shelf, box. A
// target that refuses it ends the call with a warning, so the item is not passed on to the next
// one.
void PlayerController::PutHeldItem() {
    if (itemsInHand.empty()) return;
    ShopItem* item = itemsInHand.front().Get();
    if (!item) return;
    const ItemType type = item->GetItemType();

    if (AutoCleanser* cleanser = aimedCleanser.Get()) {
        if (type != ItemType::Deodorant) {
            WarningPopup::ShowWarning(WarningType::AutoCleanserOnlyAllowCleanser);
            return;
        }
        if (!cleanser->HasFreeSlot()) {
            WarningPopup::ShowWarning(WarningType::AutoCleanserNoSlot);
            return;
        }
        AudioLoader::PlayPopupLow(1.0f, 1.0f);
        // The can leaves the hand if the cleanser accepted it; otherwise the hand stays unchanged.
        if (cleanser->AddCan(item, true)) RemoveItemFromHand(item);
        return;
    }

    if (Workbench* bench = aimedWorkbench.Get()) {
        if (!Workbench::AcceptsItemType(type)) {
            WarningPopup::ShowWarning(WarningType::CanOnlyPutBulkBox);
            return;
        }
        if (!bench->HasFreeSlot()) {
            WarningPopup::ShowWarning(Workbench::kFullWarning);
            return;
        }
        AudioLoader::PlayPopupLow(1.0f, 1.0f);
        if (bench->AddItem(item, true)) RemoveItemFromHand(item);
        aimedWorkbench.Forget();
        return;
    }

    // A compartment counts as a shelf here while neither a warehouse slot nor an item box is aimed
    // at; a box has its own branch below.
    if (ShelfCompartment* c = aimedCompartment.Get(); c && !aimedWarehouseSlot.Get() && !aimedItemBox.Get()) {
        if (!c->holdsItems) {
            WarningPopup::ShowWarning(WarningType::CanOnlyStoreBoxOnThisShelf);
            return;
        }
        // Read before the item goes in, because AddItem changes the count and the hint further
        // down depends on the old one.
        const bool wasEmpty = c->itemCount == 0;
        const ItemType shelfType = c->AssignItemType(type);
        // Room is checked before the type, so a full shelf of another type reports that it has no
        // slot, not that the type is wrong.
        if (!c->HasFreeSlot()) {
            WarningPopup::ShowWarning(WarningType::ShelfNoSlot);
            return;
        }
        if (shelfType != type) {
            WarningPopup::ShowWarning(WarningType::ShelfWrongItemType);
            return;
        }
        // The free slot is asked for before AddItem registers the item, since afterwards that slot
        // would count as used.
        item->MoveIntoSlot(c->GetNextFreeSlot(), c->GetItemParent(), false);
        // Taking becomes possible with the first item, so the hint is needed just then.
        if (wasEmpty) RefreshHint(A::TakeItem, true);
        c->AddItem(item, false);
        // Comes after the shelf has the item. If it was the last one in the hand, this also ends
        // the holding mode through OnHandEmptied.
        RemoveItemFromHand(item);
        AudioLoader::PlayPopupLow(1.0f, 1.0f);
        // Each item put on a shelf counts as one; the box branch below adds no progress.
        TutorialManager::AddTaskProgress(TutorialTaskCondition::PutItemOnShelf, 1.0f);
        return;
    }

    if (ItemPackagingBox* box = aimedItemBox.Get(); box && !aimedWarehouseSlot.Get()) {
        // As when taking, a closed box is opened first and the item stays in the hand.
        if (!box->IsOpen()) {
            box->ToggleOpen();
            HideHint(A::CloseBox);
            return;
        }
        ShelfCompartment* c = box->itemCompartment.Get();
        if (!c || !c->holdsItems) {
            WarningPopup::ShowWarning(WarningType::CanOnlyStoreBoxOnThisShelf);
            return;
        }
        const bool wasEmpty = c->itemCount == 0;
        const ItemType boxType = c->AssignItemType(type);
        // A box that was empty takes over the type its compartment now has, so the two agree. A
        // filled box keeps its own, and a different item is refused below.
        if (wasEmpty) box->itemType = boxType;
        if (!c->HasFreeSlot()) {
            WarningPopup::ShowWarning(WarningType::BoxNoSlot);
            return;
        }
        if (boxType != type) {
            WarningPopup::ShowWarning(WarningType::BoxWrongItemType);
            return;
        }
        // Boxes fill from the reverse slot and pass true to AddItem, where shelves use the next
        // slot and pass false. The slot and the flag belong together and should be changed
        // together.
        item->MoveIntoSlot(c->GetReverseFreeSlot(), c->GetItemParent(), false);
        c->AddItem(item, true);
        box->SetLabelsVisible(false);
        if (BoxHoldsItems(*box)) RefreshHint(A::TakeItem);
        RemoveItemFromHand(item);
        AudioLoader::PlayPopupLow(1.0f, 1.0f);
        if (itemsInHand.empty()) {
            leftHoldTimer = 0.0f;
            leftNeedsRelease = true;
            isLeftHeld = false;
        }
    }
}

// --- the per-frame handlers ----------------------------------------------------------------

// With something in hand (items or a box), an aimed cleanser takes cans and
// an aimed workbench bulk boxes.
void PlayerController::AimAtCleanser(AutoCleanser* cleanser) {
    // Track compares this frame's target with the last one, so callbacks and hints fire on a
    // change and not in every frame. On Lost the argument is null and just r.previous can be used.
    switch (auto r = aimedCleanser.Track(cleanser); r.change) {
        case AimChange::New:
            // Going straight from one cleanser to another reports New, not Lost, so the old one is
            // told here that the ray has left it. It may be gone already, hence the check.
            if (r.previous) r.previous->OnRaycastEnded();
            cleanser->OnRaycasted();
            RefreshHint(A::Refill);
            break;
        case AimChange::Lost:
            if (r.previous) r.previous->OnRaycastEnded();
            HideHint(A::Refill);
            break;
        default: break;
    }
}

void PlayerController::AimAtWorkbench(Workbench* bench) {
    switch (auto r = aimedWorkbench.Track(bench); r.change) {
        case AimChange::New:
            if (r.previous) r.previous->OnRaycastEnded();
            bench->OnRaycasted();
            // Hints left by an earlier target are hidden first. TakeItem then returns only if the
            // bench has stock.
            for (GameAction action : {A::StartMoveObject, A::InteractLeft, A::PutItem, A::TakeItem}) HideHint(action);
            ShowHint(A::PutItem);
            if (bench->GetStackCount() > 0) ShowHint(A::TakeItem);
            break;
        case AimChange::Lost:
            if (r.previous) r.previous->OnRaycastEnded();
            HideHint(A::PutItem);
            HideHint(A::TakeItem);
            break;
        default: break;
    }
}

// One ray per frame supplies all the trackers. If it hits nothing, g is null and the trackers get
// null too, which is how they notice a lost target.
void PlayerController::AimWithItems() {
    engine::RaycastHit hit;
    engine::GameObject* g = nullptr;
    if (CastAimRay(ItemRayMask(), interactDistance, hit) && hit.collider) g = &hit.collider->gameObject();

    ShelfCompartment* compartment = g ? g->GetComponent<ShelfCompartment>() : nullptr;
    switch (aimedCompartment.Track(compartment).change) {
        case AimChange::New:
            RefreshHint(A::PutItem, true);
            HideHint(A::TakeItem);
            if (compartment->holdsItems && compartment->itemCount > 0) ShowHint(A::TakeItem, true);
            break;
        case AimChange::Lost:
            HideHint(A::TakeItem);
            HideHint(A::PutItem);
            break;
        default: break;
    }

    ItemPackagingBox* box = g ? g->GetComponent<ItemPackagingBox>() : nullptr;
    switch (auto r = aimedItemBox.Track(box); r.change) {
        case AimChange::New:
            if (r.previous) r.previous->OnRaycastEnded();
            box->OnRaycasted();
            HideHint(A::TakeBox);
            ShowHint(A::PutItem, true);
            if (BoxHoldsItems(*box)) ShowHint(A::TakeItem, true);
            break;
        case AimChange::Lost:
            if (r.previous) r.previous->OnRaycastEnded();
            HideHint(A::TakeBox);
            HideHint(A::PutItem);
            HideHint(A::TakeItem);
            break;
        default: break;
    }

    // Called with a null g as well, so the machines and the bin can notice that the aim has left
    // them.
    const bool machineOrBin = AimAtMachinesAndBin(g);

    // With nothing hit, the remembered object is dropped and told so. Forget may return null if
    // that object no longer exists.
    if (!g && aimedObject.IsRemembered())
        if (InteractableObject* old = aimedObject.Forget()) old->OnRaycastEnded();
    SetCrosshairColor(compartment || box || machineOrBin ? kActiveColor : kIdleColor);
}

void PlayerController::HandleHoldingItems() {
    // The opening of a card box is still handing out its packs, so neither aiming nor buttons are
    // handled until it ends.
    if (isOpeningCardBox) return;
    AimWithItems();

    if (InputManager::GetActionUp(A::InitiateOpenPack) || InputManager::GetActionUp(A::InitiateSpray) ||
        InputManager::GetActionUp(A::OpenCardBox)) {
        // Using the item consumes the right button: the side must be released anew and both hold
        // timers restart, so no earlier hold carries over into spraying or opening.
        rightNeedsRelease = true;
        isRightHeld = false;
        leftHoldTimer = rightHoldTimer = 0.0f;
        if (IsHoldingSprayCan())
            StartSpraying();
        else
            OpenHeldPackOrBox();
        return;
    }

    const float dt = engine::Time::deltaTime();
    if (InputManager::StepHoldRepeat(isLeftHeld, leftHoldTimer, holdRepeatInterval, dt)) {
        // Read before PutHeldItem, because putting away the last item clears isLeftHeld through
        // OnHandEmptied and a held button would then look like a release.
        const bool onRelease = !isLeftHeld;
        PutHeldItem();
        if (onRelease && !itemsInHand.empty())
            if (TrashBin* bin = aimedTrashBin.Get()) {
                // Throwing away happens on release, so keeping the button down does not empty the
                // hand into the bin. The item leaves the hand before it is disposed of, so the
                // hand no longer refers to it.
                ShopItem* item = itemsInHand.front().Get();
                RemoveItemFromHand(item);
                TrashBin::DisposeItem(bin, item);
            }
    }
    // The right side repeats in the same way and takes one item per step.
    if (InputManager::StepHoldRepeat(isRightHeld, rightHoldTimer, holdRepeatInterval, dt)) TakeItemToHand();
}

// --- spraying -------------------------------------------------------------------------------------

void PlayerController::StartSpraying() {
    ShopItem* can = itemsInHand.empty() ? nullptr : itemsInHand.front().Get();
    if (!can) return;
    // Keeps hold of the can, since the next line takes it out of the hand list.
    sprayCan = can;
    RemoveItemFromHand(can);
    // The can stays in the saved hand while it sprays: a save on pause or
    // quit must not lose it.
    GameState::HandItems.insert(GameState::HandItems.begin(), can->GetItemType());
    if (engine::Transform* point = sprayHoldPoint.Get()) can->FollowTarget(point, point, true);
    // The flags and the state are set after RemoveItemFromHand, because removing the only item
    // runs OnHandEmptied, which would put the state back to default. While spraying, the saved
    // list is one entry longer than the live hand, with the can at its front.
    isSpraying = true;
    isHoldingItem = false;
    SetState(PlayerState::HoldSprayState);
    ShowSprayGauge(true, can->GetContentFill());
}

// Called in every frame in which the button is up, so the particles are stopped only while they
// are playing.
void PlayerController::StopSprayEffects() {
    if (engine::ParticleSystem* p = sprayParticles.Get(); p && p->isPlaying()) p->Stop();
    AudioLoader::SetSprayLoop(false);
}

void PlayerController::HandleSpraying() {
    ShopItem* can = sprayCan.Get();
    if (isLeftHeld) {
        const float dt = engine::Time::deltaTime();
        // Two clocks run here: leftHoldTimer spaces the ticks and restarts at each one, while
        // sprayTimer measures the whole press. If the interval were 0.15 s, the tick at 0.15 would
        // start the particles alone, and the one at 0.30 would pass the 0.2 s warm-up and use
        // content.
        leftHoldTimer += dt;
        sprayTimer += dt;
        if (leftHoldTimer >= holdRepeatInterval) {
            leftHoldTimer = 0.0f;
            if (can && can->GetContentFill() > 0.0f) {
                if (engine::ParticleSystem* p = sprayParticles.Get(); p && !p->isPlaying()) p->Play();
                if (sprayTimer > kSprayWarmUp) {
                    // The amount is fixed per tick and does not depend on the length of the frame.
                    can->UseContent(engine::Time::fixedDeltaTime() / kSprayContentDivisor);
                    ShowSprayGauge(true, can->GetContentFill());
                    if (CustomerManager* customers = CustomerManager::InstanceClone().Get()) {
                        const engine::Vector3 at = can->transform().position();
                        for (const engine::Ref<Shopper>& ref : customers->GetCustomers())
                            if (Shopper* s = ref.Get()) s->ReceiveSpray(at, kSprayRange, kSprayPotency);
                    }
                    AudioLoader::SetSprayLoop(true);
                }
            }
            // Checked after the use, so the tick that empties the can also stops its effects.
            if (!can || can->GetContentFill() <= 0.0f) StopSprayEffects();
        }
    } else {
        // Letting go resets the warm-up, so each new press has to pass it again.
        leftHoldTimer = 0.0f;
        sprayTimer = 0.0f;
        StopSprayEffects();
    }

    if (InputManager::GetActionUp(A::CancelSpray)) {
        isRightHeld = false;
        rightNeedsRelease = true;
        leftHoldTimer = rightHoldTimer = 0.0f;
        StopSprayEffects();
        isSpraying = false;
        // The saved hand held the can first while it sprayed.
        if (!GameState::HandItems.empty()) GameState::HandItems.erase(GameState::HandItems.begin());
        // The can comes back at the end, not at the front. If a pack was held behind it, the live
        // hand is now the pack alone; with the can erased from the saved front, the append makes
        // both lists pack, can.
        if (can) {
            AppendToHand(can, true);
            isHoldingItem = true;
        }
        sprayCan.Reset();
        ShowSprayGauge(false, can ? can->GetContentFill() : 0.0f);
        SetState(isHoldingItem ? PlayerState::HoldingItemState : PlayerState::DefaultState);
    }
}

// --- packs and card boxes --------------------------------------------------------------------------

void PlayerController::OpenHeldPackOrBox() {
    ShopItem* item = itemsInHand.empty() ? nullptr : itemsInHand.front().Get();
    if (!item) return;
    const ItemType type = item->GetItemType();

    if (hand_rules::IsCardPack(type)) {
        // A pack the opener cannot take stays at the front of the hand.
        PackOpeningManager* opener = PackOpeningManager::Instance();
        // The opener is asked before the hand changes, so a refusal needs nothing undone.
        if (!opener || !opener->CanOpen(item)) return;
        RemoveItemFromHand(item);
        opener->StartOpenPack(item);
        isLeftHeld = isRightHeld = false;
        return;
    }

    // None means the item is not a card box, so this lookup also serves as the type check.
    const ItemType packType = hand_rules::PackInCardBox(type);
    if (packType == ItemType::None) return;
    // Stops HandleHoldingItems until the last delivery, or the branch for no packs below, clears
    // it. A new way out of this function after this line must clear it too.
    isOpeningCardBox = true;
    const ShopTemplates::ItemVisual boxVisual = ShopTemplates::GetItemVisual(type);
    if (engine::MeshFilter* filter = cardBoxMeshFilter.Get()) filter->set_sharedMesh(boxVisual.mesh);
    if (engine::MeshRenderer* renderer = cardBoxRenderer.Get()) renderer->set_sharedMaterial(boxVisual.material);
    // Hidden but not yet pooled; the box goes back once the last pack is delivered.
    item->gameObject().SetActive(false);
    // Only the box leaves the hand; anything held behind it stays.
    itemsInHand.erase(itemsInHand.begin());
    // Erased by hand and not through RemoveItemFromHand: if the box was the only item, that would
    // run OnHandEmptied and leave the holding mode just before the packs arrive.
    if (!GameState::HandItems.empty()) GameState::HandItems.erase(GameState::HandItems.begin());
    FollowHandSlots(true);
    HideHint(A::OpenCardBox);
    AudioLoader::PlaySfx("SFX_OpenCardBox", 0.6f, 1.0f);
    if (engine::Animation* anim = cardBoxAnimation.Get()) {
        anim->gameObject().SetActive(true);
        anim->Rewind();
        anim->Play();
    }

    // The deliveries run after this function has returned, so they get a reference that can tell
    // whether the box still exists.
    const engine::Ref<ShopItem> boxItem(item);
    const size_t held = itemsInHand.size();
    // The inner minimum keeps the unsigned subtraction from wrapping round if the hand were ever
    // above the limit; the test on the slot count below does the same.
    const size_t room = static_cast<size_t>(hand_rules::kMaxItems) - std::min(held, size_t{hand_rules::kMaxItems});
    // The smallest of the free room, the spawn points and the free hand slots. With room for 5, 6
    // spawn points and 4 free slots, 4 packs are made.
    const size_t packs =
        std::min({room, packSpawnPoints.size(), itemHandSlots.size() > held ? itemHandSlots.size() - held : 0});
    const ShopTemplates::ItemVisual packVisual = ShopTemplates::GetItemVisual(packType);
    size_t made = 0;
    for (size_t i = 0; i < packs; ++i) {
        engine::Transform* spawn = packSpawnPoints[i].Get();
        ShopItem* pack = spawn ? ShopItemPool::TakeItem(spawn) : nullptr;
        // Stops at the first failure, so the new packs lie without gaps from index held on and the
        // loop below can reach them by held + i.
        if (!pack) break;
        pack->SetupItem(packVisual.mesh, packVisual.material, packType, packVisual.meshSecondary,
                        packVisual.materialSecondary);
        engine::Transform& t = pack->transform();
        t.SetPositionAndRotation(spawn->position(), spawn->rotation());
        t.set_localScale(spawn->localScale());
        pack->gameObject().SetActive(true);
        // The packs enter the hand and the saved list now, before they are seen to arrive, so a
        // save during the animation already contains them.
        itemsInHand.push_back(pack);
        GameState::HandItems.push_back(packType);
        ++made;
    }
    // Each pack waits one step longer than the one before. With three packs, i = 2 is marked as
    // last and does the cleaning up.
    for (size_t i = 0; i < made; ++i)
        StartRoutine(DeliverPackToHand(static_cast<int>(i),
                                       kPackDeliveryDelay + kPackDeliveryStep * static_cast<float>(i),
                                       itemsInHand[held + i], itemHandSlots[held + i], boxItem, i + 1 == made));
    // Without a pack there is no delivery to clean up, so the box, the animation and the opening
    // flag are settled here. The hand leaves its mode only if nothing was held behind the box.
    if (made == 0) {
        if (ShopItem* box = boxItem.Get()) box->ReturnToPool();
        if (engine::Animation* anim = cardBoxAnimation.Get()) anim->gameObject().SetActive(false);
        isOpeningCardBox = false;
        if (itemsInHand.empty()) OnHandEmptied();
    }
}

// Moves a pack that is already in both lists to its slot. The references are taken by value
// because the routine outlives the call that started it, and they are checked after the wait in
// case an object has gone.
engine::Routine PlayerController::DeliverPackToHand(int index, float delay, engine::Ref<ShopItem> pack,
                                                    engine::Ref<engine::Transform> slot, engine::Ref<ShopItem> boxItem,
                                                    bool isLast) {
    (void)index;
    co_await engine::Wait(delay);
    if (ShopItem* p = pack.Get())
        if (engine::Transform* s = slot.Get()) p->FollowTarget(s, s, false);
    if (!isLast) co_return;
    if (ShopItem* box = boxItem.Get()) box->ReturnToPool();
    if (engine::Animation* anim = cardBoxAnimation.Get()) anim->gameObject().SetActive(false);
    // From the next frame HandleHoldingItems accepts input again.
    isOpeningCardBox = false;
    ShowHint(A::InitiateOpenPack);
}
