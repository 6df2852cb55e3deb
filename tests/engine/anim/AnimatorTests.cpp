// The animator state machine: triggers latch until consumed, transitions on
// conditions and exit time, parameters, and controllers read from JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// The 0.5 s Opening clip takes five of these steps, each worth 0.2 of its length.
constexpr float kDt = 0.1f;

// A clip with a single key: the lid is put at y for as long as a state using it is current.
std::shared_ptr<AnimationClip> HoldY(float y) {
    auto clip = std::make_shared<AnimationClip>();
    clip->AddLocalPosition("Lid", {{0.0f, Vector3(0, y, 0)}});
    return clip;
}

// Idle (no clip, no way out), Closed -Open-> Opening (0.5 s) -exit-> Open.
std::shared_ptr<AnimatorController> LidController() {
    auto c = std::make_shared<AnimatorController>();
    // The lid ends at y 1 after 0.5 s, so its height equals the state's normalised time, and the
    // tests can check one against the other.
    auto opening = std::make_shared<AnimationClip>("Opening");
    opening->AddLocalPosition("Lid", {{0.0f, Vector3(0, 0, 0)}, {0.5f, Vector3(0, 1, 0)}});
    // Idle is added first and is therefore where the animator starts. No transition leaves it, so
    // a test has to call Play to get to the other states. Defaults are passed as floats for every
    // type; the 2.0f of Count is read back as the integer 2. The Closed transition waits for its
    // trigger alone, while the one from Opening has no condition and waits for the exit time of 1,
    // one full run of the clip.
    c->AddParameter("Open", AnimatorParameterType::Trigger)
        .AddParameter("Holding", AnimatorParameterType::Bool)
        .AddParameter("Speed", AnimatorParameterType::Float, 0.25f)
        .AddParameter("Count", AnimatorParameterType::Int, 2.0f)
        .AddState("Idle")
        .AddState("Closed", HoldY(0.0f))
        .AddState("Opening", opening)
        .AddState("Open", HoldY(1.0f))
        .AddTransition({"Closed", "Opening", {{"Open", ConditionMode::If}}, false, 1.0f})
        .AddTransition({"Opening", "Open", {}, true, 1.0f});
    return c;
}

class AnimatorTest : public engine::testing::EngineTest {
protected:
    // The animator is added without a controller; each test sets its own, which also puts it in
    // the start state.
    void SetUp() override {
        EngineTest::SetUp();
        box = GameObject::Create("box");
        lid = &GameObject::Create("Lid", &box->transform())->transform();
        animator = box->AddComponent<Animator>();
    }
    GameObject* box = nullptr;
    Transform* lid = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, ATriggerLatchesUntilATransitionConsumesIt) {
    animator->set_controller(LidController());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Open");
    RunFrames(3, kDt);  // nothing leaves Idle: the trigger waits
    EXPECT_TRUE(animator->IsInState("Idle"));
    // GetBool also reads a trigger, which shows whether it is still waiting without using it up.
    EXPECT_TRUE(animator->GetBool("Open"));

    // Play changes the state but leaves the parameters alone, so the trigger set earlier fires on
    // the next frame.
    animator->Play("Closed");
    RunFrames(1, kDt);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    EXPECT_FALSE(animator->GetBool("Open"));  // consumed

    // A reset trigger never fires.
    animator->Play("Closed");
    animator->SetTrigger("Open");
    animator->ResetTrigger("Open");
    // Closed has a way out on "Open", so staying there for three frames shows that the trigger is
    // really gone.
    RunFrames(3, kDt);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, ExitTimeLeavesWhenTheClipHasPlayedAndEachStateWritesItsClip) {
    animator->set_controller(LidController());
    animator->Play("Opening");
    RunFrames(1, kDt);  // entered between frames: this frame's time counts
    // One step of 0.1 s is a fifth of the 0.5 s clip.
    EXPECT_NEAR(lid->localPosition().y, 0.2f, 1e-4f);
    // Four steps in all reach 0.8, still short of the exit time of 1.
    RunFrames(3, kDt);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    EXPECT_NEAR(animator->normalizedTime(), 0.8f, 1e-4f);
    EXPECT_NEAR(lid->localPosition().y, 0.8f, 1e-4f);
    // The fifth step completes the clip. The switch happens within this frame: the new state
    // starts at time 0 and already writes its own clip.
    RunFrames(1, kDt);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_EQ(animator->stateTime(), 0.0f);
    EXPECT_EQ(lid->localPosition().y, 1.0f);
}

