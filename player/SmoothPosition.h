#pragma once
// SmoothPosition: moves its object toward a target position every frame with
// smoothing. The player's camera root carries one, so the view trails the
// walking body; the player controller swaps its target to glide the view to
// fixed points and back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

// When a follower's step runs: in the frame update, or in the late update
// after every frame update.
enum class FollowUpdateTiming { InUpdate = 0, InLateUpdate = 1 };

class SmoothPosition : public engine::Component {
    ENGINE_COMPONENT(SmoothPosition)

    enum class SmoothingMethod { Lerp = 0, SmoothDamp = 1 };

    // Followed transform; the object's parent when not set.
    engine::Ref<engine::Transform> target;
    engine::Vector3 followPosition{0.0f};
    float followRate = 20.0f;  // rate of the Lerp method
    float dampTime = 0.02f;    // smoothing time of the SmoothDamp method, seconds
    // Aim beyond the target by the last difference.
    bool leadAhead = false;
    FollowUpdateTiming updateTiming = FollowUpdateTiming::InUpdate;
    SmoothingMethod smoothingMethod = SmoothingMethod::Lerp;
    engine::Vector3 restOffset{0.0f};  // the local position at set-up
    engine::Vector3 dampVelocity{0.0f};

    void SnapToTarget();
    // The next followed position from _start toward _target (plus the world
    // offset); _smoothTime is the rate of the Lerp method.
    engine::Vector3 SmoothStep(const engine::Vector3& _start, const engine::Vector3& _target, float _smoothTime);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Vector3 WorldOffset() const;
    void Follow();
};
