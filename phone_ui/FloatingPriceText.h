#pragma once
// FloatingPriceText: one pooled text floating in the world above a
// character. While its object is on it follows its transform at offsetUp
// metres above it (along the world up axis) and faces the manager's look-at
// point. It never hides itself in code: the template's AutoDisableTimer (or
// an animation) switches the object off after its display time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class FloatingPriceText : public engine::Component {
    ENGINE_COMPONENT(FloatingPriceText)

    engine::Ref<engine::Transform> ownTransform;
    engine::Ref<engine::Transform> followTarget;
    engine::Ref<engine::Text> label;
    float offsetUp = 0.0f;

    // Stores the followed transform and the height above it.
    void Attach(engine::Transform* follow, float offsetUp);
    // Moves to the followed position plus offsetUp and turns to face lookAt
    // (nothing to follow: it stays where it is; nothing to face: no turn).
    void Place(const engine::Transform* lookAt);

    void Awake() override;
};
