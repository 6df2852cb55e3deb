#pragma once
// Animation: the simple clip player. Holds named clips and plays one at a
// time on its object and the children its tracks name.
//
// - Play(name) starts that clip from its start and stops any other (no
//   blending). The pose follows at the animation pass after LateUpdate
//   (AnimationSystem); the frame in which Play was called adds no time, so
//   the first pass after it shows the clip's first frame.
// - Time is scaled game time x the state's speed (a time scale of 0 holds
//   the clip). A negative speed plays backwards; a Once clip then ends at 0.
// - At the end a clip does what its state's wrap mode says (taken from the
//   clip when added): Once shows the last frame, stops and puts the time back
//   to 0; Loop wraps; ClampForever holds the last frame and keeps playing.
// - Stop() stops without touching the pose; Rewind() puts the time back to 0
//   (the pose follows at the next pass while playing, or on Sample()).
//   Sample() writes the pose of the current state at its time now, playing or
//   not. The current state is the one played last; it stays current after
//   Stop and after a Once clip ended.
// - playAutomatically: each time the component becomes enabled (object
//   activated, component enabled) it plays its default clip from the start at
//   the next pass, unless Play or Stop was called in between. The flag and
//   the clips are read then, so a builder may set them after AddComponent.
// - Disabling the component or its object stops the clip (the pose stays).
// - The default clip is the one given to set_clip, else the first added.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimationState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.0f;  // seconds since the start (wrapped for Loop)
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Once;

    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
};

class Animation : public Component {
    ENGINE_COMPONENT(Animation)

    bool playAutomatically = true;

    // Adds a clip under `name` (default: the clip's name); a clip already
    // under that name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name = {});
    void RemoveClip(const std::string& name);
    int clipCount() const { return static_cast<int>(states_.size()); }
    // The default clip (added under its name when it is new).
    void set_clip(std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> clip() const;
    // Null for an unknown name. Stays valid until that clip is removed.
    AnimationState* GetState(const std::string& name);

    // False (with a warning) when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    void Sample();

    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }
    // Name of the current state ("" when none was played).
    std::string currentClipName() const { return current_ ? current_->name : std::string(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One step of the animation pass (AnimationSystem).
    void Advance();

private:
    AnimationState* Find(const std::string& name) const;
    void SampleState(AnimationState& state, float time);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::string defaultName_;
    AnimationState* current_ = nullptr;  // the state played last
    AnimationState* playing_ = nullptr;  // current_ while it plays
    int64_t playFrame_ = 0;
    bool autoPlayPending_ = false;
    ClipBinding binding_;
};

}  // namespace engine
