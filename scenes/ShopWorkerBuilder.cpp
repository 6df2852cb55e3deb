// The shop's workers. Every worker model is a named bone skeleton (the
// customers' skeleton) whose body is a set of rigid parts in the shop's work
// clothes, a shirt colour of its own per slot; its animator controller is
// data/worker_animator.json. The agents are children of "Workers" in slot
// order, switched off until the manager brings them in.
#include "scenes/ShopWorkerBuilder.h"

#include <map>
#include <memory>
#include <string>

#include "agents/CharacterInteractProxy.h"
#include "agents/Employee.h"
#include "agents/WorkerCommandPopup.h"
#include "agents/SkinnedMeshRenderer.h"
#include "agents/CharacterCustomizer.h"
#include "scenes/CharacterLookBuilder.h"
#include "scenes/CharacterModelBuilder.h"
#include "agents/WorkerManager.h"
#include "checkout/SetCashierCounterSettingScreen.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "player/PlayerController.h"
#include "shop/GameDataCatalog.h"
#include "shop/ShopObjectManager.h"
#include "shop/TrashBin.h"

using character_model::FlatMaterial;
using character_model::Part;
using character_model::Point;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The fixed bin on the street beside the doorway.
const Vector3 kDefaultBinPosition{-5.6f, 0.0f, 10.4f};

// Shirt colours by slot (repeating).
const engine::Color kShirts[] = {
    {0.85f, 0.3f, 0.25f, 1.0f},  {0.25f, 0.55f, 0.85f, 1.0f}, {0.95f, 0.75f, 0.2f, 1.0f},
    {0.55f, 0.35f, 0.75f, 1.0f}, {0.3f, 0.7f, 0.6f, 1.0f},    {0.9f, 0.5f, 0.7f, 1.0f},
};

// The work clothes: shirt, green apron over chest and hips, dark trousers.
std::shared_ptr<BodyMesh> WorkerBody() {
    auto body = std::make_shared<BodyMesh>();
    body->name = "Worker";
    auto cube = engine::PrimitiveMesh::Cube();
    auto capsule = engine::PrimitiveMesh::Capsule();
    auto sphere = engine::PrimitiveMesh::Sphere();
    // Bones: 0 Hips 1 Spine 2 Chest 3 Head 4 UpperArm.L 5 LowerArm.L 6 UpperArm.R
    // 7 LowerArm.R 8 UpperLeg.L 9 LowerLeg.L 10 UpperLeg.R 11 LowerLeg.R.
    // Materials: 0 shirt 1 skin 2 trousers 3 shoes 4 apron.
    auto part = [&](int bone, std::shared_ptr<engine::Mesh> mesh, Vector3 p, Vector3 s, int material) {
        body->parts.push_back({bone, std::move(mesh), p, s, material});
    };
    part(0, cube, {0.0f, 0.0f, 0.0f}, {0.34f, 0.2f, 0.24f}, 2);
    part(1, cube, {0.0f, 0.12f, 0.0f}, {0.38f, 0.26f, 0.24f}, 0);
    part(2, capsule, {0.0f, 0.1f, 0.0f}, {0.4f, 0.22f, 0.27f}, 0);
    part(2, cube, {0.0f, -0.05f, 0.13f}, {0.32f, 0.42f, 0.02f}, 4);
    part(0, cube, {0.0f, -0.08f, 0.13f}, {0.34f, 0.3f, 0.02f}, 4);
    part(3, sphere, {0.0f, 0.12f, 0.0f}, {0.23f, 0.26f, 0.24f}, 1);
    part(4, capsule, {0.0f, -0.14f, 0.0f}, {0.1f, 0.16f, 0.1f}, 0);
    part(5, capsule, {0.0f, -0.14f, 0.0f}, {0.085f, 0.15f, 0.085f}, 1);
    part(6, capsule, {0.0f, -0.14f, 0.0f}, {0.1f, 0.16f, 0.1f}, 0);
    part(7, capsule, {0.0f, -0.14f, 0.0f}, {0.085f, 0.15f, 0.085f}, 1);
    part(8, capsule, {0.0f, -0.22f, 0.0f}, {0.13f, 0.24f, 0.13f}, 2);
    part(9, capsule, {0.0f, -0.22f, 0.0f}, {0.11f, 0.24f, 0.11f}, 2);
    part(9, cube, {0.0f, -0.45f, 0.05f}, {0.13f, 0.08f, 0.24f}, 3);
    part(10, capsule, {0.0f, -0.22f, 0.0f}, {0.13f, 0.24f, 0.13f}, 2);
    part(11, capsule, {0.0f, -0.22f, 0.0f}, {0.11f, 0.24f, 0.11f}, 2);
    part(11, cube, {0.0f, -0.45f, 0.05f}, {0.13f, 0.08f, 0.24f}, 3);
    return body;
}

