// Transform: world and local poses, re-parenting, directions and LookAt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

using TransformTest = engine::testing::EngineTest;

// Compares each component separately, with a tolerance for the rounding that rotations bring in.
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
    // The quarter turn about y takes local z to world x, and the scale doubles it: (0, 0, 1)
    // becomes an offset of (2, 0, 0), added to the parent's 10.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    // The way back has to undo the scale as well, giving 1 and not 2.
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

    // Keeping the world pose means that the local pose is worked out anew for the turned parent.
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 3});
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.childCount(), 1);

    b.SetParent(nullptr, true);
    ExpectNear(b.position(), {1, 2, 3});

    b.SetParent(&a, false);  // local values kept, so the world pose moves
    ExpectNear(b.localPosition(), {1, 2, 3});
    // The local (1, 2, 3) turns into (3, 2, -1) and moves by 5 along x, which puts b at about (8,
    // 2, -1).
    ExpectNear(b.position(), a.TransformPoint({1, 2, 3}));
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b", &a)->transform();
    // Would close a loop in the hierarchy. The refusal must leave both existing links as they were
    // and report it in the log.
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
    // The new parent changes only the derived state; the object's own flag stays on, so leaving
    // that parent makes it active again.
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
    // The direction is (0, -1, 1), one down for one ahead, hence 45 degrees.
    t.LookAt(Vector3(1, 0, 2));  // below and ahead: positive pitch looks down
    EXPECT_NEAR(t.eulerAngles().x, 45.0f, 1e-3f);
}

// The world stamp moves after a read only when the world pose may have
// changed: by the transform's own or an ancestor's change, never by a read,
// a sibling's or a child's change.
TEST_F(TransformTest, TheWorldStampMovesOnlyWhenTheWorldPoseMayHaveChanged) {
    // Builds root, middle, leaf, child as one chain, with sibling beside leaf and other in a tree
    // of its own. The stamp under test is leaf's.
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
    // The rows share these objects and run in order, so changes add up: after the "new parent"
    // row, middle hangs under other.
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
        // Taken after a read, so that a change still pending from the row before cannot be counted
        // for this one.
        const uint64_t before = t.worldStamp();
        c.change();
        (void)t.localToWorldMatrix();
        // Compares for difference only; how far the stamp moves, as after two changes in a row, is
        // left open.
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
    // An index past the last child gives null instead of failing.
    EXPECT_EQ(root.GetChild(2), nullptr);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0)->gameObject().name(), "b");
    // The path starts below root and goes by name, so it still works after a has changed its place
    // among the children.
    ASSERT_NE(root.Find("a/deep"), nullptr);
    EXPECT_EQ(root.Find("a/deep")->gameObject().name(), "deep");
    EXPECT_EQ(root.Find("a/none"), nullptr);
}

namespace {

// What inverting the world matrix afresh gives, compared bit for bit.
void ExpectInverseOfCurrentMatrix(const Transform& t, const std::string& step) {
    // Puts the step's name into the failure messages, since one helper checks many transforms and
    // steps.
    SCOPED_TRACE(step);
    const Matrix4x4 fresh = Inverse(t.localToWorldMatrix());
    // All three components are non-zero and different, so an error in any column of the matrix
    // shows up in the result.
    const Vector3 point(0.3f, -1.7f, 2.9f);
    const Vector3 expectedPoint = MultiplyPoint(fresh, point);
    const Vector3 expectedVector = MultiplyVector(fresh, point);
    // Asked before worldToLocalMatrix, so the point query is the first to need the inverse after a
    // change and must itself notice that an older one is out of date.
    const Vector3 gotPoint = t.InverseTransformPoint(point);
    const Vector3 gotVector = t.InverseTransformVector(point);
    EXPECT_EQ(gotPoint, expectedPoint);
    EXPECT_EQ(gotVector, expectedVector);
    EXPECT_EQ(t.worldToLocalMatrix(), fresh);
}

}  // namespace

TEST_F(TransformTest, TheInverseWorldMatrixFollowsEveryChangeOfTheTransformAndItsAncestors) {
    Transform& top = GameObject::Create("top")->transform();
    Transform& middle = GameObject::Create("middle", &top)->transform();
    Transform& leaf = GameObject::Create("leaf", &middle)->transform();
    Transform& other = GameObject::Create("other")->transform();
    leaf.set_localPosition({1, 2, 3});
    other.set_position({-4, 0, 7});
    // The steps build on one another; each starts from the pose and parents that the one before
    // left.
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"at first", [] {}},
        {"asked again, nothing changed", [] {}},
        {"leaf moved",
         [&] {
             leaf.set_localPosition({0.5f, 0, -2});
         }},
        {"leaf turned", [&] { leaf.set_localRotation(Euler(10, 20, 30)); }},
        {"leaf scaled",
         [&] {
             leaf.set_localScale({2, 0.5f, 1});
         }},
        {"middle moved",
         [&] {
             middle.set_localPosition({3, 0, 0});
         }},
        {"top turned", [&] { top.set_rotation(Euler(0, 90, 0)); }},
        {"top scaled",
         [&] {
             top.set_localScale({1.5f, 1.5f, 1.5f});
         }},
        {"leaf put under the other", [&] { leaf.SetParent(&other, false); }},
        {"the other moved",
         [&] {
             other.set_position({8, 1, 1});
         }},
        {"leaf back under middle, world pose kept", [&] { leaf.SetParent(&middle, true); }},
        {"middle moved back and forth",
         [&] {
             // The query between the two moves makes an inverse for x = 4. Moving back to 3 must
             // not leave that one in use.
             middle.set_localPosition({4, 0, 0});
             (void)leaf.InverseTransformPoint({0, 0, 0});
             middle.set_localPosition({3, 0, 0});
         }},
    };
    for (const auto& s : steps) {
        s.change();
        // All three are checked after each step, including those the step did not touch: their
        // answers must stay right as well.
        ExpectInverseOfCurrentMatrix(leaf, s.step);
        ExpectInverseOfCurrentMatrix(middle, s.step);
        ExpectInverseOfCurrentMatrix(other, s.step);
    }
}

