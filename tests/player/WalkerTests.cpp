// The walking body on the physics world with the fixed step of 0.02 s:
// walking and sprint speed, steps and drops, slopes, jumps under a ceiling,
// jump grace after a ledge, the movement lock, landings and putting the body
// back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayerTestUtil.h"

using namespace player_test;

namespace {

using WalkerTest = PhysicsTest;

// Drops the height so that speed and distance are measured on the floor plane alone; otherwise the
// feet settling or a fall would count as walking.
Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }

}  // namespace

TEST_F(WalkerTest, TheDefaultBodyRestsItsFeetOnTheFloor) {
    MakeFloor(0.0f);
    Body b = MakeBody({0, 0.3f, 0});
    auto* capsule = b.object->GetComponent<CapsuleCollider>();
    // Half the height below a centre at 0.25 puts the capsule's bottom 0.5 m under the origin
    // (0.25 - 0.75 = -0.5). The feet are 1 m under the origin, so the capsule hangs 0.5 m clear of
    // the floor and its top is 2 m above the feet. The step and ceiling tests below rest on these
    // numbers.
    EXPECT_FLOAT_EQ(capsule->height(), 1.5f);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule->center().y, 0.25f);
    // The walker keeps its own momentum for falling, so gravity from the physics engine would be
    // added on top of it.
    EXPECT_FALSE(b.mover->rigidbody()->useGravity());
    EXPECT_TRUE(b.mover->rigidbody()->freezeRotation());

    Steps(30);
    EXPECT_EQ(b.walker->state, ControllerState::Grounded);
    EXPECT_NEAR(b.feet(), 0.0f, 1e-3f);
    Steps(50);
    EXPECT_NEAR(b.feet(), 0.0f, 1e-3f) << "standing still stays put";
    EXPECT_NEAR(Magnitude(b.velocity()), 0.0f, 1e-3f);
}

TEST_F(WalkerTest, EverySensorTypeFindsTheFloor) {
    for (CastType type : {CastType::Raycast, CastType::RaycastArray, CastType::Spherecast}) {
        // A fresh world for each case; without it the floor and body of the case before would
        // still stand at the same place.
        TearDown();
        SetUp();
        MakeFloor(0.0f);
        Body b = MakeBody({0, 0.2f, 0});
        b.mover->sensorType = type;
        // The sensor type is changed on a body that is already built, so the sensor is set up
        // again before the first step uses it.
        b.mover->CalibrateSensor();
        Steps(30);
        EXPECT_EQ(b.walker->state, ControllerState::Grounded) << static_cast<int>(type);
        EXPECT_NEAR(b.feet(), 0.0f, 1e-3f) << static_cast<int>(type);
        EXPECT_NEAR(b.mover->GetGroundNormal().y, 1.0f, 1e-5f) << static_cast<int>(type);
    }
}

TEST_F(WalkerTest, WalksAtSevenAndSprintsAtFourteen) {
    struct Case {
        KeyCode sprintKey;
        float speed;
    };
    const Case cases[] = {{KeyCode::None, 7.0f}, {KeyCode::LeftShift, 14.0f}, {KeyCode::RightShift, 14.0f}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        MakeFloor(0.0f);
        Body b = MakeBody({0, 0, 0});
        Steps(10);
        b.input->vertical = 1.0f;
        // Without normalising, the input (1, 1) would give 7 x 1.414, about 9.9 m/s, and miss the
        // expected 7.
        b.input->horizontal = 1.0f;  // diagonal input is normalised
        if (c.sprintKey != KeyCode::None) in->PressKey(c.sprintKey);
        Steps(1);
        EXPECT_NEAR(Magnitude(Flat(b.walker->GetVelocity())), c.speed, 1e-3f) << "from the first step";
        const Vector3 start = b.position();
        Steps(25);
        // 25 steps of 0.02 s are half a second: 3.5 m walking, 7 m sprinting.
        EXPECT_NEAR(Distance(Flat(b.position()), Flat(start)), c.speed * 0.5f, 0.01f);
        EXPECT_NEAR(b.feet(), 0.0f, 1e-3f);
        EXPECT_NEAR(b.position().x, b.position().z, 1e-3f);
    }
}

