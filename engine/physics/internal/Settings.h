#pragma once
// Counters that move whenever the collision matrix or the gravity changes, so
// the world can notice those settings changes.
#include <cstdint>

namespace engine::physics_internal {

uint64_t MatrixVersion();
uint64_t GravityVersion();

}  // namespace engine::physics_internal
