/*
 * Paints card pictures from code: monster art built from layered ellipses and triangles, plus the
 * frames, foil overlays and icons of a card face. ReadCardArtInputs turns monsters.json into lists
 * of monsters and sprite names, and the two Plan functions turn those lists into named entries
 * that hold a painting function, so no pixel is made until an entry is run. PaintMonsterArt layers
 * a backdrop, a shadow, the creature from BuildCreature and, for some cards, sparkles. Variation
 * comes from hashes of names and from fixed seeds, so equal inputs paint equal pictures, and
 * renaming a monster redraws it.
 */
#include "tools/artgen/CardArt.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "cards/CardFaceViewPictures.h"

namespace artgen {
namespace {

// --- shapes ---------------------------------------------------------------------------
// Coverage from a signed distance in pixels (negative inside): one pixel of
// anti-aliasing, evaluated once per pixel inside the shape's bounds.

float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Measures each pixel centre in the ellipse's own rotated frame, where the rim has length 1, and
// scales the excess by the shorter radius to get pixels. That is exact for a circle and an
// estimate otherwise: with rx 20, ry 10 and no rotation, a point 22 to the right gives (1.1 - 1) *
// 10 = 1, not 2. Both radii must be above zero because they divide; grow pushes the rim outward,
// which is how outlines are made.
void Ellipse(Canvas& c, float cx, float cy, float rx, float ry, float rot, const Px& col, float grow = 0.0f) {
    const float reach = std::max(rx, ry) + grow + 1.5f;
    // Clamping the box to the canvas lets callers place shapes partly or wholly outside it; when
    // nothing overlaps, the range is empty and the loops do not run.
    const int x0 = std::max(0, int(cx - reach)), x1 = std::min(c.width(), int(cx + reach) + 1);
    const int y0 = std::max(0, int(cy - reach)), y1 = std::min(c.height(), int(cy + reach) + 1);
    const float cs = std::cos(rot), sn = std::sin(rot), rmin = std::min(rx, ry);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float u = (dx * cs + dy * sn) / rx, v = (-dx * sn + dy * cs) / ry;
            const float d = (std::sqrt(u * u + v * v) - 1.0f) * rmin - grow;
            // From half a pixel outside the rim the coverage is zero, so the blend is skipped. A
            // pixel centre exactly on the rim has d = 0 and gets half coverage.
            if (d < 0.5f) c.Blend(x, y, col, Coverage(d));
        }
}

struct P2 {
    float x, y;
};

// Treats the triangle as the overlap of three half-planes: a pixel's distance is the largest of
// its distances to the three edge lines, so it is inside when that maximum is negative. The
// corners may come in either winding. Growing moves the edge lines outward, which keeps the
// corners pointed instead of rounding them.
void Triangle(Canvas& c, P2 a, P2 b, P2 t, const Px& col, float grow = 0.0f) {
    // Counter-clockwise in canvas space, so every edge's outward normal is
    // on the same side.
    if ((b.x - a.x) * (t.y - a.y) - (b.y - a.y) * (t.x - a.x) < 0) std::swap(b, t);
    const P2 pts[3] = {a, b, t};
    float nx[3], ny[3], off[3];
    for (int i = 0; i < 3; ++i) {
        const P2 p = pts[i], q = pts[(i + 1) % 3];
        // The floor on the length avoids a division by zero when two corners coincide.
        const float ex = q.x - p.x, ey = q.y - p.y, len = std::max(1e-4f, std::sqrt(ex * ex + ey * ey));
        // (ey, -ex) points outward only for the winding forced above. For corners (0,0), (1,0),
        // (0,1) the first edge gives (0,-1), away from the third corner. off is the edge line's
        // position along that normal, so the loop below needs just one dot product per edge.
        nx[i] = ey / len, ny[i] = -ex / len, off[i] = nx[i] * p.x + ny[i] * p.y;
    }
    const int x0 = std::max(0, int(std::min({a.x, b.x, t.x}) - grow - 2));
    const int x1 = std::min(c.width(), int(std::max({a.x, b.x, t.x}) + grow + 2));
    const int y0 = std::max(0, int(std::min({a.y, b.y, t.y}) - grow - 2));
    const int y1 = std::min(c.height(), int(std::max({a.y, b.y, t.y}) + grow + 2));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float d = -1e9f;
            for (int i = 0; i < 3; ++i) d = std::max(d, nx[i] * px + ny[i] * py - off[i]);
            d -= grow;
            if (d < 0.5f) c.Blend(x, y, col, Coverage(d));
        }
}

Px Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
Px WithAlpha(Px p, float a) {
    p.a = a;
    return p;
}
// White, and black in Darker, takes the colour's own alpha, so mixing changes the shade and leaves
// a translucent colour as translucent as it was.
Px Lighter(const Px& p, float t) { return Mix(p, Px{1, 1, 1, p.a}, t); }
Px Darker(const Px& p, float t) { return Mix(p, Px{0, 0, 0, p.a}, t); }

