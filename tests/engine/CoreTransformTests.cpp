// Transform: world and local poses, re-parenting, directions and LookAt.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

using TransformTest = engine::testing::EngineTest;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TransformTest, ChildWorldPoseFollowsParentTranslationRotationAndScale) {
    Transform& parent = GameObject::Create("p")->transform();
    Transform& child = GameObject::Create("c", &parent)->transform();
    parent.set_position({10, 0, 0});
    parent.set_rotation(Euler(0, 90, 0));
    parent.set_localScale({2, 2, 2});
    child.set_localPosition({0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});

    parent.set_position({0, 0, 0});  // the cached matrix must follow
    ExpectNear(child.position(), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    Transform& a = GameObject::Create("a")->transform();
    a.set_position({5, 0, 0});
    a.set_rotation(Euler(0, 90, 0));
    Transform& b = GameObject::Create("b")->transform();
    b.set_position({1, 2, 3});

    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 3});
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.childCount(), 1);

    b.SetParent(nullptr, true);
    ExpectNear(b.position(), {1, 2, 3});

    b.SetParent(&a, false);  // local values kept, so the world pose moves
    ExpectNear(b.localPosition(), {1, 2, 3});
    ExpectNear(b.position(), a.TransformPoint({1, 2, 3}));
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b", &a)->transform();
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(log().Contains("descendant"));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* g = GameObject::Create("g");
    g->transform().SetParent(&hidden->transform());
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
    g->transform().SetParent(nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = GameObject::Create("t")->transform();
    t.set_position({1, 1, 1});
    t.LookAt(Vector3(1, 1, 5));
    ExpectNear(t.forward(), {0, 0, 1});
    t.LookAt(Vector3(4, 1, 1));
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.up(), {0, 1, 0});
    t.LookAt(Vector3(1, 0, 2));  // below and ahead: positive pitch looks down
    EXPECT_NEAR(t.eulerAngles().x, 45.0f, 1e-3f);
}

// The world stamp moves after a read only when the world pose may have
// changed: by the transform's own or an ancestor's change, never by a read,
// a sibling's or a child's change.
TEST_F(TransformTest, TheWorldStampMovesOnlyWhenTheWorldPoseMayHaveChanged) {
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &middle->transform());
    GameObject* sibling = GameObject::Create("sibling", &middle->transform());
    GameObject* child = GameObject::Create("child", &leaf->transform());
    GameObject* other = GameObject::Create("other");
    Transform& t = leaf->transform();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"a read", [&] { (void)t.position(); }, false},
        {"a sibling moves",
         [&] {
             sibling->transform().set_localPosition({1, 0, 0});
         },
         false},
        {"a child moves",
         [&] {
             child->transform().set_localPosition({1, 0, 0});
         },
         false},
        {"an unrelated object moves",
         [&] {
             other->transform().set_position({3, 0, 0});
         },
         false},
        {"its own move",
         [&] {
             t.set_localPosition({0, 1, 0});
         },
         true},
        {"its own scale",
         [&] {
             t.set_localScale({2, 2, 2});
         },
         true},
        {"a grandparent's turn", [&] { root->transform().set_rotation(Euler(0, 30, 0)); }, true},
        {"a new parent", [&] { middle->transform().SetParent(&other->transform()); }, true},
        {"two changes before a read",
         [&] {
             t.set_localPosition({0, 2, 0});
             middle->transform().set_localPosition({0, 0, 1});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)t.localToWorldMatrix();
        const uint64_t before = t.worldStamp();
        c.change();
        (void)t.localToWorldMatrix();
        EXPECT_EQ(t.worldStamp() != before, c.moves);
    }
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanBeFoundByPath) {
    Transform& root = GameObject::Create("root")->transform();
    Transform& a = GameObject::Create("a", &root)->transform();
    GameObject::Create("b", &root);
    GameObject::Create("deep", &a);
    EXPECT_EQ(root.GetChild(0)->gameObject().name(), "a");
    EXPECT_EQ(root.GetChild(1)->gameObject().name(), "b");
    EXPECT_EQ(root.GetChild(2), nullptr);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0)->gameObject().name(), "b");
    ASSERT_NE(root.Find("a/deep"), nullptr);
    EXPECT_EQ(root.Find("a/deep")->gameObject().name(), "deep");
    EXPECT_EQ(root.Find("a/none"), nullptr);
}
