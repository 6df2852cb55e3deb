// The furniture models: one mesh per object filling the object's size, drawn
// by the renderer the aim outline uses and copied into the placement ghost;
// shelves modelled from their collider boxes with every compartment open to
// the front (the items in it can be seen), card shelves with a ledge under
// every row of slots, and the tables, counter, bin and cleansers with the
// gaps their parts leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "shop/FurnitureModels.h"
#include "shop/PlacementRules.h"
#include "shop/WarehouseShelf.h"
#include "cards/CardShelf.h"
#include "ShopFloorFixture.h"

using engine::Bounds;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector3;

namespace {

// An absolute tolerance, about a tenth of a millimetre as sizes are in metres. The ghost test
// passes a wider one.
constexpr float kTolerance = 1e-4f;

// Compares the components one by one, so a failure shows which axis is off. The checks are
// EXPECTs, and the remaining axes are still reported after one fails.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A mesh's triangles in the space of the object it belongs to.
struct Triangles {
    std::vector<Vector3> corners;  // three per triangle

    // The index list is unrolled, so corners 0 to 2 are the first triangle, 3 to 5 the second, and
    // shared vertices are repeated. Transforming them once here lets the queries below take points
    // in the object's space.
    Triangles(const Mesh& mesh, const Matrix4x4& toObject) {
        for (int i : mesh.triangles()) corners.push_back(engine::MultiplyPoint(toObject, mesh.vertices()[i]));
    }

    // A triangle crosses the segment from a to b (Moller-Trumbore).
    bool Hit(const Vector3& a, const Vector3& b) const {
        // The direction is not normalised, so t further down is a share of the segment: 0 at a and
        // 1 at b.
        const Vector3 dir = b - a;
        // Written as i + 2 < size so that an empty mesh gives no rounds. Subtracting from the
        // unsigned size would wrap around.
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            const Vector3 e1 = corners[i + 1] - corners[i], e2 = corners[i + 2] - corners[i];
            const Vector3 p = engine::Cross(dir, e2);
            const float det = engine::Dot(e1, p);
            // A determinant near zero means that the segment runs parallel to the triangle or that
            // the triangle has no area. Skipping it avoids a division by zero. The sign is not
            // tested, so triangles are hit from behind as well as from the front.
            if (std::fabs(det) < 1e-12f) continue;
            const Vector3 s = a - corners[i];
            const float u = engine::Dot(s, p) / det;
            if (u < 0.0f || u > 1.0f) continue;
            const Vector3 q = engine::Cross(s, e1);
            const float v = engine::Dot(dir, q) / det;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float t = engine::Dot(e2, q) / det;
            // Both ends count as hits. For the triangle (0,0,0), (1,0,0), (0,1,0) and a segment
            // from (0.25,0.25,1) to (0.25,0.25,-1), det is 2, u and v are 0.25 and t is 0.5: a hit
            // halfway.
            if (t >= 0.0f && t <= 1.0f) return true;
        }
        return false;
    }

    // A triangle reaches into the box (separating axes; touching counts).
    bool Cross(const Bounds& box) const {
        // Subtracting the centre moves the box to the origin, so the overlap test needs nothing
        // but its half sizes.
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            if (TriangleOverlapsBox(corners[i] - box.center, corners[i + 1] - box.center, corners[i + 2] - box.center,
                                    box.extents))
                return true;
        return false;
    }

    // The point has to be a corner of some triangle. A point in the middle of a face does not
    // count, which makes this stricter than touching the surface.
    bool HasPoint(const Vector3& point) const {
        return std::any_of(corners.begin(), corners.end(),
                           [&](const Vector3& c) { return engine::Distance(c, point) < 1e-5f; });
    }

    // Two convex shapes are apart exactly when some axis separates their projections. For a
    // triangle and a box 13 axes are enough: three box normals, nine products of a box axis with a
    // triangle edge, and the triangle's own normal. The corners are relative to the box centre,
    // and e holds the half sizes.
    static bool TriangleOverlapsBox(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& e) {
        auto separated = [&](const Vector3& axis) {
            // An edge parallel to a box axis gives a zero product. Everything projects to 0 on it,
            // so it proves nothing and must not count as separating.
            if (engine::SqrMagnitude(axis) < 1e-12f) return false;
            const float pa = engine::Dot(a, axis), pb = engine::Dot(b, axis), pc = engine::Dot(c, axis);
            // r is half the width of the box along the axis. With half sizes of 0.5 and the x
            // axis, corners at x 0.6, 0.7 and 0.9 are separated, as 0.6 > 0.5; with the nearest at
            // 0.5 they are not, so touching is an overlap. The axis needs no normalising, because
            // its length scales both sides alike.
            const float r = e.x * std::fabs(axis.x) + e.y * std::fabs(axis.y) + e.z * std::fabs(axis.z);
            return std::max({pa, pb, pc}) < -r || std::min({pa, pb, pc}) > r;
        };
        const Vector3 edges[3] = {b - a, c - b, a - c};
        const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (const Vector3& u : axes) {
            if (separated(u)) return false;
            for (const Vector3& f : edges)
                if (separated(engine::Cross(u, f))) return false;
        }
        // The last axis is the normal of the triangle. It catches a box that lies wholly on one
        // side of the triangle's plane.
        return !separated(engine::Cross(edges[0], edges[1]));
    }
};