// Looks an element up by exact, case-sensitive name; a name without an entry gets a neutral grey
// instead of an error, so a misspelt element shows up as a grey picture.
Px ElementColor(const std::string& e) {
    static const std::vector<std::pair<std::string, Px>> colors = {
        {"Fire", Rgb(228, 92, 52)},         {"Earth", Rgb(165, 118, 70)},       {"Water", Rgb(62, 132, 222)},
        {"Grass", Rgb(84, 178, 84)},        {"Thunder", Rgb(238, 200, 56)},     {"Dark", Rgb(112, 64, 152)},
        {"Destiny", Rgb(218, 92, 170)},     {"Champion", Rgb(228, 178, 64)},    {"GhostWhite", Rgb(214, 222, 240)},
        {"GhostBlack", Rgb(62, 54, 84)},    {"Cogstride", Rgb(132, 148, 168)},  {"Mythwander", Rgb(72, 168, 160)},
        {"Pawtrade", Rgb(228, 142, 82)},    {"Snackquest", Rgb(238, 122, 142)}, {"SnackquestBW", Rgb(150, 150, 150)},
        {"SnackquestJP", Rgb(226, 82, 82)},
    };
    for (const auto& [name, px] : colors)
        if (name == e) return px;
    return Rgb(150, 150, 160);
}

// The element and expansion names in the order of the sprite lists.
const char* const kElements[] = {"Fire",     "Earth",      "Water",        "Grass",       "Thunder",   "Dark",
                                 "Destiny",  "Champion",   "GhostWhite",   "GhostBlack",  "Cogstride", "Mythwander",
                                 "Pawtrade", "Snackquest", "SnackquestBW", "SnackquestJP"};
// Order matters here and in kElements: PlanCardFacePictures pairs entry i with sprite name i from
// the data, so moving a name puts its icon under another sprite's name.
const char* const kExpansions[] = {"Velloran", "Destiny", "Ghost", "Cogstride", "Mythwander", "Pawtrade", "Snackquest"};

// Turns any number into a hue in degrees (h % 360) and then into a softened colour. For h = 90, t
// is 1.5 and x is 0.5, so case 1 gives r 0.5, g 1, b 0, and the result is (0.55, 0.85, 0.25).
Px HueColor(uint32_t h) {
    const float t = (h % 360) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(t, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (int(t)) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    // Squeezes the channels into 0.25 to 0.85, so a hashed colour is neither fully saturated nor
    // close to black or white.
    return {0.25f + 0.6f * r, 0.25f + 0.6f * g, 0.25f + 0.6f * b, 1.0f};
}

// --- backdrops --------------------------------------------------------------------------

void RadialBackdrop(Canvas& c, const Px& inner, const Px& outer, float cx, float cy) {
    // The outer colour is reached at 0.6 of the canvas diagonal: on 160 x 120 the diagonal is 200
    // and the reach 120. Pixels farther out are clamped to the outer colour.
    const float reach = std::sqrt(float(c.width() * c.width() + c.height() * c.height())) * 0.6f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / reach;
            // Assigns instead of blending, so it wipes what was there; a radial backdrop has to be
            // painted before anything that should stay visible.
            c.at(x, y) = Mix(inner, outer, std::clamp(d, 0.0f, 1.0f));
        }
}

// Scatters count discs whose places and sizes come from hashing the seed with the loop number.
// More dots keep the earlier ones where they were, while another canvas size moves them, because
// positions are taken modulo width and height. Both must be non-zero.
void Dots(Canvas& c, uint32_t seed, int count, const Px& col, float radius) {
    for (int i = 0; i < count; ++i) {
        const uint32_t h = Hash(seed, uint32_t(i), 77);
        const float x = float(h % uint32_t(c.width())), y = float((h >> 12) % uint32_t(c.height()));
        // Two bits of the hash pick the size: 0.5, 0.75, 1 or 1.25 times the radius.
        Ellipse(c, x, y, radius * (0.5f + ((h >> 24) & 3) * 0.25f), radius * (0.5f + ((h >> 24) & 3) * 0.25f), 0, col);
    }
}

