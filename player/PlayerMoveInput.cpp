/*
 * Reads walking and jumping from keys, touch and controller. Each axis method returns at the first
 * held action, so keys override the sticks; otherwise touch and stick are added and go through
 * Snapped.
 */
#include "player/PlayerMoveInput.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"

namespace {

// Exactly 0.5 is not snapped. Touch 0.3 plus stick 0.3 gives 0.6 and so 1, while 0.4 stays 0.4.
// Snapping also caps the sum when both are pushed fully.
float Snapped(float v) {
    if (std::fabs(v) > 0.5f) return v > 0.0f ? 1.0f : -1.0f;
    return v;
}

float StickAxis(const std::string& name, float deadZone) {
    const float v = engine::Input::GetAxisRaw(name);
    return std::fabs(v) < deadZone ? 0.0f : v;
}

bool Held(GameAction a, GameAction b) { return InputManager::GetActionHeld(a) || InputManager::GetActionHeld(b); }

}  // namespace

float PlayerMoveInput::GetHorizontalMovementInput() {
    if (Held(GameAction::MoveLeft, GameAction::MoveLeftAlt)) return -1.0f;
    if (Held(GameAction::MoveRight, GameAction::MoveRightAlt)) return 1.0f;
    return Snapped(engine::TouchControls::GetAxis(horizontalAxis) + StickAxis(stickHorizontalAxis, stickDeadZone));
}

float PlayerMoveInput::GetVerticalMovementInput() {
    if (Held(GameAction::MoveForward, GameAction::MoveForwardAlt)) return 1.0f;
    if (Held(GameAction::MoveBackward, GameAction::MoveBackwardAlt)) return -1.0f;
    return Snapped(engine::TouchControls::GetAxis(verticalAxis) + StickAxis(stickVerticalAxis, stickDeadZone));
}

bool PlayerMoveInput::IsJumpKeyPressed() {
    PlayerController* player = PlayerController::InstanceClone().Get();
    // Searches the scene only when the shared instance is empty.
    if (!player) player = engine::FindObjectOfType<PlayerController>();
    if (player && !player->CanJump()) return false;
    return InputManager::GetActionHeld(GameAction::Jump) || engine::TouchControls::GetButton("Jump");
}
