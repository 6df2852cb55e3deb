#include "player/PlayerLookInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "player/InputManager.h"

float PlayerLookInput::Rate(float a) const {
    const InputManager* input = InputManager::Current();
    const float sensitivity = a != 0.0f && input && input->isGamepadActive ? gamepadSensitivity : mouseSensitivity;
    const float dt = engine::Time::deltaTime();
    const float timeScale = engine::Time::timeScale();
    const float rate = timeScale > 0.0f && dt > 0.0f ? a / dt * timeScale : 0.0f;
    return rate * sensitivity;
}

// On a desktop the mouse itself looks around while the cursor is locked to
// the game view (no screen open); the touch look area works as well.
static engine::Vector2 LockedMouseMotion() {
    if (engine::Cursor::lockState() != engine::CursorLockMode::Locked) return engine::Vector2(0.0f);
    return engine::Input::mouseDelta();
}

float PlayerLookInput::GetHorizontalCameraInput() {
    const float r = Rate(engine::TouchControls::GetAxis(mouseHorizontalAxis) + LockedMouseMotion().x);
    return invertHorizontalInput ? -r : r;
}

float PlayerLookInput::GetVerticalCameraInput() {
    const float r = Rate(-(engine::TouchControls::GetAxis(mouseVerticalAxis) + LockedMouseMotion().y));
    return invertVerticalInput ? -r : r;
}
