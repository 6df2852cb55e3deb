// The interactions another component drives: manning a cash counter (with
// its per-frame handler that aims at the goods and money on the counter),
// the phone, the workbench, pack opening and a worker or customer talking
// to the player.
#include "agents/Shopper.h"
#include "cards/Card3dObject.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/ScannableCounterItem.h"
#include "checkout/SetCashierCounterSettingScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "phone_ui/GameHud.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerShared.h"
#include "player/WalkerController.h"
#include "shop/ShopItem.h"
#include "shop/Workbench.h"

using player_shared::kActiveColor;
using player_shared::kIdleColor;
using player_shared::SetCrosshairColor;

using A = GameAction;

namespace {


// Built from layer names on each call. The aim ray in HandleCashCounter tests these two layers
// alone, so colliders on other layers are neither aimed at nor in the way.
int CounterMask() { return engine::LayerMask::GetMask({"ItemCompartment", "Item"}); }

// What aiming anywhere at a counter aims at: the first of the served
// customer's goods on the counter that still waits to be scanned, items
// before cards.
InteractableObject* NextToScan(const CashCounter& counter) {
    const Shopper* customer = counter.currentCustomer.Get();
    if (!customer) return nullptr;
    // The references may be empty, so each one is checked before use. Goods that no longer need a
    // scan are skipped, which moves the result along as scanning proceeds: with item A scanned,
    // item B waiting and one card, the result is B, and after B it is the card.
    for (const engine::Ref<ShopItem>& ref : customer->items)
        if (const ShopItem* item = ref.Get())
            if (ScannableCounterItem* scan = item->scanTag.Get(); scan && scan->NeedsScan()) return scan;
    // A card has no scan tag to ask; it counts as waiting for as long as HasCustomer() is true.
    for (const engine::Ref<Card3dObject>& ref : customer->cards)
        if (Card3dObject* card = ref.Get(); card && card->HasCustomer()) return card;
    return nullptr;
}

}  // namespace

// --- cash counter ------------------------------------------------------------------------

void PlayerController::EnterCashCounter(CashCounter* cashierCounter) {
    // A trigger collider has no physical contact, so the body pushes nothing while the player
    // stands at the counter. LeaveCashCounter must turn this back or the player would walk through
    // things.
    if (engine::Collider* body = bodyCollider.Get()) body->set_isTrigger(true);
    counter = cashierCounter;
    if (WalkerController* w = walker.Get()) w->isMovementLocked = true;
    SetState(PlayerState::CashCounterState);
    // The frame handler is chosen by this flag, not by the state set above, so both have to change
    // together here and in LeaveCashCounter.
    isAtCounter = true;
    GameHud::HideNextDayPrompt();
}

void PlayerController::LeaveCashCounter() {
    if (engine::Collider* body = bodyCollider.Get()) body->set_isTrigger(false);
    counter.Reset();
    if (WalkerController* w = walker.Get()) w->isMovementLocked = false;
    // Forget clears the remembered aim and hands the object back, so it still gets its
    // OnRaycastEnded although nothing is aimed at any more.
    if (InteractableObject* obj = aimedObject.Forget()) obj->OnRaycastEnded();
    SetState(PlayerState::DefaultState);
    isAtCounter = false;
    GameHud::ShowNextDayPrompt();
    GameHud::SetHudVisible(true);
}

// This and the next two events pass the press on to the manned counter, which decides what it
// means. Once LeaveCashCounter has reset the reference they do nothing.
void PlayerController::OnExitCounterEvent() {
    if (CashCounter* c = counter.Get()) c->OnPressEsc();
}

void PlayerController::OnDoneCounterEvent() {
    if (CashCounter* c = counter.Get()) c->OnPressSpaceBar();
}

void PlayerController::OnRemoveChangeEvent() {
    if (CashCounter* c = counter.Get()) c->OnCashButtonCancel();
}

// Prefers the screen assigned to the player and falls back to the shared instance; with neither,
// the call does nothing. The counter is handed over before Toggle, so the screen already knows it
// when it switches.
void PlayerController::OpenCashierSettingScreen(CashCounter* cashCounter) {
    SetCashierCounterSettingScreen* screen = m_SetCashierCounterSettingScreen.Get();
    if (!screen) screen = SetCashierCounterSettingScreen::Instance();
    if (!screen) return;
    screen->SetCashierCounter(cashCounter);
    screen->Toggle();
}

