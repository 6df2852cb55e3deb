#pragma once
// Physics: world settings and scene queries.
//
// The world
// - Colliders (Collider.h) and rigid bodies (Rigidbody.h) are components; the
//   physics world (PhysicsWorld.h) is an engine system made on first use and
//   emptied when the runtime shuts down.
// - One physics step per fixed step, of exactly the fixed step time. Then the
//   poses of moving bodies are written back to their transforms, and trigger
//   and then collision callbacks are delivered (Collision.h).
// - Transform writes, layer changes and collider edits take effect before the
//   next step and before every query: a moved transform teleports its
//   colliders and body.
// - The layer collision matrix decides which layers touch; every pair of
//   layers collides until IgnoreLayerCollision says otherwise. It applies to
//   contacts and triggers, not to queries (they take a layer mask).
//
// Queries
// - Only enabled colliders of active objects take part; colliders whose
//   destruction was requested are skipped at once.
// - Directions need not be normalised (a zero direction finds nothing); an
//   infinite maxDistance is cut at 1e6 m.
// - Triggers: QueryTriggerInteraction::UseGlobal follows queriesHitTriggers()
//   (false at start), Ignore skips triggers, Collide includes them.
// - Rays and casts never report a collider that already contains the start
//   point (the sphere, for a sphere cast). Mesh colliders are one-sided for
//   rays and casts: only the front of a triangle is hit (see MeshCollider).
// - Overlap tests report only real penetration: shapes that are apart, touch,
//   or sink into each other by at most overlapTolerance (3 mm) do not
//   overlap. Overlap results come in collider creation order.
// - Raw pointers in results are valid until the end of the current frame;
//   keep Ref<Collider> to hold on to a collider longer.
#include <limits>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    // Surface normal at the point, pointing out of the collider hit.
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    // The collider's rigid body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    // The rigid body's transform, else the collider's.
    Transform* transform = nullptr;
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Penetration up to this depth does not count as overlap.
    static constexpr float overlapTolerance = 0.003f;

    // --- settings -------------------------------------------------------------
    // Gravity of every body with useGravity; (0, -9.81, 0) at start.
    static Vector3 gravity();
    static void set_gravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool value);

    // Collision matrix. Out-of-range layers log an error and change nothing.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Mask of the layers that collide with the given layer.
    static int GetLayerCollisionMask(int layer);

    // Back to the settings at start (gravity, triggers flag, matrix).
    static void ResetSettings();

    // --- rays -----------------------------------------------------------------
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider hit (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere of the radius moved from origin along direction; the nearest
    // collider it meets. hit.point lies on that collider's surface, hit.distance
    // is how far the sphere's centre travelled.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- overlaps ---------------------------------------------------------------
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = QuaternionIdentity(),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether OverlapBox would report anything.
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = QuaternionIdentity(), int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // With collider a placed at (positionA, rotationA) and b at (positionB,
    // rotationB) (their own scale, centre and size kept): true when they
    // penetrate; then moving a by direction x distance separates them, and no
    // shorter move does. Not for two mesh colliders (false).
    static bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                   const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                   Vector3& direction, float& distance);
};

}  // namespace engine
