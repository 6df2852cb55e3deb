// The look customiser: set-up, the preset file, and the editing operations.
#include "agents/CharacterCustomizer.h"

#include <algorithm>
#include <functional>
#include <map>

#include "agents/CustomizerPanel.h"
#include "agents/LookBones.h"
#include "agents/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "shop/GameDataCatalog.h"

using engine::GameObject;
using engine::Transform;

namespace {

const char* const kFileName = "CharacterCustomizer.json";

// The preset file as read once for every customiser.
struct PresetFileCache {
    // Set as soon as a load is tried, even one that fails, so broken files are read and reported
    // once and not again by each customiser. After a failed load text and parsed are both null.
    bool loaded = false;
    std::shared_ptr<const std::string> text;
    std::shared_ptr<const CustomizerPresetFile> parsed;
    // Counts load attempts, not files: an attempt that rejects the player's copy and goes on to
    // the shipped one adds 1.
    int reads = 0;
};

std::string& ResourceOverride() {
    static std::string path;
    return path;
}

// A function-local static is built on first use, so code that runs during static initialisation
// can reach the cache without depending on the order of globals.
PresetFileCache& Cache() {
    static PresetFileCache cache;
    return cache;
}

// The initialiser only registers the lambda; the cache, its read count and the path override are
// cleared when the statics are reset.
[[maybe_unused]] const bool kCacheReset = engine::StaticReset::Register([] {
    Cache() = PresetFileCache{};
    ResourceOverride().clear();
});

// Fills the cache from the first source that both reads and parses: the player's copy, then the
// shipped file. Text and parsed are set together or not at all, so the text handed out always
// belongs to the parsed presets.
void EnsureLoaded() {
    PresetFileCache& c = Cache();
    if (c.loaded) return;
    c.loaded = true;
    // ForgetPresetFile only lowers the flag, so the previous contents are still here and must go
    // before a new attempt that may fail.
    c.text.reset();
    c.parsed.reset();
    ++c.reads;
    std::string error;
    const std::string user = CharacterCustomizer::UserPath();
    // A player without a saved copy is the ordinary case and passes without a log line; the
    // warning below is for a copy that exists but cannot be read or parsed.
    if (engine::File::Exists(user)) {
        if (std::optional<std::string> text = engine::File::ReadAll(user, error)) {
            if (std::optional<CustomizerPresetFile> file = preset_json::Parse(*text, error)) {
                c.text = std::make_shared<const std::string>(std::move(*text));
                c.parsed = std::make_shared<const CustomizerPresetFile>(std::move(*file));
                return;
            }
        }
        engine::Log::Warningf("{}: {}; the looks come from the game's own preset file", user, error);
    }
    const std::string shipped = CharacterCustomizer::ResourcePath();
    std::optional<std::string> text = engine::File::ReadAll(shipped, error);
    std::optional<CustomizerPresetFile> file;
    if (text) file = preset_json::Parse(*text, error);
    if (!file) {
        engine::Log::Errorf("{}: {}; characters wear the default looks", shipped, error);
        return;
    }
    c.text = std::make_shared<const std::string>(std::move(*text));
    c.parsed = std::make_shared<const CustomizerPresetFile>(std::move(*file));
}

// A name TextureLibrary can look up: letters, digits, '_' and '-'.
bool PlainResourceName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
               ch == '-';
    });
}

// A texture without a picture file gives none, quietly.
std::shared_ptr<engine::Texture> TextureResource(const std::string& name) {
    if (!engine::File::Exists(engine::TextureLibrary::folder() + "/" + name + ".png")) return nullptr;
    return engine::TextureLibrary::Get(name);
}

// The print of a swatch without one: looked up once a run (the pictures do
// not change while the game runs).
std::shared_ptr<engine::Texture> TransparentPrint() {
    // A separate flag is needed because null is a valid result: without it a missing picture would
    // be looked for again on every swatch.
    static bool looked = false;
    static std::shared_ptr<engine::Texture> texture;
    if (!looked) {
        looked = true;
        texture = TextureResource("T_Transparent");
    }
    return texture;
}

