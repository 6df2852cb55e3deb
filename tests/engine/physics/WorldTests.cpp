// The world as an engine system: made on first use, one step per fixed step,
// empty again after a runtime shutdown.
#include "PhysicsTestUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

using WorldTest = engine::testing::EngineTest;

// Counts fixed steps by watching a body with a known velocity.
class StepProbe : public Component {
public:
    ENGINE_COMPONENT(StepProbe)
    std::vector<float> seen;
    // The position is read once per fixed step. Whether this runs before or after physics moves
    // the body shifts the entries alike, so the test compares only their differences.
    void FixedUpdate() override { seen.push_back(transform().position().x); }
};

}  // namespace

TEST_F(WorldTest, MadeOnFirstUseAndEmptiedAtShutdown) {
    // This has to come before the first collider is made: Find only looks, while MakeBox brings
    // the world into being.
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    MakeBox("a", {0, 0, 0}, {1, 1, 1});
    MakeSphere("b", {3, 0, 0}, 1)->gameObject().AddComponent<Rigidbody>();
    ASSERT_NE(PhysicsWorld::Find(), nullptr);
    EXPECT_EQ(Runtime::Get().GetSystem<PhysicsWorld>(), PhysicsWorld::Find());
    EXPECT_EQ(PhysicsWorld::Find()->colliderCount(), 2u);
    EXPECT_EQ(PhysicsWorld::Find()->bodyCount(), 1u);

    Runtime::Shutdown();
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    Runtime::Create();
    // The box covers the origin, where "a" stood, so a collider that outlived the old runtime
    // would be hit.
    EXPECT_FALSE(Physics::CheckBox({0, 0, 0}, {5, 5, 5}));
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);
}

TEST_F(WorldTest, OneStepOfTheFixedTimePerFixedUpdate) {
    Time::set_fixedDeltaTime(0.01f);
    SphereCollider* s = MakeSphere("probe", {0, 0, 0}, 0.5f);
    Rigidbody* rb = s->gameObject().AddComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_velocity({1, 0, 0});
    StepProbe* probe = s->gameObject().AddComponent<StepProbe>();
    RunFrames(1, 1.0f / 60.0f);  // Start, and a first fixed step
    // The first frame leaves 1/60 - 0.01 = 0.0067 s over; with 0.05 more that is 0.0567, enough
    // for five steps of 0.01.
    RunFrames(1, 0.05f);         // five more
    ASSERT_GE(probe->seen.size(), 5u);
    for (size_t i = 1; i < probe->seen.size(); ++i) EXPECT_NEAR(probe->seen[i] - probe->seen[i - 1], 0.01f, 1e-6f);
    // Time scale 0: no steps, nothing moves.
    Time::set_timeScale(0);
    float x = rb->transform().position().x;
    RunFrames(5, 0.02f);
    EXPECT_FLOAT_EQ(rb->transform().position().x, x);
}

TEST_F(WorldTest, DisabledRigidbodyLeavesItsCollidersStatic) {
    SphereCollider* s = MakeSphere("ball", {0, 5, 0}, 0.5f);
    Rigidbody* rb = s->gameObject().AddComponent<Rigidbody>();
    rb->set_enabled(false);
    RunFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(s->transform().position().y, 5.0f);
    // Without an enabled body the sphere stays in the world as a static collider, so the query
    // below still finds it. Enabling the body attaches it again at once, with no frame in between.
    EXPECT_EQ(s->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::CheckBox({0, 5, 0}, {0.1f, 0.1f, 0.1f}));
    rb->set_enabled(true);
    EXPECT_EQ(s->attachedRigidbody(), rb);
    RunFrames(10, 0.02f);
    EXPECT_LT(s->transform().position().y, 5.0f);
}
