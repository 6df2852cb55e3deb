// The interactable-object base: outline and highlight on aim, the lerp onto a
// target, registration of saved objects, one-time destruction and usability.
#include <gtest/gtest.h>

#include <memory>

#include "ShopFloorFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Counts the hooks the base calls.
class ProbeObject : public InteractableObject {
    ENGINE_COMPONENT(ProbeObject)
    void OnLerpFinished() override { ++lerpsFinished; }
    // The count goes up before the base runs. The base call has to stay: it takes the object out
    // of the registry and requests its destruction, which the registration tests check.
    void OnDestroyed() override {
        ++destroyCalls;
        InteractableObject::OnDestroyed();
    }
    int lerpsFinished = 0;
    int destroyCalls = 0;
};

// Supplies probes to the tests. Make does not call Init: a test sets further fields first, then
// either runs a frame, whose Start calls Init, or calls Init itself.
class InteractableTest : public ShopFloorTest {
protected:
    // An object with an outline renderer (or only a highlight object).
    ProbeObject* Make(bool withRenderer) {
        GameObject* g = GameObject::Create("Probe");
        auto* obj = g->AddComponent<ProbeObject>();
        // Parented to the probe and active from the start, so a test can tell whether Init has
        // hidden it or left it alone.
        GameObject* highlight = GameObject::Create("Highlight", &g->transform());
        obj->highlightObject = highlight;
        if (withRenderer) {
            g->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
            auto* r = g->AddComponent<engine::MeshRenderer>();
            // Kept in the fixture so that a test can compare it with the instance on the renderer
            // and see that the outline is not written to the shared material.
            shared = std::make_shared<engine::Material>();
            r->set_sharedMaterial(shared);
            obj->outlineRenderer = r;
        }
        return obj;
    }
    std::shared_ptr<engine::Material> shared;
};

}  // namespace

TEST_F(InteractableTest, AimingDrivesTheOutlineOfTheRenderersOwnMaterial) {
    ProbeObject* obj = Make(true);
    obj->outlineWidth = 4.0f;
    RunFrames(1);  // Start -> Init
    ASSERT_TRUE(obj->isInitialised);
    ASSERT_TRUE(obj->outlineMaterial);
    EXPECT_NE(obj->outlineMaterial, shared) << "the renderer's own instance";
    EXPECT_FLOAT_EQ(obj->outlineMaterial->GetFloat("_Outline"), 0.0f);
    EXPECT_TRUE(obj->highlightObject->activeSelf()) << "with a renderer the highlight object is left alone at Init";

    obj->OnRaycasted();
    EXPECT_TRUE(obj->isHighlighted);
    EXPECT_FLOAT_EQ(obj->outlineMaterial->GetFloat("_Outline"), 4.0f);
    // The width changes between two calls so that a second write would show as 9 instead of 4. The
    // width is therefore read when highlighting begins, and a later change waits for the next aim.
    obj->outlineWidth = 9.0f;
    obj->OnRaycasted();
    EXPECT_FLOAT_EQ(obj->outlineMaterial->GetFloat("_Outline"), 4.0f) << "nothing while already highlighted";
    obj->OnRaycastEnded();
    EXPECT_FALSE(obj->isHighlighted);
    EXPECT_FLOAT_EQ(obj->outlineMaterial->GetFloat("_Outline"), 0.0f);
    EXPECT_FALSE(obj->highlightObject->activeSelf());
    EXPECT_FALSE(shared->HasProperty("_Outline")) << "the shared material is never touched";

    // A block refuses the aim itself: isHighlighted stays false, so there is no highlight to end
    // later.
    obj->isInteractionBlocked = true;
    obj->OnRaycasted();
    EXPECT_FALSE(obj->isHighlighted);
}

