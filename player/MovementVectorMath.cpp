/*
 * Stateless vector arithmetic in which the projection helpers share one normalisation, so a
 * near-zero direction gives a zero result rather than a division by zero.
 */
#include "player/MovementVectorMath.h"

#include <cmath>

using engine::Vector3;

Vector3 MovementVectorMath::NormalizeDirection(const Vector3& d) {
    const float sq = engine::Dot(d, d);
    if (sq == 1.0f) return d;
    const float len = std::sqrt(sq);
    if (!(len > 0.00001f)) return Vector3(0.0f);
    return d / len;
}

float MovementVectorMath::SignedAngle(const Vector3& a, const Vector3& b, const Vector3& n) {
    const float root = std::sqrt(engine::Dot(a, a) * engine::Dot(b, b));
    float angle = 0.0f;
    // Rounding can push the ratio for parallel vectors just past 1, where acos returns NaN, hence
    // the clamp; 57.29578 turns radians into degrees.
    if (!(root < 1e-15f)) angle = std::acos(engine::Clamp(engine::Dot(a, b) / root, -1.0f, 1.0f)) * 57.29578f;
    return engine::Dot(engine::Cross(a, b), n) >= 0.0f ? angle : -angle;
}

float MovementVectorMath::DotAlong(const Vector3& v, const Vector3& direction) {
    return engine::Dot(v, NormalizeDirection(direction));
}

Vector3 MovementVectorMath::RemoveAlong(const Vector3& v, const Vector3& direction) {
    const Vector3 d = NormalizeDirection(direction);
    return v - d * engine::Dot(v, d);
}

Vector3 MovementVectorMath::ProjectAlong(const Vector3& v, const Vector3& direction) {
    const Vector3 d = NormalizeDirection(direction);
    return d * engine::Dot(v, d);
}

Vector3 MovementVectorMath::StepTowards(const Vector3& current, float speed, float deltaTime, const Vector3& target) {
    const Vector3 diff = target - current;
    const float d2 = engine::Dot(diff, diff);
    if (d2 == 0.0f) return target;
    const float step = speed * deltaTime;
    // The sign is tested first because squaring hides it: at distance 0.8 a step of -1 would pass
    // 0.64 <= 1 and land on the target instead of moving away.
    if (step >= 0.0f && d2 <= step * step) return target;
    return current + step * (diff / std::sqrt(d2));
}