// Makes the list exactly n long and keeps the entries that fit. With n = 2, three names lose the
// third, and an empty list becomes two copies of fill.
template <class T>
void Resize(std::vector<T>& list, size_t n, const T& fill) {
    if (list.size() > n) list.resize(n);
    while (list.size() < n) list.push_back(fill);
}

std::map<std::string, engine::Template>& SpawnTemplates() {
    static std::map<std::string, engine::Template> templates;
    return templates;
}

}  // namespace

// --- the preset file ---------------------------------------------------------------

std::string CharacterCustomizer::ResourcePath() {
    if (!ResourceOverride().empty()) return ResourceOverride();
    return GameDataCatalog::DefaultFolder() + "/" + kFileName;
}

// Only the shipped path changes. EnsureLoaded still tries the player's copy first, and the cache
// is dropped so that the next request reads from the new path.
void CharacterCustomizer::OverrideResourcePath(std::string path) {
    ResourceOverride() = std::move(path);
    ForgetPresetFile();
}

std::string CharacterCustomizer::UserPath() { return engine::Paths::Join(engine::Paths::PersistentData(), kFileName); }

// The returned pointer keeps its file alive, so a caller may hold on to a preset found in it
// across a later reload, as long as it keeps the pointer too.
std::shared_ptr<const CustomizerPresetFile> CharacterCustomizer::SharedPresetFile() {
    EnsureLoaded();
    return Cache().parsed;
}

// Reading is put off until the next EnsureLoaded. The read count is kept, so it goes on rising
// over reloads.
void CharacterCustomizer::ForgetPresetFile() { Cache().loaded = false; }

int CharacterCustomizer::presetFileReads() { return Cache().reads; }

// Stored under the template's own name, which a preset's objectName must equal for SpawnFromPreset
// to find it. Registering the same name again replaces the earlier template.
void CharacterCustomizer::RegisterSpawnTemplate(const engine::Template& templ) {
    SpawnTemplates()[templ.name()] = templ;
}

void CharacterCustomizer::LoadPresetText() {
    EnsureLoaded();
    presetFile = Cache().text;
}

// --- set-up ------------------------------------------------------------------------------

void CharacterCustomizer::Start() {
    LoadPresetText();
    if (applyOnStart) SetupLook();
}

// The first call prepares the character and then dresses it; later calls only load the preset
// again. It may run before Start, as it does in SpawnFromPreset, and Start then takes the short
// way.
void CharacterCustomizer::SetupLook() {
    if (isInitialised) {
        LoadPreset();
        return;
    }
    isInitialised = true;
    std::vector<SkinnedMeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    // Holders must be in place before LoadPreset, because SetBlendshape reaches the character only
    // through its BlendShapeHolder components.
    for (SkinnedMeshRenderer* r : renderers)
        if (!r->GetComponent<BlendShapeHolder>()) r->gameObject().AddComponent<BlendShapeHolder>();
    meshPartInstances.assign(meshPartCatalogs.size(), {});
    apparelInstances.assign(apparelCatalogs.size(), {});
    LoadPreset();
    // The panel is bound last, when the slots are sized and the look is on.
    if (GameObject* panelObject = editorPanel.Get())
        if (CustomizerPanel* panel = panelObject->GetComponent<CustomizerPanel>()) panel->BindCustomizer(this);
}

