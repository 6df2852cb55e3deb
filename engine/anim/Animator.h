#pragma once
// Animator: a small state machine that plays one clip per state, driven by
// named parameters.
//
// Controller (shared, usually authored in data): parameters with their
// defaults, states (name, clip, speed), transitions. Animator (component):
// the parameter values, the current state and its time.
//
// Each animation pass (after LateUpdate, see AnimationSystem):
//  1. The current state's time grows by scaled game time x speed x the
//     state's speed. A state entered during this frame gets no time yet.
//  2. Transitions are tested: those from any state first, then those from
//     the current state, each group in the controller's order. The first one
//     whose conditions all hold (and whose exit time is reached, if it has
//     one) switches to its target state at time 0 and consumes the triggers
//     its conditions test. One transition at most per pass. A transition from
//     any state never re-enters the state it leads to.
//  3. The current state's clip is written at its time (a Loop clip wraps,
//     any other clip holds its last frame).
//
// Triggers latch: SetTrigger keeps the trigger set until a transition that
// tests it fires, or ResetTrigger. GetBool also reads a trigger.
// Normalised time is time / clip length and keeps growing past 1; a state
// without a clip, or with a clip of length 0, counts as 1 s long.
// Exit time: the transition may fire once normalisedTime >= exitTime.
// Play(state) and CrossFade(state, t) switch at once (no blending); the pose
// follows at the next pass.
// Setting or getting an unknown parameter, or one of another type, logs a
// warning and changes nothing (getters then return 0 / false).
// Enabling the component (again) restarts the default state; parameter
// values are kept. set_controller resets them to the controller's defaults.
//
// JSON form of a controller (AnimatorController::FromJson):
//   { "parameters": [ { "name": "Open", "type": "Trigger" },
//                     { "name": "Speed", "type": "Float", "default": 0 } ],
//     "defaultState": "Closed",
//     "states": [ { "name": "Closed", "clip": { ...clip JSON... } },
//                 { "name": "Opening", "clip": { ... }, "speed": 1 } ],
//     "transitions": [ { "from": "Closed", "to": "Opening",
//                        "conditions": [ { "parameter": "Open", "mode": "If" } ] },
//                      { "from": "Opening", "to": "Closed", "exitTime": 1 },
//                      { "from": "Any", "to": "Closed",
//                        "conditions": [ { "parameter": "Speed", "mode": "Less", "threshold": 0.1 } ] } ] }
// types: "Float", "Int", "Bool", "Trigger"; modes: "If", "IfNot", "Greater",
// "Less", "Equals", "NotEqual"; "from": "Any" (or omitted) is any state;
// "exitTime" present means the transition has an exit time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and ints too (0 = false)
};

// If / IfNot: a bool or trigger is set / not set. The comparisons test a
// float or int against threshold (ints compare exactly).
enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // "" = any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the state it leaves
};

struct AnimatorStateInfo {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null
    float speed = 1.0f;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateInfo> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // "" = the first state

    AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0.0f);
    AnimatorController& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip = nullptr,
                                 float speed = 1.0f);
    AnimatorController& AddTransition(AnimatorTransition transition);

    const AnimatorParameter* FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;  // -1 when missing

    // Null, with one error line, for text that is not a valid controller
    // (also for transitions naming unknown states or parameters).
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text);
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)

    float speed = 1.0f;

    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // also reads triggers
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Switches to the state at once (warning and no change for an unknown name).
    void Play(const std::string& state, float normalizedTime = 0.0f);
    void CrossFade(const std::string& state, float duration, float normalizedTime = 0.0f);

    // "" without a controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return state_ >= 0 && currentStateName() == name; }
    float normalizedTime() const;
    float stateTime() const { return time_; }

    void Awake() override;
    void OnEnable() override;

    // One step of the animation pass (AnimationSystem).
    void Advance();

private:
    int ParameterIndex(const std::string& name, AnimatorParameterType type, bool forRead) const;
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransition();
    void Enter(int state, float normalizedTime);
    float StateLength() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<double> values_;  // parallel to controller_->parameters (exact for ints)
    int state_ = -1;
    float time_ = 0.0f;
    int64_t enteredFrame_ = 0;
    ClipBinding binding_;
};

}  // namespace engine
