#pragma once
// PhysicsWorld: the engine system that owns the physics world of the running
// runtime. It is added to the runtime the first time anything needs it (a
// collider or body entering the world, a query) and steps once per fixed step
// with exactly the fixed step time. At runtime shutdown it drops everything, so
// the next runtime starts with an empty world.
#include <cstddef>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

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

    physics_internal::WorldImpl& impl() { return *impl_; }

private:
    PhysicsWorld();
    std::unique_ptr<physics_internal::WorldImpl> impl_;
};

}  // namespace engine
