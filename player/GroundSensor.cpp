/*
 * Probes for ground with physics queries and leaves the outcome in the sensor's public result
 * fields. Cast clears the last results, turns the local origin and the chosen axis into world
 * space and hands them to one of three cast methods. Each of those runs its query through
 * CastSkipping, which carries on past ignored colliders, and fills the results only on a hit. The
 * ray array also needs RecalculateStartPositions to have run beforehand, and again after its row
 * or ray settings change.
 */
#include "player/GroundSensor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "player/MovementVectorMath.h"

using engine::Collider;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

namespace {

// How far a cast steps past a collider of the ignore list before it goes on,
// and how often it may do so.
constexpr float kIgnoreStep = 1e-4f;
// The first cast plus four more: up to four ignored hits are passed, and a fifth ends the search
// as a miss.
constexpr int kMaxIgnoredHits = 4;

}  // namespace

GroundSensor::GroundSensor(engine::Transform& transform, Collider* collider) : tr_(&transform) {
    if (collider) ignoreList.push_back(collider);
    const int layer = engine::LayerMask::NameToLayer("Ignore Raycast");
    if (layer >= 0) ignoreRaycastLayer = layer;
}

void GroundSensor::SetCastOrigin(const Vector3& worldOrigin) {
    // Kept in local space so that the origin follows the body as it moves and turns; Cast converts
    // it back each time.
    if (engine::Transform* t = tr_.Get()) castOrigin = t->InverseTransformPoint(worldOrigin);
}

Vector3 GroundSensor::GetCastDirection() const {
    const engine::Transform* t = tr_.Get();
    if (!t) return Vector3(1.0f);
    switch (castDirection) {
        case CastDirection::Forward: return t->forward();
        case CastDirection::Right: return t->right();
        case CastDirection::Up: return t->up();
        case CastDirection::Backward: return -t->forward();
        case CastDirection::Left: return -t->right();
        case CastDirection::Down: return -t->up();
    }
    return Vector3(1.0f);
}

void GroundSensor::RecalculateStartPositions(float sensorRadius) {
    arrayStartPositions = GetRaycastStartPositions(arrayRows, arrayRayCount, offsetArrayRows, sensorRadius);
}

std::vector<Vector3> GroundSensor::GetRaycastStartPositions(int sensorRows, int sensorRayCount, bool offsetRows,
                                                            float sensorRadius) {
    std::vector<Vector3> positions;
    positions.push_back(Vector3(0.0f));
    for (int i = 0; i < sensorRows; ++i) {
        // Outer rings get more rays in step with their radius, which keeps the spacing even. With
        // 3 rows of 9 rays the rings hold 9, 18 and 27, so 55 positions with the centre.
        const int n = sensorRayCount * (i + 1);
        if (n <= 0) continue;
        const float step = 360.0f / static_cast<float>(n);
        // Rows 0, 2 and so on turn by half a step: row 0 with 9 rays has a step of 40 degrees and
        // starts at 20.
        const float shift = offsetRows && i % 2 == 0 ? step * 0.5f : 0.0f;
        // The last ring lies exactly on sensorRadius: 3 rows at radius 0.3 give 0.1, 0.2 and 0.3.
        const float ring = static_cast<float>(i + 1) / static_cast<float>(sensorRows) * sensorRadius;
        for (int j = 0; j < n; ++j) {
            const float angle = (step * static_cast<float>(j) + shift) * engine::Deg2Rad;
            positions.push_back(Vector3(std::cos(angle), 0.0f, std::sin(angle)) * ring);
        }
    }
    return positions;
}

void GroundSensor::ResetResults() {
    hasDetectedHit = false;
    hitPosition = Vector3(0.0f);
    // Without a hit the normal points against the cast, so for a downward cast it reads as flat
    // ground under the body.
    hitNormal = -GetCastDirection();
    hitDistance = 0.0f;
    hitColliders.clear();
    hitTransforms.clear();
}

bool GroundSensor::IsIgnored(const Collider* collider) const {
    for (const auto& r : ignoreList)
        if (r.Get() == collider) return true;
    return false;
}

// The body's own collider must not count as ground. Rather than moving it to
// the "Ignore Raycast" layer for every cast (which would re-file it in the
// physics world twice a step and cost its contacts), a cast that meets an
// ignored collider simply carries on past it.
namespace {

// Casts again from just behind each ignored hit until something else is met or the length is used
// up. With length 1, an ignored hit at 0.3 moves the origin on by 0.3001 and leaves 0.6999; ground
// 0.2 further on is then reported at 0.5001. On a miss, hit may still hold an ignored collider, so
// callers must go by the return value.
template <class CastFn>
bool CastSkipping(const GroundSensor& sensor, Vector3 origin, const Vector3& direction, float length, RaycastHit& hit,
                  CastFn cast, bool (GroundSensor::*ignored)(const Collider*) const) {
    float travelled = 0.0f;
    for (int i = 0; i <= kMaxIgnoredHits; ++i) {
        // Written as a negated test so that a NaN length also ends the search, as does a zero or
        // negative one.
        if (!(length - travelled > 0.0f)) return false;
        if (!cast(origin, length - travelled, hit)) return false;
        if (!(sensor.*ignored)(hit.collider)) {
            // The last query measured from the moved origin; adding the skipped part gives the
            // distance from the caller's origin.
            hit.distance += travelled;
            return true;
        }
        // The extra step puts the new origin beyond the surface just hit, so that the next query
        // does not stop at the same point.
        const float advance = hit.distance + kIgnoreStep;
        origin += direction * advance;
        travelled += advance;
    }
    return false;
}

}  // namespace