// Finds the preset by name in the shared file, then among the default presets, then takes the
// first default, and at last an empty look. The result is a copy, so edits on this character never
// touch the shared presets. Without a preset name the current look stays as it is.
void CharacterCustomizer::LoadPreset() {
    LoadPresetText();
    if (presetName.empty()) return;
    std::shared_ptr<const CustomizerPresetFile> file = Cache().parsed;
    const CharacterPreset* found = file ? file->Find(presetName) : nullptr;
    if (found) {
        currentPreset = *found;
    } else {
        const CharacterPreset* fallback = nullptr;
        if (defaultPresets) {
            // There is no break, so the last default of that name wins if several share it.
            for (const CharacterPreset& p : defaultPresets->presets)
                if (p.presetName == presetName) fallback = &p;
            if (!fallback && !defaultPresets->presets.empty()) fallback = &defaultPresets->presets.front();
        }
        currentPreset = fallback ? *fallback : CharacterPreset{};
        // A borrowed default takes the requested name, so that SavePreset stores it under that
        // name and not under the default's.
        currentPreset.presetName = presetName;
    }
    // One entry per slot: short lists are padded, long ones cut.
    const size_t meshSlots = meshPartCatalogs.size(), apparelSlots = apparelCatalogs.size();
    // The four lists are indexed by slot. Padding uses an empty name, an empty property and
    // palette 0.
    Resize(currentPreset.meshPartNames, meshSlots, std::string());
    Resize(currentPreset.partColors, meshSlots, CustomizerProperty{});
    Resize(currentPreset.apparelNames, apparelSlots, std::string());
    Resize(currentPreset.apparelMaterials, apparelSlots, 0);
    // SetMeshPart and SetApparel write into currentPreset while ApplyPreset walks its lists, so
    // ApplyPreset gets a separate copy to read from.
    const CharacterPreset look = currentPreset;
    ApplyPreset(look);
}

// Parts go on before textures, scalars and colours, because those reach only the renderers present
// at that moment. Being later, they also override what a part's catalogue has set. Nothing is
// saved by the property calls, while the part setters do record their names. Part colours are not
// passed on: SetMeshPart takes them from currentPreset, which LoadPreset has filled by then.
void CharacterCustomizer::ApplyPreset(const CharacterPreset& characterData) {
    for (const CustomizerProperty& p : characterData.blendshapes) SetBlendshape(p.name, p.floatValue, false);
    for (size_t i = 0; i < characterData.meshPartNames.size() && i < meshPartCatalogs.size(); ++i)
        SetMeshPartByName(characterData.meshPartNames[i], static_cast<int>(i));
    for (size_t i = 0; i < characterData.apparelNames.size() && i < apparelCatalogs.size(); ++i) {
        // A missing palette number counts as palette 0.
        const int palette = i < characterData.apparelMaterials.size() ? characterData.apparelMaterials[i] : 0;
        SetApparelByName(characterData.apparelNames[i], static_cast<int>(i), palette);
    }
    for (const CustomizerProperty& p : characterData.textures) SetTextureProperty(p, false);
    for (const CustomizerProperty& p : characterData.scalars) SetScalarProperty(p, false);
    // Colours are stored without the '#', which ParseHtmlColor requires. A value that does not
    // parse, such as an empty one, leaves the material's colour alone.
    for (const CustomizerProperty& p : characterData.colors)
        if (std::optional<engine::Color> c = ParseHtmlColor("#" + p.value)) SetColorProperty(p, *c, false);
}

// --- parts -----------------------------------------------------------------------------------

void CharacterCustomizer::SetMeshPartByName(const std::string& name, int slot) {
    if (slot < 0 || slot >= static_cast<int>(meshPartCatalogs.size()) || !meshPartCatalogs[slot]) return;
    const auto& entries = meshPartCatalogs[slot]->entries;
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].name == name) {
            SetMeshPart(static_cast<int>(k), slot);
            return;
        }
}

void CharacterCustomizer::SetApparelByName(const std::string& name, int slot, int materialSelection) {
    if (slot < 0 || slot >= static_cast<int>(apparelCatalogs.size()) || !apparelCatalogs[slot]) return;
    const auto& entries = apparelCatalogs[slot]->entries;
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].name == name) {
            SetApparel(static_cast<int>(k), slot, materialSelection);
            return;
        }
}

// Makes a part as a child of the character, at its origin, and connects it to the skeleton. Null
// when the template gives no object.
GameObject* CharacterCustomizer::MakePart(const engine::Template& templ, bool followBones) {
    GameObject* part = engine::Instantiate(templ, &transform());
    if (!part) return nullptr;
    part->transform().SetLocalPositionAndRotation(engine::Vector3Zero(), engine::QuaternionIdentity());
    std::vector<SkinnedMeshRenderer*> renderers;
    part->GetComponentsInChildren(renderers, true);
    const int layer = engine::LayerMask::NameToLayer("Customer");
    for (SkinnedMeshRenderer* r : renderers) {
        // The same holder that SetupLook gives the body, so later SetBlendshape calls reach this
        // part as well.
        if (!r->GetComponent<BlendShapeHolder>()) r->gameObject().AddComponent<BlendShapeHolder>();
        // A negative number means the project has no such layer; the part then keeps the layer of
        // its template.
        if (layer >= 0) r->gameObject().set_layer(layer);
    }
    // Two ways to move with the body: a following part keeps its own bones, which are paired first
    // and then rebuilt, while a rigid part has its bone list replaced. RebindBones does its own
    // rebuild.
    if (followBones) {
        part->AddComponent<BoneFollower>()->Pair();
        for (SkinnedMeshRenderer* r : renderers) r->Rebuild();
    } else {
        RebindBones(*part);
    }
    return part;
}

