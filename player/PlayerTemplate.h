#pragma once
// The player of the shop scene, built as one object tree:
//
// "Player" (at the feet position + 1 m, turned by yaw): the walking body -
//   capsule, rigid body, character mover with its ground sensor, ceiling
//   detector, movement input and walker - and the PlayerController.
//   "CameraRoot" (0.7 m up, eye height 1.7 m): the smooth follower of the
//   body.
//     "PlayerCamera": look input, look camera, the Camera tagged
//     "MainCamera" and the field-of-view controller. Under it the points the
//     controller and the boxes use: "LookPivot", "BoxHoldPoint",
//     "PackageHoldPoint", "AlbumHoldPoint", "AlbumInspectPoint",
//     "CardFanPivot" with "CardHandSlot_0..7", "ItemHandSlots/ItemHandSlot_0..7",
//     "PackSpawnPoints/PackSpawnPoint_0..7", "SprayHoldPoint" with the spray
//     particles, "SellParticles" and the card-box animation object
//     "CardBoxAnimation".
// "InputManager" (persistent, like every input manager): the input manager
//   and its touch controls - the group "TouchControls" with one on-screen
//   button per name the action buttons and the HUD use, the look area
//   ("LookArea", a touch pad publishing "Mouse X" / "Mouse Y") and the
//   movement area ("MoveArea", a pad that carries the joystick). When an
//   input manager exists already, this one removes itself and the first one
//   keeps serving.
// "PlayerHud": a screen canvas with the action buttons and the crosshair
//   (colours: 0 idle white, 5 aiming green).
//
// The touch controls are laid out for the screen size at build time and have
// no art of their own.
#include "engine/math/Math.h"

class PlayerController;

PlayerController* BuildPlayer(const engine::Vector3& feetPosition, float yawDegrees = 0.0f);
