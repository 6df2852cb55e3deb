#include "checkout/CashCounter.h"

#include "agents/Employee.h"
#include "checkout/SetCashierCounterSettingScreen.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"

namespace {

void SetEscapeButtonVisible(bool isVisible) {
    if (engine::TouchButton* escape = engine::TouchControls::FindButton("Escape")) escape->SetVisible(isVisible);
}

}  // namespace

void CashCounter::OnMouseButtonUp() {
    if (isWorkerManned || assignedWorker) ReleaseWorker();
    if (PlayerController* player = PlayerController::Existing()) {
        player->EnterCashCounter(this);
        InputManager::HideMovementControls(true);
        SetEscapeButtonVisible(false);
        if (engine::Transform* stand = playerStandPoint.Get()) PlayerController::TeleportTo(stand->position());
    }
    isPlayerManned = true;
}

void CashCounter::OnRightMouseButtonUp() {
    if (PlayerController* player = PlayerController::Existing()) {
        player->OpenCashierSettingScreen(this);
        return;
    }
    if (SetCashierCounterSettingScreen* screen = SetCashierCounterSettingScreen::Instance()) {
        screen->SetCashierCounter(this);
        screen->isShown = true;
    }
}

void CashCounter::OnPressEsc() {
    PlayerController* player = PlayerController::Existing();
    if (player && player->counter.Get() == this) {
        player->LeaveCashCounter();
        InputManager::HideMovementControls(false);
        SetEscapeButtonVisible(true);
    }
    isPlayerManned = false;
}

// The checkout steps (scanning, payment, change) act through these two once
// they exist; until then a counter has no step to finish and no piece to take back.
void CashCounter::OnPressSpaceBar() {}

void CashCounter::OnCashButtonCancel() {}

void CashCounter::SetCanCheckout(bool canCheckout) {
    m_IsDisableCheckout = !canCheckout;
    EvaluateCheckoutTradingVisibility();
}

void CashCounter::SetCanTradeCard(bool canTrade) {
    m_IsDisableTrading = !canTrade;
    EvaluateCheckoutTradingVisibility();
}

void CashCounter::LoadSaveData(const CashRegisterStorage& saveData) {
    m_IsDisableCheckout = saveData.unPay;
    m_IsDisableTrading = saveData.unDeal;
    EvaluateCheckoutTradingVisibility();
}

void CashCounter::EvaluateCheckoutTradingVisibility() {
    if (engine::GameObject* closed = m_CounterClosedMesh.Get()) closed->SetActive(m_IsDisableCheckout);
    if (engine::GameObject* noTrading = m_NoTradingNoticeMesh.Get()) noTrading->SetActive(m_IsDisableTrading);
}

void CashCounter::ReleaseWorker() {
    isWorkerManned = false;
    assignedWorker.Reset();
}
