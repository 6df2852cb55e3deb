#include "shop/ShopTemplates.h"

#include "shop/ShopLayers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cards/Card3dObject.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PlayTable.h"
#include "cards/PlayTableSeatMarker.h"
#include "checkout/CardPriceTag.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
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
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/AutoCleanser.h"
#include "shop/FurnitureModels.h"
#include "shop/GameDataCatalog.h"
#include "shop/InteractableObject.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopItem.h"
#include "shop/ShopLook.h"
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

// Designer values (sizes, levels, grids, counts, distances, masses) come
// from the furniture designs of the designer data (data/furniture_templates.json,
// GameDataCatalog::GetFurnitureDesign); what stays here is how the parts are
// modelled round them.

// A price tag's face in millimetres, and how far it sits above its anchor.
struct PriceTagShape {
    float width;
    float height;
    float lift;
};
// A shelf's label covers the front edge of the compartment's board (the
// board is 30 mm thick): its top 15 mm above the compartment's floor, large
// enough to read from the aisle. A card slot's tag sits on its ledge's edge;
// a box's on the box's side.
constexpr PriceTagShape kShelfTagShape{200.0f, 60.0f, -15.0f};
constexpr PriceTagShape kCardTagShape{160.0f, 50.0f, 0.0f};
constexpr PriceTagShape kBoxTagShape{120.0f, 40.0f, 0.0f};

// The click area of a label: its tag's face.
Vector3 LabelSize(const PriceTagShape& shape) { return {shape.width * 0.001f, shape.height * 0.001f, 0.01f}; }
Vector3 LabelCenter(const PriceTagShape& shape) { return {0.0f, shape.lift * 0.001f, 0.0f}; }

// The click area of a card slot.
const Vector3 kCardSlotSize{0.08f, 0.11f, 0.02f};

// A displayed card (0.063 x 0.088 in the card's x-y plane, its front seen
// looking along the card's +z, as in the hand): its middle this high above
// the ledge and this far behind the slot (the slot stands 1 cm in front of
// the ledge's front edge), turned to face out of the shelf and leaning back
// from upright by this much; the highlight is a plate just behind it.
constexpr float kCardRise = 0.045f;
constexpr float kCardInset = 0.055f;
constexpr float kCardLeanDegrees = 15.0f;
const Vector3 kCardHighlightSize{0.075f, 0.1f, 0.002f};
const Color kCardHighlightColor{1.0f, 0.9f, 0.35f, 1.0f};
// A slot's price tag on the ledge's front edge (the ledge board is
// kCardShelfBoard thick), and where a customer stands to take the card.
constexpr float kCardShelfBoardHalf = furniture_models::kCardShelfBoard * 0.5f;
constexpr float kCardTagOffset = -0.005f;
constexpr float kCardStandDistance = 0.6f;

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

// A child drawing that mesh in one colour.
engine::MeshRenderer* MeshVisual(Transform& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                 const Vector3& localPosition, const Vector3& localScale, const Color& color) {
    GameObject* model = Child(parent, name, localPosition, localScale);
    model->AddComponent<engine::MeshFilter>()->set_sharedMesh(std::move(mesh));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(MakeMaterial(name, color));
    return renderer;
}

engine::MeshRenderer* BoxVisual(Transform& parent, const std::string& name, const Vector3& center, const Vector3& size,
                                const Color& color) {
    return MeshVisual(parent, name, engine::PrimitiveMesh::Cube(), center, size, color);
}

// A box drawn with a given (shared) material.
engine::MeshRenderer* BoxVisual(Transform& parent, const std::string& name, const Vector3& center, const Vector3& size,
                                const std::shared_ptr<engine::Material>& material) {
    GameObject* model = Child(parent, name, center, size);
    model->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(material);
    return renderer;
}

BoxCollider* AddBox(GameObject& g, const Vector3& center, const Vector3& size, bool trigger = false) {
    auto* box = g.AddComponent<BoxCollider>();
    box->set_center(center);
    box->set_size(size);
    box->set_isTrigger(trigger);
    return box;
}

Color KindColor(ObjectType type) {
    const float v = static_cast<float>((static_cast<int>(type) * 37) % 100) / 100.0f;
    return {0.35f + 0.5f * v, 0.3f + 0.3f * (1.0f - v), 0.25f, 1.0f};
}