// The kinds are excluded by name, so a new kind counts as placeable and is covered by the model
// test without further changes.
bool IsPlaceable(ObjectType type) {
    const FurnitureKind kind = FurnitureKindOf(type);
    return kind != FurnitureKind::ItemBox && kind != FurnitureKind::Card3d;
}

class FurnitureModelTest : public ShopFloorTest {
protected:
    // Builds the bare object tree from its template, in contrast to the fixture's Spawn, which is
    // given a position on the shop floor. The result is null when the type has no template.
    static GameObject* Build(ObjectType type) {
        const engine::Template* t = ShopTemplates::Find(ShopTemplates::TemplateName(type));
        return t ? t->Build() : nullptr;
    }

    static const FurnitureDesign& Design(ObjectType type) { return *GameDataCatalog::GetFurnitureDesign(type); }

    // The model is found by the child name "Model", so templates have to keep that name. A missing
    // child and a child without a mesh filter both give null.
    static engine::MeshFilter* ModelFilter(const GameObject& root) {
        engine::Transform* model = root.transform().Find("Model");
        return model ? model->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
    }

    // The model's triangles in the root's space (the trees are built at the origin).
    static Triangles ModelTriangles(const GameObject& root) {
        engine::MeshFilter* filter = ModelFilter(root);
        EXPECT_NE(filter, nullptr);
        return Triangles(*filter->sharedMesh(), filter->transform().localToWorldMatrix());
    }

    // What every piece of furniture used to be: one solid box of its size.
    static Triangles SolidBox(const Vector3& size) {
        // The cube is scaled to the size and raised by half its height, so that it stands on the
        // floor. A height of 1.8 puts the centre at 0.9 and the box from 0 to 1.8.
        return Triangles(*engine::PrimitiveMesh::Cube(),
                         engine::TRS({0.0f, size.y * 0.5f, 0.0f}, engine::QuaternionIdentity(), size));
    }

    // The result is a box along the axes around the transformed collider. It equals the collider
    // itself as long as the part is not turned at an odd angle.
    static Bounds ColliderBox(const engine::BoxCollider& box) {
        return engine::TransformBounds(box.transform().localToWorldMatrix(), Bounds(box.center(), box.size()));
    }
};

}  // namespace

TEST_F(FurnitureModelTest, EveryPlaceableModelIsOneMeshOfTheObjectsSizeOutlinedAndGhosted) {
    for (int t = 0; t < static_cast<int>(ObjectType::MAX); ++t) {
        const ObjectType type = ObjectType(t);
        if (!IsPlaceable(type)) continue;
        SCOPED_TRACE(ObjectTypeName(type));
        const Vector3 size = Design(type).size;
        // The object is placed away from the origin, so a model or ghost that ignored the object's
        // position would be noticed.
        auto* obj = Spawn(type, {2.0f, 0.0f, 3.0f});
        ASSERT_NE(obj, nullptr);
        engine::MeshFilter* filter = ModelFilter(obj->gameObject());
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(filter->sharedMesh(), nullptr);
        const Mesh& mesh = *filter->sharedMesh();
        EXPECT_EQ(mesh.subMeshCount(), 1) << "one draw per object";
        EXPECT_GT(mesh.vertexCount(), 0);
        // In the object's space the model fills exactly the object's size.
        const Bounds model = engine::TransformBounds(
            engine::Inverse(obj->transform().localToWorldMatrix()) * filter->transform().localToWorldMatrix(),
            mesh.bounds());
        // The object's origin lies on the floor under its middle, so the centre is half the height
        // up. Centre and size together fix all six sides of the model.
        ExpectNear(model.center, {0.0f, size.y * 0.5f, 0.0f});
        ExpectNear(model.size(), size);

        // The aim outline is drawn by the model's renderer.
        auto* renderer = filter->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_EQ(obj->outlineRenderer.Get(), renderer);
        // The two calls are made as a pair: the first raises the outline to the object's own
        // width, the second must bring it back to 0. The value is read from the renderer's
        // material after each call.
        obj->OnRaycasted();
        EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Outline"), obj->outlineWidth);
        obj->OnRaycastEnded();
        EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Outline"), 0.0f);

        // The placement ghost draws the same mesh, as big as the object.
        ASSERT_EQ(obj->ghostMesh.Get(), filter);
        ShopObjectManager::ShowPlacementGhost(&obj->transform(), obj->ghostMesh.Get(), obj->placementBox.Get());
        engine::MeshFilter* ghost = Registry().ghostMeshFilter.Get();
        ASSERT_NE(ghost, nullptr);
        // This compares addresses: the ghost has to use the very same mesh, and an equal copy
        // would fail.
        EXPECT_EQ(ghost->sharedMesh().get(), &mesh);
        // A renderer's bounds are in world space, so the object's position is added to the
        // expected centre. An object 1.8 high at (2, 0, 3) gives (2, 0.9, 3).
        const Bounds ghostBounds = ghost->gameObject().GetComponent<engine::MeshRenderer>()->bounds();
        ExpectNear(ghostBounds.center, obj->transform().position() + Vector3(0.0f, size.y * 0.5f, 0.0f), 1e-2f);
        ExpectNear(ghostBounds.size(), size, 1e-2f);
        // The next type is spawned at the same spot, so the ghost is put away and the object taken
        // down before the round ends.
        ShopObjectManager::HidePlacementGhost();
        obj->OnDestroyed();
    }
}

