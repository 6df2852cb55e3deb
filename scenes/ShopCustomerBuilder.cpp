// The shop's customers: the CustomerManager with its point lists (found in
// the scene's "Points"), the door points along the doorway, the male and
// female customer templates and the starting pool under "CustomerPool".
// Every customer model is a named bone skeleton with a body from
// data/customer_looks.json (kept once, switched off, under
// "CustomerBodyLibrary"), dressed by a CharacterCustomizer from the look
// presets (data/CharacterCustomizer.json, data/character_parts.json).
#include "scenes/ShopCustomerBuilder.h"

#include <memory>
#include <string>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/CharacterInteractProxy.h"
#include "agents/CharacterRandomModel.h"
#include "agents/CharacterCustomizer.h"
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/SkinnedMeshRenderer.h"
#include "core/GameState.h"
#include "engine/anim/Animator.h"
#include "engine/io/File.h"
#include "checkout/CounterScreenTemplates.h"
#include "checkout/CustomerPaymentObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "scenes/CardGameScene.h"
#include "scenes/CharacterModelBuilder.h"
#include "scenes/CharacterLookBuilder.h"
#include "shop/GameDataCatalog.h"

using character_model::BuildSkeleton;
using character_model::FlatMaterial;
using character_model::Part;
using character_model::Point;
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

// Every effect starts switched off and hangs 1.2 m above its parent's origin. Callers keep the
// object around the particle system, since that is what has to be switched on to show the effect.
engine::ParticleSystem* Effect(const std::string& name, Transform& parent, const engine::Color& color) {
    GameObject* g = Point(name, parent, {0.0f, 1.2f, 0.0f});
    g->transform().set_localEulerAngles({-90.0f, 0.0f, 0.0f});  // particles rise
    auto* particles = g->AddComponent<engine::ParticleSystem>();
    particles->main().startColor = color;
    particles->main().startSpeed = 0.4f;
    particles->main().startSize = 0.12f;
    particles->main().startLifetime = 1.5f;
    particles->main().maxParticles = 40;
    // At 12 particles a second, each living 1.5 s, about 18 are alive at once, well below the
    // limit of 40. Raising the rate or lifetime past that limit would thin the effect out.
    particles->emission().rateOverTime = 12.0f;
    g->SetActive(false);
    return particles;
}

using json = nlohmann::json;

// Names are matched exactly, capitals included. An unknown one throws, which makes LoadLooks drop
// the whole look file, not just the one part.
std::shared_ptr<engine::Mesh> ShapeMesh(const std::string& shape) {
    if (shape == "Cube") return engine::PrimitiveMesh::Cube();
    if (shape == "Sphere") return engine::PrimitiveMesh::Sphere();
    if (shape == "Capsule") return engine::PrimitiveMesh::Capsule();
    if (shape == "Cylinder") return engine::PrimitiveMesh::Cylinder();
    throw std::runtime_error("unknown shape \"" + shape + "\"");
}

