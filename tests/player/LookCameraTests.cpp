// The look camera and its input: turn rate with the sensitivity option, pitch
// limits, the album's view window, the cash counter's half speed, the touch
// look input's units, inversion and pause, the joystick dead zone, and the
// field of view with its zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameBuilder.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchPad.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "player/CameraFovController.h"
#include "player/CameraInputBase.h"
#include "player/InputManager.h"
#include "player/JoystickLookInput.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/PlayerLookInput.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Fifty frames a second. The expected angles below are worked out from it: 10 frames are 0.2 s, 50
// frames are one second.
constexpr float kDt = 0.02f;

// Stands in for a real device by returning whatever a test last stored, so the turn depends on the
// rate and the frame time alone.
class ConstantInput : public CameraInputBase {
    ENGINE_COMPONENT(ConstantInput)
    float h = 0.0f, v = 0.0f;
    float GetHorizontalCameraInput() override { return h; }
    float GetVerticalCameraInput() override { return v; }
};

class LookTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        in = &ScriptedInput::Install();
        // The sensitivity is static and outlives a test, so it is put back to 1 before the next
        // one relies on the plain turn rate.
        GameBuilder::lookSensitivity = 1.0f;
    }
    // The starting angles are set before the controller is added, since it takes its yaw and pitch
    // from the transform. A further call points input at the newest camera's component, leaving
    // earlier cameras with their last values.
    LookCameraController* MakeLook(const Vector3& startEuler = Vector3(0.0f)) {
        GameObject* g = GameObject::Create("Camera");
        g->transform().set_localEulerAngles(startEuler);
        g->AddComponent<Camera>();
        input = g->AddComponent<ConstantInput>();
        return g->AddComponent<LookCameraController>();
    }
    ScriptedInput* in = nullptr;
    // Null until MakeLook runs, and to be made again after a TearDown within a test.
    ConstantInput* input = nullptr;
};

// A touch look pad publishing "Mouse X" / "Mouse Y" over the right half.
TouchPad* MakeLookPad() {
    // The pad covers x from 960 to 1920, so the touches near x = 1200 in the tests land on it.
    auto* pad = GameObject::Create("LookPad")->AddComponent<TouchPad>();
    pad->set_screenRect(ScreenRect::FromPositionSize({960, 0}, {960, 1080}));
    pad->set_horizontalAxis("Mouse X");
    pad->set_verticalAxis("Mouse Y");
    return pad;
}

}  // namespace

// The base rate is 250 degrees per second times the sensitivity. Ten frames make 0.2 s, so the
// three cases end at 10, 50 and 90 degrees.
TEST_F(LookTest, TurnsAtTheTurnRateScaledBySensitivity) {
    struct Case {
        float sensitivity;
        float yawPerSecond;
    };
    // The option's range gives 0.2 .. 1.7999999: nine times as far at the top.
    const Case cases[] = {{0.2f, 50.0f}, {1.0f, 250.0f}, {1.7999999f, 450.0f}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Must follow SetUp, which resets the sensitivity to 1.
        GameBuilder::lookSensitivity = c.sensitivity;
        LookCameraController* look = MakeLook();
        input->h = 1.0f;
        RunFrames(10, kDt);
        EXPECT_NEAR(look->yaw, c.yawPerSecond * 0.2f, 1e-2f) << c.sensitivity;
    }
}

TEST_F(LookTest, PitchStopsAtTheLimitsAndYawDoesNotWrap) {
    LookCameraController* look = MakeLook();
    input->v = 1.0f;
    input->h = 1.0f;
    RunFrames(100, kDt);
    EXPECT_FLOAT_EQ(look->pitch, 60.0f);
    // Two seconds at 250 degrees per second. A wrapped yaw would read 140 instead.
    EXPECT_NEAR(look->yaw, 500.0f, 0.1f);
    input->v = -1.0f;
    RunFrames(100, kDt);
    EXPECT_FLOAT_EQ(look->pitch, -60.0f);
    EXPECT_GT(look->transform().forward().y, 0.0f) << "negative pitch looks up";
    // The flat forward stays level even with the pitch at its limit.
    EXPECT_NEAR(look->GetFlatForward().y, 0.0f, 1e-6f);
}

