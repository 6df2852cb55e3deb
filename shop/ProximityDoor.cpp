#include "shop/ProximityDoor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"

namespace {

// Spherical interpolation of two vectors: the direction turns along the great
// arc between them while the length goes linearly; t clamped to 0..1.
engine::Vector3 SlerpVectors(const engine::Vector3& a, const engine::Vector3& b, float t) {
    t = engine::Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(a, b, t);
    const engine::Vector3 ua = a / la;
    const engine::Vector3 ub = b / lb;
    const float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
    engine::Vector3 side = ub - ua * cosine;
    const float sideLength = glm::length(side);
    const float length = la + (lb - la) * t;
    if (sideLength < 1e-6f) {
        if (cosine > 0.0f) return ua * length;
        // Opposite directions: any axis across a serves.
        engine::Vector3 axis = glm::cross(ua, engine::Vector3(0.0f, 1.0f, 0.0f));
        if (glm::length(axis) < 1e-6f) axis = glm::cross(ua, engine::Vector3(1.0f, 0.0f, 0.0f));
        side = glm::normalize(axis);
    } else {
        side /= sideLength;
    }
    const float angle = std::acos(cosine) * t;
    return (ua * std::cos(angle) + side * std::sin(angle)) * length;
}

bool IsPlayer(const engine::Collider& other) { return other.gameObject().CompareTag("Player"); }

}  // namespace

void ProximityDoor::Start() {
    closedEulerAngles = transform().eulerAngles();
    openEulerAngles = closedEulerAngles + engine::Vector3(0.0f, openAngle, 0.0f);
    currentEulerAngles_ = closedEulerAngles;
}

void ProximityDoor::Update() {
    const engine::Vector3 goal = isOpen ? openEulerAngles : closedEulerAngles;
    // The angles are kept here: read back from the rotation they would wrap
    // into 0..360 and a yaw past 360 would never be reached.
    currentEulerAngles_ = SlerpVectors(currentEulerAngles_, goal, engine::Time::deltaTime() * openSpeed);
    transform().set_eulerAngles(currentEulerAngles_);
    if (!playerInside) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) isOpen = !isOpen;
    if (engine::Text* prompt = promptText.Get()) prompt->set_text(isOpen ? "Close E" : "Open E");
}

void ProximityDoor::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) playerInside = true;
}

void ProximityDoor::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    playerInside = false;
    if (engine::Text* prompt = promptText.Get()) prompt->set_text(" ");
}
