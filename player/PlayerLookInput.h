#pragma once
// PlayerLookInput: the player's look input.
//
// - The touch look area's "Mouse X" / "Mouse Y" axes (motion of this frame)
//   become a rate per second scaled by mouseSensitivity, or by
//   gamepadSensitivity in gamepad mode.
// - A controller's right stick ("Right Stick X" / "Right Stick Y", nothing
//   inside stickDeadZone) turns at its deflection times gamepadSensitivity,
//   so a full push turns the look camera's turn rate (scaled by the
//   sensitivity factor).
// - A desktop mouse, while the cursor is locked to the game view, turns the
//   view by an angle per pixel of motion (GetPointerTurn): the sensitivity
//   setting's MouseDegreesPerPixel.
// Paused time gives no look. Vertical is negated (up looks up) and inverted
// once more with the invert-look option; invertHorizontalInput flips the
// horizontal turn.
#include <string>

#include "player/CameraInputBase.h"

class PlayerLookInput : public CameraInputBase {
    ENGINE_COMPONENT(PlayerLookInput)

    std::string mouseHorizontalAxis = "Mouse X";
    std::string mouseVerticalAxis = "Mouse Y";
    std::string stickHorizontalAxis = "Right Stick X";
    std::string stickVerticalAxis = "Right Stick Y";
    bool invertHorizontalInput = false;
    // Written by the player controller from GameBuilder::invertLook.
    bool invertVerticalInput = false;
    float mouseSensitivity = 0.01f;
    float gamepadSensitivity = 1.0f;
    float stickDeadZone = 0.2f;

    float GetHorizontalCameraInput() override;
    float GetVerticalCameraInput() override;
    engine::Vector2 GetPointerTurn() override;

private:
    float Rate(float touchAxis, float stick) const;
};
