#include "shop/ShopTemplates.h"

#include "shop/ShopLayers.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "cards/Card3dObject.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PlayTable.h"
#include "checkout/CashCounter.h"
#include "checkout/PriceTagDisplay.h"
#include "checkout/PriceTagManager.h"
#include "checkout/ScannableCounterItem.h"
#include "checkout/ShelfPriceTag.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/AutoCleanser.h"
#include "shop/GameDataCatalog.h"
#include "shop/InteractableObject.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/TrashBin.h"
#include "shop/WarehouseBoxSlot.h"
#include "shop/WarehouseShelf.h"
#include "shop/Workbench.h"

using engine::BoxCollider;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// --- designer values per kind -------------------------------------------------------------

// Item shelves: outer size (width x, height y, depth z), levels of
// compartments and compartments per level.
struct ItemShelfDesign {
    ObjectType type;
    Vector3 size;
    int levels;
    int perLevel;
    bool noPriceTags;
};
constexpr std::array<ItemShelfDesign, 14> kItemShelves{{
    {ObjectType::Shelf, {2.0f, 1.8f, 0.6f}, 4, 2, false},
    {ObjectType::ShelfSmall, {1.0f, 1.4f, 0.5f}, 3, 1, false},
    {ObjectType::ShelfSmallB, {1.0f, 1.6f, 0.5f}, 4, 1, false},
    {ObjectType::PersonalStash, {1.2f, 1.0f, 0.6f}, 2, 2, true},
    {ObjectType::PersonalShelfA, {1.0f, 1.8f, 0.4f}, 4, 1, true},
    {ObjectType::PersonalShelfB, {1.5f, 1.8f, 0.4f}, 4, 2, true},
    {ObjectType::PersonalShelfC, {2.0f, 2.0f, 0.4f}, 5, 2, true},
    {ObjectType::FancyShelfA, {2.0f, 1.9f, 0.6f}, 4, 2, false},
    {ObjectType::FancyShelfB, {2.4f, 2.0f, 0.6f}, 5, 2, false},
    {ObjectType::HugeShelfA, {3.0f, 2.2f, 0.7f}, 5, 3, false},
    {ObjectType::HugeShelfB, {3.6f, 2.4f, 0.7f}, 6, 3, false},
    {ObjectType::CabinetA, {1.6f, 1.8f, 0.5f}, 4, 2, false},
    {ObjectType::LongShelfA, {4.0f, 1.2f, 0.5f}, 3, 4, false},
    {ObjectType::RusticShelfA, {1.8f, 1.8f, 0.6f}, 4, 2, false},
}};

// Card shelves: outer size, card slots and slots per row.
struct CardShelfDesign {
    ObjectType type;
    Vector3 size;
    int slotCount;
    int perRow;
};
constexpr std::array<CardShelfDesign, 5> kCardShelves{{
    {ObjectType::CardShelf, {1.6f, 1.6f, 0.4f}, 12, 4},
    {ObjectType::VintageCardTable, {1.4f, 0.9f, 0.8f}, 8, 4},
    {ObjectType::DisplayCardTableA, {1.6f, 0.9f, 0.8f}, 10, 5},
    {ObjectType::DisplayCardShelfA, {1.2f, 1.8f, 0.4f}, 16, 4},
    {ObjectType::DisplayCardShelfB, {2.0f, 2.0f, 0.4f}, 24, 6},
}};

// Warehouse shelves: outer size, levels and box compartments per level.
constexpr std::array<ItemShelfDesign, 4> kWarehouseShelves{{
    {ObjectType::WarehouseShelf, {2.0f, 2.0f, 0.8f}, 3, 2, false},
    {ObjectType::WarehouseShelfA, {2.4f, 2.2f, 0.9f}, 4, 2, false},
    {ObjectType::WarehouseShelfB, {3.0f, 2.4f, 0.9f}, 4, 3, false},
    {ObjectType::WarehouseShelfC, {3.6f, 2.6f, 1.0f}, 5, 3, false},
}};

// Every other kind: its outer size.
struct PlainDesign {
    ObjectType type;
    Vector3 size;
};
constexpr std::array<PlainDesign, 11> kPlain{{
    {ObjectType::CashCounter, {1.8f, 1.0f, 0.8f}},
    {ObjectType::Trashbin, {0.5f, 0.8f, 0.5f}},
    {ObjectType::PackageBoxBig, {0.42f, 0.5f, 0.32f}},
    {ObjectType::PackageBoxSmall, {0.42f, 0.26f, 0.32f}},
    {ObjectType::PackageBoxShelf, {0.8f, 0.6f, 0.8f}},
    {ObjectType::Card3d, {0.063f, 0.002f, 0.088f}},
    {ObjectType::PlayTable, {1.6f, 0.75f, 1.0f}},
    {ObjectType::Workbench, {1.6f, 0.9f, 0.8f}},
    {ObjectType::AutoCleanser1, {0.4f, 1.0f, 0.4f}},
    {ObjectType::AutoCleanser2, {0.5f, 1.2f, 0.5f}},
    {ObjectType::AutoCleanser3, {0.6f, 1.4f, 0.6f}},
}};

