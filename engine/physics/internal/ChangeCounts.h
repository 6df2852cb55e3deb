#pragma once
// Run-wide change counter of the core: GameObject::layerChangeCount() moves
// on every layer change, so the world re-reads every collider's layer only
// after one. Without it (a core that does not keep it) every call reads as a
// change: slower, still right. Pose changes reach the world through the
// transform watch hook instead (Transform.h).
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine::physics_internal {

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