// Each branch first covers the whole canvas, then lays translucent or solid decoration over it.
// The seed h only places dots, so branches without dots look the same for every monster. Names
// without a branch of their own, Velloran among them, take the last one, which is coloured from
// the element.
void Backdrop(Canvas& c, const std::string& expansion, const Px& element, uint32_t h) {
    const float w = float(c.width()), ht = float(c.height());
    if (expansion == "Destiny") {
        RadialBackdrop(c, Rgb(92, 60, 150), Rgb(24, 16, 52), w * 0.5f, ht * 0.4f);
        Dots(c, h, 28, Rgb(255, 240, 255, 0.85f), 0.9f);
        Ellipse(c, w * 0.5f, ht * 0.45f, w * 0.34f, w * 0.34f, 0, WithAlpha(Lighter(element, 0.3f), 0.25f));
    } else if (expansion == "Cogstride") {
        RadialBackdrop(c, Rgb(96, 108, 124), Rgb(34, 40, 52), w * 0.5f, ht * 0.35f);
        // Slivers one pixel wide at their base, every 16 pixels from 8 on, make the grid: these
        // run down the canvas, the next loop's run across it.
        for (int x = 8; x < c.width(); x += 16)
            Triangle(c, {x - 0.5f, 0}, {x + 0.5f, 0}, {x + 0.5f, ht}, Rgb(150, 200, 230, 0.25f));
        for (int y = 8; y < c.height(); y += 16)
            Triangle(c, {0, y - 0.5f}, {w, y - 0.5f}, {w, y + 0.5f}, Rgb(150, 200, 230, 0.25f));
    } else if (expansion == "Mythwander") {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) c.at(x, y) = Mix(Rgb(140, 200, 236), Rgb(236, 226, 196), y / ht);
        Ellipse(c, w * 0.2f, ht * 1.05f, w * 0.45f, ht * 0.35f, 0, Rgb(96, 160, 96));
        Ellipse(c, w * 0.85f, ht * 1.1f, w * 0.5f, ht * 0.4f, 0, Rgb(76, 140, 84));
    } else if (expansion == "Pawtrade") {
        RadialBackdrop(c, Rgb(255, 226, 176), Rgb(232, 150, 96), w * 0.5f, ht * 0.4f);
        // Each stripe is a parallelogram cut into two triangles, 8 pixels wide, leaning right by
        // the canvas height, so at 45 degrees. Starting at k = -8, or x = -144, fills the upper
        // left corner, which stripes starting at x = 0 would miss.
        for (int k = -8; k < 16; ++k) {
            const float x = k * 18.0f;
            Triangle(c, {x, ht}, {x + 8, ht}, {x + 8 + ht, 0}, Rgb(255, 255, 255, 0.12f));
            Triangle(c, {x, ht}, {x + 8 + ht, 0}, {x + ht, 0}, Rgb(255, 255, 255, 0.12f));
        }
    } else if (expansion == "Special") {
        RadialBackdrop(c, Rgb(255, 238, 160), Rgb(196, 124, 36), w * 0.5f, ht * 0.45f);
        // Twelve rays, one every 30 degrees and 0.12 radians wide, fan out from the point where
        // the radial backdrop is centred. They run a full canvas width; Triangle cuts off what
        // passes the border.
        for (int k = 0; k < 12; ++k) {
            const float a = k * 3.14159265f / 6.0f, a2 = a + 0.12f;
            Triangle(c, {w * 0.5f, ht * 0.45f}, {w * 0.5f + std::cos(a) * w, ht * 0.45f + std::sin(a) * w},
                     {w * 0.5f + std::cos(a2) * w, ht * 0.45f + std::sin(a2) * w}, Rgb(255, 255, 230, 0.22f));
        }
    } else if (expansion == "GhostWhite") {
        RadialBackdrop(c, Rgb(250, 252, 255), Rgb(184, 196, 226), w * 0.5f, ht * 0.45f);
        Dots(c, h, 18, Rgb(255, 255, 255, 0.6f), 5.0f);
    } else if (expansion == "GhostBlack") {
        RadialBackdrop(c, Rgb(70, 40, 100), Rgb(8, 6, 16), w * 0.5f, ht * 0.5f);
        Dots(c, h, 22, Rgb(190, 150, 255, 0.5f), 1.2f);
    } else {
        RadialBackdrop(c, Lighter(element, 0.55f), Darker(element, 0.35f), w * 0.5f, ht * 0.4f);
        Dots(c, h, 10, WithAlpha(Lighter(element, 0.7f), 0.35f), 4.0f);
    }
}

// --- the creature -----------------------------------------------------------------------

struct Creature {
    // Parts in drawing order, each an ellipse or a triangle, with its fill.
    struct Part {
        // Selects which fields count: a, b and t for a triangle, the centre, radii and rotation
        // for an ellipse. The unused set stays at zero.
        bool triangle = false;
        float cx = 0, cy = 0, rx = 0, ry = 0, rot = 0;
        P2 a{}, b{}, t{};
        Px fill;
        // Whether Paint lays ink beneath this part. Details that sit on another part, such as the
        // belly and pupils, turn it off.
        bool outlined = true;
    };
    std::vector<Part> parts;

    void Oval(float cx, float cy, float rx, float ry, float rot, Px fill, bool outlined = true) {
        Part p;
        p.cx = cx, p.cy = cy, p.rx = rx, p.ry = ry, p.rot = rot, p.fill = fill, p.outlined = outlined;
        parts.push_back(p);
    }
    void Tri(P2 a, P2 b, P2 t, Px fill, bool outlined = true) {
        Part p;
        p.triangle = true, p.a = a, p.b = b, p.t = t, p.fill = fill, p.outlined = outlined;
        parts.push_back(p);
    }

    // Works in two passes. All the ink goes down first, each shape grown by the outline width, and
    // then all the fills, so opaque fills hide the ink between overlapping parts and leave one
    // line around the joint silhouette. Inking and filling part by part would draw lines across
    // the body. Within the second pass, later parts cover earlier ones.
    void Paint(Canvas& c, const Px& ink, float outline) const {
        for (const Part& p : parts) {
            if (!p.outlined) continue;
            if (p.triangle)
                Triangle(c, p.a, p.b, p.t, ink, outline);
            else
                Ellipse(c, p.cx, p.cy, p.rx, p.ry, p.rot, ink, outline);
        }
        for (const Part& p : parts) {
            if (p.triangle)
                Triangle(c, p.a, p.b, p.t, p.fill);
            else
                Ellipse(c, p.cx, p.cy, p.rx, p.ry, p.rot, p.fill);
        }
    }
};

