#pragma once
// GroundSensor: the downward probe of the character mover. It casts from a
// point given in the body's local space along one of the body's axes and
// reports whether it hit ground, where, with which surface normal and how far
// from the origin. Triggers never count, and the colliders of the ignore list
// (the body's own collider) are looked through.
//
// Cast types:
// - Raycast: one ray.
// - RaycastArray: one ray from the origin plus each start position (rings of
//   rays around the centre); the hit is the mean of all hits.
// - Spherecast: a sphere swept down; with calculateRealSurfaceNormal the
//   normal is re-cast with a ray against the collider hit, falling back to the
//   last good normal on edges; with calculateRealDistance the distance is the
//   hit point's distance along the cast direction.
//
// Nothing allocates per cast: the hit lists keep their capacity.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

enum class CastType { Raycast = 0, RaycastArray = 1, Spherecast = 2 };
// The body's own axes; any other value gives the vector (1, 1, 1).
enum class CastDirection { Forward = 0, Right = 1, Up = 2, Backward = 3, Left = 4, Down = 5 };

class GroundSensor {
public:
    GroundSensor(engine::Transform& transform, engine::Collider* collider);

    // --- settings -------------------------------------------------------------
    float castLength = 1.0f;
    float sphereCastRadius = 0.2f;
    engine::Vector3 castOrigin{0.0f};  // local space of the body
    CastDirection castDirection = CastDirection::Down;
    CastType castType = CastType::Raycast;
    int layerMask = 255;         // layers 0 to 7
    int ignoreRaycastLayer = 2;  // the "Ignore Raycast" layer
    bool calculateRealSurfaceNormal = false;
    bool calculateRealDistance = false;
    int arrayRayCount = 9;
    int arrayRows = 3;
    bool offsetArrayRows = false;
    std::vector<engine::Vector3> arrayStartPositions;  // local offsets of the array rays
    std::vector<engine::Ref<engine::Collider>> ignoreList;
    bool isInDebugMode = false;

    // --- results of the last cast -----------------------------------------------
    bool hasDetectedHit = false;
    engine::Vector3 hitPosition{0.0f};
    engine::Vector3 hitNormal{0.0f};
    float hitDistance = 0.0f;
    std::vector<engine::Ref<engine::Collider>> hitColliders;
    std::vector<engine::Ref<engine::Transform>> hitTransforms;
    engine::Vector3 backupNormal{0.0f};
    // Per-ray normals and points of the last array cast.
    std::vector<engine::Vector3> arrayNormals;
    std::vector<engine::Vector3> arrayPoints;

    void Cast();
    // The origin is given in world space and kept in the body's local space.
    void SetCastOrigin(const engine::Vector3& worldOrigin);
    void SetCastDirection(CastDirection direction) { castDirection = direction; }
    // Recomputes the array start positions for the given radius.
    void RecalculateStartPositions(float sensorRadius);

    // Start positions of the ray array: the centre, then row i (0-based) with
    // rayCount x (i + 1) rays on a circle of radius (i + 1) / rows x radius,
    // rows after the first shifted by half a step on even rows when offsetRows.
    static std::vector<engine::Vector3> GetRaycastStartPositions(int sensorRows, int sensorRayCount, bool offsetRows,
                                                                 float sensorRadius);

    engine::Vector3 GetCastDirection() const;

private:
    void ResetResults();
    bool IsIgnored(const engine::Collider* collider) const;
    void CastRay(const engine::Vector3& origin, const engine::Vector3& direction);
    void CastRayArray(const engine::Vector3& origin, const engine::Vector3& direction);
    void CastSphere(const engine::Vector3& origin, const engine::Vector3& direction);

    engine::Ref<engine::Transform> tr_;
};
