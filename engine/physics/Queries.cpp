// Scene queries: rays, sphere casts, overlaps and penetration.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/World.h"

namespace engine {

using namespace physics_internal;

namespace {

// Longest ray or cast walked. An infinite maxDistance becomes this finite length, so nothing
// farther than 1e6 units is hit.
constexpr float kMaxQueryDistance = 1e6f;

// Any value other than Collide and UseGlobal leaves triggers out. The queries call this once,
// before walking the candidates, so the global flag is read a single time per query.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
}

// Filter shared by the ray, sphere cast and overlap queries. The mask holds one bit per layer: a
// collider on layer 3 passes a mask of 8 and fails a mask of 7. A collider already asked to be
// destroyed is skipped although its record is still in the world.
bool Accept(const ColliderRecord& r, int layerMask, bool triggers) {
    if (!(static_cast<uint32_t>(layerMask) & (1u << r.layer))) return false;
    if (r.isTrigger && !triggers) return false;
    return r.matrixValid && !r.collider->IsDestroyRequested();
}

// Unit direction and usable length of a query; false when it can find nothing.
bool PrepareCast(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    float m = Magnitude(direction);
    // Both tests are negated so that a NaN direction or distance also fails. A maxDistance of 0 is
    // allowed. Because the direction is normalized, (0, 0, 2) with maxDistance 5 reaches 5 units,
    // not 10.
    if (!(m > 1e-12f) || !(maxDistance >= 0)) return false;
    dir = direction / m;
    length = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

void Fill(RaycastHit& out, ColliderRecord& r, const CastHit& h) {
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    out.collider = r.collider;
    out.rigidbody = r.body ? r.body->rigidbody : nullptr;
    // A hit on a collider that belongs to a body reports the body's transform, which may be a
    // parent of the collider's own object. A collider without a body reports its own.
    out.transform = out.rigidbody ? &out.rigidbody->transform() : r.transform;
}

// Every world query starts here: Sync brings moved or changed colliders up to date first, so a
// query sees transforms written since the last step. Get makes the world if there is none yet.
WorldImpl& SyncedWorld() {
    WorldImpl& w = PhysicsWorld::Get().impl();
    w.Sync();
    return w;
}

// Nearest hit of a ray (radius 0) or sphere cast.
bool NearestCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    float length;
    // Bad arguments, including a negative or NaN radius, return before SyncedWorld, so a refused
    // query neither makes nor syncs the world.
    if (!PrepareCast(direction, maxDistance, dir, length) || !(radius >= 0)) return false;
    WorldImpl& w = SyncedWorld();
    bool withTriggers = HitsTriggers(triggers);
    ColliderRecord* best = nullptr;
    CastHit bestHit;
    // limit is a reference into the walk. Once a hit at 40 is found on a cast of length 100, later
    // shapes are tested only up to 40.
    w.ForRayCandidatesNearest(origin, dir, length, radius, [&](ColliderRecord& r, float& limit) {
        if (!Accept(r, layerMask, withTriggers)) return;
        CastHit h;
        bool found = radius > 0 ? SphereCastShape(r.geom, origin, radius, dir, limit, h)
                                : RayShape(r.geom, origin, dir, limit, h);
        if (!found) return;
        // Equal distances go to the lower serial, so the winner does not depend on the order in
        // which candidates are visited.
        if (!best || h.distance < bestHit.distance || (h.distance == bestHit.distance && r.serial < best->serial)) {
            best = &r;
            bestHit = h;
            limit = h.distance;
        }
    });
    if (!best) return false;
    // The caller's hit is written only on success; after a miss it still holds whatever it held
    // before.
    if (hit) Fill(*hit, *best, bestHit);
    return true;
}

// Walks the colliders near the query's bounding box, then runs the exact shape test on those
// Accept lets through. Visits come in walk order, so a caller that needs a stable order must sort.
template <class Visit>
void ForOverlaps(const ShapeGeom& query, int layerMask, QueryTriggerInteraction triggers, Visit visit) {
    WorldImpl& w = SyncedWorld();
    bool withTriggers = HitsTriggers(triggers);
    w.ForBoxCandidates(query.aabbMin, query.aabbMax, [&](ColliderRecord& r) {
        if (!Accept(r, layerMask, withTriggers)) return;
        // Separation is negative when shapes overlap. The depth must exceed the tolerance, so
        // shapes that merely touch are left out: with a tolerance of 0.01, a depth of 0.005 is
        // ignored and 0.02 counts.
        if (Separation(query, r.geom) < -Physics::overlapTolerance) visit(r);
    });
}

std::vector<Collider*> Overlaps(const ShapeGeom& query, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<ColliderRecord*> found;
    ForOverlaps(query, layerMask, triggers, [&](ColliderRecord& r) { found.push_back(&r); });
    // Sorting by serial keeps the result order independent of the walk.
    std::sort(found.begin(), found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderRecord* r : found) out.push_back(r->collider);
    return out;
}

ShapeGeom BoxQuery(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation) {
    ShapeGeom g;
    g.kind = ShapeGeom::Box;
    // Negative half extents are mirrored, not refused: (-1, 2, 1) is the same box as (1, 2, 1).
    g.halfExtents = glm::abs(halfExtents);
    g.SetPose(center, glm::normalize(orientation));
    // Must come after the size and pose are set, since ForOverlaps picks its candidates by these
    // bounds.
    g.UpdateAabb();
    return g;
}

ShapeGeom SphereQuery(const Vector3& center, float radius) {
    ShapeGeom g;
    g.kind = ShapeGeom::Sphere;
    // A negative radius counts as 0 here, whereas a sphere cast with a negative radius finds
    // nothing.
    g.radius = std::max(radius, 0.0f);
    g.SetPose(center, QuaternionIdentity());
    g.UpdateAabb();
    return g;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return NearestCast(origin, 0, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return NearestCast(origin, 0, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    float length;
    if (!PrepareCast(direction, maxDistance, dir, length)) return out;
    WorldImpl& w = SyncedWorld();
    bool withTriggers = HitsTriggers(triggers);
    std::vector<std::pair<CastHit, ColliderRecord*>> hits;
    // Unlike NearestCast, each shape is tested over the full length, because a near hit must not
    // hide the ones behind it.
    w.ForRayCandidates(origin, dir, length, 0.0f, [&](ColliderRecord& r) {
        if (!Accept(r, layerMask, withTriggers)) return;
        CastHit h;
        if (RayShape(r.geom, origin, dir, length, h)) hits.emplace_back(h, &r);
    });
    // Nearest first; hits at the same distance are ordered by serial.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        return a.first.distance != b.first.distance ? a.first.distance < b.first.distance
                                                    : a.second->serial < b.second->serial;
    });
    out.resize(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) Fill(out[i], *hits[i].second, hits[i].first);
    return out;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return NearestCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    return Overlaps(BoxQuery(center, halfExtents, orientation), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Overlaps(SphereQuery(center, radius), layerMask, triggers);
}

// Uses the same box and filter as OverlapBox, so the two agree, but builds and sorts no list.
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                       QueryTriggerInteraction triggers) {
    bool any = false;
    ForOverlaps(BoxQuery(center, halfExtents, orientation), layerMask, triggers, [&](ColliderRecord&) { any = true; });
    return any;
}

// Tests two shapes at the poses given, not where they stand; only the scale comes from their
// transforms. It does not sync the world or apply layer, trigger or tolerance rules.
bool Physics::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                 const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
    ShapeGeom ga = WorldImpl::GeomAt(a, positionA, glm::normalize(rotationA), a.transform().lossyScale());
    ShapeGeom gb = WorldImpl::GeomAt(b, positionB, glm::normalize(rotationB), b.transform().lossyScale());
    Vector3 dir(0);
    float s = Separation(ga, gb, &dir);
    // Exact touching (s of 0) counts as no penetration, and both outputs are zeroed. With s of
    // -0.25 the distance returned is 0.25.
    if (!(s < 0)) {
        direction = Vector3(0);
        distance = 0;
        return false;
    }
    direction = dir;
    distance = -s;
    return true;
}

}  // namespace engine