constexpr float kBoard = 0.03f;   // panel and board thickness
constexpr float kPlinth = 0.1f;   // height of a shelf's base
constexpr float kStandDistance = 0.6f;

// --- building blocks ------------------------------------------------------------------------------

int Layer(const char* name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

GameObject* Child(Transform& parent, const std::string& name, const Vector3& localPosition,
                  const Vector3& localScale = engine::Vector3One()) {
    GameObject* g = GameObject::Create(name, &parent);
    g->set_layer(parent.gameObject().layer());
    g->transform().set_localPosition(localPosition);
    g->transform().set_localScale(localScale);
    return g;
}

// An inactive root: its components wake once the spawner has placed it.
GameObject* InactiveRoot(const std::string& name, const char* layer) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    root->set_layer(Layer(layer));
    return root;
}

std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, const Color& color) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->set_name(name);
    material->set_color(color);
    return material;
}

engine::MeshRenderer* BoxVisual(Transform& parent, const std::string& name, const Vector3& center,
                                const Vector3& size, const Color& color) {
    GameObject* model = Child(parent, name, center, size);
    model->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(MakeMaterial(name, color));
    return renderer;
}

BoxCollider* AddBox(GameObject& g, const Vector3& center, const Vector3& size, bool trigger = false) {
    auto* box = g.AddComponent<BoxCollider>();
    box->set_center(center);
    box->set_size(size);
    box->set_isTrigger(trigger);
    return box;
}

// Visual, footprint and move settings shared by every placeable kind.
void SetUpPlaceable(InteractableObject& obj, ObjectType type, const Vector3& size, const Color& color,
                    bool warehouse) {
    obj.objectType = type;
    obj.isMovable = true;
    obj.canBoxUp = true;
    obj.needsShopArea = !warehouse;
    obj.needsWarehouseArea = warehouse;
    Transform& root = obj.transform();
    engine::MeshRenderer* model = BoxVisual(root, "Model", {0.0f, size.y * 0.5f, 0.0f}, size, color);
    obj.outlineRenderer = model;
    obj.ghostMesh = model->gameObject().GetComponent<engine::MeshFilter>();

    GameObject* box = Child(root, "PlacementBox", {0.0f, size.y * 0.5f, 0.0f}, size);
    auto* area = box->AddComponent<PlacementArea>();
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            area->snapPoints.push_back(&Child(box->transform(), "SnapPoint", {x, -0.5f, z})->transform());
    GameObject* footprint = Child(box->transform(), "MoveStateValidArea", engine::Vector3Zero());
    footprint->set_layer(Layer("MoveStateBlockedArea"));
    footprint->AddComponent<BoxCollider>();
    obj.placementBox = &box->transform();
    obj.snapArea = area;
    // Placed furniture cuts the navigation mesh round its solid colliders;
    // a move (colliders off), a box-up or a removal (object gone) lifts it.
    root.gameObject().AddComponent<engine::NavMeshObstacle>();
}

// One compartment: a trigger box on "ItemCompartment", the grid markers, the
// slot transforms, the item parent, and optionally a stand point and a label.
struct CompartmentDesign {
    int columns = 4;
    int rows = 8;
    int layers = 1;
    int slotCount = 32;
    bool holdsBoxes = false;
    bool keepTypeWhenEmpty = true;
    bool honourDoubleHeight = true;
    bool useItemPlacement = true;
    bool withLabel = true;
    bool withStandPoint = true;
    bool withCollider = true;       // the trigger the player's aim finds
    bool withLabelCollider = true;  // the label can be clicked
};