// `where` goes into the error text so the wrong entry can be found in the file. A string among the
// three values also throws, but with the JSON library's own message.
Vector3 Vec(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(where + " must be three numbers");
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

struct BeardSpec {
    std::shared_ptr<engine::Mesh> mesh;
    Vector3 position, scale;
    std::shared_ptr<engine::Material> material;
};

// The looks of one sex.
struct LookSet {
    // Created with the set, so the pointer is not null in a fresh LookSet; the list inside stays
    // empty until ReadLooks fills it.
    std::shared_ptr<scrObj_Customer> bodies = std::make_shared<scrObj_Customer>();
    // A customer entry's `hairs` are indexes into this list, so reordering the meshes in the file
    // changes which hair the entries mean.
    std::vector<std::shared_ptr<engine::Mesh>> hairMeshes;
    std::shared_ptr<engine::Material> hairMaterial;
    std::vector<std::shared_ptr<engine::Material>> hatMaterials;
    std::vector<BeardSpec> beards;
};

struct CustomerLooks {
    LookSet male, female;
};

std::string LooksPath() { return GameDataCatalog::DefaultFolder() + "/customer_looks.json"; }

// Reads the look file and builds the body templates under `library`; throws
// with the entry that is wrong.
CustomerLooks ReadLooks(const json& doc, Transform& library) {
    // The order of the steps matters: materials come first, then the bodies that name them, then
    // the two sexes, which name both. Each step looks names up in what the earlier ones stored,
    // and at() throws for a key that is absent.
    CustomerLooks looks;
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    for (auto& [name, rgb] : doc.at("materials").items()) {
        // Vec is reused to read a colour: x, y and z stand for red, green and blue, and alpha is
        // fixed at 1.
        const Vector3 c = Vec(rgb, "materials." + name);
        materials[name] = FlatMaterial(name, engine::Color(c.x, c.y, c.z, 1.0f));
    }
    // Everything that names the same material gets the same Material object through a shared
    // pointer, not a copy. An unknown name throws with the entry that asked for it.
    auto material = [&](const json& name, const std::string& where) {
        auto it = materials.find(name.get<std::string>());
        if (it == materials.end())
            throw std::runtime_error(where + ": no material \"" + name.get<std::string>() + "\"");
        return it->second;
    };
    std::map<std::string, engine::Ref<GameObject>> bodies;
    for (const json& b : doc.at("bodies")) {
        const std::string name = b.at("name").get<std::string>();
        const std::string where = "bodies." + name;
        GameObject* root = GameObject::Create("Body_" + name, &library);
        // Each body template has a full skeleton of its own. DressBody later uses the names of
        // these bones to find the matching ones on a customer's skeleton.
        std::map<std::string, Transform*> bones = BuildSkeleton(root->transform());
        GameObject* holder = GameObject::Create("Body", &root->transform());
        auto* renderer = holder->AddComponent<SkinnedMeshRenderer>();
        renderer->rootBone = bones.at("Hips");
        // The order of this list counts, because a part gives its bone as an index into it. With
        // the bones "Hips" and "Chest" listed in that order, a part with bone 1 hangs on the
        // chest.
        for (const json& bone : b.at("bones")) {
            auto it = bones.find(bone.get<std::string>());
            if (it == bones.end()) throw std::runtime_error(where + ": no bone \"" + bone.get<std::string>() + "\"");
            renderer->bones.emplace_back(it->second);
        }
        for (const json& m : b.at("materials")) renderer->sharedMaterials.push_back(material(m, where));
        auto mesh = std::make_shared<BodyMesh>();
        mesh->name = name;
        int k = 0;
        for (const json& p : b.at("parts")) {
            const std::string at = where + ".parts[" + std::to_string(k++) + "]";
            BodyPart part;
            part.bone = p.at("bone").get<int>();
            part.material = p.at("material").get<int>();
            // Both indexes are checked against the lists filled above, so bones and materials have
            // to be read before the parts. With three materials, 0 to 2 pass and 3 throws.
            if (part.bone < 0 || part.bone >= static_cast<int>(renderer->bones.size()))
                throw std::runtime_error(at + ": bone index out of range");
            if (part.material < 0 || part.material >= static_cast<int>(renderer->sharedMaterials.size()))
                throw std::runtime_error(at + ": material index out of range");
            part.mesh = ShapeMesh(p.at("shape").get<std::string>());
            part.position = Vec(p.at("position"), at + ".position");
            part.scale = Vec(p.at("scale"), at + ".scale");
            mesh->parts.push_back(part);
        }
        renderer->sharedMesh = mesh;
        // A second body with the same name replaces the first in this map, so customers that name
        // it get the later one.
        bodies[name] = root;
    }
    for (const char* sex : {"male", "female"}) {
        const json& s = doc.at(sex);
        LookSet& set = std::string(sex) == "male" ? looks.male : looks.female;
        // Read before the customers, whose hair indexes are checked against the length of this
        // list.
        for (const json& h : s.at("hairMeshes")) set.hairMeshes.push_back(ShapeMesh(h.get<std::string>()));
        const json& hairMaterials = s.at("hairMaterials");
        // Only the first hair material is used. The check gives an empty list an error text that
        // names the sex.
        if (hairMaterials.empty()) throw std::runtime_error(std::string(sex) + ".hairMaterials is empty");
        set.hairMaterial = material(hairMaterials.at(0), std::string(sex) + ".hairMaterials");
        for (const json& m : s.at("hatMaterials"))
            set.hatMaterials.push_back(material(m, std::string(sex) + ".hatMaterials"));
        for (const json& beard : s.at("beards"))
            set.beards.push_back({ShapeMesh(beard.at("shape").get<std::string>()), Vec(beard.at("position"), "beard"),
                                  Vec(beard.at("scale"), "beard"), material(beard.at("material"), "beard")});
        int k = 0;
        for (const json& e : s.at("customers")) {
            const std::string where = std::string(sex) + ".customers[" + std::to_string(k++) + "]";
            CustomerScr entry;
            auto body = bodies.find(e.at("body").get<std::string>());
            if (body == bodies.end())
                throw std::runtime_error(where + ": no body \"" + e.at("body").get<std::string>() + "\"");
            // This refers to the body template under `library`, so entries that name the same body
            // share one template.
            entry.Scr = body->second;
            // The list may be empty; DressBody then falls back on the materials of the body
            // itself.
            for (const json& m : e.at("mats")) entry.Mats.push_back(material(m, where));
            for (const json& h : e.at("hairs")) {
                const int index = h.get<int>();
                // With four hair meshes the indexes 0 to 3 are accepted, while -1 or 4 throws.
                if (index < 0 || index >= static_cast<int>(set.hairMeshes.size()))
                    throw std::runtime_error(where + ": hair " + std::to_string(index) + " is not a hair mesh");
                entry.hairs.push_back(index);
            }
            entry.positionOffset = Vec(e.at("positionOffset"), where + ".positionOffset");
            entry.scaleOffset = Vec(e.at("scaleOffset"), where + ".scaleOffset");
            entry.positionBeardOffset = Vec(e.at("positionBeardOffset"), where + ".positionBeardOffset");
            entry.scaleBeardOffset = Vec(e.at("scaleBeardOffset"), where + ".scaleBeardOffset");
            set.bodies->Customers.push_back(entry);
        }
        if (set.bodies->Customers.empty()) throw std::runtime_error(std::string(sex) + ".customers is empty");
    }
    return looks;
}

// The looks, read once per scene build; none (with one error line) when the
// file is missing or wrong.
std::optional<CustomerLooks> LoadLooks(Transform& library) {
    const std::string path = LooksPath();
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("{}: cannot be read ({}); customers keep a plain look", path, error);
        return std::nullopt;
    }
    try {
        // Malformed JSON, absent keys, values of the wrong type and ReadLooks' own errors all
        // arrive here as std::exception. A bad file therefore costs one log line and the scene is
        // still built.
        return ReadLooks(json::parse(*text), library);
    } catch (const std::exception& e) {
        engine::Log::Errorf("{}: {}; customers keep a plain look", path, e.what());
        return std::nullopt;
    }
}

