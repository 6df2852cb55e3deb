#include "phone_ui/PhoneManager.h"

void PhoneManager::OpenPhone() {
    if (PhoneManager* phone = Instance()) phone->isPhoneOpen = true;
}

void PhoneManager::ClosePhone() {
    PhoneManager* phone = Instance();
    if (!phone || !phone->canClosePhone) return;
    phone->isPhoneOpen = false;
    phone->isEventAppOpen = false;
}

engine::Routine PhoneManager::OpenPhoneThenEventApp() {
    OpenPhone();
    co_await engine::Wait(0.1f);
    if (isPhoneOpen) isEventAppOpen = true;
}
