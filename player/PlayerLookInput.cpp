#include "player/PlayerLookInput.h"

#include "engine/core/Time.h"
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

float PlayerLookInput::GetHorizontalCameraInput() {
    const float r = Rate(engine::TouchControls::GetAxis(mouseHorizontalAxis));
    return invertHorizontalInput ? -r : r;
}

float PlayerLookInput::GetVerticalCameraInput() {
    const float r = Rate(-engine::TouchControls::GetAxis(mouseVerticalAxis));
    return invertVerticalInput ? -r : r;
}
