#pragma once
// PhysicsWorld: the engine system that owns the physics world of the running
// runtime. It is added to the runtime the first time anything needs it (a
// collider or body entering the world, a query) and steps once per fixed step
// with exactly the fixed step time. At runtime shutdown it drops everything, so
// the next runtime starts with an empty world.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

class Collider;

namespace physics_internal {
class WorldImpl;
}

class PhysicsWorld final : public EngineSystem {
public:
    // The world of the current runtime, made and registered on first use.
    static PhysicsWorld& Get();
    // The world if it exists (never makes one).
    static PhysicsWorld* Find();

    ~PhysicsWorld() override;

    void PhysicsStep(float fixedDeltaTime) override;
    void Shutdown() override;

    // Colliders and bodies in the world.
    size_t colliderCount() const;
    size_t bodyCount() const;
    // Exact shape tests of trigger pairs made by the steps so far: a pair of
    // shapes that neither moved nor changed since its last test that found
    // them overlapping is not tested again.
    uint64_t triggerShapeTests() const;
    // Bodies that cost a step: in the world and not resting. A kinematic body
    // rests from the first step in which it did not move, a dynamic one when
    // it falls asleep; moving, pushing or rebuilding one wakes it.
    size_t awakeBodyCount() const;
    // Collision objects the step walks: every body that is not kinematic and
    // every kinematic one that moved in the last step or is about to move.
    // Static colliders and resting kinematic bodies are not among them; they
    // stay in the broadphase for pairs and queries.
    size_t steppedObjectCount() const;
    // Collider pairs the trigger collection looked at in the steps so far: a
    // pair none of whose colliders changed since the step before is not.
    uint64_t triggerPairVisits() const;

    // One watcher for whoever derives data from the colliders (navigation).
    // It hears of every collider that may have changed: one that entered the
    // world, whose shape or trigger flag was set, or whose transform or an
    // ancestor's changed in any way (pose, scale, parent). Such a collider is
    // reported when the world next brings itself up to date (before a step or
    // a query), or earlier on ReportPendingChanges; one leaving the world is
    // reported at once with leaving = true (it may be on its way out: use only
    // its address). So a watcher that calls ReportPendingChanges before it
    // reads the colliders has heard of every change since its last read.
    // Null: none.
    using ColliderWatcher = std::function<void(Collider& collider, bool leaving)>;
    void SetColliderWatcher(ColliderWatcher watcher);
    // Reports to the watcher every collider whose change the world has not
    // taken in yet (without taking it in).
    void ReportPendingChanges();

    // Contacts (touching collider pairs) the world keeps room for up front;
    // any further ones take memory as they begin.
    static constexpr int kContactPoolSize = 256;

    physics_internal::WorldImpl& impl() { return *impl_; }

private:
    PhysicsWorld();
    std::unique_ptr<physics_internal::WorldImpl> impl_;
};

}  // namespace engine
