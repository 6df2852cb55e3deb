// The default interaction: with nothing in hand the player aims with two rays,
// remembers one target per kind of thing, shows and hides the on-screen
// buttons when a target changes, tints the crosshair and turns the clicks
// into operations on what is aimed at.
//
// First ray ("ShopModel", "Physics", "ItemCompartment", "Obstacles"): every
// kind below is looked for on the hit object on its own, so one hit can set
// several (a warehouse compartment is a compartment and a box slot). Second
// ray ("ShopModel", "Physics", "UI", "Obstacles"): the interactable object.
// An aimed workbench takes the right click for its stacked bulk boxes (the
// take into the hand), so the aimed object's own right click is skipped.
#include "agents/CharacterInteractProxy.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "phone_ui/PhoneManager.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerShared.h"
#include "shop/AutoCleanser.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ShelfCompartment.h"
#include "shop/WarehouseBoxSlot.h"
#include "shop/Workbench.h"

using player_shared::BoxHoldsItems;
using player_shared::kActiveColor;
using player_shared::kIdleColor;
using player_shared::RefreshHint;
using player_shared::SetCrosshairColor;

using A = GameAction;

namespace {


int FirstRayMask() { return engine::LayerMask::GetMask({"ShopModel", "Physics", "ItemCompartment", "Obstacles"}); }
int SecondRayMask() { return engine::LayerMask::GetMask({"ShopModel", "Physics", "UI", "Obstacles"}); }

void HideShelfHints(const CardShelf* shelf) {
    if (!shelf || !shelf->noPriceTags) PlayerController::HideHint(A::SetPrice);
    PlayerController::HideHint(A::TakeCard);
}

// The kinds the first ray looks for on the object it hit. The aim rests on one
// object for many frames, and what GetComponent finds on an object can only
// change when a component is added or destroyed somewhere, which moves the
// run-wide component count (a destroyed object whose place in memory a new one
// takes moves it too): the kinds are looked up again only then or for another
// object.
struct HitKinds {
    const engine::GameObject* object = nullptr;
    uint64_t componentCount = 0;
    CharacterInteractProxy* character = nullptr;
    WarehouseBoxSlot* boxSlot = nullptr;
    ShelfCompartment* compartment = nullptr;
    CardShelfSlot* cardSlot = nullptr;
    CardShelf* cardShelf = nullptr;
    PlayTable* table = nullptr;
    ItemPackagingBox* itemBox = nullptr;
    AutoCleanser* cleanser = nullptr;
    Workbench* bench = nullptr;
};

const HitKinds& KindsOn(const engine::GameObject& g) {
    static HitKinds kept;
    const uint64_t count = engine::GameObject::componentChangeCount();
    if (kept.object != &g || kept.componentCount != count) {
        kept.object = &g;
        kept.componentCount = count;
        kept.character = g.GetComponent<CharacterInteractProxy>();
        kept.boxSlot = g.GetComponent<WarehouseBoxSlot>();
        kept.compartment = g.GetComponent<ShelfCompartment>();
        kept.cardSlot = g.GetComponent<CardShelfSlot>();
        kept.cardShelf = g.GetComponent<CardShelf>();
        kept.table = g.GetComponent<PlayTable>();
        kept.itemBox = g.GetComponent<ItemPackagingBox>();
        kept.cleanser = g.GetComponent<AutoCleanser>();
        kept.bench = g.GetComponent<Workbench>();
    }
    return kept;
}

// The interactable object on what the second ray hit, by the same rule.
InteractableObject* InteractableOn(const engine::GameObject& g) {
    static const engine::GameObject* object = nullptr;
    static uint64_t componentCount = 0;
    static InteractableObject* found = nullptr;
    const uint64_t count = engine::GameObject::componentChangeCount();
    if (object != &g || componentCount != count) {
        object = &g;
        componentCount = count;
        found = g.GetComponent<InteractableObject>();
    }
    return found;
}

}  // namespace

void PlayerController::HandleDefault() {
    AimDefault();
    RunDefaultActions();
}

// --- aiming ------------------------------------------------------------------------------

void PlayerController::ForgetDefaultTargets() {
    if (aimedCharacter.IsRemembered()) {
        HideHint(A::InteractLeft);
        if (CharacterInteractProxy* c = aimedCharacter.Forget()) c->OnHoverExit();
    }
    if (aimedWarehouseSlot.IsRemembered()) {
        HideHint(A::TakeBox);
        aimedWarehouseSlot.Forget();
    }
    if (aimedCompartment.IsRemembered()) {
        HideHint(A::TakeItem);
        aimedCompartment.Forget();
    }
    if (aimedCardSlot.IsRemembered()) {
        if (CardShelfSlot* slot = aimedCardSlot.Forget()) slot->OnRaycastEnded();
        HideHint(A::PutCard);
        HideHint(A::TakeCard);
        cardShelf.Forget();
    } else if (cardShelf.IsRemembered()) {
        HideShelfHints(cardShelf.Forget());
    }
    if (aimedPlayTable.IsRemembered()) {
        HideHint(A::ManageEvent);
        aimedPlayTable.Forget();
    }
    if (aimedItemBox.IsRemembered()) {
        HideHint(A::TakeBox);
        HideHint(A::TakeItem);
        aimedItemBox.Forget();
    }
    if (aimedCleanser.IsRemembered()) {
        if (AutoCleanser* cleanser = aimedCleanser.Forget()) cleanser->OnRaycastEnded();
        HideHint(A::TurnOff);
        HideHint(A::TurnOn);
    }
    if (aimedWorkbench.IsRemembered()) {
        if (Workbench* bench = aimedWorkbench.Forget()) bench->OnRaycastEnded();
        HideHint(A::TakeItem);
    }
}

