#pragma once
// JoystickLookInput: look input from two joystick axes with a dead zone.
// Horizontal keeps the stick's sign unless flipHorizontal; vertical is
// flipped unless keepVerticalSign (stick up looks up).
#include <string>

#include "player/CameraInputBase.h"

class JoystickLookInput : public CameraInputBase {
    ENGINE_COMPONENT(JoystickLookInput)

    std::string horizontalAxisName = "Joystick X";
    std::string verticalAxisName = "Joystick Y";
    bool flipHorizontal = false;
    bool keepVerticalSign = false;
    float stickDeadZone = 0.2f;

    float GetHorizontalCameraInput() override;
    float GetVerticalCameraInput() override;
};