// The monster's shape, from its name only; s scales a 160 x 120 layout.
Creature BuildCreature(const MonsterArtInfo& m, const std::string& expansion, float w, float h, Px body) {
    // The hash of the name sets proportions and optional parts, while the expansion and element
    // add features such as the visor, hat and teeth. Parts are appended back to front, so the
    // order of the calls below decides what hides what.
    const uint32_t k = HashText(m.monster);
    // Reads a number from 0 to n - 1 out of the hash, starting at the given bit. Changing a shift
    // or an n gives existing monsters a different shape.
    auto bits = [k](int shift, int n) { return int((k >> shift) % uint32_t(n)); };
    // The smaller ratio is used so that the layout keeps its proportions in an area of another
    // shape: 320 x 120 gives s = 1, with spare room at the sides.
    const float s = std::min(w / 160.0f, h / 120.0f);
    const float cx = w * 0.5f + (bits(2, 11) - 5) * s;
    const float ground = h * 0.9f;
    // In layout units the body's radii span 28 to 42.4 across and 24 to 37.5 down, since bits
    // returns at most 9 here.
    const float bodyRx = (28 + bits(5, 10) * 1.6f) * s, bodyRy = (24 + bits(9, 10) * 1.5f) * s;
    // The body ends 4 units above the ground, level with the centres of the feet, so the feet
    // stick out below it.
    const float bodyCy = ground - bodyRy - 4 * s;
    const int headKind = bits(13, 3);  // 0: one blob, 1: head on top, 2: head leaning
    const float headR = headKind == 0 ? bodyRy * 0.8f : (17 + bits(15, 7) * 1.4f) * s;
    const float headCx = headKind == 2 ? cx + bodyRx * 0.35f : cx;
    // For kind 0 the head is just a region inside the body that positions the face. Otherwise its
    // centre lies 0.55 of its radius above the body's top, so the two overlap and no gap shows at
    // the neck.
    const float headCy = headKind == 0 ? bodyCy - bodyRy * 0.15f : bodyCy - bodyRy - headR * 0.55f;
    const Px belly = Lighter(body, 0.45f), dark = Darker(body, 0.35f), accent = Lighter(HueColor(k >> 3), 0.1f);
    const bool machine = expansion == "Cogstride";

    Creature cr;
    const int extra = bits(18, 3);  // 0: none, 1: tail, 2: wings
    // Wings and tail come before the body, so their inner ends disappear behind it.
    if (extra == 2) {
        cr.Oval(cx - bodyRx * 0.9f, bodyCy - bodyRy * 0.5f, bodyRx * 0.75f, bodyRy * 0.35f, -0.6f,
                Lighter(accent, 0.3f));
        cr.Oval(cx + bodyRx * 0.9f, bodyCy - bodyRy * 0.5f, bodyRx * 0.75f, bodyRy * 0.35f, 0.6f,
                Lighter(accent, 0.3f));
    } else if (extra == 1) {
        cr.Oval(cx + bodyRx * 1.05f, bodyCy + bodyRy * 0.2f, bodyRx * 0.55f, bodyRy * 0.18f, -0.7f, dark);
        cr.Oval(cx + bodyRx * 1.45f, bodyCy - bodyRy * 0.25f, bodyRy * 0.22f, bodyRy * 0.22f, 0, accent);
    }
    // Feet and arms.
    cr.Oval(cx - bodyRx * 0.5f, ground - 4 * s, bodyRx * 0.32f, 6 * s, 0, dark);
    cr.Oval(cx + bodyRx * 0.5f, ground - 4 * s, bodyRx * 0.32f, 6 * s, 0, dark);
    cr.Oval(cx - bodyRx * 0.98f, bodyCy + 2 * s, 6 * s, bodyRy * 0.45f, 0.5f, body);
    cr.Oval(cx + bodyRx * 0.98f, bodyCy + 2 * s, 6 * s, bodyRy * 0.45f, -0.5f, body);
    // Ears or horns.
    const int ears = bits(21, 4);
    // Ears and horns start below the top of the head and are added before it, so the head covers
    // their bases. Value 0 of ears adds none.
    const float earY = headCy - headR * 0.7f;
    for (int side : {-1, 1}) {
        const float ex = headCx + side * headR * 0.55f;
        if (ears == 1)
            cr.Tri({ex - 7 * s, earY + 6 * s}, {ex + 7 * s, earY + 6 * s}, {ex + side * 6 * s, earY - 16 * s}, body);
        else if (ears == 2)
            cr.Oval(ex, earY - 2 * s, 7 * s, 9 * s, side * 0.3f, body);
        else if (ears == 3)
            cr.Tri({ex - 3 * s, earY + 4 * s}, {ex + 3 * s, earY + 4 * s}, {ex + side * 10 * s, earY - 18 * s},
                   Rgb(245, 236, 210));
    }
    if (machine)
        cr.Tri({headCx - 1.5f * s, headCy - headR}, {headCx + 1.5f * s, headCy - headR},
               {headCx, headCy - headR - 14 * s}, Rgb(60, 64, 72));
    // Body, belly, head.
    cr.Oval(cx, bodyCy, bodyRx, bodyRy, 0, body);
    cr.Oval(cx, bodyCy + bodyRy * 0.3f, bodyRx * 0.6f, bodyRy * 0.55f, 0, belly, false);
    // Kind 0 gets no head oval; its face is drawn straight onto the body.
    if (headKind != 0) cr.Oval(headCx, headCy, headR, headR * 0.92f, 0, body);
    // Face.
    const float eyeR = headR * (0.2f + bits(24, 4) * 0.03f);
    const float eyeY = headCy - headR * 0.08f;
    if (machine) {
        // A machine has one wide glowing visor in place of the pair of eyes.
        cr.Oval(headCx, eyeY, headR * 0.62f, eyeR * 0.75f, 0, Rgb(90, 230, 255), true);
    } else {
        for (int side : {-1, 1}) {
            const float ex = headCx + side * headR * 0.38f;
            cr.Oval(ex, eyeY, eyeR, eyeR * 1.1f, 0, Rgb(255, 255, 255));
            // Pupils shift outward, mirrored by side, whereas the highlight in the next oval sits
            // up and to the left in both eyes, as if lit from one direction.
            cr.Oval(ex + side * eyeR * 0.15f, eyeY + eyeR * 0.15f, eyeR * 0.55f, eyeR * 0.6f, 0, Rgb(30, 24, 36),
                    false);
            cr.Oval(ex - eyeR * 0.2f, eyeY - eyeR * 0.3f, eyeR * 0.2f, eyeR * 0.2f, 0, Rgb(255, 255, 255), false);
        }
    }
    const float mouthY = headCy + headR * 0.42f;
    cr.Oval(headCx, mouthY, headR * 0.22f, headR * 0.1f, 0, Rgb(70, 28, 36), false);
    // Two small teeth hang from the mouth. They have to follow the mouth oval, which would
    // otherwise cover their upper ends.
    if (m.element == "Fire" || m.element == "Dark")
        for (int side : {-1, 1})
            cr.Tri({headCx + side * headR * 0.14f - 2 * s, mouthY - 1},
                   {headCx + side * headR * 0.14f + 2 * s, mouthY - 1}, {headCx + side * headR * 0.14f, mouthY + 5 * s},
                   Rgb(255, 255, 255), false);
    // A flat oval for the brim and a rounder one above it for the crown. Added after the head and
    // ears, so the hat sits in front of them.
    if (expansion == "Pawtrade") {
        const Px hat = Darker(HueColor(k >> 7), 0.2f);
        cr.Oval(headCx, headCy - headR * 0.8f, headR * 0.95f, headR * 0.16f, 0, hat);
        cr.Oval(headCx, headCy - headR * 1.05f, headR * 0.55f, headR * 0.35f, 0, hat);
    }
    // Cheeks.
    if (!machine)
        for (int side : {-1, 1})
            cr.Oval(headCx + side * headR * 0.62f, headCy + headR * 0.3f, headR * 0.13f, headR * 0.08f, 0,
                    Rgb(255, 140, 150, 0.6f), false);
    return cr;
}

