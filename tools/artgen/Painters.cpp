/*
 * Draws the shop's pictures in code: surfaces, product packages, icons, panels and backdrops.
 * ReadInputs loads and checks the style, theme, text and designer files, then PlanJobs turns the
 * result into named jobs whose functions paint when they are run with an Inputs. Surfaces and
 * packages share a few helpers: colours are picked by index from the style, glyphs are yes-or-no
 * tests in unit space, and irregular detail comes from noise and hashes seeded by names or fixed
 * numbers. Painters layer from back to front, so moving a call changes what covers what.
 */
#include "tools/artgen/Painters.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace artgen {
namespace {

using art::Glyph;
using art::SurfaceStyle;
constexpr float kPi = 3.14159265358979f;

// An index past the end takes the last colour, so a texture with two colours uses its second one
// for grout, ink and the like. The list needs at least one colour, because size() - 1 wraps round
// on an empty one.
Px Color(const art::SurfaceTexture& t, size_t i) { return ToPx(t.colors[std::min(i, t.colors.size() - 1)]); }

// Gives a value from 0 up to 1 for negative input too: -0.25 becomes 0.75, where fmod would keep
// the sign.
float Frac(float v) { return v - std::floor(v); }

// --- glyphs: shapes in unit space, u and v in [-1, 1], v pointing down ------------

bool InPolygon(const std::vector<std::pair<float, float>>& p, float u, float v) {
    // Counts how often a ray from the point crosses the outline; an odd number means inside.
    // Concave outlines such as the bolt and the crown therefore work. j trails i and starts at the
    // last point, which closes the shape.
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const auto [xi, yi] = p[i];
        const auto [xj, yj] = p[j];
        // The uneven pair of comparisons skips horizontal edges, so yj - yi is never zero in the
        // division, and a corner shared by two edges is not counted twice.
        if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

bool Disc(float u, float v, float cx, float cy, float r) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r; }

bool Star(float u, float v, int points, float inner) {
    const float r = std::sqrt(u * u + v * v);
    float a = std::atan2(u, -v);  // 0 at the top
    const float sector = 2 * kPi / points;
    // atan2 can be as low as minus pi; adding a full turn first keeps fmod's result positive. All
    // points then fold into one sector, so one edge formula serves every tip.
    a = std::fmod(a + 2 * kPi, sector);
    const float t = std::fabs(a - sector * 0.5f) / (sector * 0.5f);  // 1 at a tip, 0 between
    // Straight edges between tips: radius along the edge, by the angle.
    const float edge = inner + (1.0f - inner) * t * t;
    return r <= 0.95f * edge;
}

// Answers whether a point belongs to the glyph. Cut-outs such as eyes, pips and holes are plain
// "not inside" results, so whatever was painted below shows through them. Because v points down,
// the top of a shape has negative v.
bool GlyphInside(Glyph g, float u, float v) {
    switch (g) {
        case Glyph::Star: return Star(u, v, 5, 0.42f);
        case Glyph::Sparkle: return Star(u, v, 4, 0.22f) || Disc(u, v, 0.62f, -0.62f, 0.14f);
        // A ring from 0.55 to 0.9, and a dot of radius 0.3 in its middle.
        case Glyph::Circle: return Disc(u, v, 0, 0, 0.9f) && !Disc(u, v, 0, 0, 0.55f) ? true : Disc(u, v, 0, 0, 0.3f);
        case Glyph::Diamond: return std::fabs(u) * 1.35f + std::fabs(v) <= 0.95f;
        case Glyph::Flame: {
            const bool body =
                Disc(u, v, 0, 0.35f, 0.55f) ||
                InPolygon({{-0.52f, 0.2f}, {-0.1f, -0.95f}, {0.08f, -0.35f}, {0.3f, -0.6f}, {0.52f, 0.2f}}, u, v);
            return body && !Disc(u, v, 0.05f, 0.5f, 0.22f);
        }
        case Glyph::Drop:
            return Disc(u, v, 0, 0.3f, 0.6f) || InPolygon({{-0.55f, 0.15f}, {0, -0.95f}, {0.55f, 0.15f}}, u, v);
        case Glyph::Leaf: {
            // The overlap of two discs makes a lens; its points lie near (0.59, -0.59) and (-0.59,
            // 0.59), so the leaf leans to the upper right.
            const bool leaf = Disc(u, v, -0.45f, -0.45f, 1.05f) && Disc(u, v, 0.45f, 0.45f, 1.05f);
            const bool vein = std::fabs(u - v) < 0.06f && u * u + v * v < 0.5f;
            return leaf && !vein;
        }
        case Glyph::Bolt:
            return InPolygon(
                {{0.2f, -0.95f}, {-0.55f, 0.1f}, {-0.05f, 0.1f}, {-0.25f, 0.95f}, {0.55f, -0.15f}, {0.05f, -0.15f}}, u,
                v);
        case Glyph::Ghost: {
            // The cosine gives the hem its waves: it ends at v = 0.6 in the middle and at 0.9 near
            // u = 1/3 and u = -1/3.
            const bool body = Disc(u, v, 0, -0.2f, 0.65f) ||
                              (std::fabs(u) <= 0.65f && v >= -0.2f && v <= 0.75f - 0.15f * std::cos(u * 3 * kPi));
            const bool eyes = Disc(u, v, -0.25f, -0.25f, 0.13f) || Disc(u, v, 0.25f, -0.25f, 0.13f);
            return body && !eyes;
        }
        case Glyph::Gear: {
            const float r = std::sqrt(u * u + v * v);
            const float a = std::atan2(v, u);
            // cos(a * 8) peaks eight times in a turn, which gives eight teeth; they reach 0.92,
            // the gaps between them 0.72, and the hub stays open below 0.3.
            const bool tooth = std::cos(a * 8) > 0.3f;
            return r <= (tooth ? 0.92f : 0.72f) && r >= 0.3f;
        }
        case Glyph::Paw:
            return Disc(u, v, 0, 0.35f, 0.45f) || Disc(u, v, -0.6f, -0.2f, 0.2f) || Disc(u, v, -0.22f, -0.58f, 0.2f) ||
                   Disc(u, v, 0.22f, -0.58f, 0.2f) || Disc(u, v, 0.6f, -0.2f, 0.2f);
        case Glyph::Crown:
            return InPolygon({{-0.85f, 0.6f},
                              {-0.85f, -0.5f},
                              {-0.42f, 0.0f},
                              {0, -0.75f},
                              {0.42f, 0.0f},
                              {0.85f, -0.5f},
                              {0.85f, 0.6f}},
                             u, v) ||
                   (std::fabs(u) <= 0.85f && v >= 0.68f && v <= 0.85f);
        case Glyph::Die: {
            const float r = 0.2f;
            // Clamping to a box smaller by the corner radius finds the nearest point of that inner
            // box. Along the sides the distance stays within r, and at the corners it rounds them
            // off.
            const float cu = std::clamp(u, -0.85f + r, 0.85f - r), cv = std::clamp(v, -0.85f + r, 0.85f - r);
            const bool box =
                std::fabs(u) <= 0.85f && std::fabs(v) <= 0.85f && (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
            const bool pip = Disc(u, v, 0, 0, 0.15f) || Disc(u, v, -0.45f, -0.45f, 0.15f) ||
                             Disc(u, v, 0.45f, 0.45f, 0.15f) || Disc(u, v, 0.45f, -0.45f, 0.15f) ||
                             Disc(u, v, -0.45f, 0.45f, 0.15f);
            return box && !pip;
        }
        case Glyph::Heart: {
            // The heart is the curve (x² + y² - 1)³ = x²y³, which has its point at negative y. v
            // is negated to put that point at the bottom, and 0.25 shifts the shape down.
            const float x = u * 1.15f, y = -v * 1.15f + 0.25f;
            const float a = x * x + y * y - 1;
            return a * a * a - x * x * y * y * y <= 0;
        }
        case Glyph::Shield: {
            const bool top = std::fabs(u) <= 0.75f && v >= -0.85f && v <= 0.1f;
            const bool point = InPolygon({{-0.75f, 0.1f}, {0.75f, 0.1f}, {0, 0.95f}}, u, v) ||
                               (Disc(u, v, -0.3f, 0.1f, 0.45f) && u < 0 && v > 0 && u * 0.9f - v > -1.0f) ||
                               (Disc(u, v, 0.3f, 0.1f, 0.45f) && u > 0 && v > 0);
            const bool stripe = std::fabs(u) < 0.1f;
            return (top || point) && !stripe;
        }
        case Glyph::Book: {
            const bool cover = std::fabs(u) <= 0.7f && std::fabs(v) <= 0.85f;
            // Cuts the right edge open between two strips of cover, so that the book appears to
            // have pages.
            const bool pages = u > 0.45f && std::fabs(v) < 0.75f;
            const bool label = std::fabs(u + 0.05f) < 0.35f && std::fabs(v + 0.35f) < 0.12f;
            return cover && !pages && !label;
        }
        case Glyph::Spray:
            return (std::fabs(u) <= 0.38f && v >= -0.45f && v <= 0.95f) ||
                   (std::fabs(u) <= 0.2f && v >= -0.75f && v < -0.45f) || Disc(u, v, 0.55f, -0.8f, 0.07f) ||
                   Disc(u, v, 0.75f, -0.6f, 0.07f) || Disc(u, v, 0.8f, -0.9f, 0.06f);
        case Glyph::Figure:
            return Disc(u, v, 0, -0.55f, 0.32f) ||
                   InPolygon({{-0.55f, 0.9f}, {-0.35f, -0.15f}, {0.35f, -0.15f}, {0.55f, 0.9f}}, u, v);
    }
    return false;
}

// A glyph drawn in a square (cx, cy, half size) in one colour.
void DrawGlyph(Canvas& c, Glyph g, float cx, float cy, float half, const Px& color) {
    // Maps each pixel back to unit space by the centre and the half size, so half must not be
    // zero. The box handed over is the same square, hence glyph parts beyond -1 to 1 have no room.
    c.FillShape([=](float x, float y) { return GlyphInside(g, (x - cx) / half, (y - cy) / half); }, cx - half,
                cy - half, cx + half, cy + half, color);
}

// --- surfaces -------------------------------------------------------------------------

Canvas Tiles(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S);
    // Size divided by repeat gives the tile's width in pixels, fractions allowed. At size 512 and
    // repeat 4 a tile is 128 wide, and x = 200 falls in tile 1, 72 pixels in.
    const float cell = static_cast<float>(S) / t.repeat;
    const float grout = std::max(1.0f, S / 96.0f);
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int tx = static_cast<int>(x / cell), ty = static_cast<int>(y / cell);
            // The hash takes tile numbers, not pixels, so one tile has one shade. Its low byte
            // gives 0 to 1, and the factor 0.8 keeps tiles from reaching the second colour fully.
            const float k = (Hash(static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), seed) & 0xff) / 255.0f;
            Px p = Mix(Color(t, 0), Color(t, 1), k * 0.8f);
            const float fx = std::fmod(static_cast<float>(x), cell), fy = std::fmod(static_cast<float>(y), cell);
            // The order of the tests matters: grout wins over bevel, bevel over the shaded far
            // edge. Grout is drawn at the left and top of a tile only; when the picture repeats,
            // the next copy supplies the line at the right and the bottom.
            if (fx < grout || fy < grout)
                p = Color(t, 2);
            else if (fx < grout + 1 || fy < grout + 1)
                p = Scale(p, 1.06f);  // a bevel catching the light
            else if (fx > cell - 2 || fy > cell - 2)
                p = Scale(p, 0.92f);
            // Mixing and scaling may have touched the alpha, and the style's colour may carry its
            // own; the surface has to end up opaque.
            p.a = 1;
            c.at(x, y) = p;
        }
    c.Mottle(S / 8.0f, 0.05f, seed);
    c.Grain(0.03f, seed + 1);
    return c;
}

