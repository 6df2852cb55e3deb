#pragma once
// Moves its object under another parent when it is created, keeping its
// place in the world.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class ReparentOnAwake : public engine::Component {
    ENGINE_COMPONENT(ReparentOnAwake)

    void Awake() override {
        if (reparentOnAwake) Reparent();
    }
    void Reparent();

    bool reparentOnAwake = false;
    engine::Ref<engine::Transform> newParent;
};
