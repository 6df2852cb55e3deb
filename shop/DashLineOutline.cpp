#include "shop/DashLineOutline.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "shop/ShopObjectManager.h"

namespace {

// The material instance of a side, also given to its partner.
std::shared_ptr<engine::Material> ShareInstance(engine::MeshRenderer* first, engine::MeshRenderer* second) {
    if (!first) return nullptr;
    std::shared_ptr<engine::Material> instance = first->material();
    if (second && instance) second->set_material(instance);
    return instance;
}

void SetWidthScale(engine::MeshRenderer* line, float scaleZ) {
    if (line) line->transform().set_localScale({1.0f, 1.0f, scaleZ});
}

// A 1 x 1 square on the xz plane facing up, its texture running along x.
std::shared_ptr<engine::Mesh> StripMesh() {
    auto mesh = std::make_shared<engine::Mesh>(*engine::PrimitiveMesh::Get(engine::PrimitiveType::Plane));
    mesh->set_name("PlacementOutlineStrip");
    std::vector<engine::Vector3> vertices = mesh->vertices();
    for (engine::Vector3& v : vertices) v *= 0.1f;  // the plane is 10 x 10
    mesh->set_vertices(std::move(vertices));
    return mesh;
}

// One dash and one gap.
std::shared_ptr<engine::Texture2D> DashTexture() {
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    texture->set_name("PlacementOutlineDash");
    texture->SetPixel(0, 0, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    texture->SetPixel(1, 0, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    texture->Apply();
    return texture;
}

// Every active placement area under root, in hierarchy order.
void CollectAreas(engine::Transform& root, int validLayer, int warehouseLayer, std::vector<engine::Transform*>& areas) {
    const engine::GameObject& g = root.gameObject();
    if (!g.activeSelf()) return;
    if (g.layer() == validLayer || g.layer() == warehouseLayer) areas.push_back(&root);
    for (engine::Transform* child : root.children()) CollectAreas(*child, validLayer, warehouseLayer, areas);
}

}  // namespace

void DashLineOutline::Awake() {
    materialX = ShareInstance(lineX1.Get(), lineX2.Get());
    materialZ = ShareInstance(lineZ1.Get(), lineZ2.Get());
    ShopObjectManager::AddPlacementOutline(this);
    gameObject().SetActive(false);

    const engine::Vector3 scale = transform().lossyScale();
    if (scale.x > 0.0f && scale.z > 0.0f) {
        if (materialX) materialX->set_mainTextureScale({tilingPerUnit * scale.x, 1.0f});
        SetWidthScale(lineX1.Get(), lineHalfWidth / scale.z * 2.0f);
        SetWidthScale(lineX2.Get(), lineHalfWidth / scale.z * 2.0f);
        if (materialZ) materialZ->set_mainTextureScale({tilingPerUnit * scale.z, 1.0f});
        SetWidthScale(lineZ1.Get(), lineHalfWidth / scale.x * 2.0f);
        SetWidthScale(lineZ2.Get(), lineHalfWidth / scale.x * 2.0f);
    }
}

DashLineOutline* DashLineOutline::CreateForArea(const engine::Transform& area, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(area.gameObject().name() + "_Outline", parent);
    root->SetActive(false);  // wired first, woken below
    root->transform().SetPositionAndRotation(area.position(), area.rotation());
    const engine::Vector3 size = area.lossyScale();
    root->transform().set_localScale({size.x, 1.0f, size.z});

    auto material = std::make_shared<engine::Material>("Unlit/Texture");
    material->set_name("PlacementOutline");
    material->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    material->set_mainTexture(DashTexture());
    material->set_renderQueue(engine::Material::kAlphaTestQueue);
    material->SetFloat("_DepthOffset", 2.0f);  // never fights the floor it lies on

    const std::shared_ptr<engine::Mesh> strip = StripMesh();
    auto side = [&](const std::string& name, const engine::Vector3& at, float yaw) {
        engine::GameObject* line = engine::GameObject::Create(name, &root->transform());
        line->transform().set_localPosition(at);
        line->transform().set_localEulerAngles({0.0f, yaw, 0.0f});
        line->AddComponent<engine::MeshFilter>()->set_sharedMesh(strip);
        auto* renderer = line->AddComponent<engine::MeshRenderer>();
        renderer->set_sharedMaterial(material);
        renderer->set_shadowCastingMode(engine::ShadowCastingMode::Off);
        return renderer;
    };
    // Strips lying just above the floor; a strip's length runs along its own x.
    constexpr float kLift = 0.01f;
    const float floorY = -area.position().y;  // the area straddles the floor (y = 0)
    auto* outline = root->AddComponent<DashLineOutline>();
    outline->lineX1 = side("LineX1", {0.0f, floorY + kLift, 0.5f}, 0.0f);
    outline->lineX2 = side("LineX2", {0.0f, floorY + kLift, -0.5f}, 0.0f);
    outline->lineZ1 = side("LineZ1", {0.5f, floorY + kLift, 0.0f}, 90.0f);
    outline->lineZ2 = side("LineZ2", {-0.5f, floorY + kLift, 0.0f}, 90.0f);
    // Awake (the materials, the registry's list) runs now, or, while a scene
    // is being built, once every object of the scene exists; then the outline
    // hides itself. Woken now it must be hidden from here: a hook cannot
    // switch off the object it is being woken on.
    root->SetActive(true);
    if (outline->awoken()) root->SetActive(false);
    return outline;
}

std::vector<DashLineOutline*> DashLineOutline::CreateForPlacementAreas(engine::Scene& scene) {
    const int validLayer = engine::LayerMask::NameToLayer("MoveStateValidArea");
    const int warehouseLayer = engine::LayerMask::NameToLayer("MoveStateValidWarehouseArea");
    // Collected first: each outline joins the hierarchy being walked.
    std::vector<engine::Transform*> areas;
    for (engine::GameObject* root : scene.GetRootGameObjects())
        CollectAreas(root->transform(), validLayer, warehouseLayer, areas);
    std::vector<DashLineOutline*> outlines;
    for (engine::Transform* area : areas) outlines.push_back(CreateForArea(*area, area->parent()));
    return outlines;
}
