#pragma once
// CharacterCustomizer: dresses a character model from a named look preset.
//
// The presets live in one JSON text, "CharacterCustomizer": the player's own
// copy in the persistent folder ("CharacterCustomizer.json", written by
// SavePreset) when it parses, else the one the game ships in data/ (never
// written). The text is read and parsed once and shared read-only by every
// customiser (read again after SavePreset wrote it); each customiser works on
// its own copy of its preset. A file that is missing or does not parse gives
// one error line and the default presets apply.
//
// A look names the mesh part of each mesh-part slot (hair), the apparel and
// palette of each apparel slot (hat, top, shoes), and material properties:
// colours, textures and floats ("Height" and "Width" also rescale every
// BodyScaleBone), and blendshape values. Parts are object templates of the
// slot catalogues; their rigid skinned renderers are rebound by bone name to
// the body's skeleton, or follow it bone by bone (BoneFollower). Materials
// changed here are the renderers' own instances, so one character's look never
// reaches another's. Renderers count when they are switched on within the
// character, whether or not the character itself is in an active part of the
// scene (workers are dressed while parked).
//
// Edge rules: preset lists longer than the character's slots are cut; a
// palette index outside an entry's palettes skips the palette colours (log
// line); SetPartColor at slot -1 without a catalogue sets only its property;
// texture names that are not plain resource names set an empty texture.
#include <memory>
#include <string>
#include <vector>

#include "agents/CharacterPreset.h"
#include "agents/CustomizerCatalog.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Template;
class Material;
class Texture;
class Transform;
}  // namespace engine
class SkinnedMeshRenderer;
class CustomizerPanel;

class CharacterCustomizer : public engine::Component {
    ENGINE_COMPONENT(CharacterCustomizer)

    void Start() override;

    void SetupLook();
    void LoadPreset();
    void ApplyPreset(const CharacterPreset& characterData);

    void SetMeshPart(int selection, int slot);
    void SetMeshPartByName(const std::string& name, int slot);
    void SetApparel(int selection, int slot, int materialSelection);
    void SetApparelByName(const std::string& name, int slot, int materialSelection);

    void SetBlendshape(const std::string& name, float value, bool save);
    void SetScalarProperty(const CustomizerProperty& p, bool save);
    void SetTextureProperty(const CustomizerProperty& p, bool save, std::shared_ptr<engine::Texture> t = nullptr);
    void SetColorProperty(CustomizerProperty p, const engine::Color& c, bool save);
    void SetPartColor(const CustomizerProperty& p, const engine::Color& color, int slot, bool save);

    // Merges the current preset into the preset file and writes it atomically
    // to the persistent folder's "CharacterCustomizer.json". True when written;
    // false (error says why, and a log line) otherwise. Nothing happens, and
    // true is returned, without a preset name.
    bool SavePreset(std::string* error = nullptr);
    void RenamePreset(const std::string& newName);
    // A copy of the template named by the preset's objectName under parent,
    // dressed with that preset; none when the file has no such preset or the
    // template is not registered.
    engine::GameObject* SpawnFromPreset(const std::string& name, engine::Transform* parent);

    std::vector<engine::Material*> CollectMaterials(int materialIndex, const std::string& meshTag) const;
    std::vector<SkinnedMeshRenderer*> FindRenderersByTag(const std::string& tag) const;
    static engine::Transform* FindBoneByName(const std::string& name, engine::Transform* parentObj);
    static void UpsertProperty(std::vector<CustomizerProperty>& properties, const CustomizerProperty& p);

    // --- settings and state -------------------------------------------------
    engine::Ref<SkinnedMeshRenderer> bodyRenderer;
    engine::Ref<engine::GameObject> editorPanel;
    std::string presetName;
    bool applyOnStart = false;
    std::vector<std::shared_ptr<const CustomizerMeshPartCatalog>> meshPartCatalogs;
    std::vector<engine::Ref<engine::GameObject>> meshPartInstances;
    std::vector<std::shared_ptr<const ApparelCatalog>> apparelCatalogs;
    std::vector<engine::Ref<engine::GameObject>> apparelInstances;
    std::shared_ptr<const CustomizerDefaultPresets> defaultPresets;
    CharacterPreset currentPreset;
    bool isInitialised = false;
    // The loaded preset file's text (shared with every customiser).
    std::shared_ptr<const std::string> presetFile;

    // --- the preset file ------------------------------------------------------
    // The shipped preset file: <data folder>/CharacterCustomizer.json, unless
    // a test chose another path (empty goes back to it).
    static std::string ResourcePath();
    static void OverrideResourcePath(std::string path);
    // The player's copy: <persistent folder>/CharacterCustomizer.json.
    static std::string UserPath();
    // The shared parsed file (none when neither file parses); read at most once
    // until SavePreset writes or the statics are reset.
    static std::shared_ptr<const CustomizerPresetFile> SharedPresetFile();
    static void ForgetPresetFile();
    // How many times a preset file was read and parsed (for checks that it
    // happens once).
    static int presetFileReads();
    // Object templates SpawnFromPreset can make, by the name a preset's
    // objectName gives.
    static void RegisterSpawnTemplate(const engine::Template& templ);

private:
    void LoadPresetText();
    engine::GameObject* MakePart(const engine::Template& templ, bool followBones);
    void RebindBones(engine::GameObject& part);
    std::vector<SkinnedMeshRenderer*> AllRenderers() const;
};
