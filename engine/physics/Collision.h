#pragma once
// Contact and trigger callbacks.
//
// After every physics step the world compares the touching pairs with those
// of the step before and calls, on the components of the objects involved:
// - OnTriggerEnter / Stay / Exit(Collider& other) for pairs in which at least
//   one collider is a trigger (they overlap, by any depth) and at least one has
//   a rigid body, kinematic or not;
// - then OnCollisionEnter / Stay / Exit(const Collision&) for pairs of solid
//   colliders in contact (within 5 mm) where at least one has a non-kinematic
//   body.
// Both sides are told, each about the other. A side's receivers are the
// components of the collider's object and, when the collider belongs to a body
// on another object, of the body's object; every component of those objects
// that is awake gets the call, enabled or not, as long as the object is
// active. Stay is not sent while every body of the pair sleeps.
//
// Order: pairs are sorted by the creation order of their colliders (the
// earlier-made collider's side first); triggers before collisions.
//
// Each side hears Enter, then Stay every step, then Exit. A pair ends when the
// colliders part, or when one of them leaves the world (disabled, deactivated,
// re-filtered away); Exit then goes to each side that had its Enter and whose
// object is still active, except when a collider of the pair has been
// destroyed: such pairs end without Exit. Colliders destroyed or taken out of
// the world during a callback get no further calls in that step (a side cut
// off before its Enter hears nothing of that pair).
//
// Raw pointers in a Collision (and the Collider& of trigger calls) are valid
// during the call; keep Ref<T> beyond it.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    // Points towards the receiving side's collider.
    Vector3 normal{0, 0, 0};
    // Distance between the surfaces (negative when they sink into each other).
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    // The other side.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // The other side's body transform, else its collider's.
    Transform* transform = nullptr;
    // Empty for OnCollisionExit.
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to the receiving side, before the step.
    Vector3 relativeVelocity{0, 0, 0};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
