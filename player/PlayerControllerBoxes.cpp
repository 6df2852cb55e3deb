// Carrying a box: aiming at compartments, cleansers, workbenches and trash
// bins, opening and closing the box, moving items between the box and what
// is aimed at one at a time (hold to repeat), storing it on a warehouse
// compartment, throwing it, setting it down, selling a furniture package and
// throwing it away.
#include "core/ConfirmDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerShared.h"
#include "shop/AutoCleanser.h"
#include "shop/CarriableBoxBase.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/TrashBin.h"
#include "shop/Workbench.h"
// Selling a furniture package.
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/WarningPopup.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "phone_ui/FurnitureCatalogEntry.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShelfPackagingBox.h"

using player_shared::kActiveColor;
using player_shared::kIdleColor;
using player_shared::RefreshHint;
using player_shared::SetCrosshairColor;

using A = GameAction;

namespace {


int BoxRayMask() { return engine::LayerMask::GetMask({"ShopModel", "ItemCompartment", "Obstacles"}); }

}  // namespace

void PlayerController::PickUpBox(CarriableBoxBase* packageBox) {
    SetState(PlayerState::HoldingBoxState);
    isHoldingBox = true;
    carriedBox = packageBox;
    carriedItemBox = dynamic_cast<ItemPackagingBox*>(packageBox);
    carriedFurnitureBox.Reset();
    aimedObject.Forget();
}

void PlayerController::ReleaseBox() {
    // Only a carried box is released: a bin swallowing a held item, or a
    // box a worker handles, leaves the player's state alone.
    if (!isHoldingBox) return;
    isHoldingBox = false;
    carriedItemBox.Reset();
    aimedItemBox.Forget();
    carriedBox.Reset();
    carriedFurnitureBox.Reset();
    SetState(PlayerState::DefaultState);
}

void PlayerController::ConfirmDisposeBox() {
    TrashBin* bin = aimedTrashBin.Get();
    CarriableBoxBase* box = carriedBox.Get();
    if (bin && box) TrashBin::DisposeBox(bin, box, true);
}

// The confirm dialog's accept (or the sell-box confirm screen): half the
// catalogue price is paid at once, the package goes with the furniture in
// it, and the player's hands are free. The last cash counter is never sold,
// whoever asks; furniture without a catalogue price is not sold either.
void PlayerController::SellCarriedFurnitureBox() {
    ShelfPackagingBox* box = carriedFurnitureBox.Get();
    const FurnitureCatalogEntry* entry = SellableCarriedFurniture();
    if (!box || !entry) return;
    EventBus::Raise<AddCoinEvent>(entry->price * 0.5f, true);
    box->OnDestroyed();
    isHoldingBox = false;
    carriedBox.Reset();
    carriedItemBox.Reset();
    aimedItemBox.Forget();
    carriedFurnitureBox.Reset();
    SetState(PlayerState::DefaultState);
    AudioLoader::PlaySfx("SFX_CustomerBuy", 0.6f, 1.0f);
    if (engine::ParticleSystem* particles = sellParticles.Get()) particles->Play();
}

void PlayerController::AimWithBox() {
    engine::RaycastHit hit;
    engine::GameObject* g = nullptr;
    if (CastAimRay(BoxRayMask(), interactDistance, hit) && hit.collider) g = &hit.collider->gameObject();

    ShelfCompartment* compartment = g ? g->GetComponent<ShelfCompartment>() : nullptr;
    switch (aimedCompartment.Track(compartment).change) {
        case AimChange::New:
            if (compartment->holdsBoxes) {
                RefreshHint(A::StoreBox);
            } else {
                RefreshHint(A::PutItem, true);
                HideHint(A::TakeItem);
                if (compartment->holdsItems && compartment->itemCount > 0) ShowHint(A::TakeItem, true);
            }
            break;
        case AimChange::Lost:
            HideHint(A::StoreBox);
            HideHint(A::PutItem);
            HideHint(A::TakeItem);
            break;
        default: break;
    }

    const bool machineOrBin = AimAtMachinesAndBin(g);

    SetCrosshairColor(compartment || machineOrBin ? kActiveColor : kIdleColor);
}

