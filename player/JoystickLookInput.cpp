/*
 * Each look direction takes one raw axis, zeroes values strictly inside the dead zone without
 * rescaling the rest, then picks the sign.
 */
#include "player/JoystickLookInput.h"

#include <cmath>

#include "engine/input/Input.h"

float JoystickLookInput::GetHorizontalCameraInput() {
    float v = engine::Input::GetAxisRaw(horizontalAxisName);
    if (std::fabs(v) < stickDeadZone) v = 0.0f;
    return flipHorizontal ? -v : v;
}

float JoystickLookInput::GetVerticalCameraInput() {
    float v = engine::Input::GetAxisRaw(verticalAxisName);
    if (std::fabs(v) < stickDeadZone) v = 0.0f;
    return keepVerticalSign ? v : -v;
}
