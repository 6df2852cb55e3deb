#pragma once
// Exact geometry of the collider shapes in world space: rays, sphere casts and
// penetration depths. The dynamics run in Bullet; the queries and the trigger
// overlaps run here, on the true shapes (no collision margins).
// Only engine/physics/*.cpp include this header.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine::physics_internal {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Triangle mesh data shared by a mesh collider and the world. The Bullet mesh
// (a bounding volume tree over the triangles) is built once, in local space.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;  // null for an empty mesh
    Vector3 localMin{0, 0, 0};
    Vector3 localMax{0, 0, 0};

    MeshData(std::vector<Vector3> v, std::vector<int> i);
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;
    bool empty() const { return !shape; }
};

struct ShapeGeom {
    enum Kind : uint8_t { Box, Sphere, Capsule, Mesh };
    Kind kind = Box;
    // Centre of the shape (for a mesh: the object's origin) and its rotation.
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 halfExtents{0, 0, 0};  // box
    float radius = 0;              // sphere, capsule
    float halfHeight = 0;          // capsule: half the core segment
    int capsuleAxis = 1;
    const MeshData* mesh = nullptr;
    Vector3 scale{1, 1, 1};  // mesh: world = center + rotation * (scale * local)
    Vector3 aabbMin{0, 0, 0};
    Vector3 aabbMax{0, 0, 0};

    void SetPose(const Vector3& c, const Quaternion& q);
    void UpdateAabb();
    // Core segment of a sphere (one point) or capsule.
    Vector3 SegA() const { return center - axis[capsuleAxis] * halfHeight; }
    Vector3 SegB() const { return center + axis[capsuleAxis] * halfHeight; }
    Vector3 ToLocal(const Vector3& p) const {
        Vector3 d = p - center;
        return Vector3(Dot(d, axis[0]), Dot(d, axis[1]), Dot(d, axis[2]));
    }
    Vector3 ToLocalDir(const Vector3& d) const { return Vector3(Dot(d, axis[0]), Dot(d, axis[1]), Dot(d, axis[2])); }
    Vector3 ToWorld(const Vector3& p) const { return center + ToWorldDir(p); }
    Vector3 ToWorldDir(const Vector3& v) const { return axis[0] * v.x + axis[1] * v.y + axis[2] * v.z; }
    bool IsRound() const { return kind == Sphere || kind == Capsule; }
};

struct CastHit {
    float distance = 0;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
};

// dir is a unit vector. No hit when the start lies inside the shape.
bool RayShape(const ShapeGeom& s, const Vector3& origin, const Vector3& dir, float maxDistance, CastHit& hit);
// A sphere swept from origin along the unit dir. No hit when the sphere
// overlaps the shape at the start (for a mesh: that triangle).
bool SphereCastShape(const ShapeGeom& s, const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                     CastHit& hit);

// Separation of two shapes (not both meshes):
// - negative: they penetrate; the value's magnitude is the exact penetration
//   depth and *direction (when given) the unit direction that moves a out of b;
// - zero or positive: they are apart or touch; the value is at most the true
//   distance between them.
// Two meshes give +infinity.
float Separation(const ShapeGeom& a, const ShapeGeom& b, Vector3* direction = nullptr);

// True when the two shapes' bounds lie apart by more than a millimetre along
// a world axis: then the shapes cannot penetrate, and Separation gives zero
// or more (the gap dwarfs the rounding of either computation).
inline bool BoundsApart(const ShapeGeom& a, const ShapeGeom& b) {
    constexpr float kGap = 1e-3f;
    for (int i = 0; i < 3; ++i)
        if (b.aabbMin[i] - a.aabbMax[i] > kGap || a.aabbMin[i] - b.aabbMax[i] > kGap) return true;
    return false;
}

}  // namespace engine::physics_internal
