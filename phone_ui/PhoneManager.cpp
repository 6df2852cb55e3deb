#include "phone_ui/PhoneManager.h"

#include "player/PlayerController.h"

void PhoneManager::OpenPhone() {
    PhoneManager* phone = Instance();
    if (!phone) return;
    phone->isPhoneOpen = true;
    if (PlayerController* player = PlayerController::Existing()) player->EnterPhoneState();
}

void PhoneManager::ClosePhone() {
    PhoneManager* phone = Instance();
    if (!phone || !phone->canClosePhone) return;
    PlayerController* player = PlayerController::Existing();
    // Lowering a phone that is not up would throw the player out of
    // whatever it is doing.
    const bool playerOnPhone = player && player->state == PlayerState::PhoneState;
    if (!phone->isPhoneOpen && !playerOnPhone) return;
    phone->isPhoneOpen = false;
    phone->isEventAppOpen = false;
    if (player) player->LeavePhoneState();
}

engine::Routine PhoneManager::OpenPhoneThenEventApp() {
    OpenPhone();
    co_await engine::Wait(0.1f);
    if (isPhoneOpen) isEventAppOpen = true;
}