ShelfCompartment* BuildCompartment(Transform& parent, const std::string& name, const Vector3& localPosition,
                                   const Vector3& size, const CompartmentDesign& d) {
    const float w = size.x, h = size.y, depth = size.z;
    GameObject* g = Child(parent, name, localPosition);
    g->set_layer(Layer("ItemCompartment"));
    auto* c = g->AddComponent<ShelfCompartment>();
    if (d.withCollider) AddBox(*g, {0.0f, h * 0.5f, 0.0f}, size, true);
    GameObject* origin = Child(g->transform(), "GridOrigin", {-w * 0.5f, 0.0f, depth * 0.5f});
    origin->transform().set_localRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    c->gridOrigin = &origin->transform();
    c->widthEnd = &Child(g->transform(), "WidthEnd", {w * 0.5f, 0.0f, depth * 0.5f})->transform();
    c->depthEnd = &Child(g->transform(), "DepthEnd", {-w * 0.5f, 0.0f, -depth * 0.5f})->transform();
    c->heightEnd = &Child(g->transform(), "HeightEnd", {-w * 0.5f, h, depth * 0.5f})->transform();
    GameObject* slots = Child(g->transform(), "Slots", engine::Vector3Zero());
    for (int i = 0; i < d.slotCount; ++i) Child(slots->transform(), "Slot" + std::to_string(i), engine::Vector3Zero());
    c->slotRoot = &slots->transform();
    c->itemParent = &Child(g->transform(), "Items", engine::Vector3Zero())->transform();
    if (d.withStandPoint)
        c->standPoint = &Child(g->transform(), "StandPoint", {0.0f, 0.0f, depth * 0.5f + kStandDistance})->transform();
    if (d.withLabel) {
        GameObject* label = Child(g->transform(), "PriceTag", {0.0f, 0.0f, depth * 0.5f + 0.005f});
        label->set_layer(0);
        if (d.withLabelCollider) AddBox(*label, engine::Vector3Zero(), {0.12f, 0.04f, 0.01f});
        c->priceTags.push_back(label->AddComponent<ShelfPriceTag>());
    }
    c->holdsItems = !d.holdsBoxes;
    c->holdsBoxes = d.holdsBoxes;
    c->keepTypeWhenEmpty = d.keepTypeWhenEmpty;
    c->honourDoubleHeight = d.honourDoubleHeight;
    c->useItemPlacement = d.useItemPlacement;
    c->stackUpward = true;
    c->baseColumns = d.columns;
    c->baseRows = d.rows;
    c->baseLayers = d.layers;
    return c;
}

// A frame of panels: base (the main collider), back, sides and top.
void BuildFrame(InteractableObject& obj, const Vector3& size) {
    GameObject& root = obj.gameObject();
    const float w = size.x, h = size.y, d = size.z;
    obj.mainCollider = AddBox(root, {0.0f, kPlinth * 0.5f, 0.0f}, {w, kPlinth, d});
    obj.extraColliders.push_back(AddBox(root, {0.0f, h * 0.5f, -d * 0.5f + kBoard * 0.5f}, {w, h, kBoard}));
    obj.extraColliders.push_back(AddBox(root, {-w * 0.5f + kBoard * 0.5f, h * 0.5f, 0.0f}, {kBoard, h, d}));
    obj.extraColliders.push_back(AddBox(root, {w * 0.5f - kBoard * 0.5f, h * 0.5f, 0.0f}, {kBoard, h, d}));
    obj.extraColliders.push_back(AddBox(root, {0.0f, h - kBoard * 0.5f, 0.0f}, {w, kBoard, d}));
}

// Rows of compartments inside a frame; every level above the base has a board.
std::vector<Transform*> BuildLevels(InteractableObject& obj, const ItemShelfDesign& design,
                                    const CompartmentDesign& compartment) {
    const Vector3 size = design.size;
    const float innerWidth = size.x - 2.0f * kBoard;
    const float innerDepth = size.z - kBoard;
    const float levelHeight = (size.y - kPlinth - kBoard) / static_cast<float>(design.levels);
    const float cellWidth = innerWidth / static_cast<float>(design.perLevel);
    std::vector<Transform*> rows;
    for (int level = 0; level < design.levels; ++level) {
        const float y = kPlinth + levelHeight * static_cast<float>(level);
        if (level > 0)
            obj.extraColliders.push_back(
                AddBox(obj.gameObject(), {0.0f, y - kBoard * 0.5f, kBoard * 0.5f}, {innerWidth, kBoard, innerDepth}));
        GameObject* row = Child(obj.transform(), "Row" + std::to_string(level), {0.0f, y, kBoard * 0.5f});
        for (int n = 0; n < design.perLevel; ++n) {
            const float x = -innerWidth * 0.5f + cellWidth * (static_cast<float>(n) + 0.5f);
            BuildCompartment(row->transform(), "Compartment" + std::to_string(n), {x, 0.0f, 0.0f},
                             {cellWidth, levelHeight - kBoard, innerDepth}, compartment);
        }
        rows.push_back(&row->transform());
    }
    return rows;
}

Color KindColor(ObjectType type) {
    const float v = static_cast<float>((static_cast<int>(type) * 37) % 100) / 100.0f;
    return {0.35f + 0.5f * v, 0.3f + 0.3f * (1.0f - v), 0.25f, 1.0f};
}

GameObject* BuildItemShelf(const ItemShelfDesign& design, const std::string& name) {
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* shelf = root->AddComponent<ItemShelf>();
    SetUpPlaceable(*shelf, design.type, design.size, KindColor(design.type), false);
    shelf->noPriceTags = design.noPriceTags;
    BuildFrame(*shelf, design.size);
    for (Transform* row : BuildLevels(*shelf, design, CompartmentDesign{})) shelf->compartmentRows.push_back(row);
    return root;
}

