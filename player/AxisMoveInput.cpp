/*
 * Polls the movement axes and the jump key, passing both axes through one shared dead-zone filter.
 */
#include "player/AxisMoveInput.h"

#include <cmath>

#include "engine/input/Input.h"

float AxisMoveInput::ReadAxis(const std::string& name) const {
    const float v = useRawInput ? engine::Input::GetAxisRaw(name) : engine::Input::GetAxis(name);
    // The remainder is not rescaled: with threshold 0.2, 0.19 gives 0 but 0.5 stays 0.5.
    return std::fabs(v) < deadZoneThreshold ? 0.0f : v;
}

float AxisMoveInput::GetHorizontalMovementInput() { return ReadAxis(horizontalAxis); }
float AxisMoveInput::GetVerticalMovementInput() { return ReadAxis(verticalAxis); }
bool AxisMoveInput::IsJumpKeyPressed() { return engine::Input::GetKey(jumpKey); }
