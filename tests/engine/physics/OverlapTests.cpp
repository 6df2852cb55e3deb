// Overlap tests: only real penetration counts; shape edits and transform
// changes show at once; penetration depth and direction.
#include "PhysicsTestUtil.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

using OverlapTest = engine::testing::EngineTest;

struct GapCase {
    float gap;  // metres between the faces; negative sinks in
    bool overlaps;
};

// The tests need both the engine fixture and a parameter. WithParamInterface adds only the
// parameter; TestWithParam would bring in a second testing::Test base.
class OverlapGapTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<GapCase> {};

// A placement box beside a footprint box, as when furniture is snapped next
// to furniture: touching and sinking in by a millimetre is not overlap.
TEST_P(OverlapGapTest, OnlyRealPenetrationOverlaps) {
    const GapCase& c = GetParam();
    MakeBox("footprint", {0, 0.5f, 0}, {1, 1, 1});
    const Vector3 half(0.5f, 0.5f, 0.5f);
    // Both boxes are half a metre deep on the facing side, so at a centre distance of 1.0 the
    // faces just touch. A gap of -0.05 gives 0.95, which is 5 cm of penetration.
    Vector3 center(1.0f + c.gap, 0.5f, 0);
    EXPECT_EQ(Physics::OverlapBox(center, half).size(), c.overlaps ? 1u : 0u) << "gap " << c.gap;
    EXPECT_EQ(Physics::CheckBox(center, half), c.overlaps);
    // The same with both turned: the test is not about the axes.
    Quaternion turn = Euler(0, 30, 0);
    // The footprint is the only box collider in the scene, so the search by type finds it. The
    // query below follows without a step and must see the turn.
    FindObjectOfType<BoxCollider>()->transform().set_rotation(turn);
    // The offset is turned along with the boxes, so the gap is still measured straight out from
    // the footprint's face.
    Vector3 turnedCenter = Vector3(0, 0.5f, 0) + turn * Vector3(1.0f + c.gap, 0, 0);
    EXPECT_EQ(Physics::CheckBox(turnedCenter, half, turn), c.overlaps) << "turned, gap " << c.gap;
    // And a sphere beside it.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0.5f, 0) + turn * Vector3(1.0f + c.gap, 0, 0), 0.5f).size(),
              c.overlaps ? 1u : 0u);
}

// Touching and 1 mm of penetration do not count, 5 cm does; where between these two the limit lies
// is not pinned here.
INSTANTIATE_TEST_SUITE_P(Gaps, OverlapGapTest,
                         ::testing::Values(GapCase{0.005f, false}, GapCase{0.0f, false}, GapCase{-0.001f, false},
                                           GapCase{-0.05f, true}));

}  // namespace

// The box made first has the higher layer number, the later name and the larger x, so only
// creation order can give "ba".
TEST_F(OverlapTest, MaskTriggersAndOrder) {
    LayerMask::SetLayerName(21, "Blocked");
    MakeBox("b", {0.3f, 0, 0}, {1, 1, 1}, 21);
    MakeBox("a", {-0.3f, 0, 0}, {1, 1, 1}, LayerMask::NameToLayer("Customer"));
    BoxCollider* t = MakeBox("t", {0, 0.3f, 0}, {1, 1, 1});
    t->set_isTrigger(true);
    // Joins the names in result order, so one string comparison checks both which colliders were
    // found and their order.
    auto names = [](const std::vector<Collider*>& v) {
        std::string s;
        for (Collider* c : v) s += c->gameObject().name();
        return s;
    };
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f})), "ba");  // creation order
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, QuaternionIdentity(),
                                        LayerMask::GetMask({"Customer"}))),
              "a");
    // Triggers are left out unless the query asks for them; the trigger was made last and so comes
    // last.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, QuaternionIdentity(), Physics::AllLayers,
                                        QueryTriggerInteraction::Collide)),
              "bat");
}

TEST_F(OverlapTest, ColliderEditsAtRunTimeChangeTheShape) {
    BoxCollider* box = MakeBox("box", {0, 0, 0}, {1, 1, 1});
    // The probe covers x 1.1 to 1.3. The unit box ends at 0.5, and each edit alone brings it
    // there: size 3 or scale 3 reaches 1.5, and a centre of 0.8 reaches 1.3. Each edit is undone
    // before the next, and no frame runs in between.
    const Vector3 probe(1.2f, 0, 0);
    const Vector3 half(0.1f, 0.1f, 0.1f);
    EXPECT_FALSE(Physics::CheckBox(probe, half));
    box->set_size({3, 1, 1});
    EXPECT_TRUE(Physics::CheckBox(probe, half));
    box->set_size({1, 1, 1});
    box->set_center({0.8f, 0, 0});
    EXPECT_TRUE(Physics::CheckBox(probe, half));
    box->set_center({0, 0, 0});
    box->transform().set_localScale({3, 1, 1});
    EXPECT_TRUE(Physics::CheckBox(probe, half));

    SphereCollider* ball = MakeSphere("ball", {0, 5, 0}, 0.5f);
    EXPECT_FALSE(Physics::CheckBox({0, 6.2f, 0}, half));
    // The probe's underside is at y 6.1; the ball's top goes from 5.5 to 6.5.
    ball->set_radius(1.5f);
    EXPECT_TRUE(Physics::CheckBox({0, 6.2f, 0}, half));

    auto* cap = GameObject::Create("cap")->AddComponent<CapsuleCollider>();
    cap->transform().set_position({0, -5, 0});
    EXPECT_FALSE(Physics::CheckBox({1.2f, -5, 0}, half));  // upright, radius 0.5
    // Direction 0 lays the capsule along x. Height alone would only lengthen it upright, still
    // clear of the probe's near side at x 1.1.
    cap->set_direction(0);
    cap->set_height(3);
    EXPECT_TRUE(Physics::CheckBox({1.2f, -5, 0}, half));
}

