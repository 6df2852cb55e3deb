/*
 * Turns worker profiles and their character presets into small portraits built from filled shapes.
 * ReadWorkerLooks joins two JSON files into a list of WorkerLook values, PlanWorkerPortraits wraps
 * each look in a paint job, and PaintWorkerPortrait draws one look on a canvas of its own. The
 * painters take their positions from the shared kMid, kHead and kShoulderTop constants, in pixels
 * with y growing downwards. Each one paints over what the earlier ones left, so their call order
 * decides what hides what.
 */
#include "tools/artgen/WorkerPortraits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "core/ArtStyles.h"
#include "scenes/ShopWorkerBuilder.h"

namespace artgen {
namespace {

using nlohmann::json;

// Parses without exceptions: broken text gives a discarded value, which the check below turns into
// an error along with an unopened file or a top level that is not an object. Callers can therefore
// use the result as an object straight away.
std::optional<json> ReadData(const std::string& folder, const std::string& file, std::string& error) {
    std::ifstream in(folder + "/" + file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json doc = json::parse(text, nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        error = file + ": cannot be read as JSON";
        return std::nullopt;
    }
    return doc;
}

// A preset colour ("RRGGBBAA" hex) of one mesh tag (and body material).
std::optional<Px> PresetColor(const json& list, const std::string& tag, int materialIndex) {
    if (!list.is_array()) return std::nullopt;
    for (const json& c : list) {
        // An entry without a materialIndex counts as -1, so callers pass -1 for tags that have no
        // body material, such as Hair, Hat and Top.
        if (!c.is_object() || c.value("meshTag", "") != tag || c.value("materialIndex", -1) != materialIndex) continue;
        art::Rgba rgba;
        // The first matching entry decides: if its colour does not parse, the answer is nothing,
        // even when a later entry would match too.
        if (!art::ParseColor("#" + c.value("value", ""), rgba)) return std::nullopt;
        return ToPx(rgba);
    }
    return std::nullopt;
}

// A missing key reads as an empty list, so it gives false just like a list without the name.
bool Lists(const json& preset, const char* key, const char* name) {
    const json& list = preset.value(key, json::array());
    return list.is_array() && std::find(list.begin(), list.end(), name) != list.end();
}

// The table order is the priority. Bald stands last, so a preset listing both a hair part and Bald
// gets the hair. Nothing comes back when none of the five names is listed.
std::optional<HairStyle> HairOf(const json& preset) {
    static const std::pair<const char*, HairStyle> kHair[] = {{"HairShort", HairStyle::Short},
                                                              {"HairSpiky", HairStyle::Spiky},
                                                              {"HairLong", HairStyle::Long},
                                                              {"HairBun", HairStyle::Bun},
                                                              {"Bald", HairStyle::Bald}};
    for (const auto& [name, style] : kHair)
        if (Lists(preset, "meshPartNames", name)) return style;
    return std::nullopt;
}

// The result points into doc, so doc must outlive it and stay unchanged while it is used. With
// duplicate names the first preset wins.
const json* FindPreset(const json& doc, const std::string& name) {
    const auto presets = doc.find("presets");
    if (presets == doc.end() || !presets->is_array()) return nullptr;
    for (const json& p : *presets)
        if (p.is_object() && p.value("presetName", "") == name) return &p;
    return nullptr;
}

Px Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
// The mixing colour carries p's own alpha, so only the colour channels shift and a translucent
// colour keeps its transparency. Lighter does the same towards white.
Px Darker(const Px& p, float t) { return Mix(p, Px{0, 0, 0, p.a}, t); }
Px Lighter(const Px& p, float t) { return Mix(p, Px{1, 1, 1, p.a}, t); }

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0f;
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Px& col) {
    // The shape test comes with its bounding box; when a shape here grows, its box has to grow
    // with it.
    c.FillShape([=](float x, float y) { return InEllipse(x, y, cx, cy, rx, ry); }, cx - rx, cy - ry, cx + rx, cy + ry,
                col);
}

// The backdrop's colour: a hue of the name's own, soft.
Px BackdropColor(const std::string& name) {
    // Hue runs from 0 to just under 6, one unit per sector of the colour wheel. A hash remainder
    // of 90 gives hue 1.5 and x 0.5, so sector 1 yields (0.5, 1, 0) and the result is (0.70, 0.85,
    // 0.55). Every channel stays between 0.55 and 0.85.
    const float hue = static_cast<float>(HashText(name) % 360u) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    const float* k = rgb[std::clamp(static_cast<int>(hue), 0, 5)];
    return {0.55f + 0.3f * k[0], 0.55f + 0.3f * k[1], 0.55f + 0.3f * k[2], 1.0f};
}

// Head and body geometry (pixels of the 156 x 180 picture).
constexpr float kMid = kPortraitWidth * 0.5f;
constexpr float kHeadY = 80.0f, kHeadRx = 29.0f, kHeadRy = 35.0f;
constexpr float kShoulderTop = 130.0f;

// Must run before the body and head, which then cover its middle and its lower end; what stays
// visible is the hair beside the face and neck.
void PaintHairBack(Canvas& c, const WorkerLook& look) {
    if (look.hair != HairStyle::Long) return;
    // Hair falling behind the head to the shoulders.
    c.FillRoundRect(kMid - kHeadRx - 6, kHeadY - 20, kMid + kHeadRx + 6, kShoulderTop + 6, 18,
                    Darker(look.hairColor, 0.15f));
}

void PaintBody(Canvas& c, const WorkerLook& look) {
    const float x0 = 14, x1 = kPortraitWidth - 14.0f;
    const auto torso = [=](float x, float y) {
        if (y < kShoulderTop) return false;
        const float r = 34.0f;
        // Distance is measured to the nearest point of an inner box inset by r, which rounds only
        // the shoulders. The top row spans x 48 to 108; from y 164 down cy equals y, so the torso
        // has its full width of 14 to 142.
        const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::max(y, kShoulderTop + r);
        return x >= x0 && x <= x1 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    c.FillShape(torso, x0, kShoulderTop, x1, kPortraitHeight, look.shirt);
    // Neck with a little shadow under the chin.
    c.FillRect(kMid - 12, kHeadY + 20, kMid + 12, kShoulderTop + 8, Darker(look.skin, 0.12f));
    // An open collar in the neck's colour: a downward wedge, 16 pixels to each side at the
    // shoulder line and closing just before 18 pixels below it.
    c.FillShape(
        [=](float x, float y) { return y >= kShoulderTop && std::fabs(x - kMid) <= 16 - (y - kShoulderTop) * 0.9f; },
        kMid - 16, kShoulderTop, kMid + 16, kShoulderTop + 18, Darker(look.skin, 0.12f));
    // Reuses the torso test so the vest follows the shoulders exactly, leaving a gap in the middle
    // that widens from 20 pixels a side at the top to 27.5 at the bottom edge.
    if (look.vest)
        c.FillShape(
            [=](float x, float y) { return torso(x, y) && std::fabs(x - kMid) > 20 + (y - kShoulderTop) * 0.15f; }, x0,
            kShoulderTop, x1, kPortraitHeight, look.vestColor);
    // The shop's apron: a bib with two straps round the neck.
    const Px apron{kWorkerApronColour[0], kWorkerApronColour[1], kWorkerApronColour[2], 1.0f};
    // The bib runs 4 pixels past the picture's lower edge, as much as its corner radius, so the
    // rounded bottom corners fall outside and it looks cut off by the frame.
    c.FillRoundRect(kMid - 24, kShoulderTop + 20, kMid + 24, kPortraitHeight + 4, 4, apron);
    for (const float side : {-1.0f, 1.0f})
        c.FillShape(
            [=](float x, float y) {
                const float t = (y - (kShoulderTop - 2)) / 24.0f;  // 0 at the neck, 1 at the bib
                // Each strap moves from 12 to 21 pixels off the middle. It ends 2 pixels below the
                // bib's top edge and, with its half width of 2.6, still inside the bib's 24, so no
                // gap or overhang shows.
                const float along = kMid + side * (12 + 9 * t);
                return t >= 0 && t <= 1 && std::fabs(x - along) <= 2.6f;
            },
            kMid - 30, kShoulderTop - 4, kMid + 30, kShoulderTop + 24, apron);
    // The hem comes after the straps to cover their lower ends.
    c.FillRect(kMid - 24, kShoulderTop + 20, kMid + 24, kShoulderTop + 23, Darker(apron, 0.25f));
}

void PaintHead(Canvas& c, const WorkerLook& look) {
    const Px ear = Darker(look.skin, 0.08f);
    // Ears go first: the head ellipse hides their inner halves, leaving about 5 pixels showing on
    // each side.
    FillEllipse(c, kMid - kHeadRx + 1, kHeadY + 4, 6, 8, ear);
    FillEllipse(c, kMid + kHeadRx - 1, kHeadY + 4, 6, 8, ear);
    FillEllipse(c, kMid, kHeadY, kHeadRx, kHeadRy, look.skin);
    // Eyes, brows, nose and a smile.
    const Px dark = Rgb(40, 32, 30);
    for (const float side : {-1.0f, 1.0f}) {
        c.FillCircle(kMid + side * 11, kHeadY + 2, 3.4f, dark);
        c.FillCircle(kMid + side * 11 - 1, kHeadY + 1, 1.0f, Px{1, 1, 1, 0.9f});
        // A bald look still carries a hairColor, possibly just the fallback, so its brows are
        // derived from the skin instead.
        const Px brow = look.hair == HairStyle::Bald ? Darker(look.skin, 0.45f) : Darker(look.hairColor, 0.1f);
        c.FillRoundRect(kMid + side * 11 - 6, kHeadY - 9, kMid + side * 11 + 6, kHeadY - 6, 1.5f, brow);
        c.FillCircle(kMid + side * 19, kHeadY + 13, 4.5f, Px{0.9f, 0.35f, 0.35f, 0.18f});
    }
    FillEllipse(c, kMid, kHeadY + 11, 3.5f, 2.5f, Darker(look.skin, 0.15f));
    c.FillShape(
        [=](float x, float y) {
            // The smile is the lower arc of a ring 2.5 pixels thick, centred near the nose; the y
            // limit cuts away all but the bottom.
            const float d = std::hypot(x - kMid, y - (kHeadY + 10));
            return y > kHeadY + 18 && d >= 11.0f && d <= 13.5f;
        },
        kMid - 14, kHeadY + 18, kMid + 14, kHeadY + 25, Rgb(150, 60, 60));
}

// Runs after PaintHead because the crown has to cover the top of the forehead.
void PaintHair(Canvas& c, const WorkerLook& look) {
    if (look.hair == HairStyle::Bald) {
        FillEllipse(c, kMid - 10, kHeadY - 24, 8, 4, Px{1, 1, 1, 0.25f});  // a sheen
        return;
    }
    const Px hair = look.hairColor;
    // The crown: the top of the head with a fringe line across the forehead.
    const float fringe = look.hair == HairStyle::Long ? kHeadY - 12 : kHeadY - 16;
    c.FillShape(
        [=](float x, float y) {
            const bool cap = InEllipse(x, y, kMid, kHeadY - 2, kHeadRx + 3, kHeadRy + 3);
            const float wave = 3.0f * std::sin((x - kMid) * 0.35f);
            // Inside an ellipse 3 pixels larger than the head, hair fills everything above the
            // wavy fringe, plus a strip down each side to just above eye level. The wave swings 3
            // pixels, so even the lower fringe of long hair, at 68, stops at 71, where the brows
            // begin.
            return cap && (y < fringe + wave || (std::fabs(x - kMid) > kHeadRx - 5 && y < kHeadY - 2));
        },
        kMid - kHeadRx - 4, kHeadY - kHeadRy - 6, kMid + kHeadRx + 4, kHeadY, hair);
    if (look.hair == HairStyle::Spiky)
        for (int i = 0; i < 5; ++i) {
            // Five tips 11 pixels apart, from 56 to 100, with every second one 5 pixels lower. The
            // bases end at y 51 or 56, well below the crown's top at 40, so the spikes grow out of
            // it.
            const float tipX = kMid - 22 + 11.0f * i, tipY = kHeadY - kHeadRy - 12 + (i % 2) * 5.0f;
            c.FillShape(
                [=](float x, float y) {
                    const float t = (y - tipY) / 18.0f;  // 0 at the tip, 1 at the base
                    return t >= 0 && t <= 1 && std::fabs(x - tipX) <= 7.0f * t;
                },
                tipX - 8, tipY, tipX + 8, tipY + 18, hair);
        }
    if (look.hair == HairStyle::Long)
        for (const float side : {-1.0f, 1.0f})
            c.FillRoundRect(kMid + side * (kHeadRx - 2) - 7, kHeadY - 20, kMid + side * (kHeadRx - 2) + 7, kHeadY + 38,
                            6, hair);
    if (look.hair == HairStyle::Bun) c.FillCircle(kMid, kHeadY - kHeadRy - 6, 12, hair);
    // A light streak.
    FillEllipse(c, kMid - 9, kHeadY - kHeadRy + 5, 9, 3, Lighter(hair, 0.25f));
}

void PaintCap(Canvas& c, const WorkerLook& look) {
    if (!look.cap) return;
    // The rim sits at y 62, above the brows, so the face stays clear. The dome is the upper half
    // of an ellipse around that line, and the peak is drawn afterwards to overlap the straight
    // edge.
    const float rim = kHeadY - 18;
    c.FillShape([=](float x, float y) { return y <= rim && InEllipse(x, y, kMid, rim, kHeadRx + 4, 24); },
                kMid - kHeadRx - 5, rim - 25, kMid + kHeadRx + 5, rim, look.capColor);
    // The peak, towards the viewer.
    FillEllipse(c, kMid + 6, rim + 1, kHeadRx + 8, 5, Darker(look.capColor, 0.2f));
    c.FillCircle(kMid, rim - 23, 3, Lighter(look.capColor, 0.3f));
}

}  // namespace

// All or nothing: the first bad profile or preset ends the reading with an error naming the file
// and the entry, and no partial list is returned. Profiles without a portrait are skipped, so the
// result can be shorter than the profile list.
std::optional<std::vector<WorkerLook>> ReadWorkerLooks(const std::string& dataFolder, std::string& error) {
    const auto workers = ReadData(dataFolder, "workers.json", error);
    if (!workers) return std::nullopt;
    const auto looks = ReadData(dataFolder, "CharacterCustomizer.json", error);
    if (!looks) return std::nullopt;
    const json& profiles = workers->value("profiles", json::array());
    if (!profiles.is_array()) {
        error = "workers.json: profiles is not a list";
        return std::nullopt;
    }
    std::vector<WorkerLook> out;
    for (size_t i = 0; i < profiles.size(); ++i) {
        const std::string at = "workers.json: profiles[" + std::to_string(i) + "]";
        const json& p = profiles[i];
        WorkerLook look;
        look.portrait = p.is_object() ? p.value("portrait", "") : "";
        look.name = p.is_object() ? p.value("workerName", "") : "";
        if (look.portrait.empty()) continue;  // no picture asked for
        if (!art::IsPictureName(look.portrait)) {
            error = at + ".portrait: '" + look.portrait + "' is not a picture name";
            return std::nullopt;
        }
        // Presets are matched by the profile's position in the file, and skipped profiles still
        // count: if profile 0 has no portrait, profile 1 still uses Worker1. Reordering profiles
        // therefore changes who gets which look.
        const std::string presetName = "Worker" + std::to_string(i);
        const json* preset = FindPreset(*looks, presetName);
        const std::string where = "CharacterCustomizer.json: " + presetName;
        if (!preset) {
            error = where + ": no such preset (the look of " + at + ")";
            return std::nullopt;
        }
        const json& colors = preset->value("colors", json::array());
        // On the Body tag, material 1 is the skin and material 0 the shirt. Both are required,
        // while hair, cap and vest colours fall back to defaults. When both are missing, the
        // message names material 1.
        const auto skin = PresetColor(colors, "Body", 1), shirt = PresetColor(colors, "Body", 0);
        const auto hair = HairOf(*preset);
        if (!skin || !shirt) {
            error = where + ": colors: no usable Body colour of material " + std::string(skin ? "0" : "1");
            return std::nullopt;
        }
        if (!hair) {
            error = where + ": meshPartNames: no hair the portraits know";
            return std::nullopt;
        }
        look.skin = *skin;
        look.shirt = *shirt;
        look.hair = *hair;
        look.hairColor = PresetColor(preset->value("partColors", json::array()), "Hair", -1).value_or(Rgb(26, 26, 26));
        look.cap = Lists(*preset, "apparelNames", "Cap");
        // The cap and vest colours are filled in even when the garment is not worn; the painters
        // look at the flags first.
        look.capColor = PresetColor(colors, "Hat", -1).value_or(Rgb(192, 48, 47));
        look.vest = Lists(*preset, "apparelNames", "Vest");
        look.vestColor = PresetColor(colors, "Top", -1).value_or(Rgb(107, 74, 43));
        out.push_back(look);
    }
    return out;
}

// Each job holds its own copy of the look, so it stays valid after the looks list is gone and can
// be painted alone or in any order.
std::vector<CardPicture> PlanWorkerPortraits(const std::vector<WorkerLook>& looks) {
    std::vector<CardPicture> pictures;
    for (const WorkerLook& look : looks)
        pictures.push_back({look.portrait, [look] { return PaintWorkerPortrait(look); }});
    return pictures;
}

Canvas PaintWorkerPortrait(const WorkerLook& look) {
    Canvas c(kPortraitWidth, kPortraitHeight);
    // The backdrop depends on the worker's name, not the picture name, so workers sharing a name
    // share a backdrop colour.
    const Px back = BackdropColor(look.name);
    c.VerticalGradient(0, 0, kPortraitWidth, kPortraitHeight, Lighter(back, 0.35f), Darker(back, 0.15f));
    c.FillCircle(kMid, kHeadY + 10, 70, Px{1, 1, 1, 0.12f});  // a soft halo behind the head
    // Back to front: hair behind the head, body, head, hair on top, then the cap over the hair.
    // Swapping two of these would bury the one that should be in front.
    PaintHairBack(c, look);
    PaintBody(c, look);
    PaintHead(c, look);
    PaintHair(c, look);
    PaintCap(c, look);
    // Grain goes last to cover the finished picture. Its seed comes from the picture name, so it
    // does not depend on which portraits were painted before.
    c.Grain(0.02f, HashText(look.portrait));
    return c;
}

}  // namespace artgen
