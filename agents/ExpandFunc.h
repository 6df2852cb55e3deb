#pragma once
// Helpers for character models.
#include <memory>
#include <vector>

namespace engine {
class Material;
class Transform;
}  // namespace engine
class SkinnedMeshRenderer;

struct ExpandFunc {
    // Copies src's body mesh (and, when given, the materials) onto dst and
    // binds it to the skeleton under rootBone by bone name: every src bone
    // becomes the transform of the same name under rootBone (itself and
    // inactive ones included; the last found wins for equal names), or empty
    // when there is none. With `repace`, dst's root bone becomes the one named
    // like src's (kept when no such name) and dst takes src's bounds. A null
    // rootBone means dst's root bone.
    static void ReplaceSkinnedMeshNonOptimized(SkinnedMeshRenderer* dst, const SkinnedMeshRenderer* src,
                                               engine::Transform* rootBone,
                                               const std::vector<std::shared_ptr<engine::Material>>* materials,
                                               bool repace);
};
