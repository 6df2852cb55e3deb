#pragma once
// Colours. Color holds four floats (r, g, b, a), normally in [0, 1]; Color32
// holds four bytes and is the pixel format of textures (RGBA8).
//
// Conversions: Color -> Color32 clamps each channel to [0, 1] and rounds
// c * 255 to the nearest byte, so Color32 -> Color -> Color32 gives back the
// same bytes. No gamma or colour-space conversion happens anywhere.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

struct Color32;

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color(const Color32& c);
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr Vector4 ToVector4() const { return Vector4(r, g, b, a); }

    // Largest of r, g and b.
    float maxColorComponent() const;
    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Channel-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator*(float s, const Color& x) { return x * s; }
constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }

// Channel-wise interpolation; Lerp clamps t to [0, 1]. Both return b at t == 1.
Color LerpUnclamped(const Color& a, const Color& b, float t);
inline Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(const Color& c);
};
static_assert(sizeof(Color32) == 4, "Color32 is tightly packed RGBA8");

constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

// Channel-wise interpolation of bytes, t clamped; rounds to the nearest byte.
Color32 Lerp(const Color32& a, const Color32& b, float t);

}  // namespace engine
