// The player's movement input (actions before the touch joystick, snapping,
// jump only where the controller allows it), the vector helpers and the
// camera followers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchButton.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/testing/EngineTest.h"
#include "player/InputManager.h"
#include "player/MovementVectorMath.h"
#include "player/PlayerController.h"
#include "player/PlayerMoveInput.h"
#include "player/SmoothPosition.h"
#include "player/SmoothRotation.h"

using namespace engine;
using VM = MovementVectorMath;

namespace {

// One simulated frame is 0.02 s, so the tests that use it run at 50 frames per second.
constexpr float kDt = 0.02f;

// Each test follows one path: it changes the scripted input, runs a frame so the components can
// see the change, then reads the result from the input component.
class MovementInputTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        in = &ScriptedInput::Install();
        // The component sits on an object of its own and no player controller is created here. The
        // jump test relies on that, because its first check wants a scene without a controller.
        input = GameObject::Create("Player")->AddComponent<PlayerMoveInput>();
    }
    void Frame() { RunFrames(1, kDt); }
    ScriptedInput* in = nullptr;
    PlayerMoveInput* input = nullptr;
};

}  // namespace

TEST_F(MovementInputTest, KeysComeFirstLeftAndForwardWin) {
    struct Case {
        std::vector<KeyCode> keys;
        float h, v;
    };
    // Opposite keys don't cancel out: A with D gives -1 and not 0, W with S gives 1. The axes are
    // independent and a diagonal isn't normalised, so S with D gives the full 1 and -1 together.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::A, KeyCode::D}, -1, 0},
        {{KeyCode::W, KeyCode::S}, 0, 1},
        {{KeyCode::RightArrow, KeyCode::DownArrow}, 1, -1},
        {{KeyCode::S, KeyCode::D}, 1, -1},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.keys) in->PressKey(k);
        Frame();
        EXPECT_EQ(input->GetHorizontalMovementInput(), c.h);
        EXPECT_EQ(input->GetVerticalMovementInput(), c.v);
        // The keys are let go and a frame is run before the next case. Otherwise the A of the
        // second case would still be down in the third, which expects a horizontal value of 0.
        for (KeyCode k : c.keys) in->ReleaseKey(k);
        Frame();
    }
    // With AZERTY the walk keys are Z, Q, S and D.
    InputManager::SetKeyboardLayout(1);
    in->PressKey(KeyCode::Z);
    in->PressKey(KeyCode::Q);
    Frame();
    EXPECT_EQ(input->GetVerticalMovementInput(), 1.0f);
    EXPECT_EQ(input->GetHorizontalMovementInput(), -1.0f);
}

TEST_F(MovementInputTest, TheTouchJoystickSnapsBeyondHalf) {
    auto* stick = GameObject::Create("Stick")->AddComponent<VirtualJoystick>();
    // The rectangle runs from (0, 0) to (200, 200), so its centre is (100, 100), and an offset in
    // pixels divided by 100 is the deflection.
    stick->set_screenRect(ScreenRect::FromPositionSize({0, 0}, {200, 200}));  // radius 100
    struct Case {
        float offsetX;
        float expected;
    };
    // Up to half the radius the deflection passes through in proportion, beyond it the value jumps
    // to full: 40 px is 0.4 and stays 0.4, 60 px is 0.6 and becomes 1, -70 px becomes -1. An
    // offset of exactly half isn't covered.
    const Case cases[] = {{40, 0.4f}, {60, 1.0f}, {-70, -1.0f}, {-20, -0.2f}};
    for (const Case& c : cases) {
        // The touch begins in the centre and only then moves sideways, so the offset is measured
        // from the middle and the vertical value stays 0.
        in->TouchBegin(0, {100, 100});
        Frame();
        in->TouchMove(0, {100 + c.offsetX, 100});
        Frame();
        EXPECT_NEAR(input->GetHorizontalMovementInput(), c.expected, 1e-5f) << c.offsetX;
        EXPECT_EQ(input->GetVerticalMovementInput(), 0.0f);
        // The finger is still on the stick here. The case of -70 shows the order best: the
        // joystick alone gives -1, and the key turns it into 1.
        in->PressKey(KeyCode::D);
        Frame();
        EXPECT_EQ(input->GetHorizontalMovementInput(), 1.0f) << "keys before the joystick";
        // Both the key and the finger are lifted and a frame passes, so the next case starts with
        // a neutral stick.
        in->ReleaseKey(KeyCode::D);
        in->TouchEnd(0);
        Frame();
    }
}