// An angle read back as 350 has to become -10 before the pitch limits apply; clamped as it stands,
// it would end at 60. In the same way -75 comes back as 285, turns into -75 again and stops at
// -60.
TEST_F(LookTest, StartingAnglesAreReadAsSigned) {
    // A camera that starts looking 10 degrees up (read back as 350) keeps it.
    struct Case {
        float startPitch;
        float expected;
    };
    const Case cases[] = {{-10.0f, -10.0f}, {20.0f, 20.0f}, {-75.0f, -60.0f}, {80.0f, 60.0f}};
    for (const Case& c : cases) {
        LookCameraController* look = MakeLook({c.startPitch, 30.0f, 0.0f});
        // No frame has run yet, so the angles must be right as soon as the component is added.
        EXPECT_NEAR(look->pitch, c.expected, 1e-3f) << c.startPitch;
        EXPECT_NEAR(look->yaw, 30.0f, 1e-3f);
    }
}

// While locked, the pitch may move 17.5 degrees either side of 30 and the yaw 50.5 either side of
// 100. One second of full input asks for 250 degrees, far past both edges.
TEST_F(LookTest, TheAlbumWindowAroundALockedView) {
    LookCameraController* look = MakeLook();
    look->SetAngles(30.0f, 100.0f);
    // The window is centred on the angles of the moment, so the lock has to come after SetAngles.
    look->LockViewAroundCurrent();
    EXPECT_FLOAT_EQ(look->lockWidening, 0.5f);
    input->v = 1.0f;
    input->h = 1.0f;
    RunFrames(50, kDt);
    EXPECT_FLOAT_EQ(look->pitch, 47.5f);
    EXPECT_FLOAT_EQ(look->yaw, 150.5f);
    // Measured from the yaw at the time of the lock: 150.5 - 100.
    EXPECT_FLOAT_EQ(look->GetYawFromLock(), 50.5f);
    input->v = -1.0f;
    input->h = -1.0f;
    RunFrames(50, kDt);
    EXPECT_FLOAT_EQ(look->pitch, 12.5f);
    EXPECT_FLOAT_EQ(look->yaw, 49.5f);
    look->ReleaseViewLock();
    RunFrames(50, kDt);
    // With the window gone the ordinary limit applies again, and one second downward from 12.5 is
    // enough to reach it.
    EXPECT_FLOAT_EQ(look->pitch, -60.0f);
}

// At half speed 0.2 s turns 25 degrees instead of 50. The yaw then carries on from there: 25 + 50
// = 75, and a disabled controller leaves it at 75.
TEST_F(LookTest, HalfSpeedAtTheCashCounterAndStillWhenDisabled) {
    auto* player = GameObject::Create("Player")->AddComponent<PlayerController>();
    LookCameraController* look = MakeLook();
    input->h = 1.0f;
    // The camera is not handed the player in this test; changing the player's state is enough to
    // change the turn rate.
    player->state = PlayerState::CashCounterState;
    RunFrames(10, kDt);
    EXPECT_NEAR(look->yaw, 25.0f, 1e-3f);
    player->state = PlayerState::DefaultState;
    RunFrames(10, kDt);
    EXPECT_NEAR(look->yaw, 75.0f, 1e-3f);
    look->set_enabled(false);
    RunFrames(10, kDt);
    EXPECT_NEAR(look->yaw, 75.0f, 1e-3f);
}

