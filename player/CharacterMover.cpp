/*
 * Keeps a rigid body hovering above the ground by measuring the distance below it and turning the
 * error into a velocity. Awake picks the collider, prepares the body and builds the sensor;
 * ShapeCollider then sizes the collider and calibrates the sensor to match. In each physics step
 * CheckForGround has to run before SetVelocity, because the correction it stores in
 * groundAdjustmentVelocity is what SetVelocity adds.
 */
#include "player/CharacterMover.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

using engine::Vector3;

CharacterMover::CharacterMover() = default;
CharacterMover::~CharacterMover() = default;

void CharacterMover::Awake() {
    engine::GameObject& go = gameObject();
    boxCollider = go.GetComponent<engine::BoxCollider>();
    sphereCollider = go.GetComponent<engine::SphereCollider>();
    capsuleCollider = go.GetComponent<engine::CapsuleCollider>();
    if (!boxCollider && !sphereCollider && !capsuleCollider)
        capsuleCollider = go.AddComponent<engine::CapsuleCollider>();
    // With several colliders on the object, box wins over sphere and sphere over capsule; the
    // others are left unshaped.
    if (boxCollider)
        col_ = boxCollider.Get();
    else if (sphereCollider)
        col_ = sphereCollider.Get();
    else
        col_ = capsuleCollider.Get();

    engine::Rigidbody* body = go.GetComponent<engine::Rigidbody>();
    if (!body) body = go.AddComponent<engine::Rigidbody>();
    rig_ = body;
    body->set_freezeRotation(true);
    body->set_useGravity(false);

    // The sensor needs the chosen collider, and ShapeCollider calibrates only when a sensor
    // exists, so this order matters.
    sensor_ = std::make_unique<GroundSensor>(transform(), col_.Get());
    ShapeCollider();
}

void CharacterMover::ShapeCollider() {
    if (!col_) {
        engine::Log::Warning("There is no collider attached to " + gameObject().name() + "!");
        return;
    }
    const float h = colliderHeight, r = stepHeightRatio, t = colliderThickness;
    const Vector3 o = colliderOffset;
    if (engine::BoxCollider* box = boxCollider.Get(); box && col_.Get() == box) {
        // Raising the centre by half the step height keeps the top in place: height 2 and ratio
        // 0.25 give size 1.5 around 0.25, spanning -0.5 to 1.
        box->set_center(o * h + Vector3(0.0f, r * h * 0.5f, 0.0f));
        box->set_size(Vector3(t, h * (1.0f - r), t));
    } else if (engine::SphereCollider* sphere = sphereCollider.Get(); sphere && col_.Get() == sphere) {
        const float radius = h * 0.5f;
        sphere->set_center(o * h + Vector3(0.0f, r * radius, 0.0f));
        sphere->set_radius(radius * (1.0f - r));
    } else if (engine::CapsuleCollider* capsule = capsuleCollider.Get(); capsule && col_.Get() == capsule) {
        capsule->set_center(o * h + Vector3(0.0f, r * h * 0.5f, 0.0f));
        const float height = h * (1.0f - r);
        capsule->set_height(height);
        // A capsule's radius cannot exceed half its height: height 0.5 and thickness 1 give 0.25,
        // not 0.5.
        capsule->set_radius(std::min(t * 0.5f, height * 0.5f));
    }
    if (sensor_) CalibrateSensor();
}

float CharacterMover::ColliderHalfHeight() const {
    if (const engine::BoxCollider* box = boxCollider.Get(); box && col_.Get() == box) return box->size().y * 0.5f;
    if (const engine::SphereCollider* sphere = sphereCollider.Get(); sphere && col_.Get() == sphere)
        return sphere->radius();
    if (const engine::CapsuleCollider* capsule = capsuleCollider.Get(); capsule && col_.Get() == capsule)
        return capsule->height() * 0.5f;
    return 0.0f;
}

