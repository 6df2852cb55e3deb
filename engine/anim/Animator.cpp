/*
 * Runs a state machine in which each state plays at most one clip, and reads its controllers from
 * JSON. The controller is shared and read-only; each Animator has its own parameter values, index
 * for index with the controller's parameters, and its own state and time. Advance adds time, takes
 * at most one transition, then binds the clip of the resulting state if needed and writes its
 * pose. OnEnable, Play and transitions all start a state through Enter, which resets the time and
 * the binding together.
 */
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Makes up for rounding in summed frame times: a normalized time of 0.9999995 already meets an
// exit time of 1.
constexpr float kTimeEpsilon = 1e-6f;

// These names are also the spellings accepted in JSON, as ParseName compares against them. The
// same goes for ModeName.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

const char* ModeName(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::If: return "If";
        case ConditionMode::IfNot: return "IfNot";
        case ConditionMode::Greater: return "Greater";
        case ConditionMode::Less: return "Less";
        case ConditionMode::Equals: return "Equals";
        case ConditionMode::NotEqual: return "NotEqual";
    }
    return "?";
}

// Finds the enum value among the first `count` whose name is text.
template <class E>
bool ParseName(const std::string& text, int count, const char* (*name)(E), E& out) {
    // Relies on enum values running from 0 without gaps, and on count matching their number. `out`
    // is left alone when nothing matches.
    for (int i = 0; i < count; ++i)
        if (text == name(static_cast<E>(i))) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Controller

AnimatorController& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type,
                                                     float defaultValue) {
    parameters.push_back({name, type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // The clip may be null. Such a state writes no pose and counts as one second long
    // (StateLength).
    states.push_back({name, std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

// Duplicates are refused by FromJson but not by AddParameter; the first of a name wins here. The
// pointer leads into `parameters`, so adding another parameter may invalidate it.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

using nlohmann::json;

struct ControllerError {
    std::string message;
};

// A missing optional key gives "", which callers take as "not set": the first state for
// defaultState, any state for a transition's from.
std::string ReadString(const json& j, const char* key, const std::string& where, bool required) {
    if (!j.contains(key)) {
        if (required) throw ControllerError{where + ": needs \"" + key + "\""};
        return {};
    }
    if (!j[key].is_string()) throw ControllerError{where + ": \"" + key + "\" must be a string"};
    return j[key].get<std::string>();
}

// Booleans are accepted as 1 and 0 so that a Bool parameter can have "default": true.
float ReadNumber(const json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (j[key].is_boolean()) return j[key].get<bool>() ? 1.0f : 0.0f;
    if (!j[key].is_number()) throw ControllerError{where + ": \"" + key + "\" must be a number"};
    return j[key].get<float>();
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("AnimatorController::FromJson: the text is not valid JSON");
        return nullptr;
    }
    try {
        if (!doc.is_object()) throw ControllerError{"the controller must be a JSON object"};
        auto c = std::make_shared<AnimatorController>();
        auto list = [&](const char* key) -> const json& {
            static const json empty = json::array();
            if (!doc.contains(key)) return empty;
            if (!doc[key].is_array()) throw ControllerError{std::string(key) + " must be an array"};
            return doc[key];
        };
        // Parameters and states are read before transitions, because transitions are checked
        // against both.
        for (auto& p : list("parameters")) {
            std::string where = "parameter " + p.dump();
            if (!p.is_object()) throw ControllerError{where + " is not an object"};
            std::string name = ReadString(p, "name", where, true);
            std::string type = ReadString(p, "type", where, true);
            AnimatorParameterType t;
            if (!ParseName(type, 4, TypeName, t))
                throw ControllerError{where + ": type must be Float, Int, Bool or Trigger"};
            if (c->FindParameter(name)) throw ControllerError{"parameter '" + name + "' is declared twice"};
            c->AddParameter(name, t, ReadNumber(p, "default", 0.0f, where));
        }
        for (auto& s : list("states")) {
            if (!s.is_object()) throw ControllerError{"a state is not an object"};
            std::string name = ReadString(s, "name", "a state", true);
            std::string where = "state '" + name + "'";
            if (c->FindState(name) >= 0) throw ControllerError{where + " is declared twice"};
            std::shared_ptr<AnimationClip> clip;
            if (s.contains("clip")) {
                // The clip goes back to text so that it passes the same checks as a standalone
                // one. On failure that call logs the detail, and the error thrown here adds the
                // state.
                clip = AnimationClip::FromJson(s["clip"].dump());
                if (!clip) throw ControllerError{where + ": its clip is not valid"};
                // Gives the binding warnings a name to show.
                if (clip->name.empty()) clip->name = name;
            }
            c->AddState(name, std::move(clip), ReadNumber(s, "speed", 1.0f, where));
        }
        if (c->states.empty()) throw ControllerError{"a controller needs at least one state"};
        c->defaultState = ReadString(doc, "defaultState", "the controller", false);
        if (!c->defaultState.empty() && c->FindState(c->defaultState) < 0)
            throw ControllerError{"defaultState '" + c->defaultState + "' is not a state"};
        for (auto& t : list("transitions")) {
            if (!t.is_object()) throw ControllerError{"a transition is not an object"};
            AnimatorTransition tr;
            tr.from = ReadString(t, "from", "a transition", false);
            // "Any" and a missing from are both stored as "", which TryTransition reads as any
            // state.
            if (tr.from == "Any") tr.from.clear();
            tr.to = ReadString(t, "to", "a transition", true);
            std::string where = "transition " + (tr.from.empty() ? std::string("Any") : tr.from) + " -> " + tr.to;
            if (!tr.from.empty() && c->FindState(tr.from) < 0)
                throw ControllerError{where + ": unknown state " + tr.from};
            if (c->FindState(tr.to) < 0) throw ControllerError{where + ": unknown state " + tr.to};
            // The presence of the key turns the exit time on. It counts in lengths of the state:
            // 0.5 is halfway, and 2 waits for two full rounds.
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = ReadNumber(t, "exitTime", 1.0f, where);
            }
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array()) throw ControllerError{where + ": conditions must be an array"};
                for (auto& cond : t["conditions"]) {
                    if (!cond.is_object()) throw ControllerError{where + ": a condition is not an object"};
                    AnimatorCondition ac;
                    ac.parameter = ReadString(cond, "parameter", where, true);
                    const AnimatorParameter* p = c->FindParameter(ac.parameter);
                    if (!p) throw ControllerError{where + ": unknown parameter " + ac.parameter};
                    std::string mode = ReadString(cond, "mode", where, true);
                    bool flag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
                    if (!ParseName(mode, 6, ModeName, ac.mode))
                        throw ControllerError{where + ": unknown condition mode " + mode};
                    bool flagMode = ac.mode == ConditionMode::If || ac.mode == ConditionMode::IfNot;
                    // Bool and Trigger go with If and IfNot, numbers with the comparing modes. The
                    // test fails when just one side is a flag.
                    if (flag != flagMode)
                        throw ControllerError{where + ": mode " + mode + " does not fit the " + TypeName(p->type) +
                                              " parameter " + ac.parameter};
                    if (p->type == AnimatorParameterType::Trigger && ac.mode == ConditionMode::IfNot)
                        throw ControllerError{where + ": a trigger can only be tested with If"};
                    ac.threshold = ReadNumber(cond, "threshold", 0.0f, where);
                    tr.conditions.push_back(std::move(ac));
                }
            }
            c->AddTransition(std::move(tr));
        }
        return c;
    } catch (const ControllerError& e) {
        Log::Errorf("AnimatorController::FromJson: {}", e.message);
    } catch (const json::exception& e) {
        Log::Errorf("AnimatorController::FromJson: {}", e.what());
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Animator

void Animator::Awake() { AnimationSystem::Get().Register(this); }

// Each enabling starts again in the default state, while parameter values stay as they were. No
// default name, or one that no state has, means the first state.
void Animator::OnEnable() {
    if (controller_ && !controller_->states.empty()) {
        int s = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
        Enter(s < 0 ? 0 : s, 0.0f);
    }
}

// The old state index and values mean nothing in a new controller, so all of it is reset before
// OnEnable enters the first state. The binding has to go too: it knows its clip by address only,
// and a new clip could get the address of a freed one.
void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    time_ = 0.0f;
    binding_.Reset();
    if (!controller_) return;
    for (auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    OnEnable();
}

// The index is valid for both controller_->parameters and values_. Any mismatch warns and gives
// -1. With forRead a Trigger may be read as a Bool, so GetBool works on it while SetBool does not.
int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type, bool forRead) const {
    if (!controller_) {
        Log::Warningf("Animator on '{}' has no controller (parameter '{}')", gameObject().name(), name);
        return -1;
    }
    for (size_t i = 0; i < controller_->parameters.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        if (p.name != name) continue;
        bool fits = p.type == type ||
                    (forRead && type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger);
        if (!fits) {
            Log::Warningf("Animator on '{}': parameter '{}' is a {}, not a {}", gameObject().name(), name,
                          TypeName(p.type), TypeName(type));
            return -1;
        }
        return static_cast<int>(i);
    }
    Log::Warningf("Animator on '{}': parameter '{}' does not exist", gameObject().name(), name);
    return -1;
}

// ParameterIndex has already warned about a bad name or type; the setters then drop the write and
// the getters give 0 or false.
void Animator::SetFloat(const std::string& name, float value) {
    int i = ParameterIndex(name, AnimatorParameterType::Float, false);
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float, true);
    return i >= 0 ? static_cast<float>(values_[static_cast<size_t>(i)]) : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    int i = ParameterIndex(name, AnimatorParameterType::Int, false);
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

int Animator::GetInteger(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Int, true);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = ParameterIndex(name, AnimatorParameterType::Bool, false);
    if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0 : 0.0;
}

bool Animator::GetBool(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0;
}

// Stays set over any number of frames until a transition that tests it is taken or ResetTrigger
// clears it.
void Animator::SetTrigger(const std::string& name) {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) values_[static_cast<size_t>(i)] = 1.0;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) values_[static_cast<size_t>(i)] = 0.0;
}