TEST_F(LookTest, TouchLookInputUnitsInversionAndPause) {
    // The look area's motion per frame becomes a rate: 5 px in 1/50 s at
    // sensitivity 0.01 is 2.5; up is positive motion but negative pitch.
    TouchPad* pad = MakeLookPad();
    GameObject* g = GameObject::Create("Camera");
    auto* lookInput = g->AddComponent<PlayerLookInput>();
    in->TouchBegin(0, {1200, 500});
    // A frame between touching down and moving lets the pad register the start point, so the next
    // frame's motion is exactly 5 and 10 pixels.
    RunFrames(1, kDt);
    in->TouchMove(0, {1205, 510});
    RunFrames(1, kDt);
    EXPECT_NEAR(lookInput->GetHorizontalCameraInput(), 2.5f, 1e-4f);
    EXPECT_NEAR(lookInput->GetVerticalCameraInput(), -5.0f, 1e-4f);
    lookInput->invertVerticalInput = true;
    lookInput->invertHorizontalInput = true;
    EXPECT_NEAR(lookInput->GetHorizontalCameraInput(), -2.5f, 1e-4f);
    EXPECT_NEAR(lookInput->GetVerticalCameraInput(), 5.0f, 1e-4f);

    // Gamepad mode uses the gamepad sensitivity.
    InputManager::EnsureInstance();
    InputManager::Current()->isGamepadActive = true;
    // The same 5 pixels in 0.02 s are 250 pixels per second, here taken at a sensitivity of 1
    // instead of 0.01. The sign is still negative because the inversion above stays on.
    EXPECT_NEAR(lookInput->GetHorizontalCameraInput(), -250.0f, 1e-2f);
    InputManager::Current()->isGamepadActive = false;

    // Paused time: no look.
    Time::set_timeScale(0.0f);
    in->TouchMove(0, {1215, 520});
    RunFrames(1, kDt);
    // The pad did see motion, which shows that the zeros below come from the pause and not from a
    // finger at rest.
    EXPECT_NE(pad->frameDelta().x, 0.0f);
    EXPECT_EQ(lookInput->GetHorizontalCameraInput(), 0.0f);
    EXPECT_EQ(lookInput->GetVerticalCameraInput(), 0.0f);
}

TEST_F(LookTest, ADesktopMouseTurnsByDegreesPerPixelOfTheSensitivitySetting) {
    // About 0.1 degree per pixel at the default setting, 1/30 at the bottom
    // of the slider and 0.3 at the top, whatever the frame time.
    struct Case {
        float setting;
        float pixels;
        float frameTime;
        float yawDegrees;
    };
    // The second case repeats the first with a shorter frame and expects the same angle. The 3600
    // pixel case shows that a large sweep in one frame is neither capped nor wrapped.
    const Case cases[] = {
        {0.5f, 100.0f, kDt, 10.0f}, {0.5f, 100.0f, 0.005f, 10.0f}, {0.5f, 3600.0f, kDt, 360.0f},
        {0.0f, 300.0f, kDt, 10.0f}, {1.0f, 100.0f, kDt, 30.0f},    {0.5f, -50.0f, kDt, -5.0f},
        {2.0f, 100.0f, kDt, 30.0f},  // a setting beyond the slider turns as the top does
    };
    // SetUp resets lookSensitivity but not this setting, so the test saves it and puts it back at
    // the end. The EXPECT checks do not leave early, so a failed one still reaches that line.
    const float savedSetting = GameBuilder::lookSensitivitySetting;
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GameBuilder::lookSensitivitySetting = c.setting;
        GameObject* g = GameObject::Create("Camera");
        g->AddComponent<Camera>();
        g->AddComponent<PlayerLookInput>();
        auto* look = g->AddComponent<LookCameraController>();
        // The pointer is placed and a frame run while the cursor is free, so the jump to the start
        // position does not count as a turn.
        in->MoveMouseTo({500, 500});
        RunFrames(1, c.frameTime);
        Cursor::set_lockState(CursorLockMode::Locked);
        in->MoveMouseBy({c.pixels, 0.0f});
        RunFrames(1, c.frameTime);
        EXPECT_NEAR(look->yaw, c.yawDegrees, 1e-3f) << c.setting << " / " << c.pixels;
        EXPECT_EQ(look->pitch, 0.0f);
        in->MoveMouseBy({0.0f, c.pixels});
        RunFrames(1, c.frameTime);
        // The same pixel count is now moved upward. Upward motion lowers the pitch, so 100 pixels
        // at 0.5 give -10, -50 pixels give +5, and the 360 degree case stops at -60.
        EXPECT_NEAR(look->pitch, std::clamp(-c.yawDegrees, -60.0f, 60.0f), 1e-3f) << "moving up looks up";
        // The lock state is static as well; left locked, it would make the next case's pointer
        // placement turn the camera.
        Cursor::set_lockState(CursorLockMode::None);
    }
    GameBuilder::lookSensitivitySetting = savedSetting;
}