void PlayerController::AimDefault() {
    // The two rays may each ask for a colour; only the last one is shown, so
    // the crosshair takes it once at the end (two writes a frame would mark
    // the HUD changed every frame).
    int crosshairColor = -1;
    const auto wantCrosshair = [&crosshairColor](int index) { crosshairColor = index; };
    engine::RaycastHit hit;
    if (!CastAimRay(FirstRayMask(), interactDistance, hit) || !hit.collider) {
        ForgetDefaultTargets();
        wantCrosshair(kIdleColor);
    } else {
        engine::GameObject& g = hit.collider->gameObject();
        bool anyKind = false;

        const HitKinds& kinds = KindsOn(g);
        auto* character = kinds.character;
        anyKind |= character != nullptr;
        switch (auto r = aimedCharacter.Track(character); r.change) {
            case AimChange::New:
                RefreshHint(A::InteractLeft);
                character->OnHoverEnter();
                wantCrosshair(kActiveColor);
                break;
            case AimChange::Lost:
                HideHint(A::InteractLeft);
                if (r.previous) r.previous->OnHoverExit();
                break;
            default: break;
        }

        auto* boxSlot = kinds.boxSlot;
        anyKind |= boxSlot != nullptr;
        switch (aimedWarehouseSlot.Track(boxSlot).change) {
            case AimChange::New:
                if (ShelfCompartment* c = boxSlot->GetCompartment(); c && c->itemCount > 0) ShowHint(A::TakeBox);
                wantCrosshair(kActiveColor);
                break;
            case AimChange::Lost: HideHint(A::TakeBox); break;
            default: break;
        }

        auto* compartment = kinds.compartment;
        anyKind |= compartment != nullptr;
        switch (aimedCompartment.Track(compartment).change) {
            case AimChange::New:
                HideHint(A::TakeItem);
                if (compartment->holdsItems && compartment->itemCount > 0) ShowHint(A::TakeItem, true);
                wantCrosshair(kActiveColor);
                break;
            case AimChange::Lost: HideHint(A::TakeItem); break;
            default: break;
        }

        // A card slot, else the card shelf itself (only when nothing else, or
        // that very shelf, is the aimed object).
        auto* cardSlot = kinds.cardSlot;
        CardShelf* shelf = nullptr;
        if (!cardSlot) {
            shelf = kinds.cardShelf;
            if (shelf && aimedObject.Get() && aimedObject.Get() != shelf) shelf = nullptr;
        }
        anyKind |= cardSlot != nullptr || shelf != nullptr;
        if (cardSlot) {
            if (auto r = aimedCardSlot.Track(cardSlot); r.change == AimChange::New) {
                if (r.previous) r.previous->OnRaycastEnded();
                cardSlot->OnRaycasted();
                cardShelf.Forget();
                HideHint(A::SetPrice);
                HideHint(A::PutCard);
                HideHint(A::TakeCard);
                ShowHint(cardSlot->CanTakeCard() ? A::TakeCard : A::PutCard);
                wantCrosshair(kActiveColor);
            }
        } else if (shelf) {
            if (cardShelf.Track(shelf).change == AimChange::New) {
                if (CardShelfSlot* slot = aimedCardSlot.Forget()) slot->OnRaycastEnded();
                HideHint(A::PutCard);
                HideHint(A::SetPrice);
                HideHint(A::TakeCard);
                if (shelf->HasCardOnDisplay()) {
                    if (!shelf->noPriceTags) ShowHint(A::SetPrice);
                    ShowHint(A::TakeCard);
                }
                wantCrosshair(kActiveColor);
            }
        } else if (aimedCardSlot.IsRemembered()) {
            if (CardShelfSlot* slot = aimedCardSlot.Forget()) slot->OnRaycastEnded();
            HideHint(A::PutCard);
            HideHint(A::TakeCard);
        } else if (cardShelf.IsRemembered()) {
            HideShelfHints(cardShelf.Forget());
        }

        auto* table = kinds.table;
        anyKind |= table != nullptr;
        switch (aimedPlayTable.Track(table).change) {
            case AimChange::New:
                RefreshHint(A::ManageEvent);
                wantCrosshair(kActiveColor);
                break;
            case AimChange::Lost: HideHint(A::ManageEvent); break;
            default: break;
        }

        auto* itemBox = kinds.itemBox;
        anyKind |= itemBox != nullptr;
        switch (aimedItemBox.Track(itemBox).change) {
            case AimChange::New:
                RefreshHint(A::TakeBox);
                HideHint(A::TakeItem);
                if (BoxHoldsItems(*itemBox)) ShowHint(A::TakeItem);
                wantCrosshair(kActiveColor);
                break;
            case AimChange::Lost:
                HideHint(A::TakeBox);
                HideHint(A::TakeItem);
                break;
            default: break;
        }

        auto* cleanser = kinds.cleanser;
        anyKind |= cleanser != nullptr;
        switch (auto r = aimedCleanser.Track(cleanser); r.change) {
            case AimChange::New:
                if (r.previous) r.previous->OnRaycastEnded();
                HideHint(A::TurnOff);
                HideHint(A::TurnOn);
                ShowHint(cleanser->IsOn() ? A::TurnOff : A::TurnOn);
                wantCrosshair(kActiveColor);
                break;
            case AimChange::Lost:
                if (r.previous) r.previous->OnRaycastEnded();
                HideHint(A::TurnOff);
                HideHint(A::TurnOn);
                break;
            default: break;
        }

        // The workbench alone does not tint the crosshair (its object, by
        // the second ray, does).
        auto* bench = kinds.bench;
        switch (auto r = aimedWorkbench.Track(bench); r.change) {
            case AimChange::New:
                if (r.previous) r.previous->OnRaycastEnded();
                HideHint(A::TakeItem);
                if (bench->GetStackCount() > 0) ShowHint(A::TakeItem);
                break;
            case AimChange::Lost:
                if (r.previous) r.previous->OnRaycastEnded();
                HideHint(A::TakeItem);
                break;
            default: break;
        }

        if (!anyKind) wantCrosshair(kIdleColor);
    }

    // The interactable object, by the second ray.
    InteractableObject* obj = nullptr;
    if (CastAimRay(SecondRayMask(), interactDistance, hit) && hit.collider)
        obj = InteractableOn(hit.collider->gameObject());
    if (obj) {
        if (obj != aimedObject.Get()) {
            if (CardShelf* remembered = cardShelf.Get(); remembered && remembered != obj)
                HideShelfHints(cardShelf.Forget());
            if (InteractableObject* old = aimedObject.Get()) old->OnRaycastEnded();
            aimedObject.Set(obj);
            obj->OnRaycasted();
        }
        wantCrosshair(kActiveColor);
    } else if (aimedObject.IsRemembered()) {
        if (InteractableObject* old = aimedObject.Forget()) old->OnRaycastEnded();
        wantCrosshair(kIdleColor);
    }
    if (crosshairColor >= 0) SetCrosshairColor(crosshairColor);
}

