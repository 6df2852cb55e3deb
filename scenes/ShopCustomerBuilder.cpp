// The shop's customers: the CustomerManager with its point lists (found in
// the scene's "Points"), the door points along the doorway, the male and
// female customer templates and the starting pool under "CustomerPool".
#include "scenes/ShopCustomerBuilder.h"

#include <memory>
#include <string>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathAgent.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "scenes/CardGameScene.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Customers in the pool when the shop opens (it grows when they are all out).
constexpr int kStartingPool = 8;
// The doorway is 2 m wide; door points every 0.15 m along its middle line
// put every crossing of it within 0.2 m of one.
constexpr float kDoorHalfWidth = 0.9f;
constexpr float kDoorPointSpacing = 0.15f;

std::shared_ptr<engine::Material> PartMaterial(const std::string& name, const engine::Color& color) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->set_name(name);
    m->set_color(color);
    return m;
}

GameObject* Part(const std::string& name, Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                 const Vector3& localPosition, const Vector3& scale, std::shared_ptr<engine::Material> material) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().set_localPosition(localPosition);
    g->transform().set_localScale(scale);
    g->AddComponent<engine::MeshFilter>()->set_sharedMesh(std::move(mesh));
    g->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
    return g;
}

GameObject* Point(const std::string& name, Transform& parent, const Vector3& localPosition) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().set_localPosition(localPosition);
    return g;
}

engine::ParticleSystem* Effect(const std::string& name, Transform& parent, const engine::Color& color) {
    GameObject* g = Point(name, parent, {0.0f, 1.2f, 0.0f});
    g->transform().set_localEulerAngles({-90.0f, 0.0f, 0.0f});  // particles rise
    auto* particles = g->AddComponent<engine::ParticleSystem>();
    particles->main().startColor = color;
    particles->main().startSpeed = 0.4f;
    particles->main().startSize = 0.12f;
    particles->main().startLifetime = 1.5f;
    particles->main().maxParticles = 40;
    particles->emission().rateOverTime = 12.0f;
    g->SetActive(false);
    return particles;
}

// One customer: the agent, its path agent and its rigid model.
GameObject* MakeCustomer(bool isFemale) {
    GameObject* root = GameObject::Create(isFemale ? "FemaleCustomer" : "Customer");
    auto* agent = root->AddComponent<engine::PathAgent>();
    auto* shopper = root->AddComponent<Shopper>();
    shopper->isFemale = isFemale;
    shopper->pathAgent = agent;
    shopper->defaultEndModifier = {engine::PathAdjust::SnapToMesh, engine::PathAdjust::SnapToMesh};
    shopper->queueEndModifier = {engine::PathAdjust::Exact, engine::PathAdjust::Exact};

    Transform& t = root->transform();
    const engine::Color clothes = isFemale ? engine::Color(0.75f, 0.3f, 0.45f, 1.0f) : engine::Color(0.25f, 0.4f, 0.7f, 1.0f);
    auto body = PartMaterial("CustomerClothes", clothes);
    auto skin = PartMaterial("CustomerSkin", engine::Color(0.93f, 0.78f, 0.65f, 1.0f));
    auto legs = PartMaterial("CustomerTrousers", engine::Color(0.2f, 0.2f, 0.25f, 1.0f));
    Part("Legs", t, engine::PrimitiveMesh::Cube(), {0.0f, 0.45f, 0.0f}, {0.32f, 0.9f, 0.2f}, legs);
    Part("Torso", t, engine::PrimitiveMesh::Capsule(), {0.0f, 1.2f, 0.0f}, {0.42f, 0.35f, 0.26f}, body);
    Part("Head", t, engine::PrimitiveMesh::Sphere(), {0.0f, 1.62f, 0.0f}, {0.24f, 0.27f, 0.24f}, skin);

    GameObject* bag = Point("BagPoint", t, {0.28f, 0.85f, 0.05f});
    Part("Bag", bag->transform(), engine::PrimitiveMesh::Cube(), engine::Vector3Zero(), {0.08f, 0.3f, 0.3f},
         PartMaterial("CustomerBag", engine::Color(0.85f, 0.8f, 0.6f, 1.0f)));
    bag->SetActive(false);
    shopper->bagPoint = &bag->transform();
    shopper->m_PlayerLookAtTarget = &Point("LookAtTarget", t, {0.0f, 1.6f, 0.0f})->transform();
    shopper->stinkEffect = &Effect("StinkEffect", t, engine::Color(0.45f, 0.6f, 0.2f, 1.0f))->gameObject();
    shopper->cleanedEffect = &Effect("CleanedEffect", t, engine::Color(0.7f, 0.9f, 1.0f, 1.0f))->gameObject();
    GameObject* mark = Part("ExclaimationMesh", t, engine::PrimitiveMesh::Cube(), {0.0f, 2.05f, 0.0f},
                            {0.06f, 0.25f, 0.06f}, PartMaterial("CustomerMark", engine::Color(1.0f, 0.8f, 0.1f, 1.0f)));
    mark->SetActive(false);
    shopper->m_ExclaimationMesh = mark;
    GameObject* interact = Point("InteractCollider", t, {0.0f, 1.0f, 0.0f});
    interact->SetActive(false);
    shopper->m_InteractCollider = interact;
    for (const char* name : {"PlayPropA", "PlayPropB"}) {
        GameObject* prop = Point(name, t, {0.0f, 1.0f, 0.25f});
        prop->SetActive(false);
        (name[8] == 'A' ? shopper->playPropA : shopper->playPropB) = prop;
    }
    return root;
}

