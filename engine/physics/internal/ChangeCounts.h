#pragma once
// Run-wide change counters of the core: Transform::changeCount() moves on
// every pose, scale or parent change of any transform, and
// GameObject::layerChangeCount() on every layer change. With them the world
// skips its walk over all colliders before a query when nothing changed.
// Without them (a core that does not keep them) every call reads as a change,
// so the walk always runs: slower, still right.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::physics_internal {

template <class T = Transform>
uint64_t TransformChangeCount() {
    if constexpr (requires { T::changeCount(); }) {
        return T::changeCount();
    } else {
        static uint64_t calls = 0;
        return ++calls;
    }
}

template <class G = GameObject>
uint64_t LayerChangeCount() {
    if constexpr (requires { G::layerChangeCount(); }) {
        return G::layerChangeCount();
    } else {
        static uint64_t calls = 0;
        return ++calls;
    }
}

}  // namespace engine::physics_internal
