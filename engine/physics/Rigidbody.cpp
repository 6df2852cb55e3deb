/*
 * Keeps a body's settings in the component and passes them to a Bullet body while the component
 * has a record in the physics world. OnEnable enters the world and OnDisable or destruction leaves
 * it; without a record, setters only store values and moves go straight to the transform. Mass and
 * kinematic changes ask the world for a rebuild, while velocities and impulses are written to the
 * Bullet body at once. Continuous forces and move targets wait in the record for the world to use.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/World.h"
#include "engine/platform/Log.h"

namespace engine {

using namespace physics_internal;

// Find is used rather than Get, here and in OnDisable, so that leaving does not make a new world
// after the old one is gone.
Rigidbody::~Rigidbody() {
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().impl().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveBody(*this);
}

void Rigidbody::set_mass(float m) {
    // Negated so that NaN is refused too. AddForce divides by the mass, so it has to stay above 0.
    if (!(m > 0)) {
        Log::Errorf("Rigidbody on '{}': mass must be above 0, not {}", gameObject().name(), m);
        return;
    }
    if (m == mass_) return;
    mass_ = m;
    if (record_) PhysicsWorld::Get().impl().BodyNeedsRebuild(*this);
}

void Rigidbody::set_drag(float d) { drag_ = std::max(d, 0.0f); }

void Rigidbody::set_angularDrag(float d) { angularDrag_ = std::max(d, 0.0f); }

void Rigidbody::set_useGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    // A sleeping body would otherwise not react to the change; a kinematic one ignores gravity.
    if (record_ && !isKinematic_) record_->body->activate(true);
}

void Rigidbody::set_isKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (record_) PhysicsWorld::Get().impl().BodyNeedsRebuild(*this);
}

void Rigidbody::set_constraints(int c) {
    // Drops bits that are not constraints: 3 becomes 2, which is FreezePositionX.
    constraints_ = c & FreezeAll;
    velocity_ *= LinearFactor(constraints_);
    angularVelocity_ *= AngularFactor(constraints_);
    if (record_) PhysicsWorld::Get().impl().ApplyConstraints(*record_);
}

void Rigidbody::set_freezeRotation(bool value) {
    // Turning this off clears all three rotation bits, even one set on its own, and leaves the
    // position bits alone.
    set_constraints(value ? constraints_ | FreezeRotation : constraints_ & ~FreezeRotation);
}

// In the world the Bullet body holds the current value, as steps change it; velocity_ serves while
// there is no record.
Vector3 Rigidbody::velocity() const { return record_ ? FromBt(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::set_velocity(const Vector3& v) {
    velocity_ = v * LinearFactor(constraints_);
    // A kinematic body only stores the velocity, in the component.
    if (!record_ || isKinematic_) return;
    record_->body->setLinearVelocity(ToBt(velocity_));
    record_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? FromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
    angularVelocity_ = w * AngularFactor(constraints_);
    if (!record_ || isKinematic_) return;
    record_->body->setAngularVelocity(ToBt(angularVelocity_));
    record_->body->activate(true);
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::set_position(const Vector3& p) { transform().set_position(p); }

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::set_rotation(const Quaternion& q) { transform().set_rotation(q); }

// With a record, only the target is noted, and a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vector3& p) {
    if (!record_) {
        transform().set_position(p);
        return;
    }
    record_->hasMovePosition = true;
    record_->movePosition = p;
    PhysicsWorld::Get().impl().Wake(*record_);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!record_) {
        transform().set_rotation(q);
        return;
    }
    record_->hasMoveRotation = true;
    record_->moveRotation = glm::normalize(q);
    PhysicsWorld::Get().impl().Wake(*record_);
}

// Without a record, or on a kinematic body, the force is dropped, not kept for later.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->body;
    switch (mode) {
        // Forces add up until the step uses them.
        case ForceMode::Force: record_->pendingForce += force; break;
        case ForceMode::Acceleration: record_->pendingAcceleration += force; break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 to the velocity, and nothing along frozen
            // axes.
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force / mass_ * LinearFactor(constraints_)));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force * LinearFactor(constraints_)));
            break;
    }
    body.activate(true);
}

bool Rigidbody::IsSleeping() const {
    return record_ && !isKinematic_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

// The stored velocities are zeroed even when the body is out of the world, so it does not come
// back with its old motion.
void Rigidbody::Sleep() {
    velocity_ = angularVelocity_ = Vector3(0);
    if (!record_ || isKinematic_) return;
    record_->body->setLinearVelocity(btVector3(0, 0, 0));
    record_->body->setAngularVelocity(btVector3(0, 0, 0));
    record_->body->setActivationState(ISLAND_SLEEPING);
    PhysicsWorld::Get().impl().AddSleeper(*record_);
}

void Rigidbody::WakeUp() {
    if (record_ && !isKinematic_) record_->body->activate(true);
}

}  // namespace engine
