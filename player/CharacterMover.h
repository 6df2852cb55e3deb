#pragma once
// CharacterMover: applies the walker's velocity to the player's rigid body and
// keeps the body floating at step height above the ground.
//
// The collider covers only the upper (1 - stepHeightRatio) of the body height;
// the step height below it is covered by the ground sensor, cast down from the
// collider's centre once per physics step. When it finds ground, the mover
// adds the velocity that closes the gap to the ground target distance within
// that one step, so the body rides over steps and uneven floor up to the step
// height. With the defaults (height 2, ratio 0.25, no offset) the capsule is
// 1.5 high, centred 0.25 above the body's origin with radius 0.5, and the feet
// rest 1 below the origin.
//
// At start-up (Awake) the mover adds a capsule collider and a rigid body when
// the object has none, freezes the body's rotation and switches its gravity
// off (the walker applies gravity itself), shapes the collider and calibrates
// the sensor. After changing the shape settings call ShapeCollider().
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "player/GroundSensor.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
class Collider;
class Rigidbody;
class SphereCollider;
}  // namespace engine

class CharacterMover : public engine::Component {
    ENGINE_COMPONENT(CharacterMover)

    // --- designer values ------------------------------------------------------
    float stepHeightRatio = 0.25f;
    float colliderHeight = 2.0f;
    float colliderThickness = 1.0f;
    engine::Vector3 colliderOffset{0.0f};  // x colliderHeight gives the collider's centre
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    CastType sensorType = CastType::Raycast;
    float sensorRadiusModifier = 0.8f;
    int currentLayer = 0;  // the layer the sensor mask was computed for
    bool isInDebugMode = false;
    int sensorArrayRows = 1;
    int sensorArrayRayCount = 6;
    bool sensorArrayRowsAreOffset = false;

    // --- state ------------------------------------------------------------------
    bool isGrounded = false;
    bool useExtendedSensorRange = true;
    float baseSensorRange = 0.0f;
    engine::Vector3 groundAdjustmentVelocity{0.0f};

    CharacterMover();
    ~CharacterMover() override;

    // Once per physics step, before anything reads the ground.
    void CheckForGround();
    // The body's velocity becomes _velocity plus the ground adjustment.
    void SetVelocity(const engine::Vector3& _velocity);
    bool IsGrounded() const { return isGrounded; }
    engine::Vector3 GetGroundNormal() const;
    void SetExtendSensorRange(bool _isExtended) { useExtendedSensorRange = _isExtended; }

    // Shapes the collider from the settings, then calibrates the sensor.
    void ShapeCollider();
    void CalibrateSensor();

    engine::Collider* collider() const;
    engine::Rigidbody* rigidbody() const;
    GroundSensor* sensor() const { return sensor_.get(); }

    void Awake() override;

private:
    void RecomputeLayerMask();
    // Half the height of the shaped collider (the sphere's radius).
    float ColliderHalfHeight() const;

    engine::Ref<engine::Collider> col_;
    engine::Ref<engine::Rigidbody> rig_;
    std::unique_ptr<GroundSensor> sensor_;
};
