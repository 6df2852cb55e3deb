/*
 * Draws shapes, gradients, noise, scaled canvases and text into an array of float RGBA pixels and
 * encodes the result as PNG bytes in memory. Shapes are sampled below pixel size in FillShape and
 * glyphs arrive as coverage bitmaps from stb_truetype; both end in Blend, as do gradients and
 * canvas copies, so whatever is drawn later lies on top. Mottle and Grain instead rescale colours
 * already present and have to follow the drawing they are meant to texture. The noise is computed
 * from hashes without stored state, so equal seeds give equal patterns.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace artgen {

Px ToPx(const art::Rgba& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// t is not limited here: 0 gives a, 1 gives b, and values outside that range extrapolate.
// VerticalGradient clamps before calling.
Px Mix(const Px& a, const Px& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha is left alone. A k above 1 can push a colour past 1, which the canvas keeps as it is until
// EncodePNG clamps it.
Px Scale(const Px& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Canvas::Canvas(int width, int height, Px fill)
    : w_(width), h_(height), px_(static_cast<size_t>(width) * height, fill) {}

// Source-over compositing with colours that are not premultiplied by alpha. Pixels off the canvas
// are ignored, which lets Font::Draw pass glyphs that hang over the edge.
void Canvas::Blend(int x, int y, const Px& c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Px& d = at(x, y);
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f) return;
    // The division turns the alpha-weighted sum back into a plain colour. Half-opaque white over
    // opaque black gives outA 1 and colour 0.5; over a clear pixel it gives outA 0.5 and the white
    // stays 1.
    d.r = (c.r * a + d.r * d.a * (1.0f - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1.0f - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1.0f - a)) / outA;
    d.a = outA;
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, const Px& c) {
    // The right and bottom edges are excluded, so two rectangles that share an edge never both
    // claim a sample. With x1 = 2.5, pixel 2 has half its samples inside and gets coverage 0.5.
    FillShape([&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, x0, y0, x1, y1, c);
}

// The bounds only limit where the test is asked, with a pixel to spare on each side. A shape
// reaching further than that is cut off.
void Canvas::FillShape(const Shape& inside, float x0, float y0, float x1, float y1, const Px& c) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
    // Sixteen samples per pixel at offsets 0.125, 0.375, 0.625 and 0.875, so edges are smoothed in
    // steps of 1/16.
    constexpr int kGrid = 4;
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx)
                    if (inside(x + (sx + 0.5f) / kGrid, y + (sy + 0.5f) / kGrid)) ++hits;
            if (hits) Blend(x, y, c, static_cast<float>(hits) / (kGrid * kGrid));
        }
    }
}

void Canvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius, const Px& c) {
    // Two corners can share at most the shorter side: a 10 by 4 rectangle asked for radius 5 gets
    // 2.
    const float r = std::max(0.0f, std::min(radius, std::min(x1 - x0, y1 - y0) * 0.5f));
    FillShape(
        [=](float x, float y) {
            if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
            // The nearest point of the rectangle shrunk by r. Along the straight sides only one of
            // dx and dy is non-zero, while in a corner both count and the distance test cuts a
            // quarter circle.
            const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
            const float dx = x - cx, dy = y - cy;
            return dx * dx + dy * dy <= r * r;
        },
        x0, y0, x1, y1, c);
}

void Canvas::FillCircle(float cx, float cy, float r, const Px& c) {
    FillShape([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, cx - r, cy - r,
              cx + r, cy + r, c);
}

void Canvas::VerticalGradient(float x0, float y0, float x1, float y1, const Px& top, const Px& bottom) {
    // Edges are not smoothed: a pixel the rectangle only partly covers is painted in full.
    const int iy0 = std::max(0, static_cast<int>(y0)), iy1 = std::min(h_, static_cast<int>(std::ceil(y1)));
    const int ix0 = std::max(0, static_cast<int>(x0)), ix1 = std::min(w_, static_cast<int>(std::ceil(x1)));
    for (int y = iy0; y < iy1; ++y) {
        // Taken at the row's centre, so four rows from 0 to 4 get 0.125, 0.375, 0.625 and 0.875. A
        // height of 1 or less uses the top colour and avoids dividing by zero.
        const float t = y1 - y0 > 1.0f ? (y + 0.5f - y0) / (y1 - y0) : 0.0f;
        const Px c = Mix(top, bottom, std::clamp(t, 0.0f, 1.0f));
        for (int x = ix0; x < ix1; ++x) Blend(x, y, c);
    }
}

void Canvas::Mottle(float cell, float amount, uint32_t seed, bool wrap) {
    // Wrapping needs a whole number of cells across the width. For width 100 and cell 30 that is
    // 3, and the scale becomes 0.03, so x = 100 lands on lattice point 3, which is point 0 again.
    // The same period serves y, so top and bottom join only when the height is a multiple of the
    // width.
    const int period = wrap ? std::max(1, static_cast<int>(std::lround(w_ / cell))) : 0;
    const float scale = wrap ? static_cast<float>(period) / w_ : 1.0f / cell;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const float n = Fbm(x * scale, y * scale, seed, 3, period);
            // Noise of 0.5 changes nothing; amount 0.1 gives factors from 0.9 to 1.1. One factor
            // for all three channels alters brightness and keeps the hue.
            const float k = 1.0f + amount * (n - 0.5f) * 2.0f;
            Px& p = at(x, y);
            p.r *= k, p.g *= k, p.b *= k;
        }
}

void Canvas::Grain(float amount, uint32_t seed) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Each pixel is hashed on its own, with no blending between neighbours as in Mottle,
            // which gives fine speckle instead of patches.
            const float n = (Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) & 0xffff) / 65535.0f;
            const float k = 1.0f + amount * (n - 0.5f) * 2.0f;
            Px& p = at(x, y);
            p.r *= k, p.g *= k, p.b *= k;
        }
}

void Canvas::Draw(const Canvas& src, float x0, float y0, float x1, float y1) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1))), iy1 = std::min(h_, static_cast<int>(std::ceil(y1)));
    // Source pixels per target pixel. The lower limit keeps an empty target from dividing by zero.
    const float sx = src.width() / std::max(1e-3f, x1 - x0), sy = src.height() / std::max(1e-3f, y1 - y0);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            // The source pixels under this pixel, averaged (premultiplied).
            const int u0 = std::clamp(static_cast<int>((x - x0) * sx), 0, src.width() - 1);
            const int v0 = std::clamp(static_cast<int>((y - y0) * sy), 0, src.height() - 1);
            // At least one source pixel is always read. Halving 8 pixels to 4 averages two per
            // side, while enlarging 2 to 4 repeats each one.
            const int u1 = std::clamp(static_cast<int>(std::ceil((x + 1 - x0) * sx)), u0 + 1, src.width());
            const int v1 = std::clamp(static_cast<int>(std::ceil((y + 1 - y0) * sy)), v0 + 1, src.height());
            Px sum;
            for (int v = v0; v < v1; ++v)
                for (int u = u0; u < u1; ++u) {
                    const Px& p = src.at(u, v);
                    sum.r += p.r * p.a, sum.g += p.g * p.a, sum.b += p.b * p.a, sum.a += p.a;
                }
            const float n = static_cast<float>((u1 - u0) * (v1 - v0));
            if (sum.a <= 0.0f) continue;
            // Colour is divided by the summed alpha and alpha by the pixel count. One opaque red
            // and one clear pixel give full red at alpha 0.5, so clear pixels do not darken the
            // edges.
            Blend(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n});
        }
}

std::vector<uint8_t> Canvas::EncodePNG() const {
    std::vector<uint8_t> rgba(px_.size() * 4);
    // Clamped before the conversion because Mottle, Grain and Scale may leave values above 1,
    // which would not fit in a byte.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        rgba[i * 4 + 0] = q(px_[i].r);
        rgba[i * 4 + 1] = q(px_[i].g);
        rgba[i * 4 + 2] = q(px_[i].b);
        rgba[i * 4 + 3] = q(px_[i].a);
    }
    std::vector<uint8_t> out;
    // stb calls back through a plain C function pointer, so the lambda captures nothing and
    // receives the output vector through ctx.
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        const auto* b = static_cast<const uint8_t*>(data);
        v->insert(v->end(), b, b + size);
    };
    stbi_write_png_to_func(sink, &out, w_, h_, 4, rgba.data(), w_ * 4);
    return out;
}

// --- noise ---------------------------------------------------------------------------

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    // Each argument has its own multiplier, so swapping x and y gives a different value. Unsigned
    // overflow wraps by definition and is part of the mixing.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    // The shifts carry high bits down, which matters because the noise functions keep only the low
    // 16.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 32-bit FNV-1a. The cast to uint8_t gives the same result whether char is signed or not.
uint32_t HashText(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

float ValueNoise(float x, float y, uint32_t seed, int period) {
    const float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = x0 + 1, y1 = y0 + 1;
    if (period > 0) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 4, -1 becomes 3.
        auto wrap = [period](int v) { return ((v % period) + period) % period; };
        x0 = wrap(x0), x1 = wrap(x1), y0 = wrap(y0), y1 = wrap(y1);
    }
    auto v = [seed](int i, int j) {
        return (Hash(static_cast<uint32_t>(i), static_cast<uint32_t>(j), seed) & 0xffff) / 65535.0f;
    };
    float tx = x - fx, ty = y - fy;
    // Smoothstep: 0.25 becomes 0.156, and the slope is zero at the lattice points, so cells meet
    // without visible creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = v(x0, y0) + (v(x1, y0) - v(x0, y0)) * tx;
    const float b = v(x0, y1) + (v(x1, y1) - v(x0, y1)) * tx;
    return a + (b - a) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Every octave has its own seed, so the finer layers are not shrunken copies of the first.
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 1013u, period) * amp;
        norm += amp;
        x *= 2, y *= 2, amp *= 0.5f;
        // The period doubles with the coordinates, so every octave repeats over the same distance
        // on the canvas.
        if (period > 0) period *= 2;
    }
    // Three octaves weigh 0.5, 0.25 and 0.125; dividing by 0.875 brings the sum back to 0 to 1.
    // There must be at least one octave, as norm starts at zero.
    return sum / norm;
}

// --- text ----------------------------------------------------------------------------

struct Font::Impl {
    // stbtt_fontinfo keeps a pointer into these bytes, so they must stay unchanged for as long as
    // info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the font cannot be read";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    font->impl_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = font->impl_->bytes.data();
    // The emptiness test comes first so that stb never reads from an empty buffer. Index 0 picks
    // the first font if the file is a collection.
    if (font->impl_->bytes.empty() || !stbtt_InitFont(&font->impl_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        error = path + ": not a TrueType font";
        return nullptr;
    }
    return font;
}

namespace {

// The lead byte gives the sequence length and each following byte adds six bits: C3 A9 becomes 3
// << 6 | 0x29 = 0xE9. Nothing is validated; a sequence cut off by the end of the text yields the
// bits read so far.
std::vector<int> Codepoints(std::string_view s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int cp = c, n = 1;
        if (c >= 0xF0)
            cp = c & 0x07, n = 4;
        else if (c >= 0xE0)
            cp = c & 0x0F, n = 3;
        else if (c >= 0xC0)
            cp = c & 0x1F, n = 2;
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

}  // namespace

// Adds advances and the kerning between neighbours, in the same steps as Draw moves its pen. The
// two must stay in agreement, since DrawFitted centres text by this width.
float Font::Measure(std::string_view utf8, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    float w = 0;
    const std::vector<int> cps = Codepoints(utf8);
    for (size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cps[i], &advance, &lsb);
        w += advance * scale;
        if (i + 1 < cps.size()) w += stbtt_GetCodepointKernAdvance(&impl_->info, cps[i], cps[i + 1]) * scale;
    }
    return w;
}

void Font::Draw(Canvas& canvas, std::string_view utf8, float x, float y, float pixelHeight, const Px& color) const {
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    // y is the top of the line, so the baseline lies one ascent below it.
    const float baseline = y + ascent * scale;
    float pen = x;
    const std::vector<int> cps = Codepoints(utf8);
    for (size_t i = 0; i < cps.size(); ++i) {
        // The fraction of the pen position goes to the rasteriser and the whole part to bx: a pen
        // at 10.3 draws with shift 0.3 from pixel 10. Letter spacing is therefore not rounded,
        // while the baseline is, so all letters stand on the same row.
        const float shift = pen - std::floor(pen);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* bitmap =
            stbtt_GetCodepointBitmapSubpixel(&impl_->info, scale, scale, shift, 0.0f, cps[i], &w, &h, &xoff, &yoff);
        const int bx = static_cast<int>(std::floor(pen)) + xoff;
        const int by = static_cast<int>(std::lround(baseline)) + yoff;
        for (int j = 0; j < h; ++j)
            for (int k = 0; k < w; ++k)
                if (bitmap[j * w + k]) canvas.Blend(bx + k, by + j, color, bitmap[j * w + k] / 255.0f);
        stbtt_FreeBitmap(bitmap, nullptr);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cps[i], &advance, &lsb);
        pen += advance * scale;
        if (i + 1 < cps.size()) pen += stbtt_GetCodepointKernAdvance(&impl_->info, cps[i], cps[i + 1]) * scale;
    }
}

void Font::DrawFitted(Canvas& canvas, std::string_view utf8, float x0, float y0, float x1, float y1, float maxHeight,
                      const Px& color) const {
    float size = std::min(maxHeight, (y1 - y0));
    const float width = Measure(utf8, size);
    // Width grows in proportion to size, so one correction is enough: text 200 wide at size 40 in
    // a box of 100 is drawn at 20.
    if (width > x1 - x0 && width > 0) size *= (x1 - x0) / width;
    const float w = Measure(utf8, size);
    // Cap height is about 0.73 of the pixel height for DejaVu; centre that.
    Draw(canvas, utf8, (x0 + x1 - w) * 0.5f, (y0 + y1) * 0.5f - size * 0.5f, size, color);
}

std::vector<std::string> WrapText(const Font& font, std::string_view text, float width, float pixelHeight,
                                  int maxLines) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            // Runs of spaces produce no empty words. Only the space separates; a line break stays
            // inside its word.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& w : words) {
        const std::string candidate = line.empty() ? w : line + " " + w;
        // A line's first word is accepted even when it is too wide, as words are never split. The
        // last permitted line takes everything left: with maxLines 2, the second line may run past
        // the width, and no text is lost.
        if (line.empty() || font.Measure(candidate, pixelHeight) <= width ||
            static_cast<int>(lines.size()) + 1 >= maxLines) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = w;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace artgen