GameObject* BuildWarehouseShelf(const ItemShelfDesign& design, const std::string& name) {
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* shelf = root->AddComponent<WarehouseShelf>();
    SetUpPlaceable(*shelf, design.type, design.size, KindColor(design.type), true);
    BuildFrame(*shelf, design.size);
    CompartmentDesign boxes;
    boxes.columns = 8;
    boxes.rows = 4;
    boxes.layers = 2;
    boxes.slotCount = 4;  // the most small boxes the grid places
    boxes.holdsBoxes = true;
    boxes.honourDoubleHeight = false;
    boxes.useItemPlacement = false;
    for (Transform* row : BuildLevels(*shelf, design, boxes)) {
        shelf->compartmentRows.push_back(row);
        // Each compartment object also carries the slot the player clicks.
        for (Transform* compartment : row->children()) compartment->gameObject().AddComponent<WarehouseBoxSlot>();
    }
    return root;
}

GameObject* BuildCardShelf(const CardShelfDesign& design, const std::string& name) {
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* shelf = root->AddComponent<CardShelf>();
    SetUpPlaceable(*shelf, design.type, design.size, KindColor(design.type), false);
    shelf->mainCollider = AddBox(*root, {0.0f, design.size.y * 0.5f, 0.0f}, design.size);
    const int rowsOfSlots = (design.slotCount + design.perRow - 1) / design.perRow;
    const float stepX = design.size.x / static_cast<float>(design.perRow);
    const float stepY = design.size.y / static_cast<float>(rowsOfSlots + 1);
    for (int i = 0; i < design.slotCount; ++i) {
        const int col = i % design.perRow, row = i / design.perRow;
        const Vector3 at{-design.size.x * 0.5f + stepX * (static_cast<float>(col) + 0.5f),
                         stepY * static_cast<float>(row + 1), design.size.z * 0.5f + 0.01f};
        GameObject* slotObject = Child(shelf->transform(), "CardSlot" + std::to_string(i), at);
        slotObject->set_layer(Layer("ItemCompartment"));
        AddBox(*slotObject, engine::Vector3Zero(), {0.08f, 0.11f, 0.02f});
        shelf->slots.push_back(slotObject->AddComponent<CardShelfSlot>());
    }
    return root;
}

// A lid clip of the item box: the two flaps of the animated model turn
// from `from` to `to` degrees about their hinges over the lid time.
std::shared_ptr<engine::AnimationClip> FlapClip(const std::string& clipName, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>(clipName);
    const float t = ItemPackagingBox::kLidToggleSeconds;
    clip->AddLocalEulerAngles("AnimatedModel/FlapA", {{0.0f, {from, 0.0f, 0.0f}}, {t, {to, 0.0f, 0.0f}}});
    clip->AddLocalEulerAngles("AnimatedModel/FlapB", {{0.0f, {-from, 0.0f, 0.0f}}, {t, {-to, 0.0f, 0.0f}}});
    return clip;
}

GameObject* BuildItemBox(ObjectType type, const Vector3& size, const std::string& name) {
    ConfigureShopLayerCollisions();  // the box's own items must not push it away
    const bool big = type == ObjectType::PackageBoxBig;
    const Color cardboard(0.72f, 0.55f, 0.35f, 1.0f);
    GameObject* root = InactiveRoot(name, "Physics");
    auto* box = root->AddComponent<ItemPackagingBox>();
    box->objectType = type;
    box->isBigBox = big;
    box->physicsDimension = size;

    engine::MeshRenderer* model = BoxVisual(root->transform(), "Model", {0.0f, size.y * 0.5f, 0.0f}, size, cardboard);
    box->outlineRenderer = model;
    box->staticModel = &model->gameObject();
    // The model shown while the lid moves: the body and two flaps hinged at
    // the front and back top edges.
    GameObject* animated = Child(root->transform(), "AnimatedModel", engine::Vector3Zero());
    BoxVisual(animated->transform(), "Body", {0.0f, size.y * 0.5f, 0.0f}, size, cardboard);
    const Vector3 flapSize{size.x, 0.01f, size.z * 0.5f};
    GameObject* flapA = Child(animated->transform(), "FlapA", {0.0f, size.y, size.z * 0.5f});
    BoxVisual(flapA->transform(), "Flap", {0.0f, 0.0f, -size.z * 0.25f}, flapSize, cardboard);
    GameObject* flapB = Child(animated->transform(), "FlapB", {0.0f, size.y, -size.z * 0.5f});
    BoxVisual(flapB->transform(), "Flap", {0.0f, 0.0f, size.z * 0.25f}, flapSize, cardboard);
    animated->SetActive(false);
    box->animatedModel = animated;
    // Flaps lying shut, and flaps standing open.
    auto part = [&](const char* partName, const Vector3& center, const Vector3& partSize) {
        return &BoxVisual(root->transform(), partName, center, partSize, cardboard)->gameObject();
    };
    const Vector3 standingFlap{size.x, size.z * 0.5f, 0.01f};
    const float standingY = size.y + size.z * 0.25f;
    box->closedObjectA = part("ClosedFlapA", {0.0f, size.y, size.z * 0.25f}, flapSize);
    box->closedObjectB = part("ClosedFlapB", {0.0f, size.y, -size.z * 0.25f}, flapSize);
    box->openObjectA = part("OpenFlapA", {0.0f, standingY, size.z * 0.5f}, standingFlap);
    box->openObjectB = part("OpenFlapB", {0.0f, standingY, -size.z * 0.5f}, standingFlap);

    auto* lid = root->AddComponent<engine::Animation>();
    lid->playAutomatically = false;
    lid->AddClip(FlapClip("Open", 0.0f, -120.0f));
    lid->AddClip(FlapClip("Close", -120.0f, 0.0f));
    box->lidAnimation = lid;

    BoxCollider* collider = AddBox(*root, {0.0f, size.y * 0.5f, 0.0f}, size);
    box->mainCollider = collider;
    box->physicsCollider = collider;
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->set_mass(big ? 4.0f : 2.0f);
    box->body = body;
    box->placementBox = &Child(root->transform(), "PlacementBox", {0.0f, size.y * 0.5f, 0.0f}, size)->transform();

    // The box's own compartment: nothing to aim at (the box itself is), its
    // label only shows what the box holds.
    CompartmentDesign contents;
    contents.layers = big ? 2 : 1;
    contents.slotCount = big ? 64 : 32;
    contents.keepTypeWhenEmpty = false;
    contents.useItemPlacement = false;
    contents.withStandPoint = false;
    contents.withCollider = false;
    contents.withLabelCollider = false;
    box->itemCompartment = BuildCompartment(root->transform(), "ItemCompartment", {0.0f, 0.01f, 0.0f},
                                            {size.x - 0.02f, size.y - 0.02f, size.z - 0.02f}, contents);
    return root;
}