// Draws four-pointed stars, each from four thin triangles around one centre, with arms 1.6 * r
// long and r from 2 to 5. Centres fall in the upper two thirds of the canvas: on a height of 64, y
// is 0 to 41. The canvas must be at least 2 pixels high, or the modulus for y becomes zero.
void Sparkles(Canvas& c, uint32_t seed, int count, const Px& col) {
    for (int i = 0; i < count; ++i) {
        const uint32_t h = Hash(seed, uint32_t(i), 991);
        const float x = float(h % uint32_t(c.width())), y = float((h >> 10) % uint32_t(c.height() * 2 / 3));
        const float r = 2.0f + float((h >> 20) % 4);
        Triangle(c, {x - r * 0.25f, y}, {x + r * 0.25f, y}, {x, y - r * 1.6f}, col);
        Triangle(c, {x - r * 0.25f, y}, {x + r * 0.25f, y}, {x, y + r * 1.6f}, col);
        Triangle(c, {x, y - r * 0.25f}, {x, y + r * 0.25f}, {x - r * 1.6f, y}, col);
        Triangle(c, {x, y - r * 0.25f}, {x, y + r * 0.25f}, {x + r * 1.6f, y}, col);
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "monsters.json: cannot be read (" + path + ")";
        return std::nullopt;
    }
    try {
        nlohmann::json j;
        in >> j;
        return j;
    } catch (const std::exception& e) {
        error = std::string("monsters.json: not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

// --- face pictures ----------------------------------------------------------------------

constexpr int kFaceW = 126, kFaceH = 176;

// Wraps at six, so border 6 looks like border 0. The value must not be negative, because a
// negative remainder would index before the array.
Px BorderColor(int border) {
    static const Px colors[6] = {Rgb(232, 208, 96), Rgb(70, 110, 190), Rgb(196, 204, 214),
                                 Rgb(232, 184, 56), Rgb(200, 60, 70),  Rgb(40, 40, 48)};
    return colors[border % 6];
}

// Paints opaque layers from the outside in: a diagonal gradient over the whole card, the text
// panel 7 to 8 pixels inside it, then the darker block for the art window. Each loop overwrites
// part of the one before, so the order has to stay.
Canvas Frame(int border, bool destiny) {
    Px edge = BorderColor(border);
    if (destiny) edge = Mix(edge, Rgb(120, 60, 170), 0.45f);
    Canvas c(kFaceW, kFaceH);
    for (int y = 0; y < kFaceH; ++y)
        for (int x = 0; x < kFaceW; ++x) {
            const float t = float(x + y) / float(kFaceW + kFaceH);
            c.at(x, y) = Mix(Lighter(edge, 0.25f), Darker(edge, 0.2f), t);
        }
    // Inner panel (the texts sit on it) and a window rim for the art.
    const Px panel = destiny ? Rgb(46, 30, 70) : Rgb(246, 242, 232);
    for (int y = 8; y < kFaceH - 8; ++y)
        for (int x = 7; x < kFaceW - 7; ++x) c.at(x, y) = Mix(panel, Darker(panel, 0.06f), float(y) / kFaceH);
    for (int y = 22; y < 96; ++y)
        for (int x = 10; x < kFaceW - 10; ++x) c.at(x, y) = Darker(edge, 0.3f);
    // Borders 2 and up sparkle. The seed mixes in both arguments, so a normal frame and its
    // Destiny twin scatter their stars differently.
    if (border >= 2) Sparkles(c, uint32_t(border) * 31u + (destiny ? 7u : 0u), 6, Rgb(255, 255, 255, 0.7f));
    return c;
}

// Starts from a transparent canvas and paints just a 5 pixel rim and a see-through band for text,
// so that art placed beneath the frame stays visible through the rest.
Canvas GhostFrame(bool black) {
    Canvas c(kFaceW, kFaceH);
    const Px rim = black ? Rgb(36, 26, 56) : Rgb(236, 240, 250);
    for (int y = 0; y < kFaceH; ++y)
        for (int x = 0; x < kFaceW; ++x) {
            // Distance to the nearest side, 0 on the outermost pixels. The rim therefore fades
            // from its own colour at 0 to four fifths of the way to the second colour at 4.
            const int edge = std::min({x, y, kFaceW - 1 - x, kFaceH - 1 - y});
            if (edge < 5) c.at(x, y) = Mix(rim, black ? Rgb(150, 110, 220) : Rgb(170, 190, 230), edge / 5.0f);
        }
    // The lower text band over the art.
    for (int y = 124; y < kFaceH - 5; ++y)
        for (int x = 5; x < kFaceW - 5; ++x) c.Blend(x, y, WithAlpha(rim, 0.78f));
    return c;
}

// A gold rim 7 pixels wide, light outside and dark inside; the rest of the canvas stays
// transparent.
Canvas SpecialFrame() {
    Canvas c(kFaceW, kFaceH);
    for (int y = 0; y < kFaceH; ++y)
        for (int x = 0; x < kFaceW; ++x) {
            const int edge = std::min({x, y, kFaceW - 1 - x, kFaceH - 1 - y});
            if (edge < 7) c.at(x, y) = Mix(Rgb(255, 226, 120), Rgb(170, 110, 20), edge / 7.0f);
        }
    return c;
}

Canvas Placeholder() {
    Canvas c(kArtWidth, kArtHeight);
    RadialBackdrop(c, Rgb(190, 192, 200), Rgb(120, 122, 134), kArtWidth * 0.5f, kArtHeight * 0.45f);
    Ellipse(c, kArtWidth * 0.5f, kArtHeight * 0.62f, 30, 26, 0, Rgb(150, 152, 162));
    Ellipse(c, kArtWidth * 0.5f, kArtHeight * 0.32f, 18, 17, 0, Rgb(150, 152, 162));
    return c;
}

// Runs the hue once around the colour circle from the top left corner to the bottom right. t ends
// at 126 / 128, so the hue stops at 354 degrees, just short of repeating the first.
Canvas FoilSheen() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float t = float(x + y) / 128.0f;
            Px hue = HueColor(uint32_t(t * 360.0f));
            // Alpha swings between 0.06 and 0.30 in nearly three waves along the diagonal, giving
            // translucent bands that leave what lies beneath visible.
            hue.a = 0.18f + 0.12f * std::sin(t * 18.0f);
            c.at(x, y) = hue;
        }
    return c;
}

// White stars on a transparent canvas; the fixed seed makes them the same on every run.
Canvas FoilSparkle() {
    Canvas c(64, 64);
    Sparkles(c, 4242, 10, Rgb(255, 255, 255, 0.85f));
    return c;
}

Canvas EditionStamp() {
    Canvas c(24, 24);
    // The dark disc is the same circle grown by one pixel, so the gold disc painted next leaves it
    // showing as a thin ring. ElementIcon uses the same trick.
    Ellipse(c, 12, 12, 10, 10, 0, Rgb(40, 40, 48), 1.0f);
    Ellipse(c, 12, 12, 10, 10, 0, Rgb(250, 214, 90));
    Sparkles(c, 9, 0, Rgb(0, 0, 0));
    Triangle(c, {12, 4}, {7, 18}, {17, 18}, Rgb(255, 255, 255, 0.9f));
    return c;
}

// Draws a shaded disc in the element's colour with a highlight and the name's first letter.
// Several names share a letter (Grass, GhostWhite and GhostBlack all show G), so the colour has to
// tell them apart. A null font leaves the letter out. substr takes one byte, so names must begin
// with an ASCII character.
Canvas ElementIcon(const std::string& element, const Font* font) {
    Canvas c(32, 32);
    const Px col = ElementColor(element);
    Ellipse(c, 16, 16, 14, 14, 0, Darker(col, 0.5f), 1.0f);
    Ellipse(c, 16, 16, 14, 14, 0, col);
    Ellipse(c, 12, 11, 6, 4, -0.5f, Rgb(255, 255, 255, 0.35f));
    if (font) font->DrawFitted(c, element.substr(0, 1), 6, 5, 26, 27, 20, Rgb(255, 255, 255));
    return c;
}

Canvas ExpansionIcon(const std::string& expansion, const Font* font) {
    Canvas c(32, 32);
    const Px col = ExpansionColour(expansion);
    // A diamond made of two triangles that meet at y = 16. Pixel centres lie at 15.5 and 16.5, so
    // each row beside the join is fully covered by one triangle and untouched by the other, and no
    // seam shows. The coloured diamond's corners are 2 pixels further in, which leaves a dark
    // edge.
    Triangle(c, {16, 1}, {31, 16}, {1, 16}, Darker(col, 0.4f));
    Triangle(c, {16, 31}, {31, 16}, {1, 16}, Darker(col, 0.4f));
    Triangle(c, {16, 3}, {29, 16}, {3, 16}, col);
    Triangle(c, {16, 29}, {29, 16}, {3, 16}, col);
    if (font) font->DrawFitted(c, expansion.substr(0, 1), 9, 8, 23, 24, 15, Rgb(255, 255, 255));
    return c;
}

}  // namespace

