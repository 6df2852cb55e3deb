#pragma once
// PlayerLookInput: the player's look input from the touch look area's
// "Mouse X" / "Mouse Y" axes (motion of this frame) plus, while the cursor is
// locked to the game view, the mouse's own motion, turned into a rate per
// second and scaled by mouseSensitivity, or by gamepadSensitivity in gamepad
// mode. Paused time gives no look. Vertical is negated (drag up looks up)
// and inverted once more with the invert-look option.
#include <string>

#include "player/CameraInputBase.h"

class PlayerLookInput : public CameraInputBase {
    ENGINE_COMPONENT(PlayerLookInput)

    std::string mouseHorizontalAxis = "Mouse X";
    std::string mouseVerticalAxis = "Mouse Y";
    bool invertHorizontalInput = false;
    // Written by the player controller from GameBuilder::invertLook.
    bool invertVerticalInput = false;
    float mouseSensitivity = 0.01f;
    float gamepadSensitivity = 1.0f;

    float GetHorizontalCameraInput() override;
    float GetVerticalCameraInput() override;

private:
    float Rate(float axisValue) const;
};