// The look input has two outputs: a rate, which the camera multiplies by time, and a pointer turn,
// already in degrees. The mouse must appear in the second alone, and there only while the cursor
// is locked; showing up in both would turn the camera twice.
TEST_F(LookTest, AFreeCursorPointsAndDoesNotLook) {
    GameObject* g = GameObject::Create("Camera");
    auto* lookInput = g->AddComponent<PlayerLookInput>();
    in->MoveMouseTo({500, 500});
    RunFrames(1, kDt);
    in->MoveMouseBy({5, 10});
    RunFrames(1, kDt);
    EXPECT_EQ(lookInput->GetPointerTurn().x, 0.0f);
    EXPECT_EQ(lookInput->GetHorizontalCameraInput(), 0.0f) << "the mouse is no touch rate";
    Cursor::set_lockState(CursorLockMode::Locked);
    in->MoveMouseBy({5, 10});
    RunFrames(1, kDt);
    EXPECT_EQ(lookInput->GetHorizontalCameraInput(), 0.0f) << "the mouse is no touch rate";
    // At 0.1 degree per pixel, 5 pixels right give 0.5 and 10 pixels up give -1.
    EXPECT_NEAR(lookInput->GetPointerTurn().x, 0.5f, 1e-4f);
    EXPECT_NEAR(lookInput->GetPointerTurn().y, -1.0f, 1e-4f);
    lookInput->invertVerticalInput = true;
    EXPECT_NEAR(lookInput->GetPointerTurn().y, 1.0f, 1e-4f);
    Time::set_timeScale(0.0f);
    // No frame runs after the time scale changes, so the pause is checked at the moment of the
    // call.
    EXPECT_EQ(lookInput->GetPointerTurn().x, 0.0f) << "the pause menu stops the look";
    Cursor::set_lockState(CursorLockMode::None);
}

TEST_F(LookTest, TheRightStickTurnsAtTheGamepadRate) {
    // A full push is a rate of 1: the look camera's turn rate.
    GameObject* g = GameObject::Create("Camera");
    auto* lookInput = g->AddComponent<PlayerLookInput>();
    struct Case {
        float x, y;
        float h, v;
    };
    // A push of 0.1 falls in the dead zone and reads as zero. Beyond it the value passes through
    // unscaled, so -0.5 stays -0.5, and the vertical sign flips because pushing up means a
    // negative pitch.
    const Case cases[] = {{0.1f, -0.1f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f, 0.0f}, {-0.5f, 0.8f, -0.5f, -0.8f}};
    for (const Case& c : cases) {
        in->SetAxis("Right Stick X", c.x);
        in->SetAxis("Right Stick Y", c.y);
        RunFrames(1, kDt);
        EXPECT_FLOAT_EQ(lookInput->GetHorizontalCameraInput(), c.h) << c.x;
        EXPECT_FLOAT_EQ(lookInput->GetVerticalCameraInput(), c.v) << c.y;
    }
}

TEST_F(LookTest, JoystickLookDeadZoneAndSigns) {
    auto* stick = GameObject::Create("Camera")->AddComponent<JoystickLookInput>();
    struct Case {
        float x, y;
        float h, v;
    };
    // A push of 0.15 is still dead while 0.3 gets through unchanged: the dead zone cuts small
    // values off without rescaling the rest.
    const Case cases[] = {{0.15f, -0.15f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, -0.5f}, {-0.8f, -0.3f, -0.8f, 0.3f}};
    for (const Case& c : cases) {
        in->SetAxis("Joystick X", c.x);
        in->SetAxis("Joystick Y", c.y);
        RunFrames(1, kDt);
        EXPECT_FLOAT_EQ(stick->GetHorizontalCameraInput(), c.h) << c.x;
        EXPECT_FLOAT_EQ(stick->GetVerticalCameraInput(), c.v) << c.y;
    }
}