// Replaces each bone of the part with the body's bone of the same name, searched from the body's
// root bone. A bone without a match is left empty, and without a body or root all of them are.
void CharacterCustomizer::RebindBones(GameObject& part) {
    SkinnedMeshRenderer* body = bodyRenderer.Get();
    Transform* root = body ? body->rootBone.Get() : nullptr;
    std::vector<SkinnedMeshRenderer*> renderers;
    part.GetComponentsInChildren(renderers, true);
    for (SkinnedMeshRenderer* r : renderers) {
        // Skin weights refer to bones by position, so the new list keeps the length and order of
        // the old one, with gaps where no bone was found.
        std::vector<engine::Ref<Transform>> bones(r->bones.size());
        for (size_t i = 0; i < r->bones.size(); ++i)
            if (Transform* bone = r->bones[i].Get())
                if (root) bones[i] = FindBoneByName(bone->gameObject().name(), root);
        r->bones = std::move(bones);
        r->Rebuild();
    }
}

// Swaps the part in one slot and records its name in currentPreset. An invalid slot, a missing
// catalogue or an invalid selection changes nothing, so the old part is removed only once a valid
// entry is known.
void CharacterCustomizer::SetMeshPart(int selection, int slot) {
    if (slot < 0 || slot >= static_cast<int>(meshPartCatalogs.size()) || !meshPartCatalogs[slot]) return;
    const CustomizerMeshPartCatalog& catalog = *meshPartCatalogs[slot];
    if (selection < 0 || selection >= static_cast<int>(catalog.entries.size())) return;
    const CustomizerMeshPartEntry& entry = catalog.entries[static_cast<size_t>(selection)];
    // SetupLook normally sizes this list; growing it here lets the method be called before set-up.
    if (meshPartInstances.size() < meshPartCatalogs.size()) meshPartInstances.resize(meshPartCatalogs.size());
    if (GameObject* old = meshPartInstances[slot].Get()) engine::Destroy(old);
    meshPartInstances[slot].Reset();
    // An entry without a valid template leaves the slot bare, yet its name is still recorded as
    // the choice.
    if (entry.templ.valid()) meshPartInstances[slot] = MakePart(entry.templ, entry.followBones);
    // When the entry has no texture, the property has neither texture nor name and
    // SetTextureProperty leaves the materials as they are.
    if (!catalog.textureProperty.empty())
        SetTextureProperty(CustomizerProperty{catalog.textureProperty}, false, entry.texture);
    if (static_cast<size_t>(slot) < currentPreset.partColors.size()) {
        // The new part comes with its template's colours, so the slot's stored colour is put on
        // again after every swap.
        const CustomizerProperty colour = currentPreset.partColors[slot];
        if (std::optional<engine::Color> c = ParseHtmlColor("#" + colour.value)) SetPartColor(colour, *c, slot, false);
    }
    if (static_cast<size_t>(slot) >= currentPreset.meshPartNames.size())
        currentPreset.meshPartNames.resize(static_cast<size_t>(slot) + 1);
    currentPreset.meshPartNames[slot] = entry.name;
}

