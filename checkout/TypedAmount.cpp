/*
 * Reads typed text into base money, asking FormatUtility for the current rate and scale on each
 * call.
 */
#include "checkout/TypedAmount.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/FormatUtility.h"

float ParseTypedAmount(std::string_view text) {
    const double rate = FormatUtility::GetCurrencyRate();
    const double scale = FormatUtility::GetAmountScale();
    // A rate of zero or less counts as 1.
    double base = static_cast<double>(FormatUtility::ParseFloat(text)) / (rate > 0.0 ? rate : 1.0);
    if (!std::isfinite(base)) base = kMaxTypedAmount;
    base = std::clamp(base, -static_cast<double>(kMaxTypedAmount), static_cast<double>(kMaxTypedAmount));
    // At scale 100, 0.125 gives 12.5, rounds to the even 12 and returns 0.12.
    const auto units = static_cast<int64_t>(std::nearbyint(static_cast<double>(static_cast<float>(base)) * scale));
    return static_cast<float>(static_cast<double>(units) / scale);
}