Canvas Planks(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S);
    const float row = static_cast<float>(S) / t.repeat;
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int r = static_cast<int>(y / row);
            // Shifts each row by its own amount, between 0 and 99 percent of the width, so that
            // plank ends don't line up. The fmod below wraps the row, and a plank cut at the right
            // edge goes on at the left with the same shade.
            const float offset = (Hash(static_cast<uint32_t>(r), 7, seed) % 100) / 100.0f * S;
            const float along = std::fmod(x + offset, static_cast<float>(S));
            // Two planks of half the picture's width fill a row, so this is 0 or 1.
            const int plank = static_cast<int>(along / (S / 2.0f));
            const float k = (Hash(static_cast<uint32_t>(r), static_cast<uint32_t>(plank), seed) & 0xff) / 255.0f;
            // Adding the row to the seed gives each row its own grain, which keeps streaks from
            // running across a seam.
            const float grain =
                Fbm(x / static_cast<float>(S) * 4.0f, y / row * 6.0f, seed + static_cast<uint32_t>(r), 3, 0);
            // Squaring the grain pushes middling values towards the first colour: 0.5 counts as
            // 0.25, so the second colour shows up in streaks rather than evenly.
            Px p = Mix(Color(t, 0), Color(t, 1), 0.3f * k + 0.7f * grain * grain);
            const float fy = std::fmod(static_cast<float>(y), row);
            const float fx = std::fmod(along, S / 2.0f);
            if (fy < 1.5f || fx < 1.5f) p = Color(t, 2);
            p.a = 1;
            c.at(x, y) = p;
        }
    c.Grain(0.03f, seed + 2);
    return c;
}

// Upright boards, `repeat` across: grain running up each board, every
// board its own shade, a dark groove between boards with a lit bevel on the
// right of each groove. Tiles both ways (the grain's noise wraps).
Canvas Boards(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S);
    const uint32_t seed = HashText(t.name);
    const float board = static_cast<float>(S) / t.repeat;
    const float groove = std::max(2.0f, S / 96.0f);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int b = static_cast<int>(x / board);
            const float fx = std::fmod(static_cast<float>(x), board);
            const float u = static_cast<float>(x) / S, v = static_cast<float>(y) / S;
            const float k = (Hash(static_cast<uint32_t>(b), 3, seed) & 0xff) / 255.0f;
            // The seed differs per board, so the bending of the rings changes from one board to
            // the next; the groove covers the jump.
            const float warp = Fbm(u * 2, v * 2, seed + static_cast<uint32_t>(b), 3, 2) * 0.5f;
            // Gives two and a half rings per board whatever the repeat. The board's own k moves
            // them sideways, so neighbours don't show the same pattern.
            const float rings = Frac(u * t.repeat * 2.5f + warp + k);
            // The tenth power turns a broad wave into a thin line: at rings = 0.5 it is 1, at 0.4
            // about 0.6 and at 0.25 only about 0.03.
            const float line = std::pow(std::fabs(std::sin(rings * kPi)), 10.0f);
            // The noise changes 24 times faster across the board than along it, which stretches it
            // into upright fibres.
            const float fine = Fbm(u * 48, v * 2, seed + 9, 2, 2);
            Px p = Mix(Color(t, 0), Color(t, 1), 0.15f + 0.35f * k + 0.3f * fine);
            p = Mix(p, Color(t, 2), 0.25f * line);
            // The groove test must come before the bevel test, since each pixel of the groove
            // would pass that one as well.
            if (fx < groove)
                p = Color(t, 2);
            else if (fx < groove + 1.5f)
                p = Scale(p, 1.18f);
            else if (fx > board - 1.5f)
                p = Scale(p, 0.85f);
            p.a = 1;
            c.at(x, y) = p;
        }
    c.Grain(0.02f, seed + 4);
    return c;
}

