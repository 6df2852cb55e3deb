// Component lifecycle order, destruction, activation and scene loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Shared by the whole table and all tests here: Recorder hooks append "tag.Hook" and test bodies
// add their own markers, so one list shows how engine calls and test steps interleave. It is a
// global and outlives the runtime, hence the explicit clears.
std::vector<std::string> g_calls;

// Logs a hook first and runs the optional handler second, so whatever the handler causes appears
// after the hook's own entry.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override {
        g_calls.push_back(tag_ + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override {
        g_calls.push_back(tag_ + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    // Opt-in, because the number of fixed steps depends on the frame length and would otherwise
    // disturb exact comparisons of the log.
    void FixedUpdate() override {
        if (recordFixed) g_calls.push_back(tag_ + ".FixedUpdate");
    }
    void OnDisable() override {
        g_calls.push_back(tag_ + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

    // Empty unless a test sets them. Calling an empty std::function throws, which is why the hooks
    // test them first.
    std::function<void(Recorder&)> onAwake, onUpdate, onDisable;
    bool recordFixed = false;
    // Also read directly by the scene load test, to tell which recorders a search found.
    std::string tag_;
};

// The text "boom" must reach the log behind the type and hook name, which the exception test
// matches word for word.
class Thrower : public Component {
    ENGINE_COMPONENT(Thrower)
    void Update() override { throw std::runtime_error("boom"); }
};

// Frame is public because the table's lambdas call it through a LifecycleTest&, which the derived
// test class could not do with a protected member.
class LifecycleTest : public engine::testing::EngineTest {
public:
    // dt below the fixed step so that no FixedUpdate clutters the order.
    void Frame() { RunFrames(1, 0.01f); }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so entries left by the previous test do not leak into
        // this one.
        g_calls.clear();
    }
};

using Calls = std::vector<std::string>;

// One scripted scenario. The whole log must equal expected, so an extra call fails a row just as a
// missing one does.
struct LifecycleCase {
    const char* name;
    std::function<void(LifecycleTest&)> act;
    Calls expected;
};

}  // namespace

TEST_F(LifecycleTest, OrderTable) {
    std::vector<LifecycleCase> cases = {
        {"add to active object: Awake, OnEnable at once; Start before the first Update",
         [](LifecycleTest& t) {
             GameObject::Create("a")->AddComponent<Recorder>("a");
             // Separates what AddComponent itself triggered from what the frame triggered.
             g_calls.push_back("|");
             t.Frame();
         },
         {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate"}},
        {"add to inactive object: nothing until it is activated",
         [](LifecycleTest& t) {
             GameObject* g = GameObject::Create("a");
             // Must come before AddComponent: on an active object Awake would run at once, as in
             // the row above.
             g->SetActive(false);
             g->AddComponent<Recorder>("a");
             t.Frame();
             // The expected list starts with this marker, which proves that the frame run while
             // inactive logged nothing.
             g_calls.push_back("|");
             g->SetActive(true);
             t.Frame();
         },
         {"|", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"deactivate and reactivate: OnDisable, then OnEnable; Start only once",
         [](LifecycleTest& t) {
             GameObject* g = GameObject::Create("a");
             g->AddComponent<Recorder>("a");
             t.Frame();
             // Drops the first Start along with the rest, so a Start in the remaining log could
             // only be a second one.
             g_calls.clear();
             g->SetActive(false);
             t.Frame();
             g->SetActive(true);
             t.Frame();
         },
         {"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}},
        {"parent deactivation reaches children; disabled component gets no Update",
         [](LifecycleTest& t) {
             GameObject* p = GameObject::Create("p");
             GameObject* c = GameObject::Create("c", &p->transform());
             c->AddComponent<Recorder>("c");
             auto* r2 = c->AddComponent<Recorder>("d");
             // Disabled before the log is cleared, so its OnDisable is dropped here. Deactivating
             // the parent must then add an entry for c only, since d is already disabled.
             r2->set_enabled(false);
             g_calls.clear();
             p->SetActive(false);
             t.Frame();
             // The child's own flag stays true; only the state derived from its ancestors turns
             // false.
             EXPECT_TRUE(c->activeSelf());
             EXPECT_FALSE(c->activeInHierarchy());
         },
         {"c.OnDisable"}},
        {"destroy: deferred to the end of the frame, children first, OnDisable then OnDestroy",
         [](LifecycleTest& t) {
             GameObject* p = GameObject::Create("p");
             p->AddComponent<Recorder>("p");
             GameObject* c = GameObject::Create("c", &p->transform());
             c->AddComponent<Recorder>("c");
             t.Frame();
             g_calls.clear();
             // Taken while the object is alive, because p itself may no longer be used once the
             // frame has carried out the destruction.
             Ref<GameObject> ref(p);
             Destroy(p);
             Destroy(p);  // twice in one frame is harmless
             // First in the expected list: neither call to Destroy runs a hook on the spot.
             g_calls.push_back("|");
             t.Frame();
             Destroy(ref);  // and so is destroying what is already gone
             t.Frame();
         },
         {"|", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}},
        {"destroy inside Awake suppresses OnEnable and Start",
         [](LifecycleTest& t) {
             // Destroys its object after the base class has logged Awake. OnEnable never ran, so
             // no OnDisable is expected either, while OnDestroy still pairs with Awake.
             struct SelfDestroyer : Recorder {
                 using Recorder::Recorder;
                 void Awake() override {
                     Recorder::Awake();
                     Destroy(&gameObject());
                 }
             };
             GameObject::Create("a")->AddComponent<SelfDestroyer>("a");
             t.Frame();
         },
         {"a.Awake", "a.OnDestroy"}},
        {"add during an update: Awake and OnEnable at once, Start and Update next frame",
         [](LifecycleTest& t) {
             GameObject* g = GameObject::Create("a");
             auto* r = g->AddComponent<Recorder>("a");
             t.Frame();
             g_calls.clear();
             // Runs while the engine is going through its updates. The handler clears itself so
             // that only one "b" is added.
             r->onUpdate = [](Recorder& self) {
                 self.onUpdate = nullptr;
                 self.gameObject().AddComponent<Recorder>("b");
             };
             // In this frame b gets Awake and OnEnable but not even a LateUpdate.
             t.Frame();
             g_calls.push_back("|");
             // Here b.Start comes before a.Update: waiting Starts run ahead of the frame's
             // updates, not just ahead of the component's own.
             t.Frame();
         },
         {"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "|", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
          "b.LateUpdate"}},
        {"deactivating from inside its own OnDisable is a no-op",
         [](LifecycleTest& t) {
             GameObject* g = GameObject::Create("a");
             auto* r = g->AddComponent<Recorder>("a");
             // Turns the object on and off again in the middle of its deactivation. One OnDisable
             // in the log means that neither call ran hooks again, which would also have
             // re-entered this handler.
             r->onDisable = [](Recorder& self) {
                 self.gameObject().SetActive(true);
                 self.gameObject().SetActive(false);
             };
             g_calls.clear();
             g->SetActive(false);
             t.Frame();
             EXPECT_FALSE(g->activeSelf());
         },
         {"a.OnDisable"}},
    };

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Shutdown();
        Runtime::Create();
        // Each row gets a new runtime, so no objects carry over. Clearing after the restart also
        // drops anything logged while the old runtime went down.
        g_calls.clear();
        c.act(*this);
        EXPECT_EQ(g_calls, c.expected);
    }
}

TEST_F(LifecycleTest, SceneLoadCreatesAllObjectsBeforeAwakeThenCallbacksThenStart) {
    // Filled from inside a's Awake, which holds a reference to it, so it has to outlive the load.
    std::string foundInAwake;
    SceneManager::RegisterScene("Level", [&](Scene&) {
        auto* a = GameObject::Create("A")->AddComponent<Recorder>("a");
        // Setting the handler after AddComponent works only because Awake is held back while the
        // builder runs. On a live object Awake would already have passed.
        a->onAwake = [&](Recorder&) {
            for (auto* r : FindObjectsOfType<Recorder>()) foundInAwake += r->tag_;
        };
        GameObject::Create("B")->AddComponent<Recorder>("b");
    });
    SceneManager::AddSceneLoadedCallback([](const std::string& name) { g_calls.push_back("loaded:" + name); });
    // Belongs to the scene being left; its OnDisable and OnDestroy must come before the first
    // Awake of the new scene.
    GameObject::Create("old")->AddComponent<Recorder>("old");
    Frame();
    g_calls.clear();

    SceneManager::LoadScene("Level");
    Frame();

    // A result of "ab" shows that B existed when A awoke, although the builder creates it later.
    EXPECT_EQ(foundInAwake, "ab");
    // Awake and OnEnable run as a pair per object, whereas Start runs for both objects before
    // either gets its Update.
    EXPECT_EQ(g_calls,
              (Calls{"old.OnDisable", "old.OnDestroy", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded:Level",
                     "a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

TEST_F(LifecycleTest, LoadInsideAFrameSwitchesAtItsEndAndPersistentObjectsSurvive) {
    SceneManager::RegisterScene("One", [](Scene&) { GameObject::Create("one"); });
    SceneManager::RegisterScene("Two", [](Scene&) { GameObject::Create("two"); });
    // Called outside a frame, so the switch happens at once and the keeper is created with "One"
    // active.
    SceneManager::LoadScene("One");
    GameObject* keeper = GameObject::Create("keeper");
    auto* r = keeper->AddComponent<Recorder>("k");
    DontDestroyOnLoad(keeper);
    Frame();
    r->onUpdate = [](Recorder& self) {
        self.onUpdate = nullptr;
        SceneManager::LoadScene("Two");
        // Logged right after the request, to show that the active scene is unchanged until the
        // frame ends.
        g_calls.push_back("still:" + SceneManager::GetActiveScene().name());
    };
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    // Searched for rather than compared as a whole, because the log also holds the keeper's own
    // hooks.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "still:One"), g_calls.end());
    Ref<GameObject> kept(keeper);
    EXPECT_TRUE(kept);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "k.OnDestroy"), 0);
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressThenIsDone) {
    SceneManager::RegisterScene("Shop", [](Scene&) { GameObject::Create("counter"); });
    auto op = SceneManager::LoadSceneAsync("Shop");
    std::vector<float> progress;
    int frames = 0;
    // The limit of ten frames makes a load that never finishes fail the test instead of hanging
    // it.
    while (!op->isDone() && frames < 10) {
        Frame();
        progress.push_back(op->progress());
        ++frames;
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(progress.size(), 2u);
    // The last sample belongs to the frame that finished the load, so the one before it shows
    // progress waiting at 0.9. With three samples that is index 1.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Shop");

    // An unknown name still gives a usable operation that is already done, so a loop like the one
    // above would end at once. The failure shows in the log.
    auto bad = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(log().Contains("Nowhere"));
}

TEST_F(LifecycleTest, RefReadsNullAtOnceAndNeverAliasesANewObject) {
    GameObject* g = GameObject::Create("a");
    auto* r = g->AddComponent<Recorder>("a");
    Ref<GameObject> ref(g);
    Ref<Recorder> cref(r);
    // A reference converted to the base type must follow the same object and read null together
    // with the others.
    Ref<Component> base = cref;
    ASSERT_TRUE(ref && cref && base);
    Destroy(g);
    // No frame has run yet: references read null from the call to Destroy on, although the hooks
    // wait for the end of the frame.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_FALSE(base);
    EXPECT_EQ(ref.Get(), nullptr);
    Frame();
    // A reference that remembered only a place would now see one of these new objects.
    for (int i = 0; i < 16; ++i) GameObject::Create("b" + std::to_string(i));  // reuse freed slots
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    // The new objects carry no Recorder, so a hit could only be the destroyed one.
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedWithTheTypeNameAndTheFrameGoesOn) {
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("a")->AddComponent<Recorder>("a");
    Frame();
    Frame();
    // One entry per frame: a component that throws is not switched off and is called again in the
    // next frame.
    EXPECT_EQ(log().Count("Exception in Thrower.Update: boom"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.Update"), 2);
}

TEST_F(LifecycleTest, UpdateOrderFollowsExecutionOrderThenCreation) {
    // Late and Early override only the order, so their log entries look like those of a plain
    // Recorder.
    struct Late : Recorder {
        using Recorder::Recorder;
        int ExecutionOrder() const override { return 10; }
    };
    struct Early : Recorder {
        using Recorder::Recorder;
        int ExecutionOrder() const override { return -10; }
    };
    // Created in an order that differs from the expected one. The two plain recorders share the
    // default order, so creation decides between them.
    GameObject::Create("1")->AddComponent<Late>("late");
    GameObject::Create("2")->AddComponent<Recorder>("mid1");
    GameObject::Create("3")->AddComponent<Early>("early");
    GameObject::Create("4")->AddComponent<Recorder>("mid2");
    Frame();
    g_calls.clear();
    Frame();
    Calls updates;
    for (auto& c : g_calls)
        if (c.ends_with(".Update")) updates.push_back(c);
    EXPECT_EQ(updates, (Calls{"early.Update", "mid1.Update", "mid2.Update", "late.Update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    GameObject::Create("a")->AddComponent<Recorder>("a")->recordFixed = true;
    // Gets Awake and Start out of the way. Its 0.01 s plus the next 0.1 s make 0.11 s, which holds
    // five steps of 0.02 with half a step to spare.
    Frame();
    g_calls.clear();
    RunFrames(1, 0.1f);  // five fixed steps of 0.02
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate"), 5);
    Time::set_timeScale(0);
    g_calls.clear();
    // At time scale 0 no scaled time builds up, so no fixed step comes due, but Update still runs
    // once per frame.
    RunFrames(3, 0.1f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.Update"), 3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(LifecycleTest, DeltaTimeIsCappedByMaximumDeltaTime) {
    RunFrames(1, 2.0f);
    // A frame of 2 s counts as a third of a second in scaled time, while the unscaled value
    // reports its full length.
    EXPECT_NEAR(Time::deltaTime(), 0.3333333f, 1e-6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(LifecycleTest, ApplicationQuitRunsQuitHooksAtTheEndOfTheFrame) {
    struct Quitter : Component {
        ENGINE_COMPONENT(Quitter)
        void OnApplicationQuit() override { ++quits; }
        int quits = 0;
    };
    auto* q = GameObject::Create("q")->AddComponent<Quitter>();
    Runtime::Get().RequestQuit();
    // The request alone runs nothing; the hook waits for the end of the frame and then runs
    // exactly once.
    EXPECT_EQ(q->quits, 0);
    Frame();
    EXPECT_EQ(q->quits, 1);
    EXPECT_TRUE(Runtime::Get().QuitRequested());
}

TEST_F(LifecycleTest, PrefsSetDuringAFrameSurviveARestartOfTheRuntime) {
    struct Saver : Component {
        ENGINE_COMPONENT(Saver)
        void Update() override { Prefs::SetInt("QualityLevel", 2); }
    };
    GameObject::Create("s")->AddComponent<Saver>();
    // The test never asks for a save, so the value must reach storage through the frame or the
    // shutdown.
    Frame();
    Runtime::Shutdown();
    Prefs::Unload();  // a new process starts with nothing in memory
    Runtime::Create();
    Prefs::Load();
    // The fallback of -1 differs from the stored 2, so a lost value cannot pass for a kept one.
    EXPECT_EQ(Prefs::GetInt("QualityLevel", -1), 2);
}

TEST_F(LifecycleTest, ObjectsABuilderMakesPersistentAreAwokenWithTheRestOfTheScene) {
    SceneManager::RegisterScene("WithManagers", [](Scene&) {
        GameObject* early = GameObject::Create("early");
        early->AddComponent<Recorder>("early");
        DontDestroyOnLoad(early);  // after its components were added
        GameObject* late = GameObject::Create("late");
        DontDestroyOnLoad(late);  // before
        late->AddComponent<Recorder>("late");
        GameObject::Create("plain")->AddComponent<Recorder>("plain");
        // The builder's last step. As the first expected entry it proves that no Awake ran during
        // the build, whichever way round the object was made persistent.
        g_calls.push_back("built");
    });
    SceneManager::LoadScene("WithManagers");
    // Checked without running a frame: outside a frame LoadScene finishes before it returns.
    EXPECT_EQ(g_calls, (Calls{"built", "early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable", "plain.Awake",
                              "plain.OnEnable"}));
    Frame();
    // Exactly one update each: becoming persistent must neither drop a component from the update
    // list nor enter it twice.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "early.Update"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.Update"), 1);
}
