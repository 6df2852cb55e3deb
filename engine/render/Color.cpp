/*
 * Converts colours between float and byte channels and interpolates both kinds. Every float
 * channel bound for a byte goes through ToByte, while the byte Lerp does its own rounding.
 */
#include "engine/render/Color.h"

#include <algorithm>

namespace engine {
namespace {
uint8_t ToByte(float channel) {
    // NaN counts as 0.
    float c = channel == channel ? Clamp01(channel) : 0.0f;
    // Clamping first keeps the product within 0 to 255, so the cast can't wrap: 0.2 gives 51 and
    // 1.5 gives 255.
    return static_cast<uint8_t>(RoundToInt(c * 255.0f));
}
}  // namespace

Color::Color(const Color32& c)
    : r(static_cast<float>(c.r) / 255.0f),
      g(static_cast<float>(c.g) / 255.0f),
      b(static_cast<float>(c.b) / 255.0f),
      a(static_cast<float>(c.a) / 255.0f) {}

float Color::maxColorComponent() const { return std::max(r, std::max(g, b)); }

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    // a + (b - a) can miss b by a rounding error, so the end point is returned exactly.
    if (t == 1.0f) return b;
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Lerp(const Color32& a, const Color32& b, float t) {
    t = Clamp01(t);
    auto mix = [t](uint8_t x, uint8_t y) {
        // Works in float so that descending channels blend too: 200 to 100 at t = 0.25 gives 175.
        float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
        return static_cast<uint8_t>(Clamp(RoundToInt(v), 0, 255));
    };
    return Color32(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}

}  // namespace engine