Canvas Wood(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S);
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float u = static_cast<float>(x) / S, v = static_cast<float>(y) / S;
            // Long straight grain along x: rings bent a little by noise,
            // fine fibres on top.
            const float warp = Fbm(u * 2, v * 2, seed, 3, 2) * 0.6f;
            // Rings follow v, so the lines run along x. Six is a whole number, so the ring pattern
            // itself carries on from the bottom edge to the top one.
            const float rings = Frac(v * 6 + warp);
            const float line = std::pow(std::fabs(std::sin(rings * kPi)), 12.0f);
            // The stretch is the reverse of the one in Boards: slow along u and fast along v, for
            // fibres that lie flat.
            const float fine = Fbm(u * 2, v * 48, seed + 5, 2, 2);
            Px p = Mix(Color(t, 0), Color(t, 1), 0.2f + 0.45f * fine);
            p = Mix(p, Color(t, 2), 0.18f * line);
            p.a = 1;
            c.at(x, y) = p;
        }
    c.Grain(0.02f, seed + 3);
    return c;
}

Canvas Metal(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S);
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // The two S / 64 factors cancel, so the streak depends on x / 64 whatever the texture
            // size. With y changing much faster than x, the noise turns into long horizontal brush
            // marks.
            const float streak = ValueNoise(x / 64.0f * (S / 64.0f) / (S / 64.0f), y * 0.7f, seed, 0);
            // Dividing x by 3 as an integer gives runs of three pixels the same value, so the fine
            // noise also reads as short scratches.
            const float n = (Hash(static_cast<uint32_t>(x / 3), static_cast<uint32_t>(y), seed) & 0xff) / 255.0f;
            Px p = Mix(Color(t, 0), Color(t, 1), 0.55f * streak + 0.15f * n);
            p.a = 1;
            c.at(x, y) = p;
        }
    return c;
}

Canvas Concrete(const art::SurfaceTexture& t, float speckle) {
    const int S = t.size;
    Canvas c(S, S, Color(t, 0));
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = Fbm(x / static_cast<float>(S) * 6, y / static_cast<float>(S) * 6, seed, 4, 6);
            // Stretches the noise's middle range: up to 0.35 the first colour stays plain, and
            // from 0.975 the second one is reached in full. The clamp keeps Mix within 0 to 1.
            Px p = Mix(Color(t, 0), Color(t, 1), std::clamp((n - 0.35f) * 1.6f, 0.0f, 1.0f));
            // The ten hash bits run from 0 to 1023, so speckle is roughly the share of speckled
            // pixels: 0.02 gives a limit of 20.48, which 21 of the 1024 values pass. Street passes
            // 0.05 for a rougher look.
            if ((Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 9) & 0x3ff) < speckle * 1024)
                p = Mix(p, Color(t, 2), 0.7f);
            p.a = 1;
            c.at(x, y) = p;
        }
    c.Grain(0.05f, seed + 4);
    return c;
}

Canvas Plaster(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S);
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = Fbm(x / static_cast<float>(S) * 8, y / static_cast<float>(S) * 8, seed, 4, 8);
            Px p = Mix(Color(t, 0), Color(t, 1), n);
            p.a = 1;
            c.at(x, y) = p;
        }
    // Faint flecks of the detail colour.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if ((Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 3) & 0x7ff) == 0)
                c.Blend(x, y, Color(t, 2), 0.5f);
    c.Grain(0.02f, seed + 1);
    return c;
}

Canvas Blocks(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S);
    // Rows are half as high as blocks are wide. Their number is twice the repeat and so always
    // even, which keeps the alternating shift below correct where the picture meets its own copy
    // above or below.
    const float rowH = static_cast<float>(S) / (t.repeat * 2);
    const float blockW = static_cast<float>(S) / t.repeat;
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int r = static_cast<int>(y / rowH);
            const float off = (r % 2) ? blockW * 0.5f : 0.0f;
            // Odd rows move by half a block and wrap at the edge, so both halves of the cut block
            // get the same number and hence the same shade.
            const float along = std::fmod(x + off, static_cast<float>(S));
            const int b = static_cast<int>(along / blockW);
            const float k = (Hash(static_cast<uint32_t>(r), static_cast<uint32_t>(b), seed) & 0xff) / 255.0f;
            Px p = Mix(Color(t, 0), Color(t, 1), k * 0.6f);
            if (std::fmod(static_cast<float>(y), rowH) < 2 || std::fmod(along, blockW) < 2) p = Color(t, 2);
            p.a = 1;
            c.at(x, y) = p;
        }
    c.Mottle(S / 16.0f, 0.06f, seed);
    c.Grain(0.04f, seed + 1);
    return c;
}

Canvas Ceiling(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S, Color(t, 0));
    const float cell = static_cast<float>(S) / t.repeat;
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float fx = std::fmod(static_cast<float>(x), cell), fy = std::fmod(static_cast<float>(y), cell);
            Px p = Color(t, 0);
            if (fx < 3 || fy < 3)
                p = Color(t, 1);
            else if ((Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) & 0x3f) == 0)
                p = Mix(p, Color(t, 1), 0.6f);
            p.a = 1;
            c.at(x, y) = p;
        }
    c.Grain(0.015f, seed);
    return c;
}

Canvas Glass(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S, Color(t, 0));
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // x + y is constant along a diagonal, and the factor 2 gives two sets of stripes per
            // picture. Being whole, it also lets the stripes meet at the edges. Each set has a
            // broad streak, a gap and a narrow one. Alpha is not forced to 1 here, unlike in the
            // other surfaces, so the glass can keep the transparency of its colour.
            const float d = Frac((x + y) / static_cast<float>(S) * 2.0f);
            if (d < 0.06f || (d > 0.12f && d < 0.15f)) c.Blend(x, y, Color(t, 1), 0.35f);
        }
    return c;
}

Canvas Street(const art::SurfaceTexture& t) {
    // Asphalt is concrete with more speckles and a second, stronger grain. The added 17 gives that
    // grain a different seed from the one Concrete used.
    Canvas c = Concrete(t, 0.05f);
    c.Grain(0.08f, HashText(t.name) + 17);
    return c;
}

Canvas Mat(const art::SurfaceTexture& t) {
    const int S = t.size;
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Integer division makes ribs four pixels wide, so the pattern repeats every eight.
            Px p = (x / 4) % 2 ? Color(t, 0) : Color(t, 1);
            p.a = 1;
            c.at(x, y) = p;
        }
    c.Grain(0.08f, HashText(t.name));
    return c;
}