Px ElementColour(const std::string& element) { return ElementColor(element); }

// The colour is hashed from the name, so a new expansion needs no table entry, and a renamed one
// changes colour.
Px ExpansionColour(const std::string& expansion) { return HueColor(HashText(expansion)); }

// An index past the end gives an empty string, as it does in ExpansionAt, so callers can probe
// without knowing the length of the list.
std::string ElementAt(size_t index) { return index < std::size(kElements) ? kElements[index] : std::string(); }

std::string ExpansionAt(size_t index) { return index < std::size(kExpansions) ? kExpansions[index] : std::string(); }

// Composes from back to front: backdrop, ground shadow, creature, sparkles. The creature is
// painted on a transparent canvas of its own and then blended in, which lets BuildCreature lay it
// out from y = 0 even where ghost art places it lower down.
Canvas PaintMonsterArt(const std::string& expansion, const MonsterArtInfo& m, int width, int height) {
    Canvas c(width, height);
    const uint32_t k = HashText(m.monster);
    const Px element = ElementColor(m.element);
    // Mixing in the expansion's hash scatters the dots differently when the same monster appears
    // in several expansions; its shape still depends on k.
    Backdrop(c, expansion, element, k ^ HashText(expansion));
    const float w = float(width), h = float(height);
    const bool ghost = expansion == "GhostWhite" || expansion == "GhostBlack";
    // Ghost art is a tall full-card picture: the creature sits in its middle.
    const float top = ghost ? h * 0.18f : 0.0f, areaH = ghost ? w * 0.75f : h;
    Canvas area(width, int(areaH));
    // A quarter of a hashed hue sets apart monsters of one element. The three expansions below
    // replace this colour completely, starting from a base tone and adding some of the element.
    Px body = Mix(element, HueColor(k >> 5), 0.25f);
    if (expansion == "Cogstride") body = Mix(Rgb(150, 160, 176), element, 0.35f);
    if (expansion == "GhostBlack") body = Mix(Rgb(40, 34, 60), element, 0.3f);
    if (expansion == "GhostWhite") body = Mix(Rgb(236, 240, 252), element, 0.3f);
    const Creature cr = BuildCreature(m, expansion, w, areaH, body);
    // Shadow on the ground, then the creature with an ink outline.
    Ellipse(c, w * 0.5f, top + areaH * 0.9f, w * 0.26f, areaH * 0.05f, 0, Rgb(0, 0, 0, 0.28f));
    if (expansion == "GhostBlack") {
        // The glow is a copy of the creature with every fill turned to translucent violet. It must
        // be painted before the creature: its outline is 4 pixels against the ink's 1.6, so about
        // 2.4 pixels of halo remain visible around the figure.
        Creature glow = cr;
        for (auto& p : glow.parts) p.fill = Rgb(170, 120, 255, 0.5f);
        glow.Paint(area, Rgb(170, 120, 255, 0.35f), 4.0f);
    }
    cr.Paint(area, Rgb(34, 24, 40), 1.6f);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const Px& p = area.at(x, y);
            if (p.a > 0) c.Blend(x, int(top) + y, p);
        }
    if (m.rarity == "Legendary" || m.rarity == "SuperLegend" || expansion == "Special")
        Sparkles(c, k, 7, Rgb(255, 252, 220, 0.9f));
    return c;
}

