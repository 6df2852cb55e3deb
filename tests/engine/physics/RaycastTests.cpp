// Rays: hit data per shape, filtering by mask, triggers and activity, sync.
#include "PhysicsTestUtil.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

using RaycastTest = engine::testing::EngineTest;

// One shape at a known pose, one ray, the expected hit.
struct RayCase {
    // Streamed into the first assertion only, so that a failed hit says which row of the table it
    // came from.
    const char* name;
    // A function, not a finished object: the table is a constant at namespace scope, so the shape
    // is made later, inside the running test.
    void (*build)();
    Vector3 origin, direction;
    // World space, with the normal at unit length. The distance is in world units too, however
    // long the direction is.
    Vector3 point, normal;
    float distance;
};

void UnitBoxAt5() { MakeBox("target", {0, 0, 5}, {2, 2, 2}); }
void TurnedBox() {
    // 45 degrees about y: the corner edge faces the ray.
    BoxCollider* b = MakeBox("target", {0, 0, 5}, {2, 2, 2});
    // The half diagonal is 1.41421356, so the edge sits at z = 5 - 1.41421356. At x = 0.1 the face
    // has receded by another 0.1, which gives the expected 5.1 - 1.41421356.
    b->transform().set_rotation(Euler(0, 45, 0));
}
void ScaledOffsetBox() {
    BoxCollider* b = MakeBox("target", {0, 0, 5}, {1, 1, 1});
    // In local units, so the scale set below applies to it as well: the world centre is 5 + 0.5 *
    // 2 = 6, and with a half size of 1 the near face is at z = 5.
    b->set_center({0, 0, 0.5f});
    b->transform().set_localScale({2, 2, 2});  // spans z 5 .. 7
}
void Sphere() { MakeSphere("target", {0, 0, 5}, 1.0f); }
void LyingCapsule() {
    GameObject* g = GameObject::Create("target");
    g->transform().set_position({0, 0, 5});
    auto* c = g->AddComponent<CapsuleCollider>();
    c->set_radius(0.5f);
    // The height includes both caps: 3 / 2 - 0.5 puts their centres 1 from the middle and the tips
    // at x = +-1.5. A ray from x = 10 therefore travels 8.5.
    c->set_height(3.0f);
    c->set_direction(0);  // along x: caps centred at x = +-1
}
void MeshQuad() {
    // Two triangles in the plane z = 5, facing -z (towards the ray).
    GameObject* g = GameObject::Create("target");
    auto* m = g->AddComponent<MeshCollider>();
    // The object stays at the origin and the vertices carry the z = 5. The index order decides
    // which side is the front; reversing it would turn the quad away from the ray.
    m->SetMesh({{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5}}, {0, 1, 2, 0, 2, 3});
}

