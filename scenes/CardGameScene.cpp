/*
 * Builds the card shop scene from a JSON description, then adds what plays in it. SceneBuilder
 * turns the data into floor, walls, placement areas, points, lights and a camera;
 * BuildCardGameScene runs it and then adds the player, managers, fixtures, navigation and the
 * other builders in a fixed order. Later steps find earlier objects by name with FindNamed, so the
 * names in the data and the constants in cardgame have to agree. Errors in the data travel as
 * exceptions to BuildCardGameSceneFromFile, which logs them and destroys the roots made so far.
 * The two Check functions look at data files without building.
 */
#include "scenes/CardGameScene.h"
#include "scenes/CustomizerShowcaseScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "shop/ShopLook.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "player/PlayerTemplate.h"
// The shop's managers, screens and day clock (see BuildShopServices below).
#include "checkout/PriceTagManager.h"
#include "core/ConfirmDialog.h"
#include "core/DayTimeManager.h"
#include "core/GameState.h"
#include "core/LoadingScreen.h"
#include "core/LobbyForm.h"
#include "core/PauseMenu.h"
#include "core/SettingsScreen.h"
#include "core/WarningPopup.h"
#include "engine/render/SkyBlender.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "player/PlayerController.h"
#include "shop/DashLineOutline.h"
#include "shop/GameDataCatalog.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShopItemPool.h"
#include "shop/ShopObjectManager.h"
#include "shop/ShopTemplates.h"
// The shop's fixtures and room expansions (see BuildShopFixtures below).
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "shop/AutoCleanser.h"
#include "shop/ExpansionWallPiece.h"
#include "shop/FlipToggleSign.h"
#include "shop/LightSwitch.h"
#include "shop/RoomExpansionManager.h"
#include "shop/ShopOpenSign.h"
#include "scenes/ShopAlbumBuilder.h"
#include "scenes/ShopBundleBuilder.h"
#include "scenes/ShopCheckoutBuilder.h"
#include "scenes/ShopCustomerBuilder.h"
// The shop's navigation mesh and doorway portal (see BuildShopNavigation below).
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPortal.h"
#include "scenes/ShopHudBuilder.h"
#include "scenes/ShopPhoneBuilder.h"
#include "scenes/ShopStyleBuilder.h"
#include "scenes/ShopTradeBuilder.h"
#include "scenes/ShopWorkerBuilder.h"
// The pack opening's view, value panel and fader (see BuildPackOpening below).
#include "scenes/PackOpeningBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Transform;
using engine::Vector3;
using json = nlohmann::json;

namespace cardgame {

namespace {
// `format` goes straight to snprintf with one int, so it has to hold exactly one int conversion.
// Numbered("ShopRoom_", 3, "%02d", "_Wall") gives "ShopRoom_03_Wall".
std::string Numbered(const char* prefix, int index, const char* format, const char* suffix = "") {
    char digits[16];
    std::snprintf(digits, sizeof digits, format, index);
    return std::string(prefix) + digits + suffix;
}
}  // namespace

// Shop rooms are padded to two digits and warehouse rooms are not: index 4 gives "ShopRoom_04" but
// "WarehouseRoom_4". BuildRooms compares the names in the data with these, and BuildRoomExpansions
// finds the walls by them, so a changed format has to be changed in the data too.
std::string ShopRoomName(int index) { return Numbered("ShopRoom_", index, "%02d"); }
std::string ShopRoomWallName(int index) { return Numbered("ShopRoom_", index, "%02d", "_Wall"); }
std::string WarehouseRoomName(int index) { return Numbered("WarehouseRoom_", index, "%d"); }
std::string WarehouseRoomWallName(int index) { return Numbered("WarehouseRoom_", index, "%d", "_Wall"); }

std::string DefaultDataPath() { return GameDataCatalog::DefaultFolder() + "/scenes/cardgame.json"; }

// Position and size are local, so under a scaled parent they are multiplied by its scale. The
// layer is copied from the parent at this moment, so the parent's layer must be set before the
// call. The box gets a material of its own, which can be recoloured without touching other boxes,
// and no collider.
engine::GameObject* FlatBox(const std::string& name, Transform& parent, const Vector3& localPosition,
                            const Vector3& size, const engine::Color& color) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent);
    g->set_layer(parent.gameObject().layer());
    g->transform().set_localPosition(localPosition);
    g->transform().set_localScale(size);
    g->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
    auto material = std::make_shared<Material>("Standard");
    material->set_name(name);
    material->set_color(color);
    g->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    return g;
}

}  // namespace cardgame

namespace {

constexpr float kAreaThickness = 0.1f;  // placement areas: 5 cm above and below the floor
// Panes sit on the wall's centre line at this depth, however thick the wall is.
constexpr float kPaneThickness = 0.02f;

// The layer of that name, giving the name a free layer (from 8 up) when no
// layer has it yet.
int LayerOf(const char* name) {
    // A name that already has a layer keeps it, so building the scene a second time gets the same
    // numbers instead of using up new ones.
    int layer = engine::LayerMask::NameToLayer(name);
    if (layer >= 0) return layer;
    for (int l = 8; l < engine::LayerMask::kLayerCount; ++l)
        if (engine::LayerMask::LayerToName(l).empty() && engine::LayerMask::SetLayerName(l, name)) return l;
    // SceneBuilder asks for its layers in its constructor, so this error comes before any scene
    // object is made and ends as a logged failure in BuildCardGameSceneFromFile.
    throw std::runtime_error(std::string("no free physics layer for '") + name + "'");
}

// A missing key throws from at(). The finite test comes after the conversion because a valid JSON
// number can be too large for a float: 1e300 would arrive as infinity and spoil every position
// computed from it.
float Num(const json& j, const char* key) {
    const json& v = j.at(key);
    if (!v.is_number()) throw std::runtime_error(std::string("'") + key + "' must be a number");
    const float f = v.get<float>();
    if (!std::isfinite(f)) throw std::runtime_error(std::string("'") + key + "' must be finite");
    return f;
}

// The length must match exactly, so a floor point with three numbers is refused rather than cut
// short. `what` is the caller's name for the value and opens the error message.
std::vector<float> Nums(const json& v, size_t count, const char* what) {
    if (!v.is_array() || v.size() != count)
        throw std::runtime_error(std::string(what) + " must be a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const json& e : v) {
        // The type is tested first: calling get<float>() on a string would throw the JSON
        // library's own error, without the name in `what`.
        if (!e.is_number() || !std::isfinite(e.get<float>()))
            throw std::runtime_error(std::string(what) + " must hold finite numbers");
        out.push_back(e.get<float>());
    }
    return out;
}

Vector3 Vec3(const json& v, const char* what) {
    auto n = Nums(v, 3, what);
    return {n[0], n[1], n[2]};
}

// An [x, z] pair as a floor point.
Vector3 FloorPoint(const json& v, const char* what) {
    // The second number goes to z, not y: [2, 5] becomes (2, 0, 5).
    auto n = Nums(v, 2, what);
    return {n[0], 0.0f, n[1]};
}

Color ColorOf(const json& v, const char* what) {
    // The length has to be checked here, because the call to Nums below passes the list's own size
    // and would accept a list of any length. Three numbers give an opaque colour with alpha 1. The
    // values are not clamped to 0..1.
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        throw std::runtime_error(std::string(what) + " must be [r, g, b] or [r, g, b, a]");
    auto n = Nums(v, v.size(), what);
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

// Turns one parsed scene description into objects. It is used once: construct it, call Build, and
// on an exception read `roots` to know what to destroy. The wall sizes, layers and materials it
// keeps are shared by the steps, which otherwise work from the data alone.
class SceneBuilder {
public:
    // Layers and wall sizes are settled before anything is built, because several steps need them:
    // the areas are inset by the wall thickness and the ceiling hangs from the wall height. An
    // exception here leaves no objects behind.
    explicit SceneBuilder(const json& data) : data_(data) {
        groundLayer_ = LayerOf("Ground");
        shopModelLayer_ = LayerOf("ShopModel");
        glassLayer_ = LayerOf("Glass");
        validLayer_ = LayerOf("MoveStateValidArea");
        warehouseValidLayer_ = LayerOf("MoveStateValidWarehouseArea");
        blockedLayer_ = LayerOf("MoveStateBlockedArea");
        wallHeight_ = Num(data, "wallHeight");
        wallThickness_ = Num(data, "wallThickness");
        if (wallHeight_ <= 0.0f || wallThickness_ <= 0.0f) throw std::runtime_error("wall sizes must be positive");
    }

    // Every object made at the top level, so a failed build can take them back.
    std::vector<GameObject*> roots;

    // Each step names the entries it reads in the error it throws.
    void Build() {
        // Materials come first, since MaterialNamed throws for a name that has not been read yet.
        // The steps after it do not look at one another's objects, only at the data, the layers
        // and the materials.
        Step("materials", [&] { ReadMaterials(); });
        Step("floorSlab, floorTiles, ceiling", [&] { BuildEnvironment(); });
        Step("walls", [&] { BuildWalls(); });
        Step("shopDoor", [&] { BuildShopDoor(); });
        Step("baseShop, blockedAreas, shopRooms, glassDoors", [&] { BuildShopAreas(); });
        Step("baseWarehouse, warehouseDoor, warehouseRooms", [&] { BuildWarehouse(); });
        Step("points", [&] { BuildPoints(); });
        Step("lights", [&] { BuildLighting(); });
        Step("camera", [&] { BuildCamera(); });
    }

private:
    // Runs one step and puts the names of its entries in front of an error's text, so a missing
    // "width" of the door is reported under "entry 'shopDoor'". The JSON library's exceptions
    // derive from std::exception and are caught here as well.
    template <class F>
    static void Step(const char* entries, F&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("entry '") + entries + "': " + e.what());
        }
    }

