// Sphere casts: where the sphere stops, against faces, edges, round shapes and
// meshes; colliders overlapped at the start are not reported.
#include "PhysicsTestUtil.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

using SphereCastTest = engine::testing::EngineTest;

struct CastCase {
    const char* name;
    void (*build)();
    Vector3 origin, direction;
    float radius;
    float distance;
    Vector3 point, normal;
};

void Floor() { MakeBox("target", {0, -0.5f, 0}, {10, 1, 10}); }
void Step() { MakeBox("target", {0, 0.5f, 2}, {4, 1, 2}); }  // its near top edge runs along x at y 1, z 1
void Ball() { MakeSphere("target", {0, 0, 5}, 1.0f); }
void MeshFloor() {
    auto* m = GameObject::Create("target")->AddComponent<MeshCollider>();
    m->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
}

const CastCase kCases[] = {
    // Ground-sensor style: straight down onto a floor.
    {"box face", Floor, {1, 2, 1}, {0, -1, 0}, 0.2f, 1.8f, {1, 0, 1}, {0, 1, 0}},
    // Along z, grazing the step's top edge from above: touches the edge.
    {"box edge",
     Step,
     {0, 1.1f, -2},
     {0, 0, 1},
     0.2f,
     3.0f - std::sqrt(0.04f - 0.01f),
     {0, 1, 1},
     Normalized(Vector3(0, 0.1f, -std::sqrt(0.03f)))},
    {"sphere", Ball, {0, 0, 0}, {0, 0, 1}, 0.5f, 3.5f, {0, 0, 4}, {0, 0, -1}},
    {"mesh floor", MeshFloor, {1, 2, 1}, {0, -2, 0}, 0.25f, 1.75f, {1, 0, 1}, {0, 1, 0}},
};

class SphereCastShapeTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(SphereCastShapeTest, StopsWhereTheSphereFirstTouches) {
    const CastCase& c = GetParam();
    c.build();
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(c.origin, c.radius, c.direction, hit, 10)) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    ExpectNear(hit.point, c.point, 1e-3f);
    ExpectNear(hit.normal, c.normal, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject().name(), "target");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SphereCastShapeTest, ::testing::ValuesIn(kCases));

}  // namespace

TEST_F(SphereCastTest, SkipsWhatItStartsInAndStopsAtItsLength) {
    MakeBox("wall", {0, 0, 0.1f}, {4, 4, 0.2f});  // the sphere at the origin overlaps it
    MakeBox("far", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 3.9f));
    // A ray passes beside a thin post that the sphere clips.
    MakeBox("post", {0.5f, 0, 2}, {0.2f, 4, 0.2f});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0.5f}, {0, 0, 1}, hit, 3.0f));
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0.5f}, 0.5f, {0, 0, 1}, hit, 3.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "post");
    ExpectNear(hit.point, {0.4f, 0, 1.9f}, 1e-4f);  // the post's near edge
}