TEST_F(MovementInputTest, JumpOnlyWhereThePlayerMayJump) {
    auto* jump = GameObject::Create("Jump")->AddComponent<TouchButton>();
    jump->set_screenRect(ScreenRect::FromPositionSize({0, 0}, {100, 100}));
    // Space stays down through the whole table below, so a changing answer can only come from the
    // controller and its state.
    in->PressKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(input->IsJumpKeyPressed()) << "no player controller: no restriction";

    auto* player = GameObject::Create("Controller")->AddComponent<PlayerController>();
    struct Case {
        PlayerState state;
        bool canJump;
    };
    // The default state and the states of carrying something allow the jump. The counter, the
    // phone, moving an object, the album and dealing with a worker forbid it.
    const Case cases[] = {
        {PlayerState::DefaultState, true},     {PlayerState::HoldingBoxState, true},
        {PlayerState::HoldingCardState, true}, {PlayerState::HoldingItemState, true},
        {PlayerState::HoldSprayState, true},   {PlayerState::CashCounterState, false},
        {PlayerState::PhoneState, false},      {PlayerState::MovingObjectState, false},
        {PlayerState::ViewAlbumState, false},  {PlayerState::WorkerInteractState, false},
    };
    for (const Case& c : cases) {
        // No frame runs between setting the state and asking, so the answer has to follow the
        // state at the moment of the call and can't be one stored in an earlier frame.
        player->state = c.state;
        EXPECT_EQ(input->IsJumpKeyPressed(), c.canJump) << static_cast<int>(c.state);
    }
    // The state goes back to one that allows jumping, so the false below comes from the released
    // key and not from the state.
    player->state = PlayerState::DefaultState;
    in->ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_FALSE(input->IsJumpKeyPressed());
    in->TouchBegin(0, {50, 50});
    Frame();
    EXPECT_TRUE(input->IsJumpKeyPressed()) << "the on-screen Jump button";
}

// --- vector helpers ------------------------------------------------------------------

TEST(MovementVectorMathTest, SignedAngle) {
    // The lengths differ but the direction is the same, so the angle is 0: only directions count.
    EXPECT_FLOAT_EQ(VM::SignedAngle({1, 0, 0}, {2, 0, 0}, {0, 1, 0}), 0.0f);
    // The sign comes from the axis. The cross product of +x and +z points along -y, against the
    // axis +y, hence -90; turning the axis round in the next check turns the sign round as well.
    EXPECT_NEAR(VM::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
    EXPECT_NEAR(VM::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, -1, 0}), 90.0f, 1e-4f);
    // A zero vector has no direction. The result is defined as 0, where dividing by its length
    // would give NaN.
    EXPECT_FLOAT_EQ(VM::SignedAngle({0, 0, 0}, {0, 0, 1}, {0, 1, 0}), 0.0f);
}