    // The underside of the ceiling slab, 5 cm below the top of the walls: walls of 3 m give 2.95.
    // The lamp panels are hung from the same value, so they follow when the wall height changes.
    float CeilingHeight() const { return wallHeight_ - 0.05f; }

    // --- objects ------------------------------------------------------------------
    GameObject* Root(const std::string& name) {
        // Top-level objects of the builder have to be made through here. The clean-up after a
        // failed build destroys what is in `roots`, and an object made directly with
        // GameObject::Create would be left in the scene.
        GameObject* g = GameObject::Create(name);
        roots.push_back(g);
        return g;
    }
    static GameObject* Child(const std::string& name, GameObject* parent) {
        return GameObject::Create(name, &parent->transform());
    }
    // An empty object at a world position (every group stays at the origin,
    // so local and world values agree).
    static GameObject* Marker(const std::string& name, GameObject* parent, const Vector3& position) {
        GameObject* g = Child(name, parent);
        g->transform().set_position(position);
        return g;
    }

    // Hands out the one shared material of that name, not a copy, so a later change to it shows on
    // every box that uses it. BuildDayClock relies on this for the lamps. The reference stays
    // valid while materials are added, as std::map does not move its entries.
    const std::shared_ptr<Material>& MaterialNamed(const std::string& name) const {
        auto it = materials_.find(name);
        if (it == materials_.end()) throw std::runtime_error("unknown material '" + name + "'");
        return it->second;
    }

    // A unit cube scaled to `size` at `center`: drawn when a material is
    // given, solid on `layer` when `solid`.
    GameObject* Box(const std::string& name, GameObject* parent, const Vector3& center, const Vector3& size,
                    const std::shared_ptr<Material>& material, int layer, bool solid) {
        // The size is kept as the local scale, and mesh and collider are left at their default
        // size to be scaled by it. `size` is therefore in world units only under a parent without
        // scale, and children of a box inherit the scale. MakeWallPiece later reads a wall's
        // height back from localScale().y.
        GameObject* g = Child(name, parent);
        g->transform().set_position(center);
        g->transform().set_localScale(size);
        g->set_layer(layer);
        if (material) {
            g->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
            g->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
        }
        if (solid) g->AddComponent<engine::BoxCollider>();
        return g;
    }

    // A trigger box on a placement layer.
    GameObject* Area(const std::string& name, GameObject* parent, const Vector3& center, const Vector3& size,
                     int layer) {
        // No material means nothing is drawn; `solid` is passed as true just to get the collider,
        // which then becomes a trigger so that bodies pass through the area.
        GameObject* g = Box(name, parent, center, size, nullptr, layer, true);
        g->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
        return g;
    }

    // A solid wall piece that also blocks placement.
    GameObject* WallPiece(const std::string& name, GameObject* parent, const Vector3& center, const Vector3& size,
                          const std::shared_ptr<Material>& material, int layer) {
        // The blocking trigger needs an object of its own because an object has one layer, and the
        // piece already uses it for the building or the glass. As an unmoved child with a default
        // box it inherits the piece's scale and covers the same volume.
        GameObject* piece = Box(name, parent, center, size, material, layer, true);
        GameObject* blocked = Child(name + "_BlockedArea", piece);
        blocked->set_layer(blockedLayer_);
        blocked->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        return piece;
    }

    // A floor region [min, max] (x, z) as a placement area, inset by half a
    // wall on every side.
    void FloorArea(const std::string& name, GameObject* parent, const json& region, int layer) {
        // With min [0, 0], max [5, 4] and walls 0.2 thick the inset is 0.1, so the area is 4.8 by
        // 3.8 around (2.5, 0, 2). Swapped corners, or a region no wider than a wall, give a size
        // of zero or less and are refused.
        const Vector3 a = FloorPoint(region.at("min"), "min");
        const Vector3 b = FloorPoint(region.at("max"), "max");
        const float inset = wallThickness_ * 0.5f;
        const float w = b.x - a.x - 2.0f * inset;
        const float d = b.z - a.z - 2.0f * inset;
        if (w <= 0.0f || d <= 0.0f) throw std::runtime_error("area '" + name + "' is empty");
        Area(name, parent, {(a.x + b.x) * 0.5f, 0.0f, (a.z + b.z) * 0.5f}, {w, kAreaThickness, d}, layer);
    }

