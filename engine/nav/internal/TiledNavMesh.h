#pragma once
// The navigation mesh itself, on Recast/Detour: a tile cache of heightfield
// layers baked from triangle soup, the Detour mesh its tiles are built into,
// the tile-cache obstacles that cut it, and the path query.
// Only the nav module's sources include this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/PathAgent.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine::nav_internal {

// World-space triangles to bake.
struct Geometry {
    std::vector<float> verts;  // x, y, z per vertex
    std::vector<int> tris;     // three vertex indices per triangle
    std::vector<bool> floor;   // per triangle: may be floor (else it only takes room)
    bool hasFloor = false;
    Vector3 floorMin{0}, floorMax{0};  // bounds of the floor triangles
    Vector3 allMin{0}, allMax{0};      // bounds of every triangle

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool isFloor);
    size_t triangleCount() const { return tris.size() / 3; }
};

// An obstacle's own shape, before the agent radius is added.
struct ObstacleShape {
    bool cylinder = false;
    Vector3 center{0};       // middle of the box or of the cylinder's axis
    Vector3 halfExtents{0};  // box: half size in its turned frame; cylinder: (radius, half height, radius)
    float yaw = 0;           // box: turn about +y in radians, as Euler(0, yaw, 0) turns an object

    bool SameAs(const ObstacleShape& o) const;
};

struct RawPath {
    bool error = false;
    std::string message;
    std::vector<Vector3> points;
    bool partial = false;
    // The first / last point is the requested one, kept as it was given.
    bool exactStart = false;
    bool exactEnd = false;
};

class TiledNavMesh {
public:
    // Null (with the reason in error) when nothing could be built.
    static std::unique_ptr<TiledNavMesh> Build(const NavMeshSettings& settings, const Geometry& geometry,
                                               std::string& error);
    ~TiledNavMesh();

    const NavMeshSettings& settings() const { return settings_; }

    // Obstacles. Retry: the tile cache's request queue is full this frame.
    enum class ObstacleResult { Ok, Retry, Full };
    ObstacleResult AddObstacle(const ObstacleShape& shape, uint32_t& ref);
    ObstacleResult RemoveObstacle(uint32_t ref);
    // Tiles the obstacle's cut reaches (with the agent radius).
    int TilesTouched(const ObstacleShape& shape) const;
    // Runs up to maxRebuilds tile rebuilds (unlimited when maxRebuilds < 0);
    // true when every obstacle change is in the mesh.
    bool Update(int maxRebuilds);
    bool upToDate() const { return upToDate_; }

    // Queries.
    bool FindNearest(const Vector3& point, Vector3& onMesh) const;
    RawPath FindPath(const Vector3& start, const Vector3& end, const PathEndModifier& modifier) const;

private:
    TiledNavMesh() = default;
    struct Parts;
    bool InitParts(const Vector3& origin, int tilesX, int tilesZ, std::string& error);
    bool BakeTile(const Geometry& geometry, int tx, int tz, const Vector3& origin, std::string& error);
    void RefinePartial(uint32_t startRef, const float* startPos, const float* endPos, uint32_t* polys, int& npolys,
                       float* target) const;
    void ExpandedBox(const ObstacleShape& shape, Vector3& center, Vector3& half) const;

    NavMeshSettings settings_;
    std::unique_ptr<Parts> parts_;
    bool upToDate_ = true;
};

}  // namespace engine::nav_internal
