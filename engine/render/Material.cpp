/*
 * Stores a material's named properties in one map per kind and its keywords in a set. Setters
 * create entries on demand, while getters just look up and fall back to a default, so reading
 * never adds a property. Floats and ints exclude each other: a name lives in at most one of the
 * two maps, and each of their getters falls back to the other map.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {
    vectors_.emplace("_Color", Color::white.ToVector4());
    textures_.emplace("_MainTex", TextureSlot{});
}

bool Material::HasProperty(std::string_view name) const {
    return floats_.find(name) != floats_.end() || ints_.find(name) != ints_.end() ||
           vectors_.find(name) != vectors_.end() || textures_.find(name) != textures_.end();
}

// Overwrites in place or inserts. The maps compare with std::less<>, so the lookup takes the
// string_view directly and a std::string key is built just for a new name.
template <class Map, class V>
static void Put(Map& map, std::string_view name, V&& value) {
    auto it = map.find(name);
    if (it != map.end())
        it->second = std::forward<V>(value);
    else
        map.emplace(std::string(name), std::forward<V>(value));
}

void Material::SetFloat(std::string_view name, float value) {
    Put(floats_, name, value);
    // Drops an int of the same name; GetInt looks there first and would otherwise keep returning
    // the old value.
    if (auto it = ints_.find(name); it != ints_.end()) ints_.erase(it);
}

float Material::GetFloat(std::string_view name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (auto it = ints_.find(name); it != ints_.end()) return static_cast<float>(it->second);
    return 0.0f;
}

void Material::SetInt(std::string_view name, int value) {
    Put(ints_, name, value);
    if (auto it = floats_.find(name); it != floats_.end()) floats_.erase(it);
}

int Material::GetInt(std::string_view name) const {
    if (auto it = ints_.find(name); it != ints_.end()) return it->second;
    // The cast truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto it = floats_.find(name); it != floats_.end()) return static_cast<int>(it->second);
    return 0;
}

void Material::SetColor(std::string_view name, const Color& value) { Put(vectors_, name, value.ToVector4()); }

Color Material::GetColor(std::string_view name) const { return Color(GetVector(name)); }

void Material::SetVector(std::string_view name, const Vector4& value) { Put(vectors_, name, value); }

Vector4 Material::GetVector(std::string_view name) const {
    if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
    return Vector4(0.0f);
}

// Finds or creates the slot, so an offset or scale can be set before the texture. HasProperty is
// then true although GetTexture gives null. The reference stays valid when other names are added,
// since std::map nodes do not move.
Material::TextureSlot& Material::Slot(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    return it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.texture;
    return nullptr;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) { Slot(name).offset = offset; }

Vector2 Material::GetTextureOffset(std::string_view name) const {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.offset;
    return Vector2(0.0f);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) { Slot(name).scale = scale; }

Vector2 Material::GetTextureScale(std::string_view name) const {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.scale;
    // The neutral scale, the same as in a new TextureSlot.
    return Vector2(1.0f);
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keywords_.find(keyword) == keywords_.end()) keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

}  // namespace engine