// Works as SetMeshPart does, with a palette and a foot offset added. The palette number is
// recorded even when the entry has no such palette.
void CharacterCustomizer::SetApparel(int selection, int slot, int materialSelection) {
    if (slot < 0 || slot >= static_cast<int>(apparelCatalogs.size()) || !apparelCatalogs[slot]) return;
    const ApparelCatalog& catalog = *apparelCatalogs[slot];
    if (selection < 0 || selection >= static_cast<int>(catalog.entries.size())) return;
    const ApparelEntry& entry = catalog.entries[static_cast<size_t>(selection)];
    if (apparelInstances.size() < apparelCatalogs.size()) apparelInstances.resize(apparelCatalogs.size());
    if (GameObject* old = apparelInstances[slot].Get()) engine::Destroy(old);
    apparelInstances[slot].Reset();
    if (entry.templ.valid()) {
        GameObject* part = MakePart(entry.templ, entry.followBones);
        apparelInstances[slot] = part;
        if (part && !entry.palettes.empty()) {
            if (materialSelection < 0 || materialSelection >= static_cast<int>(entry.palettes.size())) {
                engine::Log::Warningf("{}: \"{}\" has no palette {}; its colours stay", gameObject().name(), entry.name,
                                      materialSelection);
            } else {
                const ColorPalette& palette = entry.palettes[static_cast<size_t>(materialSelection)];
                std::vector<SkinnedMeshRenderer*> renderers;
                part->GetComponentsInChildren(renderers, true);
                for (SkinnedMeshRenderer* r : renderers) {
                    auto& mats = r->materials();
                    // Swatch m colours material m of each renderer. With three materials and two
                    // swatches the third material keeps its colours.
                    for (size_t m = 0; m < mats.size() && m < palette.swatches.size(); ++m) {
                        const ColorSwatch& s = palette.swatches[m];
                        engine::Material& mat = *mats[m];
                        mat.SetColor("_Tint", s.tint);
                        mat.SetColor("_Tint_R", s.tintR);
                        mat.SetColor("_Tint_G", s.tintG);
                        mat.SetColor("_Tint_B", s.tintB);
                        // The texture is set even for a swatch without a print, so that no print
                        // from the template shows through.
                        mat.SetTexture("_Print", s.print ? s.print : TransparentPrint());
                    }
                }
            }
        }
    }
    // A negative height marks an entry that does not change the foot offset; zero is a real offset
    // and is applied.
    if (entry.footOffset.height >= 0.0f) {
        std::vector<FootOffsetAdjuster*> adjusters;
        gameObject().GetComponentsInChildren(adjusters, true);
        for (FootOffsetAdjuster* a : adjusters) a->ApplyFootOffset(entry.footOffset);
    }
    if (!catalog.textureProperty.empty())
        SetTextureProperty(CustomizerProperty{catalog.textureProperty}, false, entry.texture);
    if (static_cast<size_t>(slot) >= currentPreset.apparelNames.size()) {
        currentPreset.apparelNames.resize(static_cast<size_t>(slot) + 1);
        currentPreset.apparelMaterials.resize(static_cast<size_t>(slot) + 1, 0);
    }
    currentPreset.apparelNames[slot] = entry.name;
    currentPreset.apparelMaterials[slot] = materialSelection;
}

// --- properties -------------------------------------------------------------------------------

void CharacterCustomizer::SetBlendshape(const std::string& name, float value, bool save) {
    if (name.empty()) return;
    std::vector<BlendShapeHolder*> holders;
    gameObject().GetComponentsInChildren(holders, true);
    for (BlendShapeHolder* h : holders) h->SetBlendShape(name, value);
    if (save) {
        CustomizerProperty p;
        p.name = name;
        p.floatValue = value;
        UpsertProperty(currentPreset.blendshapes, p);
    }
}

void CharacterCustomizer::SetScalarProperty(const CustomizerProperty& p, bool save) {
    for (engine::Material* m : CollectMaterials(p.materialIndex, p.meshTag)) m->SetFloat(p.name, p.floatValue);
    // These two names also drive the body's scale bones, besides the material float of the same
    // name. The comparison is case-sensitive.
    if (p.name == "Height" || p.name == "Width") {
        std::vector<BodyScaleBone*> bones;
        gameObject().GetComponentsInChildren(bones, true);
        for (BodyScaleBone* b : bones) p.name == "Height" ? b->SetHeight(p.floatValue) : b->SetWidth(p.floatValue);
    }
    if (save) UpsertProperty(currentPreset.scalars, p);
}