// Visual, footprint and move settings shared by every placeable kind. The
// model is the design's one mesh of parts (furniture_models), in the root's
// own space: one renderer to outline, one mesh for the placement ghost.
void SetUpPlaceable(InteractableObject& obj, const FurnitureDesign& design, bool warehouse) {
    const Vector3 size = design.size;
    obj.objectType = design.objectType;
    obj.isMovable = true;
    obj.canBoxUp = true;
    obj.needsShopArea = !warehouse;
    obj.needsWarehouseArea = warehouse;
    Transform& root = obj.transform();
    engine::MeshRenderer* model = MeshVisual(root, "Model", furniture_models::FurnitureModelMesh(design),
                                             engine::Vector3Zero(), engine::Vector3One(), KindColor(design.objectType));
    shop_look::DressFurniture(*model->sharedMaterial(), design.objectType);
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
struct CompartmentLayout {
    int columns = 0;
    int rows = 0;
    int layers = 0;
    int slotCount = 0;
    float standDistance = 0.0f;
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
                                   const Vector3& size, const CompartmentLayout& d) {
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
        c->standPoint = &Child(g->transform(), "StandPoint", {0.0f, 0.0f, depth * 0.5f + d.standDistance})->transform();
    if (d.withLabel) {
        // The label is found by the aim's second ray (the "UI" layer), past
        // the compartment's own trigger, which only the first ray sees.
        GameObject* label = Child(g->transform(), "PriceTag", {0.0f, 0.0f, depth * 0.5f + 0.005f});
        label->set_layer(Layer("UI"));
        if (d.withLabelCollider) AddBox(*label, LabelCenter(kShelfTagShape), LabelSize(kShelfTagShape), true);
        auto* tag = label->AddComponent<ShelfPriceTag>();
        tag->hintActions = {GameAction::SetPrice, GameAction::RemoveLabel};
        // A rack's label names the boxes' item; nothing is sold from it.
        tag->isLabelOnly = d.holdsBoxes;
        c->priceTags.push_back(tag);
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

// A frame of panels: base (the main collider), back, sides and top; the
// boxes the model's frame is made of.
void BuildFrame(InteractableObject& obj, const Vector3& size, const ShelfDesign& shelf) {
    GameObject& root = obj.gameObject();
    const std::vector<furniture_models::ModelBox> frame =
        furniture_models::ShelfFrameBoxes(size, shelf.boardThickness, shelf.plinthHeight);
    obj.mainCollider = AddBox(root, frame.front().center, frame.front().size);
    for (size_t i = 1; i < frame.size(); ++i)
        obj.extraColliders.push_back(AddBox(root, frame[i].center, frame[i].size));
}

// The grid and stand point of a shelf's compartments, from its design.
CompartmentLayout ShelfCompartmentLayout(const ShelfDesign& shelf) {
    CompartmentLayout layout;
    layout.columns = shelf.columns;
    layout.rows = shelf.rows;
    layout.layers = shelf.layers;
    layout.slotCount = shelf.slots;
    layout.standDistance = shelf.standDistance;
    return layout;
}

// Rows of compartments inside a frame; every level above the base has a
// board (the model's boards), and each compartment fills the space between
// its floor and the board above.
std::vector<Transform*> BuildLevels(InteractableObject& obj, const FurnitureDesign& design,
                                    const CompartmentLayout& compartment) {
    const furniture_models::ShelfLevels levels = furniture_models::ShelfLevelsOf(design.size, design.shelf);
    std::vector<Transform*> rows;
    for (int level = 0; level < levels.levels; ++level) {
        if (level > 0) {
            const furniture_models::ModelBox board = levels.Board(level);
            obj.extraColliders.push_back(AddBox(obj.gameObject(), board.center, board.size));
        }
        GameObject* row = Child(obj.transform(), "Row" + std::to_string(level), levels.RowPosition(level));
        for (int n = 0; n < levels.compartmentsPerLevel; ++n) {
            ShelfCompartment* c =
                BuildCompartment(row->transform(), "Compartment" + std::to_string(n),
                                 {levels.CompartmentX(n), 0.0f, 0.0f}, levels.CompartmentSize(), compartment);
            // Customers stand on the floor in front of a compartment, whatever
            // the height of its row.
            if (Transform* stand = c ? c->standPoint.Get() : nullptr) {
                Vector3 at = stand->localPosition();
                at.y = -levels.RowPosition(level).y;
                stand->set_localPosition(at);
            }
        }
        rows.push_back(&row->transform());
    }
    return rows;
}

GameObject* BuildItemShelf(const FurnitureDesign& design, const std::string& name) {
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* shelf = root->AddComponent<ItemShelf>();
    SetUpPlaceable(*shelf, design, false);
    shelf->noPriceTags = !design.shelf.priceTags;
    BuildFrame(*shelf, design.size, design.shelf);
    for (Transform* row : BuildLevels(*shelf, design, ShelfCompartmentLayout(design.shelf)))
        shelf->compartmentRows.push_back(row);
    return root;
}

GameObject* BuildWarehouseShelf(const FurnitureDesign& design, const std::string& name) {
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* shelf = root->AddComponent<WarehouseShelf>();
    SetUpPlaceable(*shelf, design, true);
    BuildFrame(*shelf, design.size, design.shelf);
    // The slots are the most boxes a compartment stores.
    CompartmentLayout boxes = ShelfCompartmentLayout(design.shelf);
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

// A card shelf: one slot group per row of slots. A slot sits at the front
// edge of its row's ledge (its click box covers the card seen from the
// front); the card stands on the ledge inside the shelf's depth, leaning
// back so that its face looks out and a little up, and its price tag hangs
// on the ledge's front edge below it.
GameObject* BuildCardShelf(const FurnitureDesign& design, const std::string& name) {
    const Vector3 size = design.size;
    const CardShelfDesign& cards = design.cardShelf;
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* shelf = root->AddComponent<CardShelf>();
    SetUpPlaceable(*shelf, design, false);
    shelf->noPriceTags = cards.noPriceTags;
    shelf->mainCollider = AddBox(*root, {0.0f, size.y * 0.5f, 0.0f}, size);
    std::vector<Transform*> rows;
    for (int row = 0; row < furniture_models::CardSlotRows(cards); ++row) {
        GameObject* group = Child(shelf->transform(), "SlotRow" + std::to_string(row), engine::Vector3Zero());
        rows.push_back(&group->transform());
        shelf->slotGroups.emplace_back(&group->transform());
    }
    const int perRow = std::max(cards.slotsPerRow, 1);
    for (int i = 0; i < cards.cardSlots; ++i) {
        const Vector3 at = furniture_models::CardSlotPosition(size, cards, i);
        GameObject* slotObject = Child(*rows[static_cast<size_t>(i / perRow)], "CardSlot" + std::to_string(i), at);
        slotObject->set_layer(Layer("ItemCompartment"));
        AddBox(*slotObject, {0.0f, kCardRise, 0.0f}, kCardSlotSize);
        auto* slot = slotObject->AddComponent<CardShelfSlot>();
        Transform& self = slotObject->transform();
        slot->cardParent = &self;
        GameObject* point = Child(self, "CardPoint", {0.0f, kCardRise, -kCardInset});
        point->transform().set_localRotation(engine::Euler(kCardLeanDegrees, 180.0f, 0.0f));
        slot->cardPoint = &point->transform();
        engine::MeshRenderer* glow =
            BoxVisual(point->transform(), "Highlight", {0.0f, 0.0f, 0.003f}, kCardHighlightSize, kCardHighlightColor);
        glow->gameObject().SetActive(false);
        slot->highlightObj = &glow->gameObject();
        slot->customerStandPoint = &Child(self, "StandPoint", {0.0f, -at.y, kCardStandDistance})->transform();
        GameObject* label = Child(self, "PriceTag", {0.0f, -kCardShelfBoardHalf, kCardTagOffset});
        label->set_layer(Layer("UI"));
        AddBox(*label, LabelCenter(kCardTagShape), LabelSize(kCardTagShape), true);
        auto* tag = label->AddComponent<CardPriceTag>();
        tag->hintActions = {GameAction::SetPrice};
        slot->priceTags.emplace_back(tag);
        shelf->slots.emplace_back(slot);  // the order Init builds from the groups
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

GameObject* BuildItemBox(const FurnitureDesign& design, const std::string& name) {
    ConfigureShopLayerCollisions();  // the box's own items must not push it away
    const ObjectType type = design.objectType;
    const Vector3 size = design.size;
    const bool big = type == ObjectType::PackageBoxBig;
    const std::shared_ptr<engine::Material> cardboard =
        shop_look::CardboardMaterial(false, engine::Vector4(0.72f, 0.55f, 0.35f, 1.0f));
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
    body->set_mass(design.itemBox.mass);
    box->body = body;
    box->placementBox = &Child(root->transform(), "PlacementBox", {0.0f, size.y * 0.5f, 0.0f}, size)->transform();

    // The box's own compartment: nothing to aim at (the box itself is), its
    // label only shows what the box holds. Its grid is the one the delivery
    // counts items per box with (RestockDeliveryManager::CountItemsPerBox),
    // so a box holds what the restock order charges.
    CompartmentLayout contents;
    contents.columns = 4;
    contents.rows = 8;
    contents.layers = big ? 2 : 1;
    contents.slotCount = big ? GameDataCatalog::BigBoxCapacity() : GameDataCatalog::SmallBoxCapacity();
    contents.keepTypeWhenEmpty = false;
    contents.useItemPlacement = false;
    contents.withStandPoint = false;
    contents.withCollider = false;
    contents.withLabelCollider = false;
    box->itemCompartment = BuildCompartment(root->transform(), "ItemCompartment", {0.0f, 0.01f, 0.0f},
                                            {size.x - 0.02f, size.y - 0.02f, size.z - 0.02f}, contents);
    return root;
}

GameObject* BuildTrashBin(const FurnitureDesign& design, const std::string& name) {
    const Vector3 size = design.size;
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* bin = root->AddComponent<TrashBin>();
    SetUpPlaceable(*bin, design, false);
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

GameObject* BuildAutoCleanser(const FurnitureDesign& design, const std::string& name) {
    const Vector3 size = design.size;
    const AutoCleanserDesign& d = design.cleanser;
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* cleanser = root->AddComponent<AutoCleanser>();
    SetUpPlaceable(*cleanser, design, false);
    cleanser->mainCollider = AddBox(*root, {0.0f, size.y * 0.5f, 0.0f}, size);
    cleanser->hintActions = {GameAction::TurnOn, GameAction::TurnOff};
    cleanser->potency = d.potency;
    cleanser->dispenseMethod = d.dispenseMethod;
    cleanser->cleanserRange = d.range;
    cleanser->cooldownTime = d.cooldown;
    cleanser->posYOffset = d.panelHeight;
    // A row of can holders across the front, just under the top.
    GameObject* slots = Child(root->transform(), "CanSlots", {0.0f, size.y * 0.7f, size.z * 0.5f + 0.04f});
    const float step = size.x / static_cast<float>(d.canSlots);
    for (int i = 0; i < d.canSlots; ++i)
        Child(slots->transform(), "CanSlot_" + std::to_string(i),
              {-size.x * 0.5f + step * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f});
    for (Transform* slot : slots->transform().children()) cleanser->canSlots.push_back(slot);
    GameObject* nozzle = Child(root->transform(), "SprayEffect", {0.0f, size.y + 0.05f, 0.0f});
    cleanser->sprayEffect = nozzle->AddComponent<engine::ParticleSystem>();
    return root;
}

GameObject* BuildWorkbench(const FurnitureDesign& design, const std::string& name) {
    const Vector3 size = design.size;
    const WorkbenchDesign& d = design.workbench;
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* bench = root->AddComponent<Workbench>();
    SetUpPlaceable(*bench, design, false);
    bench->mainCollider = AddBox(*root, {0.0f, size.y * 0.5f, 0.0f}, size);
    Transform& t = root->transform();

    // The player stands in front (+z) and looks down onto the top.
    bench->standPoint = &Child(t, "StandPoint", {0.0f, 0.0f, size.z * 0.5f + d.standDistance})->transform();
    GameObject* view = Child(t, "ViewPoint", {0.0f, d.viewHeight, size.z * 0.5f + d.viewDistance});
    view->transform().set_localRotation(engine::Euler(d.viewPitch, 180.0f, 0.0f));
    bench->viewPoint = &view->transform();
    bench->outputPoint = &Child(t, "OutputPoint", {0.45f, size.y + 0.01f, 0.1f})->transform();
    GameObject* slots = Child(t, "BoxSlots", {-size.x * 0.5f + 0.22f, size.y + 0.005f, 0.0f});
    for (int i = 0; i < d.boxSlots; ++i)
        bench->boxSlots.push_back(&Child(slots->transform(), "BoxSlot_" + std::to_string(i),
                                         {0.0f, d.boxSlotSpacing * static_cast<float>(i), 0.0f})
                                       ->transform());

    GameObject* mat =
        &BoxVisual(t, "BenchView", {0.1f, size.y + 0.003f, 0.0f}, {0.8f, 0.004f, 0.5f}, Color(0.15f, 0.35f, 0.2f, 1.0f))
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
    // The holders side by side round the middle, each turned a little
    // further out.
    const float middle = static_cast<float>(d.cardHolders - 1) * 0.5f;
    for (int i = 0; i < d.cardHolders; ++i) {
        const float x = -d.cardHolderSpacing * middle + d.cardHolderSpacing * static_cast<float>(i);
        GameObject* holder = Child(screen->transform(), "CardHolder_" + std::to_string(i), {x, 0.3f, 0.05f});
        holder->transform().set_localRotation(engine::Euler(-20.0f, 0.0f, (static_cast<float>(i) - middle) * -4.0f));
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

// The cash counter: the player stands behind it (local +z), customers queue
// in front (-z) facing it. On its desk (the model's desk height): the drop
// point for the goods, the scan point by the register, the register screen's
// anchor on the register, the card terminal with its anchor and hand pose,
// the change trays; under the register the drawer with its ten money slots
// (notes 0-4 at the back, coins 5-9 in front) that slides out toward the
// player when it opens.
GameObject* BuildCashCounter(const FurnitureDesign& design, const std::string& name) {
    const Vector3 size = design.size;
    const CashCounterDesign& d = design.cashCounter;
    const float top = size.y * 0.78f;  // the desk height of the counter model (shop/FurnitureModels.cpp)
    const float back = size.z * 0.5f;
    GameObject* root = InactiveRoot(name, "ShopModel");
    auto* counter = root->AddComponent<CashCounter>();
    SetUpPlaceable(*counter, design, false);
    // Solid up to the desk top: goods laid on the desk rest on it where it is
    // seen, not on an invisible slab up to the register's height.
    counter->mainCollider = AddBox(*root, {0.0f, top * 0.5f, 0.0f}, {size.x, top, size.z});
    Transform& t = root->transform();
    // A thin trigger on the desk top where the player's counter aim looks
    // ("ItemCompartment"): aiming anywhere at the desk aims at the next good
    // to scan. Goods lying on the desk stand above it and are hit first. It
    // stops 10 cm short of the player's edge, so the aim down into the open
    // drawer (whose note row reaches under that edge) passes in front of it.
    GameObject* deskTop = Child(t, "CounterTop", {0.0f, top, -0.05f});
    deskTop->set_layer(Layer("ItemCompartment"));
    AddBox(*deskTop, engine::Vector3Zero(), {size.x, 0.01f, size.z - 0.1f}, true);
    auto point = [&t](const char* pointName, const Vector3& at, float yaw, float pitch = 0.0f) {
        GameObject* g = Child(t, pointName, at);
        g->transform().set_localRotation(engine::Euler(pitch, yaw, 0.0f));
        return &g->transform();
    };
    counter->playerStandPoint = point("PlayerStandPoint", {0.25f, 0.0f, back + d.standDistance}, 180.0f);
    counter->queueStartPoint = point("QueueStartPoint", {-0.35f, 0.0f, -(back + d.queueDistance)}, 0.0f);
    counter->itemDropPoint = point("ItemDropPoint", {-0.35f, top + 0.03f, -0.15f}, 180.0f);
    counter->scannedItemPoint = point("ScannedItemPoint", {0.3f, top + 0.05f, 0.0f}, 0.0f);
    counter->noteTrayPoint = point("NoteTrayPoint", {-0.15f, top + 0.005f, 0.3f}, 90.0f);
    counter->coinTrayPoint = point("CoinTrayPoint", {-0.15f, top + 0.005f, 0.2f}, 90.0f);
    counter->registerScreenAnchor = point("RegisterScreenAnchor", {0.59f, top + 0.24f, -0.12f}, 180.0f, -10.0f);
    counter->drawerViewPoint = point("DrawerViewPoint", {0.59f, top + 0.55f, back + 0.5f}, 180.0f, 55.0f);
    counter->cardTerminalLookTarget = point("CardTerminalLookTarget", {0.25f, top + 0.7f, back + 0.45f}, 180.0f, 30.0f);
    // Held up where the card-payment look (30 degrees down) has it in the
    // middle of the view, its keypad square to the eye.
    counter->cardTerminalHandPose = point("CardTerminalHandPose", {0.25f, top + 0.62f, back + 0.05f}, 180.0f, -30.0f);
    // A customer offering a trade waits in front at the counter's far end,
    // facing it: as far to the right of the player's place as the customer
    // being served stands to its left, on the queue's row and within the
    // counter's width, so on the walkable floor however the counter stands
    // (its sides may touch a wall or other furniture). A trigger on
    // "QueueBlocker" keeps queue spots off that end, so the queue grows
    // behind or to the left and never through the waiting trader.
    const float tradeRow = -(back + d.queueDistance);
    for (int i = 0; i < 2; ++i)
        counter->m_TradeCardStandLocList.push_back(
            point(i == 0 ? "TradeStandPoint0" : "TradeStandPoint1", {0.8f + 0.1f * i, 0.0f, tradeRow}, 0.0f));
    GameObject* tradeArea = Child(t, "TradeStandArea", {0.85f, 1.0f, tradeRow});
    tradeArea->set_layer(Layer("QueueBlocker"));
    AddBox(*tradeArea, engine::Vector3Zero(), {0.8f, 1.0f, 0.8f}, true);

    // The card terminal on the top, with the keypad's anchor on its face.
    Transform* terminal = point("CardTerminal", {0.15f, top, 0.2f}, 180.0f);
    counter->cardTerminalObject = terminal;
    GameObject* anchor = Child(*terminal, "CardTerminalAnchor", {0.0f, 0.085f, 0.0f});
    // The keypad faces up and toward the player, its top edge away from him
    // (a canvas is read looking along its forward, which points into the device).
    anchor->transform().set_localRotation(engine::Euler(60.0f, 0.0f, 0.0f));
    counter->cardTerminalAnchor = &anchor->transform();
    // The body is a slab just behind the keypad (7.5 x 11 cm), tilted with it,
    // so it hides none of the keys.
    BoxVisual(anchor->transform(), "TerminalBody", {0.0f, 0.0f, 0.009f}, {0.09f, 0.125f, 0.015f},
              Color(0.15f, 0.15f, 0.18f, 1.0f));
    GameObject* entry = &BoxVisual(t, "CardEntryGlow", {0.25f, top + 0.01f, back - 0.05f}, {0.2f, 0.005f, 0.1f},
                                   Color(0.3f, 0.6f, 1.0f, 1.0f))
                             ->gameObject();
    entry->SetActive(false);
    counter->cardEntryObject = entry;

    // Markers and notices.
    GameObject* serving = &BoxVisual(t, "ServingMarker", {-0.35f, top + 0.002f, -0.15f}, {0.5f, 0.004f, 0.35f},
                                     Color(0.95f, 0.85f, 0.3f, 1.0f))
                               ->gameObject();
    serving->SetActive(false);
    counter->servingMarker = serving;
    GameObject* present = &BoxVisual(t, "CashierPresent", {-0.75f, top + 0.12f, back - 0.05f}, {0.06f, 0.24f, 0.06f},
                                     Color(0.3f, 0.9f, 0.4f, 1.0f))
                               ->gameObject();
    present->SetActive(false);
    counter->cashierPresentObject = present;
    GameObject* closed =
        &BoxVisual(t, "CounterClosedMesh", {0.0f, size.y + 0.1f, -back}, {0.3f, 0.2f, 0.02f}, Color::red)->gameObject();
    GameObject* noTrading =
        &BoxVisual(t, "NoTradingNoticeMesh", {0.4f, size.y + 0.1f, -back}, {0.3f, 0.2f, 0.02f}, Color::yellow)
             ->gameObject();
    closed->SetActive(false);
    noTrading->SetActive(false);
    counter->m_CounterClosedMesh = closed;
    counter->m_NoTradingNoticeMesh = noTrading;
    for (int i = 0; i < d.queueMarkers; ++i) {
        GameObject* marker = Child(t, "QueueSpot" + std::to_string(i), {0.0f, 0.0f, -(back + d.queueDistance)});
        marker->set_layer(Layer("Default"));
        BoxVisual(marker->transform(), "Spot", {0.0f, 0.005f, 0.0f}, {0.45f, 0.01f, 0.45f},
                  Color(0.3f, 0.7f, 0.9f, 1.0f))
            ->gameObject()
            .set_layer(Layer("Default"));
        marker->SetActive(false);
        counter->queueSpotMarkers.emplace_back(&marker->transform());
    }

    // The drawer and its slots.
    GameObject* drawer = Child(t, "Drawer", {0.59f, top - 0.1f, back - 0.24f});
    BoxVisual(drawer->transform(), "DrawerTray", {0.0f, 0.0f, 0.0f}, {0.5f, 0.02f, 0.4f},
              Color(0.25f, 0.25f, 0.28f, 1.0f));
    auto* animation = drawer->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    const Vector3 shut = drawer->transform().localPosition();
    const Vector3 open = shut + Vector3(0.0f, 0.0f, 0.3f);
    auto openClip = std::make_shared<engine::AnimationClip>(CashCounter::kDrawerOpenClip);
    openClip->wrapMode = engine::WrapMode::ClampForever;
    openClip->AddLocalPosition("", {{0.0f, shut}, {0.25f, open}});
    auto closeClip = std::make_shared<engine::AnimationClip>(CashCounter::kDrawerCloseClip);
    closeClip->wrapMode = engine::WrapMode::ClampForever;
    closeClip->AddLocalPosition("", {{0.0f, open}, {0.25f, shut}});
    animation->AddClip(openClip);
    animation->AddClip(closeClip);
    counter->drawerAnimation = animation;
    for (int i = 0; i < CashDrawerDataAsset::kSlotCount; ++i) {
        const bool noteRow = i < 5;
        const float x = -0.2f + 0.1f * static_cast<float>(i % 5);
        GameObject* g =
            Child(drawer->transform(), "MoneySlot" + std::to_string(i), {x, 0.03f, noteRow ? -0.08f : 0.1f});
        g->set_layer(Layer("Item"));
        auto* slot = g->AddComponent<CashDrawerMoneySlot>();
        slot->drawerSlotIndex = i;
        slot->cashCounter = counter;
        slot->mainCollider = AddBox(*g, engine::Vector3Zero(), {0.09f, 0.05f, noteRow ? 0.16f : 0.12f}, true);
        slot->outlineRenderer = BoxVisual(g->transform(), "Bin", {0.0f, -0.015f, 0.0f}, {0.09f, 0.01f, 0.15f},
                                          Color(0.35f, 0.35f, 0.4f, 1.0f));
        slot->noteMesh = BoxVisual(g->transform(), "NoteStack", {0.0f, 0.0f, 0.0f}, {0.07f, 0.02f, 0.13f},
                                   Color(0.5f, 0.75f, 0.5f, 1.0f));
        slot->notePieceTemplate = BoxVisual(g->transform(), "NotePiece", {0.0f, 0.012f, 0.0f}, {0.07f, 0.002f, 0.13f},
                                            Color(0.5f, 0.75f, 0.5f, 1.0f));
        slot->notePieceTemplate->gameObject().SetActive(false);
        GameObject* coins = Child(g->transform(), "Coins", engine::Vector3Zero());
        for (int c = 0; c < 3; ++c)
            slot->coinMeshes.emplace_back(MeshVisual(
                coins->transform(), "Coin" + std::to_string(c), engine::PrimitiveMesh::Cylinder(),
                {-0.02f + 0.02f * c, -0.005f, 0.0f}, {0.025f, 0.002f, 0.025f}, Color(0.8f, 0.7f, 0.4f, 1.0f)));
        slot->coinPieceTemplate =
            MeshVisual(g->transform(), "CoinPiece", engine::PrimitiveMesh::Cylinder(), {0.0f, 0.01f, 0.0f},
                       {0.025f, 0.002f, 0.025f}, Color(0.8f, 0.7f, 0.4f, 1.0f));
        slot->coinPieceTemplate->gameObject().SetActive(false);
        slot->coinOnlyObject = coins;
        slot->pieceTemplate = noteRow ? &slot->notePieceTemplate->transform() : &slot->coinPieceTemplate->transform();
        // The kind of piece follows the currency (RefreshDenomination);
        // until then the row's own kind shows.
        slot->noteMesh->gameObject().SetActive(noteRow);
        coins->SetActive(!noteRow);
        counter->moneySlots.emplace_back(slot);
    }
    return root;
}

GameObject* BuildFurniture(const FurnitureDesign& design, const std::string& name) {
    const ObjectType type = design.objectType;
    const Vector3 size = design.size;
    const Vector3 center{0.0f, size.y * 0.5f, 0.0f};
    switch (design.kind) {
        case FurnitureKind::ItemShelf: return BuildItemShelf(design, name);
        case FurnitureKind::WarehouseShelf: return BuildWarehouseShelf(design, name);
        case FurnitureKind::CardShelf: return BuildCardShelf(design, name);
        case FurnitureKind::ItemBox: return BuildItemBox(design, name);
        case FurnitureKind::TrashBin: return BuildTrashBin(design, name);
        case FurnitureKind::Workbench: return BuildWorkbench(design, name);
        case FurnitureKind::AutoCleanser: return BuildAutoCleanser(design, name);
        case FurnitureKind::Card3d: {
            GameObject* root = InactiveRoot(name, "Default");
            auto* card = root->AddComponent<Card3dObject>();
            card->objectType = type;
            // The card's body lies in the plane of its visual's face (x-y,
            // the face at z 0, its back 0.5 mm behind): a thin slab between the
            // two, a little inside the face's edges, so it gives the outline
            // without showing through or across the face.
            const Vector3 body{size.x * 0.98f, size.z * 0.98f, 0.0003f};
            card->outlineRenderer = BoxVisual(root->transform(), "Model", {0.0f, 0.0f, 0.00025f}, body, Color::white);
            card->mainCollider = AddBox(*root, center, size);
            return root;
        }
        case FurnitureKind::PlayTable: {
            GameObject* root = InactiveRoot(name, "ShopModel");
            auto* table = root->AddComponent<PlayTable>();
            SetUpPlaceable(*table, design, false);
            table->mainCollider = AddBox(*root, center, size);
            // Seats face each other across the table's long sides; each seat
            // has its seat point, its marker and two stand spots beside it,
            // one step further out, where a customer waits before sitting
            // down and stands after the game.
            for (int seat = 0; seat < table->seatCount; ++seat) {
                const float side = seat % 2 == 0 ? -1.0f : 1.0f;
                const float out = side * (size.z * 0.5f + design.playTable.seatDistance);
                GameObject* marker = Child(root->transform(), "SeatMarker" + std::to_string(seat), {0.0f, 0.0f, out});
                marker->AddComponent<PlayTableSeatMarker>();
                table->seatMarkers.push_back(marker);
                GameObject* point = Child(root->transform(), "SeatPoint" + std::to_string(seat), {0.0f, 0.0f, out});
                point->transform().set_localRotation(engine::Euler(0.0f, side < 0.0f ? 0.0f : 180.0f, 0.0f));
                table->seatPoints.emplace_back(&point->transform());
                const float standOut = out + side * 0.45f;
                for (int s = 0; s < 2; ++s) {
                    GameObject* spot = Child(root->transform(),
                                             std::string(s == 0 ? "StandSpotA" : "StandSpotB") + std::to_string(seat),
                                             {s == 0 ? 0.55f : -0.55f, 0.0f, standOut});
                    spot->transform().set_localRotation(point->transform().localRotation());
                    (s == 0 ? table->standSpotsA : table->standSpotsB).emplace_back(&spot->transform());
                }
            }
            return root;
        }
        case FurnitureKind::CashCounter: return BuildCashCounter(design, name);
        case FurnitureKind::Plain: {
            GameObject* root = InactiveRoot(name, "ShopModel");
            auto* obj = root->AddComponent<InteractableObject>();
            SetUpPlaceable(*obj, design, false);
            obj->mainCollider = AddBox(*root, center, size);
            return root;
        }
    }
    return nullptr;
}

// The furniture template of an object type, from the designs loaded now.
GameObject* BuildFurniture(ObjectType type, const std::string& name) {
    const FurnitureDesign* design = GameDataCatalog::GetFurnitureDesign(type);
    if (!design) {
        engine::Log::Errorf("ShopTemplates: no designer values for '{}' (the furniture designs are not loaded)", name);
        return nullptr;
    }
    return BuildFurniture(*design, name);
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

// A centred UI element of a tag display.
engine::RectTransform& TagElement(GameObject& g, engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rect = engine::EnsureRectTransform(g);
    rect.set_anchorMin({0.5f, 0.5f});
    rect.set_anchorMax({0.5f, 0.5f});
    rect.set_sizeDelta(size);
    rect.set_anchoredPosition(position);
    return rect;
}

engine::Image* TagImage(const std::string& name, Transform& parent, engine::Vector2 position, engine::Vector2 size,
                        const Color& color) {
    GameObject* g = GameObject::Create(name, &parent);
    TagElement(*g, position, size);
    auto* image = g->AddComponent<engine::Image>();
    image->set_color(color);
    image->set_raycastTarget(false);
    return image;
}

engine::Text* TagText(const std::string& name, Transform& parent, engine::Vector2 position, engine::Vector2 size,
                      int fontSize, engine::TextAnchor alignment, const Color& color) {
    GameObject* g = GameObject::Create(name, &parent);
    TagElement(*g, position, size);
    auto* text = g->AddComponent<engine::Text>();
    text->set_fontSize(fontSize);
    text->set_fontStyle(engine::FontStyle::Bold);
    text->set_supportRichText(false);
    text->set_alignment(alignment);
    // One line that never disappears for want of height; the display
    // shrinks a price too wide for its box.
    text->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
    text->set_color(color);
    text->set_raycastTarget(false);
    return text;
}

// A world-space label, in millimetres on its canvas (one canvas unit is a
// millimetre): a white face with the item's icon in the upper left, the
// amount under it and the price in large black figures filling the rest,
// under a shade that the day light dims. `lift` moves the face up from the
// anchor (a shelf's label hangs down over the board's front edge). The
// visual root is what the cull shows and hides.
GameObject* BuildPriceTagDisplay(const std::string& name, const PriceTagShape& shape) {
    const float w = shape.width, h = shape.height;
    const float margin = std::round(h * 0.08f);
    const float icon = std::round(h * 0.6f);
    const engine::Vector2 size{w, h};
    GameObject* root = GameObject::Create(name);
    engine::EnsureRectTransform(*root).set_sizeDelta(size);
    root->transform().set_localScale(engine::Vector3(0.001f));
    auto* display = root->AddComponent<PriceTagDisplay>();
    GameObject* visual = GameObject::Create("Visual", &root->transform());
    // The label is read looking along its forward axis: turned round from
    // the tag's pose, whose forward points out of the shelf at the player.
    // The turned object is the canvas itself: text is laid out flat in its
    // canvas's plane, so a turn below the canvas would mirror the letters.
    // (A new canvas starts on the screen; it is placed once in the world.)
    auto* canvas = visual->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    TagElement(*visual, {0.0f, shape.lift}, size);
    visual->transform().set_localPosition(engine::Vector3(0.0f, shape.lift, 0.0f));
    visual->transform().set_localRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    Transform& v = visual->transform();
    display->visualRoot = &v;
    TagImage("Background", v, {0.0f, 0.0f}, size, Color(0.99f, 0.98f, 0.94f, 1.0f));
    const float left = -w * 0.5f + margin;
    const float top = h * 0.5f - margin;
    display->iconImage =
        TagImage("Icon", v, {left + icon * 0.5f, top - icon * 0.5f}, {icon, icon}, Color(0.55f, 0.55f, 0.58f, 1.0f));
    display->iconImage.Get()->set_enabled(false);
    const float amountHeight = h - 2.0f * margin - icon;
    display->amountText =
        TagText("Amount", v, {left + icon * 0.5f, -h * 0.5f + margin + amountHeight * 0.5f}, {icon, amountHeight},
                static_cast<int>(std::max(std::round(amountHeight * 0.9f), 6.0f)), engine::TextAnchor::MiddleCenter,
                Color(0.25f, 0.25f, 0.28f, 1.0f));
    const float priceLeft = left + icon + margin;
    const float priceWidth = w * 0.5f - margin - priceLeft;
    const int priceFont = static_cast<int>(std::round(h * 0.66f));
    display->priceText = TagText("Price", v, {priceLeft + priceWidth * 0.5f, 0.0f}, {priceWidth, h - 2.0f * margin},
                                 priceFont, engine::TextAnchor::MiddleCenter, Color(0.03f, 0.03f, 0.05f, 1.0f));
    display->priceFontSize = priceFont;
    display->dimOverlay = TagImage("Shade", v, {0.0f, 0.0f}, size, Color(0.0f, 0.0f, 0.0f, 0.0f));
    display->SetPrice(0.0f);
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
        scan->item = item;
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
    // The printed package: its front on the z faces, its side strip elsewhere.
    shop_look::MapPackageFaces(*visual.mesh);
    shop_look::DressItem(*visual.material, set.material);
    if (!set.meshSecondary.empty()) {
        // A lid on top of the main box.
        const Vector3 lidSize{info.colliderSize.x, info.colliderSize.y * 0.2f, info.colliderSize.z};
        const Vector3 lidCenter = info.colliderCenter + Vector3(0.0f, info.colliderSize.y * 0.4f, 0.0f);
        visual.meshSecondary = BoxMesh(set.meshSecondary, lidCenter, lidSize);
    }
    if (!set.materialSecondary.empty()) {
        visual.materialSecondary = MakeMaterial(set.materialSecondary, Color::white);
        shop_look::DressItem(*visual.materialSecondary, set.materialSecondary);
    }
    cache.emplace(itemType, visual);
    return visual;
}

engine::Template ShopTemplates::PriceTagHolderTemplate() {
    return engine::Template("PriceTagHolder", [] { return GameObject::Create("PriceTagHolder"); });
}

engine::Template ShopTemplates::ItemShelfPriceTagTemplate() {
    return engine::Template("ItemShelfPriceTag",
                            [] { return BuildPriceTagDisplay("ItemShelfPriceTag", kShelfTagShape); });
}

engine::Template ShopTemplates::ItemBoxPriceTagTemplate() {
    return engine::Template("ItemBoxPriceTag", [] { return BuildPriceTagDisplay("ItemBoxPriceTag", kBoxTagShape); });
}

engine::Template ShopTemplates::FurnitureBoxPriceTagTemplate() {
    return engine::Template("FurnitureBoxPriceTag",
                            [] { return BuildPriceTagDisplay("FurnitureBoxPriceTag", kBoxTagShape); });
}

engine::Template ShopTemplates::CardShelfPriceTagTemplate() {
    return engine::Template("CardShelfPriceTag",
                            [] { return BuildPriceTagDisplay("CardShelfPriceTag", kCardTagShape); });
}

engine::Template ShopTemplates::WarehouseShelfPriceTagTemplate() {
    return engine::Template("WarehouseShelfPriceTag",
                            [] { return BuildPriceTagDisplay("WarehouseShelfPriceTag", kShelfTagShape); });
}

void ShopTemplates::InstallPriceTagTemplates(PriceTagManager& manager) {
    if (!manager.holderTemplate.valid()) manager.holderTemplate = PriceTagHolderTemplate();
    if (!manager.itemShelfTagTemplate.valid()) manager.itemShelfTagTemplate = ItemShelfPriceTagTemplate();
    if (!manager.itemBoxTagTemplate.valid()) manager.itemBoxTagTemplate = ItemBoxPriceTagTemplate();
    if (!manager.furnitureBoxTagTemplate.valid()) manager.furnitureBoxTagTemplate = FurnitureBoxPriceTagTemplate();
    if (!manager.warehouseShelfTagTemplate.valid())
        manager.warehouseShelfTagTemplate = WarehouseShelfPriceTagTemplate();
    if (!manager.cardShelfTagTemplate.valid()) manager.cardShelfTagTemplate = CardShelfPriceTagTemplate();
}