Transform* FindPoint(engine::Scene& scene, const std::string& name) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "Points")
            if (Transform* t = root->transform().Find(name)) return t;
    return nullptr;
}

std::vector<engine::Ref<Transform>> PointList(engine::Scene& scene, const std::string& name) {
    std::vector<engine::Ref<Transform>> points;
    if (Transform* group = FindPoint(scene, name))
        for (Transform* child : group->children()) points.emplace_back(child);
    if (points.empty()) engine::Log::Errorf("data/scenes/cardgame.json: the point list \"{}\" is missing or empty", name);
    return points;
}

}  // namespace

void BuildShopCustomers(engine::Scene& scene) {
    GameObject* g = GameObject::Create("CustomerManager");
    g->SetActive(false);
    auto* manager = g->AddComponent<CustomerManager>();
    manager->maleTemplate = engine::Template("Customer", [] { return MakeCustomer(false); });
    manager->femaleTemplate = engine::Template("FemaleCustomer", [] { return MakeCustomer(true); });
    manager->exitPoints = PointList(scene, cardgame::kCustomerExitPoints);
    manager->outsideWaitPoints = PointList(scene, cardgame::kCustomerOutsideWaitPoints);
    manager->insideWanderPoints = PointList(scene, cardgame::kCustomerInsideWanderPoints);

    if (Transform* door = FindPoint(scene, cardgame::kShopDoorPoint)) {
        manager->doorPoint = door;
        GameObject* line = GameObject::Create("ShopDoorLine", &g->transform());
        line->transform().SetPositionAndRotation(door->position(), door->rotation());
        int k = 0;
        for (float x = -kDoorHalfWidth; x <= kDoorHalfWidth + 1e-4f; x += kDoorPointSpacing)
            manager->extraDoorPoints.emplace_back(
                &Point("ShopDoorLinePoint_" + std::to_string(k++), line->transform(), {x, 0.0f, 0.0f})->transform());
    } else {
        engine::Log::Errorf("data/scenes/cardgame.json: no \"{}\"; customers cannot tell inside from outside",
                            cardgame::kShopDoorPoint);
    }

    GameObject* pool = GameObject::Create("CustomerPool");
    manager->poolRoot = &pool->transform();
    for (int i = 0; i < kStartingPool; ++i) {
        const bool isFemale = i % 3 == 2;
        GameObject* customer = MakeCustomer(isFemale);
        customer->transform().SetParent(&pool->transform(), false);
        customer->set_name((isFemale ? "FemaleCustomer" : "Customer") + std::to_string(manager->nameCounter++));
    }
    g->SetActive(true);
}
