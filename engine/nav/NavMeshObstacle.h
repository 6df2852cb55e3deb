#pragma once
// NavMeshObstacle: marks an object (furniture) that cuts the navigation mesh.
//
// - Its shape comes from the solid colliders of the object and its children
//   that are in the world and on no rigidbody: Box is the smallest box round
//   them turned with the object about the vertical axis; Cylinder is the
//   upright cylinder round their bounds (radius the larger horizontal half
//   size). The mesh keeps the agent radius away from that shape; the shape
//   counts from one step height below its bottom, so furniture standing on
//   the floor always cuts it. What a rigidbody moves (the items on a shelf,
//   an item flying onto it from a hand, a box stored on it) is not part of
//   the furniture, as it is not baked into the mesh either: it changes no cut.
// - While the obstacle is enabled on an active object and `carve` is on, the
//   mesh is cut by it; moving, turning or resizing the object (or its
//   colliders) moves the cut, and disabling, deactivating or destroying it
//   lifts the cut. The navigation system applies the changes at the start of
//   each frame, rebuilding at most its per-frame budget of tiles (see
//   NavSystem), so a big change may take a few frames.
// - An obstacle without any such collider cuts nothing (a warning is logged
//   once).
// - Its colliders are not baked into the mesh (NavMeshSurface).
#include "engine/core/Component.h"

namespace engine {

class NavMeshObstacle : public Component {
    ENGINE_COMPONENT(NavMeshObstacle)

    enum class Shape { Box, Cylinder };

    Shape shape() const { return shape_; }
    void set_shape(Shape shape);
    bool carve() const { return carve_; }
    void set_carve(bool carve);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    Shape shape_ = Shape::Box;
    bool carve_ = true;
    bool warnedNoCollider_ = false;
};

}  // namespace engine
