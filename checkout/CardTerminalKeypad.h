#pragma once
// CardTerminalKeypad: a counter's card terminal. The player types the amount
// to charge digit by digit in the chosen currency (at most two decimals, none
// in Yen); Enter hands it to the counter. The typed amount is kept as whole
// hundredths of the currency with a count of decimals, so what shows and
// what is charged are exactly the typed digits.
//
// Limits: a further whole digit is taken only while the amount is not above
// 10000 (Yen 1000000), tested before the digit goes on (100009 is the
// largest amount outside Yen). Keys are read each frame while active: the
// first released of digits (top row or keypad), the decimal point (period,
// keypad period, comma), Backspace, Enter (keypad Enter, Return, or the
// release of DoneCounter); one per frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class CashCounter;
class FollowTarget;

class CardTerminalKeypad : public engine::Component {
    ENGINE_COMPONENT(CardTerminalKeypad)

    engine::Ref<FollowTarget> followTarget;
    engine::Ref<engine::Text> amountText;
    int decimalDigits = 0;
    float typedValue = 0.0f;  // in the chosen currency (typedUnits / 100)
    int64_t typedUnits = 0;   // hundredths of the chosen currency
    bool isDecimalMode = false;
    bool isActive = false;
    engine::Ref<CashCounter> cashCounter;

    void Awake() override;
    void Update() override;

    void OnPressNumber(int number);
    void OnPressDecimal();
    void OnPressBackspace();
    void OnPressEnter();
    void ResetEntry();
    void SetActiveForPlayer(bool isPlayer);
    void SetCashierCounter(CashCounter* cashierCounter);

private:
    void ShowTyped();
    void SetUnits(int64_t units);
};
