#pragma once
// FormatUtility: money, time and number texts in the player's display
// currency, and the reading of typed amounts.
//
// All game money is held in one base unit; the display currency
// (GameBuilder::currency) only changes how an amount is shown and typed:
//
//   currency         rate  symbol  below 1 with cents  whole only  amount scale
//   USD, CAD, None   1     "$"     x100 "¢"            no          100
//   Euro             1     "€"     x100 "¢"            no          100
//   Yen              100   "¥"     -                   yes         100
//   GBP              1     "£"     x100 "p"            no          100
//   CNY              2.5   "¥"     -                   no          1000
//   AUD              2     "$"     x100 "¢"            no          1000
//   MYR              2     "RM"    x100 " sen"         no          1000
// A value outside the enumeration is treated like None.
//
// Every rounding halves to even (core/MoneyMath.h) with the products formed
// in single precision as written. Number formats are "F<n>" (fixed, n
// decimals) and "N<n>" (fixed with "," between thousands), n from 0 to 15,
// "." as the decimal point (lower-case letters and a missing n, meaning 2,
// are accepted too); any other format logs a warning and reads as "F2".
// Fixed decimals round the exact value of the float, halves to even.
//
// Negative amounts are written with "-" before the form of their size
// ("-$1.50", "-¥12"; never in the cent form); a negative amount that rounds
// to zero at the shown precision shows no sign.
//
// The class is also a persistent component: the first instance registers
// itself as Ins and survives scene loads; a later copy destroys its object.
#include <string>
#include <string_view>

#include "core/CurrencyType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FormatUtility : public engine::Component {
    ENGINE_COMPONENT(FormatUtility)

    // --- flags kept here for other parts (all false at start) -------------
    // Sound effects play only while set (cleared while a loading screen shows).
    static bool isSceneReady;
    // Set by the load path; every save is refused while it is set.
    static bool hasLoadError;
    // Set once a new game has started or a layout finished loading.
    static bool canSave;

    static engine::Ref<FormatUtility> Ins;

    // Duration units.
    static constexpr std::string_view kDayUnit = "d";
    static constexpr std::string_view kHourUnit = "h";
    static constexpr std::string_view kMinuteUnit = "min";
    static constexpr std::string_view kSecondUnit = "s";

    // --- currency table ---------------------------------------------------
    // Rate of the current currency (display units per base unit).
    static float GetCurrencyRate();
    static float GetCurrencyRate(CurrencyType currency);
    static std::string_view GetCurrencySymbol(CurrencyType currency);
    // rate x baseValue with the rate of the given currency.
    static float ConvertToCurrency(CurrencyType currencyType, float baseValue);
    // rate x price in the current currency, rounded half to even to 2 decimals.
    static float ConvertPrice(float price);
    // 1000 for CNY, MYR and AUD, else 100: base amounts typed in the current
    // currency are held to 1 / scale.
    static float GetAmountScale();
    // False only for Yen.
    static bool CurrencyHasDecimals(CurrencyType currencyType);

    // --- typed numbers and amounts -----------------------------------------
    // Reads a typed number: every "," becomes ".", all "." but the last are
    // dropped, then the invariant form is parsed (blanks around it, an
    // optional sign, digits with an optional decimal point, an optional
    // exponent). Text that is no finite number (empty, letters, a lone ".",
    // "NaN", "Infinity", out of the float range) yields 0.
    static float ParseFloat(std::string_view text);
    // Same reading; false (value left untouched) for text that is no finite number.
    static bool TryParseFloat(std::string_view text, float& value);
    // The base amount of a display amount: (x / rate x scale, rounded half to
    // even) / scale in the current currency.
    static float ToBaseAmount(float displayAmount);
    // Typed text to base amount; false when the text is no finite number or
    // the amount leaves the float range. A result <= 0 is returned as it is
    // (input fields clamp it to 0).
    static bool TryParseAmount(std::string_view text, float& baseAmount);

    // --- texts ---------------------------------------------------------------
    // Money in the current currency:
    // 1. price <= 0 with useDashAsZero: "-".
    // 2. v = rate x price; the format is "F2" when v < 1, else decimalString.
    // 3. Yen: "F2" and "N2" become "N0"; v rounded half to even to a whole
    //    number, "¥" before it with useCurrencySymbol; no cent form.
    // 4. CNY: v in the format, "¥" before it with useCurrencySymbol.
    // 5. Others: with useCurrencySymbol and useCentSymbol and 0 <= v < 1 the
    //    cent form (v x 100 rounded half to even, then the suffix: "50¢",
    //    "25p", "60 sen"); else the symbol (when asked) and v in the format.
    static std::string FormatMoney(float price, bool useDashAsZero = false, bool useCurrencySymbol = true,
                                   bool useCentSymbol = false, std::string_view decimalString = "F2");

    // Duration text of the whole seconds of max(time, 0), parts "2d", "3h",
    // "5min", "9s" joined by one blank; which parts show follows the flags
    // (see the .cpp). Count-ups call it (time, false, true, true, false,
    // false, true): 125 -> "2min 5s", 3725 -> "1h 2min", 0 -> "0s".
    static std::string FormatDuration(float time, bool showDay, bool showHour, bool showMinutes, bool showSeconds,
                                      bool removeZero, bool convertDayToHour);

    // Every `what` in the text replaced by `with`, left to right; the text
    // put in is not searched again, and an empty `what` changes nothing.
    // Replaced returns the changed copy.
    static void ReplaceAll(std::string& text, std::string_view what, std::string_view with);
    static std::string Replaced(std::string text, std::string_view what, std::string_view with);

    // Puts the flags and Ins back to their start values.
    static void ResetStatics();

    void Awake() override;
};
