#pragma once
// AxisMoveInput: movement from the engine's input axes, zero inside a dead
// zone; the jump key is one key code held.
#include <string>

#include "engine/input/KeyCode.h"
#include "player/MoveInputBase.h"

class AxisMoveInput : public MoveInputBase {
    ENGINE_COMPONENT(AxisMoveInput)

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    engine::KeyCode jumpKey = engine::KeyCode::JoystickButton0;
    bool useRawInput = true;
    float deadZoneThreshold = 0.2f;

    float GetHorizontalMovementInput() override;
    float GetVerticalMovementInput() override;
    bool IsJumpKeyPressed() override;

private:
    float ReadAxis(const std::string& name) const;
};