Canvas Cardboard(const art::SurfaceTexture& t, const Font& font) {
    const int S = t.size;
    Canvas c(S, S);
    const uint32_t seed = HashText(t.name);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // A sine with a period of six pixels suggests the ribs of corrugated board; its weight
            // of 0.15 below leaves most of the variation to the noise.
            const float flute = 0.5f + 0.5f * std::sin(x * 2 * kPi / 6.0f);
            const float n = Fbm(x / static_cast<float>(S) * 8, y / static_cast<float>(S) * 8, seed, 3, 8);
            Px p = Mix(Color(t, 0), Color(t, 1), 0.15f * flute + 0.5f * n);
            p.a = 1;
            c.at(x, y) = p;
        }
    const float fs = static_cast<float>(S);
    // Packing tape across the middle, with a shine along its edges.
    const Px tape = Color(t, 2);
    // The tape is slightly transparent so the ribs show through. It goes down before the printing,
    // and the light and dark lines along its edges must follow it or it would cover them.
    c.FillRect(0, fs * 0.42f, fs, fs * 0.58f, {tape.r, tape.g, tape.b, 0.85f});
    c.FillRect(0, fs * 0.42f, fs, fs * 0.43f, {1, 1, 1, 0.35f});
    c.FillRect(0, fs * 0.57f, fs, fs * 0.58f, {0, 0, 0, 0.15f});
    // Printed markings: the text, a box-outline stamp and "this way up" arrows.
    const Px ink = Color(t, 3);
    const Px inkSoft{ink.r, ink.g, ink.b, 0.85f};
    // Without a text both lines are left out, while the arrows and the stamp are still printed.
    if (!t.text.empty()) {
        font.DrawFitted(c, t.text, fs * 0.06f, fs * 0.1f, fs * 0.94f, fs * 0.22f, fs * 0.1f, inkSoft);
        font.DrawFitted(c, t.text, fs * 0.06f, fs * 0.78f, fs * 0.94f, fs * 0.9f, fs * 0.1f, inkSoft);
    }
    for (int k = 0; k < 2; ++k) {
        // The arrows stand at 0.72 and 0.82 of the width. Each is a triangle joined to a thin bar,
        // and the box given to FillShape must enclose both.
        const float ax = fs * (0.72f + 0.1f * k), ay = fs * 0.64f;
        c.FillShape(
            [=](float x, float y) {
                return InPolygon({{ax - fs * 0.035f, ay + fs * 0.03f},
                                  {ax, ay - fs * 0.01f},
                                  {ax + fs * 0.035f, ay + fs * 0.03f}},
                                 x, y) ||
                       (std::fabs(x - ax) < fs * 0.012f && y > ay + fs * 0.02f && y < ay + fs * 0.1f);
            },
            ax - fs * 0.05f, ay - fs * 0.02f, ax + fs * 0.05f, ay + fs * 0.11f, inkSoft);
    }
    c.FillShape(
        [=](float x, float y) {
            // The stamp is a rectangle minus one that is smaller by a hundredth of the size on
            // each side, which leaves a thin frame.
            const bool outer = x > fs * 0.1f && x < fs * 0.3f && y > fs * 0.62f && y < fs * 0.74f;
            const bool inner = x > fs * 0.11f && x < fs * 0.29f && y > fs * 0.63f && y < fs * 0.73f;
            return outer && !inner;
        },
        fs * 0.1f, fs * 0.62f, fs * 0.3f, fs * 0.74f, inkSoft);
    c.Grain(0.03f, seed + 5);
    return c;
}

Canvas Storefront(const art::SurfaceTexture& t, const Font& font) {
    // A shop sign is twice as wide as it is high, so this is the one surface that isn't square.
    const int W = t.size, H = t.size / 2;
    Canvas c(W, H);
    const Px base = Color(t, 0), text = Color(t, 1), trim = Color(t, 2);
    c.VerticalGradient(0, 0, static_cast<float>(W), static_cast<float>(H), Scale(base, 1.1f), Scale(base, 0.8f));
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    c.FillRect(0, 0, fw, fh * 0.07f, trim);
    c.FillRect(0, fh * 0.93f, fw, fh, trim);
    const std::string label = t.text.empty() ? "SHOP" : t.text;
    // The shadow is the same label moved by (3, 4) with the same box size, so it is fitted to the
    // same size; it must be drawn before the label itself.
    font.DrawFitted(c, label, fw * 0.18f + 3, fh * 0.2f + 4, fw * 0.82f + 3, fh * 0.8f + 4, fh * 0.5f,
                    {0, 0, 0, 0.45f});
    font.DrawFitted(c, label, fw * 0.18f, fh * 0.2f, fw * 0.82f, fh * 0.8f, fh * 0.5f, text);
    DrawGlyph(c, Glyph::Star, fw * 0.09f, fh * 0.5f, fh * 0.22f, trim);
    DrawGlyph(c, Glyph::Star, fw * 0.91f, fh * 0.5f, fh * 0.22f, trim);
    c.Grain(0.02f, HashText(t.name));
    return c;
}

// --- packaging ----------------------------------------------------------------------

// "Basic Card Pack (Velloran)" -> brand "VELLORAN", title "Basic Card Pack".
std::pair<std::string, std::string> BrandAndTitle(const std::string& name) {
    // Three patterns are tried in turn: a closing bracket, then "brand: title", then the first
    // word. A name found to contain " (" is not empty, so back() has a last character to read.
    const auto open = name.find(" (");
    std::string brand, title = name;
    if (open != std::string::npos && name.back() == ')') {
        // The three characters taken off are the space, the opening bracket and the closing one:
        // for "Pack (Ab)" open is 4 and the length 9, so two characters from position 6 remain.
        brand = name.substr(open + 2, name.size() - open - 3);
        title = name.substr(0, open);
    } else {
        const auto colon = name.find(": ");
        if (colon != std::string::npos) {
            brand = name.substr(0, colon);
            title = name.substr(colon + 2);
        } else {
            // In this case the title stays the whole name, so the first word is printed both as
            // brand and within the title. A name without a space is its own brand.
            const auto space = name.find(' ');
            brand = space == std::string::npos ? name : name.substr(0, space);
        }
    }
    // Changes the letters a to z only; bytes of accented letters pass through unchanged, which
    // keeps UTF-8 text intact.
    for (char& ch : brand)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return {brand, title};
}

Px Hue(float h) {
    // Three cosine waves a third of a turn apart, one per channel. The result repeats whenever h
    // grows by 1, so callers needn't limit it; h = 0 gives (1, 0.25, 0.25).
    const float r = 0.5f + 0.5f * std::cos(2 * kPi * h), g = 0.5f + 0.5f * std::cos(2 * kPi * (h - 1.0f / 3)),
                b = 0.5f + 0.5f * std::cos(2 * kPi * (h - 2.0f / 3));
    return {r, g, b, 1};
}

