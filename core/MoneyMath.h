#pragma once
// The one rounding rule of the game's money, counts and cents: halves go to
// even (engine::RoundToEven, the current rounding mode), and products are
// formed in single precision exactly as written at the call site, so
// `RoundCents(basePrice * factor)` rounds the float product.
#include <cstdint>

#include "engine/math/Math.h"

namespace money {

// Nearest whole number, halves to even, as a float.
inline float RoundWhole(float value) { return engine::RoundToEven(value); }

// Nearest integer, halves to even (saturating like engine::RoundToInt).
inline int RoundToInt(float value) { return engine::RoundToInt(value); }

// value x 100 (a float product), rounded half to even to a whole number, / 100.
inline float RoundCents(float value) {
    float scaled = value * 100.0f;
    return engine::RoundToEven(scaled) / 100.0f;
}

// value x scale, rounded half to even, / scale (scale 100 or 1000 for the
// currencies that quantise to thousandths).
inline float RoundToScale(float value, float scale) {
    float scaled = value * scale;
    return engine::RoundToEven(scaled) / scale;
}

}  // namespace money
