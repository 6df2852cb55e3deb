#pragma once
// Canvas: the art generator's drawing surface and its primitives.
//
// Pixels are linear floats 0..1 (RGBA), row 0 at the top (as PNG files store
// them). Every primitive is deterministic: noise comes from integer hashes of
// the pixel position and a seed, shapes are covered by a fixed 4 x 4 grid of
// samples per pixel, and nothing reads the clock or a random device, so the
// same data always paints the same bytes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ArtStyles.h"

namespace artgen {

struct Px {
    float r = 0, g = 0, b = 0, a = 0;
};

Px ToPx(const art::Rgba& c);
Px Mix(const Px& a, const Px& b, float t);
Px Scale(const Px& c, float k);  // rgb times k, alpha kept

// A shape in canvas pixel space: true where (x, y) is inside.
using Shape = std::function<bool(float x, float y)>;

class Font;

class Canvas {
public:
    Canvas(int width, int height, Px fill = {});

    int width() const { return w_; }
    int height() const { return h_; }
    Px& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Px& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Source-over blend of c (with its alpha times coverage) into a pixel.
    void Blend(int x, int y, const Px& c, float coverage = 1.0f);
    void FillRect(float x0, float y0, float x1, float y1, const Px& c);
    // A shape drawn in one colour, anti-aliased, inside the given bounds.
    void FillShape(const Shape& inside, float x0, float y0, float x1, float y1, const Px& c);
    void FillRoundRect(float x0, float y0, float x1, float y1, float radius, const Px& c);
    void FillCircle(float cx, float cy, float r, const Px& c);
    void VerticalGradient(float x0, float y0, float x1, float y1, const Px& top, const Px& bottom);
    // Multiplies rgb by (1 + amount * (noise - 0.5) * 2) with value noise of
    // the given cell size; wrap makes it tile over the canvas.
    void Mottle(float cell, float amount, uint32_t seed, bool wrap = true);
    // Fine per-pixel grain.
    void Grain(float amount, uint32_t seed);
    // A copy of another canvas drawn scaled into a rect (box filtered).
    void Draw(const Canvas& src, float x0, float y0, float x1, float y1);

    // PNG bytes (8-bit RGBA); clamps and rounds each channel.
    std::vector<uint8_t> EncodePNG() const;

private:
    int w_, h_;
    std::vector<Px> px_;
};

// Value noise in [0, 1] at (x, y) with integer lattice cells; `period` > 0
// wraps the lattice so it tiles.
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
float Fbm(float x, float y, uint32_t seed, int octaves, int period = 0);
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c = 0);
uint32_t HashText(std::string_view text);

// A TrueType font read through stb_truetype.
class Font {
public:
    // Empty when the file cannot be read or is no font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    // Width in pixels of a UTF-8 line at a pixel height.
    float Measure(std::string_view utf8, float pixelHeight) const;
    // Draws a line with its top-left at (x, y).
    void Draw(Canvas& canvas, std::string_view utf8, float x, float y, float pixelHeight, const Px& color) const;
    // Draws a line centred in the box, shrunk (never grown beyond
    // maxHeight) so it fits its width.
    void DrawFitted(Canvas& canvas, std::string_view utf8, float x0, float y0, float x1, float y1, float maxHeight,
                    const Px& color) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Splits a text into at most maxLines lines that fit a width at a height,
// breaking at spaces (a word wider than the width stays on its own line).
std::vector<std::string> WrapText(const Font& font, std::string_view text, float width, float pixelHeight,
                                  int maxLines);

}  // namespace artgen
