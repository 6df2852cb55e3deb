// Rigid bodies: integration, kinematic bodies, forces, constraints, sleeping.
#include "PhysicsTestUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

using RigidbodyTest = engine::testing::EngineTest;

constexpr float kDt = 0.02f;  // the fixed step; frames of the same length run one step each

Rigidbody* MakeBall(const std::string& name, const Vector3& position, float radius = 0.5f) {
    SphereCollider* s = MakeSphere(name, position, radius);
    return s->gameObject().AddComponent<Rigidbody>();
}

}  // namespace

TEST_F(RigidbodyTest, FallingBodyFollowsTheSemiImplicitEulerClosedForm) {
    Rigidbody* rb = MakeBall("ball", {0, 100, 0});
    const int n = 50;
    RunFrames(n, kDt);
    // v_k = k g dt, x_n = x0 + sum v_k dt = x0 + g dt^2 n (n + 1) / 2
    float g = -9.81f;
    EXPECT_NEAR(rb->velocity().y, g * kDt * n, 1e-3f);
    // Velocity is updated before position, so the sum runs from 1 to n. With 50 steps of 0.02 s
    // the drop is 9.81 * 0.0004 * 1275 = 5.003; moving first would sum 0 to 49 and drop only
    // 4.807, far outside the tolerance.
    EXPECT_NEAR(rb->transform().position().y, 100.0f + g * kDt * kDt * n * (n + 1) / 2.0f, 1e-3f);
    EXPECT_NEAR(rb->transform().position().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, SetVelocityMovesExactlyVTimesDtPerStepWithoutDrag) {
    Rigidbody* rb = MakeBall("ball", {1, 2, 3});
    rb->set_useGravity(false);
    rb->set_velocity({1.5f, 0, -0.25f});
    RunFrames(10, kDt);
    ExpectNear(rb->transform().position(), {1 + 1.5f * 10 * kDt, 2, 3 - 0.25f * 10 * kDt}, 1e-5f);
    ExpectNear(rb->velocity(), {1.5f, 0, -0.25f}, 1e-6f);
    // A slow body with nothing around keeps going; it does not doze off.
    rb->set_velocity({0.01f, 0, 0});
    RunFrames(250, kDt);  // 5 s
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(rb->velocity().x, 0.01f, 1e-6f);
}

TEST_F(RigidbodyTest, DragDividesTheVelocityEveryStep) {
    Rigidbody* rb = MakeBall("ball", {0, 0, 0});
    rb->set_useGravity(false);
    rb->set_drag(2.0f);
    rb->set_velocity({4, 0, 0});
    RunFrames(3, kDt);
    // One step divides by 1 + drag * dt = 1.04, so 4 becomes 4 / 1.124864 = 3.556 after three.
    // Exponential decay would give 3.548, which the tolerance of 1e-4 tells apart.
    EXPECT_NEAR(rb->velocity().x, 4.0f / std::pow(1.0f + 2.0f * kDt, 3.0f), 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityForcesAndVelocity) {
    Rigidbody* rb = MakeBall("k", {0, 5, 0});
    rb->set_isKinematic(true);
    // Both requests come while the body is kinematic and must not be saved up: a stored upward
    // impulse would carry the ball above 5 once it turns dynamic, and the last check would fail.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    rb->set_velocity({3, 0, 0});
    RunFrames(20, kDt);
    ExpectNear(rb->transform().position(), {0, 5, 0}, 0);
    // Turned dynamic again, it falls.
    rb->set_isKinematic(false);
    RunFrames(5, kDt);
    EXPECT_LT(rb->transform().position().y, 5.0f);
}

TEST_F(RigidbodyTest, KinematicMovePositionReachesTheTargetAndPushesADynamicBody) {
    Rigidbody* pusher = MakeBox("pusher", {0, 0.5f, 0}, {1, 1, 1})->gameObject().AddComponent<Rigidbody>();
    pusher->set_isKinematic(true);
    Rigidbody* box = MakeBox("box", {1.2f, 0.5f, 0}, {1, 1, 1})->gameObject().AddComponent<Rigidbody>();
    box->set_useGravity(false);
    for (int i = 1; i <= 20; ++i) {
        // A new target is given before each one-step frame, 0.05 further on, so the pusher sweeps
        // at 2.5 units per second and ends at 20 * 0.05 = 1.
        pusher->MovePosition({0.05f * static_cast<float>(i), 0.5f, 0});
        RunFrames(1, kDt);
    }
    ExpectNear(pusher->transform().position(), {1.0f, 0.5f, 0}, 1e-5f);
    // The faces start 0.2 apart. With the pusher at x 1 its front face is at 1.5, so a box clear
    // of it has its centre at 2 or beyond; 1.9 leaves 0.1 for overlap.
    EXPECT_GT(box->transform().position().x, 1.9f);  // pushed ahead of the pusher
}

struct ForceCase {
    ForceMode mode;
    Vector3 force;
    float mass;
    Vector3 expectedVelocity;  // after one step, gravity off
};

class ForceModeTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, AddForceChangesTheVelocityByItsMode) {
    const ForceCase& c = GetParam();
    Rigidbody* rb = MakeBall("ball", {0, 0, 0});
    rb->set_useGravity(false);
    rb->set_mass(c.mass);
    rb->AddForce(c.force, c.mode);
    RunFrames(1, kDt);
    ExpectNear(rb->velocity(), c.expectedVelocity, 1e-4f);
    RunFrames(1, kDt);  // forces last one step only
    ExpectNear(rb->velocity(), c.expectedVelocity, 1e-4f);
}

// Force is divided by the mass and multiplied by the step: 450 / 9 * 0.02 = 1. Acceleration skips
// the mass, 10 * 0.02 = 0.2; Impulse skips the step, 6 / 3 = 2; VelocityChange skips both.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, {450, 0, 0}, 9, {450.0f / 9 * kDt, 0, 0}},
                                           ForceCase{ForceMode::Acceleration, {0, 10, 0}, 9, {0, 10 * kDt, 0}},
                                           ForceCase{ForceMode::Impulse, {0, 0, 6}, 3, {0, 0, 2}},
                                           ForceCase{ForceMode::VelocityChange, {5, 0, 0}, 3, {5, 0, 0}}));