GameObject* BuildTrashBin(const PlainDesign& design, const std::string& name) {
    const Vector3 size = design.size;
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* bin = root->AddComponent<TrashBin>();
    SetUpPlaceable(*bin, design.type, size, KindColor(design.type), false);
    // A bin has no layout record of its own: it is saved as a generic object.
    bin->saveAsObject = true;
    bin->mainCollider = AddBox(*root, {0.0f, size.y * 0.5f, 0.0f}, size);
    bin->hintActions = {GameAction::TrashDispose};
    // The lid, hinged at the back edge; thrown things fly to its position.
    GameObject* cap = Child(root->transform(), "DumpsterCap", {0.0f, size.y, -size.z * 0.5f});
    BoxVisual(cap->transform(), "Lid", {0.0f, 0.02f, size.z * 0.5f}, {size.x + 0.04f, 0.04f, size.z + 0.04f},
              Color(0.2f, 0.35f, 0.2f, 1.0f));
    auto clip = std::make_shared<engine::AnimationClip>("DumpsterCapDone");
    clip->AddLocalEulerAngles("", {{0.0f, {0.0f, 0.0f, 0.0f}},
                                   {0.15f, {-75.0f, 0.0f, 0.0f}},
                                   {0.45f, {-75.0f, 0.0f, 0.0f}},
                                   {TrashBin::kThrowSeconds, {0.0f, 0.0f, 0.0f}}});
    auto* lid = cap->AddComponent<engine::Animation>();
    lid->playAutomatically = false;
    lid->AddClip(clip);
    bin->m_DumpsterCap = lid;
    return root;
}

// --- machines: the auto cleansers and the workbench ------------------------------------------

// The cleanser models: can slots, strength, dispensing, range, cooldown and
// the height of the info panel.
struct CleanserDesign {
    ObjectType type;
    int slots;
    int potency;
    int dispenseMethod;
    float range;
    float cooldown;
    float panelOffset;
};
constexpr std::array<CleanserDesign, 3> kCleansers{{
    {ObjectType::AutoCleanser1, 2, 5, 0, 2.5f, 3.0f, 1.3f},
    {ObjectType::AutoCleanser2, 4, 5, 1, 3.5f, 3.0f, 1.5f},
    {ObjectType::AutoCleanser3, 6, 8, 1, 5.0f, 2.0f, 1.7f},
}};

GameObject* BuildAutoCleanser(const PlainDesign& design, const std::string& name) {
    const Vector3 size = design.size;
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* cleanser = root->AddComponent<AutoCleanser>();
    SetUpPlaceable(*cleanser, design.type, size, KindColor(design.type), false);
    cleanser->mainCollider = AddBox(*root, {0.0f, size.y * 0.5f, 0.0f}, size);
    cleanser->hintActions = {GameAction::TurnOn, GameAction::TurnOff};
    for (const CleanserDesign& d : kCleansers) {
        if (d.type != design.type) continue;
        cleanser->potency = d.potency;
        cleanser->dispenseMethod = d.dispenseMethod;
        cleanser->cleanserRange = d.range;
        cleanser->cooldownTime = d.cooldown;
        cleanser->posYOffset = d.panelOffset;
        // A row of can holders across the front, just under the top.
        GameObject* slots = Child(root->transform(), "CanSlots", {0.0f, size.y * 0.7f, size.z * 0.5f + 0.04f});
        const float step = size.x / static_cast<float>(d.slots);
        for (int i = 0; i < d.slots; ++i)
            Child(slots->transform(), "CanSlot_" + std::to_string(i),
                  {-size.x * 0.5f + step * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f});
        for (Transform* slot : slots->transform().children()) cleanser->canSlots.push_back(slot);
    }
    GameObject* nozzle = Child(root->transform(), "SprayEffect", {0.0f, size.y + 0.05f, 0.0f});
    cleanser->sprayEffect = nozzle->AddComponent<engine::ParticleSystem>();
    return root;
}

