// Named axes: keys raw and smoothed, mouse and wheel deltas, joystick, overrides.
#include <gtest/gtest.h>

#include "InputFixture.h"

using namespace engine;
using engine::testing::InputTest;

namespace {

// Drives named axes with simulated keys, mouse, wheel and controllers, and compares the raw and
// smoothed readings. Input is set through the fixture, Frame then advances the engine, and the
// values are read afterwards. Held keys and overrides last across frames, while mouse and wheel
// motion counts for one frame only. The expected smoothed values depend on the frame length passed
// to Frame.
TEST_F(InputTest, RawKeyAxesAreMinusOneZeroOne) {
    struct Row {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    const Row rows[] = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::A}, -1, 0},
    };
    for (const Row& r : rows) {
        for (KeyCode k : r.held) in->PressKey(k);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), r.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), r.vertical);
        // Keys stay held until released, so each row lets go and runs a frame to keep its keys out
        // of the next row.
        for (KeyCode k : r.held) in->ReleaseKey(k);
        Frame();
    }
}

TEST_F(InputTest, SmoothedAxisRisesWithSensitivityAndFallsWithGravity) {
    // Defaults: sensitivity 3 and gravity 3 per second; frames of 0.1 s.
    in->PressKey(KeyCode::D);
    // Each frame adds 3 * 0.1 = 0.3; the fourth would reach 1.2 and is held at 1.
    const float rising[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float expected : rising) {
        Frame(0.1f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    }
    in->ReleaseKey(KeyCode::D);
    // Gravity takes off 0.3 a frame and stops at zero: 0.1 - 0.3 gives 0, not -0.2.
    const float falling[] = {0.7f, 0.4f, 0.1f, 0.0f};
    for (float expected : falling) {
        Frame(0.1f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5f);
    }
}

TEST_F(InputTest, SmoothedAxisSnapsThroughZeroOnReversal) {
    in->PressKey(KeyCode::D);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    // Both changes fall in one frame, so the axis goes straight from D to A with no neutral frame
    // between.
    in->ReleaseKey(KeyCode::D);
    in->PressKey(KeyCode::A);
    Frame(0.1f);
    // The value drops from 0.6 to 0 and then moves by -0.3; without the snap it would still read
    // 0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
}

TEST_F(InputTest, SmoothingRunsInUnscaledTime) {
    // With scaled time the step would be zero and the axis would stay at 0.
    Time::set_timeScale(0.0f);
    in->PressKey(KeyCode::W);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);
}

TEST_F(InputTest, MouseAxesArePerFrameDeltasTimesSensitivity) {
    in->MoveMouseTo({100, 100});
    // This frame uses up the jump to (100, 100), so the next delta holds only the two moves below.
    Frame();
    in->MoveMouseBy({10, 0});
    in->MoveMouseBy({5, -20});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(115, 80, 0));
    EXPECT_EQ(Input::mouseDelta(), Vector2(15, -20));
    // The moves add up to (15, -20), and a sensitivity of 0.1 makes that 1.5 and -2.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.5f, 1e-5f);
    EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), -2.0f, 1e-5f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "no motion in this frame";
    EXPECT_EQ(Input::mousePosition(), Vector3(115, 80, 0));
}

TEST_F(InputTest, ScrollWheelIsPerFrame) {
    in->Scroll(1.0f);
    in->Scroll(2.0f);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.3f, 1e-6f);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, JoystickAxesFollowTheFirstController) {
    // The last argument picks the controller: 3 supplies the axis while it is present, and 5 takes
    // over once 3 is removed.
    in->SetControllerAxis(0, 0.5f, 3);
    in->SetControllerAxis(1, -0.25f, 3);
    in->SetControllerAxis(0, 0.9f, 5);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Joystick X"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Joystick Y"), -0.25f);
    in->RemoveController(3);
    Frame();
    EXPECT_EQ(Input::GetAxis("Joystick X"), 0.9f);
    in->SetControllerAxis(0, 0.0005f, 5);
    Frame();
    EXPECT_EQ(Input::GetAxis("Joystick X"), 0.0f) << "inside the dead zone";
}

TEST_F(InputTest, AxisOverrideWinsUntilCleared) {
    // D stays held throughout, so raw Horizontal returns to 1 as soon as the override is cleared.
    in->PressKey(KeyCode::D);
    in->SetAxis("Horizontal", -0.4f);
    in->SetAxis("Mouse X", 2.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.4f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 2.0f) << "an override stays";
    in->ClearAxis("Horizontal");
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndLogsOnce) {
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Nope"), 0.0f);
    // Two reads, smoothed and raw, share a single error.
    EXPECT_EQ(log().Count("Input axis 'Nope' is not set up", LogLevel::Error), 1);
}

TEST_F(InputTest, CustomAxisReplacesTheDefault) {
    InputAxis axis;
    // Reusing an existing name replaces that axis, keys included, so D stops counting.
    axis.name = "Horizontal";
    axis.negative = KeyCode::J;
    axis.positive = KeyCode::L;
    axis.sensitivity = 10.0f;
    Input::SetAxis(axis);
    in->PressKey(KeyCode::D);
    in->PressKey(KeyCode::L);
    Frame(0.05f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // 10 * 0.05 = 0.5 after one frame.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    in->ReleaseKey(KeyCode::L);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "D is no longer part of the axis";
}

}  // namespace