// Loads every monster record first, then resolves the id lists against them, so the reads must
// stay ahead of the lookups. A missing key, a wrong type or an unknown id fails the whole call:
// error is set and nothing collected so far is returned.
std::optional<CardArtInputs> ReadCardArtInputs(const std::string& dataFolder, std::string& error) {
    const auto doc = ReadJsonFile(dataFolder + "/monsters.json", error);
    if (!doc) return std::nullopt;
    CardArtInputs in;
    try {
        std::map<std::string, MonsterArtInfo> records;
        auto read = [&](const nlohmann::json& list, std::vector<MonsterArtInfo>* out) {
            for (const auto& r : list) {
                MonsterArtInfo m;
                m.monster = r.at("monsterId").get<std::string>();
                m.element = r.at("element").get<std::string>();
                m.rarity = r.at("rarity").get<std::string>();
                m.ghostArt = r.at("ghostArt").get<std::string>();
                m.ghostBlackArt = r.at("ghostBlackArt").get<std::string>();
                // out is null for lists that are needed just as records; iconMonsters is also kept
                // whole as the specials.
                if (out) out->push_back(m);
                // Ghosts are gathered from whichever list is being read, and one non-empty art
                // name is enough.
                if (!m.ghostArt.empty() || !m.ghostBlackArt.empty()) in.ghosts.push_back(m);
                // If an id occurs twice, the later record replaces the earlier one for the lookups
                // below.
                records[m.monster] = m;
            }
        };
        for (const char* list : {"mainMonsters", "cogstrideMonsters", "mythwanderMonsters", "pawtradeMonsters"})
            read(doc->at(list), nullptr);
        read(doc->at("iconMonsters"), &in.specials);
        // The expansions whose cards the game keeps, each with its list.
        const std::pair<const char*, const char*> lists[] = {
            {"Velloran", "baseMonsterIds"},       {"Destiny", "baseMonsterIds"},
            {"Cogstride", "cogstrideMonsterIds"}, {"Mythwander", "mythwanderMonsterIds"},
            {"Pawtrade", "pawtradeMonsterIds"},
        };
        for (const auto& [expansion, list] : lists) {
            std::vector<MonsterArtInfo> monsters;
            for (const auto& id : doc->at(list)) {
                auto it = records.find(id.get<std::string>());
                if (it == records.end()) {
                    error = std::string("monsters.json: ") + list + ": '" + id.get<std::string>() + "' has no record";
                    return std::nullopt;
                }
                // Copies the record, so the result does not depend on the local map after the
                // function returns.
                monsters.push_back(it->second);
            }
            in.expansions.emplace_back(expansion, std::move(monsters));
        }
        for (const auto& s : doc->at("elementSprites")) in.elementSprites.push_back(s.get<std::string>());
        for (const auto& s : doc->at("expansionSprites")) in.expansionSprites.push_back(s.get<std::string>());
    } catch (const std::exception& e) {
        error = std::string("monsters.json: ") + e.what();
        return std::nullopt;
    }
    return in;
}