    // A straight wall from `from` to `to` (x, z on its centre line, along x
    // or along z) with openings measured from `from`. Its pieces are named
    // "<name>_<k>", or `name` itself for a wall of one piece when
    // `singlePiece` is set.
    void Wall(const std::string& name, GameObject* group, const json& from, const json& to, const json* openings,
              const std::shared_ptr<Material>& material, bool singlePiece = false) {
        const Vector3 a = FloorPoint(from, "from");
        const Vector3 b = FloorPoint(to, "to");
        // The comparison is exact, so both ends must carry the same number in the data for the
        // shared axis. Two equal points also count as running along x and are then refused for
        // having no length.
        const bool alongX = a.z == b.z;
        if (!alongX && a.x != b.x) throw std::runtime_error("wall '" + name + "' must run along x or z");
        const float length = alongX ? std::fabs(b.x - a.x) : std::fabs(b.z - a.z);
        if (length <= 0.0f) throw std::runtime_error("wall '" + name + "' has no length");
        // Distances along the wall are turned into positions with this unit vector, so a wall may
        // run towards smaller coordinates. From x = 8 to x = 2, an opening that starts at 1 starts
        // at x = 7.
        const Vector3 dir = (b - a) / length;

        struct Opening {
            float from, to, bottom, top;
            bool glass;
            std::string name;
        };
        std::vector<Opening> holes;
        if (openings) {
            for (const json& o : *openings) {
                // Without "fill": "glass" an opening stays an empty hole. The name matters for a
                // glass pane alone, which is called by it when it is given.
                Opening h{Num(o, "from"),
                          Num(o, "to"),
                          Num(o, "bottom"),
                          Num(o, "top"),
                          o.value("fill", std::string()) == "glass",
                          o.value("name", std::string())};
                // An opening may touch the ends, the floor or the top of the wall, but not pass
                // them. An empty or reversed opening is refused too, which keeps the pieces cut
                // below from having negative sizes.
                if (h.from < 0.0f || h.to > length || h.from >= h.to || h.bottom < 0.0f || h.top > wallHeight_ ||
                    h.bottom >= h.top)
                    throw std::runtime_error("an opening of wall '" + name + "' does not fit in the wall");
                holes.push_back(h);
            }
            // Sorting lets the data list the openings in any order, and lets the overlap test
            // below compare each opening with the end of the one before it.
            std::sort(holes.begin(), holes.end(), [](const Opening& x, const Opening& y) { return x.from < y.from; });
        }

        // One counter serves the wall pieces and the unnamed panes, so a number is not used twice
        // within a wall.
        int count = 0;
        auto piece = [&](float s0, float s1, float y0, float y1) {
            // Drops pieces without a real extent, as below a doorway whose bottom is 0 or between
            // two openings that touch. The counter has not moved yet, so a dropped piece leaves no
            // gap in the numbering.
            if (s1 - s0 <= 1e-4f || y1 - y0 <= 1e-4f) return;
            const Vector3 mid = a + dir * ((s0 + s1) * 0.5f);
            const Vector3 size =
                alongX ? Vector3(s1 - s0, y1 - y0, wallThickness_) : Vector3(wallThickness_, y1 - y0, s1 - s0);
            const std::string pieceName = singlePiece && holes.empty() ? name : name + "_" + std::to_string(count);
            ++count;
            WallPiece(pieceName, group, {mid.x, (y0 + y1) * 0.5f, mid.z}, size, material, shopModelLayer_);
        };
        // `at` is how far along the wall has been filled. Around each opening come a full-height
        // piece up to it, one below and one above. In a wall 10 long and 3 high, an opening from 4
        // to 6, bottom 1, top 2.2, gives 0 to 4 at full height, 4 to 6 from 0 to 1 and from 2.2 to
        // 3, and lastly 6 to 10 at full height.
        float at = 0.0f;
        for (const Opening& h : holes) {
            // Equality is allowed: an opening may begin exactly where the previous one ends.
            if (h.from < at) throw std::runtime_error("openings of wall '" + name + "' overlap");
            piece(at, h.from, 0.0f, wallHeight_);
            piece(h.from, h.to, 0.0f, h.bottom);
            piece(h.from, h.to, h.top, wallHeight_);
            if (h.glass) {
                // The pane is made as a wall piece, so it stops bodies and blocks placement like
                // the wall around it, but it lies on the "Glass" layer where rays and cameras can
                // tell it apart.
                const Vector3 mid = a + dir * ((h.from + h.to) * 0.5f);
                const float w = h.to - h.from;
                const float tall = h.top - h.bottom;
                const Vector3 size = alongX ? Vector3(w, tall, kPaneThickness) : Vector3(kPaneThickness, tall, w);
                WallPiece(h.name.empty() ? name + "_Pane" + std::to_string(count++) : h.name, group,
                          {mid.x, (h.bottom + h.top) * 0.5f, mid.z}, size, MaterialNamed("Glass"), glassLayer_);
            }
            at = h.to;
        }
        // The rest after the last opening. For a wall without openings this is the whole wall,
        // made as a single piece.
        piece(at, length, 0.0f, wallHeight_);
    }

    // --- parts of the scene ----------------------------------------------------------
    void ReadMaterials() {
        // Fills materials_ under the names used elsewhere in the data. Some names are also fixed
        // in this code, such as "Glass", "DoorFrame", "Lamp" and "ExpansionWall"; without them the
        // step that asks for them fails.
        for (auto& [name, m] : data_.at("materials").items()) {
            auto material = std::make_shared<Material>("Standard");
            material->set_name(name);
            material->set_color(ColorOf(m.at("color"), "a material colour"));
            // An alpha below 1 in the colour does not move a material to the transparent queue;
            // the data has to say "transparent" as well.
            if (m.value("transparent", false)) material->set_renderQueue(Material::kTransparentQueue);
            if (m.contains("emission")) {
                // The colour is there for the lamps; the shop's light switch
                // turns the keyword on and off.
                material->SetColor("_EmissionColor", ColorOf(m.at("emission"), "an emission colour"));
                material->DisableKeyword("_EMISSION");
            }
            if (m.contains("texture")) DressMaterial(*material, name, m);
            materials_[name] = material;
        }
    }

    // The generated picture of a material (the flat colour stays when it is missing).
    static void DressMaterial(Material& material, const std::string& name, const json& m) {
        // A material with a texture must also give "tiling", while "uv" may be left out and then
        // means world space. Any other word for "uv" is refused instead of quietly falling back.
        const std::string uv = m.value("uv", std::string("world"));
        if (uv != "world" && uv != "mesh")
            throw std::runtime_error("material '" + name + "': uv must be 'world' or 'mesh'");
        const json& tiling = m.at("tiling");
        if (!tiling.is_array() || tiling.size() != 2)
            throw std::runtime_error("material '" + name + "': tiling needs [x, y]");
        shop_look::DressSurface(material, m.at("texture").get<std::string>(),
                                {tiling[0].get<float>(), tiling[1].get<float>()},
                                uv == "world" ? shop_look::UVSpace::World : shop_look::UVSpace::Mesh);
    }

    void BuildEnvironment() {
        const json& slab = data_.at("floorSlab");
        const Vector3 a = FloorPoint(slab.at("min"), "min");
        const Vector3 b = FloorPoint(slab.at("max"), "max");
        const float thickness = Num(slab, "thickness");
        GameObject* floor = Root(cardgame::kFloor);
        // Half the thickness below zero puts the top of the slab at y = 0, the floor height that
        // walls, points and areas assume. A slab 0.2 thick is centred at -0.1. It has a collider
        // but no mesh; the tiles are what is seen.
        floor->transform().set_position({(a.x + b.x) * 0.5f, -thickness * 0.5f, (a.z + b.z) * 0.5f});
        floor->transform().set_localScale({b.x - a.x, thickness, b.z - a.z});
        floor->set_layer(groundLayer_);
        floor->AddComponent<engine::BoxCollider>();

        GameObject* tiles = Root("FloorTiles");
        // Tiles are drawn only and reach from -0.01 up to 0, so their top is level with the slab's
        // collider and feet neither sink in nor float.
        for (const json& t : data_.at("floorTiles")) {
            const Vector3 p = FloorPoint(t.at("min"), "min");
            const Vector3 q = FloorPoint(t.at("max"), "max");
            Box(t.at("name").get<std::string>(), tiles, {(p.x + q.x) * 0.5f, -0.005f, (p.z + q.z) * 0.5f},
                {q.x - p.x, 0.01f, q.z - p.z}, MaterialNamed(t.at("material").get<std::string>()), groundLayer_, false);
        }

        const json& c = data_.at("ceiling");
        const Vector3 p = FloorPoint(c.at("min"), "min");
        const Vector3 q = FloorPoint(c.at("max"), "max");
        const float t = Num(c, "thickness");
        GameObject* ceiling = Root("Ceiling");
        // The walls reach a little into the slab, so no light leaks along the joint.
        Box("CeilingSlab", ceiling, {(p.x + q.x) * 0.5f, CeilingHeight() + t * 0.5f, (p.z + q.z) * 0.5f},
            {q.x - p.x, t, q.z - p.z}, MaterialNamed(c.at("material").get<std::string>()), shopModelLayer_, true);
    }

    void BuildWalls() {
        GameObject* walls = Root("Walls");
        for (const json& w : data_.at("walls")) {
            const std::string name = w.at("name").get<std::string>();
            GameObject* group = Child(name, walls);
            // A wall without "openings" passes null and is built solid. The group and its pieces
            // share the wall's name, so the first piece of "Front" would be "Front_0" under
            // "Front".
            Wall(name, group, w.at("from"), w.at("to"), w.contains("openings") ? &w.at("openings") : nullptr,
                 MaterialNamed(w.value("material", std::string("Wall"))));
        }
    }

