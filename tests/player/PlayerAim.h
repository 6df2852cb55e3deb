#pragma once
// Turning the player's view onto a world point, as a mouse would, for the
// tests that aim and click through the player's own rays.
#include <cmath>

#include "engine/core/Transform.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"

namespace player_test {

// Sets the look camera's angles so the view centre falls on the point
// (positive pitch looks down). The angles are taken in the camera's parent's
// frame, so the body's own turn is allowed for.
inline void AimViewAt(PlayerController& player, const engine::Vector3& point) {
    const engine::Transform& cam = player.playerCamera->transform();
    const engine::Vector3 d = engine::Inverse(cam.parent()->rotation()) * (point - cam.position());
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    const float pitch = -std::asin(d.y / length) * 57.29578f;
    player.lookCamera->SetAngles(pitch, yaw);
}

}  // namespace player_test