// The order of the steps matters: the aim is settled before the buttons are read, so a click goes
// to what is under the crosshair in this frame, and leaving comes last, after the clicks have been
// delivered.
void PlayerController::HandleCashCounter() {
    // 1. The candidate: the object hit, else the next thing to scan on a
    //    counter that serves a customer.
    InteractableObject* candidate = nullptr;
    engine::RaycastHit hit;
    if (CastAimRay(CounterMask(), interactDistance, hit) && hit.collider) {
        engine::GameObject& g = hit.collider->gameObject();
        candidate = g.GetComponent<InteractableObject>();
        // The fallback applies only when the hit object has no InteractableObject of its own. One
        // that is present but not isCounterUsable counts as no target below.
        if (!candidate)
            if (const CashCounter* c = g.GetComponentInParent<CashCounter>()) candidate = NextToScan(*c);
    }

    // 2. Aim and hints.
    if (candidate && candidate->isCounterUsable) {
        // Runs only when the target changes, so the raycast callbacks and hints are not repeated
        // each frame. The old target is ended before the new one begins.
        if (candidate != aimedObject.Get()) {
            if (InteractableObject* old = aimedObject.Get()) old->OnRaycastEnded();
            aimedObject.Set(candidate);
            candidate->OnRaycasted();
            // All three hints go first because the new target may be of the other kind: going from
            // a money slot to a good must remove the two change hints.
            HideHint(A::InteractLeft);
            HideHint(A::AddChange);
            HideHint(A::RemoveChange);
            if (dynamic_cast<CashDrawerMoneySlot*>(candidate)) {
                ShowHint(A::AddChange, true);
                ShowHint(A::RemoveChange, true);
            } else {
                ShowHint(A::InteractLeft);
            }
        }
        SetCrosshairColor(kActiveColor);
    } else {
        // Asks whether a target was remembered, not whether it still exists. Forget may return
        // null, and the hints are hidden even then.
        if (aimedObject.IsRemembered()) {
            if (InteractableObject* old = aimedObject.Forget()) old->OnRaycastEnded();
            HideHint(A::InteractLeft);
            HideHint(A::AddChange);
            HideHint(A::RemoveChange);
        }
        SetCrosshairColor(kIdleColor);
    }

    // 3. Held buttons of this interaction.
    const bool leftDown = InputManager::GetActionDown(A::ScanCounter) || InputManager::GetActionDown(A::AddChange);
    const bool leftUp = InputManager::GetActionUp(A::ScanCounter) || InputManager::GetActionUp(A::AddChange);
    // Scanning and adding change share one held flag. If both are down and one is released, the
    // hold ends and needs a new press to start again.
    if (leftDown)
        isLeftHeld = true;
    else if (leftUp)
        isLeftHeld = false;
    if (InputManager::GetActionDown(A::RemoveChange))
        isRightHeld = true;
    else if (InputManager::GetActionUp(A::RemoveChange))
        isRightHeld = false;
    // Compares the flags with the buttons' present state, so a release whose up event was not seen
    // here cannot leave a click repeating.
    if (!InputManager::GetActionHeld(A::ScanCounter) && !InputManager::GetActionHeld(A::AddChange)) isLeftHeld = false;
    if (!InputManager::GetActionHeld(A::RemoveChange)) isRightHeld = false;

    // 4. Clicks under the hold-and-repeat rule. The timers run whether or
    //    not something is aimed at, so a press that began on nothing does
    //    not fire later on whatever the crosshair comes to rest on.
    const float dt = engine::Time::deltaTime();
    const bool leftFires = InputManager::StepHoldRepeat(isLeftHeld, leftHoldTimer, holdRepeatInterval, dt);
    const bool rightFires = InputManager::StepHoldRepeat(isRightHeld, rightHoldTimer, holdRepeatInterval, dt);
    if (leftFires)
        if (InteractableObject* obj = aimedObject.Get()) obj->OnMouseButtonUp();
    // The target is read again because the left click's callback may have ended the aim.
    if (rightFires)
        if (InteractableObject* obj = aimedObject.Get()) obj->OnRightMouseButtonUp();

    // 5. Leaving and finishing.
    if (InputManager::GetActionUp(A::ExitCounter)) OnExitCounterEvent();
    // Fetches the counter anew, so if the exit above led to LeaveCashCounter, a finish press in
    // the same frame finds no counter.
    if (InputManager::GetActionUp(A::DoneCounter)) OnDoneCounterEvent();
}

