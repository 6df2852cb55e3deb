// Change at a cash counter: pieces handed and taken back, the change test,
// pile heights, the on-screen cash buttons, and the counter's per-frame
// step (leaving on a movement key, its own input during a payment).
#include "checkout/CardTerminalKeypad.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/CashRegisterScreen.h"
#include "checkout/CheckoutMoney.h"
#include "checkout/ScreenCanvasManager.h"
#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"

namespace cm = checkout_money;

// --- change ------------------------------------------------------------------------------------

void CashCounter::AddChangePiece(float value, bool isTakingBack) {
    const int step = isTakingBack ? -1 : 1;
    if (value >= 1.0f)
        largePieceCount += step;
    else
        smallPieceCount += step;
    changeGiven = cm::FromShownUnits(cm::ShownUnits(changeGiven) + step * cm::ShownUnits(value));
    EvaluateChange();
    if (isPlayerManning) AudioLoader::PlaySfx("SFX_WhipSoft", 0.4f, 1.0f);
}

void CashCounter::EvaluateChange() {
    // f: a thousandth of base money, shown, so that a due amount that is a
    // hair below a whole cent is met by that cent.
    const int64_t f = cm::ShownUnits(0.001f);
    const int64_t due = cm::ShownUnits(paidAmount) - cm::ShownUnits(totalAmount);
    const int64_t required = cm::ShownToBaseUnits(due - f);
    // "Payment open" rather than a total above 0: a bill of 0 (paid 0) is
    // right with no change and must be finishable.
    if (cm::BaseUnits(changeGiven) >= required && isPaymentOpen) {
        const int64_t over = cm::ShownToBaseUnits(due - cm::ShownUnits(changeGiven) - f);
        const auto limit = static_cast<int64_t>(-2.0f * FormatUtility::GetAmountScale());
        if (over < limit) {
            isChangeCorrect = false;
            isTooMuchChange = true;
        } else {
            isChangeCorrect = true;
            isTooMuchChange = false;
        }
    } else {
        isChangeCorrect = false;
        isTooMuchChange = false;
    }
    if (CashRegisterScreen* screen = registerScreen.Get())
        screen->ShowPayment(isChangeCorrect, paidAmount, totalAmount, changeGiven);
}

engine::Vector3 CashCounter::GetPileOffset(bool isCoin, int count) const {
    const float step = isCoin ? 0.005f : 0.001f;
    const int pieces = isCoin ? smallPieceCount : largePieceCount;
    if (pieces >= 150) return engine::Vector3Up() * step;
    const int n = count < 0 ? 0 : (count > 150 ? 150 : count);
    return engine::Vector3Up() * (step * static_cast<float>(n));
}

bool CashCounter::CanAddChange(float value) const {
    return cm::ShownToBaseUnits(cm::ShownUnits(changeGiven) + cm::ShownUnits(value)) <= cm::BaseUnits(paidAmount);
}

// --- on-screen cash buttons ------------------------------------------------------------------------

void CashCounter::OnCashButtonDone(int idx) {
    if (isWorkerManning) return;
    if (idx < 0 || idx >= static_cast<int>(moneySlots.size())) return;
    if (giveCashList.empty()) ScreenCanvasManager::SetRemoveChangeButtonVisible(true);
    giveCashList.push_back(idx);
    if (CashDrawerMoneySlot* slot = moneySlots[size_t(idx)].Get()) slot->OnMouseButtonUp();
}

void CashCounter::OnCashButtonCancel() {
    if (isWorkerManning || giveCashList.empty()) return;
    const int idx = giveCashList.back();
    if (CashDrawerMoneySlot* slot = moneySlots[size_t(idx)].Get()) slot->OnRightMouseButtonUp();
    giveCashList.pop_back();
    if (giveCashList.empty()) ScreenCanvasManager::SetRemoveChangeButtonVisible(false);
}

// --- per frame -----------------------------------------------------------------------------------------

void CashCounter::Update() {
    InteractableObject::Update();
    if (isWorkerManning) RunWorkerAutomation(engine::Time::deltaTime());
    if (!isPlayerManning) return;
    const bool cardOpen = isCardPayment && isPaymentOpen;
    if (!GameBuilder::stayAtCounterOnMove && !cardOpen && AnyMoveKeyDown()) {
        OnPressEsc();
        return;
    }
    if (isPaymentOpen) ReadPaymentInput();
}

bool CashCounter::AnyMoveKeyDown() const {
    using A = GameAction;
    for (A action : {A::MoveForward, A::MoveForwardAlt, A::MoveBackward, A::MoveBackwardAlt, A::MoveLeft,
                     A::MoveLeftAlt, A::MoveRight, A::MoveRightAlt})
        if (InputManager::GetActionDown(action)) return true;
    return false;
}

void CashCounter::ReadPaymentInput() {
    using A = GameAction;
    // A Backspace typed on the active card terminal takes back a digit there
    // (the keypad reads it) and does not also leave the counter: one handling
    // per press. The on-screen exit button still leaves.
    const CardTerminalKeypad* keypad = cardTerminal.Get();
    const bool keypadTookBackspace =
        isCardPayment && keypad && keypad->isActive && engine::Input::GetKeyUp(engine::KeyCode::Backspace);
    if (InputManager::GetActionUp(A::ExitCounter) && !keypadTookBackspace) {
        OnPressEsc();
        return;
    }
    // A card payment takes Done as the keypad's Enter (the keypad reads it).
    if (isCardPayment) return;

    CashDrawerMoneySlot* slot = PickSlotUnderPointer();
    if (slot != aimedSlot.Get()) {
        if (CashDrawerMoneySlot* old = aimedSlot.Get()) old->OnRaycastEnded();
        aimedSlot = slot;
        if (slot) slot->OnRaycasted();
    }
    const bool giveDown = InputManager::GetActionDown(A::ScanCounter) || InputManager::GetActionDown(A::AddChange);
    const bool giveHeld = InputManager::GetActionHeld(A::ScanCounter) || InputManager::GetActionHeld(A::AddChange);
    if (giveDown) isGiveHeld = true;
    if (!giveHeld) isGiveHeld = false;
    if (InputManager::GetActionDown(A::RemoveChange)) isTakeHeld = true;
    if (!InputManager::GetActionHeld(A::RemoveChange)) isTakeHeld = false;
    const float dt = engine::Time::deltaTime();
    const bool gives = InputManager::StepHoldRepeat(isGiveHeld, giveHoldTimer, kHoldRepeatInterval, dt);
    const bool takes = InputManager::StepHoldRepeat(isTakeHeld, takeHoldTimer, kHoldRepeatInterval, dt);
    if (gives && slot) slot->OnMouseButtonUp();
    if (takes && slot) slot->OnRightMouseButtonUp();
    if (InputManager::GetActionUp(A::DoneCounter)) OnPressSpaceBar();
}

CashDrawerMoneySlot* CashCounter::PickSlotUnderPointer() const {
    const PlayerController* player = PlayerController::Existing();
    const engine::Camera* camera = player ? player->playerCamera.Get() : nullptr;
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    const int mask = engine::LayerMask::GetMask({"ItemCompartment", "Item"});
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 5.0f, mask,
                                  engine::QueryTriggerInteraction::Collide) ||
        !hit.collider)
        return nullptr;
    CashDrawerMoneySlot* slot = hit.collider->gameObject().GetComponent<CashDrawerMoneySlot>();
    return slot && slot->cashCounter.Get() == this ? slot : nullptr;
}