// Item and warehouse shelves: the model is the colliders' boxes, and no part
// of it stands inside a compartment or between a compartment and the front.
TEST_F(FurnitureModelTest, ShelfModelsAreTheirCollidersWithEveryCompartmentOpenToTheFront) {
    for (int t = 0; t < static_cast<int>(ObjectType::MAX); ++t) {
        const ObjectType type = ObjectType(t);
        const FurnitureKind kind = FurnitureKindOf(type);
        if (kind != FurnitureKind::ItemShelf && kind != FurnitureKind::WarehouseShelf) continue;
        SCOPED_TRACE(ObjectTypeName(type));
        const Vector3 size = Design(type).size;
        GameObject* root = Build(type);
        ASSERT_NE(root, nullptr);
        auto* obj = root->GetComponent<InteractableObject>();
        const Triangles model = ModelTriangles(*root);
        // The solid box serves as a control: a sight line that is open in the model must be
        // blocked in it.
        const Triangles solid = SolidBox(size);

        std::vector<engine::BoxCollider*> colliders{obj->mainCollider.Get()};
        for (const auto& extra : obj->extraColliders) colliders.push_back(extra.Get());
        // Five boxes make the frame, and each level above the first adds a board. Three levels
        // therefore give 5 + 2 = 7 colliders.
        ASSERT_EQ(colliders.size(), 5u + static_cast<size_t>(Design(type).shelf.levels - 1));
        for (engine::BoxCollider* collider : colliders) {
            const Bounds box = ColliderBox(*collider);
            // The three signs give the eight corners of the collider, as centre plus or minus the
            // half size on each axis. This shows that the colliders are modelled; parts without a
            // collider are caught only where they block a compartment.
            for (float x : {-1.0f, 1.0f})
                for (float y : {-1.0f, 1.0f})
                    for (float z : {-1.0f, 1.0f})
                        EXPECT_TRUE(model.HasPoint(box.center + box.extents * Vector3(x, y, z)))
                            << "a corner of the collider at " << box.center.x << ", " << box.center.y << ", "
                            << box.center.z << " is not modelled";
        }

        std::vector<ShelfCompartment*> compartments;
        root->GetComponentsInChildren(compartments, true);
        // Without this, a shelf with no compartments would skip the loop and pass unchecked.
        ASSERT_FALSE(compartments.empty());
        for (ShelfCompartment* c : compartments) {
            Bounds inside = ColliderBox(*c->GetComponent<engine::BoxCollider>());
            // Cross counts touching, so a box flush with its boards would be reported as having a
            // part inside.
            inside.Expand(-0.004f);  // clear of the boards it stands on and under
            EXPECT_FALSE(model.Cross(inside)) << c->gameObject().name() << " has a part inside it";
            // From half a metre in front, down the middle to just before the back.
            const Vector3 eye{inside.center.x, inside.center.y, size.z * 0.5f + 0.5f};
            // The front is at positive z. For a shelf 0.6 deep the line starts at z 0.8 and ends
            // at the back of the shrunken box, just short of the back panel, which would otherwise
            // count as a hit.
            const Vector3 back{inside.center.x, inside.center.y, inside.min().z};
            EXPECT_FALSE(model.Hit(eye, back)) << c->gameObject().name() << " is hidden from the front";
            ASSERT_TRUE(solid.Hit(eye, back)) << "the solid box hides it (the check can fail)";
            // The items go in from the compartment's floor, inside the frame.
            EXPECT_TRUE(inside.Contains(c->itemParent->position() + Vector3(0.0f, 0.005f, 0.0f)));
        }
    }
}

