#pragma once
// Keyframed animation clips, played by Animation and Animator.
//
// A clip is a list of tracks. Each track animates one value of one object,
// named by its path below the animated object ("" is the object itself,
// "Lid/Handle" a grandchild, as Transform::Find): local position, local
// rotation (quaternion keys, turned the shortest way; or Euler keys in
// degrees, interpolated per angle so a key of 360 spins a full turn), local
// scale, the active flag (steps: the last key at or before the time wins), or
// a named float property written through a setter.
//
// Values between keys are linear. Before the first key a track holds the
// first value, after the last the last value. The clip's length is the time
// of its last key unless set larger.
//
// Float properties: a track made in code may carry its own setter; otherwise
// the setter registered under the property name (AnimationProperties) is used,
// so modules can offer their properties to clips authored in data ("alpha" of
// a canvas group, say). The registry is process-wide and not reset between
// tests.
//
// JSON form (AnimationClip::FromJson):
//   { "name": "LidOpen", "length": 0.5, "wrapMode": "Once",
//     "tracks": [
//       { "path": "Lid", "property": "localEulerAngles",
//         "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [-90, 0, 0] } ] },
//       { "path": "Glow", "property": "active", "keys": [ { "time": 0.25, "value": true } ] },
//       { "path": "", "property": "alpha", "keys": [ { "time": 0, "value": 0 } ] } ] }
// property: "localPosition" / "localEulerAngles" / "localScale" ([x, y, z]),
// "localRotation" ([x, y, z, w]), "active" (bool), anything else a float
// property (number). "length" (default: last key) and "wrapMode" ("Once",
// "Loop", "ClampForever"; default "Once") are optional.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Transform;

// What a clip does at its end.
// - Once: the last frame is shown, then the clip stops and its time goes back to 0.
// - Loop: time wraps to the start.
// - ClampForever: the last frame is held and the clip counts as playing.
enum class WrapMode : uint8_t { Once, Loop, ClampForever };

template <class T>
struct Keyframe {
    float time;
    T value;
};

using AnimationFloatSetter = std::function<void(GameObject& target, float value)>;

enum class TrackProperty : uint8_t { LocalPosition, LocalRotation, LocalEulerAngles, LocalScale, Active, Float };

struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::LocalPosition;
    std::string floatProperty;    // name of a Float track's property
    AnimationFloatSetter setter;  // optional own setter of a Float track
    std::vector<float> times;     // ascending
    std::vector<Vector4> values;  // xyz vectors, xyzw quaternions, x floats and flags (0 / 1)

    // The value at `time` (see the interpolation rules above).
    Vector4 Sample(float time) const;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    explicit AnimationClip(std::string clipName = {}) : name(std::move(clipName)) {}

    // Each sorts its keys by time and extends length to the last key.
    AnimationClip& AddLocalPosition(const std::string& path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddLocalRotation(const std::string& path, std::vector<Keyframe<Quaternion>> keys);
    AnimationClip& AddLocalEulerAngles(const std::string& path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddLocalScale(const std::string& path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddActive(const std::string& path, std::vector<Keyframe<bool>> keys);
    AnimationClip& AddFloat(const std::string& path, const std::string& property, std::vector<Keyframe<float>> keys,
                            AnimationFloatSetter setter = {});

    // Time inside [0, length] at which a clip played for `time` seconds is
    // shown, by wrap mode (Loop wraps, the others clamp).
    float WrapTime(float time, WrapMode mode) const;

    // Null, with one error line naming the problem, for text that is not a
    // valid clip.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view text);

private:
    AnimationClip& AddTrack(AnimationTrack track);
};

// Setters for float properties of clips authored in data, by name.
class AnimationProperties {
public:
    static void Register(const std::string& property, AnimationFloatSetter setter);
    // Null when nothing is registered under that name.
    static const AnimationFloatSetter* Find(const std::string& property);
};

// A clip's tracks resolved against one animated object: the target of each
// track and the setter of each float track. Missing paths and setters are
// warned about once, when bound, and their tracks are skipped.
class ClipBinding {
public:
    void Bind(const AnimationClip& clip, Transform& root, const char* ownerType);
    // Writes every track's value at `time` (already wrapped).
    void Apply(const AnimationClip& clip, float time) const;
    bool IsBoundTo(const AnimationClip* clip) const { return clip == clip_; }
    void Reset() {
        clip_ = nullptr;
        targets_.clear();
        setters_.clear();
    }

private:
    const AnimationClip* clip_ = nullptr;
    std::vector<Ref<Transform>> targets_;
    std::vector<AnimationFloatSetter> setters_;
};

}  // namespace engine