TEST_F(RigidbodyTest, ImpulseShowsInTheVelocityAtOnce) {
    Rigidbody* rb = MakeBall("ball", {0, 0, 0});
    rb->set_mass(2);
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);
    // No frame runs before this read, so AddForce itself has to change the velocity by 4 / 2 = 2.
    ExpectNear(rb->velocity(), {2, 0, 0}, 1e-6f);
}

TEST_F(RigidbodyTest, ConstraintsDropFrozenMotion) {
    Rigidbody* rb = MakeBall("ball", {0, 10, 0});
    rb->set_constraints(FreezePositionY | FreezeRotation);
    EXPECT_TRUE(rb->freezeRotation());
    // The 5 along y has to go as well as gravity; kept, it would lift the ball by 1 unit in the
    // 0.2 s that follow.
    rb->set_velocity({1, 5, 0});
    rb->set_angularVelocity({3, 3, 3});
    RunFrames(10, kDt);
    ExpectNear(rb->transform().position(), {10 * kDt, 10, 0}, 1e-5f);  // gravity cannot pull along y either
    ExpectNear(rb->angularVelocity(), {0, 0, 0}, 0);
    EXPECT_NEAR(Angle(rb->transform().rotation(), QuaternionIdentity()), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenRotationHoldsAgainstOffCentreContacts) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* rb = MakeBox("plank", {0, 1.0f, 0}, {2, 0.2f, 0.2f})->gameObject().AddComponent<Rigidbody>();
    rb->transform().set_rotation(Euler(0, 0, 20));
    rb->set_freezeRotation(true);
    // The lower end of the tilted plank starts about 0.56 above the floor and lands after roughly
    // 0.34 s, so these 1.2 s include contact well away from the centre, which would turn a free
    // body.
    RunFrames(60, kDt);
    EXPECT_NEAR(Angle(rb->transform().rotation(), Euler(0, 0, 20)), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, RestingBodySleepsAndWakesWhenItsSupportGoes) {
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* rb = MakeBall("ball", {0, 0.5f, 0});
    RunFor(4.0f, kDt);
    EXPECT_TRUE(rb->IsSleeping());
    float restY = rb->transform().position().y;
    EXPECT_NEAR(restY, 0.5f, 0.02f);

    // Nothing touches the sleeping ball here, so losing its support has to wake it. Ten steps of
    // free fall are 9.81 * 0.0004 * 55 = 0.216, so the 0.1 checked below lets the fall begin up to
    // three steps late.
    floor->set_enabled(false);
    RunFrames(10, kDt);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(rb->transform().position().y, restY - 0.1f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Rigidbody* rb = MakeBall("ball", {0, 3, 0});
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    RunFrames(5, kDt);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 3.0f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    RunFrames(5, kDt);
    EXPECT_LT(rb->transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, TransformWriteTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* rb = MakeBall("ball", {0, 0, 0});
    rb->set_useGravity(false);
    rb->set_velocity({1, 0, 0});
    RunFrames(1, kDt);
    rb->transform().set_position({10, 0, 0});
    RunFrames(1, kDt);
    ExpectNear(rb->transform().position(), {10 + kDt, 0, 0}, 1e-5f);
}

TEST_F(RigidbodyTest, OffsetColliderPutsTheCentreOfMassAtItsMiddle) {
    // A box whose pivot is at its bottom: it must not spin around the pivot.
    GameObject* g = GameObject::Create("crate");
    auto* box = g->AddComponent<BoxCollider>();
    box->set_center({0, 0.5f, 0});
    auto* rb = g->AddComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_angularVelocity({0, 0, 1});
    RunFrames(10, kDt);
    // Spinning about the middle moves the pivot sideways; the middle stays put.
    Vector3 middle = g->transform().TransformPoint({0, 0.5f, 0});
    ExpectNear(middle, {0, 0.5f, 0}, 1e-3f);
    // The pivot turns by 0.2 rad at radius 0.5 around the middle, which moves it 2 * 0.5 *
    // sin(0.1) = 0.0998. Spinning about the pivot would leave this at 0.
    EXPECT_GT(Magnitude(g->transform().position()), 0.05f);
}

TEST_F(RigidbodyTest, BodyStateIsKeptWhileItsObjectIsInactive) {
    Rigidbody* rb = MakeBall("ball", {0, 0, 0});
    rb->set_useGravity(false);
    rb->set_velocity({2, 0, 0});
    rb->gameObject().SetActive(false);
    RunFrames(5, kDt);
    ExpectNear(rb->transform().position(), {0, 0, 0}, 0);
    rb->gameObject().SetActive(true);
    RunFrames(1, kDt);
    // One step gives 0.04. A lost velocity would give 0, and catching up on the five inactive
    // steps would give 0.24.
    ExpectNear(rb->transform().position(), {2 * kDt, 0, 0}, 1e-5f);
}

TEST_F(RigidbodyTest, BadMassIsRefused) {
    Rigidbody* rb = MakeBall("ball", {0, 0, 0});
    rb->set_mass(0);
    // The refused value leaves the earlier mass in place, here the default of 1; zero is not
    // clamped to some small mass.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    EXPECT_EQ(log().Count("mass must be above 0", LogLevel::Error), 1);
}
