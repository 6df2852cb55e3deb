/*
 * Paints the small marks shown beside cards and pairs each with its file name. Control runs in two
 * steps: ReadCardMarkInputs loads four lists from the JSON file, then PlanCardMarks turns them
 * into deferred paint calls, so no canvas exists until a picture's paint function is called. The
 * place of a name in its list decides what is drawn: the index picks the expansion, the element or
 * the rank. Each painter works back to front, dark shape first and lighter ones over it, so the
 * order of its calls is part of the picture.
 */
#include "tools/artgen/CardMarks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace artgen {
namespace {

constexpr float kPi = 3.14159265f;

Px Lighten(const Px& p, float t) { return Mix(p, Px{1, 1, 1, p.a}, t); }
Px Darken(const Px& p, float t) { return Mix(p, Px{0, 0, 0, p.a}, t); }

// Inside a convex polygon (points in order, either winding).
bool InPolygon(const std::vector<std::pair<float, float>>& pts, float x, float y) {
    // Walks the edges and compares which side of each the point lies on; two different sides mean
    // outside. This holds for convex shapes alone, so concave ones must be split first. A point
    // exactly on an edge's line gives no side and is skipped, and an empty list counts as inside.
    int sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto [ax, ay] = pts[i];
        const auto [bx, by] = pts[(i + 1) % pts.size()];
        const float cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// The first corner lies at angle turn and y points down. With six sides, radius 31, centre 32 and
// turn kPi / 6 the corners fall at 30, 90, 150 degrees and so on, which puts tips at (32, 63) and
// (32, 1).
std::vector<std::pair<float, float>> Regular(int sides, float cx, float cy, float r, float turn) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + 2.0f * kPi * i / sides;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

void Polygon(Canvas& c, const std::vector<std::pair<float, float>>& pts, const Px& colour) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& [x, y] : pts)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    c.FillShape([&pts](float x, float y) { return InPolygon(pts, x, y); }, x0 - 1, y0 - 1, x1 + 1, y1 + 1, colour);
}

// Text with a dark outline, centred in the box.
void OutlinedText(Canvas& c, const Font& font, const std::string& text, float x0, float y0, float x1, float y1,
                  float height, const Px& fill, const Px& outline) {
    // Eight copies shifted by two pixels form the outline; the unshifted one is left out because
    // the fill is drawn there last, on top.
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2)
            if (dx || dy) font.DrawFitted(c, text, x0 + dx, y0 + dy, x1 + dx, y1 + dy, height, outline);
    font.DrawFitted(c, text, x0, y0, x1, y1, height, fill);
}

// at() throws when a component is missing or the value is no array; ReadCardMarkInputs catches
// that and names the entry.
Px ReadColour(const nlohmann::json& v) {
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.at(3).get<float>()};
}

}  // namespace

Canvas PaintExpansionLogo(const std::string& expansion, const Font& font) {
    const int W = 256, H = 96;
    Canvas c(W, H);
    const Px col = ExpansionColour(expansion);
    const Px ink = Darken(col, 0.65f);
    // A banner with a darker rim and a glossy top half.
    c.FillRoundRect(4, 14, W - 4, H - 14, 18, ink);
    c.FillRoundRect(8, 18, W - 8, H - 18, 14, col);
    c.VerticalGradient(12, 20, W - 12, H / 2.0f, Lighten(col, 0.45f), col);
    // The emblem: a four-pointed star on a disc at the left end.
    c.FillCircle(44, H / 2.0f, 40, ink);
    c.FillCircle(44, H / 2.0f, 35, Lighten(col, 0.25f));
    std::vector<std::pair<float, float>> star;
    // Points alternate between radius 28 and 10 in steps of 45 degrees, starting at the top: i = 0
    // gives (44, 20).
    for (int i = 0; i < 8; ++i) {
        const float r = i % 2 ? 10.0f : 28.0f, a = -kPi / 2 + kPi * i / 4;
        star.emplace_back(44 + r * std::cos(a), H / 2.0f + r * std::sin(a));
    }
    // The star is not convex: paint it as four triangles round its centre.
    for (int i = 0; i < 8; i += 2) {
        // Each tip makes a kite of the outer point, the next inner one, the centre and the
        // previous inner one, then two triangles. Adding 7 instead of subtracting 1 keeps the
        // index from going negative: for i = 0 it is 7.
        const std::vector<std::pair<float, float>> tip = {
            star[i], star[(i + 1) % 8], {44, H / 2.0f}, star[(i + 7) % 8]};
        Polygon(c, {tip[0], tip[1], tip[2]}, Px{1, 1, 1, 1});
        Polygon(c, {tip[0], tip[2], tip[3]}, Px{1, 1, 1, 1});
    }
    // The text box starts at 88, just right of the disc, which ends at 44 + 40 = 84.
    OutlinedText(c, font, expansion, 88, 22, W - 16, H - 22, 40, Px{1, 1, 1, 1}, ink);
    return c;
}