void PaintFront(Canvas& c, float x0, float w, float h, const ItemInfo& item, const art::Packaging& pack,
                const art::Scheme& s, const Font& font) {
    const Px primary = ToPx(s.primary), secondary = ToPx(s.secondary), band = ToPx(s.band), text = ToPx(s.text);
    const uint32_t seed = HashText(item.type);
    // The layers build up from here: gradient, diagonal stripes, finish, then the printed parts.
    // All x values start from x0, so the front may stand anywhere on a wider canvas. The stripes
    // take 35 percent of each 0.18 of the width.
    c.VerticalGradient(x0, 0, x0 + w, h, Mix(primary, secondary, 0.25f), Scale(primary, 0.7f));
    // Faint diagonal pattern of the secondary colour.
    c.FillShape([=](float x, float y) { return Frac((x - x0 + y) / (w * 0.18f)) < 0.35f; }, x0, 0, x0 + w, h,
                {secondary.r, secondary.g, secondary.b, 0.18f});
    const float m = std::min(w, h);
    // The finish, under the print so the print keeps its contrast.
    if (pack.finish == art::Finish::Foil) {
        for (int y = 0; y < static_cast<int>(h); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + w); ++x) {
                // The colour runs along a slanted line and is measured against the shorter side,
                // so small and large packs show a similar number of rainbow bands. The sine lets
                // the strength swing between 0.06 and 0.26.
                const float d = (x - x0 + y * 0.6f) / m;
                c.Blend(x, y, Hue(d * 0.8f), 0.16f + 0.1f * std::sin(d * 9));
            }
        for (int k = 0; k < 10; ++k) {
            const float sx = x0 + (Hash(seed, static_cast<uint32_t>(k), 1) % 1000) / 1000.0f * w;
            // Factor 0.65 keeps the centres of the sparkles above the title strip, which starts at
            // 0.66 of the height. The positions come from the item type, so a product keeps its
            // sparkles.
            const float sy = (Hash(seed, static_cast<uint32_t>(k), 2) % 1000) / 1000.0f * h * 0.65f;
            DrawGlyph(c, Glyph::Sparkle, sx, sy, m * 0.035f, {1, 1, 1, 0.8f});
        }
        // Crimped seals at the top and the bottom.
        for (float y : {0.0f, h * 0.965f})
            c.FillShape(
                [=](float x, float yy) { return std::fmod(x - x0, 4.0f) < 2.0f && yy >= y && yy < y + h * 0.035f; }, x0,
                y, x0 + w, y + h * 0.035f, {0, 0, 0, 0.25f});
    } else if (pack.finish == art::Finish::Gloss) {
        c.FillShape(
            [=](float x, float y) {
                // The distance from the top left corner along the diagonal picks out one broad
                // band of shine.
                const float d = (x - x0) + y;
                return d > w * 0.15f && d < w * 0.45f;
            },
            x0, 0, x0 + w, h, {1, 1, 1, 0.14f});
    }
    const auto [brand, title] = BrandAndTitle(item.name);
    // Top band with the brand, in dark ink on the band colour.
    const float bandH = h * 0.2f;
    // The brand band covers 0.03 to 0.23 of the height, leaving a little of the pack visible above
    // it.
    c.FillRect(x0, h * 0.03f, x0 + w, h * 0.03f + bandH, band);
    font.DrawFitted(c, brand, x0 + w * 0.04f, h * 0.03f, x0 + w * 0.96f, h * 0.03f + bandH, bandH * 0.9f,
                    Scale(primary, 0.35f));
    // The logo: a medallion with the glyph.
    const float cy = h * 0.45f, r = m * 0.22f;
    c.FillCircle(x0 + w * 0.5f, cy, r * 1.1f, Scale(primary, 0.4f));
    c.FillCircle(x0 + w * 0.5f, cy, r, secondary);
    DrawGlyph(c, pack.glyph, x0 + w * 0.5f, cy, r * 0.72f, band);
    // The title in large white letters on a dark strip.
    const float ty0 = h * 0.66f, ty1 = h * 0.95f;
    c.FillRect(x0, ty0, x0 + w, ty1, {0, 0, 0, 0.78f});
    const float lineH = (ty1 - ty0) * 0.48f;
    // WrapText is asked for two lines at most, each a little narrower than the front.
    const std::vector<std::string> lines = WrapText(font, title, w * 0.92f, lineH, 2);
    // Divides the strip evenly among the lines; the max avoids a division by zero when the title
    // gives none.
    const float block = (ty1 - ty0) / static_cast<float>(std::max<size_t>(1, lines.size()));
    // A title on one line may use letters 1.6 times as high, but never more than 90 percent of its
    // block. On a front 256 high the strip is about 74 pixels: one line gets about 57, while each
    // of two lines gets about 33.
    for (size_t i = 0; i < lines.size(); ++i)
        font.DrawFitted(c, lines[i], x0 + w * 0.04f, ty0 + block * i, x0 + w * 0.96f, ty0 + block * (i + 1),
                        std::min(lineH * (lines.size() == 1 ? 1.6f : 1.0f), block * 0.9f), text);
    c.FillRect(x0, h * 0.96f, x0 + w, h, band);
}

void PaintSide(Canvas& c, float x0, float w, float h, const art::Packaging& pack, const art::Scheme& s) {
    const Px primary = ToPx(s.primary), band = ToPx(s.band);
    c.FillRect(x0, 0, x0 + w, h, Scale(primary, 0.85f));
    c.FillRect(x0 + w * 0.3f, 0, x0 + w * 0.7f, h, band);
    DrawGlyph(c, pack.glyph, x0 + w * 0.5f, h * 0.2f, w * 0.18f, Scale(primary, 0.6f));
    // A barcode near the bottom.
    const uint32_t seed = HashText(s.name);
    c.FillRect(x0 + w * 0.15f, h * 0.78f, x0 + w * 0.85f, h * 0.92f, {1, 1, 1, 1});
    for (int k = 0; k < 14; ++k) {
        const float bx = x0 + w * (0.18f + 0.045f * k);
        // There are 14 places for bars, and one is left empty when the hash divides by 3, about a
        // third of the time. The last place ends at 0.79 of the width, inside the white field that
        // ends at 0.85.
        if (Hash(seed, static_cast<uint32_t>(k)) % 3) c.FillRect(bx, h * 0.8f, bx + w * 0.025f, h * 0.9f, {0, 0, 0, 1});
    }
}

// Pixel size of a package's front print: its long side is 256 pixels.
std::pair<int, int> FrontSize(const ItemInfo& item) {
    // The lower limit keeps items with a zero or tiny collider from causing a division by zero.
    const float w = std::max(0.005f, item.width), h = std::max(0.005f, item.height);
    constexpr float kLong = 256.0f, kShort = 96.0f;
    // The short side follows the item's proportions but has at least 96 pixels, so the print stays
    // legible. An item 0.1 wide and 0.2 high gets 128 x 256; one 0.02 wide would get 25 and is
    // raised to 96.
    if (w >= h) return {static_cast<int>(kLong), static_cast<int>(std::max(kShort, kLong * h / w))};
    return {static_cast<int>(std::max(kShort, kLong * w / h)), static_cast<int>(kLong)};
}

Canvas PaintLid(const art::Packaging& pack, const art::Scheme& s) {
    const int S = 128;
    Canvas c(S, S, ToPx(s.primary));
    c.FillRect(0, 0, S, 10, ToPx(s.band));
    c.FillRect(0, S - 10, S, S, ToPx(s.band));
    c.FillRect(0, 0, 10, S, ToPx(s.band));
    c.FillRect(S - 10, 0, S, S, ToPx(s.band));
    DrawGlyph(c, pack.glyph, S * 0.5f, S * 0.5f, S * 0.3f, ToPx(s.secondary));
    return c;
}

// --- icons --------------------------------------------------------------------------

Canvas ItemIcon(const ItemInfo& item, const art::Packaging& pack, const art::Scheme& s, const Font& font) {
    // Paints the whole package again and cuts out its front, so the icon always matches the
    // product's texture. Rounding the total width times the front share undoes the sum made in
    // PaintPackage, and the two must change together.
    const Canvas full = PaintPackage(item, pack, s, font);
    const int frontW = static_cast<int>(std::lround(full.width() * art::kPackageFrontShare));
    Canvas front(frontW, full.height());
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < frontW; ++x) front.at(x, y) = full.at(x, y);
    const int S = 128;
    Canvas c(S, S);
    const float aspect = static_cast<float>(frontW) / full.height();
    // Fits the front into 116 pixels along its longer side without distorting it: aspect 2 gives
    // 116 x 58 and aspect 0.5 gives 58 x 116. The remaining margin leaves room for the shadow,
    // which is drawn first.
    const float boxH = aspect >= 1 ? 116.0f / aspect : 116.0f, boxW = boxH * aspect;
    const float x0 = (S - boxW) * 0.5f, y0 = (S - boxH) * 0.5f;
    c.FillRoundRect(x0 + 3, y0 + 4, x0 + boxW + 3, y0 + boxH + 4, 4, {0, 0, 0, 0.35f});
    c.Draw(front, x0, y0, x0 + boxW, y0 + boxH);
    return c;
}

