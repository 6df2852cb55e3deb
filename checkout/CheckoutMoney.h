#pragma once
// The checkout's money arithmetic, done in whole units so that sums of
// prices and change never drift:
// - shown units: an amount in the chosen currency in 1/100 (what
//   FormatUtility::ConvertPrice gives, times 100);
// - base units: base money in 1/scale, scale = FormatUtility::GetAmountScale
//   (1/100, or 1/1000 for CNY, MYR and AUD).
// An amount of shown units goes back to base money divided by the rate and
// quantised to the base unit (halves to even).
#include <cstdint>

namespace checkout_money {

// shown(x) x 100, the float product rounded half to even like ConvertPrice.
int64_t ShownUnits(float baseAmount);
// units / 100 / rate in base units (x scale), rounded half to even.
int64_t ShownToBaseUnits(int64_t shownUnits);
// quantise(units / 100 / rate), as base money.
float FromShownUnits(int64_t shownUnits);
// x x scale rounded half to even.
int64_t BaseUnits(float baseAmount);
// quantise(x).
float Quantise(float baseAmount);
// (shown(a) + shown(b)) / rate, quantised: the running sum of the counter.
float AddShown(float a, float b);

}  // namespace checkout_money
