#pragma once
// CharacterRandomModel: gives a character model a random body when it starts:
// the body mesh and materials of a randomly chosen entry of its
// scrObj_Customer are copied onto the model's own skeleton, then the head
// group is moved and scaled by the entry's offsets and the model gets hair
// or a hat and maybe a beard. A model carries this or a CharacterCustomizer,
// never both.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine
class SkinnedMeshRenderer;

// One body a customer may get.
struct CustomerScr {
    // Holds the body's renderer (searched in its children, inactive ones too).
    engine::Ref<engine::GameObject> Scr;
    // The body's materials; empty means the template's own.
    std::vector<std::shared_ptr<engine::Material>> Mats;
    // Indices into the model's HairMeshs that suit this body.
    std::vector<int> hairs;
    engine::Vector3 positionOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 scaleOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 positionBeardOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 scaleBeardOffset{0.0f, 0.0f, 0.0f};
};

// The designer list of bodies.
struct scrObj_Customer {
    std::vector<CustomerScr> Customers;
};

class CharacterRandomModel : public engine::Component {
    ENGINE_COMPONENT(CharacterRandomModel)

    void Start() override { SetRandomMesh(); }
    void SetRandomMesh();

    engine::Ref<SkinnedMeshRenderer> m_Renderer;
    std::shared_ptr<const scrObj_Customer> m_Scr;
    bool m_IsWoman = false;
    bool m_IsBody = true;
    engine::Ref<engine::Transform> headGrp;
    engine::Ref<engine::Transform> beardGrp;  // optional
    engine::Ref<engine::MeshFilter> hairFilter;
    engine::Ref<engine::MeshRenderer> hatRender;
    std::vector<std::shared_ptr<engine::Mesh>> HairMeshs;
    std::vector<std::shared_ptr<engine::Material>> hatMats;
};