void FurnitureShape(Canvas& c, const std::string& kind, const Px& ink, const Px& accent) {
    const float S = static_cast<float>(c.width());
    // Positions are fractions of the canvas width in both directions, so the canvas is expected to
    // be square.
    auto rect = [&](float a, float b, float x, float y, const Px& p) { c.FillRect(S * a, S * b, S * x, S * y, p); };
    // The first name part that matches decides the shape, so the order of the tests matters: a
    // kind containing both "Counter" and "Table" is drawn as a counter. Unknown kinds end up as
    // shelves.
    if (kind.find("Counter") != std::string::npos) {
        rect(0.15f, 0.5f, 0.85f, 0.85f, ink);
        rect(0.55f, 0.3f, 0.8f, 0.5f, accent);
        rect(0.58f, 0.33f, 0.77f, 0.42f, {0.2f, 0.3f, 0.35f, 1});
    } else if (kind.find("Table") != std::string::npos || kind.find("Workbench") != std::string::npos) {
        rect(0.12f, 0.42f, 0.88f, 0.52f, ink);
        rect(0.18f, 0.52f, 0.26f, 0.85f, ink);
        rect(0.74f, 0.52f, 0.82f, 0.85f, ink);
        rect(0.35f, 0.34f, 0.5f, 0.42f, accent);
    } else if (kind.find("Trashbin") != std::string::npos) {
        c.FillShape(
            [&](float x, float y) {
                return InPolygon(
                    {{S * 0.28f, S * 0.3f}, {S * 0.72f, S * 0.3f}, {S * 0.66f, S * 0.85f}, {S * 0.34f, S * 0.85f}}, x,
                    y);
            },
            0, 0, S, S, ink);
        rect(0.24f, 0.24f, 0.76f, 0.3f, accent);
    } else if (kind.find("Cleanser") != std::string::npos) {
        rect(0.3f, 0.2f, 0.7f, 0.85f, ink);
        rect(0.38f, 0.3f, 0.62f, 0.5f, accent);
    } else if (kind.find("Stash") != std::string::npos || kind.find("Cabinet") != std::string::npos) {
        rect(0.2f, 0.18f, 0.8f, 0.86f, ink);
        rect(0.25f, 0.24f, 0.49f, 0.8f, accent);
        rect(0.51f, 0.24f, 0.75f, 0.8f, accent);
    } else {
        // Shelves: a frame, boards and goods on them.
        const bool card = kind.find("Card") != std::string::npos;
        rect(0.16f, 0.14f, 0.84f, 0.88f, ink);
        for (int k = 0; k < 3; ++k) {
            // The boards start at 0.2, 0.42 and 0.64, each 0.17 high, so a strip of the frame
            // stays visible between them.
            const float y = 0.2f + 0.22f * k;
            rect(0.21f, y, 0.79f, y + 0.17f, {0.95f, 0.92f, 0.86f, 1});
            // Card shelves get five narrow goods, others four wider ones. Both rows end at 0.76 of
            // the width, within the board that ends at 0.79.
            for (int j = 0; j < (card ? 5 : 4); ++j) {
                const float x = 0.24f + j * (card ? 0.11f : 0.14f);
                rect(x, y + (card ? 0.03f : 0.05f), x + (card ? 0.08f : 0.1f), y + 0.17f, accent);
            }
        }
    }
}

Canvas FurnitureIcon(const FurnitureInfo& f, const art::Scheme& s) {
    const int S = 128;
    Canvas c(S, S);
    c.FillRoundRect(4, 4, S - 4, S - 4, 18, ToPx(s.band));
    FurnitureShape(c, f.objectType, ToPx(s.primary), ToPx(s.secondary));
    return c;
}

Canvas CurrencyIcon(const std::string& symbol, const art::Scheme& s, const Font& font) {
    const int S = 128;
    Canvas c(S, S);
    // Shadow, rim and face go on in that order; the rim is what the smaller face leaves uncovered.
    c.FillCircle(S * 0.5f + 2, S * 0.5f + 3, S * 0.44f, {0, 0, 0, 0.3f});
    c.FillCircle(S * 0.5f, S * 0.5f, S * 0.44f, Scale(ToPx(s.band), 0.8f));
    c.FillCircle(S * 0.5f, S * 0.5f, S * 0.37f, ToPx(s.band));
    font.DrawFitted(c, symbol, S * 0.2f, S * 0.2f, S * 0.8f, S * 0.8f, S * 0.5f, Scale(ToPx(s.primary), 0.8f));
    return c;
}

Canvas MoneyTexture(const std::string& symbol, const art::Scheme& s, const Font& font) {
    const int W = 256, H = 128;
    Canvas c(W, H, ToPx(s.primary));
    // The mottling is seeded by the symbol, so notes of different currencies differ in more than
    // their print. Stripes, seal and star come after it and stay even in colour.
    c.Mottle(32, 0.08f, HashText(symbol), true);
    c.FillRect(6, 6, W - 6, 12, ToPx(s.secondary));
    c.FillRect(6, H - 12, W - 6, H - 6, ToPx(s.secondary));
    c.FillCircle(W * 0.72f, H * 0.5f, H * 0.34f, ToPx(s.band));
    font.DrawFitted(c, symbol, W * 0.6f, H * 0.25f, W * 0.84f, H * 0.75f, H * 0.4f, Scale(ToPx(s.primary), 0.8f));
    DrawGlyph(c, Glyph::Star, W * 0.25f, H * 0.5f, H * 0.25f, ToPx(s.secondary));
    return c;
}

Canvas HiddenIcon(const art::Scheme& s, const Font& font) {
    const int S = 128;
    Canvas c(S, S);
    c.FillRoundRect(8, 8, S - 8, S - 8, 16, ToPx(s.primary));
    c.FillRoundRect(14, 14, S - 14, S - 14, 12, ToPx(s.secondary));
    font.DrawFitted(c, "?", 20, 20, S - 20, S - 20, S * 0.6f, ToPx(s.text));
    return c;
}

// --- UI -----------------------------------------------------------------------------

Canvas PanelPicture(const art::PanelLook& look) {
    const int N = look.size;
    const float S = static_cast<float>(N);
    Canvas c(N, N);
    const Px fill = ToPx(look.fill), border = ToPx(look.border);
    const float r = static_cast<float>(look.radius), b = static_cast<float>(look.borderWidth);
    // The inner corner is rounded less so that the border keeps its width round the bend. A border
    // thicker than the radius would give a negative value; it becomes a square corner instead.
    const float ir = std::max(0.0f, r - b);
    auto inRound = [](float x, float y, float x0, float y0, float x1, float y1, float rad) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        // Distance to the nearest corner centre decides, as in the die glyph. The radius must not
        // exceed half the panel's size, because std::clamp needs its lower bound to be no greater
        // than the upper one.
        const float cx = std::clamp(x, x0 + rad, x1 - rad), cy = std::clamp(y, y0 + rad, y1 - rad);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad;
    };
    constexpr int kGrid = 4;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            int outer = 0, inner = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx) {
                    // Sixteen sample points per pixel, taken at the centres of a 4 x 4 grid,
                    // smooth the edges of both outlines.
                    const float px = x + (sx + 0.5f) / kGrid, py = y + (sy + 0.5f) / kGrid;
                    outer += inRound(px, py, 0, 0, S, S, r);
                    inner += inRound(px, py, b, b, S - b, S - b, ir);
                }
            // Pixels wholly outside keep the canvas's initial value; leaving early also avoids
            // dividing by zero below.
            if (!outer) continue;
            const float t = (y + 0.5f) / S;
            Px g = Mix(Scale(fill, 1.08f), Scale(fill, 0.9f), t);
            // A soft highlight along the top inside edge.
            if (b > 0 && y >= b && y < b + 2.0f) g = Mix(g, {1, 1, 1, 1}, 0.3f);
            // Of the samples within the panel, the inner share gets the fill and the rest the
            // border: 16 outer and 12 inner give three quarters fill. Coverage sets the alpha
            // separately, so 8 outer samples give half of it. The fill's alpha applies to the
            // border as well.
            Px p = Mix(border, g, static_cast<float>(inner) / outer);
            p.a = static_cast<float>(outer) / (kGrid * kGrid) * fill.a;
            c.at(x, y) = p;
        }
    return c;
}

