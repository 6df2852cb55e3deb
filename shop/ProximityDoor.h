#pragma once
// ProximityDoor: a swinging door the player opens and closes with the
// keyboard key E while standing in its trigger volume.
//
// - At start the closed angles are the door's Euler angles and the open
//   angles the same with openAngle added to the yaw.
// - Each frame the Euler angles move toward the open (isOpen) or closed
//   angles by spherical interpolation of the angle vectors, t = frame time x
//   openSpeed.
// - A collider tagged "Player" entering the trigger sets playerInside;
//   leaving clears it and sets the prompt to " ".
// - While playerInside, a press of E (read from the keyboard itself, not
//   through the game actions) flips isOpen, and every frame the prompt reads
//   "Close E" while open and "Open E" while closed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine

class ProximityDoor : public engine::Component {
    ENGINE_COMPONENT(ProximityDoor)

    float openSpeed = 2.0f;
    float openAngle = 90.0f;
    bool isOpen = false;
    bool playerInside = false;
    engine::Vector3 closedEulerAngles{0.0f, 0.0f, 0.0f};
    engine::Vector3 openEulerAngles{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Text> promptText;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Vector3 currentEulerAngles_{0.0f, 0.0f, 0.0f};
};
