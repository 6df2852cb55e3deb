/*
 * Asks the navigation system to bake a mesh from this surface's settings, and to clear it on
 * disable.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
    if (!isActiveAndEnabled()) {
        Log::Warningf("NavMeshSurface on '{}' is not enabled on an active object; no navigation mesh is built",
                      gameObject().name());
        return false;
    }
    // Set before the bake and whatever its result, so Start does not repeat a failed one, but the
    // next OnEnable does.
    built_ = true;
    return NavSystem::Get().Build(settings, *this);
}

bool NavMeshSurface::ownsNavMesh() const {
    const NavSystem* nav = NavSystem::Find();
    return nav && nav->IsMeshOwner(*this);
}

void NavMeshSurface::OnEnable() {
    // A first enable bakes nothing and leaves it to Start.
    if (built_) BuildNavMesh();
}

void NavMeshSurface::Start() {
    if (!built_) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    if (NavSystem* nav = NavSystem::Find()) nav->ClearMesh(*this);
}

}  // namespace engine
