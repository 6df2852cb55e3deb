/*
 * Turns touch, stick and mouse motion into camera look. The two axis getters pass their touch and
 * stick values through Rate, which yields a turn rate, while GetPointerTurn yields an angle for
 * this frame's mouse motion. Both paths give zero when LookRuns is false, and inversion comes last
 * in each.
 */
#include "player/PlayerLookInput.h"

#include <cmath>

#include "core/GameBuilder.h"
#include "core/GameOptions.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "player/InputManager.h"

namespace {

// The frame time is tested too because Rate divides by it.
bool LookRuns() { return engine::Time::timeScale() > 0.0f && engine::Time::deltaTime() > 0.0f; }

float Stick(const std::string& axis, float deadZone) {
    const float v = engine::Input::GetAxisRaw(axis);
    return std::fabs(v) < deadZone ? 0.0f : v;
}

}  // namespace

float PlayerLookInput::Rate(float a, float stick) const {
    if (!LookRuns()) return 0.0f;
    const InputManager* input = InputManager::Current();
    const float sensitivity = a != 0.0f && input && input->isGamepadActive ? gamepadSensitivity : mouseSensitivity;
    // Dividing by the frame time makes motion independent of the frame rate: a motion of 2 in 0.02
    // s at normal time scale is 100 per second, and a sensitivity of 0.01 makes it 1.
    const float touch = a / engine::Time::deltaTime() * engine::Time::timeScale() * sensitivity;
    // A stick's deflection already is a rate.
    return touch + stick * engine::Time::timeScale() * gamepadSensitivity;
}

float PlayerLookInput::GetHorizontalCameraInput() {
    const float r =
        Rate(engine::TouchControls::GetAxis(mouseHorizontalAxis), Stick(stickHorizontalAxis, stickDeadZone));
    return invertHorizontalInput ? -r : r;
}

float PlayerLookInput::GetVerticalCameraInput() {
    const float r = Rate(-engine::TouchControls::GetAxis(mouseVerticalAxis), -Stick(stickVerticalAxis, stickDeadZone));
    return invertVerticalInput ? -r : r;
}

// A free cursor points at the UI; only a cursor locked to the game view looks.
engine::Vector2 PlayerLookInput::GetPointerTurn() {
    if (engine::Cursor::lockState() != engine::CursorLockMode::Locked || !LookRuns()) return engine::Vector2(0.0f);
    const engine::Vector2 motion = engine::Input::mouseDelta();
    const float perPixel = GameOptions::MouseDegreesPerPixel(GameBuilder::lookSensitivitySetting);
    float yaw = motion.x * perPixel;
    float pitch = -motion.y * perPixel;
    if (invertHorizontalInput) yaw = -yaw;
    if (invertVerticalInput) pitch = -pitch;
    return {yaw, pitch};
}