// The body of the sex's first entry on this skeleton; the look customiser
// dresses it (hair, hat, top, shoes, colours, size) from a preset.
void DressBody(SkinnedMeshRenderer& body, const std::map<std::string, Transform*>& bones, const LookSet& looks) {
    // front() needs at least one entry: ReadLooks refuses an empty list, and MakeCustomer checks
    // again before calling.
    const CustomerScr& entry = looks.bodies->Customers.front();
    // The template sits under the switched-off library, so the search has to take in inactive
    // objects.
    const SkinnedMeshRenderer* source =
        entry.Scr ? entry.Scr->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
    if (!source) return;
    body.sharedMesh = source->sharedMesh;
    // The source's bones belong to the template's skeleton, so each is replaced by the bone of the
    // same name on this one. A bone without a match is added as null, not skipped, because the
    // parts address bones by position: leaving out entry 1 would turn entry 2 into entry 1 and
    // shift every later part.
    for (const engine::Ref<Transform>& bone : source->bones) {
        const Transform* b = bone.Get();
        auto it = b ? bones.find(b->gameObject().name()) : bones.end();
        body.bones.emplace_back(it != bones.end() ? it->second : nullptr);
    }
    // The entry's materials replace the body's as a whole; the two lists are not merged. They have
    // to be in the body's order, since the parts pick them by index.
    body.sharedMaterials = entry.Mats.empty() ? source->sharedMaterials : entry.Mats;
    // Comes last, once mesh, bones and materials are all in place for it to work from.
    body.Rebuild();
}