void CharacterCustomizer::SetTextureProperty(const CustomizerProperty& p, bool save,
                                             std::shared_ptr<engine::Texture> t) {
    // A texture passed in wins over the name in p.value. A plain name whose picture does not exist
    // sets a null texture, while an unusable name leaves the materials untouched.
    if (t || PlainResourceName(p.value)) {
        if (!t) t = TextureResource(p.value);
        for (engine::Material* m : CollectMaterials(p.materialIndex, p.meshTag)) m->SetTexture(p.name, t);
    } else if (!p.value.empty()) {
        engine::Log::Warningf("{}: \"{}\" is not a texture name; {} is left as it is", gameObject().name(), p.value,
                              p.name);
    }
    if (save) UpsertProperty(currentPreset.textures, p);
}

// The property is taken by value because its text is rewritten from c, so the stored hex always
// agrees with the colour applied.
void CharacterCustomizer::SetColorProperty(CustomizerProperty p, const engine::Color& c, bool save) {
    for (engine::Material* m : CollectMaterials(p.materialIndex, p.meshTag)) {
        m->SetColor(p.name, c);
        if (p.name == "_Hair_Color") m->SetColor("_BaseColor", c);
    }
    p.value = ColorToHex(c);
    if (save) UpsertProperty(currentPreset.colors, p);
}

void CharacterCustomizer::SetPartColor(const CustomizerProperty& p, const engine::Color& color, int slot, bool save) {
    SetColorProperty(p, color, false);
    // Slot -1 stands for all slots: the colour property comes from the first catalogue, and when
    // saving, every slot gets the same entry.
    const int catalogIndex = slot == -1 ? 0 : slot;
    if (catalogIndex >= 0 && catalogIndex < static_cast<int>(meshPartCatalogs.size()) &&
        meshPartCatalogs[catalogIndex] && !meshPartCatalogs[catalogIndex]->colorProperty.empty()) {
        CustomizerProperty slotColour;
        slotColour.name = meshPartCatalogs[catalogIndex]->colorProperty;
        SetColorProperty(slotColour, color, false);
    }
    if (!save) return;
    CustomizerProperty stored = p;
    stored.value = ColorToHex(color);
    if (slot == -1) {
        for (CustomizerProperty& e : currentPreset.partColors) e = stored;
    } else if (slot >= 0 && static_cast<size_t>(slot) < currentPreset.partColors.size()) {
        currentPreset.partColors[slot] = stored;
    }
}

// --- saving, naming, spawning -------------------------------------------------------------------

bool CharacterCustomizer::SavePreset(std::string* error) {
    if (presetName.empty()) return true;
    std::shared_ptr<const CustomizerPresetFile> loaded = SharedPresetFile();
    // The shared file is read-only, so the merge works on a copy. When no file could be loaded,
    // the new one holds just this look.
    CustomizerPresetFile file = loaded ? *loaded : CustomizerPresetFile{};
    currentPreset.objectName = gameObject().name();
    bool replaced = false;
    // Only the first preset of that name is replaced, the same one Find returns. After
    // RenamePreset no old entry may match, so the look is appended and the entry under the former
    // name stays.
    for (CharacterPreset& p : file.presets)
        if (p.presetName == currentPreset.presetName) {
            p = currentPreset;
            replaced = true;
            break;
        }
    if (!replaced) file.presets.push_back(currentPreset);
    const std::string path = UserPath();
    if (!engine::File::WriteAtomic(path, preset_json::Write(file))) {
        const std::string why = path + " could not be written";
        engine::Log::Errorf("look \"{}\" not saved: {}", presetName, why);
        if (error) *error = why;
        return false;
    }
    engine::Log::Infof("look \"{}\" saved to {}", presetName, path);
    // The cached file is now out of date; the next request reads the copy just written. After a
    // failed write the cache is kept.
    ForgetPresetFile();
    return true;
}

// Both names change together: LoadPreset looks up presetName, and SavePreset matches on the one
// inside currentPreset. The file is not touched until SavePreset.
void CharacterCustomizer::RenamePreset(const std::string& newName) {
    presetName = newName;
    currentPreset.presetName = newName;
}