// --- actions ---------------------------------------------------------------------------------

bool PlayerController::RunDefaultActions() {
    InteractableObject* obj = aimedObject.Get();

    if (InputManager::GetActionUp(A::InteractLeft) && !leftNeedsRelease) {
        if (WarehouseBoxSlot* slot = aimedWarehouseSlot.Get()) {
            slot->OnMouseButtonUp();
            return true;
        }
        // An empty card slot waits for a card chosen in the album.
        if (CardShelfSlot* slot = aimedCardSlot.Get(); slot && !slot->CanTakeCard()) {
            displayTargetSlot = slot;
            isChoosingDisplayCard = true;
            OpenAlbum();
            return true;
        }
        if (aimedPlayTable.Get()) {
            if (PhoneManager* phone = PhoneManager::Instance()) phone->StartRoutine(phone->OpenPhoneThenEventApp());
            return true;
        }
        if (aimedCharacter.Get()) {
            CharacterInteractProxy* character = aimedCharacter.Forget();
            character->Interact();
            return true;
        }
        // A priced card shelf's click opens its set-price screen.
        if (CardShelf* shelf = cardShelf.Get(); shelf && !shelf->noPriceTags && shelf == obj) {
            shelf->SetPrice();
            return true;
        }
        if (obj) {
            obj->OnMouseButtonUp();
            return true;
        }
    }

    if (InputManager::GetActionUp(A::InteractRight) && !rightNeedsRelease) {
        // A card slot's card goes into the card hand, never through the
        // object's own right click.
        if (CardShelfSlot* slot = aimedCardSlot.Get()) {
            slot->TakeCardToHand();
            return true;
        }
        if (obj && !aimedWorkbench.IsRemembered()) {
            obj->OnRightMouseButtonUp();
            return true;
        }
    }

    if (InputManager::StepHoldRepeat(isRightHeld, rightHoldTimer, holdRepeatInterval, engine::Time::deltaTime())) {
        TakeItemToHand();
        return true;
    }

    if (InputManager::GetActionDown(A::OpenCardAlbum)) {
        OpenAlbum();
        return true;
    }
    if (InputManager::GetActionUp(A::StartMoveObject) && obj) {
        obj->StartMoving();
        return true;
    }

    if (InputManager::GetActionDown(A::Manage))
        if (auto* counterObj = dynamic_cast<CashCounter*>(aimedObject.Get())) {
            counterObj->OnRightMouseButtonUp();
            return true;
        }
    return false;
}