void CharacterMover::RecomputeLayerMask() {
    currentLayer = gameObject().layer();
    // Ground is whatever the body's own layer collides with, less the ignored layer. Both callers
    // have already checked that sensor_ exists.
    int mask = engine::Physics::GetLayerCollisionMask(currentLayer);
    const int ignore = engine::LayerMask::NameToLayer("Ignore Raycast");
    // A negative index means the layer name is unknown, and shifting by it would be undefined.
    if (ignore >= 0) mask &= ~(1 << ignore);
    sensor_->layerMask = mask;
}

void CharacterMover::CalibrateSensor() {
    if (!sensor_) return;
    GroundSensor& s = *sensor_;
    // Origin: the collider's centre (the centre of its bounds), kept in the
    // body's local space; direction: down.
    if (const engine::BoxCollider* box = boxCollider.Get(); box && col_.Get() == box)
        s.castOrigin = box->center();
    else if (const engine::SphereCollider* sphere = sphereCollider.Get(); sphere && col_.Get() == sphere)
        s.castOrigin = sphere->center();
    else if (const engine::CapsuleCollider* capsule = capsuleCollider.Get(); capsule && col_.Get() == capsule)
        s.castOrigin = capsule->center();
    s.SetCastDirection(CastDirection::Down);
    RecomputeLayerMask();
    s.castType = sensorType;

    const float h = colliderHeight, r = stepHeightRatio;
    // The x scale stands for all axes, so the distances fit only a uniformly scaled body.
    const float scale = transform().localScale().x;
    // std::clamp requires its upper bound not to be below the lower one, which the max ensures
    // even for a collider of no height.
    const float upper = std::max(0.001f, 0.999f * ColliderHalfHeight());
    const float radius = std::clamp(colliderThickness / 2.0f * sensorRadiusModifier, 0.001f, upper) * scale;
    s.sphereCastRadius = radius;

    // From the collider's centre to the feet: 2 x 0.75 x 0.5 + 2 x 0.25 = 1.25. The 1.001 factor
    // below lets the ray reach slightly past resting ground.
    const float length = h * (1.0f - r) * 0.5f + h * r;
    baseSensorRange = length * 1.001f * scale;
    s.castLength = length * scale;

    s.arrayRows = sensorArrayRows;
    s.arrayRayCount = sensorArrayRayCount;
    s.offsetArrayRows = sensorArrayRowsAreOffset;
    s.isInDebugMode = isInDebugMode;
    s.calculateRealDistance = true;
    s.calculateRealSurfaceNormal = true;
    s.RecalculateStartPositions(radius);
}

void CharacterMover::CheckForGround() {
    if (!sensor_) return;
    // The layer can change during play, and the mask would then still describe the old one.
    if (gameObject().layer() != currentLayer) RecomputeLayerMask();
    // Cleared before the cast, so a miss leaves no old correction for SetVelocity to add.
    groundAdjustmentVelocity = Vector3(0.0f);
    const float h = colliderHeight, r = stepHeightRatio;
    const float scale = transform().localScale().x;
    // The extension reaches one step height further, here 1.25125 + 0.5, so the body still finds
    // the floor when walking down a step.
    sensor_->castLength = baseSensorRange + (useExtendedSensorRange ? h * scale * r : 0.0f);
    sensor_->Cast();
    if (!sensor_->hasDetectedHit) {
        isGrounded = false;
        return;
    }
    isGrounded = true;
    const float target = h * scale * (1.0f - r) * 0.5f + h * scale * r;
    // Positive lifts, negative pulls down: with target 1.25 and a 0.02 s step, a hit at 1.2 gives
    // 2.5 up and one at 1.35 gives 5 down.
    groundAdjustmentVelocity = transform().up() * ((target - sensor_->hitDistance) / engine::Time::fixedDeltaTime());
}

void CharacterMover::SetVelocity(const Vector3& velocity) {
    if (engine::Rigidbody* body = rig_.Get()) body->set_velocity(velocity + groundAdjustmentVelocity);
}

engine::Collider* CharacterMover::collider() const { return col_.Get(); }
engine::Rigidbody* CharacterMover::rigidbody() const { return rig_.Get(); }

// Before Awake has built the sensor, this reports level ground.
Vector3 CharacterMover::GetGroundNormal() const { return sensor_ ? sensor_->hitNormal : Vector3(0.0f, 1.0f, 0.0f); }
