#pragma once
// Colliders: the shapes of the physics world, as components.
//
// - A collider is in the world while it is enabled and its object is active
//   in the hierarchy; disabling it (or deactivating the object) takes it out.
// - Its rigid body is the nearest Rigidbody on its object or a parent; without
//   one the collider is static. A static collider whose transform moves is
//   teleported (bodies resting on it wake up).
// - Centre and size are in the object's local space: the transform's lossy
//   scale applies (box size per axis; sphere radius x the largest axis scale;
//   capsule radius x the larger of the two other axis scales, height x the
//   scale along its axis). Negative scales count by their magnitude.
// - The object's layer is the collider's layer; a layer change at run time
//   re-filters the collider before the next step or query.
// - isTrigger: the collider takes no part in contacts; it reports overlaps
//   through OnTriggerEnter/Stay/Exit instead (Collision.h).
// - Every setter takes effect before the next step or query.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody;

namespace physics_internal {
struct ColliderRecord;
struct MeshData;
class WorldImpl;
}  // namespace physics_internal

class Collider : public Component {
public:
    ENGINE_COMPONENT(Collider)

    enum class Kind { Box, Sphere, Capsule, Mesh };

    ~Collider() override;

    Kind kind() const { return kind_; }
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value);

    // The rigid body this collider moves with (null for a static collider or
    // one not in the world).
    Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in the world.
    bool inWorld() const { return record_ != nullptr; }

    // Ray against this collider only (layers and the trigger flag do not
    // matter; false when the collider is not in the world).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Physics::Infinity);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Physics::Infinity) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance);
    }
    // World-space box around the shape (empty at the object's position when
    // the collider is not in the world).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Kind kind) : kind_(kind) {}
    // Marks the shape for a rebuild.
    void ShapeChanged();

    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};  // box
    float radius_ = 0.5f;    // sphere, capsule
    float height_ = 2.0f;    // capsule, caps included
    int direction_ = 1;      // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<physics_internal::MeshData> mesh_;

private:
    friend class physics_internal::WorldImpl;
    Kind kind_;
    bool isTrigger_ = false;
    physics_internal::ColliderRecord* record_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    ENGINE_COMPONENT(BoxCollider)
    BoxCollider() : Collider(Kind::Box) {}

    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    // Full edge lengths (1, 1, 1 at start); negative values count as 0.
    const Vector3& size() const { return size_; }
    void set_size(const Vector3& s);
};

class SphereCollider final : public Collider {
public:
    ENGINE_COMPONENT(SphereCollider)
    SphereCollider() : Collider(Kind::Sphere) {}

    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    // 0.5 at start; negative values count as 0.
    float radius() const { return radius_; }
    void set_radius(float r);
};

class CapsuleCollider final : public Collider {
public:
    ENGINE_COMPONENT(CapsuleCollider)
    CapsuleCollider() : Collider(Kind::Capsule) {}

    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    // 0.5 at start.
    float radius() const { return radius_; }
    void set_radius(float r);
    // Total length along the axis, caps included (2 at start); a height below
    // twice the radius makes a sphere.
    float height() const { return height_; }
    void set_height(float h);
    // Axis: 0 x, 1 y (at start), 2 z; other values are refused with an error.
    int direction() const { return direction_; }
    void set_direction(int axis);
};

// A triangle mesh. Always static: on an object under a Rigidbody it stays put
// as a static collider (with a warning). Triangle fronts follow the winding
// of Mesh.h: the front normal is Normalized(Cross(b - a, c - a)).
class MeshCollider final : public Collider {
public:
    ENGINE_COMPONENT(MeshCollider)
    MeshCollider() : Collider(Kind::Mesh) {}

    // Vertices in the object's local space and three vertex indices per
    // triangle. Bad index lists are refused with an error (the mesh empties).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const;
    const std::vector<int>& triangles() const;
};

}  // namespace engine
