// The player's moving states: steering a piece of furniture carried as a
// ghost, and a box being set down at an exact spot; and the sell question of
// a carried furniture package.
#include "checkout/CashCounter.h"
#include "core/ConfirmDialog.h"
#include "core/WarningPopup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "phone_ui/FurnitureCatalogEntry.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/InteractableObject.h"
#include "shop/PlacementRules.h"
#include "shop/ShelfPackagingBox.h"
#include "shop/ShopObjectManager.h"

using A = GameAction;

namespace {

int FurnitureRayMask() { return engine::LayerMask::GetMask({"ShopModel", "Ground", "Glass", "Obstacles"}); }
int BoxRayMask() { return engine::LayerMask::GetMask({"ShopModel", "Ground", "Glass", "Obstacles", "Physics"}); }

// The mouse wheel's motion of this frame, in notches.
float WheelScroll() { return engine::Input::mouseScrollDelta().y; }

}  // namespace

void PlayerController::AbandonMove() {
    ShopObjectManager::HidePlacementGhost();
    ShopObjectManager::HideMoveBlocker();
    aimedObject.Forget();
    EndMovingObject();
}

void PlayerController::StepRotation(InteractableObject& obj, float snapAmount) {
    const float now = engine::Time::time();
    if (InputManager::GetActionDown(A::Rotate)) {
        obj.RotateY(placement::kRotateStep, snapAmount);
        lastRotateTime = now;
    } else if (InputManager::GetActionHeld(A::Rotate) && placement::RotationRepeatDue(lastRotateTime, now)) {
        lastRotateTime = now - placement::kRotateRepeatBack;
        obj.RotateY(placement::kRotateStep, snapAmount);
    }
}

void PlayerController::HandleMovingObject() {
    InteractableObject* obj = aimedObject.Get();
    if (!obj) {
        AbandonMove();
        return;
    }
    if (InputManager::GetActionUp(A::PlaceMoveObject)) {
        // Refused silently while the ghost shows an invalid spot.
        obj->TryPlace();
        return;
    }
    if (InputManager::GetActionUp(A::BoxUpShelf) && obj->canBoxUp && obj->isMovable) {
        obj->BoxUp(true);
        return;
    }
    if (const float scroll = WheelScroll(); scroll != 0.0f) obj->RotateY(scroll * scrollRotateSpeed, 0.0f);
    StepRotation(*obj, placement::kRotateStep);

    engine::RaycastHit hit;
    if (CastAimRay(FurnitureRayMask(), placement::kFurnitureRayFactor * interactDistance, hit))
        obj->SetMoveTarget(hit.point);
    else
        obj->SetMoveTargetInFront(placement::kFurnitureFrontDistance);
}

void PlayerController::HandleMovingBox() {
    InteractableObject* box = aimedObject.Get();
    if (!box) {
        AbandonMove();
        return;
    }
    // Refused while the box still overlaps a wall or placed furniture; the
    // handler goes on either way.
    if (InputManager::GetActionUp(A::PlaceMoveObject)) box->TryPlace();
    if (const float scroll = WheelScroll(); scroll != 0.0f) box->RotateY(scroll * scrollRotateSpeed, 0.0f);
    StepRotation(*box, 0.0f);

    engine::RaycastHit hit;
    if (CastAimRay(BoxRayMask(), interactDistance, hit))
        box->SetMoveTarget(placement::BoxMoveTarget(hit.point, hit.normal, movingBoxSize));
    else
        box->SetMoveTargetInFront(placement::kBoxFrontDistance);
}

// --- selling a carried furniture package -------------------------------------------------------

bool PlayerController::CarriesLastCashCounter() const {
    const ShelfPackagingBox* box = carriedFurnitureBox.Get();
    if (!box) return false;
    const InteractableObject* packed = box->GetPackedObject();
    const bool isCounter =
        dynamic_cast<const CashCounter*>(packed) != nullptr || box->GetPackedObjectType() == ObjectType::CashCounter;
    return isCounter && ShopObjectManager::GetCashCounterCount() < 2;
}

bool PlayerController::RefuseThrowingAwayLastCashCounter() const {
    if (!CarriesLastCashCounter()) return false;
    WarningPopup::ShowWarning(WarningType::NeedAtLeastOneCashierCounter);
    return true;
}

// The catalogue entry of the carried boxed furniture when it may be sold:
// never the last cash counter, nor furniture without a catalogue price.
const FurnitureCatalogEntry* PlayerController::SellableCarriedFurniture() const {
    const ShelfPackagingBox* box = carriedFurnitureBox.Get();
    if (!box) return nullptr;
    if (CarriesLastCashCounter()) {
        WarningPopup::ShowWarning(WarningType::CantSellLastCashierCounter);
        return nullptr;
    }
    const FurnitureCatalogEntry* entry = GameDataCatalog::GetFurnitureEntryByType(box->GetPackedObjectType());
    if (!entry)
        engine::Log::Errorf("[PlayerController] {} has no catalogue price; it is not sold",
                            ObjectTypeName(box->GetPackedObjectType()));
    return entry;
}

void PlayerController::AskToSellCarriedFurnitureBox() {
    const FurnitureCatalogEntry* entry = SellableCarriedFurniture();
    if (!entry) return;
    ConfirmDialog* dialog = confirmDialog.Get();
    if (!dialog) return;
    dialog->ShowSellConfirm(*entry);
    dialog->Toggle();
}
