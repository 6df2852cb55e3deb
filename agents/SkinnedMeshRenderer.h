#pragma once
// SkinnedMeshRenderer: a character body drawn as rigid parts that ride on the
// bones of a skeleton. The body mesh lists its parts, each bound to one entry
// of the renderer's bone list; the renderer keeps one drawn object per part
// under that bone (a part whose bone is empty is not drawn). Bones, mesh and
// materials are swapped by the look code; Rebuild puts the drawn parts in
// line with them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Geometry.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

struct BodyPart {
    int bone = 0;  // index into the renderer's bone list
    std::shared_ptr<engine::Mesh> mesh;
    engine::Vector3 position{0.0f, 0.0f, 0.0f};  // in the bone's space
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    int material = 0;  // index into the renderer's materials
};

struct BodyMesh {
    std::string name;
    std::vector<BodyPart> parts;
};

class SkinnedMeshRenderer : public engine::Component {
    ENGINE_COMPONENT(SkinnedMeshRenderer)

    // Makes the drawn parts match mesh, bones and materials.
    void Rebuild();
    // The renderer's own material instances: on first use every shared
    // material is replaced by a copy of it and the parts are drawn with the
    // copies, so changes made through them stay on this renderer.
    std::vector<std::shared_ptr<engine::Material>>& materials();
    // The drawn parts hang under the bones, which may lie outside this
    // object: they go with the renderer.
    void OnDestroy() override;
    // The drawn parts (for tests and the look code).
    const std::vector<engine::Ref<engine::GameObject>>& DrawnParts() const { return drawn_; }

    std::shared_ptr<const BodyMesh> sharedMesh;
    std::vector<engine::Ref<engine::Transform>> bones;
    engine::Ref<engine::Transform> rootBone;
    std::vector<std::shared_ptr<engine::Material>> sharedMaterials;
    engine::Bounds localBounds;

private:
    std::vector<engine::Ref<engine::GameObject>> drawn_;
    std::vector<int> drawnMaterial_;  // material index of each drawn part
    bool instanced_ = false;
};
