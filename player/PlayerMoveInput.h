#pragma once
// PlayerMoveInput: the player's movement input. The movement actions (keys,
// and the on-screen buttons of their base keys) come first; without them the
// touch joystick's "Horizontal" / "Vertical" axes plus a controller's left
// stick ("Joystick X" / "Joystick Y", nothing inside stickDeadZone), snapped
// to +-1 beyond 0.5.
// Left wins over right and forward over backward. The jump key is the Jump
// action or the on-screen "Jump" button, and only while the player controller
// allows jumping (always, when there is no player controller).
#include <string>

#include "player/MoveInputBase.h"

class PlayerMoveInput : public MoveInputBase {
    ENGINE_COMPONENT(PlayerMoveInput)

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string stickHorizontalAxis = "Joystick X";
    std::string stickVerticalAxis = "Joystick Y";
    float stickDeadZone = 0.2f;

    float GetHorizontalMovementInput() override;
    float GetVerticalMovementInput() override;
    bool IsJumpKeyPressed() override;
};