TEST_F(AnimatorTest, ConditionsCompareParameters) {
    // Threshold and value are floats for every type, so one table serves all; the value is turned
    // into an int or a bool when it is set.
    struct Case {
        const char* name;
        AnimatorParameterType type;
        ConditionMode mode;
        float threshold;
        float value;
        bool fires;
    };
    // Greater and Less are strict: a value of 0.5 against a threshold of 0.5 fires neither. Each
    // mode has a case that fires, and apart from the extra integer Greater each has one that does
    // not.
    const std::vector<Case> cases = {
        {"float greater", AnimatorParameterType::Float, ConditionMode::Greater, 0.5f, 0.6f, true},
        {"float not greater", AnimatorParameterType::Float, ConditionMode::Greater, 0.5f, 0.5f, false},
        {"float less", AnimatorParameterType::Float, ConditionMode::Less, 0.5f, 0.4f, true},
        {"float not less", AnimatorParameterType::Float, ConditionMode::Less, 0.5f, 0.5f, false},
        {"int equals", AnimatorParameterType::Int, ConditionMode::Equals, 3.0f, 3.0f, true},
        {"int not equals", AnimatorParameterType::Int, ConditionMode::Equals, 3.0f, 2.0f, false},
        {"int differs", AnimatorParameterType::Int, ConditionMode::NotEqual, 3.0f, 2.0f, true},
        {"int same", AnimatorParameterType::Int, ConditionMode::NotEqual, 3.0f, 3.0f, false},
        {"int greater", AnimatorParameterType::Int, ConditionMode::Greater, 3.0f, 4.0f, true},
        {"bool if", AnimatorParameterType::Bool, ConditionMode::If, 0.0f, 1.0f, true},
        {"bool if unset", AnimatorParameterType::Bool, ConditionMode::If, 0.0f, 0.0f, false},
        {"bool if not", AnimatorParameterType::Bool, ConditionMode::IfNot, 0.0f, 0.0f, true},
        {"bool if not set", AnimatorParameterType::Bool, ConditionMode::IfNot, 0.0f, 1.0f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = std::make_shared<AnimatorController>();
        // A second condition, "gate": all conditions must hold together.
        c->AddParameter("p", k.type, k.type == AnimatorParameterType::Bool ? 0.0f : -100.0f)
            .AddParameter("gate", AnimatorParameterType::Bool)
            .AddState("A")
            .AddState("B")
            .AddTransition({"A", "B", {{"p", k.mode, k.threshold}, {"gate", ConditionMode::If}}, false, 1.0f});
        // One animator runs all cases. A new controller puts it back in A with the declared
        // defaults, which also closes the gate that the case before left open.
        animator->set_controller(c);
        // The setter has to match the declared type; a mismatch would log a warning, and the check
        // after the loop allows none.
        switch (k.type) {
            case AnimatorParameterType::Float: animator->SetFloat("p", k.value); break;
            case AnimatorParameterType::Int: animator->SetInteger("p", static_cast<int>(k.value)); break;
            default: animator->SetBool("p", k.value != 0.0f); break;
        }
        // Even in the cases whose first condition holds, the closed gate keeps the state at A.
        RunFrames(1, kDt);
        EXPECT_EQ(animator->currentStateName(), "A");  // gate closed
        animator->SetBool("gate", true);
        RunFrames(1, kDt);
        // Nothing but the gate has changed since the last check, so the outcome now rests on the
        // condition under test.
        EXPECT_EQ(animator->currentStateName(), k.fires ? "B" : "A");
    }
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 0) << log().Dump();
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotReEnterTheirTarget) {
    // An empty source name means the transition can start from whichever state is current. "Hit"
    // would lead from Walk to Stumble as well as from anywhere to Hurt, and the Walk transition is
    // added first, so the order of adding cannot explain why Hurt wins.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Hit", AnimatorParameterType::Trigger)
        .AddParameter("Down", AnimatorParameterType::Bool)
        .AddState("Walk")
        .AddState("Stumble")
        .AddState("Hurt")
        .AddState("Lying")
        .AddTransition({"Walk", "Stumble", {{"Hit", ConditionMode::If}}, false, 1.0f})
        .AddTransition({"", "Hurt", {{"Hit", ConditionMode::If}}, false, 1.0f})
        .AddTransition({"", "Lying", {{"Down", ConditionMode::If}}, false, 1.0f});
    animator->set_controller(c);
    animator->SetTrigger("Hit");
    RunFrames(1, kDt);
    EXPECT_EQ(animator->currentStateName(), "Hurt");

    animator->SetBool("Down", true);
    // Hurt has no transition of its own; it is left through the one that starts from any state.
    RunFrames(1, kDt);
    EXPECT_EQ(animator->currentStateName(), "Lying");
    RunFrames(3, kDt);  // the condition still holds, but Lying is not entered again
    EXPECT_EQ(animator->currentStateName(), "Lying");
    // Lying was entered at time 0 and three frames have passed since. Entering it again on each
    // frame would have kept the time at 0.
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
    animator->set_controller(LidController());
    EXPECT_EQ(animator->GetFloat("Speed"), 0.25f);  // defaults
    EXPECT_EQ(animator->GetInteger("Count"), 2);
    // This is 2^24 + 1; held as a float it would come back as 16777216.
    animator->SetInteger("Count", 16777217);  // beyond float precision: kept exactly
    EXPECT_EQ(animator->GetInteger("Count"), 16777217);
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 0);

    animator->SetFloat("Missing", 1.0f);
    animator->SetBool("Speed", true);  // a float, not a bool
    EXPECT_EQ(animator->GetInteger("Speed"), 0);
    animator->SetTrigger("Holding");
    // The four are the write to an unknown name, the bool write to a float, the integer read of a
    // float, and the trigger set on a bool. Reads with the wrong type warn just as writes do, and
    // that read gave 0.
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 4) << log().Dump();
    // A refused write leaves the old value in place.
    EXPECT_EQ(animator->GetFloat("Speed"), 0.25f);
    EXPECT_FALSE(animator->GetBool("Holding"));

    animator->Play("Nowhere");
    // An unknown state name warns and keeps the current state.
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(log().Count("'Nowhere'", LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, SpeedEnabledAndReEnabling) {
    animator->set_controller(LidController());
    // Four frames make 0.4 s, halved to 0.2 s of state time, which is 0.4 of the 0.5 s clip.
    animator->speed = 0.5f;
    animator->Play("Opening");
    RunFrames(4, kDt);
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);

    animator->set_enabled(false);
    // While disabled the animator keeps its state and its time; only enabling it again sends it
    // back to the start.
    RunFrames(3, kDt);
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);

    // Set while the animator is disabled, and still there after it is enabled.
    animator->SetBool("Holding", true);
    animator->set_enabled(true);  // back to the default state; parameters stay
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("Holding"));
}