    void BuildShopDoor() {
        const json& d = data_.at("shopDoor");
        const Vector3 c = FloorPoint(d.at("center"), "center");
        const float width = Num(d, "width");
        const float height = Num(d, "height");
        GameObject* door = Root(d.at("name").get<std::string>());
        const auto& frame = MaterialNamed("DoorFrame");
        // The shop lies on the side of smaller z of this wall and the street on the side of larger
        // z. The door leaves and the mat are placed from this inner face, the storefront sign from
        // the outer one.
        const float inside = c.z - wallThickness_ * 0.5f;
        // Frame round the doorway, drawn only (the wall holds the edges).
        const Vector3 jamb(0.08f, height, wallThickness_ + 0.04f);
        // The jambs are 8 cm wide and centred 4 cm outside the opening, so they leave its full
        // width free. They are 4 cm deeper than the wall and show 2 cm on either side. The top
        // piece is 16 cm wider than the door to cover both.
        Box("ShopDoorFrameLeft", door, {c.x - width * 0.5f - 0.04f, height * 0.5f, c.z}, jamb, frame, shopModelLayer_,
            false);
        Box("ShopDoorFrameRight", door, {c.x + width * 0.5f + 0.04f, height * 0.5f, c.z}, jamb, frame, shopModelLayer_,
            false);
        Box("ShopDoorFrameTop", door, {c.x, height + 0.04f, c.z}, {width + 0.16f, 0.08f, wallThickness_ + 0.04f}, frame,
            shopModelLayer_, false);
        // Automatic glass leaves, parked open beside the doorway.
        for (int side : {-1, 1}) {
            // Half a door wide and centred three quarters of the width from the middle, a leaf
            // covers the stretch from 0.5 to 1.0 of the width. For a door 2 wide that is 1 to 2
            // from the centre, clear of the opening.
            Box(side < 0 ? "ShopDoorLeafLeft" : "ShopDoorLeafRight", door,
                {c.x + side * width * 0.75f, height * 0.5f, inside - 0.03f}, {width * 0.5f, height - 0.02f, 0.03f},
                MaterialNamed("Glass"), glassLayer_, false);
        }
        const float mat = Num(d, "matDepth");
        Box("ShopDoorMat", door, {c.x, 0.005f, inside - mat * 0.5f}, {width, 0.01f, mat}, MaterialNamed("DoorMat"),
            groundLayer_, false);
        // The storefront sign over the doorway, on the street side of the wall.
        if (d.contains("storefront")) {
            const json& f = d.at("storefront");
            const Vector3 size = Vec3(f.at("size"), "the storefront's size");
            // The back of the sign stays 5 mm off the wall, so the two faces do not lie in one
            // plane and flicker.
            Box("StorefrontSign", door, {c.x, Num(f, "height"), c.z + wallThickness_ * 0.5f + size.z * 0.5f + 0.005f},
                size, MaterialNamed(f.at("material").get<std::string>()), shopModelLayer_, false);
        }
    }

    void BuildShopAreas() {
        GameObject* baseShop = Root("BaseShop");
        FloorArea("BaseShop_ValidArea", baseShop, data_.at("baseShop"), validLayer_);

        GameObject* blocked = Root("BlockedAreas");
        // Unlike the placement areas, which lie flat around the floor, these boxes stand on it:
        // centred at half their height, they reach from 0 up to `height`.
        for (const json& b : data_.at("blockedAreas")) {
            const Vector3 p = FloorPoint(b.at("min"), "min");
            const Vector3 q = FloorPoint(b.at("max"), "max");
            const float h = Num(b, "height");
            Area(b.at("name").get<std::string>(), blocked, {(p.x + q.x) * 0.5f, h * 0.5f, (p.z + q.z) * 0.5f},
                 {q.x - p.x, h, q.z - p.z}, blockedLayer_);
        }

        GameObject* rooms = Root(cardgame::kShopRooms);
        BuildRooms(rooms, data_.at("shopRooms"), cardgame::kShopRoomCount, cardgame::ShopRoomName,
                   cardgame::ShopRoomWallName, validLayer_, MaterialNamed("ExpansionWall"));

        GameObject* doors = Root(cardgame::kGlassDoors);
        for (const json& g : data_.at("glassDoors")) {
            const Vector3 pos = Vec3(g.at("position"), "position");
            const float w = Num(g, "width");
            const float h = Num(g, "height");
            GameObject* door = Child(g.at("name").get<std::string>(), doors);
            // `position` is the bottom centre of the door. The glass is set forward so that it
            // stands out of the frame's front face: the frame ends at 0.010 from the centre and
            // the glass at 0.017.
            Box("Frame", door, {pos.x, pos.y + (h + 0.1f) * 0.5f, pos.z}, {w + 0.12f, h + 0.1f, 0.02f},
                MaterialNamed("DoorFrame"), shopModelLayer_, false);
            Box("Glass", door, {pos.x, pos.y + h * 0.5f, pos.z + 0.012f}, {w, h, 0.01f}, MaterialNamed("Glass"),
                glassLayer_, false);
            // Hidden from the start. BuildRoomExpansions collects these doors, in the order of the
            // data, for the manager of the expansions.
            door->SetActive(false);
        }
    }

    // Rooms in unlock order: "<room>" with "<room>_ValidArea" and the wall
    // piece "<room>_Wall" whose segments are "<room>_Wall_<k>".
    void BuildRooms(GameObject* parent, const json& list, int expected, std::string (*roomName)(int),
                    std::string (*wallName)(int), int areaLayer, const std::shared_ptr<Material>& wallMaterial) {
        // The count and the order are fixed because BuildRoomExpansions walks the same indices to
        // collect the walls. If the data were shorter or shuffled, a wall would stand for the
        // wrong room.
        if (!list.is_array() || static_cast<int>(list.size()) != expected)
            throw std::runtime_error("expected " + std::to_string(expected) + " rooms");
        for (int i = 0; i < expected; ++i) {
            const json& r = list[static_cast<size_t>(i)];
            const std::string name = roomName(i);
            if (r.at("name").get<std::string>() != name)
                throw std::runtime_error("room " + std::to_string(i) + " must be named '" + name + "'");
            GameObject* room = Child(name, parent);
            FloorArea(name + "_ValidArea", room, r, areaLayer);
            // The group stays at the origin and holds the segments, so that moving this one object
            // moves the whole wall. MakeWallPiece animates it to open the room.
            GameObject* wall = Child(wallName(i), room);
            const json& segments = r.at("wall");
            if (!segments.is_array() || segments.empty())
                throw std::runtime_error("room '" + name + "' needs a wall towards the rooms before it");
            int k = 0;
            for (const json& s : segments)
                Wall(wallName(i) + "_" + std::to_string(k++), wall, s.at("from"), s.at("to"), nullptr, wallMaterial,
                     true);
        }
    }

    // Builds the warehouse in its locked state: the locked door stands, while the sign, the switch
    // and the lights are made but switched off. The expansion manager receives these groups later,
    // found by their names.
    void BuildWarehouse() {
        GameObject* warehouse = Root("Warehouse");
        FloorArea("Warehouse_ValidArea", warehouse, data_.at("baseWarehouse"), warehouseValidLayer_);

        const json& d = data_.at("warehouseDoor");
        const Vector3 a = FloorPoint(d.at("from"), "from");
        const Vector3 b = FloorPoint(d.at("to"), "to");
        const float h = Num(d, "height");
        const Vector3 mid = (a + b) * 0.5f;
        const bool alongX = a.z == b.z;
        const float w = alongX ? std::fabs(b.x - a.x) : std::fabs(b.z - a.z);
        // The door panel is half as thick as the wall, so it sits recessed in the opening and its
        // faces do not coincide with the wall's.
        const Vector3 panel = alongX ? Vector3(w, h, wallThickness_ * 0.5f) : Vector3(wallThickness_ * 0.5f, h, w);

        GameObject* locked = Child(cardgame::kWarehouseLockedObjects, warehouse);
        // Being a wall piece, the locked door stops the player and also blocks furniture from
        // being placed in the doorway.
        WallPiece("WarehouseLockedDoor", locked, {mid.x, h * 0.5f, mid.z}, panel, MaterialNamed("LockedDoor"),
                  shopModelLayer_);
        GameObject* unlocked = Child(cardgame::kWarehouseUnlockedObjects, warehouse);
        Box("WarehouseDoorSign", unlocked, {mid.x, h + 0.25f, mid.z + wallThickness_ * 0.5f + 0.02f},
            alongX ? Vector3(w * 0.6f, 0.3f, 0.03f) : Vector3(0.03f, 0.3f, w * 0.6f), MaterialNamed("Sign"),
            shopModelLayer_, false);
        unlocked->SetActive(false);
        GameObject* object = Child(cardgame::kWarehouseObject, warehouse);
        // BuildWarehouseSwitch finds this plate by name and gives it its collider, lever and
        // behaviour. Until then it is a plain box beside the `to` end of the doorway, 1.3 above
        // the floor.
        Box("WarehouseLightSwitch", object, {b.x + 0.3f, 1.3f, mid.z - wallThickness_ * 0.5f - 0.015f},
            {0.1f, 0.15f, 0.03f}, MaterialNamed("DoorFrame"), shopModelLayer_, false);
        object->SetActive(false);
        GameObject* lights = Child(cardgame::kWarehouseLights, warehouse);
        const json& look = data_.at("lights");
        PointLights(lights, "WarehouseLight_", look.at("warehouseLights"), look.at("point"));
        lights->SetActive(false);

        GameObject* rooms = Child(cardgame::kWarehouseRooms, warehouse);
        BuildRooms(rooms, data_.at("warehouseRooms"), cardgame::kWarehouseRoomCount, cardgame::WarehouseRoomName,
                   cardgame::WarehouseRoomWallName, warehouseValidLayer_, MaterialNamed("WarehouseWall"));
    }

