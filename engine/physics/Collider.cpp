/*
 * Connects collider components to the physics world: enabling one makes a record there, and that
 * record pointer tells the other methods whether the world has to hear of a change. Setters store
 * a cleaned value and queue the record, so the shape is rebuilt in the next sync, not in the
 * setter. Queries on a single collider sync first, then read the record's world-space geometry.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/World.h"
#include "engine/platform/Log.h"

namespace engine {

using physics_internal::WorldImpl;

// Normally OnDisable has already cleared the record. Find is used rather than Get so that teardown
// never creates a world.
Collider::~Collider() {
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().impl().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().RemoveCollider(*this);
}

void Collider::set_isTrigger(bool value) {
    if (isTrigger_ == value) return;
    // Stored before the call, because ColliderTriggerChanged reads the new flag back from the
    // collider.
    isTrigger_ = value;
    if (record_) PhysicsWorld::Get().impl().ColliderTriggerChanged(*this);
}

// Without a record nothing needs queuing: the fields are read when the collider is next added and
// synced.
void Collider::ShapeChanged() {
    if (record_) PhysicsWorld::Get().impl().ColliderShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!record_) return nullptr;
    // Also right before a sync: while an attachment is pending, AttachedBody searches the parents
    // instead of using the stored body.
    return PhysicsWorld::Get().impl().AttachedBody(*this);
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) {
    if (!record_) return false;
    float len = Magnitude(direction);
    // Written as negated comparisons so that NaN in either value is refused too.
    if (!(len > 1e-12f) || !(maxDistance >= 0)) return false;
    Vector3 dir = direction / len;
    WorldImpl& w = PhysicsWorld::Get().impl();
    w.Sync();
    // Sync can call the collider watcher, so the record is checked again before it is read.
    if (!record_) return false;
    physics_internal::CastHit h;
    // The direction has unit length here, so distances are in world units: (0, 0, 2) with
    // maxDistance 5 still reaches 5, not 10.
    if (!physics_internal::RayShape(record_->geom, origin, dir, std::min(maxDistance, 1e6f), h)) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = this;
    hit.rigidbody = record_->body ? record_->body->rigidbody : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &transform();
    return true;
}

Bounds Collider::bounds() const {
    if (!record_) return Bounds(transform().position(), Vector3(0));
    PhysicsWorld::Get().impl().Sync();
    if (!record_) return Bounds(transform().position(), Vector3(0));
    Bounds b;
    b.SetMinMax(record_->geom.aabbMin, record_->geom.aabbMax);
    return b;
}

// --- shapes ----------------------------------------------------------------------

void BoxCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::set_size(const Vector3& s) {
    // Clamped per component: (-1, 2, 3) becomes (0, 2, 3).
    size_ = glm::max(s, Vector3(0));
    ShapeChanged();
}

void SphereCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::set_radius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::set_radius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::set_height(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
    // The axis later indexes the scale vector in GeomAt, so a bad value must not be stored; the
    // old axis stays.
    if (axis < 0 || axis > 2) {
        Log::Errorf("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z), not {}", axis);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    bool ok = triangles.size() % 3 == 0;
    // Stops at the first bad index. An empty list passes and gives an empty mesh.
    for (size_t i = 0; ok && i < triangles.size(); ++i)
        ok = triangles[i] >= 0 && static_cast<size_t>(triangles[i]) < vertices.size();
    if (!ok) {
        // Logged before the clear below, since the message reports the vertex count.
        Log::Errorf(
            "MeshCollider on '{}': the triangle list must hold three vertex indices per triangle, "
            "each below the vertex count ({})",
            gameObject().name(), vertices.size());
        vertices.clear();
        triangles.clear();
    }
    // A new object each time: SyncCollider compares this pointer with the mesh its shape was built
    // from.
    mesh_ = std::make_shared<physics_internal::MeshData>(std::move(vertices), std::move(triangles));
    ShapeChanged();
}

const std::vector<Vector3>& MeshCollider::vertices() const {
    // Gives the returned reference something lasting to refer to before the first SetMesh.
    static const std::vector<Vector3> none;
    return mesh_ ? mesh_->vertices : none;
}

const std::vector<int>& MeshCollider::triangles() const {
    static const std::vector<int> none;
    return mesh_ ? mesh_->indices : none;
}

}  // namespace engine