TEST_F(LookTest, TurnTowardADirectionAtTheLookSpeed) {
    LookCameraController* look = MakeLook();
    // Detaches the constant input, leaving TurnTowardDirection as the one thing that turns the
    // camera.
    look->cameraInput.Reset();
    // 90 degrees to the right at 100 degrees per second: 2 degrees a frame.
    for (int i = 0; i < 10; ++i) {
        RunFrames(1, kDt);
        look->TurnTowardDirection({1, 0, 0}, 100.0f);
    }
    EXPECT_NEAR(look->yaw, 20.0f, 1e-3f);
    // Sixty more frames could turn 120 degrees where 70 are left, so an overshoot or a swing
    // around the target would show.
    for (int i = 0; i < 60; ++i) {
        RunFrames(1, kDt);
        look->TurnTowardDirection({1, 0, 0}, 100.0f);
    }
    EXPECT_NEAR(look->yaw, 90.0f, 1e-3f) << "it stops on the target";
    EXPECT_NEAR(look->pitch, 0.0f, 1e-3f);
}

// --- field of view ----------------------------------------------------------------

namespace {

struct FovRig {
    Camera* cam;
    Transform* viewModel;
    CameraFovController* fov;
};

// The camera and the view model are attached after the controller has been added, so the tests run
// a frame before they read a field of view or a scale.
FovRig MakeFov() {
    GameObject* g = GameObject::Create("Player");
    FovRig r{};
    r.cam = GameObject::Create("Camera", &g->transform())->AddComponent<Camera>();
    r.viewModel = &GameObject::Create("ViewModel", &g->transform())->transform();
    r.fov = g->AddComponent<CameraFovController>();
    r.fov->cameras.push_back(r.cam);
    r.fov->viewModel = r.viewModel;
    return r;
}

}  // namespace

// The field of view runs evenly from 40 to 60 degrees over the option's range, while the view
// model's depth shrinks from 1 to 0.6: a setting of 0.5 gives 50 degrees and a depth of 0.8.
TEST_F(LookTest, FieldOfViewFollowsTheOption) {
    struct Case {
        float setting;
        float fov;
        float depthScale;
    };
    const Case cases[] = {{0.0f, 40.0f, 1.0f}, {0.5f, 50.0f, 0.8f}, {1.0f, 60.0f, 0.6f}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GameBuilder::fovSetting = c.setting;
        FovRig r = MakeFov();
        RunFrames(1, kDt);
        EXPECT_FLOAT_EQ(r.cam->fieldOfView(), c.fov) << c.setting;
        EXPECT_NEAR(r.viewModel->localScale().z, c.depthScale, 1e-6f) << c.setting;
    }
    // A game load applies the option as well.
    FovRig r = MakeFov();
    RunFrames(1, kDt);
    // A value outside the option's range, so reading 60 afterwards proves that it was applied
    // anew. The setting is still 1 from the last case.
    r.cam->set_fieldOfView(90.0f);
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(r.cam->fieldOfView(), 60.0f);
}

TEST_F(LookTest, ZoomBlendsInAndOutInAFifthOfASecond) {
    GameBuilder::fovSetting = 1.0f;  // base 60
    FovRig r = MakeFov();
    RunFrames(1, kDt);
    // From 60 to 40 in 0.2 s: five frames are half the time and half the way, which is 50.
    r.fov->ZoomTo(40.0f);
    RunFrames(5, 0.02f);
    EXPECT_NEAR(r.cam->fieldOfView(), 50.0f, 1e-3f) << "halfway after 0.1 s";
    RunFrames(5, 0.02f);
    EXPECT_NEAR(r.cam->fieldOfView(), 40.0f, 1e-3f);

    // The option changes while zoomed: nothing moves until the zoom is let go,
    // then the blend returns to the new base.
    GameBuilder::fovSetting = 0.5f;
    RunFrames(5, 0.02f);
    EXPECT_NEAR(r.cam->fieldOfView(), 40.0f, 1e-3f);
    r.fov->ReleaseZoom();
    RunFrames(10, 0.02f);
    // The option now stands at 0.5, a base of 50. A blend back to the base remembered from before
    // the zoom would end at 60.
    EXPECT_NEAR(r.cam->fieldOfView(), 50.0f, 1e-3f);
    // A blend of zero means fully zoomed out, with no trace of the zoom target left in the view.
    EXPECT_FLOAT_EQ(r.fov->zoomBlend, 0.0f);
}
