#pragma once
// ShopLook: dresses the shop's materials with the generated pictures
// (engine::TextureLibrary) the look's designer data names (GameLook).
//
// A dressed material draws its picture untinted ("_Color" white) with its
// texture coordinates as the surface needs them (see "_UVSpace" in the GL
// renderer's rules). When the picture is missing the material is left as
// it was, in its flat stand-in colour (the library logs the name once).
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "shop/ItemType.h"
#include "shop/ObjectType.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace shop_look {

enum class UVSpace { Mesh = 0, World = 1, Object = 2 };

// The picture on the material, repeating every `metresPerRepeat` (x, y of
// the face) in World or Object space; in Mesh space it is the uv scale.
bool DressSurface(engine::Material& material, const std::string& picture, engine::Vector2 metresPerRepeat,
                  UVSpace space);
// A furniture model's frame: the surface of its kind (wood, metal).
bool DressFurniture(engine::Material& material, ObjectType objectType);
// Carton boards of delivery boxes: one shared material for item boxes and
// one for furniture boxes.
std::shared_ptr<engine::Material> CardboardMaterial(bool furnitureBox, const engine::Vector4& fallbackColor);
// An item's printed package on its main material (the picture named by the
// item's mesh set).
bool DressItem(engine::Material& material, const std::string& picture);
// Re-maps a box mesh's uv so its front and back faces (the z faces) show
// the package's front print and the other faces its side strip.
void MapPackageFaces(engine::Mesh& mesh);

}  // namespace shop_look
