/*
 * Turns the look JSON into shared catalogues, part templates and default presets, and fits a
 * character model with a customiser that uses them. AddCharacterLook gets the data from
 * CharacterLooks, which reads the file on the first call and returns the same object afterwards.
 * ReadCharacterLooks walks the document; for an entry with boxes, ReadPart merges them into one
 * mesh per bone and PartTemplate wraps the result in a function that builds the object tree.
 * Errors in the data travel as exceptions up to CharacterLooks, which logs them and falls back to
 * an empty set.
 */
#include "scenes/CharacterLookBuilder.h"

#include <map>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "agents/CharacterCustomizer.h"
#include "agents/LookBones.h"
#include "agents/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "shop/GameDataCatalog.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using json = nlohmann::json;

namespace {

// Takes exactly three elements; another count throws with the place named, while an element that
// is not a number throws from get without it.
Vector3 Vec(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(where + " must be three numbers");
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

engine::Color ColorOf(const json& v, const std::string& where) {
    std::optional<engine::Color> c = ParseHtmlColor(v.get<std::string>());
    if (!c) throw std::runtime_error(where + ": \"" + v.get<std::string>() + "\" is not a colour");
    return *c;
}

// Bone name -> parent bone name ("" for the root).
using Skeleton = std::vector<std::pair<std::string, std::string>>;

// One part: its bones (in first-use order) and per bone one mesh merged from
// the bone's boxes, with one material.
struct ApparelPart {
    std::string name;
    std::string tag;
    // The position in this list is the index stored in BodyPart::bone, and PartTemplate fills the
    // renderer's bones in the same order.
    std::vector<std::string> bones;
    std::vector<BodyPart> parts;
    engine::Color color = engine::Color::white;
    int materialCount = 1;
};

// Groups the boxes by bone: boxes on Head, Chest, Head give bones {Head, Chest} and two parts,
// part 0 merging the first and third box. A missing name, color or boxes throws from at.
ApparelPart ReadPart(const json& e, const std::string& tag, const std::string& where) {
    ApparelPart apparel;
    apparel.name = e.at("name").get<std::string>();
    apparel.tag = tag;
    apparel.color = ColorOf(e.at("color"), where + ".color");
    std::map<std::string, engine::MeshBuilder> byBone;
    for (const json& box : e.at("boxes")) {
        const std::string bone = box.at("bone").get<std::string>();
        // byBone is sorted by name, so first-use order is kept apart in apparel.bones. The test
        // must precede byBone[bone], which inserts the key.
        if (!byBone.count(bone)) apparel.bones.push_back(bone);
        byBone[bone].AddBox(Vec(box.at("center"), where + ".center"), Vec(box.at("size"), where + ".size"));
    }
    for (size_t b = 0; b < apparel.bones.size(); ++b) {
        BodyPart part;
        part.bone = static_cast<int>(b);
        part.mesh = byBone[apparel.bones[b]].Build(apparel.name + "_" + apparel.bones[b]);
        apparel.parts.push_back(part);
    }
    return apparel;
}

// A template of the part: a root named after it holding a skeleton of its
// bones (with their parents up to the root bone when it follows the body) and
// the renderer, tagged for the look's colours.
engine::Template PartTemplate(const ApparelPart& apparel, bool followBones, const Skeleton& skeleton) {
    auto mesh = std::make_shared<BodyMesh>();
    mesh->name = apparel.name;
    mesh->parts = apparel.parts;
    auto material = std::make_shared<engine::Material>("Standard");
    material->set_name(apparel.name);
    material->set_color(apparel.color);
    // The function is stored in the returned template and can run after this call has ended, so it
    // captures everything by value.
    return engine::Template("Part_" + apparel.name, [apparel, followBones, skeleton, mesh, material] {
        GameObject* root = GameObject::Create("Part_" + apparel.name);
        GameObject* holder = GameObject::Create(apparel.name, &root->transform());
        holder->set_tag(apparel.tag);
        auto* renderer = holder->AddComponent<SkinnedMeshRenderer>();
        std::map<std::string, Transform*> made;
        // Finds or creates a bone, parents first. If the skeleton puts Head under Hips, a
        // following part on Head gets Hips under the root and Head under Hips; a part that does
        // not follow gets Head directly under the root. A name the skeleton lacks also hangs on
        // the root.
        std::function<Transform*(const std::string&)> bone = [&](const std::string& name) -> Transform* {
            if (auto it = made.find(name); it != made.end()) return it->second;
            std::string parent;
            for (const auto& [n, p] : skeleton)
                if (n == name) parent = p;
            Transform* up = followBones && !parent.empty() ? bone(parent) : &root->transform();
            Transform* t = &GameObject::Create(name, up)->transform();
            made[name] = t;
            return t;
        };
        for (const std::string& b : apparel.bones) renderer->bones.emplace_back(bone(b));
        // A following part is rooted at the skeleton's first entry, so the JSON has to list the
        // root bone first; bone creates it if no box needed it. With an empty skeleton rootBone
        // stays unset.
        if (!skeleton.empty()) renderer->rootBone = bone(followBones ? skeleton.front().first : apparel.bones.front());
        renderer->sharedMesh = mesh;
        // The mesh is shared, but the material is copied on each run, so recolouring one part
        // leaves the others alone.
        renderer->sharedMaterials = {std::make_shared<engine::Material>(*material)};
        renderer->Rebuild();
        return root;
    });
}

// Without a footOffset the struct's own defaults stand; an empty footOffset object gives a height
// of -1 and both rotations 0.
FootOffset ReadFootOffset(const json& e) {
    FootOffset f;
    if (auto it = e.find("footOffset"); it != e.end()) {
        f.height = it->value("height", -1.0f);
        f.footRotation = it->value("footRotation", 0.0f);
        f.ballRotation = it->value("ballRotation", 0.0f);
    }
    return f;
}

// defaultPresets points to a default-constructed object, not null, so it can be followed without
// data too.
std::shared_ptr<const CharacterLookData> EmptyLooks() {
    auto d = std::make_shared<CharacterLookData>();
    d->defaultPresets = std::make_shared<CustomizerDefaultPresets>();
    return d;
}

}  // namespace

// The skeleton is read first because the part templates capture it. Any exception leaves before
// data is returned, so no partial result gets out.
std::shared_ptr<const CharacterLookData> ReadCharacterLooks(const std::string& text) {
    const json doc = json::parse(text);
    Skeleton skeleton;
    for (const json& b : doc.at("skeleton"))
        skeleton.emplace_back(b.at(0).get<std::string>(), b.at(1).get<std::string>());
    auto data = std::make_shared<CharacterLookData>();
    int k = 0;
    for (const json& c : doc.at("meshPartCatalogs")) {
        const std::string where = "meshPartCatalogs[" + std::to_string(k++) + "]";
        auto catalog = std::make_shared<CustomizerMeshPartCatalog>();
        catalog->textureProperty = c.value("textureProperty", "");
        catalog->colorProperty = c.value("colorProperty", "");
        const std::string tag = c.at("tag").get<std::string>();
        for (const json& e : c.at("entries")) {
            CustomizerMeshPartEntry entry;
            entry.name = e.at("name").get<std::string>();
            entry.followBones = e.value("followBones", false);
            // An entry without boxes keeps its default templ and needs no color, which only
            // ReadPart asks for.
            if (e.contains("boxes"))
                entry.templ = PartTemplate(ReadPart(e, tag, where + "." + entry.name), entry.followBones, skeleton);
            catalog->entries.push_back(std::move(entry));
        }
        data->meshPartCatalogs.push_back(catalog);
    }
    k = 0;
    for (const json& c : doc.at("apparelCatalogs")) {
        const std::string where = "apparelCatalogs[" + std::to_string(k++) + "]";
        auto catalog = std::make_shared<ApparelCatalog>();
        catalog->textureProperty = c.value("textureProperty", "");
        catalog->title = c.at("title").get<std::string>();
        const std::string tag = c.at("tag").get<std::string>();
        for (const json& e : c.at("entries")) {
            ApparelEntry entry;
            entry.name = e.at("name").get<std::string>();
            entry.label = e.value("label", entry.name);
            entry.followBones = e.value("followBones", false);
            entry.footOffset = ReadFootOffset(e);
            if (e.contains("boxes"))
                entry.templ = PartTemplate(ReadPart(e, tag, where + "." + entry.name), entry.followBones, skeleton);
            for (const json& p : e.value("palettes", json::array())) {
                ColorPalette palette;
                palette.name = p.at("name").get<std::string>();
                for (const json& s : p.at("swatches")) {
                    ColorSwatch swatch;
                    swatch.tint = ColorOf(s.at("tint"), where + ".tint");
                    // A channel tint left out takes the main tint, so a swatch with only tint has
                    // four equal colours.
                    swatch.tintR = s.contains("tintR") ? ColorOf(s.at("tintR"), where) : swatch.tint;
                    swatch.tintG = s.contains("tintG") ? ColorOf(s.at("tintG"), where) : swatch.tint;
                    swatch.tintB = s.contains("tintB") ? ColorOf(s.at("tintB"), where) : swatch.tint;
                    palette.swatches.push_back(swatch);
                }
                entry.palettes.push_back(std::move(palette));
            }
            catalog->entries.push_back(std::move(entry));
        }
        data->apparelCatalogs.push_back(catalog);
    }
    std::string error;
    // Parse takes text with a presets key at the top, so the defaultPresets value is wrapped under
    // that key and dumped back to text first.
    std::optional<CustomizerPresetFile> defaults =
        preset_json::Parse(json{{"presets", doc.at("defaultPresets")}}.dump(), error);
    if (!defaults) throw std::runtime_error("defaultPresets: " + error);
    auto presets = std::make_shared<CustomizerDefaultPresets>();
    presets->presets = std::move(defaults->presets);
    data->defaultPresets = presets;
    return data;
}

// The empty set is cached as well: after a failed read the file is not tried again and the error
// is logged once.
std::shared_ptr<const CharacterLookData> CharacterLooks() {
    static std::shared_ptr<const CharacterLookData> cached;
    if (cached) return cached;
    const std::string path = GameDataCatalog::DefaultFolder() + "/character_parts.json";
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("{}: cannot be read ({}); characters wear their plain bodies", path, error);
        return cached = EmptyLooks();
    }
    try {
        cached = ReadCharacterLooks(*text);
    } catch (const std::exception& e) {
        engine::Log::Errorf("{}: {}; characters wear their plain bodies", path, e.what());
        cached = EmptyLooks();
    }
    return cached;
}