const RayCase kRayCases[] = {
    {"box face", UnitBoxAt5, {0, 0, 0}, {0, 0, 1}, {0, 0, 4}, {0, 0, -1}, 4},
    {"box from above, unnormalised direction", UnitBoxAt5, {0.5f, 10, 5}, {0, -3, 0}, {0.5f, 1, 5}, {0, 1, 0}, 9},
    // Just right of the edge that faces the ray: the face turned towards +x.
    {"turned box",
     TurnedBox,
     {0.1f, 0, 0},
     {0, 0, 1},
     {0.1f, 0, 5.1f - 1.41421356f},
     {0.70710678f, 0, -0.70710678f},
     5.1f - 1.41421356f},
    {"scaled box with centre", ScaledOffsetBox, {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, -1}, 5},
    {"sphere", Sphere, {0, 0, 0}, {0, 0, 1}, {0, 0, 4}, {0, 0, -1}, 4},
    {"sphere off centre", Sphere, {0.6f, 0, 0}, {0, 0, 1}, {0.6f, 0, 4.2f}, {0.6f, 0, -0.8f}, 4.2f},
    {"capsule cylinder", LyingCapsule, {0, 0, 0}, {0, 0, 1}, {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
    {"capsule cap", LyingCapsule, {10, 0, 5}, {-1, 0, 0}, {1.5f, 0, 5}, {1, 0, 0}, 8.5f},
    {"mesh front", MeshQuad, {0.2f, 0.3f, 0}, {0, 0, 1}, {0.2f, 0.3f, 5}, {0, 0, -1}, 5},
};

class RayShapeTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayShapeTest, HitGivesPointNormalDistanceAndCollider) {
    const RayCase& c = GetParam();
    c.build();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit)) << c.name;
    ExpectNear(hit.point, c.point, 1e-4f);
    ExpectNear(hit.normal, c.normal, 1e-4f);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // Fatal on failure, because the lines below dereference the collider.
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name(), "target");
    // No shape here has a body, so the hit names the collider's own transform. With a body it is
    // the body's, as HitOnABodyReportsTheBodyAndItsTransform checks.
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The same through the collider's own ray.
    RaycastHit own;
    // The limit of 100 is well beyond the longest expected distance in the table, 9, so it cuts
    // off no case.
    ASSERT_TRUE(hit.collider->Raycast(c.origin, c.direction, own, 100));
    EXPECT_NEAR(own.distance, c.distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayShapeTest, ::testing::ValuesIn(kRayCases));

}  // namespace

TEST_F(RaycastTest, MissesWhatIsShortBehindOrInside) {
    MakeBox("target", {0, 0, 5}, {2, 2, 2});
    // The near face is at z = 4, so the two lengths bracket it by 0.01 on either side.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.99f));  // too short
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.01f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));  // behind
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}));   // starts inside
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));   // no direction
    // A mesh is one-sided: from behind the quad there is nothing.
    auto* m = GameObject::Create("quad")->AddComponent<MeshCollider>();
    // Same winding as MeshQuad, so the front faces -z and a ray going from the origin towards -z
    // meets the back.
    m->SetMesh({{-1, -1, -5}, {-1, 1, -5}, {1, 1, -5}, {1, -1, -5}}, {0, 1, 2, 0, 2, 3});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}));
}

TEST_F(RaycastTest, MaskTriggersAndActivityDecideWhatIsHit) {
    // The name has to be registered before the GetMask calls below look it up.
    LayerMask::SetLayerName(20, "Near");
    // Four thin boxes in a row along the ray, at z = 2, 4, 6 and 8: the name of the first one hit
    // shows which nearer ones were filtered out.
    BoxCollider* nearBox = MakeBox("near", {0, 0, 2}, {1, 1, 0.2f}, 20);
    BoxCollider* trigger = MakeBox("trigger", {0, 0, 4}, {1, 1, 0.2f});
    trigger->set_isTrigger(true);
    BoxCollider* ignored = MakeBox("ignored", {0, 0, 6}, {1, 1, 0.2f}, LayerMask::NameToLayer("Ignore Raycast"));
    BoxCollider* farBox = MakeBox("far", {0, 0, 8}, {1, 1, 0.2f});
    // Without a second argument the global queriesHitTriggers setting decides about triggers; an
    // explicit Collide or Ignore overrides it, whichever way the global is set.
    auto first = [](int mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, mask, q)
                   ? hit.collider->gameObject().name()
                   : std::string("none");
    };
    EXPECT_EQ(first(Physics::DefaultRaycastLayers), "near");
    const int notNear = Physics::DefaultRaycastLayers & ~LayerMask::GetMask({"Near"});
    EXPECT_EQ(first(notNear), "far");  // trigger skipped, "Ignore Raycast" not in the default mask
    EXPECT_EQ(first(notNear, QueryTriggerInteraction::Collide), "trigger");
    Physics::set_queriesHitTriggers(true);
    EXPECT_EQ(first(notNear), "trigger");
    EXPECT_EQ(first(notNear, QueryTriggerInteraction::Ignore), "far");
    // The remaining checks rely on this: the trigger at z = 4 would otherwise be hit before the
    // boxes behind it.
    Physics::set_queriesHitTriggers(false);
    EXPECT_EQ(first(LayerMask::GetMask({"Ignore Raycast"})), "ignored");
    // AllLayers, unlike the default mask, includes "Ignore Raycast", so the box at z = 6 now hides
    // the far one.
    EXPECT_EQ(first(Physics::AllLayers & ~LayerMask::GetMask({"Near"})), "ignored");

    nearBox->gameObject().SetActive(false);  // inactive objects leave the world
    farBox->set_enabled(false);              // so do disabled colliders
    // The trigger is still in the mask's layers but is skipped, and "ignored" is outside the mask,
    // so nothing is left.
    EXPECT_EQ(first(LayerMask::GetMask({"Near", "Default"})), "none");
    nearBox->gameObject().SetActive(true);
    EXPECT_EQ(first(LayerMask::GetMask({"Near", "Default"})), "near");
    Destroy(&nearBox->gameObject());  // skipped as soon as its destruction is asked
    EXPECT_EQ(first(LayerMask::GetMask({"Near", "Default"})), "none");
    (void)ignored;
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst) {
    // Created out of order, so the sorted result can't come from the order of creation.
    MakeBox("c", {0, 0, 9}, {1, 1, 1});
    MakeBox("a", {0, 0, 3}, {1, 1, 1});
    MakeSphere("b", {0, 0, 6}, 0.5f);
    MakeBox("aside", {5, 0, 6}, {1, 1, 1});
    // The limit reaches only the centre of "c", but its near face at z = 8.5 is within it, and
    // that is what counts. "aside" lies 5 units off the ray.
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 9.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "a");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "b");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "c");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-5f);
}

