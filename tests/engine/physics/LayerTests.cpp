// Named layers, the collision matrix, and layer changes at run time.
#include "PhysicsTestUtil.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

using LayerTest = engine::testing::EngineTest;

// Each row is looked up both ways, from name to index and from index to name, so it fails if
// either direction disagrees.
struct NamedLayer {
    const char* name;
    int index;
};

// Built on the plain parameter fixture rather than EngineTest, so the lookups run without that
// fixture's setup.
class LayerNameTest : public ::testing::TestWithParam<NamedLayer> {};

TEST_P(LayerNameTest, NamesAtStart) {
    EXPECT_EQ(LayerMask::NameToLayer(GetParam().name), GetParam().index);
    EXPECT_EQ(LayerMask::LayerToName(GetParam().index), GetParam().name);
}

// Indices 3, 6 and 7 are left out on purpose of the table: NamingMasksAndErrors expects layer 3 to
// have an empty name at start.
INSTANTIATE_TEST_SUITE_P(Defaults, LayerNameTest,
                         ::testing::Values(NamedLayer{"Default", 0}, NamedLayer{"TransparentFX", 1},
                                           NamedLayer{"Ignore Raycast", 2}, NamedLayer{"Water", 4}, NamedLayer{"UI", 5},
                                           NamedLayer{"ShopModel", 8}, NamedLayer{"Physics", 9},
                                           NamedLayer{"ItemCompartment", 10}, NamedLayer{"Obstacles", 11},
                                           NamedLayer{"Ground", 12}, NamedLayer{"Glass", 13}, NamedLayer{"Item", 14},
                                           NamedLayer{"MoveStateBlockedArea", 15}, NamedLayer{"MoveStateValidArea", 16},
                                           NamedLayer{"MoveStateValidWarehouseArea", 17}, NamedLayer{"Customer", 18}));

}  // namespace

TEST_F(LayerTest, NamingMasksAndErrors) {
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Unnamed layers read back as an empty name, yet looking up an empty name must not find one of
    // them.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // An unknown name adds no bit: Default gives 1 and UI gives 32, so the mask is 33, the same as
    // without "Nope".
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Nope"}), (1 << 0) | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Customer"}), 1 << 18);

    EXPECT_TRUE(LayerMask::SetLayerName(30, "ExtraLayer"));
    EXPECT_EQ(LayerMask::NameToLayer("ExtraLayer"), 30);
    EXPECT_FALSE(LayerMask::SetLayerName(31, "ExtraLayer"));  // taken
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    // One error for the duplicate name and one for index 32, past the last layer 31. An exact
    // count also shows that the failed lookups and the unknown mask name above logged no error.
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 2);
    // An empty name is accepted and frees the slot, after which the old name no longer resolves.
    EXPECT_TRUE(LayerMask::SetLayerName(30, ""));
    EXPECT_EQ(LayerMask::NameToLayer("ExtraLayer"), -1);
}

TEST_F(LayerTest, CollisionMatrixIsSymmetricAndResets) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
    Physics::IgnoreLayerCollision(3, 7);
    // Set as (3, 7) and read as (7, 3): one call has to write both halves of the matrix.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 3));
    // In the mask a set bit means the layers collide, so ignoring layer 7 clears bit 7.
    EXPECT_EQ(Physics::GetLayerCollisionMask(3) & (1 << 7), 0);
    Physics::IgnoreLayerCollision(7, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
    Physics::IgnoreLayerCollision(40, 3);
    EXPECT_EQ(log().Count("IgnoreLayerCollision", LogLevel::Error), 1);
    // A layer can also ignore itself. The 3 and 7 pair is already restored by hand, so this entry
    // is what shows that the reset clears the matrix.
    Physics::IgnoreLayerCollision(1, 1);
    Physics::ResetSettings();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 1));
}

TEST_F(LayerTest, LayerChangeAtRunTimeRefiltersContactsTriggersAndQueries) {
    const int ghost = 25;
    Physics::IgnoreLayerCollision(ghost, 0);
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* zone = MakeBox("zone", {0, 1, 0}, {4, 4, 4});
    zone->set_isTrigger(true);
    ContactLog* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    // The ball starts exactly on the floor and inside the zone, which spans y -1 to 3, so a single
    // enter is expected over the whole half second.
    SphereCollider* ball = MakeSphere("ball", {0, 0.5f, 0}, 0.5f);
    Rigidbody* rb = ball->gameObject().AddComponent<Rigidbody>();
    RunFor(0.5f, 0.02f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);  // resting on the floor
    EXPECT_EQ(zoneLog->Count("TriggerEnter ball"), 1);

    ball->gameObject().set_layer(ghost);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 3.0f, 1 << 0));  // a query sees it at once
    RaycastHit hit;
    // No frame has run since the layer changed, so the query itself must use the new layer. The
    // mask holds only the ghost layer, which keeps the floor and the zone out of the result.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, 1 << ghost));
    EXPECT_EQ(hit.collider, ball);
    // Trigger calls come out of a step, so unlike the ray the exit needs one frame to show.
    RunFrames(1, 0.02f);
    EXPECT_EQ(zoneLog->lines.back(), "TriggerExit ball");  // the zone is on layer 0 too
    RunFor(0.5f, 0.02f);
    EXPECT_LT(rb->transform().position().y, -0.5f);  // through the floor

    // Back on a colliding layer: it lands on a new floor below.
    MakeBox("lower", {0, -10.5f, 0}, {10, 1, 10});
    ball->gameObject().set_layer(0);
    RunFor(2.0f, 0.02f);
    // The lower floor's top is at -10.5 + 0.5 = -10, and the ball's radius of 0.5 puts its centre
    // at -9.5.
    EXPECT_NEAR(rb->transform().position().y, -9.5f, 0.02f);
}

TEST_F(LayerTest, IgnoredPairOfChildCollidersOnOneBodyIsFilteredPerCollider) {
    const int feet = 26;
    Physics::IgnoreLayerCollision(feet, 0);
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* body = GameObject::Create("body");
    body->transform().set_position({0, 2, 0});
    Rigidbody* rb = body->AddComponent<Rigidbody>();
    // Kept upright, the body's height alone tells which of its two boxes carries it.
    rb->set_freezeRotation(true);
    GameObject* low = GameObject::Create("low", &body->transform());
    // The layer goes on the child object, not on the body, so the filter has to look at each
    // collider's own layer.
    low->set_layer(feet);
    low->transform().set_localPosition({0, -1, 0});
    low->AddComponent<BoxCollider>();  // ignores the floor
    GameObject* high = GameObject::Create("high", &body->transform());
    high->AddComponent<BoxCollider>();  // stands on it
    RunFor(2.0f, 0.02f);
    // The high box sits at the body's origin and rests with its centre at 0.5, while the low box
    // hangs at -0.5 inside the floor. If the low box collided too, the body would stop at 1.5.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
}