// The workers' animator controller, read once; none (the workers then keep
// still limbs) when the file is missing or wrong.
std::shared_ptr<const engine::AnimatorController> LoadMoves() {
    static const std::shared_ptr<const engine::AnimatorController> moves =
        character_model::LoadMoves("worker_animator.json", "workers");
    return moves;
}

Transform* ShopCanvas(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "ShopCanvas") return &root->transform();
    return nullptr;
}

// The bin a worker walks to when no placed bin can be used: it stands on the
// street, belongs to the scene, and is never moved, boxed, sold or saved.
TrashBin* BuildDefaultTrashBin() {
    auto* bin = dynamic_cast<TrashBin*>(ShopObjectManager::SpawnObject(ObjectType::Trashbin));
    if (!bin) {
        engine::Log::Error("BuildShopWorkers: no trash bin template; workers have no default bin");
        return nullptr;
    }
    ShopObjectManager::UnregisterObject(bin);
    bin->saveAsObject = false;
    bin->isMovable = false;
    bin->canBoxUp = false;
    bin->gameObject().set_name("DefaultTrashBin");
    bin->transform().SetParent(nullptr, true);
    bin->transform().SetPositionAndRotation(kDefaultBinPosition, engine::QuaternionIdentity());
    return bin;
}

}  // namespace

GameObject* MakeWorkerAgent(int index, Transform& parent) {
    GameObject* root = GameObject::Create("Worker" + std::to_string(index), &parent);
    root->SetActive(false);
    auto* agent = root->AddComponent<engine::PathAgent>();
    agent->set_endModifier({engine::PathAdjust::SnapToMesh, engine::PathAdjust::SnapToMesh});
    auto* worker = root->AddComponent<Employee>();
    worker->workerIndex = index;
    worker->pathAgent = agent;
    if (std::shared_ptr<const engine::AnimatorController> moves = LoadMoves()) {
        auto* animator = root->AddComponent<engine::Animator>();
        animator->set_controller(moves);
        worker->mAnimator = animator;
    }

    Transform& t = root->transform();
    const character_model::Model built = character_model::BuildModel(t);
    const std::map<std::string, Transform*>& bones = built.bones;
    SkinnedMeshRenderer* body = built.body;
    for (const char* bone : {"Hips", "Spine", "Chest", "Head", "UpperArm.L", "LowerArm.L", "UpperArm.R", "LowerArm.R",
                             "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"})
        body->bones.emplace_back(bones.at(bone));
    const engine::Color shirt = kShirts[static_cast<size_t>(index) % std::size(kShirts)];
    body->sharedMaterials = {
        FlatMaterial("WorkerShirt", shirt), FlatMaterial("WorkerSkin", {0.93f, 0.78f, 0.65f, 1.0f}),
        FlatMaterial("WorkerTrousers", {0.18f, 0.2f, 0.25f, 1.0f}),
        FlatMaterial("WorkerShoes", {0.12f, 0.1f, 0.08f, 1.0f}),
        FlatMaterial("WorkerApron", {kWorkerApronColour[0], kWorkerApronColour[1], kWorkerApronColour[2], 1.0f})};
    static const std::shared_ptr<BodyMesh> kBody = WorkerBody();
    body->sharedMesh = kBody;
    body->Rebuild();
    // The look ("Worker" and the index) comes from the look presets when the worker is set up.
    worker->lookCustomizer = AddCharacterLook(*built.model, *body);

    worker->leftHand = &Point("Hand.L", *bones.at("LowerArm.L"), {0.0f, -0.3f, 0.0f})->transform();
    worker->rightHand = &Point("Hand.R", *bones.at("LowerArm.R"), {0.0f, -0.3f, 0.0f})->transform();
    worker->boxHoldPoint = &Point("BoxHoldPoint", t, {0.0f, 1.1f, 0.4f})->transform();
    worker->lookTarget = &Point("LookTarget", t, {0.0f, 1.6f, 0.0f})->transform();
    GameObject* marker = Part("RestMarker", t, engine::PrimitiveMesh::Sphere(), {0.0f, 2.1f, 0.0f},
                              {0.18f, 0.18f, 0.18f}, FlatMaterial("WorkerRestMarker", {0.4f, 0.8f, 1.0f, 1.0f}));
    marker->SetActive(false);
    worker->restMarker = marker;

    GameObject* interact = Point("InteractCollider", t, {0.0f, 0.9f, 0.0f});
    interact->set_layer(engine::LayerMask::NameToLayer("Physics"));
    auto* collider = interact->AddComponent<engine::BoxCollider>();
    collider->set_size({0.6f, 1.8f, 0.5f});
    collider->set_isTrigger(true);
    auto* proxy = interact->AddComponent<CharacterInteractProxy>();
    proxy->worker = worker;
    interact->SetActive(false);
    worker->interactProxy = proxy;
    return root;
}