    void BuildPoints() {
        GameObject* points = Root("Points");
        for (auto& [name, value] : data_.at("points").items()) {
            // The first element decides: [1, 0, 2] is a single point, [[1, 0, 2], [3, 0, 2]] a
            // group. An empty list goes to the single-point branch, where Vec3 refuses it.
            if (value.is_array() && !value.empty() && value[0].is_array()) {
                // A list: "CustomerExitPoints" holds "CustomerExitPoint_0", ...
                GameObject* group = Child(name, points);
                // A name without a final "s" is used whole for its members, so "Spawn" would hold
                // "Spawn_0", "Spawn_1" and so on.
                const bool plural = name.size() > 1 && name.back() == 's';
                const std::string single = plural ? name.substr(0, name.size() - 1) : name;
                int k = 0;
                for (const json& p : value) Marker(single + "_" + std::to_string(k++), group, Vec3(p, name.c_str()));
            } else {
                Marker(name, points, Vec3(value, name.c_str()));
            }
        }
    }

    void PointLights(GameObject* parent, const std::string& prefix, const json& positions, const json& look) {
        // Colour, intensity and range are read once and given to each light of the group; the
        // positions alone differ. The numbers in the names follow the order of the data.
        const Color color = ColorOf(look.at("color"), "a light colour");
        const float intensity = Num(look, "intensity");
        const float range = Num(look, "range");
        int k = 0;
        for (const json& p : positions) {
            GameObject* g = Marker(prefix + std::to_string(k++), parent, Vec3(p, "a light position"));
            auto* light = g->AddComponent<engine::Light>();
            light->set_type(engine::LightType::Point);
            light->set_color(color);
            light->set_intensity(intensity);
            light->set_range(range);
        }
    }

    void BuildLighting() {
        const json& l = data_.at("lights");
        engine::RenderSettings::set_ambientLight(ColorOf(l.at("ambient"), "the ambient colour"));
        engine::RenderSettings::set_ambientIntensity(Num(l, "ambientIntensity"));

        GameObject* lighting = Root("Lighting");
        const json& sun = l.at("sun");
        const Vector3 start = Vec3(sun.at("start"), "the sun's start");
        // The two poses are empty objects whose rotation is all that counts. BuildDayClock hands
        // them to the clock as the sun's start and end, and the sun itself is created at the start
        // rotation.
        GameObject* startPose = Child(cardgame::kSunStartPose, lighting);
        startPose->transform().set_eulerAngles(start);
        GameObject* endPose = Child(cardgame::kSunEndPose, lighting);
        endPose->transform().set_eulerAngles(Vec3(sun.at("end"), "the sun's end"));

        // Sun and fill light hang under one object, so that the day clock can hold all daylight
        // through a single reference, as it does with the shop lights and the street lamps.
        GameObject* daylight = Child(cardgame::kDaylight, lighting);
        GameObject* sunObject = Child(cardgame::kSun, daylight);
        sunObject->transform().set_eulerAngles(start);
        auto* sunLight = sunObject->AddComponent<engine::Light>();
        sunLight->set_type(engine::LightType::Directional);
        sunLight->set_color(ColorOf(sun.at("color"), "the sun's colour"));
        sunLight->set_intensity(Num(sun, "intensity"));
        sunLight->set_shadows(engine::LightShadows::Soft);

        const json& fill = l.at("fill");
        GameObject* fillObject = Child("DaylightFill", daylight);
        fillObject->transform().set_eulerAngles(Vec3(fill.at("euler"), "the fill light's rotation"));
        auto* fillLight = fillObject->AddComponent<engine::Light>();
        fillLight->set_type(engine::LightType::Directional);
        fillLight->set_color(ColorOf(fill.at("color"), "the fill light's colour"));
        fillLight->set_intensity(Num(fill, "intensity"));

        // Lamp panels stay in place; the lights under them come and go.
        GameObject* panels = Child("LampPanels", lighting);
        int k = 0;
        for (const json& p : l.at("shopLights")) {
            const Vector3 at = Vec3(p, "a light position");
            // The panel takes x and z from the lamp's position but hangs at the ceiling whatever
            // the lamp's own height is.
            Box("LampPanel_" + std::to_string(k++), panels, {at.x, CeilingHeight() - 0.02f, at.z}, {1.2f, 0.04f, 0.3f},
                MaterialNamed("Lamp"), shopModelLayer_, false);
        }
        GameObject* shopLights = Child(cardgame::kShopLights, lighting);
        PointLights(shopLights, "ShopLight_", l.at("shopLights"), l.at("point"));
        // Shop lights and street lamps start switched off, which matches the daylight that the
        // scene opens with.
        shopLights->SetActive(false);

        GameObject* posts = Child("StreetLampPosts", lighting);
        k = 0;
        for (const json& p : l.at("nightLights")) {
            const Vector3 at = Vec3(p, "a light position");
            // The post runs from the ground up to the lamp: a light at y = 4 gets a post 4 tall
            // centred at 2. It is solid, so nothing walks through it.
            Box("StreetLampPost_" + std::to_string(k++), posts, {at.x, at.y * 0.5f, at.z}, {0.15f, at.y, 0.15f},
                MaterialNamed("LampPost"), shopModelLayer_, true);
        }
        GameObject* night = Child(cardgame::kNightLights, lighting);
        PointLights(night, "StreetLamp_", l.at("nightLights"), l.at("street"));
        night->SetActive(false);
    }

    void BuildCamera() {
        const json& c = data_.at("camera");
        // An overview camera with its own listener. BuildCardGameScene finds it by this name and
        // switches it off once the player has been built; without a player it stays as the view.
        GameObject* g = Root(cardgame::kMainCamera);
        g->set_tag("MainCamera");
        g->transform().set_position(Vec3(c.at("position"), "the camera position"));
        g->transform().set_eulerAngles(Vec3(c.at("euler"), "the camera rotation"));
        auto* camera = g->AddComponent<engine::Camera>();
        camera->set_fieldOfView(Num(c, "fieldOfView"));
        camera->set_nearClipPlane(Num(c, "near"));
        camera->set_farClipPlane(Num(c, "far"));
        g->AddComponent<engine::AudioListener>();
    }

    // Borrowed, not copied: the parsed JSON has to outlive the builder.
    const json& data_;
    std::map<std::string, std::shared_ptr<Material>> materials_;
    int groundLayer_ = 0, shopModelLayer_ = 0, glassLayer_ = 0;
    int validLayer_ = 0, warehouseValidLayer_ = 0, blockedLayer_ = 0;
    float wallHeight_ = 0.0f, wallThickness_ = 0.0f;
};

}  // namespace


