#pragma once
// The art generator's pictures: what is painted from which designer data.
//
// ReadInputs gathers the tables (art styles, UI theme, items with their
// English names, furniture, currencies, the hidden-item sprite) and the
// font; PlanJobs lists one job per picture, each a pure function of those
// inputs, so a job can be painted alone (tests) or all of them in order
// (the tool).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ArtStyles.h"
#include "tools/artgen/Canvas.h"

namespace artgen {

struct ItemInfo {
    std::string type;                                 // item type name
    std::string name;                                 // English name
    std::string icon;                                 // icon picture name
    std::string material;                             // package picture name
    std::string materialSecondary;                    // lid picture name (may be empty)
    float width = 0.1f, height = 0.1f, depth = 0.1f;  // metres
};

struct FurnitureInfo {
    std::string objectType;
    std::string name;  // English name
};

struct Inputs {
    art::ArtStyles styles;
    art::UITheme theme;
    std::vector<ItemInfo> items;
    std::vector<FurnitureInfo> furniture;
    std::vector<std::string> currencies;         // currency names, by currency value
    std::vector<std::string> currencyMaterials;  // money piece pictures, by currency value
    std::string hiddenItemSprite;
    std::shared_ptr<Font> font;
};

// Reads the content folder (data/) and the font from fontFolder. Nothing
// and one error line naming the file and the entry when something is wrong.
std::optional<Inputs> ReadInputs(const std::string& dataFolder, const std::string& fontFolder, std::string& error);

struct Job {
    std::string name;  // picture name (file "<name>.png")
    std::function<Canvas(const Inputs&)> paint;
};

std::vector<Job> PlanJobs(const Inputs& inputs);

// Single pictures (also used by the jobs).
Canvas PaintSurface(const art::SurfaceTexture& texture, const Font& font);
Canvas PaintPackage(const ItemInfo& item, const art::Packaging& pack, const art::Scheme& scheme, const Font& font);
Canvas PaintGlyphTile(art::Glyph glyph, const art::Scheme& scheme, int size);

}  // namespace artgen