// One customer: the agent, its path agent and its model (a skeleton with a
// body renderer, a head group with hair and hat, a beard group for men).
GameObject* MakeCustomer(bool isFemale, const LookSet* looks,
                         const std::shared_ptr<const engine::AnimatorController>& moves) {
    // Both the starting pool and the templates' lambdas build customers here, so a change reaches
    // the customers made later as well. `looks` and `moves` may be null: the customer then gets
    // the plain figure, or no animator.
    GameObject* root = GameObject::Create(isFemale ? "FemaleCustomer" : "Customer");
    auto* agent = root->AddComponent<engine::PathAgent>();
    auto* shopper = root->AddComponent<Shopper>();
    shopper->isFemale = isFemale;
    shopper->pathAgent = agent;
    // The two settings differ on purpose of use: ordinary paths snap to the mesh, while queue
    // paths keep their points exact.
    shopper->defaultEndModifier = {engine::PathAdjust::SnapToMesh, engine::PathAdjust::SnapToMesh};
    shopper->queueEndModifier = {engine::PathAdjust::Exact, engine::PathAdjust::Exact};
    if (moves) {
        auto* animator = root->AddComponent<engine::Animator>();
        animator->set_controller(moves);
        shopper->animator = animator;
    }

    Transform& t = root->transform();
    const character_model::Model built = character_model::BuildModel(t);
    GameObject* model = built.model;
    const std::map<std::string, Transform*>& bones = built.bones;
    SkinnedMeshRenderer* body = built.body;
    if (looks && !looks->bodies->Customers.empty()) {
        // The body is put on first, so the look customiser is attached to a renderer that already
        // has its mesh, bones and materials.
        DressBody(*body, bones, *looks);
        shopper->lookCustomizer = AddCharacterLook(*model, *body);
    } else {
        // Without look data: a plain figure, so a customer is still seen.
        const engine::Color clothes =
            isFemale ? engine::Color(0.75f, 0.3f, 0.45f, 1.0f) : engine::Color(0.25f, 0.4f, 0.7f, 1.0f);
        // The torso and head hang on the Chest and Head bones, so even the plain figure moves with
        // the skeleton.
        Part("Torso", *bones.at("Chest"), engine::PrimitiveMesh::Capsule(), {0.0f, 0.0f, 0.0f}, {0.42f, 0.35f, 0.26f},
             FlatMaterial("CustomerClothes", clothes));
        Part("HeadShape", *bones.at("Head"), engine::PrimitiveMesh::Sphere(), {0.0f, 0.12f, 0.0f},
             {0.24f, 0.27f, 0.24f}, FlatMaterial("CustomerSkin", engine::Color(0.93f, 0.78f, 0.65f, 1.0f)));
    }

    // Hung on the right lower arm, so the bag follows the hand's movement.
    GameObject* bag = Point("BagPoint", *bones.at("LowerArm.R"), {0.04f, -0.3f, 0.05f});
    Part("Bag", bag->transform(), engine::PrimitiveMesh::Cube(), {0.0f, -0.12f, 0.0f}, {0.08f, 0.26f, 0.3f},
         FlatMaterial("CustomerBag", engine::Color(0.85f, 0.8f, 0.6f, 1.0f)));
    // Switching the point off hides the bag mesh under it too, so the shopper needs only
    // `bagPoint` to show or hide it.
    bag->SetActive(false);
    shopper->bagPoint = &bag->transform();
    shopper->paymentObject = counter_screens::BuildCustomerPaymentObject(t);
    shopper->m_PlayerLookAtTarget = &Point("LookAtTarget", t, {0.0f, 1.6f, 0.0f})->transform();
    shopper->stinkEffect = &Effect("StinkEffect", t, engine::Color(0.45f, 0.6f, 0.2f, 1.0f))->gameObject();
    shopper->cleanedEffect = &Effect("CleanedEffect", t, engine::Color(0.7f, 0.9f, 1.0f, 1.0f))->gameObject();
    GameObject* mark = Part("ExclaimationMesh", t, engine::PrimitiveMesh::Cube(), {0.0f, 2.05f, 0.0f},
                            {0.06f, 0.25f, 0.06f}, FlatMaterial("CustomerMark", engine::Color(1.0f, 0.8f, 0.1f, 1.0f)));
    mark->SetActive(false);
    shopper->m_ExclaimationMesh = mark;
    // The player aims at it to talk about a trade (shown while waiting to trade).
    GameObject* interact = Point("InteractCollider", t, {0.0f, 1.0f, 0.0f});
    interact->set_layer(engine::LayerMask::NameToLayer("Physics"));
    auto* collider = interact->AddComponent<engine::BoxCollider>();
    collider->set_size({0.6f, 1.8f, 0.5f});
    // As a trigger the box can be found by a query but does not push or block anything.
    collider->set_isTrigger(true);
    // The proxy is the way back from the collider that was hit to the shopper it belongs to.
    interact->AddComponent<CharacterInteractProxy>()->shopper = shopper;
    interact->SetActive(false);
    shopper->m_InteractCollider = interact;
    // The character at index 8 tells the props apart: it is the 'A' in "PlayPropA", and anything
    // else goes to playPropB. Renaming the props has to keep that letter in its place.
    for (const char* name : {"PlayPropA", "PlayPropB"}) {
        GameObject* prop = Point(name, t, {0.0f, 1.0f, 0.25f});
        prop->SetActive(false);
        (name[8] == 'A' ? shopper->playPropA : shopper->playPropB) = prop;
    }
    return root;
}