Canvas BackdropPattern(const art::UITheme& theme) {
    // 16:9, so a full-screen backdrop shows it unstretched.
    const int W = 512, H = 288;
    const Px bg = ToPx(theme.Color("background")), accent = ToPx(theme.Color("loadingBar"));
    Canvas c(W, H, bg);
    c.Mottle(64, 0.06f, 11, true);
    // Cards scattered one per cell, inside their cells so the picture tiles.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 8; ++i) {
            const uint32_t h = Hash(static_cast<uint32_t>(i), static_cast<uint32_t>(j), 77);
            // Cells are 64 x 72 and the centre moves by at most 6 pixels. Half the diagonal of a
            // 28 x 40 card is about 24.4, so even a turned card reaches 30.4 at most and stays
            // within the 32 it has.
            const float cx = i * 64 + 32 + static_cast<float>(h % 13) - 6,
                        cy = j * 72 + 36 + static_cast<float>((h >> 8) % 13) - 6;
            const float ang = ((h >> 16) % 60 - 30) * kPi / 180.0f;
            const float ca = std::cos(ang), sa = std::sin(ang);
            c.FillShape(
                [=](float x, float y) {
                    // Turns the pixel into the card's own axes, where the outline is simply a box
                    // with a box three pixels smaller taken out.
                    const float u = (x - cx) * ca + (y - cy) * sa, v = -(x - cx) * sa + (y - cy) * ca;
                    return std::fabs(u) < 14 && std::fabs(v) < 20 && !(std::fabs(u) < 11 && std::fabs(v) < 17);
                },
                cx - 26, cy - 26, cx + 26, cy + 26, {accent.r, accent.g, accent.b, 0.16f});
            DrawGlyph(c, (h & 1) ? Glyph::Star : Glyph::Sparkle, cx, cy, 7, {accent.r, accent.g, accent.b, 0.14f});
        }
    return c;
}

// The phone's wallpaper, portrait like the home screen (about 0.6 wide per
// high): a night-blue glow rising into the accent colour, soft lights, and
// a faint fan of three cards with star marks low in the middle, below where
// the clock reads (the app buttons cover it on the home screen; the 3D
// phone's face shows it whole).
Canvas PhoneWallpaper(const art::UITheme& theme) {
    const int W = 300, H = 496;
    const Px bg = ToPx(theme.Color("background")), accent = ToPx(theme.Color("accent")),
             gold = ToPx(theme.Color("loadingBar")), title = ToPx(theme.Color("title"));
    Canvas c(W, H);
    // The background colour, darkened, fades into a mix with the accent; everything after this is
    // laid over it.
    c.VerticalGradient(0, 0, W, H, Scale(bg, 0.55f), Mix(bg, accent, 0.45f));
    c.Mottle(48, 0.05f, 29, false);
    // Soft round lights, larger and fainter towards the top.
    for (int i = 0; i < 14; ++i) {
        const uint32_t h = Hash(static_cast<uint32_t>(i), 5, 91);
        const float x = static_cast<float>(h % W), y = static_cast<float>((h >> 10) % H);
        const float r = 10.0f + static_cast<float>((h >> 20) % 26);
        const Px tint = (h & 1) ? gold : title;
        // The strength rises with y from 0.05 at the top to nearly 0.1 at the bottom.
        c.FillCircle(x, y, r, {tint.r, tint.g, tint.b, 0.05f + 0.05f * (y / H)});
    }
    // Three cards fanned about a point near the bottom, the middle one on top,
    // in muted colours so the screen's text and buttons stay in front.
    const float px = W * 0.5f, py = H * 0.95f;
    const float cardW = 50, cardH = 72, reach = 130;
    for (const int k : {-1, 1, 0}) {
        const float ang = static_cast<float>(k) * 20.0f * kPi / 180.0f;
        const float ca = std::cos(ang), sa = std::sin(ang);
        // Each card's centre lies 130 pixels from the pivot in the direction it leans. The middle
        // one is at about (150, 341), the right one at about (194, 349), a little lower.
        const float cx = px + sa * reach, cy = py - ca * reach;
        // One test serves both layers: inset 0 covers the whole card and inset 4 the face, which
        // leaves a rim four pixels wide. Half the card's diagonal is about 44, so the 60 pixel box
        // encloses it at any angle.
        auto inCard = [=](float x, float y, float inset) {
            const float u = (x - cx) * ca + (y - cy) * sa, v = -(x - cx) * sa + (y - cy) * ca;
            return std::fabs(u) < cardW * 0.5f - inset && std::fabs(v) < cardH * 0.5f - inset;
        };
        const Px rim = Mix({0.97f, 0.95f, 0.9f, 1.0f}, bg, 0.3f);
        const Px face = Mix(k == 0 ? gold : accent, bg, 0.35f);
        c.FillShape([=](float x, float y) { return inCard(x, y, 0.0f); }, cx - 60, cy - 60, cx + 60, cy + 60,
                    {rim.r, rim.g, rim.b, 1.0f});
        c.FillShape([=](float x, float y) { return inCard(x, y, 4.0f); }, cx - 60, cy - 60, cx + 60, cy + 60,
                    {face.r, face.g, face.b, 1.0f});
        DrawGlyph(c, k == 0 ? Glyph::Star : Glyph::Sparkle, cx, cy, 14, {rim.r, rim.g, rim.b, 0.9f});
    }
    c.Grain(0.015f, 31);
    return c;
}

// --- inputs -----------------------------------------------------------------------------