Canvas PaintElementBadge(const std::string& element, const Font& font) {
    const int S = 64;
    Canvas c(S, S);
    const Px col = ElementColour(element);
    const Px ink = Darken(col, 0.6f);
    Polygon(c, Regular(6, S / 2.0f, S / 2.0f, 31, kPi / 6), ink);
    Polygon(c, Regular(6, S / 2.0f, S / 2.0f, 27, kPi / 6), Px{1, 1, 1, 1});
    Polygon(c, Regular(6, S / 2.0f, S / 2.0f, 23, kPi / 6), col);
    c.VerticalGradient(14, 12, S - 14, S / 2.0f, Lighten(col, 0.35f), col);
    Polygon(c, Regular(6, S / 2.0f, S / 2.0f, 23, kPi / 6), Px{col.r, col.g, col.b, 0.35f});
    OutlinedText(c, font, element.substr(0, 1), 14, 12, S - 14, S - 12, 34, Px{1, 1, 1, 1}, ink);
    return c;
}

Canvas PaintRarityGem(int rank, const Px& colour) {
    const int S = 64;
    Canvas c(S, S);
    const Px ink = Darken(colour, 0.6f);
    // A cut gem: outline, two facets, a glint; pips below for the rank.
    const std::vector<std::pair<float, float>> outer = {{32, 4}, {56, 24}, {32, 50}, {8, 24}};
    const std::vector<std::pair<float, float>> inner = {{32, 9}, {51, 24}, {32, 45}, {13, 24}};
    Polygon(c, outer, ink);
    Polygon(c, inner, colour);
    Polygon(c, {{32, 9}, {51, 24}, {32, 24}}, Lighten(colour, 0.35f));
    Polygon(c, {{32, 24}, {51, 24}, {32, 45}}, Darken(colour, 0.2f));
    Polygon(c, {{24, 16}, {30, 12}, {28, 20}}, Px{1, 1, 1, 0.85f});
    // Rank 0 shows one pip and rank 4 or higher shows five, the most that fit the row.
    const int pips = std::clamp(rank + 1, 1, 5);
    // Centres the row on x = 32: three pips start at 32 - 10 = 22 and sit at 22, 32 and 42.
    const float step = 10.0f, first = 32.0f - step * (pips - 1) / 2.0f;
    for (int i = 0; i < pips; ++i) {
        c.FillCircle(first + step * i, 57, 4.5f, ink);
        c.FillCircle(first + step * i, 57, 3.0f, Lighten(colour, 0.2f));
    }
    return c;
}

std::optional<CardMarkInputs> ReadCardMarkInputs(const std::string& dataFolder, std::string& error) {
    std::ifstream file(dataFolder + "/monsters.json");
    if (!file) {
        error = "monsters.json: cannot be read";
        return std::nullopt;
    }
    CardMarkInputs in;
    // Holds the list being read, so the catch block can say where reading failed; it stays
    // "(file)" while the text is parsed.
    const char* entry = "(file)";
    try {
        const nlohmann::json doc = nlohmann::json::parse(file);
        entry = "expansionSpritesSecondary";
        for (const auto& s : doc.at(entry)) in.expansionLogos.push_back(s.get<std::string>());
        entry = "elementSpritesSecondary";
        for (const auto& s : doc.at(entry)) in.elementBadges.push_back(s.get<std::string>());
        entry = "raritySprites";
        for (const auto& s : doc.at(entry)) in.raritySprites.push_back(s.get<std::string>());
        entry = "rarityColors";
        for (const auto& v : doc.at(entry)) in.rarityColours.push_back(ReadColour(v));
    } catch (const std::exception& e) {
        error = std::string("monsters.json: ") + entry + ": " + e.what();
        return std::nullopt;
    }
    // PlanCardMarks reads a colour for each rarity sprite by index without a check, so a shorter
    // colour list must stop here. Surplus colours do no harm.
    if (in.rarityColours.size() < in.raritySprites.size()) {
        error = "monsters.json: rarityColors: fewer colours than raritySprites";
        return std::nullopt;
    }
    return in;
}

// Sprites past the known expansions or elements get an empty name and are skipped. The lambdas
// hold copies of the names and a share of the font, so the pictures may outlive both arguments;
// font must not be null when a logo or badge is painted.
std::vector<CardPicture> PlanCardMarks(const CardMarkInputs& in, std::shared_ptr<Font> font) {
    std::vector<CardPicture> out;
    for (size_t i = 0; i < in.expansionLogos.size(); ++i)
        if (const std::string e = ExpansionAt(i); !e.empty())
            out.push_back({in.expansionLogos[i], [e, font] { return PaintExpansionLogo(e, *font); }});
    for (size_t i = 0; i < in.elementBadges.size(); ++i)
        if (const std::string e = ElementAt(i); !e.empty())
            out.push_back({in.elementBadges[i], [e, font] { return PaintElementBadge(e, *font); }});
    for (size_t i = 0; i < in.raritySprites.size(); ++i)
        out.push_back({in.raritySprites[i],
                       [rank = int(i), colour = in.rarityColours[i]] { return PaintRarityGem(rank, colour); }});
    return out;
}

}  // namespace artgen