GameObject* BuildWorkbench(const PlainDesign& design, const std::string& name) {
    constexpr int kBoxSlots = 4;
    constexpr int kCardHolders = 10;
    constexpr float kBulkBoxHeight = 0.165f;
    const Vector3 size = design.size;
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* bench = root->AddComponent<Workbench>();
    SetUpPlaceable(*bench, design.type, size, KindColor(design.type), false);
    bench->mainCollider = AddBox(*root, {0.0f, size.y * 0.5f, 0.0f}, size);
    Transform& t = root->transform();

    // The player stands in front (+z) and looks down onto the top.
    bench->standPoint = &Child(t, "StandPoint", {0.0f, 0.0f, size.z * 0.5f + 0.7f})->transform();
    GameObject* view = Child(t, "ViewPoint", {0.0f, 1.6f, size.z * 0.5f + 0.5f});
    view->transform().set_localRotation(engine::Euler(50.0f, 180.0f, 0.0f));
    bench->viewPoint = &view->transform();
    bench->outputPoint = &Child(t, "OutputPoint", {0.45f, size.y + 0.01f, 0.1f})->transform();
    GameObject* slots = Child(t, "BoxSlots", {-size.x * 0.5f + 0.22f, size.y + 0.005f, 0.0f});
    for (int i = 0; i < kBoxSlots; ++i)
        bench->boxSlots.push_back(
            &Child(slots->transform(), "BoxSlot_" + std::to_string(i), {0.0f, kBulkBoxHeight * i, 0.0f})->transform());

    GameObject* mat = &BoxVisual(t, "BenchView", {0.1f, size.y + 0.003f, 0.0f}, {0.8f, 0.004f, 0.5f},
                                 Color(0.15f, 0.35f, 0.2f, 1.0f))
                           ->gameObject();
    mat->SetActive(false);
    bench->benchView = mat;

    // The bundle display: the open bulk box with the revealed cards fanned above it.
    GameObject* screen = Child(t, "BenchScreen", {0.1f, size.y + 0.01f, -0.05f});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("IsClosing", engine::AnimatorParameterType::Bool);
    controller->AddState("Idle");
    auto* animator = screen->AddComponent<engine::Animator>();
    animator->set_controller(controller);
    bench->benchScreen = animator;
    GameObject* box = Child(screen->transform(), "BulkBox", {0.0f, 0.08f, 0.0f}, {0.3f, 0.16f, 0.2f});
    auto* boxRenderer = box->AddComponent<engine::SkinnedMeshRenderer>();
    boxRenderer->set_sharedMesh(engine::PrimitiveMesh::Cube());
    boxRenderer->set_sharedMaterial(MakeMaterial("BulkBoxDisplay", Color::white));
    bench->boxRenderer = boxRenderer;
    auto pop = std::make_shared<engine::AnimationClip>("Reveal");
    pop->AddLocalScale("", {{0.0f, Vector3(0.6f)}, {0.12f, Vector3(1.1f)}, {0.2f, Vector3(1.0f)}});
    for (int i = 0; i < kCardHolders; ++i) {
        const float x = -0.36f + 0.08f * static_cast<float>(i);
        GameObject* holder = Child(screen->transform(), "CardHolder_" + std::to_string(i), {x, 0.3f, 0.05f});
        holder->transform().set_localRotation(engine::Euler(-20.0f, 0.0f, (static_cast<float>(i) - 4.5f) * -4.0f));
        bench->cardHolders.push_back(holder->AddComponent<Card3dObject>());
        GameObject* flash = Child(holder->transform(), "Reveal", engine::Vector3Zero());
        BoxVisual(flash->transform(), "Glow", engine::Vector3Zero(), {0.07f, 0.1f, 0.002f},
                  Color(1.0f, 0.95f, 0.6f, 0.6f));
        auto* anim = flash->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->AddClip(pop);
        bench->revealAnimations.push_back(anim);
    }
    return root;
}