TEST(MovementVectorMathTest, AlongADirection) {
    const Vector3 v(3, 4, 0);
    // The direction is normalised first, so its length of 2 has no effect: the result is 4, while
    // the plain dot product would be 8.
    EXPECT_FLOAT_EQ(VM::DotAlong(v, {0, 2, 0}), 4.0f);
    EXPECT_FLOAT_EQ(VM::DotAlong(v, {0, 0, 0}), 0.0f);
    // Without a usable direction nothing is removed and the vector comes back unchanged. With a
    // usable one, the removed and the projected parts add up to the input: (3, 0, 0) + (0, 4, 0) =
    // (3, 4, 0).
    EXPECT_EQ(VM::RemoveAlong(v, {0, 0, 0}), v);
    EXPECT_EQ(VM::RemoveAlong(v, {0, 5, 0}), Vector3(3, 0, 0));
    EXPECT_EQ(VM::ProjectAlong(v, {0, 5, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(VM::ProjectAlong(v, {0, 0.000001f, 0}), Vector3(0.0f)) << "too short to be a direction";
}

TEST(MovementVectorMathTest, StepTowards) {
    // The step is speed times time: 2 * 0.1 = 0.2 along the line to the target.
    const Vector3 a = VM::StepTowards({0, 0, 0}, 2.0f, 0.1f, {1, 0, 0});
    EXPECT_NEAR(a.x, 0.2f, 1e-6f);
    // Here the step would be 20 * 0.1 = 2 while the target is only 1 away, so the result stops on
    // the target and doesn't overshoot.
    EXPECT_EQ(VM::StepTowards({0, 0, 0}, 20.0f, 0.1f, {1, 0, 0}), Vector3(1, 0, 0));
    // Start and target coincide, so there is no direction to step in; the point must come back as
    // it was, without NaN from a gap of zero length.
    EXPECT_EQ(VM::StepTowards({1, 2, 3}, 5.0f, 0.1f, {1, 2, 3}), Vector3(1, 2, 3));
    EXPECT_NEAR(VM::StepTowards({0, 0, 0}, -1.0f, 0.1f, {1, 0, 0}).x, -0.1f, 1e-6f) << "a negative step backs off";
}

// --- followers ----------------------------------------------------------------------------

namespace {

using FollowerTest = engine::testing::EngineTest;

}  // namespace

TEST_F(FollowerTest, SmoothPositionClosesAShareOfTheGapPerFrame) {
    struct Case {
        float dt;
        float share;
    };
    // Rate 20: a third per frame at 60 frames per second; at 20 or fewer it snaps.
    const Case cases[] = {{1.0f / 60.0f, 1.0f / 3.0f}, {1.0f / 20.0f, 1.0f}, {0.1f, 1.0f}};
    for (const Case& c : cases) {
        // Each frame time gets a fresh scene. The calls stay paired, because the framework has
        // already run SetUp once before the body and runs TearDown once after it.
        TearDown();
        SetUp();
        GameObject* body = GameObject::Create("Body");
        GameObject* root = GameObject::Create("CameraRoot", &body->transform());
        root->transform().set_localPosition({0, 1.6f, 0});
        auto* follow = root->AddComponent<SmoothPosition>();
        // This frame lets the follower run while the body is still at the origin, so the move to x
        // = 3 that follows is a gap of exactly 3.
        RunFrames(1, c.dt);
        // As a child of the body, the root would jump the full 3 units at once. The follower holds
        // it back: with 1/60 s the share is 20 / 60, so x is 1 after the frame, and with 0.1 s the
        // product of 2 is limited to 1, so x is 3.
        body->transform().set_position({3, 0, 0});
        RunFrames(1, c.dt);
        const Vector3 after = root->transform().position();
        EXPECT_NEAR(after.x, 3.0f * c.share, 1e-3f) << c.dt;
        EXPECT_NEAR(after.y, 1.6f, 1e-4f) << "the rest offset is kept";
        (void)follow;
    }
}

TEST_F(FollowerTest, SmoothPositionFollowsAnotherTargetAndSnaps) {
    GameObject* body = GameObject::Create("Body");
    GameObject* root = GameObject::Create("CameraRoot", &body->transform());
    auto* follow = root->AddComponent<SmoothPosition>();
    follow->smoothingMethod = SmoothPosition::SmoothingMethod::SmoothDamp;
    GameObject* point = GameObject::Create("Point");
    point->transform().set_position({0, 0, 5});
    // The explicit target takes over from the parent body, which stays at the origin in this test.
    follow->target = &point->transform();
    RunFor(1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(Distance(root->transform().position(), {0, 0, 5}), 0.0f, 1e-3f);
    point->transform().set_position({0, 0, 9});
    // No frame runs after the snap, so the check reads the follower's own position, which must
    // already be on the target without any damping.
    follow->SnapToTarget();
    EXPECT_NEAR(follow->followPosition.z, 9.0f, 1e-5f);
}

TEST_F(FollowerTest, SmoothRotationSlerpsTowardTheTarget) {
    GameObject* target = GameObject::Create("Target");
    GameObject* g = GameObject::Create("Follower");
    auto* follow = g->AddComponent<SmoothRotation>();
    follow->target = &target->transform();
    target->transform().set_rotation(Euler(0, 90, 0));
    // At rate 20, 1/40 s gives 0.5, so the turn covers half of the 90 degrees. The next frame of
    // 0.1 s would give 2; without the clamp it would turn past the target.
    RunFrames(1, 1.0f / 40.0f);  // t = 0.5
    EXPECT_NEAR(g->transform().eulerAngles().y, 45.0f, 1e-2f);
    RunFrames(1, 0.1f);  // t clamped to 1
    EXPECT_NEAR(g->transform().eulerAngles().y, 90.0f, 1e-2f);
}
