/*
 * Converts between base money and whole shown units, so that amounts are rounded in the chosen
 * currency before they are summed. AddShown goes out through ShownUnits and back through
 * ShownToBaseUnits, both at the current rate.
 */
#include "checkout/CheckoutMoney.h"

#include "core/FormatUtility.h"
#include "engine/math/Math.h"

namespace checkout_money {

int64_t ShownUnits(float baseAmount) {
    const float converted = FormatUtility::GetCurrencyRate() * baseAmount;
    const float scaled = converted * 100.0f;
    return static_cast<int64_t>(engine::RoundToEven(static_cast<double>(scaled)));
}

int64_t ShownToBaseUnits(int64_t shownUnits) {
    const double scale = FormatUtility::GetAmountScale();
    const double rate = FormatUtility::GetCurrencyRate();
    // The rate must not be zero. With rate 2 and scale 100, 301 shown units give 301 x 100 / 200 =
    // 150.5, which rounds to the even 150.
    return static_cast<int64_t>(engine::RoundToEven(static_cast<double>(shownUnits) * scale / (100.0 * rate)));
}

float FromShownUnits(int64_t shownUnits) {
    return static_cast<float>(static_cast<double>(ShownToBaseUnits(shownUnits)) / FormatUtility::GetAmountScale());
}

int64_t BaseUnits(float baseAmount) {
    return static_cast<int64_t>(
        engine::RoundToEven(static_cast<double>(baseAmount) * static_cast<double>(FormatUtility::GetAmountScale())));
}

float Quantise(float baseAmount) {
    return static_cast<float>(static_cast<double>(BaseUnits(baseAmount)) / FormatUtility::GetAmountScale());
}

float AddShown(float a, float b) { return FromShownUnits(ShownUnits(a) + ShownUnits(b)); }

}  // namespace checkout_money
