/*
 * Steps a stored world position toward the target plus an offset and writes it to the object, once
 * a frame in the phase updateTiming selects. Each step starts from followPosition, not from the
 * transform, which a moving parent may have shifted meanwhile. Enabling snaps the stored position,
 * so no old distance is glided over.
 */
#include "player/SmoothPosition.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Vector3;

void SmoothPosition::Awake() {
    if (!target) target = transform().parent();
    followPosition = transform().position();
    restOffset = transform().localPosition();
}

void SmoothPosition::OnEnable() { SnapToTarget(); }

Vector3 SmoothPosition::WorldOffset() const {
    return engine::MultiplyVector(transform().localToWorldMatrix(), restOffset);
}

void SmoothPosition::SnapToTarget() {
    if (const engine::Transform* t = target.Get()) followPosition = WorldOffset() + t->position();
}

Vector3 SmoothPosition::SmoothStep(const Vector3& start, const Vector3& targetPosition, float rate) {
    const Vector3 w = WorldOffset();
    // With target 3, start 2 and no offset, leading aims at 4 instead of 3. w is taken off start
    // first so that two bare target positions are compared.
    const Vector3 aim = leadAhead ? targetPosition + (targetPosition - (start - w)) + w : targetPosition + w;
    const float dt = engine::Time::deltaTime();
    switch (smoothingMethod) {
        // At rate 20 a 0.02 s frame covers 0.4 of the way; from 0.05 s on the clamp lands on the
        // aim without overshooting.
        case SmoothingMethod::Lerp: return start + (aim - start) * engine::Clamp01(dt * rate);
        case SmoothingMethod::SmoothDamp: return engine::SmoothDamp(start, aim, dampVelocity, dampTime, dt);
    }
    return Vector3(0.0f);
}

void SmoothPosition::Follow() {
    const engine::Transform* t = target.Get();
    if (!t) return;
    followPosition = SmoothStep(followPosition, t->position(), followRate);
    transform().set_position(followPosition);
}

void SmoothPosition::Update() {
    if (updateTiming == FollowUpdateTiming::InUpdate) Follow();
}

void SmoothPosition::LateUpdate() {
    if (updateTiming == FollowUpdateTiming::InLateUpdate) Follow();
}
