#pragma once
// The per-counter cashier settings: checkout and card trading on or off.
#include "core/NewSingleton.h"
#include "engine/core/Object.h"

class CashCounter;

class SetCashierCounterSettingScreen : public NewSingleton<SetCashierCounterSettingScreen> {
    ENGINE_COMPONENT(SetCashierCounterSettingScreen)

    // Binds the screen to the counter and reads its two switches.
    void SetCashierCounter(CashCounter* cashCounter);
    // Opens the screen, or closes it when it is open.
    void Toggle() { isShown = !isShown; }

    bool m_CanCheckout = true;
    bool m_CanTrade = true;
    engine::Ref<CashCounter> m_CurrentCashierCounter;
    bool isShown = false;
};
