#pragma once
// SmoothRotation: turns its object toward a target rotation every frame with
// spherical interpolation.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "player/SmoothPosition.h"

class SmoothRotation : public engine::Component {
    ENGINE_COMPONENT(SmoothRotation)

    // Followed transform; the object's parent when not set.
    engine::Ref<engine::Transform> target;
    engine::Quaternion followRotation = engine::QuaternionIdentity();
    float followRate = 20.0f;
    bool leadAhead = false;
    FollowUpdateTiming updateTiming = FollowUpdateTiming::InUpdate;

    void SnapToTarget();
    engine::Quaternion SmoothStep(const engine::Quaternion& _currentRotation, const engine::Quaternion& _targetRotation,
                                  float _smoothSpeed) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Follow();
};