TEST_F(WalkerTest, MovesRelativeToTheCamera) {
    MakeFloor(0.0f);
    Body b = MakeBody({0, 0, 0});
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().set_rotation(Euler(40.0f, 90.0f, 0.0f));  // looking down toward +x
    b.walker->cameraTransform = &cam->transform();
    Steps(10);
    b.input->vertical = 1.0f;
    Steps(10);
    // The full 7 m/s shows that the view direction is flattened before it is scaled. A forward
    // vector pitched down 40 degrees and used as it is would leave only 7 x cos(40), about 5.4
    // m/s, along x.
    EXPECT_NEAR(b.walker->GetVelocity().x, 7.0f, 1e-3f);
    EXPECT_NEAR(b.walker->GetVelocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(b.feet(), 0.0f, 1e-3f) << "looking down does not push into the floor";
}

TEST_F(WalkerTest, StepsUpToTheStepHeightAreClimbed) {
    struct Case {
        float height;
        bool climbed;
    };
    // The capsule's bottom is 0.5 m above the feet, so it passes over an edge of 0.45 and runs
    // into one of 0.8.
    const Case cases[] = {{0.2f, true}, {0.45f, true}, {0.8f, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        MakeFloor(0.0f);
        MakeBox("Step", {0, c.height * 0.5f, 7.0f}, {6.0f, c.height, 10.0f});  // from z = 2 on
        Body b = MakeBody({0, 0, 0});
        Steps(10);
        b.input->vertical = 1.0f;
        // One second at 7 m/s covers about 7 m, well past z = 4 when nothing stops the body at z =
        // 2.
        Steps(50);
        if (c.climbed) {
            EXPECT_GT(b.position().z, 4.0f) << c.height;
            EXPECT_NEAR(b.feet(), c.height, 1e-3f) << c.height;
        } else {
            EXPECT_LT(b.position().z, 2.0f) << c.height;
            EXPECT_LT(b.feet(), 0.1f) << c.height << ": pressed against the step, not on it";
        }
    }
}

TEST_F(WalkerTest, SmallDropsKeepTheGroundLargerOnesFall) {
    struct Case {
        float drop;
        bool staysGrounded;
    };
    const Case cases[] = {{0.4f, true}, {0.7f, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        MakeBox("Upper", {0, -0.5f, -3.0f}, {6.0f, 1.0f, 6.0f});           // top 0, up to z = 0
        MakeBox("Lower", {0, -0.5f - c.drop, 5.0f}, {6.0f, 1.0f, 10.0f});  // top -drop, from z = 0
        Body b = MakeBody({0, 0, -1.0f});
        Steps(10);
        b.input->vertical = 1.0f;
        bool everLeftTheGround = false;
        // 40 steps are 0.8 s, or 5.6 m from z = -1, so the body ends on the lower box. Falling 0.7
        // m takes about 0.2 s, which leaves time to land before the height is checked.
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            // Remembered over all steps, because after the larger drop the body has landed again
            // and its last state would look the same in both cases.
            everLeftTheGround = everLeftTheGround || !b.walker->IsGrounded();
        }
        EXPECT_EQ(!everLeftTheGround, c.staysGrounded) << c.drop;
        EXPECT_NEAR(b.feet(), -c.drop, 1e-3f) << c.drop;
    }
}

TEST_F(WalkerTest, GroundSteeperThanTheSlopeLimitSlides) {
    // A slope of 85 degrees rising toward +z; a thin body so that its centre
    // can stand over the slope within the sensor's reach.
    struct Case {
        float angle;
        bool slides;
    };
    const Case cases[] = {{60.0f, false}, {85.0f, true}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // A large box turned about x so that its top face climbs toward +z.
        MakeBox("Slope", {0, 0, 0}, {10.0f, 1.0f, 40.0f}, {-c.angle, 0.0f, 0.0f});
        // The slope's surface above z = 0 is at 0.5 / cos(angle): feet there.
        GameObject* g = GameObject::Create("Player");
        // The added 1 is the origin's height above the feet. At 60 degrees the origin starts at
        // 0.5 / 0.5 + 1 = 2 m, at 85 degrees at about 5.74 + 1 = 6.74 m.
        g->transform().set_position({0.0f, 0.5f / std::cos(c.angle * Deg2Rad) + 1.0f, 0.0f});
        g->AddComponent<CapsuleCollider>();
        g->AddComponent<Rigidbody>();
        auto* mover = g->AddComponent<CharacterMover>();
        mover->colliderThickness = 0.1f;
        // Has to follow the new thickness, so that the capsule is built from 0.1 and not from the
        // default width.
        mover->ShapeCollider();
        auto* input = g->AddComponent<TestMoveInput>();
        auto* walker = g->AddComponent<WalkerController>();

        std::vector<ControllerState> seen;
        const float startY = g->transform().position().y;
        input->vertical = 1.0f;  // try to walk up the slope
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            seen.push_back(walker->state);
        }
        // More than half of the 40 steps must be spent sliding, so a few steps in another state at
        // the start do not decide the result.
        const bool slid = std::count(seen.begin(), seen.end(), ControllerState::Sliding) > 20;
        EXPECT_EQ(slid, c.slides) << c.angle;
        if (c.slides)
            EXPECT_LT(g->transform().position().y, startY - 0.5f) << "cannot walk up, slides down";
        else
            EXPECT_GT(g->transform().position().y, startY + 1.0f) << "walks up the gentler slope";
    }
}

TEST_F(WalkerTest, JumpsOnceAndAnotherJumpNeedsANewPress) {
    MakeFloor(0.0f);
    Body b = MakeBody({0, 0, 0});
    int jumps = 0, lands = 0;
    Vector3 jumpMomentum(0.0f);
    b.walker->OnJump.AddListener([&](Vector3 m) {
        ++jumps;
        jumpMomentum = m;
    });
    b.walker->OnLand.AddListener([&](Vector3) { ++lands; });
    Steps(10);
    // Settling onto the floor in the first steps may count as a landing; only the one after the
    // jump is wanted.
    lands = 0;
    b.input->jump = true;
    float top = 0.0f;
    // Three seconds, while the whole jump takes about one: 0.2 s at constant speed, 0.33 s of
    // slowing down and 0.5 s of falling. A held key that triggered again would show up as a second
    // jump.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        top = std::max(top, b.feet());
    }
    EXPECT_EQ(jumps, 1) << "holding the key jumps once";
    EXPECT_EQ(lands, 1);
    EXPECT_NEAR(jumpMomentum.y, 10.0f, 1e-4f);
    // 0.2 s at 10 m/s, then 10^2 / (2 x 30) more.
    EXPECT_NEAR(top, 2.0f + 10.0f * 10.0f / 60.0f, 0.35f);
    b.input->jump = false;
    // The walker has to see the key up for a step before the next press counts as a new one.
    Steps(2);
    b.input->jump = true;
    Steps(3);
    EXPECT_EQ(jumps, 2);
}