TEST_F(RaycastTest, QueriesSeeTransformWritesAtOnce) {
    BoxCollider* b = MakeBox("target", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // No frame runs between this write and the next query, so the query itself has to pick up the
    // new pose.
    b->transform().set_position({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
    // Through a parent too.
    GameObject* parent = GameObject::Create("parent");
    b->transform().SetParent(&parent->transform());
    // The parent was at the origin when the box was attached, so the box moves from z = 8 to 6 and
    // its near face to 5.5.
    parent->transform().set_position({0, 0, -2});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-5f);
    // The local offset is scaled along with the size: the centre goes to -2 + 3 * 8 = 22 and the
    // half depth to 1.5, so the ray meets z = 20.5.
    parent->transform().set_localScale({1, 1, 3});  // scale applies to the shape
    ASSERT_TRUE(Physics::Raycast({0, 0, -20}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, -2 + 3 * 8 - 1.5f, 1e-4f);
}

TEST_F(RaycastTest, HitOnABodyReportsTheBodyAndItsTransform) {
    GameObject* body = GameObject::Create("body");
    auto* rb = body->AddComponent<Rigidbody>();
    rb->set_isKinematic(true);
    // The collider sits on a child without a body of its own, so the body has to be found on the
    // parent.
    GameObject* part = GameObject::Create("part", &body->transform());
    part->transform().set_localPosition({0, 0, 5});
    part->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "part");
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, &body->transform());
    EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
}

TEST_F(RaycastTest, ColliderBoundsFollowTheShapeAndItsTransform) {
    BoxCollider* box = MakeBox("box", {1, 2, 3}, {2, 4, 6});
    Bounds b = box->bounds();
    ExpectNear(b.center, {1, 2, 3});
    ExpectNear(b.size(), {2, 4, 6});
    box->transform().set_position({0, 0, 0});
    ExpectNear(box->bounds().center, {0, 0, 0});
    box->enabled() ? box->set_enabled(false) : void();
    // A disabled collider reports bounds of zero size, so it is enabled again before its own ray
    // is tried.
    ExpectNear(box->bounds().size(), {0, 0, 0});
    RaycastHit hit;
    box->set_enabled(true);
    // The box is now at the origin and 4 high, so its top is at y = 2 and a ray from y = 10
    // travels 8.
    EXPECT_TRUE(box->Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
}
