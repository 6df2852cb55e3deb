#pragma once
// NavPortal: a marked passage (the shop door). Every path that crosses the
// portal's box carries a point on it, so a walker following the path stands
// in the portal at some path point.
//
// - The box is given like a box collider's: centre and full size in the
//   object's local space (the transform's pose and scale apply). It is a
//   volume: paths on the floor cross it only where it reaches below the floor
//   line of the mesh and above it, so give it some height both ways.
// - For each path segment that runs through the box (over more than a
//   millimetre) while neither of its ends lies in it, the middle of its part
//   inside the box is added to the path. A segment end inside the box already
//   is a point on the portal, so nothing is added then.
// - Only enabled portals on active objects count, at the time the path is
//   computed.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class NavPortal : public Component {
    ENGINE_COMPONENT(NavPortal)

    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c) { center_ = c; }
    // Full edge lengths; negative values count as 0.
    const Vector3& size() const { return size_; }
    void set_size(const Vector3& s);

    // True when the world point lies in the box (faces included).
    bool Contains(const Vector3& worldPoint) const;
    // The part [t0, t1] (0 <= t0 <= t1 <= 1) of the segment a + (b - a) t
    // that lies in the box; false when the segment misses it.
    bool ClipSegment(const Vector3& a, const Vector3& b, float& t0, float& t1) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
