/*
 * Collects the amount typed on the card terminal and hands it to the cash counter. The entry is
 * kept as whole hundredths of the shown currency, so digits are added and removed by integer
 * arithmetic; only display and Enter divide by the currency rate. ResetEntry also switches the
 * keypad off, so SetActiveForPlayer(true) has to come after it.
 */
#include "checkout/CardTerminalKeypad.h"

#include "checkout/CashCounter.h"
#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "player/InputManager.h"

namespace {

void PlayKeySound() { AudioLoader::PlaySfx("SFX_CheckoutCardPress", 0.2f, 1.0f); }

// Tested before a digit is added, so it does not cap the result: exactly 10000.00 (1000000 units)
// still takes one more digit.
int64_t WholeLimitUnits() { return GameBuilder::currency == CurrencyType::Yen ? 100000000 : 1000000; }

}  // namespace

void CardTerminalKeypad::Awake() { ResetEntry(); }

// Sets both forms of the amount together so that they cannot drift apart.
void CardTerminalKeypad::SetUnits(int64_t units) {
    typedUnits = units;
    typedValue = static_cast<float>(static_cast<double>(units) / 100.0);
}

void CardTerminalKeypad::ShowTyped() {
    if (engine::Text* text = amountText.Get()) {
        const double base = static_cast<double>(typedUnits) / 100.0 / FormatUtility::GetCurrencyRate();
        text->set_text(FormatUtility::FormatMoney(static_cast<float>(base), false, true, false, "F2"));
    }
}

void CardTerminalKeypad::Update() {
    if (!isActive) return;
    using engine::Input;
    using engine::KeyCode;
    // At most one key is handled per frame, digits first, as each branch returns.
    for (int i = 0; i < 10; ++i) {
        const int number = (i + 1) % 10;  // 1 .. 9, then 0
        if (Input::GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + number)) ||
            Input::GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + number))) {
            OnPressNumber(number);
            return;
        }
    }
    if (Input::GetKeyUp(KeyCode::Period) || Input::GetKeyUp(KeyCode::KeypadPeriod) || Input::GetKeyUp(KeyCode::Comma)) {
        OnPressDecimal();
        return;
    }
    if (Input::GetKeyUp(KeyCode::Backspace)) {
        OnPressBackspace();
        return;
    }
    if (Input::GetKeyUp(KeyCode::KeypadEnter) || Input::GetKeyUp(KeyCode::Return) ||
        InputManager::GetActionUp(GameAction::DoneCounter))
        OnPressEnter();
}

void CardTerminalKeypad::OnPressNumber(int number) {
    if (!isActive || number < 0 || number > 9) return;
    if (isDecimalMode) {
        if (decimalDigits == 0) {
            // After 12 and the decimal key, 7 makes 1200 into 1270 and a following 5 makes 1275,
            // or 12.75.
            SetUnits(typedUnits + number * 10);
            decimalDigits = 1;
        } else if (decimalDigits == 1) {
            SetUnits(typedUnits + number);
            decimalDigits = 2;
        }
        // A third decimal is dropped; the display and the click still follow.
    } else {
        if (typedUnits > WholeLimitUnits()) return;
        // Moves the whole part one place left: 1200 units and a 3 give 12000 + 300 = 12300, or
        // 123.00.
        SetUnits(typedUnits * 10 + number * 100);
    }
    ShowTyped();
    PlayKeySound();
}

void CardTerminalKeypad::OnPressDecimal() {
    if (!isActive || !FormatUtility::CurrencyHasDecimals(GameBuilder::currency)) return;
    isDecimalMode = true;
    PlayKeySound();
}

void CardTerminalKeypad::OnPressBackspace() {
    if (!isActive) return;
    // With no decimals typed, one press leaves decimal mode and also removes the last whole digit:
    // 12300 / 1000 * 100 = 1200.
    if (!isDecimalMode || decimalDigits == 0) {
        isDecimalMode = false;
        SetUnits(typedUnits / 1000 * 100);
    } else if (decimalDigits == 1) {
        SetUnits(typedUnits / 100 * 100);
        decimalDigits = 0;
    } else {
        SetUnits(typedUnits / 10 * 10);
        decimalDigits = 1;
    }
    ShowTyped();
    PlayKeySound();
}

// Leaves the typed amount and the active state as they are.
void CardTerminalKeypad::OnPressEnter() {
    if (!isActive) return;
    const double base = static_cast<double>(typedUnits) / 100.0 / FormatUtility::GetCurrencyRate();
    if (CashCounter* counter = cashCounter.Get()) counter->EnterCardAmount(static_cast<float>(base));
    PlayKeySound();
}

void CardTerminalKeypad::ResetEntry() {
    isDecimalMode = false;
    isActive = false;
    decimalDigits = 0;
    SetUnits(0);
    if (engine::Text* text = amountText.Get())
        text->set_text(FormatUtility::FormatMoney(0.0f, false, true, false, "F2"));
}

// Switching off keeps the typed digits; ResetEntry is what clears them.
void CardTerminalKeypad::SetActiveForPlayer(bool isPlayer) {
    isActive = isPlayer;
    if (isPlayer) ShowTyped();
}

void CardTerminalKeypad::SetCashierCounter(CashCounter* cashierCounter) { cashCounter = cashierCounter; }
