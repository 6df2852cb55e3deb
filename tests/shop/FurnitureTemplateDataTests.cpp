// The furniture templates built from the designer data: the shipped designs
// give the shop's shelves, boxes and machines their sizes and counts, a
// changed design reaches the next build, and without designer data a
// template builds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/CardShelf.h"
#include "cards/PlayTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "shop/AutoCleanser.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopTemplates.h"
#include "shop/WarehouseShelf.h"
#include "shop/Workbench.h"
#include "ShopFloorFixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

namespace {

// Absolute slack in world units. Positions and sizes here pass through a few float additions and
// divisions, so 1.07 / 3 - 0.03 need not match bit for bit; values copied straight from a design
// use EXPECT_FLOAT_EQ instead.
constexpr float kTolerance = 1e-5f;

// Loads the designer data before each test, so a test may edit a design in place and the next one
// still starts with its own load.
class FurnitureTemplateDataTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure inside SetUp makes GoogleTest skip the test body, so no test runs
        // against an empty catalogue; the log dump shows why the load failed.
        ASSERT_TRUE(GameDataCatalog::LoadDesignerData()) << log().Dump();
    }

    // A fresh (inactive) tree of the object type's template.
    static GameObject* Build(ObjectType type) {
        // Null has two meanings for the callers: no template is registered under that name, or the
        // template was found but its Build gave nothing.
        const engine::Template* t = ShopTemplates::Find(ShopTemplates::TemplateName(type));
        return t ? t->Build() : nullptr;
    }

    // Looks for T on the root object only, not on its children. Null can mean no template, no
    // build or no such component on the root.
    template <class T>
    static T* BuildAs(ObjectType type) {
        GameObject* root = Build(type);
        return root ? root->GetComponent<T>() : nullptr;
    }

    // Compartments sit below the root of a shelf, so they are gathered from the whole tree. A tree
    // without any gives an empty vector, which is why callers check the size before they loop.
    static std::vector<ShelfCompartment*> Compartments(GameObject& root) {
        std::vector<ShelfCompartment*> out;
        root.GetComponentsInChildren<ShelfCompartment>(out, true);
        return out;
    }

    // The design the next build reads; changed in place by the tests.
    static FurnitureDesign& Design(ObjectType type) {
        // Designs are indexed by the enumerator's value, so only real object types may be passed,
        // not None or MAX. The reference points into the live catalogue: a write through it is
        // what the next Build sees.
        return GameDataCatalog::Instance()->furnitureData.designs.at(static_cast<size_t>(type));
    }
};

// Uses EXPECT rather than ASSERT so that one run reports all three axes. A failure is reported at
// these lines, not at the caller, so loops name the object type with SCOPED_TRACE.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

}  // namespace

// Runs over the values from 0 up to, but not including, MAX. A new object type therefore needs a
// design, a template and a root component before this passes.
TEST_F(FurnitureTemplateDataTest, EveryObjectTypeHasADesignOfItsKindAndBuildsFromIt) {
    for (int t = 0; t < static_cast<int>(ObjectType::MAX); ++t) {
        const ObjectType type = ObjectType(t);
        SCOPED_TRACE(ObjectTypeName(type));
        const FurnitureDesign* design = GameDataCatalog::GetFurnitureDesign(type);
        ASSERT_NE(design, nullptr);
        // The design's own type must equal the one asked for; a row missing or swapped in the data
        // would otherwise hand out a neighbour's design unnoticed.
        EXPECT_EQ(design->objectType, type);
        EXPECT_EQ(design->kind, FurnitureKindOf(type));
        // Asks for the common base component, so the same check serves shelves, boxes and machines
        // alike.
        auto* obj = BuildAs<InteractableObject>(type);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->objectType, type);
        // Shelves are solid up to the plinth, the cash counter up to its desk top.
        const bool shelf = design->kind == FurnitureKind::ItemShelf || design->kind == FurnitureKind::WarehouseShelf;
        // Picks the expected height of the main collider by kind; width and depth come unchanged
        // from the design. A cash counter 1 m high would be solid up to 0.78 m, and any kind not
        // singled out here is solid to its full height.
        const float height = shelf                                        ? design->shelf.plinthHeight
                             : design->kind == FurnitureKind::CashCounter ? design->size.y * 0.78f
                                                                          : design->size.y;
        ExpectNear(obj->mainCollider->size(), Vector3(design->size.x, height, design->size.z));
    }
    // None and MAX lie just outside the valid range on either side and must give null rather than
    // a neighbouring design.
    EXPECT_EQ(GameDataCatalog::GetFurnitureDesign(ObjectType::None), nullptr);
    EXPECT_EQ(GameDataCatalog::GetFurnitureDesign(ObjectType::MAX), nullptr);
    // Checked last, so it covers the builds in the loop as well as the two lookups outside the
    // range: none of them may log an error.
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 0) << log().Dump();
}