// Stocked shelves: every item stands in its compartment, in sight from the front.
TEST_F(FurnitureModelTest, ItemsOnAShelfCanBeSeenFromTheFront) {
    // Item bounds are in world space while the model's size is measured from its own origin. The
    // test treats the two as one space, which needs the shelf to stand at the origin.
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf);
    ASSERT_NE(shelf, nullptr);
    const Triangles model = ModelTriangles(shelf->gameObject());
    const Vector3 size = Design(ObjectType::Shelf).size;
    // Two compartments are tried, and the number also picks the item type, so they hold different
    // items.
    for (size_t n : {size_t{0}, size_t{5}}) {
        ShelfCompartment* c = CompartmentAt(*shelf, n);
        Fill(*c, ItemType(int(n)), 12);
        const Bounds inside = ColliderBox(*c->GetComponent<engine::BoxCollider>());
        // Guards the loop below against passing on an empty compartment. How many of the 12 items
        // went in is not checked.
        ASSERT_FALSE(c->items.empty()) << "compartment " << n;
        for (size_t i = 0; i < c->items.size(); ++i) {
            const Bounds seen = c->items[i]->meshRenderer->bounds();
            EXPECT_TRUE(inside.Contains(seen.center)) << "item " << i << " stands outside its compartment";
            // The line runs straight back to the item's centre and is tested against the shelf's
            // mesh alone. An item standing behind another one therefore still counts as in sight.
            EXPECT_FALSE(model.Hit({seen.center.x, seen.center.y, size.z * 0.5f + 0.5f}, seen.center))
                << "item " << i << " is hidden behind a part of the shelf";
        }
    }
}

TEST_F(FurnitureModelTest, CardShelfModelsCarryEveryRowOfSlotsOnALedge) {
    for (ObjectType type : {ObjectType::CardShelf, ObjectType::VintageCardTable, ObjectType::DisplayCardTableA,
                            ObjectType::DisplayCardShelfA, ObjectType::DisplayCardShelfB}) {
        SCOPED_TRACE(ObjectTypeName(type));
        GameObject* root = Build(type);
        ASSERT_NE(root, nullptr);
        const Triangles model = ModelTriangles(*root);
        auto* shelf = root->GetComponent<CardShelf>();
        // The loop checks the slots that exist, so a missing slot would go unnoticed without this
        // count.
        ASSERT_EQ(shelf->slots.size(), static_cast<size_t>(Design(type).cardShelf.cardSlots));
        for (const auto& slot : shelf->slots) {
            const Vector3 at = slot->transform().position();
            // The probe stands 3 cm behind the slot and runs from 2 cm above it to 5 mm below. For
            // a slot at height 1.0 that is 1.02 down to 0.995, so a ledge lying a full centimetre
            // lower does not count as support.
            const Vector3 onLedge = at + Vector3(0.0f, 0.0f, -0.03f);
            EXPECT_TRUE(model.Hit(onLedge + Vector3(0.0f, 0.02f, 0.0f), onLedge - Vector3(0.0f, 0.005f, 0.0f)))
                << slot->gameObject().name() << " has no ledge under it";
            // The sight line passes 3 cm above the slot, clear of its ledge, and must meet nothing
            // from half a metre in front to 10 cm behind.
            EXPECT_FALSE(model.Hit(at + Vector3(0.0f, 0.03f, 0.5f), at + Vector3(0.0f, 0.03f, -0.1f)))
                << slot->gameObject().name() << " is hidden from the front";
        }
    }
}