void PlayerController::HandleHoldingBox() {
    CarriableBoxBase* box = carriedBox.Get();
    if (!box) {
        // The box went away without telling (destroyed): stop carrying it.
        ReleaseBox();
        return;
    }
    AimWithBox();

    if (InputManager::GetActionUp(A::SellBoxedUpShelf) && carriedFurnitureBox.Get()) {
        AskToSellCarriedFurnitureBox();
        return;
    }
    if (InputManager::GetActionUp(A::Throw)) {
        box->Throw(true);
        return;
    }
    if (InputManager::GetActionUp(A::PlaceBox)) {
        aimedObject.Set(box);
        box->Drop(true);
        box->StartMoving();
        return;
    }
    if (box->IsOpen() ? InputManager::GetActionUp(A::CloseBox) : InputManager::GetActionUp(A::OpenBox)) {
        box->ToggleOpen();
        return;
    }

    const float dt = engine::Time::deltaTime();
    if (InputManager::StepHoldRepeat(isLeftHeld, leftHoldTimer, holdRepeatInterval, dt)) {
        const bool onRelease = !isLeftHeld;
        if (AutoCleanser* cleanser = aimedCleanser.Get())
            cleanser->InsertCanFromBox(carriedItemBox.Get(), true);
        else if (Workbench* bench = aimedWorkbench.Get())
            bench->PutItemFromBox(carriedItemBox.Get(), true);
        else
            box->PutItemFromBox(true, aimedCompartment.Get());
        if (!onRelease) return;
        if (isHoldingBox && carriedBox.Get() == box && aimedTrashBin.Get()) DisposeCarriedBox();
    }
    if (!isHoldingBox || carriedBox.Get() != box) return;
    if (InputManager::StepHoldRepeat(isRightHeld, rightHoldTimer, holdRepeatInterval, dt)) {
        Workbench* bench = aimedWorkbench.Get();
        if (ItemPackagingBox* itemBox = carriedItemBox.Get(); bench && itemBox)
            bench->TakeItemIntoBox(true, itemBox);
        else
            box->TakeItemIntoBox(true, aimedCompartment.Get());
    }
}

// A tap on a trash bin: an empty box goes in at once; one that still holds
// items only after the confirm dialog's accept (ConfirmDisposeBox); the
// package of the last cash counter never (NeedAtLeastOneCashierCounter).
void PlayerController::DisposeCarriedBox() {
    TrashBin* bin = aimedTrashBin.Get();
    CarriableBoxBase* box = carriedBox.Get();
    if (!bin || !box) return;
    if (ItemPackagingBox* itemBox = carriedItemBox.Get()) {
        const ShelfCompartment* contents = itemBox->itemCompartment.Get();
        if (contents && contents->itemCount > 0) {
            if (ConfirmDialog* dialog = confirmDialog.Get()) {
                dialog->set_WarnType(0);
                dialog->Toggle();
            }
            return;
        }
    }
    if (RefuseThrowingAwayLastCashCounter()) return;
    TrashBin::DisposeBox(bin, box, true);
}

// The aimed trash bin's highlight follows the aim.
void PlayerController::AimAtTrashBin(TrashBin* bin) {
    if (auto r = aimedTrashBin.Track(bin); r.change == AimChange::Lost) {
        if (r.previous) r.previous->OnRaycastEnded();
    } else if (bin) {
        if (r.change == AimChange::New && r.previous) r.previous->OnRaycastEnded();
        bin->OnRaycasted();
    }
}

// With something in hand or a box carried: the aimed cleanser, workbench
// and trash bin follow the aim. True when a cleanser or a bin is aimed at,
// for which the crosshair lights.
bool PlayerController::AimAtMachinesAndBin(engine::GameObject* g) {
    AutoCleanser* cleanser = g ? g->GetComponent<AutoCleanser>() : nullptr;
    AimAtCleanser(cleanser);
    AimAtWorkbench(g ? g->GetComponent<Workbench>() : nullptr);
    TrashBin* bin = g ? g->GetComponent<TrashBin>() : nullptr;
    AimAtTrashBin(bin);
    return cleanser || bin;
}