// Set body.rootBone before the call: without it the customiser is still added and returned, but
// the hips get no components. The catalogues are shared pointers, common to all characters.
CharacterCustomizer* AddCharacterLook(GameObject& model, SkinnedMeshRenderer& body) {
    std::shared_ptr<const CharacterLookData> looks = CharacterLooks();
    auto* look = model.AddComponent<CharacterCustomizer>();
    look->bodyRenderer = &body;
    look->meshPartCatalogs = looks->meshPartCatalogs;
    look->apparelCatalogs = looks->apparelCatalogs;
    look->defaultPresets = looks->defaultPresets;
    body.gameObject().set_tag("Body");
    if (Transform* hips = body.rootBone.Get()) {
        if (!hips->gameObject().GetComponent<BodyScaleBone>()) hips->gameObject().AddComponent<BodyScaleBone>();
        // kind and axis are set only on an adjuster created here; one already on the hips keeps
        // its settings.
        if (!hips->gameObject().GetComponent<FootOffsetAdjuster>()) {
            auto* feet = hips->gameObject().AddComponent<FootOffsetAdjuster>();
            feet->kind = FootOffsetAdjuster::OffsetKind::Height;
            feet->axis = FootOffsetAdjuster::OffsetAxis::Y;
        }
    }
    return look;
}
