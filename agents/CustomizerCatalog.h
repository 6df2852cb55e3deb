#pragma once
// Designer data of the look customiser: the catalogue of each mesh-part slot
// (hair and the like) and of each apparel slot (hats, tops, shoes), the colour
// palettes of apparel pieces and the default presets. Read once from
// data/character_parts.json (scenes/CharacterLookBuilder) and shared
// read-only by every customiser.
#include <memory>
#include <string>
#include <vector>

#include "agents/CharacterPreset.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

struct FootOffset {
    float height = -1.0f;  // negative: the entry carries no foot offset
    float footRotation = 0.0f;
    float ballRotation = 0.0f;
};

struct ColorSwatch {
    engine::Color tint = engine::Color::white;
    engine::Color tintR = engine::Color::white;
    engine::Color tintG = engine::Color::white;
    engine::Color tintB = engine::Color::white;
    std::shared_ptr<engine::Texture> print;  // none: "T_Transparent"
};

struct ColorPalette {
    std::string name;
    std::vector<ColorSwatch> swatches;  // swatch m colours material m
};

struct CustomizerMeshPartEntry {
    engine::Template templ;  // invalid: the slot is emptied
    std::string name;
    std::shared_ptr<engine::Texture> texture;
    bool followBones = false;
    std::shared_ptr<engine::Sprite> icon;
};

struct CustomizerMeshPartCatalog {
    std::vector<CustomizerMeshPartEntry> entries;
    std::string textureProperty;
    std::string colorProperty;
};

struct ApparelEntry {
    engine::Template templ;
    std::string name;
    std::string label;
    bool followBones = false;
    std::shared_ptr<engine::Texture> texture;
    FootOffset footOffset;
    std::vector<ColorPalette> palettes;
    std::shared_ptr<engine::Sprite> icon;
};

struct ApparelCatalog {
    std::vector<ApparelEntry> entries;
    std::string textureProperty;
    std::string title;
};

struct CustomizerDefaultPresets {
    std::vector<CharacterPreset> presets;
};