// An unknown state leaves the current one running. Entering the current state again restarts it,
// and the pose follows at the next Advance.
void Animator::Play(const std::string& state, float normalizedTime) {
    int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warningf("Animator on '{}': there is no state named '{}'", gameObject().name(), state);
        return;
    }
    Enter(s, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float duration, float normalizedTime) {
    (void)duration;  // no blending: the switch is immediate
    Play(state, normalizedTime);
}

// Returns a reference, so the empty name must be a static that outlives the call.
const std::string& Animator::currentStateName() const {
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

// Never 0, so normalizedTime can divide by it. For a state without a clip, normalized time is
// simply seconds.
float Animator::StateLength() const {
    if (!controller_ || state_ < 0) return 1.0f;
    const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
    return clip && clip->length > 0.0f ? clip->length : 1.0f;
}

// Not wrapped: 2.5 means halfway through the third round of a looping clip.
float Animator::normalizedTime() const { return state_ >= 0 ? time_ / StateLength() : 0.0f; }

void Animator::Enter(int state, float normalizedTime) {
    // Must come before StateLength, which reads state_. Entering a 2 second state at 0.5 sets the
    // time to 1.
    state_ = state;
    time_ = normalizedTime * StateLength();
    // Advance adds no time in this frame, so the state's starting pose is shown first.
    enteredFrame_ = Time::frameCount();
    // Makes the next Advance resolve the paths again, so objects added since the last binding are
    // found.
    binding_.Reset();
}

// An unknown parameter makes the condition fail.
bool Animator::Holds(const AnimatorCondition& c) const {
    const AnimatorParameter* p = controller_->FindParameter(c.parameter);
    if (!p) return false;
    // FindParameter returns an element of this same vector, so the pointer difference is its
    // index, and values_ uses the same one.
    double v = values_[static_cast<size_t>(p - controller_->parameters.data())];
    double threshold = c.threshold;
    // Int parameters compare as whole numbers: a default of 2.7 counts as 2, as in GetInteger.
    if (p->type == AnimatorParameterType::Int) v = static_cast<int>(v);
    switch (c.mode) {
        case ConditionMode::If: return v != 0.0;
        case ConditionMode::IfNot: return v == 0.0;
        case ConditionMode::Greater: return v > threshold;
        case ConditionMode::Less: return v < threshold;
        case ConditionMode::Equals: return v == threshold;
        case ConditionMode::NotEqual: return v != threshold;
    }
    return false;
}

// Pass 0 tries the transitions from any state, pass 1 those leaving the current state; within a
// pass the list order decides.
bool Animator::TryTransition() {
    const std::string current = currentStateName();
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions) {
            bool fromAny = t.from.empty();
            // An any-state transition into the current state is skipped, or it would restart that
            // state each frame while its conditions hold. One that names the current state as both
            // from and to is allowed.
            if (pass == 0 ? (!fromAny || t.to == current) : t.from != current) continue;
            // In a 2 second state an exit time of 0.75 is met from 1.5 seconds on and stays met
            // afterwards.
            if (t.hasExitTime && normalizedTime() + kTimeEpsilon < t.exitTime) continue;
            bool all = true;
            // Without conditions this stays true, so the exit time alone decides, or the
            // transition is taken at once when it has none.
            for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
            if (!all) continue;
            int target = controller_->FindState(t.to);
            if (target < 0) continue;
            // Only the triggers this transition tested are used up, and only now that it is sure
            // to be taken; other triggers stay set.
            for (const AnimatorCondition& c : t.conditions) {
                const AnimatorParameter* p = controller_->FindParameter(c.parameter);
                if (p && p->type == AnimatorParameterType::Trigger)
                    values_[static_cast<size_t>(p - controller_->parameters.data())] = 0.0;
            }
            Enter(target, 0.0f);
            return true;
        }
    }
    return false;
}

void Animator::Advance() {
    if (!controller_ || state_ < 0) return;
    const AnimatorStateInfo& info = controller_->states[static_cast<size_t>(state_)];
    // The time of this frame belongs to the state that was running before any transition. Both
    // speeds multiply: 0.02 s at speed 2 in a state of speed 0.5 adds 0.02.
    if (Time::frameCount() > enteredFrame_) time_ += Time::deltaTime() * speed * info.speed;
    TryTransition();
    // Looked up afresh, as TryTransition may have changed state_. The new state's first pose is
    // then shown in this same pass.
    const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
    if (!clip) return;
    if (!binding_.IsBoundTo(clip.get())) binding_.Bind(*clip, transform(), "Animator");
    // Only the sampled time is wrapped. time_ itself runs on, which is what lets exit times above
    // 1 be reached. A Once clip is just clamped here, so its state holds the last frame until a
    // transition leaves it.
    binding_.Apply(*clip, clip->WrapTime(time_, clip->wrapMode));
}

}  // namespace engine
