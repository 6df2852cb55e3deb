#pragma once
// Rigidbody: makes its object (and the colliders on it and its children, down
// to the next Rigidbody) move under physics.
//
// - The body is in the world while the component is enabled and its object is
//   active; its settings and velocities are kept while it is out.
// - Mass 1, drag 0, angularDrag 0.05, gravity on, not kinematic at start.
// - Integration per step of dt: v += (gravity + forces / mass) x dt, then
//   v /= 1 + drag x dt (no change at all when drag is 0), then the position
//   moves by v x dt. The same for the angular velocity with angularDrag.
// - The centre of mass is the volume-weighted centre of the solid colliders
//   (the object's origin without any); velocity is that point's velocity.
// - Kinematic bodies ignore gravity, forces and velocities; they move by their
//   transform (a teleport) or by MovePosition / MoveRotation, which carry them
//   to the target within the next step and push dynamic bodies on the way.
// - MovePosition / MoveRotation on a dynamic body place it at the next step,
//   keeping its velocity. Writing position / rotation teleports at once.
// - Constraints freeze world-axis motion and rotation; velocities given to a
//   frozen axis are dropped.
// - Sleeping: a body resting on something that stays almost still (below
//   5 cm/s and 0.05 rad/s in each step, or on average over about the last
//   half second) for 2 s sleeps; a body touching nothing never does.
//   Setting a velocity, adding a force, moving it, a gravity change, or
//   removing or moving what it rests on wakes it. Sleep() puts it to sleep at
//   once (velocities zeroed).
// - After every step the body's pose is written back to its transform.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

namespace physics_internal {
struct BodyRecord;
class WorldImpl;
}  // namespace physics_internal

enum class ForceMode {
    Force,          // mass x distance / time^2, applied over the next step
    Acceleration,   // distance / time^2, applied over the next step, mass ignored
    Impulse,        // mass x distance / time, applied at once
    VelocityChange  // distance / time, applied at once, mass ignored
};

enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
public:
    ENGINE_COMPONENT(Rigidbody)

    Rigidbody() = default;
    ~Rigidbody() override;

    // Values <= 0 are refused with an error.
    float mass() const { return mass_; }
    void set_mass(float m);
    // Negative values count as 0.
    float drag() const { return drag_; }
    void set_drag(float d);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool value);

    int constraints() const { return constraints_; }
    void set_constraints(int c);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
    void set_freezeRotation(bool value);

    // World space, metres per second and radians per second.
    Vector3 velocity() const;
    void set_velocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& w);

    // Pose of the object's origin.
    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_internal::WorldImpl;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraintsNone;
    // Kept while the body is out of the world.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    physics_internal::BodyRecord* record_ = nullptr;
};

}  // namespace engine
