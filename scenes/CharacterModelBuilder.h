#pragma once
// The pieces every character model of the shop is built from, customers and
// workers alike: the named humanoid bone skeleton, the body renderer bound to
// it, rigid parts and flat-coloured materials, and the animator controller
// read from the content folder.
#include <map>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {
class AnimatorController;
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine
class SkinnedMeshRenderer;

namespace character_model {

// An empty child at a local position.
engine::GameObject* Point(const std::string& name, engine::Transform& parent, const engine::Vector3& localPosition);
// A child showing one mesh in one material, scaled.
engine::GameObject* Part(const std::string& name, engine::Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                         const engine::Vector3& localPosition, const engine::Vector3& scale,
                         std::shared_ptr<engine::Material> material);
// A standard material of one colour.
std::shared_ptr<engine::Material> FlatMaterial(const std::string& name, const engine::Color& color);

// The skeleton under `parent` (Hips, Spine, Chest, Neck, Head, the arms and
// the legs, ".L"/".R"); the bones by name.
std::map<std::string, engine::Transform*> BuildSkeleton(engine::Transform& parent);

struct Model {
    engine::GameObject* model = nullptr;  // "Model", the skeleton's parent
    std::map<std::string, engine::Transform*> bones;
    SkinnedMeshRenderer* body = nullptr;  // on "Body", rooted at the hips, no bones bound yet
};
// "Model" under `root` with the skeleton and an empty body renderer.
Model BuildModel(engine::Transform& root);

// The animator controller of `file` in the content folder; none, with one
// error line saying that `who` keep still limbs, when it is missing or wrong.
std::shared_ptr<const engine::AnimatorController> LoadMoves(const std::string& file, const std::string& who);

}  // namespace character_model
