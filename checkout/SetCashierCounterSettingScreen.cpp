#include "checkout/SetCashierCounterSettingScreen.h"

#include "checkout/CashCounter.h"

void SetCashierCounterSettingScreen::SetCashierCounter(CashCounter* cashCounter) {
    m_CurrentCashierCounter = cashCounter;
    if (!cashCounter) return;
    m_CanCheckout = cashCounter->CanCheckout();
    m_CanTrade = cashCounter->CanTradeCard();
}