TEST_F(AnimatorTest, ControllerFromJson) {
    // Here the start state is named outright, so Closed is used although Idle comes first. "Any"
    // as the source takes the place of the empty name used in code, and giving an exitTime is
    // enough to make a transition wait for it.
    auto c = AnimatorController::FromJson(R"({
        "parameters": [ { "name": "Open", "type": "Trigger" }, { "name": "Speed", "type": "Float", "default": 1 } ],
        "defaultState": "Closed",
        "states": [
          { "name": "Idle" },
          { "name": "Closed", "clip": { "tracks": [ { "path": "Lid", "property": "localPosition",
                                                      "keys": [ { "time": 0, "value": [0, 0, 0] } ] } ] } },
          { "name": "Opening", "speed": 2, "clip": { "tracks": [ { "path": "Lid", "property": "localPosition",
              "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 1, 0] } ] } ] } },
          { "name": "Open" } ],
        "transitions": [
          { "from": "Closed", "to": "Opening", "conditions": [ { "parameter": "Open", "mode": "If" } ] },
          { "from": "Opening", "to": "Open", "exitTime": 1 },
          { "from": "Any", "to": "Idle", "conditions": [ { "parameter": "Speed", "mode": "Less", "threshold": 0.5 } ] } ] })");
    ASSERT_NE(c, nullptr) << log().Dump();
    // The clip in the text has no name and takes the name of its state.
    EXPECT_EQ(c->states[1].clip->name, "Closed");
    animator->set_controller(c);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    // Speed starts at its default of 1, so the transition to Idle, which needs a value below 0.5,
    // stays shut until the test sets 0.
    animator->SetTrigger("Open");
    RunFrames(1, kDt);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    // Opening was entered by a transition and started at time 0, so two frames at speed 2 make 0.4
    // s of a 1 s clip.
    RunFrames(2, kDt);
    EXPECT_NEAR(lid->localPosition().y, 0.4f, 1e-4f);  // state speed 2
    // Three more frames add 0.6 s and complete the clip, which meets the exit time.
    RunFrames(3, kDt);
    EXPECT_EQ(animator->currentStateName(), "Open");
    // Open has no transition of its own, so only the one from any state can lead out of it.
    animator->SetFloat("Speed", 0.0f);
    RunFrames(1, kDt);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // References are checked while reading: an unknown state or parameter, or a mode that does not
    // suit the parameter's type, fails here and not later during play.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"unknown target", R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B" } ] })"},
        {"unknown parameter", R"({ "states": [ { "name": "A" } ],
            "transitions": [ { "to": "A", "conditions": [ { "parameter": "x", "mode": "If" } ] } ] })"},
        {"mode does not fit", R"({ "parameters": [ { "name": "f", "type": "Float" } ], "states": [ { "name": "A" } ],
            "transitions": [ { "to": "A", "conditions": [ { "parameter": "f", "mode": "If" } ] } ] })"},
        {"no states", R"({ "states": [] })"},
        {"bad type", R"({ "parameters": [ { "name": "f", "type": "Double" } ], "states": [ { "name": "A" } ] })"},
        {"bad clip", R"({ "states": [ { "name": "A", "clip": { "tracks": 3 } } ] })"},
    };
    for (auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        log().Clear();
        // One fault rejects the whole controller, even when its states are valid, as in the first
        // case.
        EXPECT_EQ(AnimatorController::FromJson(text), nullptr);
        // At least one error is asked for, not exactly one as in the clip test.
        EXPECT_GE(log().CountLevel(LogLevel::Error), 1) << log().Dump();
    }
}
