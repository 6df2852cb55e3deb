// Which hooks the runtime calls: a class's own hooks and those of the classes
// between it and Component are found from its ENGINE_COMPONENT; a class
// without its own ENGINE_COMPONENT counts as having every hook, so its
// overrides are never skipped. And the transform watch: a watched transform
// is reported at its first change (its own or an ancestor's) after its matrix
// was read.
#include <gtest/gtest.h>

#include <functional>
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

// Records its Update and LateUpdate; `act` runs inside its Update.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
    std::function<void()> act;
    void Update() override {
        g_calls.push_back(gameObject().name() + " Update");
        if (act) act();
    }
    void LateUpdate() override { g_calls.push_back(gameObject().name() + " LateUpdate"); }
};

// A routine that runs `act` once, between the Update and the LateUpdate of the next frame.
class Starter : public Component {
    ENGINE_COMPONENT(Starter)
    Routine Run(std::function<void()> act) {
        co_await NextFrame();
        act();
    }
};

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

// A component switched off stays out of the frame's passes; switched on
// again it runs exactly where and when it would have had it never left.
TEST_F(HookTest, AComponentSwitchedOnAgainRunsInItsPlaceFromThatMoment) {
    struct Case {
        const char* what;
        // Switches b on again, in frame 4, from inside a's or d's Update or a routine.
        const char* by;
        std::vector<std::string> frame;  // the calls of that frame
    };
    const std::vector<Case> cases = {
        {"from an earlier component's Update: b's Update runs in that pass",
         "a",
         {"a Update", "b Update", "c Update", "d Update", "a LateUpdate", "b LateUpdate", "c LateUpdate",
          "d LateUpdate"}},
        {"from a later component's Update: b's place has passed, its LateUpdate runs; c and d run once each",
         "d",
         {"a Update", "c Update", "d Update", "a LateUpdate", "b LateUpdate", "c LateUpdate", "d LateUpdate"}},
        {"from a routine between the passes: b's LateUpdate runs that frame",
         "routine",
         {"a Update", "c Update", "d Update", "a LateUpdate", "b LateUpdate", "c LateUpdate", "d LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Recorder*> r;
        for (const char* name : {"a", "b", "c", "d"}) r.push_back(GameObject::Create(name)->AddComponent<Recorder>());
        Starter* starter = GameObject::Create("starter")->AddComponent<Starter>();
        RunFrames(1);
        r[1]->set_enabled(false);
        RunFrames(2);  // off over whole frames
        g_calls.clear();
        bool armed = true;
        auto on = [&] {
            if (armed) r[1]->set_enabled(true);
            armed = false;
        };
        if (std::string(c.by) == "a") r[0]->act = on;
        if (std::string(c.by) == "d") r[3]->act = on;
        if (std::string(c.by) == "routine") starter->StartRoutine(starter->Run(on));
        RunFrames(1);
        EXPECT_EQ(g_calls, c.frame);
        g_calls.clear();
        RunFrames(1);  // and from then on every frame, in order
        const std::vector<std::string> all = {"a Update",     "b Update",     "c Update",     "d Update",
                                              "a LateUpdate", "b LateUpdate", "c LateUpdate", "d LateUpdate"};
        EXPECT_EQ(g_calls, all);
        // Off and on again inside one frame changes nothing; off for good
        // stops it.
        armed = true;
        r[0]->act = nullptr;
        r[3]->act = [&] {
            if (!armed) return;
            armed = false;
            r[2]->set_enabled(false);
            r[2]->set_enabled(true);
            r[0]->set_enabled(false);
        };
        g_calls.clear();
        RunFrames(2);
        const std::vector<std::string> after = {
            "a Update", "b Update", "c Update", "d Update",     "b LateUpdate", "c LateUpdate", "d LateUpdate",
            "b Update", "c Update", "d Update", "b LateUpdate", "c LateUpdate", "d LateUpdate"};
        EXPECT_EQ(g_calls, after);
        for (Recorder* x : r) Destroy(&x->gameObject());
        Destroy(&starter->gameObject());
        RunFrames(1);
        g_calls.clear();
    }
}

// A paused component is left out of every frame pass until it is resumed;
// resumed, it runs from its place on, like a component switched on again.
TEST_F(HookTest, APausedComponentRunsNoFrameHookUntilResumed) {
    std::vector<Recorder*> r;
    for (const char* name : {"a", "b", "c"}) r.push_back(GameObject::Create(name)->AddComponent<Recorder>());
    RunFrames(1);
    const std::vector<std::string> all = {"a Update",     "b Update",     "c Update",
                                          "a LateUpdate", "b LateUpdate", "c LateUpdate"};
    struct Step {
        const char* what;
        std::function<void()> before;  // outside the frame
        std::function<void()> inA;     // inside a's Update
        std::vector<std::string> frame;
    };
    const std::vector<Step> steps = {
        {"b pauses from a's Update: none of its hooks runs from then on",
         nullptr,
         [&] { r[1]->PauseUpdates(); },
         {"a Update", "c Update", "a LateUpdate", "c LateUpdate"}},
        {"it stays out", nullptr, nullptr, {"a Update", "c Update", "a LateUpdate", "c LateUpdate"}},
        {"switched off and on again, it stays paused",
         [&] {
             r[1]->set_enabled(false);
             r[1]->set_enabled(true);
         },
         nullptr,
         {"a Update", "c Update", "a LateUpdate", "c LateUpdate"}},
        {"resumed from a's Update, it runs in that pass", nullptr, [&] { r[1]->ResumeUpdates(); }, all},
        {"paused and resumed before the frame: nothing changes",
         [&] {
             r[2]->PauseUpdates();
             r[2]->ResumeUpdates();
         },
         nullptr, all},
        {"resumed while switched off: it waits for its switch",
         [&] {
             r[0]->PauseUpdates();
             r[0]->set_enabled(false);
             r[0]->ResumeUpdates();
         },
         nullptr,
         {"b Update", "c Update", "b LateUpdate", "c LateUpdate"}},
        {"switched on again", [&] { r[0]->set_enabled(true); }, nullptr, all},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.before) step.before();
        bool armed = true;
        r[0]->act = [&] {
            if (armed && step.inA) step.inA();
            armed = false;
        };
        g_calls.clear();
        RunFrames(1);
        EXPECT_EQ(g_calls, step.frame);
        r[0]->act = nullptr;
    }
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
