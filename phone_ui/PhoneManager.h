#pragma once
// PhoneManager: raises and lowers the in-game phone and opens its apps.
#include "core/NewSingleton.h"
#include "engine/core/Routine.h"

class UIScreen;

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
    // The phone's music screen; the day clock leaves the music alone while it is open.
    engine::Ref<UIScreen> musicView;
};
