#pragma once
// GameBuilder: the persistent bootstrap manager. For now it holds the live
// copy of the game options that components of every subsystem read directly;
// the settings screen copies them from the settings profile's custom values
// (profile index in brackets) and then raises SettingsAppliedEvent.
//
// The options are plain statics with the defaults below; engine::StaticReset
// puts them back (tests).
#include "core/CurrencyType.h"
#include "core/NewSingleton.h"

class GameBuilder : public NewSingleton<GameBuilder> {
    ENGINE_COMPONENT(GameBuilder)

    // --- live game options (declaration order of the settings copy) --------
    // Keyboard layout [int 1]: 0 QWERTY, 1 AZERTY.
    static int keyboardLayout;
    // Shadow and card-detail quality [int 2]: 0 high, 1 medium, 2 low.
    static int shadowQuality;
    // Display currency [int 5].
    static CurrencyType currency;
    // Look sensitivity as set in the menu [float 0] ...
    static float lookSensitivitySetting;
    // ... and the factor the look camera uses: 0.2 when the setting is below
    // 0, else min(setting, 1) x 1.5999999 + 0.2.
    static float lookSensitivity;
    // Field of view setting [float 3], 0..1.
    static float fovSetting;
    // Pack opening speed [float 5], 0..1.
    static float packOpenSpeed;
    // On-screen action buttons shown [bool 0].
    static bool showActionButtons;
    // Vertical look inverted [bool 1].
    static bool invertLook;
    // Moving does not leave a manned cash counter [bool 2].
    static bool keepCounterOnMove;
    // The same option under the name the checkout code uses: one value.
    static bool& stayAtCounterOnMove;
    // Pack opening stops at newly collected cards [bool 4].
    static bool stopAtNewCards;
    // Pack opening advances its steps by itself [bool 5].
    static bool autoOpenPack;
    // Gamepad input ignored [bool 6].
    static bool gamepadDisabled;
    // Pack opening uses the quick sequence, all cards at once [bool 8].
    static bool quickPackOpen;

    // Designer setting no code writes: the expansion shop's warehouse unlock
    // does nothing while it is set.
    static bool blockWarehouseUnlock;

    // Every option back to its default.
    static void ResetOptions();
};