TEST_F(WalkerTest, ReleasingJumpEarlyJumpsLower) {
    float tops[2] = {0, 0};
    for (int early = 0; early < 2; ++early) {
        TearDown();
        SetUp();
        MakeFloor(0.0f);
        Body b = MakeBody({0, 0, 0});
        Steps(10);
        b.input->jump = true;
        for (int i = 0; i < 100; ++i) {
            // Released after three steps, about 0.06 s, well inside the 0.2 s for which a held key
            // keeps the jump speed up.
            if (early && i == 3) b.input->jump = false;
            Steps(1);
            tops[early] = std::max(tops[early], b.feet());
        }
    }
    EXPECT_LT(tops[1], tops[0] - 0.5f);
}

TEST_F(WalkerTest, AJumpUnderACeilingStopsRising) {
    struct Case {
        bool ceiling;
        float maxTop;
    };
    // The body reaches 2 m above its feet, so an underside at 2.4 leaves 0.4 m to rise; 0.45 adds
    // a little tolerance.
    const Case cases[] = {{true, 0.45f}, {false, 10.0f}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        MakeFloor(0.0f);
        if (c.ceiling) MakeBox("Ceiling", {0, 2.4f + 0.5f, 0}, {10.0f, 1.0f, 10.0f});  // underside at 2.4
        Body b = MakeBody({0, 0, 0});
        Steps(10);
        b.input->jump = true;
        float top = 0.0f;
        bool fellEarly = false;
        // 12 steps are 0.24 s. A free jump is still going up by then, since 0.2 s of constant
        // speed is followed by a third of a second of slowing down, so Falling can only come from
        // the ceiling.
        for (int i = 0; i < 12; ++i) {
            Steps(1);
            top = std::max(top, b.feet());
            if (i >= 1 && b.walker->state == ControllerState::Falling) fellEarly = true;
        }
        EXPECT_EQ(fellEarly, c.ceiling);
        EXPECT_LT(top, c.maxTop);
        if (c.ceiling)
            EXPECT_LE(b.walker->momentum.y, 0.0f) << "the upward momentum is gone at once";
        else
            EXPECT_GT(top, 1.5f);
    }
}