TEST_F(OverlapTest, MeshFloorCountsOnlyRealPenetrationAndCarriesBodies) {
    auto* floor = GameObject::Create("floor")->AddComponent<MeshCollider>();
    // Two triangles share the diagonal of a flat 10 m square at y 0, which has no thickness, so
    // penetration is measured from the surface itself.
    floor->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
    const Vector3 half(0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(Physics::CheckBox({0, 0.5f, 0}, half));    // standing on it
    EXPECT_FALSE(Physics::CheckBox({0, 0.499f, 0}, half));  // a millimetre in
    EXPECT_TRUE(Physics::CheckBox({0, 0.45f, 0}, half));    // 5 cm in
    EXPECT_TRUE(Physics::CheckBox({0, -0.45f, 0}, half));   // through it from below
    EXPECT_FALSE(Physics::CheckBox({7, 0.45f, 0}, half));   // beside it
    // The sphere sits right over the diagonal and reaches 10 cm below both triangles, yet the
    // floor must be listed once.
    EXPECT_TRUE(Physics::OverlapSphere({1, 0.2f, 1}, 0.3f).size() == 1);

    SphereCollider* ball = MakeSphere("ball", {0, 2, 0}, 0.5f);
    ball->gameObject().AddComponent<Rigidbody>();
    RunFor(2.0f, 0.02f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);

    // Only vertex 0 exists, so indices 1 and 2 are out of range. The old triangles are not kept
    // after the refusal.
    floor->SetMesh({{0, 0, 0}}, {0, 1, 2});  // bad indices: refused, the mesh empties
    EXPECT_EQ(log().Count("three vertex indices", LogLevel::Error), 1);
    EXPECT_TRUE(floor->triangles().empty());
    // The probe is 5 cm into where the floor was and well away from the ball, so a hit could only
    // come from the old mesh.
    EXPECT_FALSE(Physics::CheckBox({3, 0.45f, 0}, half));
    // Ten frames are 0.2 s. A ball left asleep would stay near 0.5.
    RunFrames(10, 0.02f);  // the ball, asleep on the floor, wakes and falls
    EXPECT_LT(ball->transform().position().y, 0.3f);
}

TEST_F(OverlapTest, DynamicBodiesAreFoundWhereTheyFell) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* crate = MakeBox("crate", {0, 3, 0}, {1, 1, 1});
    crate->gameObject().AddComponent<Rigidbody>();
    RunFor(2.0f, 0.02f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    // The query box covers y 0.2 to 0.8, above the floor's top and far below the crate's starting
    // place, so it finds the crate only if its shape followed the fall.
    auto found = Physics::OverlapBox({0, 0.5f, 0}, {0.3f, 0.3f, 0.3f});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], crate);
}

TEST_F(OverlapTest, ComputePenetrationGivesTheShortestWayOut) {
    BoxCollider* a = MakeBox("a", {0, 0, 0}, {1, 1, 1});
    SphereCollider* b = MakeSphere("b", {0, 0, 0}, 0.5f);
    Vector3 dir;
    float dist;
    // The poses passed in count, not the objects' own, which all lie at the origin. The box's near
    // face is at 0.8 - 0.5 = 0.3 and the sphere reaches 0.5, so the depth is 0.2. The direction
    // moves the first shape out of the second, along the face and not along the line between
    // centres.
    ASSERT_TRUE(Physics::ComputePenetration(*a, {0.8f, 0.1f, 0}, QuaternionIdentity(), *b, {0, 0, 0},
                                            QuaternionIdentity(), dir, dist));
    ExpectNear(dir, {1, 0, 0}, 1e-5f);
    EXPECT_NEAR(dist, 0.2f, 1e-5f);
    BoxCollider* c = MakeBox("c", {0, 0, 0}, {2, 2, 2});
    // The small box's underside is at 0.9 and the big box's top at 1.0, so 0.1 upwards is the
    // shortest way out.
    ASSERT_TRUE(Physics::ComputePenetration(*a, {0, 1.4f, 0}, QuaternionIdentity(), *c, {0, 0, 0}, QuaternionIdentity(),
                                            dir, dist));
    ExpectNear(dir, {0, 1, 0}, 1e-5f);
    EXPECT_NEAR(dist, 0.1f, 1e-5f);
    // Raised to 2.0, its underside is at 1.5, half a metre clear.
    EXPECT_FALSE(Physics::ComputePenetration(*a, {0, 2.0f, 0}, QuaternionIdentity(), *c, {0, 0, 0},
                                             QuaternionIdentity(), dir, dist));
}
