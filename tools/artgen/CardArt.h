#pragma once
// Card pictures: the monster art the card-art cache serves (one picture per
// "<Expansion>_<Monster>" of every expansion's monster list and per
// "Special_<Monster>" of the special-face records, written into the
// streamTexture folder) and the pictures card faces ship with (the Ghost
// arts, frames, element and expansion icons, the placeholder, foil sheen,
// edition stamp; written into the art folder with the other pictures).
//
// A monster looks the same in every expansion (its shape comes from a hash
// of its name, its colours from its element); the expansion changes the
// backdrop. Art is small (kArtWidth x kArtHeight) and painted with cheap
// analytic shapes, so the few hundred pictures take well under a second.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

constexpr int kArtWidth = 160;
constexpr int kArtHeight = 120;
constexpr int kGhostArtWidth = 160;
constexpr int kGhostArtHeight = 224;

struct MonsterArtInfo {
    std::string monster;  // enumeration name
    std::string element;  // element name
    std::string rarity;   // rarity name
    std::string ghostArt, ghostBlackArt;
};

struct CardArtInputs {
    // (expansion name, its monsters in list order), every expansion whose
    // cards the game keeps.
    std::vector<std::pair<std::string, std::vector<MonsterArtInfo>>> expansions;
    std::vector<MonsterArtInfo> specials;       // special-face records
    std::vector<MonsterArtInfo> ghosts;         // records with Ghost art
    std::vector<std::string> elementSprites;    // index = element
    std::vector<std::string> expansionSprites;  // index = expansion
};

// Reads monsters.json of the content folder; nothing and the reason when
// it cannot.
std::optional<CardArtInputs> ReadCardArtInputs(const std::string& dataFolder, std::string& error);

struct CardPicture {
    std::string name;
    std::function<Canvas()> paint;
};

// The downloadable art (streamTexture folder).
std::vector<CardPicture> PlanCardArt(const CardArtInputs& in);
// The shipped card-face pictures (art folder); font prints the icons' letters.
std::vector<CardPicture> PlanCardFacePictures(const CardArtInputs& in, std::shared_ptr<Font> font);

Canvas PaintMonsterArt(const std::string& expansion, const MonsterArtInfo& m, int width, int height);

// The colour an element's icons and art are painted in, and an expansion's.
Px ElementColour(const std::string& element);
Px ExpansionColour(const std::string& expansion);
// Element and expansion names by sprite-list index (the game's element and
// expansion order); empty past the end.
std::string ElementAt(size_t index);
std::string ExpansionAt(size_t index);

}  // namespace artgen
