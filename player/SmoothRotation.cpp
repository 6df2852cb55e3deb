/*
 * Turns the object by stepping a stored rotation toward the target's and writing it back, once a
 * frame in the phase updateTiming selects. Steps start from followRotation because a turning
 * parent may have carried the object's own rotation along.
 */
#include "player/SmoothRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Quaternion;

void SmoothRotation::Awake() {
    if (!target) target = transform().parent();
    followRotation = transform().rotation();
}

void SmoothRotation::OnEnable() { SnapToTarget(); }

void SmoothRotation::SnapToTarget() {
    if (const engine::Transform* t = target.Get()) followRotation = t->rotation();
}

Quaternion SmoothRotation::SmoothStep(const Quaternion& current, const Quaternion& targetRotation, float speed) const {
    Quaternion aim = targetRotation;
    if (leadAhead) {
        const float d = std::fabs(glm::dot(current, targetRotation));
        // The absolute dot treats q and -q as the same rotation; a dot of 0.966 gives about 30
        // degrees. Very close to 1 the angle is taken as 0.
        const float angle = d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * engine::Rad2Deg;
        // For turns about one axis, going from 10 to 30 degrees aims at 50. Gaps of 90 degrees or
        // more keep the plain target.
        if (angle < 90.0f) aim = targetRotation * (targetRotation * engine::Inverse(current));
    }
    return engine::Slerp(current, aim, engine::Clamp01(engine::Time::deltaTime() * speed));
}

void SmoothRotation::Follow() {
    const engine::Transform* t = target.Get();
    if (!t) return;
    followRotation = SmoothStep(followRotation, t->rotation(), followRate);
    transform().set_rotation(followRotation);
}

void SmoothRotation::Update() {
    if (updateTiming == FollowUpdateTiming::InUpdate) Follow();
}

void SmoothRotation::LateUpdate() {
    if (updateTiming == FollowUpdateTiming::InLateUpdate) Follow();
}
