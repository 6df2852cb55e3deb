/*
 * Implements the box operations on top of the centre and half size form: most work on the min and
 * max corners, and growing a box goes back through SetMinMax.
 */
#include "engine/math/Geometry.h"

#include <algorithm>

namespace engine {

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
    // The extents come first because the centre is derived from them.
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }

bool Bounds::Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }

bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

Bounds TransformBounds(const Matrix4x4& m, const Bounds& b) {
    // Centre moves with the matrix; the half size is |M3x3| * extents.
    Vector3 center = MultiplyPoint(m, b.center);
    // Absolute values keep each axis's contribution positive: a quarter turn about z makes extents
    // (1, 2, 3) into (2, 1, 3), where signed sums would give a negative size.
    Vector3 ext(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) ext[row] += std::abs(m[col][row]) * b.extents[col];
    Bounds out;
    out.center = center;
    out.extents = ext;
    return out;
}

}  // namespace engine
