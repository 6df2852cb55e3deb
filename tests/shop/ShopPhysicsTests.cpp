// Shop objects in the physics world: aiming rays find compartments and
// frames, sphere casts meet the shelf boards, footprints overlap only when
// they really penetrate, and items entering and leaving a compartment fire
// its trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

namespace {

// The fixture adds a mask helper to the shop floor base. The tests share its physics world, so
// objects spawned earlier in a test stay visible to later queries unless they are destroyed.
class ShopPhysicsTest : public ShopFloorTest {
protected:
    // Each query below is limited to a single layer, so a hit or a miss says something about that
    // layer alone.
    static int Mask(const char* layer) { return LayerMask::GetMask({layer}); }
};

// Heights of the standard shelf (2.0 x 1.8 x 0.6, four levels): level n
// starts at 0.1 + 0.4175 n; its board is 3 cm thick below that.
constexpr float kLevel = 0.4175f;
// Gives the top surface of a level's board: 0.1 for level 0, 0.5175 for level 1, 0.935 for level 2
// and 1.3525 for level 3. The tests aim at a small height above it to land inside the compartment.
float LevelBase(int n) { return 0.1f + kLevel * static_cast<float>(n); }

// Records trigger callbacks by the other object's name, in order. Repeated callbacks add repeated
// entries, so comparing the whole list also catches a duplicate enter or exit.
class TriggerProbe : public engine::Component {
    ENGINE_COMPONENT(TriggerProbe)
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { exited.push_back(other.gameObject().name()); }
    std::vector<std::string> entered, exited;
};

}  // namespace

// Compartments count two per level from the bottom, left before right, so the index is 2 * level +
// column. Level 1 right is 3, level 3 right is 7. For the turned shelf the right column lies
// toward +z, so z = 0.5 on level 2 gives 5.
TEST_F(ShopPhysicsTest, AimingARayAtACompartmentFindsThatCompartment) {
    ItemShelf* front = Spawn<ItemShelf>(ObjectType::Shelf);
    ItemShelf* turned = Spawn<ItemShelf>(ObjectType::Shelf, {6, 0, 0}, -90.0f);  // faces -x
    struct Case {
        const char* what;
        Vector3 origin, direction;
        ItemShelf* shelf;
        size_t compartment;
    };
    // The sloping ray starts at y = 1.6525 and drops 0.1 per unit of z. After 1.7 units it reaches
    // the shelf front at y = 1.4825, still above the top board at 1.3525.
    const std::vector<Case> cases = {
        {"bottom left", {-0.5f, LevelBase(0) + 0.2f, 3}, {0, 0, -1}, front, 0},
        {"second level right", {0.5f, LevelBase(1) + 0.2f, 3}, {0, 0, -1}, front, 3},
        {"top right, from above the floor", {0.4f, LevelBase(3) + 0.3f, 2}, {0, -0.1f, -1}, front, 7},
        {"turned shelf, third level", {3, LevelBase(2) + 0.2f, 0.5f}, {1, 0, 0}, turned, 5},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        // Collide must be passed explicitly because compartments are trigger colliders; the query
        // at the end of this test omits it and misses.
        ASSERT_TRUE(Physics::Raycast(k.origin, k.direction, hit, 10.0f, Mask("ItemCompartment"),
                                     QueryTriggerInteraction::Collide))
            << k.what;
        EXPECT_EQ(hit.collider->gameObject().GetComponent<ShelfCompartment>(), CompartmentAt(*k.shelf, k.compartment))
            << k.what;
    }

    // Against the furniture layer the same ray passes through the open
    // compartment and stops at the shelf's back panel.
    RaycastHit hit;
    // The ray runs at y = 0.7175, between the board top at 0.5175 and the underside of the next
    // board at 0.905. Nothing stops it before the panel, whose face is 3 cm in front of the
    // shelf's rear at z = -0.3.
    ASSERT_TRUE(Physics::Raycast({0.5f, LevelBase(1) + 0.2f, 3}, {0, 0, -1}, hit, 10.0f, Mask("ShopModel")));
    EXPECT_EQ(hit.collider->gameObject().GetComponent<ItemShelf>(), front);
    EXPECT_NEAR(hit.point.z, -0.27f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.5f, LevelBase(1) + 0.2f, 3}, {0, 0, -1}, hit, 10.0f, Mask("ItemCompartment")))
        << "compartments are triggers";
}