GameObject* BuildPlain(const PlainDesign& design, const std::string& name) {
    const Vector3 size = design.size;
    const Vector3 center{0.0f, size.y * 0.5f, 0.0f};
    switch (design.type) {
        case ObjectType::PackageBoxBig:
        case ObjectType::PackageBoxSmall:
            return BuildItemBox(design.type, size, name);
        case ObjectType::Trashbin:
            return BuildTrashBin(design, name);
        case ObjectType::Workbench:
            return BuildWorkbench(design, name);
        case ObjectType::AutoCleanser1:
        case ObjectType::AutoCleanser2:
        case ObjectType::AutoCleanser3:
            return BuildAutoCleanser(design, name);
        case ObjectType::Card3d: {
            GameObject* root = InactiveRoot(name, "Default");
            auto* card = root->AddComponent<Card3dObject>();
            card->objectType = design.type;
            card->outlineRenderer = BoxVisual(root->transform(), "Model", center, size, Color::white);
            card->mainCollider = AddBox(*root, center, size);
            return root;
        }
        case ObjectType::PlayTable: {
            GameObject* root = InactiveRoot(name, "ShopModel");
            auto* table = root->AddComponent<PlayTable>();
            SetUpPlaceable(*table, design.type, size, KindColor(design.type), false);
            table->mainCollider = AddBox(*root, center, size);
            for (int seat = 0; seat < table->seatCount; ++seat) {
                const float side = seat % 2 == 0 ? -1.0f : 1.0f;
                table->seatMarkers.push_back(Child(root->transform(), "SeatMarker" + std::to_string(seat),
                                                   {0.0f, 0.0f, side * (size.z * 0.5f + 0.4f)}));
            }
            return root;
        }
        case ObjectType::CashCounter: {
            GameObject* root = InactiveRoot(name, "ShopModel");
            auto* counter = root->AddComponent<CashCounter>();
            SetUpPlaceable(*counter, design.type, size, KindColor(design.type), false);
            counter->mainCollider = AddBox(*root, center, size);
            GameObject* closed = &BoxVisual(root->transform(), "CounterClosedMesh", {0.0f, size.y + 0.1f, 0.0f},
                                            {0.3f, 0.2f, 0.02f}, Color::red)
                                      ->gameObject();
            GameObject* noTrading = &BoxVisual(root->transform(), "NoTradingNoticeMesh",
                                               {0.4f, size.y + 0.1f, 0.0f}, {0.3f, 0.2f, 0.02f}, Color::yellow)
                                         ->gameObject();
            closed->SetActive(false);
            noTrading->SetActive(false);
            counter->m_CounterClosedMesh = closed;
            counter->m_NoTradingNoticeMesh = noTrading;
            return root;
        }
        default: {
            GameObject* root = InactiveRoot(name, "ShopModel");
            auto* obj = root->AddComponent<InteractableObject>();
            SetUpPlaceable(*obj, design.type, size, KindColor(design.type), false);
            obj->mainCollider = AddBox(*root, center, size);
            return root;
        }
    }
}

GameObject* BuildFurniture(ObjectType type, const std::string& name) {
    for (const ItemShelfDesign& d : kItemShelves)
        if (d.type == type) return BuildItemShelf(d, name);
    for (const ItemShelfDesign& d : kWarehouseShelves)
        if (d.type == type) return BuildWarehouseShelf(d, name);
    for (const CardShelfDesign& d : kCardShelves)
        if (d.type == type) return BuildCardShelf(d, name);
    for (const PlainDesign& d : kPlain)
        if (d.type == type) return BuildPlain(d, name);
    return nullptr;
}

// --- caches -----------------------------------------------------------------------------------

std::map<std::string, engine::Template, std::less<>>& Library() {
    static std::map<std::string, engine::Template, std::less<>> library = [] {
        std::map<std::string, engine::Template, std::less<>> made;
        for (int t = 0; t < static_cast<int>(ObjectType::MAX); ++t) {
            const auto type = static_cast<ObjectType>(t);
            const std::string name = ShopTemplates::TemplateName(type);
            made.emplace(name, engine::Template(name, [type, name] { return BuildFurniture(type, name); }));
        }
        return made;
    }();
    return library;
}

std::map<ItemType, ShopTemplates::ItemVisual>& VisualCache() {
    static std::map<ItemType, ShopTemplates::ItemVisual> cache;
    static const bool registered = engine::StaticReset::Register([] { cache.clear(); });
    (void)registered;
    return cache;
}

std::shared_ptr<engine::Mesh> BoxMesh(const std::string& name, const Vector3& center, const Vector3& size) {
    auto mesh = std::make_shared<engine::Mesh>(*engine::PrimitiveMesh::Cube());
    mesh->set_name(name);
    std::vector<Vector3> vertices = mesh->vertices();
    for (Vector3& v : vertices) v = v * size + center;
    mesh->set_vertices(std::move(vertices));
    return mesh;
}