// Produces one entry per monster and expansion, named like "Destiny_" plus the monster's id,
// followed by the specials. Velloran and Destiny share one id list, so each of its monsters is
// listed twice, with different backdrops. The painting functions hold copies of the name and
// record, so they can run after the inputs are gone.
std::vector<CardPicture> PlanCardArt(const CardArtInputs& in) {
    std::vector<CardPicture> out;
    for (const auto& [expansion, monsters] : in.expansions)
        for (const MonsterArtInfo& m : monsters)
            out.push_back({expansion + "_" + m.monster,
                           [e = expansion, m] { return PaintMonsterArt(e, m, kArtWidth, kArtHeight); }});
    for (const MonsterArtInfo& m : in.specials)
        out.push_back({"Special_" + m.monster, [m] { return PaintMonsterArt("Special", m, kArtWidth, kArtHeight); }});
    return out;
}

// Ghost pictures take their names from the data and the frames, foils and stamp from
// card_pictures. A monster with both ghost art names yields two pictures. The painting functions
// capture by value, and the icon ones share ownership of the font, which keeps it alive until they
// have run.
std::vector<CardPicture> PlanCardFacePictures(const CardArtInputs& in, std::shared_ptr<Font> font) {
    std::vector<CardPicture> out;
    for (const MonsterArtInfo& m : in.ghosts) {
        if (!m.ghostArt.empty())
            out.push_back(
                {m.ghostArt, [m] { return PaintMonsterArt("GhostWhite", m, kGhostArtWidth, kGhostArtHeight); }});
        if (!m.ghostBlackArt.empty())
            out.push_back(
                {m.ghostBlackArt, [m] { return PaintMonsterArt("GhostBlack", m, kGhostArtWidth, kGhostArtHeight); }});
    }
    // The bound matches the six colours in BorderColor; a larger one would repeat colours under
    // new names.
    for (int b = 0; b < 6; ++b) {
        out.push_back({card_pictures::Frame(b), [b] { return Frame(b, false); }});
        out.push_back({card_pictures::DestinyFrame(b), [b] { return Frame(b, true); }});
    }
    out.push_back({card_pictures::GhostFrame(0), [] { return GhostFrame(false); }});
    out.push_back({card_pictures::GhostFrame(1), [] { return GhostFrame(true); }});
    out.push_back({std::string(card_pictures::kSpecialFrame), [] { return SpecialFrame(); }});
    out.push_back({std::string(card_pictures::kArtPlaceholder), [] { return Placeholder(); }});
    out.push_back({std::string(card_pictures::kFoilSheen), [] { return FoilSheen(); }});
    out.push_back({std::string(card_pictures::kFoilSparkle), [] { return FoilSparkle(); }});
    out.push_back({std::string(card_pictures::kEditionStamp), [] { return EditionStamp(); }});
    // Pairs sprite names with kElements by position and stops at the shorter list, so a sprite
    // name beyond the known elements gets no picture. Expansions below work the same way.
    for (size_t i = 0; i < in.elementSprites.size() && i < std::size(kElements); ++i)
        out.push_back(
            {in.elementSprites[i], [e = std::string(kElements[i]), font] { return ElementIcon(e, font.get()); }});
    for (size_t i = 0; i < in.expansionSprites.size() && i < std::size(kExpansions); ++i)
        out.push_back(
            {in.expansionSprites[i], [e = std::string(kExpansions[i]), font] { return ExpansionIcon(e, font.get()); }});
    return out;
}

}  // namespace artgen
