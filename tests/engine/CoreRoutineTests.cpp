// Timed routines: waits, stopping, and lifetime tied to the owner.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Has no behaviour of its own. It owns the routines, and its type name is looked for in the log
// when one of them throws.
class Host : public Component {
    ENGINE_COMPONENT(Host)
};

// Written by routines through a raw pointer, so it must live as long as they can still run. A
// resumedFrame of -1 means the wait never ended.
struct Probe {
    int started = 0;
    int resumed = 0;
    int64_t resumedFrame = -1;
};

// Takes a function that makes the awaiter, so the wait is created inside the running routine and
// not when the table row is set up. As a by-value parameter it is kept in the coroutine's own
// state across the suspension.
Routine WaitThenMark(Probe* p, std::function<WaitSecondsAwaiter()> wait) {
    ++p->started;
    co_await wait();
    ++p->resumed;
    p->resumedFrame = Time::frameCount();
}

Routine NextFrameThenMark(Probe* p) {
    ++p->started;
    co_await NextFrame();
    ++p->resumed;
    p->resumedFrame = Time::frameCount();
}

// Takes the flag by pointer so that the test can flip it while the routine is suspended.
Routine UntilThenMark(Probe* p, bool* flag) {
    ++p->started;
    co_await WaitUntil([flag] { return *flag; });
    ++p->resumed;
    p->resumedFrame = Time::frameCount();
}

class RoutineTest : public engine::testing::EngineTest {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

// One row: make builds the routine, afterStart may disturb it before the first frame, and the last
// two fields say whether and when it must resume.
struct WaitCase {
    const char* name;
    float timeScale;
    std::function<Routine(Probe*)> make;
    std::function<void(Host*, RoutineHandle)> afterStart;  // may be empty
    int framesToRun;
    int expectResumed;
    int64_t expectFrame;  // -1 = don't care
};

}  // namespace