// Both casts share an origin 1.25 cm above the board. The ray clears the board, while the 5 cm
// sphere reaches 3.75 cm below its top and catches the front edge.
TEST_F(ShopPhysicsTest, ASphereCastMeetsTheBoardEdgeThatARayPassesOver) {
    ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf);
    const float boardTop = LevelBase(1);
    const Vector3 origin{0.2f, boardTop + 0.0125f, 3.0f};
    RaycastHit ray, sphere;
    ASSERT_TRUE(Physics::Raycast(origin, {0, 0, -1}, ray, 10.0f, Mask("ShopModel")));
    EXPECT_NEAR(ray.point.z, -0.27f, 1e-4f) << "the ray reaches the back panel";
    ASSERT_TRUE(Physics::SphereCast(origin, 0.05f, {0, 0, -1}, sphere, 10.0f, Mask("ShopModel")));
    EXPECT_EQ(sphere.collider->gameObject().GetComponent<ItemShelf>(), shelf);
    // Board and back panel belong to the same shelf object, so comparing shelves could not tell
    // the two hits apart; the colliders must differ.
    EXPECT_NE(sphere.collider, ray.collider);
    EXPECT_NEAR(sphere.point.z, 0.3f, 1e-3f) << "the front edge of the board";
    EXPECT_NEAR(sphere.point.y, boardTop, 1e-3f);
    // The sphere stops where its rim touches the edge: sqrt(0.05^2 - 0.0125^2) in front of it.
    EXPECT_NEAR(sphere.distance, 3.0f - 0.3f - std::sqrt(0.05f * 0.05f - 0.0125f * 0.0125f), 1e-3f);
}

// Shelves are 2.0 wide, so the penetration is 2.0 minus the neighbour's x: 0.002 at 1.998 counts
// as touching, 0.01 at 1.99 counts as overlap.
TEST_F(ShopPhysicsTest, FootprintsOverlapOnlyWhenTheyReallyPenetrate) {
    struct Case {
        const char* what;
        float neighbourX;
        bool overlaps;
    };
    const std::vector<Case> cases = {
        {"apart", 3.0f, false},   {"touching", 2.0f, false},   {"2 mm in: still touching", 1.998f, false},
        {"1 cm in", 1.99f, true}, {"half inside", 1.0f, true},
    };
    ItemShelf* self = Spawn<ItemShelf>(ObjectType::Shelf);
    const engine::Transform& box = *self->placementBox.Get();
    for (const Case& k : cases) {
        ItemShelf* other = Spawn<ItemShelf>(ObjectType::Shelf, {k.neighbourX, 0, 0});
        // The query box takes half extents, hence the factor 0.5 on the placement box's full world
        // scale.
        const std::vector<Collider*> hits =
            Physics::OverlapBox(box.position(), box.lossyScale() * 0.5f, box.rotation(), Mask("MoveStateBlockedArea"));
        std::vector<ItemShelf*> owners;
        // The footprint collider is not on the shelf's own object, so the owner is looked up
        // through the parents.
        for (Collider* c : hits) owners.push_back(c->gameObject().GetComponentInParent<ItemShelf>());
        EXPECT_NE(std::find(owners.begin(), owners.end(), self), owners.end()) << k.what << ": its own footprint";
        EXPECT_EQ(std::find(owners.begin(), owners.end(), other) != owners.end(), k.overlaps) << k.what;
        // The exact count also rules out a second collider of either shelf and a neighbour left
        // over from an earlier case.
        EXPECT_EQ(hits.size(), k.overlaps ? 2u : 1u) << k.what;
        // The neighbour must be gone before the next one is spawned, or it would add a hit to the
        // following case. The extra frame completes the removal.
        other->OnDestroyed();
        RunFrames(1);
    }
}

TEST_F(ShopPhysicsTest, AnItemFlyingIntoACompartmentEntersItsTriggerAndLeavesWhenPooled) {
    ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf);
    ShelfCompartment* c = CompartmentAt(*shelf, 2);
    // The probe has to sit on the compartment's own object to receive its trigger callbacks, and
    // is added before the item exists so no enter can be missed.
    auto* probe = c->gameObject().AddComponent<TriggerProbe>();
    c->AssignItemType(ItemType::BasicCardPack);

    ShopItem* item = LooseItem(ItemType::BasicCardPack);
    item->transform().set_position({0, 1.0f, 2.5f});
    RunFrames(3);
    // The item waits at z = 2.5, well in front of the shelf. An empty list here proves that the
    // later enter comes from the flight.
    EXPECT_TRUE(probe->entered.empty());
    // The free slot is asked for before AddItem counts the item in.
    item->MoveIntoSlot(c->GetNextFreeSlot(), c->GetItemParent(), false);
    ASSERT_TRUE(c->AddItem(item, false));
    // Long enough for the flight to finish, which the next line confirms before the trigger lists
    // are read.
    RunFor(0.6f);
    ASSERT_FALSE(item->isFlyingToTarget);
    EXPECT_EQ(probe->entered, (std::vector<std::string>{item->gameObject().name()}));
    EXPECT_TRUE(probe->exited.empty());

    ShopItem* taken = c->TakeItem(true);
    ASSERT_EQ(taken, item);
    taken->ReturnToPool();
    // The exit is checked after a few more frames, which give the physics world time to notice
    // that the item has left.
    RunFrames(3);
    EXPECT_EQ(probe->exited, (std::vector<std::string>{item->gameObject().name()}));
    EXPECT_EQ(probe->entered.size(), 1u);
}