// A root named "Points" that lacks the wanted point does not end the search; the next such root is
// tried. The result is null when none has it.
Transform* FindPoint(engine::Scene& scene, const std::string& name) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "Points")
            if (Transform* t = root->transform().Find(name)) return t;
    return nullptr;
}

// The points come in the order of the group's children. A missing group and an empty one end the
// same way, with one error line and an empty list, and building goes on.
std::vector<engine::Ref<Transform>> PointList(engine::Scene& scene, const std::string& name) {
    std::vector<engine::Ref<Transform>> points;
    if (Transform* group = FindPoint(scene, name))
        for (Transform* child : group->children()) points.emplace_back(child);
    if (points.empty())
        engine::Log::Errorf("data/scenes/cardgame.json: the point list \"{}\" is missing or empty", name);
    return points;
}

}  // namespace

void BuildShopCustomers(engine::Scene& scene) {
    GameObject* g = GameObject::Create("CustomerManager");
    // The object stays off until the end of this function, so the manager starts with its
    // templates, point lists and pool already in place.
    g->SetActive(false);
    auto* manager = g->AddComponent<CustomerManager>();
    GameObject* library = GameObject::Create("CustomerBodyLibrary");
    // Switched off before loading, so the body templates created under it are not drawn.
    library->SetActive(false);
    std::optional<CustomerLooks> loaded = LoadLooks(library->transform());
    auto looks = loaded ? std::make_shared<CustomerLooks>(std::move(*loaded)) : nullptr;
    // Both pointers are null when the looks could not be loaded, which leads MakeCustomer to the
    // plain figure.
    const LookSet* male = looks ? &looks->male : nullptr;
    const LookSet* female = looks ? &looks->female : nullptr;
    std::shared_ptr<const engine::AnimatorController> moves =
        character_model::LoadMoves("customer_animator.json", "customers");
    // `male` points into the object that `looks` owns. The lambda's own copy of `looks` keeps that
    // object alive after this function returns, so it has to stay in the capture list even though
    // the call does not use it. The same holds for the female template.
    manager->maleTemplate =
        engine::Template("Customer", [looks, male, moves] { return MakeCustomer(false, male, moves); });
    manager->femaleTemplate =
        engine::Template("FemaleCustomer", [looks, female, moves] { return MakeCustomer(true, female, moves); });
    manager->exitPoints = PointList(scene, cardgame::kCustomerExitPoints);
    manager->outsideWaitPoints = PointList(scene, cardgame::kCustomerOutsideWaitPoints);
    manager->insideWanderPoints = PointList(scene, cardgame::kCustomerInsideWanderPoints);

    if (Transform* door = FindPoint(scene, cardgame::kShopDoorPoint)) {
        manager->doorPoint = door;
        GameObject* line = GameObject::Create("ShopDoorLine", &g->transform());
        // The line takes over the door's position and rotation, so the points' local x runs along
        // the doorway whichever way the door faces.
        line->transform().SetPositionAndRotation(door->position(), door->rotation());
        int k = 0;
        // Repeated adding of 0.15 can land slightly above 0.9, and the slack of 1e-4 keeps that
        // last point. From -0.9 to 0.9 there are 12 steps, so 13 points, numbered 0 to 12.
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
        // Every third customer is female: of the indexes 0 to 7 these are 2 and 5, which gives six
        // men and two women.
        const bool isFemale = i % 3 == 2;
        GameObject* customer = MakeCustomer(isFemale, isFemale ? female : male, moves);
        customer->transform().SetParent(&pool->transform(), false);
        // One counter runs across both sexes, so no two customers of the pool share a number.
        customer->set_name((isFemale ? "FemaleCustomer" : "Customer") + std::to_string(manager->nameCounter++));
    }
    g->SetActive(true);
}