// =====================================================================
// The shop's managers, screens and day clock: what a new or loaded game
// needs in the scene besides the building and the player.
// =====================================================================
namespace {

// Depth first over the scene, the first object of that name.
GameObject* FindNamed(engine::Scene& scene, const std::string& name) {
    // Children are pushed in reverse so that they are popped in scene order, which makes the
    // result predictable when a name occurs twice: a parent comes before its children, and an
    // earlier sibling's whole branch before the next sibling. Returns null when nothing matches,
    // and the callers have to expect that.
    std::vector<Transform*> stack;
    for (GameObject* root : scene.GetRootGameObjects()) stack.push_back(&root->transform());
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().name() == name) return &t->gameObject();
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// A null object gives an empty list, so a group that was not found leaves the day clock without
// those lights instead of failing.
template <class T>
std::vector<engine::Ref<T>> ComponentsUnder(GameObject* g) {
    std::vector<engine::Ref<T>> refs;
    if (!g) return refs;
    std::vector<T*> found;
    g->GetComponentsInChildren<T>(found, true);
    for (T* c : found) refs.emplace_back(c);
    return refs;
}

std::shared_ptr<Material> SkyOf(const Color& sky, const Color& horizon, const Color& ground, const Color& ambient) {
    auto m = std::make_shared<Material>("Skybox");
    m->SetColor("_SkyColor", sky);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_GroundColor", ground);
    m->SetColor("_AmbientColor", ambient);
    return m;
}

// The day clock on the scene's lighting. Built inactive so it takes the
// bases of the lights and materials from the finished rig when it wakes.
void BuildDayClock(engine::Scene& scene) {
    GameObject* rig = GameObject::Create("DayCycle");
    rig->SetActive(false);
    auto* sky = rig->AddComponent<engine::SkyBlender>();
    // The skies are in the order of the day: blue daylight, orange evening, dark night. The two
    // wait and two fade times set below belong to the two changes between these three.
    sky->skyMaterials = {
        SkyOf({0.36f, 0.56f, 0.86f, 1.0f}, {0.75f, 0.85f, 0.95f, 1.0f}, {0.35f, 0.33f, 0.3f, 1.0f},
              {0.55f, 0.6f, 0.68f, 1.0f}),
        SkyOf({0.45f, 0.35f, 0.55f, 1.0f}, {0.98f, 0.6f, 0.35f, 1.0f}, {0.3f, 0.22f, 0.2f, 1.0f},
              {0.5f, 0.4f, 0.38f, 1.0f}),
        SkyOf({0.02f, 0.03f, 0.08f, 1.0f}, {0.08f, 0.1f, 0.2f, 1.0f}, {0.03f, 0.03f, 0.04f, 1.0f},
              {0.12f, 0.13f, 0.2f, 1.0f}),
    };

    auto* clock = rig->AddComponent<DayTimeManager>();
    clock->skyBlender = sky;
    clock->daylightObject = FindNamed(scene, cardgame::kDaylight);
    clock->shopLightObject = FindNamed(scene, cardgame::kShopLights);
    clock->nightObject = FindNamed(scene, cardgame::kNightLights);
    if (GameObject* sun = FindNamed(scene, cardgame::kSun)) clock->sunTransform = &sun->transform();
    if (GameObject* pose = FindNamed(scene, cardgame::kSunStartPose)) clock->sunStartPose = &pose->transform();
    if (GameObject* pose = FindNamed(scene, cardgame::kSunEndPose)) clock->sunEndPose = &pose->transform();
    // The sun first (it casts the shadows), then the sky fill.
    for (const char* name : {cardgame::kSun, "DaylightFill"})
        if (GameObject* g = FindNamed(scene, name))
            if (auto* light = g->GetComponent<engine::Light>()) clock->sunLights.emplace_back(light);
    // Reads the light group from the clock itself, so shopLightObject has to be assigned before
    // this line.
    clock->dimmedLightsA = ComponentsUnder<engine::Light>(clock->shopLightObject.Get());
    clock->dimmedLightsB = ComponentsUnder<engine::Light>(FindNamed(scene, cardgame::kWarehouseLights));
    if (GameObject* panel = FindNamed(scene, "LampPanel_0"))
        if (auto* renderer = panel->GetComponent<engine::MeshRenderer>())
            if (std::shared_ptr<Material> lamp = renderer->sharedMaterial()) {
                // One panel is enough, because every lamp panel was built with the same shared
                // "Lamp" material; changing it lights or darkens them all. The emission colour is
                // read here, before the rig wakes, as the base to fade from.
                clock->lightMaterials = {lamp};
                clock->emissionMaterial = lamp;
                if (lamp->HasProperty("_EmissionColor")) clock->emissionBaseColor = lamp->GetColor("_EmissionColor");
            }
    // Game minutes: the evening sky from 15:00 to 17:00 and the night sky
    // from 18:00 to 19:30; the evening light fade 16:00-18:00, the night
    // fade 18:30-20:00; the sun at half strength in the evening and a
    // quarter of that at night.
    clock->skyWaitTimes = {420.0f, 60.0f};
    // Waits and fades alternate. Counted from 8:00, 420 minutes lead to 15:00, the fade of 120 to
    // 17:00, the wait of 60 to 18:00 and the fade of 90 to 19:30.
    clock->fadeDurations = {120.0f, 90.0f};
    clock->sunFadeFactors = {0.5f, 0.25f};
    rig->SetActive(true);
}

// A screen canvas (with its event system) and the screens of the game:
// pause menu, save-slot screen, settings, warning popup, confirm dialog;
// and the loading screen (kept from the title when the game came that way).
ConfirmDialog* BuildShopScreens() {
    // Makes one canvas for the shop's screens, laid out for 1920 by 1080 and scaled to the real
    // screen. The confirm dialog is returned because the player needs a reference to it. The
    // loading screen is built without this canvas as its parent.
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvasObject = GameObject::Create("ShopCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(100);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1920.0f, 1080.0f});
    scaler->set_matchWidthOrHeight(0.5f);
    Transform* root = &canvasObject->transform();
    BuildPauseMenu(root);
    BuildLobbyForm(root);
    BuildSettingsScreen(root);
    ConfirmDialog* dialog = BuildConfirmDialog(root);
    BuildWarningPopup(root);
    BuildLoadingScreen();
    return dialog;
}

void BuildShopServices(engine::Scene& scene) {
    // The catalogue may already be loaded when the game comes from another scene, and is then
    // kept. If loading fails the error is logged and the build goes on.
    if (!GameDataCatalog::IsLoaded() && !GameDataCatalog::LoadDesignerData())
        engine::Log::Error("The shop scene has no designer data: its furniture and stock cannot be made");

    // The store first: its reset at creation comes before the registry joins.
    GameObject::Create("GameState")->AddComponent<GameState>();
    GameObject::Create("ShopObjectManager")->AddComponent<ShopObjectManager>();
    ShopObjectManager::InstallLayoutHook();
    GameObject::Create("ShopItemPool")->AddComponent<ShopItemPool>();
    auto* tags = GameObject::Create("PriceTagManager")->AddComponent<PriceTagManager>();
    ShopTemplates::InstallPriceTagTemplates(*tags);
    auto* delivery = GameObject::Create("RestockDeliveryManager")->AddComponent<RestockDeliveryManager>();
    // The points are taken in the order of their children, which is the order of the list in the
    // scene data.
    if (GameObject* points = FindNamed(scene, cardgame::kDeliveryPoints))
        for (Transform* point : points->transform().children()) delivery->deliveryPoints.emplace_back(point);

    BuildDayClock(scene);
    ConfirmDialog* dialog = BuildShopScreens();
    // The player has to exist by now, which is why BuildCardGameScene builds it before the
    // services. Without a player the dialog is built but handed to nobody.
    if (PlayerController* player = engine::FindObjectOfType<PlayerController>()) player->confirmDialog = dialog;
}

}  // namespace
// =====================================================================

// =====================================================================
// The shop's fixtures: the room-expansion walls and their manager, the
// open/closed sign, the light switch, the warehouse light switch (a flip
// sign) and the cleanser info panel.
// =====================================================================
namespace {

// An object the player can aim at and click: a trigger box on "ShopModel"
// (the aiming rays see triggers; nothing bumps into a sign on the wall).
GameObject* Clickable(const std::string& name, Transform* parent, const Vector3& position, const Vector3& size) {
    // The size goes to the collider and the object keeps a scale of 1, so the faces and boards put
    // under it can be given in real units. The position is in world space, even with a parent.
    GameObject* g = GameObject::Create(name, parent);
    g->set_layer(engine::LayerMask::NameToLayer("ShopModel"));
    g->transform().set_position(position);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(true);
    return g;
}

// The wall group sinks into the floor while it is unlocked.
ExpansionWallPiece* MakeWallPiece(GameObject* wall) {
    // Null for a wall that was not found; the callers then leave it out of their lists.
    if (!wall) return nullptr;
    // The wall must sink by at least its own height to vanish, so the tallest segment decides,
    // with 3 as the least. Segments 3.2 high move the group from 0 to -3.2, which brings their top
    // to floor level.
    float height = 3.0f;
    for (Transform* segment : wall->transform().children()) height = std::max(height, segment->localScale().y);
    auto clip = std::make_shared<engine::AnimationClip>("WallUnlock");
    clip->AddLocalPosition(
        "", {{0.0f, engine::Vector3Zero()}, {ExpansionWallPiece::kUnlockSeconds, Vector3(0.0f, -height, 0.0f)}});
    auto* anim = wall->AddComponent<engine::Animation>();
    // The wall must stay up until its room is unlocked, so the clip may not start by itself.
    anim->playAutomatically = false;
    anim->AddClip(clip);
    auto* piece = wall->AddComponent<ExpansionWallPiece>();
    piece->unlockAnimation = anim;
    return piece;
}

// A flip of `board` about its vertical axis: edge-on at the face change.
std::shared_ptr<engine::AnimationClip> FlipClip(const std::string& board, float faceChange) {
    // The board turns to 90 degrees and back to 0 rather than on to 180, so it ends as it began
    // and the clip can be played again for the next flip. With a face change at 0.2 seconds the
    // flip takes 0.4. The caller passes the sign's own delay, which keeps the swap of faces at the
    // moment the board is edge-on.
    auto clip = std::make_shared<engine::AnimationClip>("Flip");
    clip->AddLocalEulerAngles(
        board,
        {{0.0f, {0.0f, 0.0f, 0.0f}}, {faceChange, {0.0f, 90.0f, 0.0f}}, {faceChange * 2.0f, {0.0f, 0.0f, 0.0f}}});
    return clip;
}

void BuildRoomExpansions(engine::Scene& scene) {
    GameObject* g = GameObject::Create("RoomExpansionManager");
    // Inactive while the lists are filled, so the manager finds them complete when it wakes at the
    // end of this function.
    g->SetActive(false);
    auto* manager = g->AddComponent<RoomExpansionManager>();
    // Walls are added by room index. BuildRooms has made sure that each of these names exists, so
    // a position in the list is the index of its room.
    for (int i = 0; i < cardgame::kShopRoomCount; ++i)
        if (ExpansionWallPiece* piece = MakeWallPiece(FindNamed(scene, cardgame::ShopRoomWallName(i))))
            manager->shopWallPieces.emplace_back(piece);
    for (int i = 0; i < cardgame::kWarehouseRoomCount; ++i)
        if (ExpansionWallPiece* piece = MakeWallPiece(FindNamed(scene, cardgame::WarehouseRoomWallName(i))))
            manager->warehouseWallPieces.emplace_back(piece);
    if (GameObject* doors = FindNamed(scene, cardgame::kGlassDoors))
        for (Transform* door : doors->transform().children()) manager->gGates.emplace_back(&door->gameObject());
    if (GameObject* locked = FindNamed(scene, cardgame::kWarehouseLockedObjects))
        manager->lockedWarehouseObjects.emplace_back(locked);
    if (GameObject* unlocked = FindNamed(scene, cardgame::kWarehouseUnlockedObjects))
        manager->unlockedWarehouseObjects.emplace_back(unlocked);
    manager->warehouseObject = FindNamed(scene, cardgame::kWarehouseObject);
    manager->warehouseSwitchObject = FindNamed(scene, cardgame::kWarehouseLights);
    g->SetActive(true);
}

// The warehouse's light switch plate becomes the flip sign of its lights.
void BuildWarehouseSwitch(engine::Scene& scene) {
    // Works on the plate that BuildWarehouse left under the switched-off warehouse object;
    // FindNamed walks through all children, whether active or not.
    GameObject* plate = FindNamed(scene, "WarehouseLightSwitch");
    if (!plate) return;
    plate->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
    // Children under a unit box scaled to the plate: sizes in plate units.
    Transform& t = plate->transform();
    // The plate is scaled to 0.1 by 0.15 by 0.03, so a lever part of 0.3 by 0.3 is really 3 by 4.5
    // cm. At z = -0.6 with depth 0.4 it reaches to -0.8, while the plate's face is at -0.5, so it
    // stands out 9 mm.
    GameObject* lever = GameObject::Create("Lever", &t);
    // Set before the two lever parts are made, since FlatBox copies the layer of its parent.
    lever->set_layer(plate->layer());
    GameObject* on = cardgame::FlatBox("LeverUp", lever->transform(), {0.0f, 0.2f, -0.6f}, {0.3f, 0.3f, 0.4f},
                                       Color(0.95f, 0.95f, 0.9f, 1.0f));
    GameObject* off = cardgame::FlatBox("LeverDown", lever->transform(), {0.0f, -0.2f, -0.6f}, {0.3f, 0.3f, 0.4f},
                                        Color(0.35f, 0.35f, 0.38f, 1.0f));
    auto* anim = plate->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(FlipClip("Lever", FlipToggleSign::kFaceChangeDelay));
    auto* sign = plate->AddComponent<FlipToggleSign>();
    sign->flipAnimation = anim;
    sign->onObject = on;
    sign->offObject = off;
}

void BuildShopOpenSign(const Vector3& door) {
    // Hung inside the shop, 2.55 to the side of the door point and 0.16 in front of it, at 1.7
    // above the floor. The offsets are fixed numbers, so they have to be revisited if the front
    // wall or its windows change in the data.
    GameObject* root = Clickable("ShopOpenSign", nullptr, {door.x + 2.55f, 1.7f, door.z - 0.16f}, {0.6f, 0.35f, 0.04f});
    GameObject* board = GameObject::Create("Board", &root->transform());
    board->set_layer(root->layer());
    // The two faces fill exactly the same space, so just one of them may be visible at a time. The
    // sign chooses which.
    GameObject* open = cardgame::FlatBox("OpenFace", board->transform(), engine::Vector3Zero(), {0.56f, 0.3f, 0.02f},
                                         Color(0.2f, 0.75f, 0.3f, 1.0f));
    GameObject* closed = cardgame::FlatBox("ClosedFace", board->transform(), engine::Vector3Zero(),
                                           {0.56f, 0.3f, 0.02f}, Color(0.8f, 0.2f, 0.15f, 1.0f));
    auto* anim = root->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(FlipClip("Board", ShopOpenSign::kFaceChangeDelay));
    auto* sign = root->AddComponent<ShopOpenSign>();
    sign->flipAnimation = anim;
    sign->openObject = open;
    sign->closedObject = closed;
    // Shows the right face straight away instead of both. It has to follow the assignment of the
    // two faces above.
    sign->RefreshVisual();
}

void BuildLightSwitch(const Vector3& door) {
    GameObject* root =
        Clickable("ShopLightSwitch", nullptr, {door.x - 1.35f, 1.3f, door.z - 0.12f}, {0.1f, 0.15f, 0.04f});
    cardgame::FlatBox("Plate", root->transform(), engine::Vector3Zero(), {0.1f, 0.15f, 0.02f},
                      Color(0.95f, 0.95f, 0.92f, 1.0f));
    root->AddComponent<LightSwitch>();
}

// Needs the building and the player in the scene: walls and switch plate are found by name, and
// the cleanser panel is given the player's camera. Without a door point the sign and the switch
// are placed around the origin.
void BuildShopFixtures(engine::Scene& scene) {
    BuildRoomExpansions(scene);
    BuildWarehouseSwitch(scene);
    const GameObject* doorPoint = FindNamed(scene, cardgame::kShopDoorPoint);
    const Vector3 door = doorPoint ? doorPoint->transform().position() : engine::Vector3Zero();
    BuildShopOpenSign(door);
    BuildLightSwitch(door);
    // Stays null when there is no player or it has no camera, and the panel is then built without
    // an eye.
    Transform* eye = nullptr;
    if (PlayerController* player = engine::FindObjectOfType<PlayerController>())
        if (engine::Camera* camera = player->playerCamera.Get()) eye = &camera->transform();
    BuildAutoCleanserInfoPanel(nullptr, eye);
}

}  // namespace
// =====================================================================

// =====================================================================
// Navigation: one mesh over the floor of the whole lot (the shop, the
// warehouse and the street; walls, windows and fittings take room) and the
// portal of the shop's doorway, which every path through it touches. The
// mesh is baked when the scene starts and again by the room-expansion
// manager whenever a wall or the warehouse door comes or goes.
// =====================================================================
namespace {

// The portal's box, about the doorway point (which lies on the floor in the
// middle of the front wall): the doorway's width, from below the floor to
// above the door, and a little deeper than the wall.
constexpr float kDoorPortalCenterHeight = 1.0f;
// Centred 1 above the floor and 3 high, the box reaches from -0.5 to 2.5, so a path point lying
// slightly above or below the floor still falls inside.
const Vector3 kDoorPortalSize{2.0f, 3.0f, 0.3f};

// Must run after BuildShopFixtures, since the surface is handed to the room-expansion manager made
// there. Without that reference the manager would have no mesh to bake again when a wall opens.
void BuildShopNavigation(engine::Scene& scene) {
    GameObject* navigation = GameObject::Create(cardgame::kShopNavigation);
    // The default layers are the building's: the floor slab on "Ground",
    // walls, panes and fittings on "ShopModel", "Glass" and "Obstacles".
    auto* surface = navigation->AddComponent<engine::NavMeshSurface>();
    // The portal is moved to the doorway point itself, and its box is raised through the centre. A
    // missing point costs the portal alone; the mesh surface is still made.
    if (const GameObject* doorPoint = FindNamed(scene, cardgame::kShopDoorPoint)) {
        GameObject* portalObject = GameObject::Create(cardgame::kShopDoorPortal, &navigation->transform());
        portalObject->transform().set_position(doorPoint->transform().position());
        auto* portal = portalObject->AddComponent<engine::NavPortal>();
        portal->set_center({0.0f, kDoorPortalCenterHeight, 0.0f});
        portal->set_size(kDoorPortalSize);
    } else {
        engine::Log::Warning("The shop scene has no door point: paths through the doorway carry no portal point");
    }
    if (auto* rooms = engine::FindObjectOfType<RoomExpansionManager>()) rooms->navMeshSurface = surface;
}

}  // namespace
// =====================================================================

bool BuildCardGameSceneFromFile(const std::string& path) {
    // Returns false for a file that cannot be read, parsed or built, with the reason logged;
    // exceptions derived from std::exception do not reach the caller. On success the objects
    // simply stay in the scene.
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("Scene data '{}' couldn't be read: {}", path, error);
        return false;
    }
    // Declared outside the try block because the builder, and its list of roots with it, is
    // already gone when the outer handler runs. The inner handler copies the list and throws
    // again. A parse error or a failed constructor leaves it empty.
    std::vector<GameObject*> made;
    try {
        const json data = json::parse(*text);
        SceneBuilder builder(data);
        try {
            builder.Build();
        } catch (...) {
            made = builder.roots;
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        for (GameObject* g : made) engine::Destroy(g);
        engine::Log::Errorf("Scene data '{}' couldn't be used: {}", path, e.what());
        return false;
    }
}

// Tells whether a file has the right top-level entries, without creating objects. It does not look
// inside them, so a wrong wall or colour is found only when the scene is built.
bool CheckCardGameSceneFile(const std::string& path) {
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("Scene data '{}' couldn't be read: {}", path, error);
        return false;
    }
    // With exceptions turned off, broken text gives a discarded value, which is tested next
    // together with the case of valid JSON that is not an object, such as a bare list.
    const json data = json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Log::Errorf("Scene data '{}' couldn't be used: it is not a JSON object", path);
        return false;
    }
    enum class Kind { Number, Object, List };
    struct Entry {
        const char* key;
        Kind kind;
    };
    static constexpr Entry kEntries[] = {
        {"wallHeight", Kind::Number},   {"wallThickness", Kind::Number}, {"building", Kind::Object},
        {"materials", Kind::Object},    {"floorSlab", Kind::Object},     {"floorTiles", Kind::List},
        {"ceiling", Kind::Object},      {"walls", Kind::List},           {"shopDoor", Kind::Object},
        {"baseShop", Kind::Object},     {"blockedAreas", Kind::List},    {"shopRooms", Kind::List},
        {"glassDoors", Kind::List},     {"baseWarehouse", Kind::Object}, {"warehouseDoor", Kind::Object},
        {"warehouseRooms", Kind::List}, {"points", Kind::Object},        {"lights", Kind::Object},
        {"camera", Kind::Object},
    };
    for (const Entry& e : kEntries) {
        const char* want = e.kind == Kind::Number ? "a number" : e.kind == Kind::Object ? "an object" : "a list";
        // A missing entry and one of the wrong kind get different messages: a "walls" entry
        // written as an object is reported as "must be a list". Checking stops at the first entry
        // that fails.
        const auto it = data.find(e.key);
        const bool ok = it != data.end() && (e.kind == Kind::Number   ? it->is_number()
                                             : e.kind == Kind::Object ? it->is_object()
                                                                      : it->is_array());
        if (!ok) {
            engine::Log::Errorf("Scene data '{}' couldn't be used: entry '{}' {}", path, e.key,
                                it == data.end() ? "is missing" : std::string("must be ") + want);
            return false;
        }
    }
    return true;
}