TEST_F(WalkerTest, JumpGraceAfterLeavingALedge) {
    // A platform 30 m up, ending at z = 0; the body walks off it and presses
    // jump after a while in the air.
    struct Case {
        float pressAfter;
        bool jumps;
    };
    // The grace time is held between 0.8 and 1.2 s; the test does not fix its exact end.
    const Case cases[] = {{0.3f, true}, {0.8f, true}, {1.2f, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        MakeBox("Platform", {0, 29.5f, -5.0f}, {6.0f, 1.0f, 10.0f});
        Body b = MakeBody({0, 30.0f, -1.0f});
        Steps(10);
        b.input->vertical = 1.0f;
        // The wait is counted from the step in which the fall begins. No floor is built below the
        // platform, so no landing can give the jump back.
        StepUntil([&] { return b.walker->state == ControllerState::Falling; });
        b.input->vertical = 0.0f;
        RunFor(c.pressAfter, kStep);
        b.input->jump = true;
        Steps(3);  // sampled in one frame, jumped in the next, rising at jump speed in the third
        EXPECT_EQ(b.walker->state == ControllerState::Jumping, c.jumps) << c.pressAfter;
        // The speed is checked along with the state: after 0.8 s of falling, a jump must replace
        // the downward momentum, as merely adding 10 m/s would still leave the body going down.
        EXPECT_EQ(b.walker->GetVelocity().y > 0.0f, c.jumps) << c.pressAfter;
    }
}

TEST_F(WalkerTest, TheMovementLock) {
    // On the ground: no walking and no jumping.
    MakeFloor(0.0f);
    Body b = MakeBody({0, 0, 0});
    Steps(10);
    b.walker->isMovementLocked = true;
    b.input->vertical = 1.0f;
    b.input->jump = true;
    Steps(25);
    EXPECT_NEAR(Magnitude(Flat(b.position())), 0.0f, 1e-3f);
    EXPECT_NEAR(b.feet(), 0.0f, 1e-3f);
    // The lock holds the body back but does not clear the computed velocity, so a reader of this
    // value cannot tell from it whether the body moves.
    EXPECT_EQ(b.walker->GetMovementVelocity().z, 7.0f) << "the input velocity is still worked out";

    // In the air: it still falls and air control still steers.
    Body air = MakeBody({20, 10, 0});
    air.walker->isMovementLocked = true;
    air.input->horizontal = 1.0f;
    // 0.4 s at 30 m/s^2 is a fall of about 2.4 m, from 10 to roughly 7.6, hence the limit of 8.
    Steps(20);
    EXPECT_LT(air.feet(), 8.0f);
    EXPECT_GT(air.position().x, 20.05f);
    // Each step adds 0.28 and loses 0.01, so 20 steps give 5.4 m/s.
    EXPECT_NEAR(air.walker->GetVelocity().x, 20 * (7.0f * 0.02f * 2.0f - 0.5f * 0.02f), 0.01f)
        << "air control of 2 x 7 per second, less air friction, for 20 steps";
}

TEST_F(WalkerTest, AirTimeRestartsAtEveryLandingWithoutListeners) {
    // A ledge 4 m above the next floor: about half a second of falling.
    MakeBox("Top", {0, 9.5f, -5.0f}, {6.0f, 1.0f, 10.0f});   // top 10, up to z = 0
    MakeBox("Middle", {0, 5.5f, 3.0f}, {6.0f, 1.0f, 6.0f});  // top 6, z 0..6
    Body b = MakeBody({0, 10.0f, -0.5f});
    // The reset of the air time must not depend on somebody listening to the landing event, so the
    // test first makes sure that nobody does.
    ASSERT_EQ(b.walker->OnLand.listenerCount(), 0);
    Steps(10);
    b.input->vertical = 1.0f;
    // Waiting for the fall comes first: the body is grounded at the start, and a wait for Grounded
    // alone would end at once.
    StepUntil([&] { return b.walker->state == ControllerState::Falling; });
    b.input->vertical = 0.0f;
    StepUntil([&] { return b.walker->state == ControllerState::Grounded; });
    EXPECT_FLOAT_EQ(b.walker->airTime, 0.0f);
    EXPECT_NEAR(b.feet(), 6.0f, 1e-3f);
}

TEST_F(WalkerTest, PuttingTheBodyBackStopsIt) {
    MakeFloor(0.0f);
    Body b = MakeBody({0, 40, 0});
    Steps(60);
    // After 1.2 s the speed is near 36 m/s and the body has fallen about 22 of its 40 m, so it is
    // still in the air with a large momentum to lose.
    ASSERT_LT(b.walker->GetVelocity().y, -20.0f);
    b.walker->PlaceBody({0, 1.0f, 0});
    // Both the walker's momentum and the rigidbody's velocity must be cleared; either one left
    // over would carry the old fall on.
    EXPECT_EQ(b.walker->momentum, Vector3(0.0f));
    EXPECT_EQ(b.velocity(), Vector3(0.0f));
    Steps(1);
    // One step of gravity is 30 x 0.02 = 0.6 m/s.
    EXPECT_GT(b.walker->GetVelocity().y, -1.0f) << "one step of gravity, not the old fall";
    Steps(20);
    EXPECT_EQ(b.walker->state, ControllerState::Grounded);
    EXPECT_NEAR(b.feet(), 0.0f, 1e-3f);
}

TEST_F(WalkerTest, MissingInputWarnsAndStandsStill) {
    MakeFloor(0.0f);
    GameObject* g = GameObject::Create("Player");
    g->transform().set_position({0, 1, 0});
    g->AddComponent<CharacterMover>();  // adds its own capsule and body
    auto* walker = g->AddComponent<WalkerController>();
    Steps(10);
    EXPECT_TRUE(log().Contains("No character input script has been attached to this gameobject"));
    EXPECT_NE(g->GetComponent<CapsuleCollider>(), nullptr);
    // Finding the ground does not need the input component; only the wanted velocity falls back to
    // zero.
    EXPECT_EQ(walker->state, ControllerState::Grounded);
    EXPECT_EQ(walker->CalculateMovementVelocity(), Vector3(0.0f));
}