TEST_F(InteractableTest, WithoutARendererOnlyTheHighlightObjectToggles) {
    ProbeObject* obj = Make(false);
    obj->Init();
    EXPECT_FALSE(obj->outlineMaterial);
    EXPECT_FALSE(obj->highlightObject->activeSelf()) << "hidden at Init";
    obj->OnRaycasted();
    EXPECT_TRUE(obj->highlightObject->activeSelf());
    obj->OnRaycastEnded();
    EXPECT_FALSE(obj->highlightObject->activeSelf());
    obj->OnRaycastEnded();  // not highlighted: still fine
    EXPECT_FALSE(obj->isHighlighted);
}

TEST_F(InteractableTest, ALerpEndsExactlyOnAMovingTargetAfterAThirdOfASecond) {
    ProbeObject* obj = Make(false);
    // Start and target differ in position, in yaw (10 against 120 degrees) and in scale, so the
    // final checks show that the lerp drives the three of them.
    obj->transform().SetPositionAndRotation({0, 0, 0}, engine::Euler(0, 10, 0));
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPositionAndRotation({1, 2, 3}, engine::Euler(0, 120, 0));
    target->transform().set_localScale(Vector3(0.5f));
    GameObject* parent = GameObject::Create("Parent");
    // With the parent at x = 0.5, the object's local x has to become -0.5 for its world x to stay
    // 0; keeping the local pose instead would move it to 0.5.
    parent->transform().set_position({0.5f, 0, 0});

    obj->LerpToTarget(&target->transform(), &parent->transform());
    EXPECT_EQ(obj->transform().parent(), &parent->transform());
    EXPECT_NEAR(obj->transform().position().x, 0.0f, 1e-6f) << "world pose kept when re-parented";
    EXPECT_FALSE(obj->IsLerpFinished());
    obj->SetDeactivateAfterLerp();

    int frames = 0;
    const float dt = 1.0f / 60.0f;
    // The cap of 60 frames turns a lerp that does not end into a failed count instead of an
    // endless loop.
    while (!obj->IsLerpFinished() && frames < 60) {
        // The target moves before the frame runs, so the last step still sees its final pose. Over
        // 20 frames it travels 0.4, which is how far a lerp onto the pose it had at the start
        // would miss.
        target->transform().Translate({0, 0, 0.02f}, true);
        RunFrames(1, dt);
        ++frames;
    }
    // One frame adds 3 / 60 = 0.05 to t, so t reaches 1 after 20 frames.
    EXPECT_EQ(frames, 20) << "t grows by 3 per second";
    const Transform& t = obj->transform();
    const Transform& goal = target->transform();
    EXPECT_NEAR(engine::Distance(t.position(), goal.position()), 0.0f, 1e-5f);
    // Two unit quaternions for the same rotation have a dot product of 1 or -1, hence the absolute
    // value.
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), goal.rotation())), 1.0f, 1e-5f);
    EXPECT_NEAR(t.localScale().x, 0.5f, 1e-6f);
    EXPECT_EQ(obj->lerpsFinished, 1);
    EXPECT_FALSE(obj->gameObject().activeSelf()) << "deactivated as asked";
    // The request is used up by the lerp that carried it out, so a later lerp has to ask again.
    EXPECT_FALSE(obj->deactivateAfterLerp);
}

TEST_F(InteractableTest, StoppingOrLosingTheTargetLeavesTheObjectWhereItIs) {
    ProbeObject* obj = Make(false);
    GameObject* target = GameObject::Create("Target");
    target->transform().set_position({3, 0, 0});
    obj->LerpToTarget(&target->transform(), nullptr);
    // Requested so that the active check below proves something: a stopped lerp must drop the
    // deactivation as well as the movement.
    obj->SetDeactivateAfterLerp();
    RunFrames(5);
    obj->StopLerp();
    const Vector3 stopped = obj->transform().position();
    EXPECT_GT(stopped.x, 0.0f);
    RunFrames(30);
    EXPECT_EQ(obj->transform().position(), stopped);
    EXPECT_TRUE(obj->gameObject().activeSelf());
    EXPECT_EQ(obj->lerpsFinished, 0);

    obj->LerpToTarget(&target->transform(), nullptr);
    RunFrames(3);
    engine::Destroy(target);
    const Vector3 before = obj->transform().position();
    RunFrames(30);
    // Losing the target ends the lerp without the finish hook. IsLerpFinished turns true while
    // lerpsFinished stays 0, so code that waits for the hook is not told.
    EXPECT_TRUE(obj->IsLerpFinished());
    EXPECT_EQ(obj->transform().position(), before);
    EXPECT_EQ(obj->lerpsFinished, 0);
}