std::optional<nlohmann::json> ReadJson(const std::string& path, const std::string& file, std::string& error) {
    // On failure the result is empty and error names the short file name, so callers just return.
    // Broken JSON makes the read below throw, and this is turned into a message too.
    std::ifstream in(path);
    if (!in) {
        error = file + ": cannot be read (" + path + ")";
        return std::nullopt;
    }
    try {
        nlohmann::json j;
        in >> j;
        return j;
    } catch (const std::exception& e) {
        error = file + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

}  // namespace

// Passes the texture to the painter of its style; the font is needed by the two styles that print
// text. A value outside the known styles gives an unpainted square.
Canvas PaintSurface(const art::SurfaceTexture& t, const Font& font) {
    switch (t.style) {
        case SurfaceStyle::Tiles: return Tiles(t);
        case SurfaceStyle::Planks: return Planks(t);
        case SurfaceStyle::Concrete: return Concrete(t, 0.02f);
        case SurfaceStyle::Street: return Street(t);
        case SurfaceStyle::Plaster: return Plaster(t);
        case SurfaceStyle::Blocks: return Blocks(t);
        case SurfaceStyle::Ceiling: return Ceiling(t);
        case SurfaceStyle::Glass: return Glass(t);
        case SurfaceStyle::Wood: return Wood(t);
        case SurfaceStyle::Metal: return Metal(t);
        case SurfaceStyle::Cardboard: return Cardboard(t, font);
        case SurfaceStyle::Storefront: return Storefront(t, font);
        case SurfaceStyle::Mat: return Mat(t);
        case SurfaceStyle::Boards: return Boards(t);
    }
    return Canvas(t.size, t.size);
}

Canvas PaintPackage(const ItemInfo& item, const art::Packaging& pack, const art::Scheme& scheme, const Font& font) {
    const auto [fw, fh] = FrontSize(item);
    // Chooses the side strip so that the front fills exactly its share of the total width, apart
    // from rounding. Were the share 0.8, a front of 256 would get a side of 64. The mesh's texture
    // coordinates can rely on that split whatever the item's proportions.
    const int sideW = static_cast<int>(std::lround(fw * (1.0f - art::kPackageFrontShare) / art::kPackageFrontShare));
    Canvas c(fw + sideW, fh);
    PaintFront(c, 0, static_cast<float>(fw), static_cast<float>(fh), item, pack, scheme, font);
    PaintSide(c, static_cast<float>(fw), static_cast<float>(sideW), static_cast<float>(fh), pack, scheme);
    return c;
}

Canvas PaintGlyphTile(art::Glyph glyph, const art::Scheme& scheme, int size) {
    Canvas c(size, size, ToPx(scheme.primary));
    // A half size of 0.4 leaves a tenth of the tile free on each side.
    DrawGlyph(c, glyph, size * 0.5f, size * 0.5f, size * 0.4f, ToPx(scheme.band));
    return c;
}

// Stops at the first problem, with the reason in error and nothing returned. Styles come first,
// because the packaging check, the currency symbols and the font name further down all depend on
// them.
std::optional<Inputs> ReadInputs(const std::string& dataFolder, const std::string& fontFolder, std::string& error) {
    Inputs in;
    auto styles = art::ReadArtStylesFile(dataFolder + "/" + std::string(art::kArtStylesFile), error);
    if (!styles) return std::nullopt;
    in.styles = std::move(*styles);
    auto theme = art::ReadUIThemeFile(dataFolder + "/" + std::string(art::kUIThemeFile), error);
    if (!theme) return std::nullopt;
    in.theme = std::move(*theme);

    const auto en = ReadJson(dataFolder + "/localization/en.json", "localization/en.json", error);
    if (!en) return std::nullopt;
    const nlohmann::json terms = en->value("terms", nlohmann::json::object());
    // A key without a string in the term list is returned as it is, so a missing translation shows
    // up as the key in the picture rather than as a failure.
    auto text = [&](const std::string& key) {
        auto it = terms.find(key);
        return it != terms.end() && it->is_string() ? it->get<std::string>() : key;
    };

    const auto items = ReadJson(dataFolder + "/items.json", "items.json", error);
    if (!items) return std::nullopt;
    // Missing fields and wrong types make at() and get() throw; one handler reports them for all
    // three designer files. Files that can't be read return earlier, with the message from
    // ReadJson.
    try {
        for (const auto& i : items->at("items")) {
            ItemInfo info;
            info.type = i.at("itemType").get<std::string>();
            info.name = text(i.at("nameKey").get<std::string>());
            info.icon = i.at("icon").get<std::string>();
            info.material = i.at("meshSet").at("material").get<std::string>();
            info.materialSecondary = i.at("meshSet").value("materialSecondary", std::string());
            const auto& size = i.at("colliderSize");
            info.width = size.at(0).get<float>(), info.height = size.at(1).get<float>(),
            info.depth = size.at(2).get<float>();
            // These names become job names in PlanJobs, so they are checked before any job exists.
            // The second material is optional and is tested below only when present.
            for (const std::string* n : {&info.icon, &info.material})
                if (!art::IsPictureName(*n)) {
                    error = "items.json: " + info.type + ": '" + *n + "' is not a picture name";
                    return std::nullopt;
                }
            if (!info.materialSecondary.empty() && !art::IsPictureName(info.materialSecondary)) {
                error = "items.json: " + info.type + ": '" + info.materialSecondary + "' is not a picture name";
                return std::nullopt;
            }
            in.items.push_back(std::move(info));
        }
        const auto furniture = ReadJson(dataFolder + "/furniture.json", "furniture.json", error);
        if (!furniture) return std::nullopt;
        for (const auto& f : furniture->at("catalogue"))
            in.furniture.push_back({f.at("objectType").get<std::string>(), text(f.at("nameKey").get<std::string>())});
        const auto textData = ReadJson(dataFolder + "/text_data.json", "text_data.json", error);
        if (!textData) return std::nullopt;
        for (const auto& m : textData->at("currencyMaterials")) in.currencyMaterials.push_back(m.get<std::string>());
        in.hiddenItemSprite = textData->at("hiddenItemSprite").get<std::string>();
    } catch (const std::exception& e) {
        error = std::string("designer data: ") + e.what();
        return std::nullopt;
    }
    std::vector<std::string> types;
    for (const ItemInfo& i : in.items) types.push_back(i.type);
    // PlanJobs dereferences the packaging it looks up for each item, so the item types are checked
    // against the styles here.
    if (!art::CheckPackagingCovers(in.styles, types, error)) return std::nullopt;
    // Currencies in value order: the money materials are named "<prefix><currency>".
    for (const std::string& m : in.currencyMaterials) {
        // Takes what follows the first underscore: "Money_Ab" gives "Ab", "A_B_C" gives "B_C", and
        // a name without one is used whole.
        const auto us = m.find('_');
        const std::string currency = us == std::string::npos ? m : m.substr(us + 1);
        // PlanJobs fetches the symbol with at(), which would throw; here the problem can still be
        // named. One currency is added per material, so both lists share their index.
        if (!in.styles.currencySymbols.count(currency)) {
            error =
                std::string(art::kArtStylesFile) + ": currency.symbols: the currency '" + currency + "' has no symbol";
            return std::nullopt;
        }
        in.currencies.push_back(currency);
    }
    in.font = Font::Load(fontFolder + "/" + in.styles.font, error);
    if (!in.font) return std::nullopt;
    return in;
}

// Expects an Inputs that passed ReadInputs. The functions keep copies of the item, packaging,
// scheme or look they need and take the font and the theme from the Inputs given when they run, so
// they hold no references into this argument.
std::vector<Job> PlanJobs(const Inputs& in) {
    std::vector<Job> jobs;
    for (const art::SurfaceTexture& t : in.styles.textures)
        jobs.push_back({t.name, [t](const Inputs& i) { return PaintSurface(t, *i.font); }});
    for (const ItemInfo& item : in.items) {
        // Both lookups are dereferenced at once, so each item needs a packaging and each packaging
        // a scheme that exists.
        const art::Packaging pack = *in.styles.FindPackaging(item.type);
        const art::Scheme scheme = *in.styles.FindScheme(pack.scheme);
        jobs.push_back({item.material, [=](const Inputs& i) { return PaintPackage(item, pack, scheme, *i.font); }});
        // Only items with a second material get a lid picture.
        if (!item.materialSecondary.empty())
            jobs.push_back({item.materialSecondary, [=](const Inputs&) { return PaintLid(pack, scheme); }});
        jobs.push_back({item.icon, [=](const Inputs& i) { return ItemIcon(item, pack, scheme, *i.font); }});
    }
    const art::Scheme furnitureScheme = *in.styles.FindScheme(in.styles.furnitureIconScheme);
    for (const FurnitureInfo& f : in.furniture)
        jobs.push_back(
            {art::FurnitureIconName(f.objectType), [=](const Inputs&) { return FurnitureIcon(f, furnitureScheme); }});
    const art::Scheme money = *in.styles.FindScheme(in.styles.currencyScheme);
    // Index k joins the currency with its material: each currency adds a note texture under the
    // material's name and a coin icon under its own.
    for (size_t k = 0; k < in.currencies.size(); ++k) {
        const std::string symbol = in.styles.currencySymbols.at(in.currencies[k]);
        jobs.push_back(
            {in.currencyMaterials[k], [=](const Inputs& i) { return MoneyTexture(symbol, money, *i.font); }});
        jobs.push_back({art::CurrencyIconName(in.currencies[k]),
                        [=](const Inputs& i) { return CurrencyIcon(symbol, money, *i.font); }});
    }
    // The "Hidden" scheme is optional; without it the question mark icon takes the furniture
    // icons' colours.
    const art::Scheme* hidden = in.styles.FindScheme("Hidden");
    const art::Scheme hiddenScheme = hidden ? *hidden : furnitureScheme;
    jobs.push_back({in.hiddenItemSprite, [=](const Inputs& i) { return HiddenIcon(hiddenScheme, *i.font); }});
    for (const art::PanelLook* look : in.theme.Looks()) {
        // Looks() hands out pointers, so the look is copied before the lambda captures it.
        const art::PanelLook l = *look;
        jobs.push_back({l.name, [l](const Inputs&) { return PanelPicture(l); }});
    }
    jobs.push_back({in.theme.backdropPattern, [](const Inputs& i) { return BackdropPattern(i.theme); }});
    jobs.push_back({in.theme.phoneWallpaper, [](const Inputs& i) { return PhoneWallpaper(i.theme); }});
    return jobs;
}

}  // namespace artgen
