/*
 * Tests points and segments against the portal box in the object's local space, where its faces
 * line up with the axes.
 */
#include "engine/nav/NavPortal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavPortal::set_size(const Vector3& s) { size_ = glm::max(s, Vector3(0)); }

bool NavPortal::Contains(const Vector3& worldPoint) const {
    const Vector3 p = transform().InverseTransformPoint(worldPoint) - center_;
    const Vector3 half = size_ * 0.5f;
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y && std::abs(p.z) <= half.z;
}

bool NavPortal::ClipSegment(const Vector3& a, const Vector3& b, float& t0, float& t1) const {
    const Vector3 la = transform().InverseTransformPoint(a) - center_;
    const Vector3 d = transform().InverseTransformPoint(b) - center_ - la;
    const Vector3 half = size_ * 0.5f;
    float lo = 0, hi = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces, so dividing by d is avoided: starting outside them is a
        // miss, otherwise this axis sets no limit.
        if (std::abs(d[axis]) < 1e-9f) {
            if (std::abs(la[axis]) > half[axis]) return false;
            continue;
        }
        // With half 1, la -3 and d 4, the faces are met at t = 0.5 and t = 1.
        float ta = (-half[axis] - la[axis]) / d[axis];
        float tb = (half[axis] - la[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        lo = std::max(lo, ta);
        hi = std::min(hi, tb);
        if (lo > hi) return false;
    }
    // Written only on a hit; a miss leaves both outputs untouched.
    t0 = lo;
    t1 = hi;
    return true;
}

void NavPortal::OnEnable() { NavSystem::Get().AddPortal(*this); }

void NavPortal::OnDisable() {
    if (NavSystem* nav = NavSystem::Find()) nav->RemovePortal(*this);
}

}  // namespace engine