TEST_F(InteractableTest, SavedObjectsRegisterOnceAtInitAndLeaveWhenDestroyed) {
    ProbeObject* saved = Make(false);
    saved->saveAsObject = true;
    saved->objectType = ObjectType::PersonalStash;
    ProbeObject* untyped = Make(false);
    // The object type is left at its default: saveAsObject alone does not bring an object into the
    // registry.
    untyped->saveAsObject = true;
    RunFrames(1);
    // The frame has already run Init through Start; this second call must not add a second entry.
    saved->Init();
    ASSERT_EQ(Registry().objects.size(), 1u);
    EXPECT_EQ(Registry().objects[0].Get(), saved);

    saved->OnDestroyed();
    // This probe was not registered, so its destruction also covers leaving a list that does not
    // hold the object.
    untyped->OnDestroyed();
    EXPECT_TRUE(Registry().objects.empty());
    EXPECT_TRUE(saved->gameObject().IsDestroyRequested());
    EXPECT_TRUE(untyped->gameObject().IsDestroyRequested());
}

TEST_F(InteractableTest, DestroyingAllObjectsRunsEachObjectsDestructionOnce) {
    // An item shelf that is also saved as a generic object sits in two lists.
    ItemShelf* shelf = Spawn<ItemShelf>(ObjectType::Shelf);
    shelf->saveAsObject = true;
    ShopObjectManager::RegisterObject(shelf);
    ProbeObject* probe = Make(false);
    probe->saveAsObject = true;
    probe->objectType = ObjectType::PersonalStash;
    probe->Init();
    Fill(*CompartmentAt(*shelf, 0), ItemType::BasicCardPack, 3);
    ASSERT_EQ(Registry().objects.size(), 2u);

    ShopObjectManager::DestroyAllObjects();
    EXPECT_EQ(probe->destroyCalls, 1);
    EXPECT_TRUE(Registry().objects.empty());
    EXPECT_TRUE(Registry().itemShelves.empty());
    RunFrames(1);
    int pooledFree = 0;
    // Entries are counted one by one, so an item listed twice would count twice and push the total
    // past 3.
    for (const auto& item : ShopItemPool::Instance()->pooledItems)
        if (item && !item->gameObject().activeSelf()) ++pooledFree;
    EXPECT_EQ(pooledFree, 3) << "the shelf's items went back to the pool exactly once";
}

TEST_F(InteractableTest, UsableOnlyWhileNotMovingBoxedOrBusy) {
    ProbeObject* obj = Make(false);
    auto* box = obj->gameObject().AddComponent<engine::BoxCollider>();
    obj->mainCollider = box;
    obj->Init();
    EXPECT_TRUE(obj->IsUsable());
    EXPECT_TRUE(obj->IsAvailable());

    obj->StartMoving();
    EXPECT_FALSE(obj->IsMoving()) << "not movable";
    obj->isMovable = true;
    // A layer other than the one used during a move, so that EndMoving can be seen to restore the
    // earlier layer.
    obj->gameObject().set_layer(engine::LayerMask::NameToLayer("ShopModel"));
    obj->StartMoving();
    EXPECT_TRUE(obj->IsMoving());
    EXPECT_FALSE(obj->IsUsable());
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(obj->gameObject().layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
    obj->EndMoving();
    EXPECT_TRUE(obj->IsUsable());
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(obj->gameObject().layer(), engine::LayerMask::NameToLayer("ShopModel"));

    obj->BoxUp(false);
    EXPECT_TRUE(obj->IsBoxed());
    EXPECT_FALSE(obj->IsUsable());
    // The flag is cleared by hand so that isBusy is what the last check tests.
    obj->isBoxed = false;
    obj->isBusy = true;
    EXPECT_FALSE(obj->IsUsable());
}