void BuildShopWorkers(engine::Scene& scene) {
    GameObject* g = GameObject::Create("WorkerManager");
    g->SetActive(false);
    auto* manager = g->AddComponent<WorkerManager>();
    // The manager's own copy of the designer's workers: the speed-up below
    // changes the copy, never the loaded data.
    const WorkerDataAsset& data = GameDataCatalog::GetWorkerData();
    manager->profiles = data.profiles;
    manager->taskNameTerms = data.taskNameTerms;
    if (data.profiles.empty())
        engine::Log::Error("BuildShopWorkers: no worker profiles are loaded; the shop has no workers to hire");
    GameObject* workersRoot = GameObject::Create("Workers");
    manager->workersRoot = &workersRoot->transform();
    GameObject* restRoot = GameObject::Create("WorkerRestPoints");
    const int slots = static_cast<int>(manager->profiles.size());
    for (int i = 0; i < slots; ++i) {
        GameObject* worker = MakeWorkerAgent(i, workersRoot->transform());
        auto* employee = worker->GetComponent<Employee>();
        employee->Park();
        manager->workers.emplace_back(employee);
        const WorkerRestPoint& point = data.restPoints[static_cast<size_t>(i)];
        GameObject* rest = Point("WorkerRestPoint_" + std::to_string(i), restRoot->transform(), point.position);
        rest->transform().set_rotation(engine::Euler(0.0f, point.yawDegrees, 0.0f));
        manager->restPoints.emplace_back(&rest->transform());
    }
    // Once for this scene, before the manager starts.
    manager->ApplyWorkerSpeedBoost();
    manager->defaultTrashBin = BuildDefaultTrashBin();
    g->SetActive(true);

    if (Transform* canvas = ShopCanvas(scene)) {
        BuildWorkerCommandPopup(canvas);
        BuildWorkerTaskConfirmPopup(canvas);
        SetCashierCounterSettingScreen* screen = BuildSetCashierCounterSettingScreen(canvas);
        if (PlayerController* player = PlayerController::Existing()) player->m_SetCashierCounterSettingScreen = screen;
    } else {
        engine::Log::Error("BuildShopWorkers: the shop scene has no \"ShopCanvas\"; no cashier settings screen");
    }
}