TEST_F(RoutineTest, WaitTable) {
    // Frames of 0.1 s each; the routine starts before frame 1.
    std::vector<WaitCase> cases = {
        {"scaled wait at time scale 1 ends in the first frame whose summed time reaches it", 1.0f,
         [](Probe* p) { return WaitThenMark(p, [] { return Wait(0.45); }); }, nullptr, 10, 1, 5},
        {"scaled wait at time scale 0 never ends", 0.0f,
         [](Probe* p) { return WaitThenMark(p, [] { return Wait(0.05); }); }, nullptr, 50, 0, -1},
        {"a tiny scaled wait ends next frame", 1.0f,
         [](Probe* p) { return WaitThenMark(p, [] { return Wait(0.0001); }); }, nullptr, 3, 1, 1},
        {"real-time wait ends at time scale 0", 0.0f,
         [](Probe* p) { return WaitThenMark(p, [] { return WaitRealtime(0.25); }); }, nullptr, 10, 1, 3},
        {"next frame", 1.0f, [](Probe* p) { return NextFrameThenMark(p); }, nullptr, 3, 1, 1},
        {"stop by handle", 1.0f, [](Probe* p) { return WaitThenMark(p, [] { return Wait(0.2); }); },
         [](Host* h, RoutineHandle r) { h->StopRoutine(r); }, 10, 0, -1},
        {"owner deactivated stops it for good", 1.0f,
         [](Probe* p) { return WaitThenMark(p, [] { return Wait(0.2); }); },
         [](Host* h, RoutineHandle) {
             // Off and on again before any frame runs. The owner is active for all ten frames, so
             // a routine that was merely paused would resume and fail the row.
             h->gameObject().SetActive(false);
             h->gameObject().SetActive(true);
         },
         10, 0, -1},
        {"owner component disabled keeps it running", 1.0f,
         [](Probe* p) { return WaitThenMark(p, [] { return Wait(0.2); }); },
         [](Host* h, RoutineHandle) { h->set_enabled(false); }, 10, 1, 2},
        {"owner destroyed stops it", 1.0f, [](Probe* p) { return WaitThenMark(p, [] { return Wait(0.2); }); },
         [](Host* h, RoutineHandle) { Destroy(&h->gameObject()); }, 10, 0, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Shutdown();
        Runtime::Create();
        // Set after the restart and before the routine starts, so the whole wait runs under the
        // row's scale.
        Time::set_timeScale(c.timeScale);
        Probe probe;
        Host* h = MakeHost();
        RoutineHandle handle = h->StartRoutine(c.make(&probe));
        EXPECT_EQ(probe.started, 1) << "first part runs at once";
        if (c.afterStart) c.afterStart(h, handle);
        // With steps of 0.1 s, a wait of 0.45 is first reached at 0.5 in frame 5, a real-time wait
        // of 0.25 at 0.3 in frame 3, and a wait of 0.2 in frame 2.
        RunFrames(c.framesToRun, 0.1f);
        EXPECT_EQ(probe.resumed, c.expectResumed);
        if (c.expectFrame >= 0) {
            EXPECT_EQ(probe.resumedFrame, c.expectFrame);
        }
    }
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    Probe probe;
    // Already true at the start, yet the routine must suspend: the condition is first asked in the
    // next frame.
    bool flag = true;
    MakeHost()->StartRoutine(UntilThenMark(&probe, &flag));
    EXPECT_EQ(probe.resumed, 0);
    RunFrames(1);
    EXPECT_EQ(probe.resumed, 1);

    Probe later;
    bool off = false;
    MakeHost()->StartRoutine(UntilThenMark(&later, &off));
    RunFrames(5);
    EXPECT_EQ(later.resumed, 0);
    off = true;
    RunFrames(1);
    EXPECT_EQ(later.resumed, 1);
}

TEST_F(RoutineTest, ChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> order;
    // A coroutine lambda reads its captures from the closure object, so both closures are named
    // locals that outlive the frames below.
    auto child = [&order]() -> Routine {
        order.push_back("child start");
        co_await Wait(0.2);
        order.push_back("child end");
    };
    auto parent = [&order, &child]() -> Routine {
        order.push_back("parent start");
        // Starts the child at once: "child start" is logged before StartRoutine returns.
        co_await child();
        order.push_back("parent end");
    };
    MakeHost()->StartRoutine(parent());
    EXPECT_EQ(order, (std::vector<std::string>{"parent start", "child start"}));
    RunFrames(5, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    // Both parent and child must be gone from the runtime once they have ended.
    EXPECT_EQ(Runtime::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterUpdates) {
    struct Counter : Component {
        ENGINE_COMPONENT(Counter)
        void Update() override { ++updates; }
        int updates = 0;
    };
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    // Brings the counter to one update in frame 1, before the routine starts.
    RunFrames(1);
    int seenUpdates = -1;
    int64_t seenFrame = -1;
    auto r = [&]() -> Routine {
        // Resumes in frame 2; the wait for the end of the frame then finishes in that same frame.
        co_await NextFrame();
        co_await EndOfFrame();
        seenUpdates = counter->updates;
        seenFrame = Time::frameCount();
    };
    counter->StartRoutine(r());
    RunFrames(1);
    EXPECT_EQ(seenFrame, 2);
    // Resuming ahead of the frame's updates would have seen 1 here.
    EXPECT_EQ(seenUpdates, 2);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    Probe probe;
    Host* h = MakeHost();
    h->StartRoutine(bad());
    // Shares the owner with the failing routine and ends its wait in the same first frame, so it
    // shows that the error stays confined to the other one.
    h->StartRoutine(WaitThenMark(&probe, [] { return Wait(0.05); }));
    RunFrames(3, 0.1f);
    EXPECT_TRUE(log().Contains("routine failed"));
    EXPECT_TRUE(log().Contains("Host"));
    EXPECT_EQ(probe.resumed, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Host* h = MakeHost();
    h->gameObject().SetActive(false);
    Probe probe;
    // Calling the coroutine function only creates it; the body begins inside StartRoutine. A
    // refused start therefore leaves started at 0 and returns an empty handle.
    RoutineHandle handle = h->StartRoutine(NextFrameThenMark(&probe));
    EXPECT_FALSE(handle);
    EXPECT_EQ(probe.started, 0);
    EXPECT_TRUE(log().Contains("inactive"));
}