TEST_F(TransformTest, ManyTransformsAndReplacedOnesEachGetTheirOwnInverse) {
    // More transforms than are kept, asked in turns, each moved between turns;
    // and transforms destroyed and made again (a new one may take an old one's
    // place in memory) at other poses.
    std::vector<Transform*> all;
    for (int i = 0; i < 300; ++i) {
        Transform& t = GameObject::Create("t" + std::to_string(i))->transform();
        // x equals the index, so no two transforms share a position and an inverse taken from a
        // neighbour would be noticed.
        t.set_position({float(i), float(i % 7), -float(i % 13)});
        t.set_rotation(Euler(0, float(i * 11 % 360), 0));
        all.push_back(&t);
    }
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < all.size(); ++i) {
            // Picks a different third in each round: transform 1 has its turn in round 2 and gets
            // an x scale of 3. The others are asked again unchanged.
            if ((i + round) % 3 == 0) all[i]->set_localScale({1.0f + float(round), 1, 1});
            ExpectInverseOfCurrentMatrix(*all[i],
                                         "round " + std::to_string(round) + ", transform " + std::to_string(i));
        }
    for (int again = 0; again < 20; ++again) {
        // Has the inverses asked for just before the objects go, so that something stale could be
        // found by their successors.
        for (Transform* t : all) (void)t->InverseTransformPoint({1, 1, 1});
        for (size_t i = 0; i < 20; ++i) Destroy(&all[i]->gameObject());
        // Destruction waits for the end of the frame, so without this the new objects could not
        // take over the old places.
        RunFrames(1);
        for (size_t i = 0; i < 20; ++i) {
            Transform& t = GameObject::Create("new")->transform();
            // The position depends on both counters, so a new transform never repeats the pose of
            // the one it replaces from an earlier pass.
            t.set_position({float(again), float(i), 3});
            t.set_localScale({0.5f, 2, 1 + float(again)});
            // Replaces the pointer to the destroyed transform, since the next pass goes through
            // the whole list again.
            all[i] = &t;
            ExpectInverseOfCurrentMatrix(t, "made again " + std::to_string(again) + ", " + std::to_string(i));
        }
    }
}

TEST_F(TransformTest, PoseAndScaleInOneChangeLeaveWhatTheThreeSettersLeave) {
    // A scale of zero marks the row without a parent; the loop tests for it and creates none. The
    // last row combines a turn with uneven scale, where converting a world pose to a local one
    // involves the most arithmetic.
    const struct {
        const char* parentCase;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    } parents[] = {
        {"no parent", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"moved parent", {3, -1, 2}, {0, 0, 0}, {1, 1, 1}},
        {"turned scaled parent", {1, 2, 3}, {15, 70, -20}, {0.5f, 2, 1.25f}},
    };
    const Vector3 position(0.7f, 1.9f, -3.3f);
    const Quaternion rotation = Euler(33, -12, 80);
    const Vector3 scale(1.5f, 0.75f, 2);
    for (const auto& c : parents) {
        SCOPED_TRACE(c.parentCase);
        Transform* parent = nullptr;
        if (c.scale != Vector3(0, 0, 0)) {
            parent = &GameObject::Create("parent")->transform();
            parent->set_position(c.position);
            parent->set_rotation(Euler(c.euler));
            parent->set_localScale(c.scale);
        }
        // Both hang under the same parent, so the same world pose must give the same local values.
        Transform& bySetters = GameObject::Create("a", parent)->transform();
        Transform& together = GameObject::Create("b", parent)->transform();
        Transform& child = GameObject::Create("child", &together)->transform();
        (void)child.localToWorldMatrix();
        bySetters.set_position(position);
        bySetters.set_rotation(rotation);
        bySetters.set_localScale(scale);
        // Read after the child's matrix was asked for, so that a later difference comes from the
        // combined call on its parent alone.
        const uint64_t stampBefore = child.worldStamp();
        // Position and rotation are world values here, matching set_position and set_rotation
        // above, while the scale is local.
        together.SetPositionRotationAndLocalScale(position, rotation, scale);
        // Exact equality without a tolerance: the combined call has to give the very same numbers
        // as the three setters, not just close ones.
        EXPECT_EQ(together.localPosition(), bySetters.localPosition());
        EXPECT_EQ(together.localRotation(), bySetters.localRotation());
        EXPECT_EQ(together.localScale(), bySetters.localScale());
        EXPECT_EQ(together.localToWorldMatrix(), bySetters.localToWorldMatrix());
        EXPECT_NE(child.worldStamp(), stampBefore);  // what hangs below follows
    }
}