void GroundSensor::Cast() {
    // Comes before the transform test, so a sensor whose body is gone reports no hit instead of
    // the last one.
    ResetResults();
    engine::Transform* t = tr_.Get();
    if (!t) return;
    const Vector3 origin = t->TransformPoint(castOrigin);
    const Vector3 direction = GetCastDirection();
    switch (castType) {
        case CastType::Raycast: CastRay(origin, direction); break;
        case CastType::RaycastArray: CastRayArray(origin, direction); break;
        case CastType::Spherecast: CastSphere(origin, direction); break;
    }
}

void GroundSensor::CastRay(const Vector3& origin, const Vector3& direction) {
    RaycastHit hit;
    const int mask = layerMask;
    const bool found = CastSkipping(
        *this, origin, direction, castLength, hit,
        [&](const Vector3& o, float len, RaycastHit& h) {
            return Physics::Raycast(o, direction, h, len, mask, QueryTriggerInteraction::Ignore);
        },
        &GroundSensor::IsIgnored);
    if (!found) return;
    hasDetectedHit = true;
    hitPosition = hit.point;
    hitNormal = hit.normal;
    hitColliders.push_back(hit.collider);
    hitTransforms.push_back(hit.transform);
    hitDistance = hit.distance;
}

// Relies on Cast having checked the transform, which is used here without a test. The per-ray
// lists are cleared only here, so after another cast type they still hold the last array cast.
void GroundSensor::CastRayArray(const Vector3& origin, const Vector3& direction) {
    const engine::Transform* t = tr_.Get();
    arrayNormals.clear();
    arrayPoints.clear();
    Vector3 normalSum(0.0f), pointSum(0.0f);
    const int mask = layerMask;
    for (const Vector3& start : arrayStartPositions) {
        // Turns the offset with the body but does not scale it, so the rings keep their radius in
        // world units.
        const Vector3 rayOrigin = origin + t->TransformDirection(start);
        RaycastHit hit;
        const bool found = CastSkipping(
            *this, rayOrigin, direction, castLength, hit,
            [&](const Vector3& o, float len, RaycastHit& h) {
                return Physics::Raycast(o, direction, h, len, mask, QueryTriggerInteraction::Ignore);
            },
            &GroundSensor::IsIgnored);
        if (!found) continue;
        hitColliders.push_back(hit.collider);
        hitTransforms.push_back(hit.transform);
        arrayNormals.push_back(hit.normal);
        arrayPoints.push_back(hit.point);
        normalSum += hit.normal;
        pointSum += hit.point;
    }
    if (arrayPoints.empty()) return;
    hasDetectedHit = true;
    const float n = static_cast<float>(arrayPoints.size());
    hitNormal = engine::Normalized(normalSum / n);
    hitPosition = pointSum / n;
    // Only the part along the cast counts: a mean point 0.6 below and 0.2 beside the origin gives
    // 0.6.
    hitDistance = std::fabs(MovementVectorMath::DotAlong(origin - hitPosition, direction));
}

void GroundSensor::CastSphere(const Vector3& origin, const Vector3& direction) {
    RaycastHit hit;
    const int mask = layerMask;
    const float radius = sphereCastRadius;
    // The sphere's front runs one radius ahead of its centre, so the centre travels that much less
    // to keep the reach at castLength. A castLength no greater than the radius finds nothing.
    const bool found = CastSkipping(
        *this, origin, direction, castLength - radius, hit,
        [&](const Vector3& o, float len, RaycastHit& h) {
            return Physics::SphereCast(o, radius, direction, h, len, mask, QueryTriggerInteraction::Ignore);
        },
        &GroundSensor::IsIgnored);
    if (!found) return;
    hasDetectedHit = true;
    hitPosition = hit.point;
    hitColliders.push_back(hit.collider);
    hitTransforms.push_back(hit.transform);
    // The plain form measures to the sphere's front: a centre that travelled 0.5 with radius 0.2
    // gives 0.7.
    hitDistance = calculateRealDistance ? std::fabs(MovementVectorMath::DotAlong(origin - hit.point, direction))
                                        : hit.distance + radius;
    hitNormal = hit.normal;
    if (calculateRealSurfaceNormal) {
        RaycastHit surface;
        // The ray starts one unit before the contact point and reaches half a unit beyond it. A
        // face at 89 degrees or more to the cast is refused as a wall, and the last kept normal is
        // used.
        if (hit.collider && hit.collider->Raycast(hit.point - direction, direction, surface, 1.5f) &&
            engine::Angle(surface.normal, -direction) < 89.0f)
            hitNormal = surface.normal;
        else
            hitNormal = backupNormal;
    }
    backupNormal = hitNormal;
}
