// Random customer looks: copying a body onto a model's skeleton by bone
// name, hair or hat, beards and the head offsets; and the shop scene's
// customers each wearing a body from the look data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "agents/CharacterCustomizer.h"
#include "agents/CharacterRandomModel.h"
#include "agents/CustomerManager.h"
#include "agents/ExpandFunc.h"
#include "agents/ReparentOnAwake.h"
#include "agents/Shopper.h"
#include "agents/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/testing/EngineTest.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"

using engine::GameObject;
using engine::Transform;

namespace {

// Fixture with two builders for the rigs: Skeleton makes a chain of named bones, and Body makes a
// renderer whose mesh has one part for each bone. The tests build a source rig and one or more
// models, have the body copied across, and look at what the model's renderer is bound to. Matching
// goes by bone name, so both rigs must spell the names alike.
class LookRandomiser : public engine::testing::EngineTest {
protected:
    // A chain of bones named as given under a new root; the root's transform.
    static Transform* Skeleton(const std::string& rootName, const std::vector<std::string>& names) {
        GameObject* root = GameObject::Create(rootName);
        Transform* parent = &root->transform();
        // Every bone becomes the parent of the next: {"Hips", "Head"} gives root, Hips, Head. That
        // is why the tests reach the first bone with GetChild(0) and the second with GetChild(0)
        // on that.
        for (const std::string& n : names) parent = &GameObject::Create(n, parent)->transform();
        return &root->transform();
    }
    // A body renderer bound to bones of that skeleton with the given names.
    static SkinnedMeshRenderer* Body(Transform& skeleton, const std::vector<std::string>& boneNames) {
        // Added under the root after the bones, so the first bone is still child 0.
        auto* r = GameObject::Create("Body", &skeleton)->AddComponent<SkinnedMeshRenderer>();
        auto mesh = std::make_shared<BodyMesh>();
        for (size_t i = 0; i < boneNames.size(); ++i) {
            Transform* bone = skeleton.Find(boneNames[i]);
            if (!bone) {  // search the chain
                // When Find has no match, this walks the whole tree with a stack and stops at the
                // first object of that name. If there is none, bone stays null.
                std::vector<Transform*> open{&skeleton};
                while (!open.empty() && !bone) {
                    Transform* t = open.back();
                    open.pop_back();
                    if (t->gameObject().name() == boneNames[i]) bone = t;
                    for (Transform* c : t->children()) open.push_back(c);
                }
            }
            // Added even when null, so that bones[i] and the part with bone index i always belong
            // together.
            r->bones.emplace_back(bone);
            BodyPart part;
            part.bone = static_cast<int>(i);
            // One cube for each bone makes the number of drawn parts equal to the number of bones
            // that were found.
            part.mesh = engine::PrimitiveMesh::Cube();
            mesh->parts.push_back(part);
        }
        r->sharedMesh = mesh;
        r->rootBone = r->bones.empty() ? nullptr : r->bones.front();
        r->localBounds = engine::Bounds({0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
        return r;
    }
};

}  // namespace

// The model lacks the last of the four source bones. The copy must bind the other three to the
// model's own transforms and keep an empty place for the fourth.
TEST_F(LookRandomiser, BonesAreReboundByNameAndAMissingOneStaysEmpty) {
    Transform* source = Skeleton("Template", {"Hips", "Spine", "Head", "Tail"});
    SkinnedMeshRenderer* src = Body(*source, {"Hips", "Spine", "Head", "Tail"});
    Transform* model = Skeleton("Model", {"Hips", "Spine", "Head"});  // no "Tail"
    auto* dst = GameObject::Create("ModelBody", model)->AddComponent<SkinnedMeshRenderer>();
    dst->rootBone = model->GetChild(0);
    auto red = std::make_shared<engine::Material>();
    const std::vector<std::shared_ptr<engine::Material>> materials{red};

    ExpandFunc::ReplaceSkinnedMeshNonOptimized(dst, src, model, &materials, true);

    // Four places, not three: the mesh parts refer to bones by index, so dropping the missing one
    // would break that numbering.
    ASSERT_EQ(dst->bones.size(), 4u);
    const char* names[] = {"Hips", "Spine", "Head"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(dst->bones[i].Get(), nullptr) << names[i];
        EXPECT_EQ(dst->bones[i]->gameObject().name(), names[i]);
        EXPECT_NE(dst->bones[i].Get(), src->bones[i].Get()) << "bound to the model's own bone, not the template's";
    }
    EXPECT_EQ(dst->bones[3].Get(), nullptr) << "a bone the model lacks stays empty";
    EXPECT_EQ(dst->sharedMesh, src->sharedMesh);
    EXPECT_EQ(dst->sharedMaterials, materials);
    EXPECT_EQ(dst->rootBone->gameObject().name(), "Hips");
    EXPECT_EQ(dst->localBounds.center, src->localBounds.center);
    ASSERT_EQ(dst->DrawnParts().size(), 3u) << "a part on an empty bone is not drawn";
    // Drawn parts hang below the bone they belong to, so part 2 is found under the third bone,
    // "Head".
    EXPECT_EQ(dst->DrawnParts()[2]->transform().parent()->gameObject().name(), "Head");

    // Without repace the root bone and bounds stay; without materials they stay.
    Transform* other = Skeleton("Other", {"Hips"});
    auto* keep = GameObject::Create("KeepBody", other)->AddComponent<SkinnedMeshRenderer>();
    keep->rootBone = other;
    // With no model, no materials and the last flag false, the mesh is still replaced, while the
    // root bone and the materials stay as they were.
    ExpandFunc::ReplaceSkinnedMeshNonOptimized(keep, src, nullptr, nullptr, false);
    EXPECT_EQ(keep->rootBone.Get(), other);
    EXPECT_TRUE(keep->sharedMaterials.empty());
    EXPECT_EQ(keep->sharedMesh, src->sharedMesh);
}

// Dresses 60 models from a single entry without hair. The hat is certain and is checked on each
// model; the beard is a matter of chance, so only its total is checked, against wide limits.
TEST_F(LookRandomiser, HatWhenNoHairOrOneInFiveAndBeardsTwoInNPlusTwo) {
    Transform* source = Skeleton("Template", {"Hips", "Head"});
    SkinnedMeshRenderer* src = Body(*source, {"Hips", "Head"});
    auto looks = std::make_shared<scrObj_Customer>();
    CustomerScr bald;  // no hair indices: always a hat
    bald.Scr = &source->gameObject();
    // An offset is added to the scale and does not replace it: 1 + 0.1 = 1.1 on the head group.
    bald.scaleOffset = {0.1f, 0.1f, 0.1f};
    bald.positionBeardOffset = {0.0f, 0.5f, 0.0f};
    looks->Customers.push_back(bald);

    int hats = 0, beards = 0;
    const int models = 60;
    for (int m = 0; m < models; ++m) {
        // A new rig for every round, because SetRandomMesh changes the head's scale and the beard
        // group's position, and these must not carry over into the next check.
        Transform* skeleton = Skeleton("Model" + std::to_string(m), {"Hips", "Head"});
        Transform* head = skeleton->GetChild(0)->GetChild(0);
        auto* body = GameObject::Create("Body", skeleton)->AddComponent<SkinnedMeshRenderer>();
        body->rootBone = skeleton->GetChild(0);
        // Hair and hat both start disabled, so an enabled hat afterwards was switched on by
        // SetRandomMesh. The hair must stay off even though a hair mesh is supplied below.
        GameObject* hair = GameObject::Create("Hair", head);
        auto* hairFilter = hair->AddComponent<engine::MeshFilter>();
        hair->AddComponent<engine::MeshRenderer>()->set_enabled(false);
        GameObject* hat = GameObject::Create("Hat", head);
        hat->AddComponent<engine::MeshFilter>();
        auto* hatRenderer = hat->AddComponent<engine::MeshRenderer>();
        hatRenderer->set_enabled(false);
        // All three beards start inactive, so whatever is active after the call is the one that
        // was drawn.
        GameObject* beardGroup = GameObject::Create("Beards", head);
        for (int b = 0; b < 3; ++b)
            GameObject::Create("Beard" + std::to_string(b), &beardGroup->transform())->SetActive(false);

        auto* look = skeleton->gameObject().AddComponent<CharacterRandomModel>();
        look->m_Renderer = body;
        look->m_Scr = looks;
        look->headGrp = head;
        look->beardGrp = &beardGroup->transform();
        look->hairFilter = hairFilter;
        look->hatRender = hatRenderer;
        look->HairMeshs = {engine::PrimitiveMesh::Sphere()};
        look->hatMats = {std::make_shared<engine::Material>()};
        // Called directly once all fields are set, so the result can be checked at once without
        // running a frame.
        look->SetRandomMesh();
        look->set_enabled(false);  // no second run at Start

        ASSERT_EQ(body->sharedMesh, src->sharedMesh);
        EXPECT_TRUE(hatRenderer->enabled()) << "an entry without hair always gets a hat";
        EXPECT_FALSE(hair->GetComponent<engine::MeshRenderer>()->enabled());
        hats += hatRenderer->enabled() ? 1 : 0;
        EXPECT_NEAR(head->localScale().x, 1.1f, 1e-5f) << "the head group takes the entry's scale offset";
        int shown = 0;
        for (Transform* c : beardGroup->transform().children()) shown += c->gameObject().activeSelf() ? 1 : 0;
        EXPECT_LE(shown, 1);
        beards += shown;
        // The beard group moves by the entry's 0.5 only when a beard is shown, and otherwise stays
        // at 0.
        EXPECT_NEAR(beardGroup->transform().localPosition().y, shown ? 0.5f : 0.0f, 1e-5f)
            << "beard offsets only with a beard";
    }
    EXPECT_EQ(hats, models);
    // 3 beards: a beard in 3 of 5 draws (expect 36 of 60).
    EXPECT_GT(beards, 20);
    // Totals from 21 to 51 pass. The spread of 60 such draws is about 3.8, so both limits lie more
    // than four times that from 36 and chance alone will hardly ever fail the test.
    EXPECT_LT(beards, 52);
}

// Moving an object under a new parent must leave its world position alone, so its local position
// has to change to make up for the parent's.
TEST_F(LookRandomiser, ReparentOnAwakeKeepsTheWorldPlace) {
    GameObject* target = GameObject::Create("Target");
    target->transform().set_position({5.0f, 0.0f, 0.0f});
    GameObject* g = GameObject::Create("Prop");
    g->transform().set_position({1.0f, 2.0f, 3.0f});
    // Inactive while the component is added and its fields are set, so that Awake runs only at the
    // later SetActive(true) and finds the new parent in place.
    g->SetActive(false);
    auto* reparent = g->AddComponent<ReparentOnAwake>();
    reparent->reparentOnAwake = true;
    reparent->newParent = &target->transform();
    g->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(g->transform().parent(), &target->transform());
    EXPECT_NEAR(g->transform().position().z, 3.0f, 1e-5f);
    // World x stays 1 and the parent stands at x 5, so the local x is 1 - 5 = -4.
    EXPECT_NEAR(g->transform().localPosition().x, -4.0f, 1e-5f);
}
