#include "phone_ui/FloatingPriceText.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void FloatingPriceText::Awake() { ownTransform = &transform(); }

void FloatingPriceText::Attach(engine::Transform* follow, float offset) {
    followTarget = follow;
    offsetUp = offset;
}

void FloatingPriceText::Place(const engine::Transform* lookAt) {
    engine::Transform* own = ownTransform.Get();
    if (!own) own = &transform();
    if (const engine::Transform* follow = followTarget.Get())
        own->set_position(follow->position() + engine::Vector3(0.0f, offsetUp, 0.0f));
    if (!lookAt) return;
    // A world canvas shows its face along -forward: its forward points away
    // from the viewer, so the text reads the right way round.
    const engine::Vector3 away = own->position() - lookAt->position();
    if (glm::length(away) > 1e-4f) own->set_forward(away);
}
