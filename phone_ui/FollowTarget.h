#pragma once
// FollowTarget: keeps its object on a target object, every frame after
// animation. With keepOffset the object keeps the distance it had from the
// target when created (offset = target - own position, not recomputed by
// SetTarget); else with keepOwnHeight it takes the target's x and z; else
// the target's position, with copyRotation its rotation and with copyScale
// its world scale as local scale. Disabled, the target is remembered and
// cleared (unless keepWhenDisabled); enabled without a target, the
// remembered one comes back.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

class FollowTarget : public engine::Component {
    ENGINE_COMPONENT(FollowTarget)

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> rememberedTarget;
    bool keepOffset = false;
    bool keepOwnHeight = false;
    bool copyRotation = false;
    bool copyScale = false;
    bool keepWhenDisabled = false;
    engine::Vector3 offset{0.0f, 0.0f, 0.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AfterAnimation() override;
    void SetTarget(engine::Transform* followTarget);

private:
    // What the last frame wrote, and the follower's world stamp just after:
    // while the target asks for the same pose and nothing else moved the
    // follower, the pose is not written again (a write marks the follower's
    // tree changed, and a screen following a still counter would be laid out
    // and drawn again every frame).
    struct Written {
        engine::Vector3 position{0.0f, 0.0f, 0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vector3 scale{1.0f, 1.0f, 1.0f};
        int mode = -1;
        uint64_t stamp = 0;
    };
    Written written_;
};
