// Which hooks the runtime calls: a class's own hooks and those of the classes
// between it and Component are found from its ENGINE_COMPONENT; a class
// without its own ENGINE_COMPONENT counts as having every hook, so its
// overrides are never skipped. And the transform watch: a watched transform
// is reported at its first change (its own or an ancestor's) after its matrix
// was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Plain : public Component {
    ENGINE_COMPONENT(Plain)
};

class Ticking : public Component {
    ENGINE_COMPONENT(Ticking)
    void Update() override { g_calls.push_back(gameObject().name() + " Update"); }
    void OnTriggerStay(Collider&) override {}
};

// Gets Update from Ticking, declares LateUpdate without ENGINE_COMPONENT.
class Unnamed : public Ticking {
public:
    void LateUpdate() override { g_calls.push_back(gameObject().name() + " LateUpdate"); }
};

class Named : public Ticking {
    ENGINE_COMPONENT(Named)
    void FixedUpdate() override { g_calls.push_back(gameObject().name() + " FixedUpdate"); }
};

using HookTest = engine::testing::EngineTest;

std::vector<Transform*> g_reported;
void Record(Transform& t) { g_reported.push_back(&t); }

}  // namespace

TEST_F(HookTest, HooksComeFromTheClassAndItsBasesAndAnUnnamedClassHasThemAll) {
    EXPECT_EQ(GameObject::Create("p")->AddComponent<Plain>()->hooks(), 0u);
    EXPECT_EQ(GameObject::Create("t")->AddComponent<Ticking>()->hooks(), kHookUpdate | kHookTriggerStay);
    EXPECT_EQ(GameObject::Create("n")->AddComponent<Named>()->hooks(),
              kHookUpdate | kHookFixedUpdate | kHookTriggerStay);
    EXPECT_EQ(GameObject::Create("u")->AddComponent<Unnamed>()->hooks(), static_cast<uint32_t>(kHookAll));

    g_calls.clear();
    RunFrames(1, 0.02f);
    const std::vector<std::string> expected = {"n FixedUpdate", "t Update", "n Update", "u Update", "u LateUpdate"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(HookTest, AWatchedTransformIsReportedOncePerChangeAfterItsMatrixWasRead) {
    Transform::WatchHook previous = Transform::watchHook();
    Transform::SetWatchHook(&Record);
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &middle->transform());
    Transform& watched = leaf->transform();
    watched.set_watched(true);
    (void)watched.localToWorldMatrix();
    g_reported.clear();

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    GameObject* other = GameObject::Create("other");
    const std::vector<Case> cases = {
        {"its own move",
         [&] {
             watched.set_localPosition({1, 0, 0});
         }},
        {"a grandparent's turn", [&] { root->transform().set_rotation(Euler(0, 30, 0)); }},
        {"a parent's scale",
         [&] {
             middle->transform().set_localScale({2, 2, 2});
         }},
        {"a new parent, the world pose kept", [&] { middle->transform().SetParent(&other->transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_reported.clear();
        c.change();
        c.change();  // again before the matrix is read: no second report
        ASSERT_EQ(g_reported.size(), 1u);
        EXPECT_EQ(g_reported[0], &watched);
        (void)watched.localToWorldMatrix();
    }
    // An unwatched transform is never reported.
    watched.set_watched(false);
    g_reported.clear();
    other->transform().set_position({0, 5, 0});
    watched.set_localPosition({2, 0, 0});
    EXPECT_TRUE(g_reported.empty());
    Transform::SetWatchHook(previous);
}
