#pragma once
// PhoneManager: raises and lowers the in-game phone and opens its apps.
#include "core/NewSingleton.h"
#include "engine/core/Routine.h"

class PhoneManager : public NewSingleton<PhoneManager> {
    ENGINE_COMPONENT(PhoneManager)

    static void OpenPhone();
    // Nothing while the phone may not close.
    static void ClosePhone();
    // Opens the phone, waits 0.1 s and opens the play-event app.
    engine::Routine OpenPhoneThenEventApp();

    bool isPhoneOpen = false;
    bool canClosePhone = true;
    bool isEventAppOpen = false;
};
