/*
 * Turns preset files into JSON text and back, and colours into hex text and back. Parse and Write
 * use the same keys, so a field added to one must be added to the other or it is lost on the next
 * save. Reading fills in defaults for absent keys, whereas writing puts out every field. The JSON
 * type keeps keys in the order they are added, which gives saved files a steady layout.
 */
#include "agents/CharacterPreset.h"

#include <cstdio>

#include <nlohmann/json.hpp>

using json = nlohmann::ordered_json;

// The pointer refers into presets and is valid only while this object lives and its list is
// unchanged.
const CharacterPreset* CustomizerPresetFile::Find(const std::string& name) const {
    for (const CharacterPreset& p : presets)
        if (p.presetName == name) return &p;
    return nullptr;
}

namespace {

json PropertyJson(const CustomizerProperty& p) {
    return json{{"name", p.name},
                {"value", p.value},
                {"floatValue", p.floatValue},
                {"materialIndex", p.materialIndex},
                {"meshTag", p.meshTag}};
}

json PropertyList(const std::vector<CustomizerProperty>& list) {
    json a = json::array();
    for (const CustomizerProperty& p : list) a.push_back(PropertyJson(p));
    return a;
}

// An absent or null key leaves out at its default. A value of the wrong type throws, which Parse
// turns into a failure.
template <class T>
void Read(const json& o, const char* key, T& out) {
    if (auto it = o.find(key); it != o.end() && !it->is_null()) out = it->get<T>();
}

CustomizerProperty ReadProperty(const json& o) {
    CustomizerProperty p;
    Read(o, "name", p.name);
    Read(o, "value", p.value);
    Read(o, "floatValue", p.floatValue);
    Read(o, "materialIndex", p.materialIndex);
    Read(o, "meshTag", p.meshTag);
    return p;
}

void ReadProperties(const json& o, const char* key, std::vector<CustomizerProperty>& out) {
    if (auto it = o.find(key); it != o.end() && it->is_array())
        for (const json& p : *it) out.push_back(ReadProperty(p));
}

}  // namespace

namespace preset_json {

// All or nothing: one bad value in any preset rejects the whole text, with the reason in error.
std::optional<CustomizerPresetFile> Parse(const std::string& text, std::string& error) {
    try {
        const json doc = json::parse(text);
        if (!doc.is_object() || !doc.contains("presets") || !doc.at("presets").is_array()) {
            error = "no \"presets\" array";
            return std::nullopt;
        }
        CustomizerPresetFile file;
        for (const json& o : doc.at("presets")) {
            CharacterPreset p;
            Read(o, "presetName", p.presetName);
            Read(o, "objectName", p.objectName);
            ReadProperties(o, "blendshapes", p.blendshapes);
            Read(o, "meshPartNames", p.meshPartNames);
            Read(o, "apparelNames", p.apparelNames);
            Read(o, "apparelMaterials", p.apparelMaterials);
            ReadProperties(o, "partColors", p.partColors);
            ReadProperties(o, "scalars", p.scalars);
            ReadProperties(o, "textures", p.textures);
            ReadProperties(o, "colors", p.colors);
            file.presets.push_back(std::move(p));
        }
        return file;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string Write(const CustomizerPresetFile& file) {
    json presets = json::array();
    for (const CharacterPreset& p : file.presets)
        presets.push_back(json{{"presetName", p.presetName},
                               {"objectName", p.objectName},
                               {"blendshapes", PropertyList(p.blendshapes)},
                               {"meshPartNames", p.meshPartNames},
                               {"apparelNames", p.apparelNames},
                               {"apparelMaterials", p.apparelMaterials},
                               {"partColors", PropertyList(p.partColors)},
                               {"scalars", PropertyList(p.scalars)},
                               {"textures", PropertyList(p.textures)},
                               {"colors", PropertyList(p.colors)}});
    return json{{"presets", presets}}.dump(4) + "\n";
}

}  // namespace preset_json

std::optional<engine::Color> ParseHtmlColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const size_t n = (text.size() - 1) / 2;
    for (size_t i = 0; i < n; ++i) {
        const int hi = hex(text[1 + 2 * i]), lo = hex(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = static_cast<unsigned>(hi * 16 + lo);
    }
    return engine::Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
}

// Writes alpha too but no '#', so callers of ParseHtmlColor put one in front.
std::string ColorToHex(const engine::Color& color) {
    const engine::Color32 c(color);
    // Eight digits and the closing null; each channel is padded, so 5 becomes "05".
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}