int StartShopCustomersInside(int count) {
    CustomerManager* manager = CustomerManager::Existing();
    // Besides having nowhere to put anybody, an empty list would make the modulo below divide by
    // zero.
    if (!manager || manager->insideWanderPoints.empty()) return 0;
    // These settings are left as they are on return, so the shop stays open and spawning stays
    // off.
    GameState::ShopSignOpen = true;
    GameState::ShopOpenedToday = true;
    manager->spawningDisabled = true;
    int begun = 0;
    for (int i = 0; i < count; ++i) {
        Shopper* customer = manager->ActivatePooledCustomer(false);
        // The manager has no more customers to give, so fewer than `count` may begin.
        if (!customer) break;
        Transform* point =
            manager->insideWanderPoints[static_cast<size_t>(i) % manager->insideWanderPoints.size()].Get();
        if (!point) continue;
        // The integer division counts the rounds through the points, so customers sharing a point
        // do not stand inside each other. With four points, customers 0 to 3 stand on them, 4 to 7
        // stand 0.35 m further along x, and 8 to 11 stand 0.7 m further.
        const float spread = 0.35f * static_cast<float>(i / static_cast<int>(manager->insideWanderPoints.size()));
        customer->transform().set_position(point->position() + Vector3(spread, 0.0f, 0.0f));
        // Set by hand because this customer was placed in the shop and did not walk through the
        // door.
        customer->isInside = true;
        ++begun;
    }
    return begun;
}

GameObject* BuildDressableModel(bool isFemale, Transform& library) {
    // Each call reads the look file again and builds another set of body templates under
    // `library`. Without look data the model still gets its customiser, but no body from the file.
    std::optional<CustomerLooks> looks = LoadLooks(library);
    GameObject* root = GameObject::Create(isFemale ? "FemaleCharacter" : "Character");
    const character_model::Model built = character_model::BuildModel(root->transform());
    if (looks) DressBody(*built.body, built.bones, isFemale ? looks->female : looks->male);
    AddCharacterLook(*built.model, *built.body);
    return root;
}
