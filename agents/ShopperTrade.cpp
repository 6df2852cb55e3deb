// Offering a card trade at a cash counter: arriving at the counter's trade
// stand, waiting there with the "!" marker, the talk with the player that
// opens the trade screen, and what follows when the screen closes or the
// player presses Wait.
//
// The counter has one trading place. The customer holds it (tradeCounter)
// only while it walks to the stand (WantToTradeCard) or waits there
// (WaitingToTradeCard); every way out of those states gives it back, and so
// does despawning.
#include "agents/CharacterInteractProxy.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "cards/PokerTrade.h"
#include "checkout/CashCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"

namespace {

constexpr float kTradePatience = 60.0f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.Get()) g->SetActive(shown);
}

bool IsPlayerTrading() {
    const CustomerManager* manager = CustomerManager::Existing();
    return manager && manager->m_IsPlayerTrading;
}

}  // namespace

void Shopper::ReleaseTradeCounter() {
    if (CashCounter* counter = tradeCounter.Get()) counter->CustomerFinishTradingCard();
    tradeCounter.Reset();
}

void Shopper::FreeTradePlaceUnlessTrading() {
    if (tradeCounter && state != CustomerState::WantToTradeCard && state != CustomerState::WaitingToTradeCard)
        ReleaseTradeCounter();
}

void Shopper::OnReachedTradeStand() {
    CashCounter* counter = tradeCounter.Get();
    if (counter && counter->IsAvailable() && counter->CanTradeCard()) {
        SetShown(m_ExclaimationMesh, true);
        SetShown(m_InteractCollider, true);
        state = CustomerState::WaitingToTradeCard;
        stateTimer = 0.0f;
        return;
    }
    // The counter is gone, unavailable or no longer trades: its place is
    // given back before the customer decides again.
    ReleaseTradeCounter();
    ChooseNextActivity();
}

bool Shopper::UpdateTradeWait(float dt) {
    if (!IsPlayerTrading()) stateTimer += dt;
    if (stateTimer <= kTradePatience) return true;
    stateTimer = waitDuration = 0.0f;
    m_CustomerTradeData.reset();
    m_IsPausingAction = false;
    SetShown(m_ExclaimationMesh, false);
    SetShown(m_InteractCollider, false);
    if (tradeCounter) {
        m_HasTradedCard = true;
        ReleaseTradeCounter();
    }
    ChooseNextActivity();
    return true;
}

void Shopper::StartTradeInteraction() {
    if (state != CustomerState::WaitingToTradeCard || IsPlayerTrading()) return;
    CustomerManager* manager = CustomerManager::Existing();
    PokerTrade* trade = manager ? manager->pokerTrade.Get() : nullptr;
    if (!trade) {
        engine::Log::Errorf("Customer '{}': the customer manager has no trade screen; no trade opens",
                            gameObject().name());
        return;
    }
    m_IsPausingAction = true;
    PlayerController* player = PlayerController::Existing();
    if (player) player->BeginWorkerInteraction();
    savedTargetRotation = targetRotation;
    if (player)
        if (const engine::Camera* camera = player->playerCamera.Get()) TurnToward(camera->transform().position());
    if (player) {
        player->LockForScreen();
        player->LookAtAfterDelay(m_PlayerLookAtTarget.Get(), 3.0f, 0.15f);
        player->FreezePlayer();
    }
    GameHud::HideShortcutButtons();
    GameHud::HideNextDayPrompt();
    TutorialManager::SetPanelVisible(false);
    const engine::GameObject* marker = m_ExclaimationMesh.Get();
    const bool markerShown = marker && marker->activeSelf();
    if (!trade->InteractWithShopper(this, m_CustomerTradeData)) {
        // No card to offer: the talk ends as if the screen had closed.
        OnPressStopInteract();
        return;
    }
    trade->Toggle();
    m_IsPausingAction = markerShown;
    SetShown(m_ExclaimationMesh, false);
}

void Shopper::EndTradeTalk() {
    targetRotation = savedTargetRotation;
    ReleasePlayerAfterCharacterTalk();
}

void Shopper::OnPressStopInteract() {
    m_CustomerTradeData.reset();
    stateTimer = 0.0f;
    m_IsPausingAction = false;
    EndTradeTalk();
    SetShown(m_ExclaimationMesh, false);
    SetShown(m_InteractCollider, false);
    if (tradeCounter) {
        m_HasTradedCard = true;
        ReleaseTradeCounter();
    }
    if (isActive) ChooseNextActivity();
}

void Shopper::OnPressRefreshInteract(const CustomerTradeData& customerTradeData) {
    m_CustomerTradeData = customerTradeData;
    stateTimer = 0.0f;
    m_IsPausingAction = false;
    EndTradeTalk();
    SetShown(m_ExclaimationMesh, true);
    SetShown(m_InteractCollider, true);
}
