#pragma once
// NavMeshSurface: bakes the navigation mesh from the colliders in the world.
//
// What is baked
// - Static, solid colliders (enabled, on active objects, not triggers, with no
//   rigid body) on the layers of `walkableLayers`: their faces that slope less
//   than agentMaxSlope are floor. Static solid colliders on `blockingLayers`
//   (by default "ShopModel", "Glass" and "Obstacles": walls, windows, fixed
//   fittings) only take room: nothing on them is floor, and the walkable
//   floor keeps agentRadius away from them.
// - Box colliders bake as their exact (possibly rotated) box, mesh colliders
//   as their triangles (front faces up are floor), spheres and capsules as
//   their bounds.
// - Colliders of an object carrying an enabled NavMeshObstacle (on it or a
//   parent) are left out: the obstacle cuts the mesh instead, and keeps doing
//   so when it moves.
// - Floor is kept where an agent of agentHeight fits under whatever is above;
//   steps up to agentStepHeight count as walkable; the walkable area keeps
//   agentRadius away from every edge and blocking shape. Changing the baked
//   colliders later (a wall hidden, a room opened) changes nothing until the
//   next BuildNavMesh; things that come and go are obstacles instead.
//
// When
// - BuildNavMesh() bakes at once from the colliders in the world now (so not
//   from inside a scene builder, whose objects are not awake yet) and replaces
//   the mesh of the navigation system; obstacles already registered are cut in
//   before it returns. A surface that was not built explicitly builds in its
//   Start, when every collider of its scene is in the world.
// - One mesh exists at a time: the last surface to build owns it. Disabling
//   or destroying the owning surface (a scene unload) removes the mesh; enabling
//   it again builds anew.
// - A bake that finds no walkable collider, or settings it cannot use, logs an
//   error and leaves no mesh; path requests then fail with `error`.
//
// The mesh is tiled (tileSize cells of cellSize per side) so obstacles only
// rebuild the tiles they touch.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

struct NavMeshSettings {
    // Layer masks (bit i = layer i): the floor, and what only takes room
    // (the building's walls and windows and the layer meant for obstacles).
    int walkableLayers = LayerMask::GetMask({"Ground"});
    int blockingLayers = LayerMask::GetMask({"ShopModel", "Glass", "Obstacles"});

    // The walking character: radius and height of its body (m), the highest
    // step it walks up (m), the steepest slope it walks (degrees, below 90).
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentStepHeight = 0.3f;
    float agentMaxSlope = 45.0f;

    // Voxel size across (m) and up (m); tile side in cells (16..192).
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    int tileSize = 48;

    // Obstacles the mesh can hold at once.
    int maxObstacles = 1024;

    // Half size of the box searched round a requested start or end for the
    // nearest point of the mesh; farther away counts as off the mesh.
    Vector3 snapExtents{1.0f, 1.0f, 1.0f};
};

class NavMeshSurface : public Component {
    ENGINE_COMPONENT(NavMeshSurface)

    NavMeshSettings settings;

    // Bakes now; true when a mesh came out.
    bool BuildNavMesh();
    // True while the navigation system's mesh is this surface's.
    bool ownsNavMesh() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool built_ = false;
};

}  // namespace engine
