/*
 * Plays one named clip at a time on its object. Play rewinds a state, makes it both current_ and
 * playing_, and binds its clip; Advance then moves the time, wraps it and applies the pose through
 * SampleState. Stopping, disabling or reaching the end clears playing_ only, so Sample can still
 * pose the object from current_.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr float kTimeEpsilon = 1e-6f;
}

void Animation::Awake() { AnimationSystem::Get().Register(this); }

// Only a request is noted here; Advance starts the default clip, so a clip added between enabling
// and that step is still played.
void Animation::OnEnable() {
    if (playAutomatically) autoPlayPending_ = true;
}

void Animation::OnDisable() {
    playing_ = nullptr;
    autoPlayPending_ = false;
}

AnimationState* Animation::Find(const std::string& name) const {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& name) { return Find(name); }

// Adding under a name already in use swaps the clip inside the existing state, so current_ and
// playing_ stay valid, but its time goes back to 0. The first clip added becomes the default.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) {
        Log::Warningf("Animation on '{}': AddClip was given no clip", gameObject().name());
        return;
    }
    std::string key = name.empty() ? clip->name : name;
    AnimationState* state = Find(key);
    if (!state) {
        states_.push_back(std::make_unique<AnimationState>());
        state = states_.back().get();
        state->name = key;
    }
    // Read before the move below, which leaves clip empty.
    state->wrapMode = clip->wrapMode;
    state->clip = std::move(clip);
    state->time = 0.0f;
    if (defaultName_.empty()) defaultName_ = key;
}

void Animation::RemoveClip(const std::string& name) {
    AnimationState* state = Find(name);
    if (!state) return;
    // The raw pointers and the binding are let go before the state is erased, or they would refer
    // to a destroyed object.
    if (current_ == state) current_ = nullptr;
    if (playing_ == state) playing_ = nullptr;
    if (binding_.IsBoundTo(state->clip.get())) binding_.Reset();
    std::erase_if(states_, [state](const std::unique_ptr<AnimationState>& s) { return s.get() == state; });
    if (defaultName_ == name) defaultName_ = states_.empty() ? std::string() : states_.front()->name;
}

void Animation::set_clip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        defaultName_.clear();
        return;
    }
    AnimationState* existing = nullptr;
    for (auto& s : states_)
        if (s->clip == clip) existing = s.get();
    if (existing) {
        defaultName_ = existing->name;
        return;
    }
    // The name is copied first because the clip is moved away in the next call.
    std::string name = clip->name;
    AddClip(std::move(clip), name);
    defaultName_ = name;
}

std::shared_ptr<const AnimationClip> Animation::clip() const {
    AnimationState* s = Find(defaultName_);
    return s ? s->clip : nullptr;
}

bool Animation::Play() {
    if (defaultName_.empty()) {
        Log::Warningf("Animation on '{}': there is no default clip to play", gameObject().name());
        return false;
    }
    return Play(defaultName_);
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = Find(name);
    if (!state) {
        Log::Warningf("Animation on '{}': there is no clip named '{}'", gameObject().name(), name);
        return false;
    }
    autoPlayPending_ = false;
    state->time = 0.0f;
    current_ = state;
    playing_ = state;
    // Remembered so that Advance adds no time in the frame in which the clip was started.
    playFrame_ = Time::frameCount();
    binding_.Bind(*state->clip, transform(), "Animation");
    return true;
}

// The state's time and the pose stay as they are; Rewind is what sets the time to 0.
void Animation::Stop() {
    playing_ = nullptr;
    autoPlayPending_ = false;
}

void Animation::Stop(const std::string& name) {
    if (playing_ && playing_->name == name) playing_ = nullptr;
}

void Animation::Rewind() {
    for (auto& s : states_) s->time = 0.0f;
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = Find(name)) s->time = 0.0f;
}

void Animation::Sample() {
    if (current_) SampleState(*current_, current_->clip->WrapTime(current_->time, current_->wrapMode));
}

void Animation::SampleState(AnimationState& state, float time) {
    // Rebinds when another clip was sampled last, or when AddClip replaced the clip of the state
    // being played.
    if (!binding_.IsBoundTo(state.clip.get())) binding_.Bind(*state.clip, transform(), "Animation");
    binding_.Apply(*state.clip, time);
}

void Animation::Advance() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playAutomatically && !defaultName_.empty()) Play(defaultName_);
    }
    AnimationState* s = playing_;
    if (!s) return;
    // A clip started in frame 10 shows its time 0 there and first moves in frame 11, so a long
    // starting frame can't skip its opening.
    float d = Time::frameCount() > playFrame_ ? Time::deltaTime() * s->speed : 0.0f;
    s->time += d;
    const float length = s->length();
    switch (s->wrapMode) {
        case WrapMode::Loop:
            // With a length of 1 s, a time of 1.3 s becomes 0.3 s; a clip without length stays at
            // 0.
            s->time = length > 0.0f ? Repeat(s->time, length) : 0.0f;
            SampleState(*s, s->time);
            break;
        // Only the sampled time is clamped; the state's own time runs on and the clip keeps
        // playing, holding its last pose.
        case WrapMode::ClampForever: SampleState(*s, Clamp(s->time, 0.0f, length)); break;
        case WrapMode::Once: {
            // A clip without length ends at once. Otherwise time must have moved forward, so a
            // frame with no delta never ends a clip; the small tolerance absorbs rounding in the
            // summed time.
            bool atEnd = length <= 0.0f || (d > 0.0f && s->time + kTimeEpsilon >= length);
            // A negative speed ends at 0. Play starts there, so a backward run needs its time set
            // forward after Play.
            bool atStart = d < 0.0f && s->time <= kTimeEpsilon;
            if (!atEnd && !atStart) {
                SampleState(*s, s->time);
                break;
            }
            SampleState(*s, atEnd ? length : 0.0f);
            // Applying the last pose can disable this object, as the warning toasts do, or start
            // another clip. The check leaves playing_ alone if it has changed meanwhile.
            if (playing_ == s) playing_ = nullptr;
            s->time = 0.0f;
            break;
        }
    }
}

}  // namespace engine
