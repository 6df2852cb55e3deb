/*
 * Raises and lowers the phone and keeps the player state, touch controls and home screen in step
 * with it. OpenPhone and ClosePhone only flip isRaised; Update then slides the model towards that
 * target over the following frames. Whether a close request may lower the phone depends on
 * canClose, which the home screen switches as apps open and close, and on isOpeningApp, which
 * covers a scripted opening. Between OnEnable and OnDisable it also passes game-load and new-day
 * events on to the bills screen.
 */
#include "phone_ui/PhoneManager.h"

#include <algorithm>

#include "checkout/BillsScreen.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "phone_ui/PhoneHomeScreen.h"
#include "phone_ui/TutorialManager.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"

namespace {

void SetEscapeButtonShown(bool shown) {
    if (engine::TouchButton* escape = engine::TouchControls::FindButton("Escape")) escape->SetVisible(shown);
}

}  // namespace

void PhoneManager::OpenPhone() {
    PhoneManager* phone = Instance();
    if (!phone) return;
    InputManager::HideMovementControls(true);
    SetEscapeButtonShown(false);
    AudioLoader::PlaySfx("SFX_Throw", 0.1f, 1.0f);
    if (PlayerController* player = PlayerController::Existing()) player->EnterPhoneState();
    phone->isRaised = true;
    if (PhoneHomeScreen* home = phone->homeScreen.Get())
        home->Toggle();
    else
        engine::Log::Warning("PhoneManager: no home screen is set; the phone shows no apps");
    TutorialManager::SetPanelVisible(false);
}

void PhoneManager::ClosePhone() {
    PhoneManager* phone = Instance();
    if (!phone) return;
    InputManager::HideMovementControls(false);
    SetEscapeButtonShown(true);
    // CanClose is read before CloseTopmost runs below. Closing an app makes the phone closable
    // again, so with the order reversed one press could both close the app and lower the phone.
    if (CanClose()) {
        PlayerController* player = PlayerController::Existing();
        // Lowering a phone that is not up would throw the player out of
        // whatever it is doing.
        const bool playerOnPhone = player && player->state == PlayerState::PhoneState;
        // Either sign is enough for the lowering sound, but only a player still in PhoneState is
        // released from it.
        if (phone->isRaised || playerOnPhone) {
            AudioLoader::PlaySfx("SFX_Throw", 0.1f, 0.8f);
            if (player && playerOnPhone) player->LeavePhoneState();
        }
        phone->isRaised = false;
    }
    if (PhoneHomeScreen* home = phone->homeScreen.Get()) home->CloseTopmost();
    TutorialManager::SetPanelVisible(true);
}

bool PhoneManager::CanClose() {
    const PhoneManager* phone = Instance();
    return phone && phone->canClose && !phone->isOpeningApp;
}

void PhoneManager::SetCanClose(bool value) {
    // The hint is dropped on each call and put back only for true, so it follows the flag. This
    // happens even when there is no manager to store the value.
    PlayerController::HideHint(GameAction::ClosePhone);
    if (value) PlayerController::ShowHint(GameAction::ClosePhone, false, false);
    if (PhoneManager* phone = Instance()) phone->canClose = value;
}

// Changes only what is seen: isRaised, canClose and any open app stay as they are, so ShowPhone
// can bring the phone back unchanged.
void PhoneManager::HidePhone() {
    if (engine::Transform* model = phoneModel.Get()) model->gameObject().SetActive(false);
    if (PhoneHomeScreen* home = homeScreen.Get())
        if (engine::CanvasGroup* group = home->grp.Get()) group->set_alpha(0.0f);
}

void PhoneManager::ShowPhone() {
    if (engine::Transform* model = phoneModel.Get()) model->gameObject().SetActive(true);
    if (PhoneHomeScreen* home = homeScreen.Get())
        if (engine::CanvasGroup* group = home->grp.Get()) group->set_alpha(1.0f);
}

engine::Routine PhoneManager::OpenPhoneThenEventApp() {
    // Keeps CanClose false during the wait, so ClosePhone cannot lower the phone before the app is
    // up. Once the app is open, canClose is already false when this flag is cleared, which leaves
    // no gap between the two locks.
    isOpeningApp = true;
    OpenPhone();
    co_await engine::Wait(0.1f);
    if (PhoneHomeScreen* home = homeScreen.Get()) home->OpenEventApp();
    isOpeningApp = false;
}

void PhoneManager::SetBillDueBadge(bool isVisible) {
    if (PhoneHomeScreen* home = homeScreen.Get()) home->SetBillBadgeVisible(isVisible);
}

void PhoneManager::Update() {
    const float step = raiseSpeed * engine::Time::deltaTime();
    // At raiseSpeed 3 a frame of 0.02 s moves the progress by 0.06. Reversing halfway continues
    // from the current progress, so the model does not jump.
    raiseProgress = std::clamp(raiseProgress + (isRaised ? step : -step), 0.0f, 1.0f);
    engine::Transform* model = phoneModel.Get();
    const engine::Transform* hidden = hiddenPoint.Get();
    const engine::Transform* shown = shownPoint.Get();
    if (!model || !hidden || !shown) return;
    // Both points are read again each frame, so the model follows them if they move. Progress 0 is
    // the hidden point and 1 the shown one.
    const engine::Vector3 from = hidden->position();
    model->set_position(from + (shown->position() - from) * raiseProgress);
}

void PhoneManager::OnEnable() {
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &PhoneManager::OnGameLoaded));
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &PhoneManager::OnNewDayStarted));
}

void PhoneManager::OnDisable() {
    // The bus may already be gone at shutdown, and then there is nothing to unregister from. The
    // removals below must mirror the additions in OnEnable.
    if (!EventBus::InstanceClone().Get()) return;
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &PhoneManager::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &PhoneManager::OnNewDayStarted));
}

void PhoneManager::OnGameLoaded(const GameLoadedEvent&) {
    if (BillsScreen* bills = billsApp.Get()) bills->RefreshBillRows();
}

void PhoneManager::OnNewDayStarted(const NewDayStartedEvent&) {
    // Index 0 is the first day, so index 1 is the first on which bills are paid here.
    if (GameState::DayIndex <= 0) return;
    if (BillsScreen* bills = billsApp.Get()) bills->PayOverdueBills();
}
