/*
 * Puts library pictures on materials and fits box texture coordinates to a package picture. The
 * material helpers all end in DressSurface, which changes nothing until the picture is found, so a
 * false result means the material is as it was. MapPackageFaces works on the mesh alone and splits
 * the picture's width between a front print and a side strip.
 */
#include "shop/ShopLook.h"

#include <cmath>

#include "core/ArtStyles.h"
#include "core/GameLook.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/Texture.h"
#include "shop/GameDataCatalog.h"

namespace shop_look {
namespace {

// Furniture wood and metal repeat every half metre; carton board every 0.6 m.
constexpr float kFurnitureRepeat = 0.5f;
// Gives 1 / 0.6, about 1.67 repeats per metre.
constexpr float kCardboardRepeat = 0.6f;
// The side strip's plain middle, where top and bottom faces look.
constexpr float kStripTop = 0.6f, kStripBottom = 0.35f;

}  // namespace

bool DressSurface(engine::Material& material, const std::string& picture, engine::Vector2 metresPerRepeat,
                  UVSpace space) {
    std::shared_ptr<engine::Texture2D> texture = engine::TextureLibrary::Get(picture);
    if (!texture) return false;
    material.set_mainTexture(texture);
    // Only the tint turns white; the alpha survives, so a see-through material stays see-through.
    const float alpha = material.color().a;
    material.set_color(engine::Color(1.0f, 1.0f, 1.0f, alpha));
    material.SetInt("_UVSpace", static_cast<int>(space));
    // Metres per repeat become repeats per metre: 0.5 gives 2. Zero, negative, infinite and NaN
    // sizes give 1, which avoids a division by zero or a useless scale.
    const auto per = [](float m) { return m > 0.0f && std::isfinite(m) ? 1.0f / m : 1.0f; };
    material.set_mainTextureScale(
        space == UVSpace::Mesh ? metresPerRepeat : engine::Vector2(per(metresPerRepeat.x), per(metresPerRepeat.y)));
    return true;
}

bool DressFurniture(engine::Material& material, ObjectType objectType) {
    const std::string surface = GameLook::FurnitureSurface(std::string(ObjectTypeName(objectType)));
    if (surface.empty()) return false;
    return DressSurface(material, surface, {kFurnitureRepeat, kFurnitureRepeat}, UVSpace::Object);
}

std::shared_ptr<engine::Material> CardboardMaterial(bool furnitureBox, const engine::Vector4& fallbackColor) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->set_name(furnitureBox ? "FurnitureBox" : "ItemBox");
    material->set_color(engine::Color(fallbackColor.x, fallbackColor.y, fallbackColor.z, fallbackColor.w));
    // The result can be ignored, because without the picture the fallback colour set above
    // remains.
    DressSurface(*material, furnitureBox ? "Tex_FurnitureBox" : "Tex_ItemBox", {kCardboardRepeat, kCardboardRepeat},
                 UVSpace::Object);
    return material;
}

bool DressItem(engine::Material& material, const std::string& picture) {
    return DressSurface(material, picture, {1.0f, 1.0f}, UVSpace::Mesh);
}

// Rewrites the uv from their current values, so a second run on the same mesh would squeeze them
// again. Expects coordinates of 0..1 on each face.
void MapPackageFaces(engine::Mesh& mesh) {
    const std::vector<engine::Vector3>& normals = mesh.normals();
    std::vector<engine::Vector2> uv = mesh.uv();
    // Normals and uv are read by the same index; a mesh where the counts differ is left alone.
    if (normals.size() != uv.size()) return;
    const float share = art::kPackageFrontShare;
    for (size_t i = 0; i < uv.size(); ++i) {
        const engine::Vector3 n = normals[i];
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        // The largest normal component picks the face, and its sign is ignored, so front and back
        // are treated alike. A tie goes to z first, then to x.
        if (az >= ax && az >= ay) {
            uv[i].x *= share;
        } else if (ax >= ay) {
            // Squeezes u into the strip right of the front print: with a share of 0.75, u 0.5
            // becomes 0.875.
            uv[i].x = share + uv[i].x * (1.0f - share);
        } else {
            uv[i].x = share + uv[i].x * (1.0f - share);
            // Top and bottom also squeeze v into 0.35..0.6, so v 0.5 becomes 0.475.
            uv[i].y = kStripBottom + uv[i].y * (kStripTop - kStripBottom);
        }
    }
    mesh.set_uv(std::move(uv));
}

}  // namespace shop_look