// The second file is looked at only when the first passes, so with both wrong the log names the
// scene data first.
bool CheckSceneFiles(const std::string& contentFolder) {
    const std::string folder = engine::Paths::Join(contentFolder, "scenes");
    return CheckCardGameSceneFile(engine::Paths::Join(folder, "cardgame.json")) &&
           ShopObjectManager::CheckNewGameLayout(engine::Paths::Join(folder, "new_game_layout.json"));
}

// The order matters: the building comes first because the rest looks its parts up by name, the
// player before the services and fixtures that take references from it, and the fixtures before
// the navigation.
void BuildCardGameScene(engine::Scene& scene) {
    if (!BuildCardGameSceneFromFile(cardgame::DefaultDataPath())) {
        // The game cannot run without its shop: stop rather than leave the
        // player behind a loading screen that never ends.
        engine::Application::Quit();
        return;
    }
    // The player stands at the start point with its body turned to the left
    // wall; the look the player is given once the game is in place turns the
    // view a further 35 degrees left, so the first view looks across the shop
    // floor at the new game's shelves (the left wall's and the one before the
    // warehouse wall), away from the warehouse door. Its own camera (with the
    // listener) then takes over from the overview camera.
    constexpr float kPlayerStartYaw = -90.0f;
    bool playerBuilt = false;
    // The start point is searched under the "Points" root alone. When the data has none, no player
    // is built and the scene still goes on.
    for (GameObject* root : scene.GetRootGameObjects())
        if (Transform* start =
                root->name() == "Points" ? root->transform().Find(cardgame::kPlayerStartPoint) : nullptr) {
            BuildPlayer(start->position(), kPlayerStartYaw);
            playerBuilt = true;
        }
    // The overview camera is switched off only when a player has been built, since otherwise the
    // scene would be left without a view.
    if (playerBuilt)
        for (GameObject* root : scene.GetRootGameObjects())
            if (root->name() == cardgame::kMainCamera) root->SetActive(false);
    BuildShopServices(scene);
    // The dashed borders of the placement areas, shown while furniture is moved.
    DashLineOutline::CreateForPlacementAreas(scene);
    // Room walls, signs and switches. The expansion manager made here is the one that
    // BuildShopNavigation looks for on the next line.
    BuildShopFixtures(scene);
    BuildShopNavigation(scene);
    BuildShopPhone(scene);
    BuildShopCustomers(scene);
    BuildShopHud(scene);
    BuildShopStyles(scene);
    BuildShopCheckout(scene);
    BuildShopWorkers(scene);
    BuildPackOpening(scene);
    BuildShopAlbum(scene);
    BuildShopTrade(scene);
    BuildShopBundleScreen(scene);
    BuildScreenshotKey();
}