GameObject* BuildPriceTagDisplay(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    engine::EnsureRectTransform(*root).set_sizeDelta({120.0f, 40.0f});
    root->transform().set_localScale(engine::Vector3(0.001f));
    root->AddComponent<PriceTagDisplay>();
    GameObject* label = GameObject::Create("Price", &root->transform());
    engine::EnsureRectTransform(*label).set_sizeDelta({120.0f, 40.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->set_fontSize(28);
    text->set_supportRichText(false);
    return root;
}

}  // namespace

// --- public surface -------------------------------------------------------------------------------

std::string ShopTemplates::TemplateName(ObjectType objectType) {
    return "Template_" + std::string(ObjectTypeName(objectType));
}

const engine::Template* ShopTemplates::Find(std::string_view name) {
    auto& library = Library();
    auto it = library.find(name);
    return it == library.end() ? nullptr : &it->second;
}

engine::Template ShopTemplates::ShopItemTemplate() {
    return engine::Template("ShopItem", [] {
        GameObject* root = InactiveRoot("ShopItem", "Item");
        auto* item = root->AddComponent<ShopItem>();
        item->meshFilter = root->AddComponent<engine::MeshFilter>();
        item->meshRenderer = root->AddComponent<engine::MeshRenderer>();
        item->boxCollider = root->AddComponent<BoxCollider>();
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->set_isKinematic(true);
        body->set_useGravity(false);
        item->body = body;
        auto* scan = root->AddComponent<ScannableCounterItem>();
        scan->set_enabled(false);
        item->scanTag = scan;
        GameObject* second = Child(root->transform(), "Secondary", engine::Vector3Zero());
        item->secondaryMeshFilter = second->AddComponent<engine::MeshFilter>();
        item->secondaryRenderer = second->AddComponent<engine::MeshRenderer>();
        second->SetActive(false);
        return root;
    });
}

ShopTemplates::ItemVisual ShopTemplates::GetItemVisual(ItemType itemType) {
    const int value = static_cast<int>(itemType);
    if (value < 0 || value >= kItemTypeCount) return {};
    auto& cache = VisualCache();
    if (auto it = cache.find(itemType); it != cache.end()) return it->second;
    const PartInfo info = GameDataCatalog::GetItemData(itemType);
    const ItemMeshSet set = GameDataCatalog::GetItemMeshSet(itemType);
    const float shade = static_cast<float>((value * 53) % 100) / 100.0f;
    ItemVisual visual;
    visual.mesh = BoxMesh(set.mesh.empty() ? std::string(ItemTypeName(itemType)) : set.mesh, info.colliderCenter,
                          info.colliderSize);
    visual.material = MakeMaterial(set.material, Color(0.2f + 0.7f * shade, 0.5f, 0.9f - 0.6f * shade, 1.0f));
    if (!set.meshSecondary.empty()) {
        // A lid on top of the main box.
        const Vector3 lidSize{info.colliderSize.x, info.colliderSize.y * 0.2f, info.colliderSize.z};
        const Vector3 lidCenter = info.colliderCenter + Vector3(0.0f, info.colliderSize.y * 0.4f, 0.0f);
        visual.meshSecondary = BoxMesh(set.meshSecondary, lidCenter, lidSize);
    }
    if (!set.materialSecondary.empty()) visual.materialSecondary = MakeMaterial(set.materialSecondary, Color::white);
    cache.emplace(itemType, visual);
    return visual;
}

engine::Template ShopTemplates::PriceTagHolderTemplate() {
    return engine::Template("PriceTagHolder", [] { return GameObject::Create("PriceTagHolder"); });
}

engine::Template ShopTemplates::ItemShelfPriceTagTemplate() {
    return engine::Template("ItemShelfPriceTag", [] { return BuildPriceTagDisplay("ItemShelfPriceTag"); });
}

engine::Template ShopTemplates::ItemBoxPriceTagTemplate() {
    return engine::Template("ItemBoxPriceTag", [] { return BuildPriceTagDisplay("ItemBoxPriceTag"); });
}

engine::Template ShopTemplates::FurnitureBoxPriceTagTemplate() {
    return engine::Template("FurnitureBoxPriceTag", [] { return BuildPriceTagDisplay("FurnitureBoxPriceTag"); });
}

engine::Template ShopTemplates::WarehouseShelfPriceTagTemplate() {
    return engine::Template("WarehouseShelfPriceTag", [] { return BuildPriceTagDisplay("WarehouseShelfPriceTag"); });
}

void ShopTemplates::InstallPriceTagTemplates(PriceTagManager& manager) {
    if (!manager.holderTemplate.valid()) manager.holderTemplate = PriceTagHolderTemplate();
    if (!manager.itemShelfTagTemplate.valid()) manager.itemShelfTagTemplate = ItemShelfPriceTagTemplate();
    if (!manager.itemBoxTagTemplate.valid()) manager.itemBoxTagTemplate = ItemBoxPriceTagTemplate();
    if (!manager.furnitureBoxTagTemplate.valid()) manager.furnitureBoxTagTemplate = FurnitureBoxPriceTagTemplate();
    if (!manager.warehouseShelfTagTemplate.valid())
        manager.warehouseShelfTagTemplate = WarehouseShelfPriceTagTemplate();
}
