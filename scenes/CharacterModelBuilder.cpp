/*
 * Builds the object tree of a humanoid model and loads its animator controller. BuildModel makes
 * the model node, hangs the skeleton from kSkeleton under it and adds a body renderer rooted at
 * the hips; the caller still has to give that renderer its bones and meshes. Point underlies the
 * bones, the parts and the holders alike.
 */
#include "scenes/CharacterModelBuilder.h"

#include <optional>

#include "agents/SkinnedMeshRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace character_model {
namespace {

// A null parent means the bone hangs under the Transform given to BuildSkeleton; position is local
// to the parent bone.
struct BoneSpec {
    const char* name;
    const char* parent;
    Vector3 position;
};
// A parent has to stand above its children, as BuildSkeleton goes through the table once. Offsets
// add up along the chain: Head sits at 0.95 + 0.12 + 0.25 + 0.22 + 0.08 = 1.62 above the model's
// origin. The .L bones lie on negative x.
constexpr BoneSpec kSkeleton[] = {
    {"Hips", nullptr, {0.0f, 0.95f, 0.0f}},
    {"Spine", "Hips", {0.0f, 0.12f, 0.0f}},
    {"Chest", "Spine", {0.0f, 0.25f, 0.0f}},
    {"Neck", "Chest", {0.0f, 0.22f, 0.0f}},
    {"Head", "Neck", {0.0f, 0.08f, 0.0f}},
    {"UpperArm.L", "Chest", {-0.24f, 0.16f, 0.0f}},
    {"LowerArm.L", "UpperArm.L", {0.0f, -0.3f, 0.0f}},
    {"UpperArm.R", "Chest", {0.24f, 0.16f, 0.0f}},
    {"LowerArm.R", "UpperArm.R", {0.0f, -0.3f, 0.0f}},
    {"UpperLeg.L", "Hips", {-0.1f, -0.05f, 0.0f}},
    {"LowerLeg.L", "UpperLeg.L", {0.0f, -0.45f, 0.0f}},
    {"UpperLeg.R", "Hips", {0.1f, -0.05f, 0.0f}},
    {"LowerLeg.R", "UpperLeg.R", {0.0f, -0.45f, 0.0f}},
};

}  // namespace

GameObject* Point(const std::string& name, Transform& parent, const Vector3& localPosition) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().set_localPosition(localPosition);
    return g;
}

GameObject* Part(const std::string& name, Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                 const Vector3& localPosition, const Vector3& scale, std::shared_ptr<engine::Material> material) {
    GameObject* g = Point(name, parent, localPosition);
    g->transform().set_localScale(scale);
    g->AddComponent<engine::MeshFilter>()->set_sharedMesh(std::move(mesh));
    g->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
    return g;
}

// Makes a new material on each call, so recolouring one does not touch another of the same name.
std::shared_ptr<engine::Material> FlatMaterial(const std::string& name, const engine::Color& color) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->set_name(name);
    m->set_color(color);
    return m;
}

std::map<std::string, Transform*> BuildSkeleton(Transform& parent) {
    std::map<std::string, Transform*> bones;
    for (const BoneSpec& b : kSkeleton) {
        // at throws if the parent has not been built yet, where operator[] would quietly give a
        // null Transform.
        Transform* up = b.parent ? bones.at(b.parent) : &parent;
        bones[b.name] = &Point(b.name, *up, b.position)->transform();
    }
    return bones;
}

// The skeleton comes before the body because rootBone is looked up in it. Body is a sibling of
// Hips, not a child, so it is outside the bone chain.
Model BuildModel(Transform& root) {
    Model m;
    m.model = Point("Model", root, engine::Vector3Zero());
    m.bones = BuildSkeleton(m.model->transform());
    GameObject* holder = Point("Body", m.model->transform(), engine::Vector3Zero());
    m.body = holder->AddComponent<SkinnedMeshRenderer>();
    m.body->rootBone = m.bones.at("Hips");
    return m;
}

// Returns null both when the file cannot be read and when its text is no controller, so callers
// have to check. Nothing is cached: each call reads the file again.
std::shared_ptr<const engine::AnimatorController> LoadMoves(const std::string& file, const std::string& who) {
    const std::string path = std::string(CARDSHOP_CONTENT_DIR) + "/" + file;
    std::string error;
    std::optional<std::string> text = engine::File::ReadAll(path, error);
    if (!text) {
        engine::Log::Errorf("{}: cannot be read ({}); {} do not move their limbs", path, error, who);
        return nullptr;
    }
    std::shared_ptr<const engine::AnimatorController> moves = engine::AnimatorController::FromJson(*text);
    if (!moves) engine::Log::Errorf("{}: not a usable animator controller; {} do not move their limbs", path, who);
    return moves;
}

}  // namespace character_model