// --- workbench ------------------------------------------------------------------------------

void PlayerController::EnterWorkbench() {
    // Frees the body and locks walking as at the counter, but sets neither a state nor an
    // interaction flag.
    if (engine::Collider* body = bodyCollider.Get()) body->set_isTrigger(true);
    if (WalkerController* w = walker.Get()) w->isMovementLocked = true;
    GameHud::SetHudVisible(false);
    HideHint(A::TakeItem);
}

void PlayerController::LeaveWorkbench() {
    if (engine::Collider* body = bodyCollider.Get()) body->set_isTrigger(false);
    if (WalkerController* w = walker.Get()) w->isMovementLocked = false;
    // Unlike LeaveCashCounter, this drops the aim without calling OnRaycastEnded.
    aimedObject.Forget();
    GameHud::SetHudVisible(true);
    UnlockAfterScreen();
    // EnterWorkbench hid this hint; it returns only if the bench is still aimed at and has
    // something stacked on it.
    if (const Workbench* bench = aimedWorkbench.Get(); bench && bench->GetStackCount() > 0) ShowHint(A::TakeItem);
}

// --- phone ------------------------------------------------------------------------------------

void PlayerController::EnterPhoneState() {
    // A clear still pending from the last close must not drop the flag of
    // the phone now up.
    if (clearPhoneState_) StopRoutine(clearPhoneState_);
    clearPhoneState_ = {};
    DisableLook();
    if (WalkerController* w = walker.Get()) w->isMovementLocked = true;
    isPhoneOpen = true;
    GameHud::HideNextDayPrompt();
    SetState(PlayerState::PhoneState);
}

void PlayerController::LeavePhoneState() {
    EnableLook();
    if (WalkerController* w = walker.Get()) w->isMovementLocked = false;
    // Closing twice in quick succession restarts the delay instead of leaving two clears pending.
    // Look, movement and state return at once; only the aim and isPhoneOpen wait for the routine.
    if (clearPhoneState_) StopRoutine(clearPhoneState_);
    clearPhoneState_ = StartRoutine(ClearPhoneStateSoon());
    // An inactive player runs no routines: clear at once.
    if (!clearPhoneState_) {
        aimedObject.Forget();
        isPhoneOpen = false;
    }
    GameHud::ShowNextDayPrompt();
    SetState(PlayerState::DefaultState);
}

engine::Routine PlayerController::ClearPhoneStateSoon() {
    co_await engine::Wait(kPhoneStateClearDelay);
    // The handle is emptied before the routine ends, so a later open or close does not try to stop
    // a routine that has finished.
    clearPhoneState_ = {};
    aimedObject.Forget();
    isPhoneOpen = false;
}

// --- pack opening --------------------------------------------------------------------------------

void PlayerController::EnterPackOpeningState() { SetState(PlayerState::OpeningPackState); }

void PlayerController::EndPackOpening() {
    if (!itemsInHand.empty()) {
        SetState(PlayerState::HoldingItemState);
        return;
    }
    SetState(PlayerState::DefaultState);
    // Clears the holds and their timers so that time gathered during the pack opening does not
    // count towards a click afterwards. With items in hand, the return above skips this.
    isLeftHeld = false;
    isRightHeld = false;
    leftHoldTimer = 0.0f;
    rightHoldTimer = 0.0f;
    leftNeedsRelease = true;
    rightNeedsRelease = true;
}

// --- talk ---------------------------------------------------------------------------------------------

void PlayerController::BeginWorkerInteraction() {
    // With isTalking set, ChooseFrameHandler returns None, unless a box, items or the spray is
    // flagged, since those are tested earlier.
    SetState(PlayerState::WorkerInteractState);
    isTalking = true;
}

void PlayerController::EndWorkerInteraction() {
    SetState(PlayerState::DefaultState);
    isTalking = false;
}