// The other kinds, by the gaps between their parts (clear) and the parts
// themselves (blocked); segments in shares of the object's size.
TEST_F(FurnitureModelTest, TablesCounterBinAndCleansersShowTheirParts) {
    struct Case {
        ObjectType type;
        const char* what;
        // In shares of the size, x and z run from -0.5 to 0.5 and y from 0 to 1 inside the object.
        // A value such as 0.8 in x or 1.5 in y thus starts outside it.
        Vector3 from, to;
        bool clear;
    };
    // Most open gaps have a blocked partner nearby, which shows that the part exists and is not
    // merely missing. The counter, for instance, is probed from above at x -0.2, where the space
    // over the desk is free, and at x 0.33, where the register stands.
    const Case cases[] = {
        {ObjectType::PlayTable, "under the top, between the legs", {0.0f, 0.5f, 0.8f}, {0.0f, 0.5f, -0.8f}, true},
        {ObjectType::PlayTable, "the top", {0.0f, 1.5f, 0.0f}, {0.0f, 0.5f, 0.0f}, false},
        {ObjectType::PlayTable, "a leg", {0.8f, 0.5f, 0.4f}, {0.3f, 0.5f, 0.4f}, false},
        {ObjectType::Workbench, "under the top, above the low shelf", {0.0f, 0.5f, 0.8f}, {0.0f, 0.5f, -0.8f}, true},
        {ObjectType::Workbench, "the low shelf", {0.0f, 0.5f, 0.0f}, {0.0f, 0.05f, 0.0f}, false},
        {ObjectType::Trashbin, "the open top", {0.0f, 1.5f, 0.0f}, {0.0f, 0.1f, 0.0f}, true},
        {ObjectType::Trashbin, "a wall", {0.8f, 0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}, false},
        {ObjectType::CashCounter, "above the desk beside the register", {-0.2f, 1.2f, 0.0f}, {-0.2f, 0.8f, 0.0f}, true},
        {ObjectType::CashCounter, "the register", {0.33f, 1.2f, 0.0f}, {0.33f, 0.8f, 0.0f}, false},
        {ObjectType::CashCounter, "the desk", {-0.2f, 0.9f, 0.0f}, {-0.2f, 0.6f, 0.0f}, false},
        {ObjectType::AutoCleanser2, "beside the column", {0.8f, 0.4f, 0.0f}, {0.4f, 0.4f, 0.0f}, true},
        {ObjectType::AutoCleanser2, "the column", {0.8f, 0.4f, 0.0f}, {0.0f, 0.4f, 0.0f}, false},
        {ObjectType::AutoCleanser2, "the can tray", {0.45f, 0.8f, 0.0f}, {0.45f, 0.6f, 0.0f}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(ObjectTypeName(k.type)) + ": " + k.what);
        const Vector3 size = Design(k.type).size;
        GameObject* root = Build(k.type);
        ASSERT_NE(root, nullptr);
        // The product is taken per component. On an object 2 wide, 1 high and 1 deep, (0.8, 0.5,
        // 0.4) becomes (1.6, 0.5, 0.4).
        const Vector3 from = k.from * size, to = k.to * size;
        EXPECT_EQ(!ModelTriangles(*root).Hit(from, to), k.clear);
        // Only the clear cases need the control, because a segment that misses the object entirely
        // would be clear too. A blocked segment has already met a part.
        if (k.clear) {
            ASSERT_TRUE(SolidBox(size).Hit(from, to)) << "the solid box blocks it (the check can fail)";
        }
    }
}

// Builds of one design share its mesh; a changed design gets a mesh of its own.
TEST_F(FurnitureModelTest, BuildsShareTheMeshUntilTheDesignChanges) {
    GameObject* first = Build(ObjectType::Shelf);
    GameObject* second = Build(ObjectType::Shelf);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::shared_ptr<Mesh> shared = ModelFilter(*first)->sharedMesh();
    // Comparing the shared pointers tests for one mesh object, not for equal contents.
    EXPECT_EQ(ModelFilter(*second)->sharedMesh(), shared);
    EXPECT_EQ(shared->name(), "Shelf_Model");

    // This is a reference into the live catalog, so the changes below are what the next Build
    // reads.
    FurnitureDesign& design =
        GameDataCatalog::Instance()->furnitureData.designs.at(static_cast<size_t>(ObjectType::Shelf));
    design.size = {1.5f, 1.2f, 0.5f};
    // Two levels need one board between them, so the new model has 5 + 1 = 6 boxes. At four
    // vertices for each of six faces a box has 24, which makes 144.
    design.shelf.levels = 2;
    GameObject* changed = Build(ObjectType::Shelf);
    const std::shared_ptr<Mesh> mesh = ModelFilter(*changed)->sharedMesh();
    // The object type is unchanged, so a mesh looked up by type alone would be returned again and
    // fail here.
    EXPECT_NE(mesh, shared);
    ExpectNear(mesh->bounds().size(), {1.5f, 1.2f, 0.5f});
    // Frame (5 boxes) and one board.
    EXPECT_EQ(mesh->vertexCount(), 6 * 24);
    // The first two objects still use the old mesh. A changed design must therefore leave it as it
    // was and not reshape it in place.
    ExpectNear(shared->bounds().size(), {2.0f, 1.8f, 0.6f});
}