GameObject* CharacterCustomizer::SpawnFromPreset(const std::string& name, Transform* parent) {
    std::shared_ptr<const CustomizerPresetFile> file = SharedPresetFile();
    const CharacterPreset* preset = file ? file->Find(name) : nullptr;
    if (!preset) return nullptr;
    auto it = SpawnTemplates().find(preset->objectName);
    if (it == SpawnTemplates().end()) return nullptr;
    GameObject* g = engine::Instantiate(it->second, parent);
    CharacterCustomizer* look = g ? g->GetComponentInChildren<CharacterCustomizer>(true) : nullptr;
    // A template without a customiser still gives its object, just not dressed.
    if (!look) return g;
    look->presetName = name;
    look->SetupLook();
    return g;
}

// --- lookups --------------------------------------------------------------------------------------

namespace {

// Active within the character: every object from `t` up to the character's
// own is switched on (whether the character itself is in an active part of
// the scene does not matter: workers are dressed while parked, switched off).
bool ActiveWithin(const Transform& t, const Transform& character) {
    for (const Transform* p = &t; p; p = p->parent()) {
        if (!p->gameObject().activeSelf()) return false;
        if (p == &character) return true;
    }
    return true;
}

}  // namespace

std::vector<SkinnedMeshRenderer*> CharacterCustomizer::AllRenderers() const {
    std::vector<SkinnedMeshRenderer*> out;
    gameObject().GetComponentsInChildren(out, true);
    std::erase_if(
        out, [this](SkinnedMeshRenderer* r) { return !r->enabled() || !ActiveWithin(r->transform(), transform()); });
    return out;
}

// A matching object brings in all counted renderers below it. Where tagged objects are nested, a
// renderer is listed more than once, so callers should only do things that can be repeated.
std::vector<SkinnedMeshRenderer*> CharacterCustomizer::FindRenderersByTag(const std::string& tag) const {
    std::vector<SkinnedMeshRenderer*> out;
    std::function<void(Transform&)> walk = [&](Transform& t) {
        // Leaves out the whole branch, since nothing below a switched-off object can count.
        if (!ActiveWithin(t, transform())) return;
        if (t.gameObject().CompareTag(tag)) {
            std::vector<SkinnedMeshRenderer*> below;
            t.gameObject().GetComponentsInChildren(below, true);
            for (SkinnedMeshRenderer* r : below)
                if (r->enabled() && ActiveWithin(r->transform(), transform())) out.push_back(r);
        }
        for (Transform* c : t.children()) walk(*c);
    };
    walk(transform());
    return out;
}

// Index -1 means every material; otherwise each renderer gives at most one. Index 2 on a renderer
// with two materials gives nothing. The pointers are borrowed from the renderers, so they are
// meant for immediate use.
std::vector<engine::Material*> CharacterCustomizer::CollectMaterials(int materialIndex,
                                                                     const std::string& meshTag) const {
    std::vector<engine::Material*> out;
    for (SkinnedMeshRenderer* r : meshTag.empty() ? AllRenderers() : FindRenderersByTag(meshTag)) {
        auto& mats = r->materials();
        if (materialIndex == -1) {
            for (auto& m : mats)
                if (m) out.push_back(m.get());
        } else if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < mats.size() && mats[materialIndex]) {
            out.push_back(mats[materialIndex].get());
        }
    }
    return out;
}

// Depth-first, starting with parentObj itself; with duplicate names the first one met wins.
Transform* CharacterCustomizer::FindBoneByName(const std::string& name, Transform* parentObj) {
    if (!parentObj) return nullptr;
    if (parentObj->gameObject().name() == name) return parentObj;
    for (Transform* c : parentObj->children())
        if (Transform* hit = FindBoneByName(name, c)) return hit;
    return nullptr;
}

// Keeps one entry per property: a match is overwritten in its place, so the list order is stable,
// and a new one goes to the end.
void CharacterCustomizer::UpsertProperty(std::vector<CustomizerProperty>& properties, const CustomizerProperty& p) {
    for (CustomizerProperty& e : properties)
        if (e.SameEntry(p)) {
            e = p;
            return;
        }
    properties.push_back(p);
}
