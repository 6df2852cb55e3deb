#pragma once
// The records of a character look and the preset file that holds them.
//
// A CustomizerProperty is one material property or blendshape value; two
// properties are the same entry when name, materialIndex and meshTag agree.
// A CharacterPreset is one named look; the preset file is an object with one
// array "presets". Reading a file keeps every preset it can; writing gives the
// pretty-printed text with the members in the order below.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

struct CustomizerProperty {
    std::string name;
    std::string value;  // texture resource name, or a colour as RRGGBBAA hex
    float floatValue = 0.0f;
    int materialIndex = -1;  // -1: every material of each renderer
    std::string meshTag;     // empty: every skinned renderer of the character

    bool SameEntry(const CustomizerProperty& o) const {
        return name == o.name && materialIndex == o.materialIndex && meshTag == o.meshTag;
    }
    bool operator==(const CustomizerProperty&) const = default;
};

struct CharacterPreset {
    std::string presetName;
    std::string objectName;
    std::vector<CustomizerProperty> blendshapes;
    std::vector<std::string> meshPartNames;
    std::vector<std::string> apparelNames;
    std::vector<int> apparelMaterials;
    std::vector<CustomizerProperty> partColors;
    std::vector<CustomizerProperty> scalars;
    std::vector<CustomizerProperty> textures;
    std::vector<CustomizerProperty> colors;

    bool operator==(const CharacterPreset&) const = default;
};

struct CustomizerPresetFile {
    std::vector<CharacterPreset> presets;

    const CharacterPreset* Find(const std::string& name) const;
};

namespace preset_json {
// The file parsed; none (with the reason in error) when the text is not a
// preset file. Members that are missing keep their new values.
std::optional<CustomizerPresetFile> Parse(const std::string& text, std::string& error);
// Pretty-printed JSON of the whole file.
std::string Write(const CustomizerPresetFile& file);
}  // namespace preset_json

// "#RRGGBB" or "#RRGGBBAA" (hex digits, either case) as a colour; none for
// any other text.
std::optional<engine::Color> ParseHtmlColor(const std::string& text);
// The colour as eight upper-case hex digits RRGGBBAA (no '#').
std::string ColorToHex(const engine::Color& color);
