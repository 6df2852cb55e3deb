#pragma once
// Amounts the player types on the price and fee screens, read into base
// money: the number (either "," or "." as its separator; text that is no
// finite number reads 0) divided by the currency's rate, held to 1 / scale
// of base money (scale 100, or 1000 for CNY, MYR and AUD) by half-even
// rounding in 64 bits. Values beyond +-1,000,000 base money are clamped to
// that first, so no typed text overflows the rounding.
#include <string_view>

float ParseTypedAmount(std::string_view text);

inline constexpr float kMaxTypedAmount = 1000000.0f;
