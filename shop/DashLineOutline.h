#pragma once
// DashLineOutline: the dashed border of one valid placement area, shown only
// while something is moved. Its four sides are mesh renderers: lineX1 and
// lineX2 run along the area's x axis, lineZ1 and lineZ2 along its z axis.
//
// When it is created it takes one material instance per direction (shared by
// the two sides of that direction), joins the registry's outline list and
// switches itself off; the dashes repeat tilingPerUnit times per world unit
// of the side's length and every side is 2 x lineHalfWidth world units wide,
// whatever the area's size (an axis of zero size leaves its sides as they
// are).
//
// The shop scene gets one outline per placement area (every active object on
// "MoveStateValidArea" or "MoveStateValidWarehouseArea"), made beside its
// area under the area's parent, so that it comes and goes with it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
class Scene;
class Transform;
}  // namespace engine

class DashLineOutline : public engine::Component {
    ENGINE_COMPONENT(DashLineOutline)

    float tilingPerUnit = 8.0f;
    float lineHalfWidth = 0.05f;
    engine::Ref<engine::MeshRenderer> lineX1;
    engine::Ref<engine::MeshRenderer> lineX2;
    engine::Ref<engine::MeshRenderer> lineZ1;
    engine::Ref<engine::MeshRenderer> lineZ2;
    std::shared_ptr<engine::Material> materialX;
    std::shared_ptr<engine::Material> materialZ;

    void Awake() override;

    // An outline for a placement area: an object with the area's world pose
    // and scale (height 1) under parent, and the four sides (flat dashed
    // strips at the area's edges). The outline starts hidden (made while a
    // scene is built: once the scene stands).
    static DashLineOutline* CreateForArea(const engine::Transform& area, engine::Transform* parent);
    // An outline for every placement area of the scene, in hierarchy order.
    static std::vector<DashLineOutline*> CreateForPlacementAreas(engine::Scene& scene);
};