// The shipped shelves: compartment counts, grids, slots, cell sizes (inside
// the 3 cm boards and the 10 cm plinth) and stand points 0.6 m in front.
TEST_F(FurnitureTemplateDataTest, ShippedShelvesKeepTheirCompartments) {
    // The slot count is separate from the grid: an item shelf has 4 x 8 x 1 = 32 cells and 32
    // slots, while the warehouse row has 8 x 4 x 2 = 64 cells but just 4 slots.
    struct Case {
        ObjectType type;
        size_t compartments;
        int columns, rows, layers, slots;
        Vector3 cell;
        bool holdsBoxes;
        bool priceTags;
    };
    // Two heights are left as sums to show their origin. LongShelfA has 1.07 m above plinth and
    // top board, split over 3 levels, less one board each: 0.3567 - 0.03 = 0.3267. HugeShelfB
    // splits 2.27 m over 6 levels in the same way.
    const Case cases[] = {
        {ObjectType::Shelf, 8, 4, 8, 1, 32, {0.97f, 0.3875f, 0.57f}, false, true},
        {ObjectType::PersonalShelfC, 10, 4, 8, 1, 32, {0.97f, 0.344f, 0.37f}, false, false},
        {ObjectType::LongShelfA, 12, 4, 8, 1, 32, {0.985f, 1.07f / 3.0f - 0.03f, 0.47f}, false, true},
        {ObjectType::HugeShelfB, 18, 4, 8, 1, 32, {1.18f, 2.27f / 6.0f - 0.03f, 0.67f}, false, true},
        {ObjectType::WarehouseShelfC, 15, 8, 4, 2, 4, {1.18f, 0.464f, 0.97f}, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(ObjectTypeName(k.type));
        GameObject* root = Build(k.type);
        ASSERT_NE(root, nullptr);
        // Warehouse shelves have no ItemShelf component and skip this check. The component stores
        // the opposite sense of the table's flag, hence the negation.
        if (auto* shelf = root->GetComponent<ItemShelf>()) {
            EXPECT_EQ(shelf->noPriceTags, !k.priceTags);
        }
        const std::vector<ShelfCompartment*> compartments = Compartments(*root);
        // Must be fatal: with an empty list the loop below would check nothing and still pass.
        ASSERT_EQ(compartments.size(), k.compartments);
        for (ShelfCompartment* c : compartments) {
            EXPECT_EQ(c->baseColumns, k.columns);
            EXPECT_EQ(c->baseRows, k.rows);
            EXPECT_EQ(c->baseLayers, k.layers);
            EXPECT_EQ(c->slotRoot->childCount(), k.slots);
            EXPECT_EQ(c->holdsBoxes, k.holdsBoxes);
            ExpectNear(c->GetComponent<engine::BoxCollider>()->size(), k.cell);
            // The stand point is measured from the middle of the compartment, so half the cell
            // depth comes first: for Shelf 0.57 / 2 + 0.6 = 0.885.
            EXPECT_NEAR(c->standPoint->localPosition().z, k.cell.z * 0.5f + 0.6f, kTolerance);
        }
    }
}

TEST_F(FurnitureTemplateDataTest, ShippedCardShelvesBoxesAndMachinesKeepTheirCounts) {
    EXPECT_EQ(BuildAs<CardShelf>(ObjectType::CardShelf)->slots.size(), 12u);
    EXPECT_EQ(BuildAs<CardShelf>(ObjectType::DisplayCardShelfB)->slots.size(), 24u);

    // Boxes: the physics dimension and mass; the big box holds two layers.
    struct BoxCase {
        ObjectType type;
        Vector3 size;
        float mass;
        int layers, slots;
    };
    // Both boxes share one footprint and differ in height, mass and layers. The big box's 64 slots
    // are two layers of 32, the small box's 32 a single one.
    for (const BoxCase& k : {BoxCase{ObjectType::PackageBoxBig, {0.42f, 0.5f, 0.32f}, 4.0f, 2, 64},
                             BoxCase{ObjectType::PackageBoxSmall, {0.42f, 0.26f, 0.32f}, 2.0f, 1, 32}}) {
        SCOPED_TRACE(ObjectTypeName(k.type));
        auto* box = BuildAs<ItemPackagingBox>(k.type);
        ASSERT_NE(box, nullptr);
        ExpectNear(box->physicsDimension, k.size);
        EXPECT_FLOAT_EQ(box->body->mass(), k.mass);
        EXPECT_EQ(box->itemCompartment->baseLayers, k.layers);
        EXPECT_EQ(box->itemCompartment->slotRoot->childCount(), k.slots);
    }

    auto* bench = BuildAs<Workbench>(ObjectType::Workbench);
    ASSERT_EQ(bench->boxSlots.size(), 4u);
    // Box slots are stacked upwards from the bench's slot origin at even steps: 0, 0.165, 0.33 and
    // 0.495.
    for (size_t i = 0; i < bench->boxSlots.size(); ++i)
        EXPECT_NEAR(bench->boxSlots[i]->localPosition().y, 0.165f * static_cast<float>(i), kTolerance);
    EXPECT_EQ(bench->cardHolders.size(), 10u);
    // Each card holder comes with one reveal animation, so this count has to follow the one above;
    // the changed design further down checks the same pairing with 5.
    EXPECT_EQ(bench->revealAnimations.size(), 10u);
    EXPECT_NEAR(bench->standPoint->localPosition().z, 0.4f + 0.7f, kTolerance);
    ExpectNear(bench->viewPoint->localPosition(), {0.0f, 1.6f, 0.9f});

    auto* cleanser = BuildAs<AutoCleanser>(ObjectType::AutoCleanser3);
    EXPECT_EQ(cleanser->SlotCount(), 6);
    EXPECT_EQ(cleanser->potency, 8);
    EXPECT_EQ(cleanser->dispenseMethod, 1);
    EXPECT_FLOAT_EQ(cleanser->cleanserRange, 5.0f);
    EXPECT_FLOAT_EQ(cleanser->cooldownTime, 2.0f);
    EXPECT_FLOAT_EQ(cleanser->posYOffset, 1.7f);

    auto* table = BuildAs<PlayTable>(ObjectType::PlayTable);
    // Fatal because both markers are indexed next. The two seats face each other at equal
    // distances on either side of the table's centre.
    ASSERT_EQ(table->seatMarkers.size(), 2u);
    EXPECT_NEAR(table->seatMarkers[0]->transform().localPosition().z, -0.9f, kTolerance);
    EXPECT_NEAR(table->seatMarkers[1]->transform().localPosition().z, 0.9f, kTolerance);
}

// A design rule of the shipped data: every item shelf's compartment places
// at least one of every item, and every warehouse compartment at least one
// box of either size.
using ShippedShelfTest = ShopFloorTest;

// Works on spawned shelves, since capacity depends on the item or box size assigned to a
// compartment. Object types of other kinds are passed over.
TEST_F(ShippedShelfTest, EveryShelfHoldsEveryItemAndEveryWarehouseShelfBothBoxSizes) {
    for (int t = 0; t < static_cast<int>(ObjectType::MAX); ++t) {
        const ObjectType type = ObjectType(t);
        SCOPED_TRACE(ObjectTypeName(type));
        if (FurnitureKindOf(type) == FurnitureKind::ItemShelf) {
            auto* shelf = Spawn<ItemShelf>(type);
            ASSERT_NE(shelf, nullptr);
            // One compartment stands for the whole shelf, as the compartments of a shelf share one
            // grid and cell size.
            ShelfCompartment* c = CompartmentAt(*shelf, 0);
            for (int i = 0; i < kItemTypeCount; ++i) {
                // Assigning a type recomputes the capacity, so it must come before each read. The
                // same compartment is reused for every item, and a result of 0 would mean that the
                // item cannot be stocked there.
                c->AssignItemType(ItemType(i));
                EXPECT_GE(c->capacity, 1) << ItemTypeName(ItemType(i));
            }
        } else if (FurnitureKindOf(type) == FurnitureKind::WarehouseShelf) {
            auto* shelf = Spawn<WarehouseShelf>(type);
            ASSERT_NE(shelf, nullptr);
            ShelfCompartment* c = shelf->GetCompartments().at(0).Get();
            // Tries the small box first, then the big one, on the same compartment, so the second
            // pass also shows that the capacity follows a change of size.
            for (bool big : {false, true}) {
                c->PrepareForBoxSize(big);
                EXPECT_GE(c->capacity, 1) << (big ? "big box" : "small box");
            }
        }
    }
}

// The builders read the design at each build: nothing of a kind is fixed in code.
TEST_F(FurnitureTemplateDataTest, ABuildFollowsTheDesignLoadedNow) {
    // The shelf values written here differ from the shipped ones asserted earlier, so a builder
    // with built-in numbers would fail. All edits are made before the first Build below.
    FurnitureDesign& shelf = Design(ObjectType::Shelf);
    shelf.size = {3.06f, 1.33f, 0.83f};
    shelf.shelf.levels = 3;
    shelf.shelf.compartmentsPerLevel = 3;
    shelf.shelf.columns = 2;
    shelf.shelf.rows = 5;
    shelf.shelf.layers = 2;
    shelf.shelf.slots = 20;
    shelf.shelf.priceTags = false;
    shelf.shelf.standDistance = 0.9f;
    Design(ObjectType::CardShelf).cardShelf = {7, 3};
    Design(ObjectType::PackageBoxSmall).itemBox.mass = 2.5f;
    Design(ObjectType::PackageBoxSmall).size = {0.5f, 0.3f, 0.4f};
    WorkbenchDesign& bench = Design(ObjectType::Workbench).workbench;
    bench.boxSlots = 6;
    bench.boxSlotSpacing = 0.2f;
    bench.cardHolders = 5;
    bench.cardHolderSpacing = 0.1f;
    AutoCleanserDesign& can = Design(ObjectType::AutoCleanser1).cleanser;
    can.canSlots = 3;
    can.potency = 9;
    can.range = 4.0f;
    Design(ObjectType::PlayTable).playTable.seatDistance = 0.25f;

    GameObject* root = Build(ObjectType::Shelf);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->GetComponent<ItemShelf>()->noPriceTags);
    const std::vector<ShelfCompartment*> compartments = Compartments(*root);
    // 3 levels with 3 compartments each. It is fatal so that the loop cannot pass on an empty
    // list.
    ASSERT_EQ(compartments.size(), 9u);
    for (ShelfCompartment* c : compartments) {
        EXPECT_EQ(c->baseColumns, 2);
        EXPECT_EQ(c->baseRows, 5);
        EXPECT_EQ(c->baseLayers, 2);
        EXPECT_EQ(c->slotRoot->childCount(), 20);
        // (3.06 - 2 boards) / 3, (1.33 - plinth - board) / 3 - board, 0.83 - board.
        ExpectNear(c->GetComponent<engine::BoxCollider>()->size(), {1.0f, 0.37f, 0.8f});
        EXPECT_NEAR(c->standPoint->localPosition().z, 0.4f + 0.9f, kTolerance);
    }

    EXPECT_EQ(BuildAs<CardShelf>(ObjectType::CardShelf)->slots.size(), 7u);
    auto* box = BuildAs<ItemPackagingBox>(ObjectType::PackageBoxSmall);
    EXPECT_FLOAT_EQ(box->body->mass(), 2.5f);
    ExpectNear(box->physicsDimension, {0.5f, 0.3f, 0.4f});
    ExpectNear(box->mainCollider->size(), {0.5f, 0.3f, 0.4f});

    auto* workbench = BuildAs<Workbench>(ObjectType::Workbench);
    ASSERT_EQ(workbench->boxSlots.size(), 6u);
    // The sixth slot has index 5, so it lies at 5 x 0.2 = 1.0; both the new count and the new
    // spacing must have been used.
    EXPECT_NEAR(workbench->boxSlots[5]->localPosition().y, 1.0f, kTolerance);
    // Fatal because front() and back() on an empty vector are undefined.
    ASSERT_EQ(workbench->cardHolders.size(), 5u);
    EXPECT_EQ(workbench->revealAnimations.size(), 5u);
    // Centred: -0.2, -0.1, 0, 0.1, 0.2.
    EXPECT_NEAR(workbench->cardHolders.front()->transform().localPosition().x, -0.2f, kTolerance);
    // Holder i sits at (i - (n - 1) / 2) x spacing, here (4 - 2) x 0.1 = 0.2, so the row stays
    // centred whatever the count.
    EXPECT_NEAR(workbench->cardHolders.back()->transform().localPosition().x, 0.2f, kTolerance);

    auto* cleanser = BuildAs<AutoCleanser>(ObjectType::AutoCleanser1);
    EXPECT_EQ(cleanser->SlotCount(), 3);
    EXPECT_EQ(cleanser->potency, 9);
    EXPECT_FLOAT_EQ(cleanser->cleanserRange, 4.0f);

    auto* table = BuildAs<PlayTable>(ObjectType::PlayTable);
    // The table's size was left alone, so only the seat distance moves the marker: 0.5 from the
    // centre to the edge plus 0.25 gives 0.75.
    EXPECT_NEAR(table->seatMarkers[1]->transform().localPosition().z, 0.5f + 0.25f, kTolerance);
}

// Adds no SetUp of its own, so the engine is up but the designer data is not loaded.
class FurnitureTemplateWithoutDataTest : public engine::testing::EngineTest {};

TEST_F(FurnitureTemplateWithoutDataTest, ATemplateBuildsNothingAndSaysWhy) {
    // The template is registered even without data; the lookup succeeds and only the build depends
    // on the designs.
    const engine::Template* shelf = ShopTemplates::Find("Template_Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->Build(), nullptr);
    // Exactly one error for the single Build call above: a silent failure and a repeated message
    // would both fail here.
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
    EXPECT_TRUE(log().Contains("no designer values for 'Template_Shelf'")) << log().Dump();
}
