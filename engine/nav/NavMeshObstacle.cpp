#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavSystem.h"

namespace engine {

void NavMeshObstacle::OnEnable() { NavSystem::Get().AddObstacle(*this); }

void NavMeshObstacle::OnDisable() {
    if (NavSystem* nav = NavSystem::Find()) nav->RemoveObstacle(*this);
}

}  // namespace engine
