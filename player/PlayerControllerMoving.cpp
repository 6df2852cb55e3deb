// The player's moving states: a piece of furniture carried as a ghost, or a
// box being set down at an exact spot.
#include "player/PlayerController.h"

void PlayerController::EnterMovingObjectState() {
    SetState(PlayerState::MovingObjectState);
    isMovingObject = true;
}

void PlayerController::StartMovingBox(const engine::Vector3& boxPhysicsDimension) {
    SetState(PlayerState::MovingBoxState);
    movingBoxSize = boxPhysicsDimension;
    isMovingBox = true;
}

void PlayerController::EndMovingObject() {
    if (!isMovingObject && !isMovingBox) return;
    SetState(PlayerState::DefaultState);
    isMovingObject = false;
    isMovingBox = false;
}
