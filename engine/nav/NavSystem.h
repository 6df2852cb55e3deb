#pragma once
// NavSystem: the engine system that owns the navigation mesh of the running
// runtime, its obstacles and portals, and the queue of path requests.
//
// - Made and added to the runtime on first use (a surface building, an agent
//   requesting, an obstacle or portal being enabled). At runtime shutdown,
//   after every object was destroyed, it drops the mesh, every pending request
//   (their callbacks never run), obstacle and portal; the next runtime starts
//   with none.
// - Each frame, at the start (input sampling, before Start and Update), it
//   first applies obstacle changes: moved, added or removed obstacles
//   re-cut the tiles they touch, at most maxTileUpdatesPerFrame tile rebuilds
//   per frame (obstaclesUpToDate() tells when every change is in the mesh).
//   Only obstacles that may have changed are looked at: the physics world
//   tells the system of every collider that changes, arrives or leaves
//   (PhysicsWorld::SetColliderWatcher), so obstacles that stand still cost
//   nothing (obstacleShapeComputations() counts the shapes it made).
//   Then it answers the queued path requests made in earlier frames, oldest
//   first, at most maxPathsPerFrame per frame, each computed on the mesh as it
//   is then; the rest wait for the next frame.
// - Everything runs on the main thread.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "engine/nav/PathAgent.h"

namespace engine {

struct NavMeshSettings;
class NavMeshSurface;
class NavMeshObstacle;
class NavPortal;

class NavSystem final : public EngineSystem {
public:
    // The system of the current runtime, made and registered on first use.
    static NavSystem& Get();
    // The system if it exists (never makes one).
    static NavSystem* Find();

    ~NavSystem() override;

    void SampleInput() override;
    void Shutdown() override;

    // --- state ---------------------------------------------------------------
    bool hasNavMesh() const;
    size_t pendingRequestCount() const;
    size_t obstacleCount() const;  // registered (enabled) obstacles
    size_t portalCount() const;    // registered (enabled) portals
    bool obstaclesUpToDate() const;
    // The mesh point nearest to `point` within the mesh's snap extents;
    // false without a mesh or when none is that close.
    bool FindNearestPoint(const Vector3& point, Vector3& onMesh) const;
    // Obstacle shapes made from their colliders by the per-frame update so far.
    uint64_t obstacleShapeComputations() const;

    // --- budgets: 32 paths and 8 tile rebuilds per frame at start (values
    // below 1 count as 1) ------------------------------------------------
    int maxPathsPerFrame() const { return maxPathsPerFrame_; }
    void set_maxPathsPerFrame(int n) { maxPathsPerFrame_ = n < 1 ? 1 : n; }
    int maxTileUpdatesPerFrame() const { return maxTileUpdatesPerFrame_; }
    void set_maxTileUpdatesPerFrame(int n) { maxTileUpdatesPerFrame_ = n < 1 ? 1 : n; }

    // --- used by the nav components ----------------------------------------
    bool Build(const NavMeshSettings& settings, const NavMeshSurface& owner);
    void ClearMesh(const NavMeshSurface& owner);
    bool IsMeshOwner(const NavMeshSurface& surface) const;
    // Queues a request of the agent, superseding its pending one; returns the
    // request id (never 0).
    uint64_t Enqueue(PathAgent& agent, const Vector3& start, const Vector3& end, PathCallback callback);
    void Cancel(uint64_t requestId);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(const NavMeshObstacle& obstacle);
    // Its shape or carve setting changed.
    void ObstacleEdited(const NavMeshObstacle& obstacle);
    void AddPortal(NavPortal& portal);
    void RemovePortal(const NavPortal& portal);

    struct Impl;

private:
    NavSystem();
    void UpdateObstacles(bool unlimited);
    void RunRequests();
    void WatchColliders();
    void StopWatching();

    std::unique_ptr<Impl> impl_;
    int maxPathsPerFrame_ = 32;
    int maxTileUpdatesPerFrame_ = 8;
};

}  // namespace engine
