// Tweens: timing (scaled, unscaled, delay, loops), ending (complete, kill,
// destroyed targets), callback order and tweens made from callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Plays tweens through the engine's real frame loop and compares values, callbacks and handle
// state after a counted number of frames. RunFrames supplies the time, by default in steps of kDt,
// so most expected numbers are frames times 0.1 s divided by the duration. A tween is configured
// by chained setters before the first frame sees it, then advanced by the frames that follow. The
// setters and callbacks capture test locals by reference, so a tween must be finished or killed
// before the locals it writes go away if more frames are to run.
constexpr float kDt = 0.1f;

// Lets a test run its own code inside a component's Update, and also serves as a component that a
// tween can be tied to. The function is tested first because calling an empty std::function
// throws.
class Hook : public Component {
    ENGINE_COMPONENT(Hook)
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class TweenTest : public engine::testing::EngineTest {
protected:
    Transform* MakeTransform(const std::string& name = "box") { return &GameObject::Create(name)->transform(); }
    // A null Find() counts as zero tweens, so the helper can be used whether or not a system is
    // there.
    int Active() { return TweenSystem::Find() ? TweenSystem::Find()->activeCount() : 0; }
};

}  // namespace

TEST_F(TweenTest, MoveReachesTheExactEndOnTimeAndCompletesOnce) {
    Transform* t = MakeTransform();
    int completed = 0;
    Tween tw = Tweens::Move(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Linear over 1 s: one frame of 0.1 s covers a tenth of the way, so x is 1.
    RunFrames(1, kDt);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    RunFrames(8, kDt);
    EXPECT_NEAR(t->position().x, 9.0f, 1e-4f);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completed, 0);
    RunFrames(1, kDt);
    // The end is compared exactly, so the last pass has to land on the target itself and not on a
    // sum of rounded steps.
    EXPECT_EQ(t->position(), Vector3(10, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    // Frames past the end would expose a second completion.
    RunFrames(3, kDt);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenTest, TransformKindsWriteTheirOwnValue) {
    Transform* parent = MakeTransform("parent");
    // The parent stands away from the origin so that local and world positions differ; a MoveLocal
    // that wrote the world position would leave x wrong in the child's localPosition.
    parent->set_position(Vector3(5, 0, 0));
    Transform* child = &GameObject::Create("child", parent)->transform();
    Tweens::MoveLocal(child, Vector3(0, 2, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(child, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Rotate(parent, Vector3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    RunFrames(5, kDt);
    EXPECT_NEAR(child->localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(child->localScale().x, 2.0f, 1e-4f);
    // Half of the 90 degree turn. Rotations are compared by the angle between them, which
    // tolerates rounding in the quaternion components.
    EXPECT_NEAR(Angle(parent->rotation(), QuaternionIdentity()), 45.0f, 1e-2f);
    RunFrames(5, kDt);
    EXPECT_EQ(child->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(child->localScale(), Vector3(3, 3, 3));
    EXPECT_NEAR(Angle(parent->rotation(), Euler(0, 90, 0)), 0.0f, 1e-2f);
}

TEST_F(TweenTest, OvershootingEasePassesTheEndAndSettlesOnIt) {
    Transform* t = MakeTransform();
    t->set_localScale(Vector3Zero());
    float largest = 0.0f;
    // OnUpdate runs after the value of that pass is written, so the callback reads the current
    // scale. OutBack peaks near 1.1, and the limit of 1.05 below leaves room for samples that miss
    // the peak.
    Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).OnUpdate([&] {
        largest = std::max(largest, t->localScale().x);
    });
    RunFrames(30, 0.01f);
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroAndUnscaledGoesOn) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow unscaled time; the one above keeps the default,
    // scaled time.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    RunFrames(2, kDt);
    Time::set_timeScale(0.0f);
    RunFrames(3, kDt);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Time::set_timeScale(0.5f);
    RunFrames(2, kDt);
    // Scaled time adds 2 x 0.1, then 3 x 0, then 2 x 0.05 = 0.3 s, while the unscaled tween has
    // seen all 7 x 0.1 = 0.7 s.
    EXPECT_NEAR(scaled, 0.3f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-4f);
}

TEST_F(TweenTest, ATweenMadeInUpdateGetsNoTimeFromThatFrame) {
    Transform* t = MakeTransform();
    auto* hook = t->gameObject().AddComponent<Hook>();
    bool made = false;
    hook->onUpdate = [&] {
        // Update runs in each frame, so without this flag the second frame would start another
        // Move.
        if (made) return;
        made = true;
        Tweens::Move(t, Vector3(1, 0, 0), 1.0f).SetEase(Ease::Linear);
        t->set_position(Vector3(0, 0, 0));
    };
    RunFrames(1, kDt);  // Start, Update makes the tween, its first pass adds nothing
    EXPECT_EQ(t->position(), Vector3(0, 0, 0));
    RunFrames(1, kDt);
    // One frame late by design: had the creating frame counted, x would already be 0.2 here.
    EXPECT_NEAR(t->position().x, 0.1f, 1e-5f);
}

TEST_F(TweenTest, DelayRunsFirstAndTheStartIsReadWhenItEnds) {
    Transform* t = MakeTransform();
    int updates = 0;
    Tweens::Move(t, Vector3(10, 0, 0), 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnUpdate([&] { ++updates; });
    RunFrames(2, kDt);  // 0.2 s: still waiting
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(t->position(), Vector3(0, 0, 0));
    t->set_position(Vector3(5, 0, 0));  // moved during the delay: the tween starts from here
    RunFrames(1, kDt);                  // delay over at 0.25, 0.05 s carried into the tween
    EXPECT_EQ(updates, 1);
    // The 0.05 s left over is a tenth of the 0.5 s duration, and the way still to go is 5, so x =
    // 5 + 0.5.
    EXPECT_NEAR(t->position().x, 5.5f, 1e-4f);
    RunFrames(4, kDt);  // 0.45 s into the tween
    // At 0.45 s the tween stands at 9.5; the next frame passes 0.5 s and is cut off at the end
    // value.
    EXPECT_LT(t->position().x, 10.0f);
    RunFrames(1, kDt);
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    // The length of expected also sets how many frames a case runs. A frame is a fifth of the 0.5
    // s cycle, hence steps of 0.2. Yoyo finishes at 0 after an even number of cycles and at 1
    // after an odd one. Restart shows 0 at an inner boundary, but 1 at the last.
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> expected;  // value after each 0.1 s frame
        bool activeAtEnd;
    };
    // Duration 0.5, linear.
    std::vector<Case> cases = {
        {"yoyo twice goes out and back",
         2,
         LoopType::Yoyo,
         {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f},
         false},
        {"yoyo three times ends at the end",
         3,
         LoopType::Yoyo,
         {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f},
         false},
        {"restart twice jumps back",
         2,
         LoopType::Restart,
         {0.2f, 0.4f, 0.6f, 0.8f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f},
         false},
        {"forever keeps going",
         -1,
         LoopType::Yoyo,
         {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f},
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts outside the range 0 to 1, so a setter that was never called can't pass for a
        // written 0.
        float value = -1.0f;
        int completed = 0;
        Tween tw = Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnComplete([&] { ++completed; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            RunFrames(1, kDt);
            // At a cycle boundary a restart shows the start of the next cycle.
            ASSERT_NEAR(value, c.expected[i], 1e-4f) << "frame " << i + 1;
        }
        EXPECT_EQ(tw.IsActive(), c.activeAtEnd);
        EXPECT_EQ(completed, c.activeAtEnd ? 0 : 1);
        // Needed for the endless case: its setter refers to value, which dies with this loop pass,
        // and the next case runs more frames. For the finished tweens the call has no effect.
        tw.Kill();
    }
}

TEST_F(TweenTest, CallbacksRunUpdateEveryPassThenCompleteAfterTheLastValue) {
    std::vector<std::string> calls;
    float value = 0.0f;
    Tweens::Value(0.0f, 4.0f, 0.2f,
                  [&](float v) {
                      value = v;
                      calls.push_back("set");
                  })
        .SetEase(Ease::Linear)
        .OnUpdate([&] { calls.push_back("update " + std::to_string(static_cast<int>(value))); })
        .OnComplete([&] { calls.push_back("complete " + std::to_string(static_cast<int>(value))); });
    // Two frames finish the 0.2 s tween; the other two prove that nothing is called afterwards.
    RunFrames(4, kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"set", "update 2", "set", "update 4", "complete 4"}));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndAtTheFirstPass) {
    float value = 0.0f;
    int completed = 0;
    Tweens::Value(0.0f, 3.0f, 0.0f, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
    float yoyo = -1.0f;
    // Both cycles pass within a single frame, and the second runs backwards, so the final value is
    // the start, 0. The initial -1 shows that it was really written.
    Tweens::Value(0.0f, 3.0f, 0.0f, [&](float v) { yoyo = v; }).SetLoops(2, LoopType::Yoyo);
    RunFrames(1, kDt);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenTest, KillByHandleStopsWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float expectedValue;
        int expectedCompletions;
    };
    // Four linear frames bring the value to 0.4. A plain kill leaves it there; a completing kill
    // moves it to 1 and runs OnComplete once.
    for (Case c : {Case{false, 0.4f, 0}, Case{true, 1.0f, 1}}) {
        SCOPED_TRACE(c.complete ? "complete" : "plain");
        float value = 0.0f;
        int completed = 0, updates = 0;
        Tween tw = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                       .SetEase(Ease::Linear)
                       .OnUpdate([&] { ++updates; })
                       .OnComplete([&] { ++completed; });
        RunFrames(4, kDt);
        tw.Kill(c.complete);
        // Checked before another frame runs, so Kill must do its work inside the call.
        EXPECT_NEAR(value, c.expectedValue, 1e-4f);
        EXPECT_EQ(completed, c.expectedCompletions);
        EXPECT_FALSE(tw.IsActive());
        RunFrames(3, kDt);
        // Still four: the completing kill writes the end value without calling OnUpdate.
        EXPECT_EQ(updates, 4);
        EXPECT_NEAR(value, c.expectedValue, 1e-4f);
        tw.Kill(true);  // a dead handle does nothing
        EXPECT_EQ(completed, c.expectedCompletions);
    }
}

TEST_F(TweenTest, KillByTargetTakesEveryTweenOfThatObjectAndItsComponents) {
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    auto* hook = a->gameObject().AddComponent<Hook>();
    float owned = 0.0f;
    Tweens::Move(a, Vector3(1, 0, 0), 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    // A Value tween has no object of its own; SetTarget ties it to the hook, which is how killing
    // by the game object reaches it.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { owned = v; }).SetTarget(hook);
    Tween other = Tweens::Move(b, Vector3(1, 0, 0), 1.0f);
    RunFrames(1, kDt);

    // The return value is the number of tweens ended: Move, Scale and the Value tied to the hook.
    EXPECT_EQ(Tween::Kill(Ref<GameObject>(&a->gameObject())), 3);
    float ownedAtKill = owned;
    Vector3 posAtKill = a->position();
    RunFrames(3, kDt);
    EXPECT_EQ(a->position(), posAtKill);
    EXPECT_EQ(owned, ownedAtKill);
    EXPECT_TRUE(other.IsActive());
    // The earlier call took them all, so nothing is left to count; a null target also gives 0.
    EXPECT_EQ(Tween::Kill(a), 0);
    EXPECT_EQ(Tween::Kill(static_cast<Object*>(nullptr)), 0);

    // Killing by the transform itself, completing: b jumps to its end.
    EXPECT_EQ(Tween::Kill(b, true), 1);
    EXPECT_EQ(b->position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, ADestroyedTargetStopsTheTweenSilently) {
    Transform* t = MakeTransform();
    auto* owner = MakeTransform("owner")->gameObject().AddComponent<Hook>();
    int calls = 0, sets = 0;
    Tweens::Move(t, Vector3(10, 0, 0), 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++sets; }).SetTarget(owner).OnComplete([&] { ++calls; });
    RunFrames(2, kDt);
    // Both calls come from the OnUpdate of the Move; the Value tween counts its passes in sets.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sets, 2);
    // Two ways to lose a target: here the whole game object goes, below just the component while
    // its object stays.
    Destroy(&t->gameObject());
    Destroy(owner);
    // Two seconds, well past both durations, so a completion that still fired would show up.
    RunFrames(20, kDt);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(log().CountLevel(LogLevel::Warning) + log().CountLevel(LogLevel::Error), 0) << log().Dump();
}

TEST_F(TweenTest, CallbacksMayAddAndKillTweens) {
    std::vector<std::string> order;
    float chained = 0.0f;
    // Long enough that only the kill from the callback can end it during this test.
    Tween victim = Tweens::Value(0.0f, 1.0f, 5.0f, [](float) {});
    // The callback runs inside the system's own pass. The additions may make its storage grow, so
    // the pass can't rely on a reference into that storage that it took before the call.
    Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        order.push_back("first done");
        victim.Kill();
        // A burst of new tweens while the pass runs; the chained one starts next frame.
        for (int i = 0; i < 100; ++i) Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
        // The inner lambdas refer to the test's own locals, not to the outer callback's frame, so
        // they stay valid after that callback has returned.
        Tweens::Value(0.0f, 1.0f, 0.2f, [&](float v) { chained = v; }).SetEase(Ease::Linear).OnComplete([&] {
            order.push_back("chained done");
        });
    });
    RunFrames(1, kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"first done"}));
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(chained, 0.0f);
    // The 100 fillers plus the chained tween; the finished one and the victim no longer count.
    EXPECT_EQ(Active(), 101);
    RunFrames(1, kDt);
    // First frame with time for the chained tween: 0.1 of 0.2 s gives 0.5.
    EXPECT_NEAR(chained, 0.5f, 1e-4f);
    RunFrames(1, kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "chained done"}));
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    float value = 0.0f;
    Tweens::Value(0.0f, 1.0f, 0.3f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnUpdate([] {
        throw std::runtime_error("boom");
    });
    RunFrames(3, kDt);
    EXPECT_EQ(value, 1.0f);
    // One error for each of the three passes: the exception neither ends the tween nor silences
    // later calls.
    EXPECT_EQ(log().Count("boom", LogLevel::Error), 3);
}

TEST_F(TweenTest, ATweenWithoutATransformIsAnInertHandle) {
    // The setters must accept a handle with no tween behind it, or the chain would break on a null
    // transform. The single warning expected below covers the whole chain.
    Tween tw = Tweens::Move(nullptr, Vector3(1, 0, 0), 1.0f).SetEase(Ease::OutBack).SetDelay(1.0f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 1);
    tw.Kill(true);
    RunFrames(1, kDt);
}
