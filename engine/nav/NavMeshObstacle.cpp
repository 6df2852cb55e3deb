/*
 * Keeps the obstacle registered with the navigation system while enabled and reports real changes
 * of shape or carving to it.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavSystem.h"

namespace engine {

void NavMeshObstacle::OnEnable() { NavSystem::Get().AddObstacle(*this); }

void NavMeshObstacle::set_shape(Shape shape) {
    if (shape == shape_) return;
    shape_ = shape;
    // shape_ already holds the new value here, as ObstacleEdited receives only the obstacle.
    if (NavSystem* nav = NavSystem::Find()) nav->ObstacleEdited(*this);
}

void NavMeshObstacle::set_carve(bool carve) {
    if (carve == carve_) return;
    carve_ = carve;
    if (NavSystem* nav = NavSystem::Find()) nav->ObstacleEdited(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavSystem* nav = NavSystem::Find()) nav->RemoveObstacle(*this);
}

}  // namespace engine
