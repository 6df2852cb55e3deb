/*
 * Builds keyframe tracks from code or from JSON, samples them at a given time and writes the
 * results to Transforms and GameObjects. Both ways of building end in AddTrack, which reads the
 * clip's length off the last key, so keys must be sorted before they get there. For playback, Bind
 * resolves each track's path and setter into arrays parallel to the clip's tracks, and Apply then
 * samples and writes the tracks that were resolved. Values travel as Vector4 whatever their
 * property and turn back into their own type just before they are written.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

template <class T>
std::vector<Keyframe<T>> Sorted(std::vector<Keyframe<T>> keys) {
    // Stable, so keys with equal times keep the order they were given in. With keys at 0, 0.5, 0.5
    // and 1 the value jumps at 0.5: Sample heads for the first of the pair before it and starts
    // from the second at it.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    return keys;
}

// toVector packs one typed key into a Vector4. Times and values grow together here, and Sample
// relies on both having the same size.
template <class T, class F>
AnimationTrack MakeTrack(const std::string& path, TrackProperty property, std::vector<Keyframe<T>> keys, F toVector) {
    AnimationTrack track;
    track.path = path;
    track.property = property;
    for (auto& k : Sorted(std::move(keys))) {
        track.times.push_back(k.time);
        track.values.push_back(toVector(k.value));
    }
    return track;
}

// The Quaternion constructor takes w first, while tracks and JSON store x, y, z, w. Converting
// through this pair keeps the components from being mixed up.
Quaternion ToQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 FromQuaternion(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }

// A function-local static is built on first use, so setters may be registered even while other
// globals are still being initialised.
std::unordered_map<std::string, AnimationFloatSetter>& Registry() {
    static std::unordered_map<std::string, AnimationFloatSetter> registry;
    return registry;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tracks

Vector4 AnimationTrack::Sample(float time) const {
    // front() and back() below need at least one key.
    if (times.empty()) return Vector4(0.0f);
    // Besides holding the end values, these two returns make sure that the search below lands
    // strictly between the first and the last key, so both hi and hi - 1 are valid indices.
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    // First key after time; the one before it is at or before time.
    size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    // With times 0, 0.5 and 1 and time 0.6, hi is 2 and lo is 1, so t is 0.1 / 0.5 = 0.2.
    size_t lo = hi - 1;
    // Flags step instead of blending: with false at 0 and true at 1, time 0.9 still gives false.
    if (property == TrackProperty::Active) return values[lo];
    float span = times[hi] - times[lo];
    float t = span > 0.0f ? (time - times[lo]) / span : 1.0f;
    // slerp takes the shorter arc and keeps the rotation at unit length, which blending the four
    // components one by one would not.
    if (property == TrackProperty::LocalRotation)
        return FromQuaternion(glm::slerp(ToQuaternion(values[lo]), ToQuaternion(values[hi]), t));
    // Euler angles are blended here as plain numbers, so 0 to 360 passes through 180 at the
    // midpoint.
    return values[lo] + (values[hi] - values[lo]) * t;
}

// ---------------------------------------------------------------------------
// Clips

AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
    // The keys are ascending, so back() is the latest. Length only grows: a track ending at 0.5
    // leaves a clip of length 2 as it is.
    if (!track.times.empty()) length = std::max(length, track.times.back());
    tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::AddLocalPosition(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
    return AddTrack(MakeTrack(path, TrackProperty::LocalPosition, std::move(keys),
                              [](const Vector3& v) { return Vector4(v, 0.0f); }));
}

// Quaternions are stored as given. Only ReadTrack scales its keys to unit length, so callers pass
// unit quaternions here.
AnimationClip& AnimationClip::AddLocalRotation(const std::string& path, std::vector<Keyframe<Quaternion>> keys) {
    return AddTrack(MakeTrack(path, TrackProperty::LocalRotation, std::move(keys), FromQuaternion));
}

AnimationClip& AnimationClip::AddLocalEulerAngles(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
    return AddTrack(MakeTrack(path, TrackProperty::LocalEulerAngles, std::move(keys),
                              [](const Vector3& v) { return Vector4(v, 0.0f); }));
}

AnimationClip& AnimationClip::AddLocalScale(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
    return AddTrack(
        MakeTrack(path, TrackProperty::LocalScale, std::move(keys), [](const Vector3& v) { return Vector4(v, 0.0f); }));
}

AnimationClip& AnimationClip::AddActive(const std::string& path, std::vector<Keyframe<bool>> keys) {
    return AddTrack(MakeTrack(path, TrackProperty::Active, std::move(keys),
                              [](bool b) { return Vector4(b ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f); }));
}

// Without a setter the property name is looked up when the clip is bound, not here, so the
// registration may come after the clip is made.
AnimationClip& AnimationClip::AddFloat(const std::string& path, const std::string& property,
                                       std::vector<Keyframe<float>> keys, AnimationFloatSetter setter) {
    AnimationTrack track =
        MakeTrack(path, TrackProperty::Float, std::move(keys), [](float f) { return Vector4(f, 0.0f, 0.0f, 0.0f); });
    track.floatProperty = property;
    track.setter = std::move(setter);
    return AddTrack(std::move(track));
}

// A clip without length has just its pose at 0. With length 2, time 5 gives 1 for Loop and 2 for
// the other modes, while -1 clamps to 0 for those.
float AnimationClip::WrapTime(float time, WrapMode mode) const {
    if (length <= 0.0f) return 0.0f;
    if (mode == WrapMode::Loop) return Repeat(time, length);
    return Clamp(time, 0.0f, length);
}

// ---------------------------------------------------------------------------
// JSON

namespace {

using nlohmann::json;

// Carries one message from any depth of the reader up to FromJson, which logs it and returns null.
struct ParseError {
    std::string message;
};

// The count must match exactly; with n = 3 the w component stays 0.
Vector4 ReadVector(const json& v, int n, const std::string& where) {
    if (!v.is_array() || static_cast<int>(v.size()) != n)
        throw ParseError{where + ": value must be an array of " + std::to_string(n) + " numbers"};
    Vector4 out(0.0f);
    for (int i = 0; i < n; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) throw ParseError{where + ": value must hold numbers"};
        out[i] = v[static_cast<size_t>(i)].get<float>();
    }
    return out;
}

// `where` is the prefix of the error messages and gets more exact on the way down, for example
// "track 2 (alpha) key 0".
AnimationTrack ReadTrack(const json& j, size_t index) {
    std::string where = "track " + std::to_string(index);
    if (!j.is_object()) throw ParseError{where + " is not an object"};
    AnimationTrack track;
    if (j.contains("path")) {
        if (!j["path"].is_string()) throw ParseError{where + ": path must be a string"};
        track.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string() || j["property"].get<std::string>().empty())
        throw ParseError{where + ": property must be a non-empty string"};
    std::string property = j["property"].get<std::string>();
    where += " (" + property + ")";
    struct Named {
        const char* name;
        TrackProperty property;
    };
    static const Named kProperties[] = {{"localPosition", TrackProperty::LocalPosition},
                                        {"localRotation", TrackProperty::LocalRotation},
                                        {"localEulerAngles", TrackProperty::LocalEulerAngles},
                                        {"localScale", TrackProperty::LocalScale},
                                        {"active", TrackProperty::Active}};
    // Any name that is not in the table stays a float property. A misspelt "localposition" is
    // therefore not rejected by name: its keys must be plain numbers, and a missing setter shows
    // up only as a warning in Bind.
    track.property = TrackProperty::Float;
    for (const Named& n : kProperties)
        if (property == n.name) track.property = n.property;
    if (track.property == TrackProperty::Float) track.floatProperty = property;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        throw ParseError{where + ": keys must be a non-empty array"};

    std::vector<std::pair<float, Vector4>> keys;
    for (size_t k = 0; k < j["keys"].size(); ++k) {
        const json& key = j["keys"][k];
        std::string at = where + " key " + std::to_string(k);
        if (!key.is_object() || !key.contains("time") || !key["time"].is_number() || !key.contains("value"))
            throw ParseError{at + ": needs a number \"time\" and a \"value\""};
        float time = key["time"].get<float>();
        // Sorting and the clip's length both build on these times, so a value that is not finite
        // must not get through.
        if (!std::isfinite(time) || time < 0.0f) throw ParseError{at + ": time must be a finite number >= 0"};
        const json& v = key["value"];
        Vector4 value(0.0f);
        switch (track.property) {
            case TrackProperty::LocalRotation: value = ReadVector(v, 4, at); break;
            case TrackProperty::Active:
                if (!v.is_boolean()) throw ParseError{at + ": value must be true or false"};
                value.x = v.get<bool>() ? 1.0f : 0.0f;
                break;
            case TrackProperty::Float:
                if (!v.is_number()) throw ParseError{at + ": value must be a number"};
                value.x = v.get<float>();
                break;
            default: value = ReadVector(v, 3, at); break;
        }
        keys.emplace_back(time, value);
    }
    // Time and value are sorted as pairs so that they stay together. Stable for the same reason as
    // in Sorted.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [time, value] : keys) {
        track.times.push_back(time);
        if (track.property == TrackProperty::LocalRotation) {
            Quaternion q = ToQuaternion(value);
            float len = glm::length(q);
            // Written as a negated test so that a NaN length is rejected too. Other keys are
            // scaled to unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
            if (!(len > 0.0f)) throw ParseError{where + ": a rotation key is the zero quaternion"};
            value = FromQuaternion(q / len);
        }
        track.values.push_back(value);
    }
    return track;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text) {
    // The last argument turns parse exceptions off; bad text then gives a discarded value, which
    // is checked next.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("AnimationClip::FromJson: the text is not valid JSON");
        return nullptr;
    }
    try {
        if (!doc.is_object()) throw ParseError{"the clip must be a JSON object"};
        auto clip = std::make_shared<AnimationClip>();
        if (doc.contains("name")) {
            if (!doc["name"].is_string()) throw ParseError{"name must be a string"};
            clip->name = doc["name"].get<std::string>();
        }
        if (doc.contains("wrapMode")) {
            // A wrapMode that is not a string becomes "" and so ends in the same error as an
            // unknown name.
            std::string mode = doc["wrapMode"].is_string() ? doc["wrapMode"].get<std::string>() : std::string();
            if (mode == "Once") {
                clip->wrapMode = WrapMode::Once;
            } else if (mode == "Loop") {
                clip->wrapMode = WrapMode::Loop;
            } else if (mode == "ClampForever") {
                clip->wrapMode = WrapMode::ClampForever;
            } else {
                throw ParseError{"wrapMode must be \"Once\", \"Loop\" or \"ClampForever\""};
            }
        }
        if (!doc.contains("tracks") || !doc["tracks"].is_array()) throw ParseError{"tracks must be an array"};
        // AddTrack raises the length as tracks come in, so the explicit length is read after this
        // loop.
        for (size_t i = 0; i < doc["tracks"].size(); ++i) clip->AddTrack(ReadTrack(doc["tracks"][i], i));
        if (doc.contains("length")) {
            if (!doc["length"].is_number()) throw ParseError{"length must be a number"};
            float length = doc["length"].get<float>();
            if (!std::isfinite(length) || length < 0.0f) throw ParseError{"length must be a finite number >= 0"};
            // An explicit length can only extend the clip. With the last key at 0.5, a length of
            // 0.2 is ignored, while 2 holds the last values from 0.5 to 2.
            clip->length = std::max(clip->length, length);
        }
        return clip;
    } catch (const ParseError& e) {
        Log::Errorf("AnimationClip::FromJson: {}", e.message);
    } catch (const json::exception& e) {
        Log::Errorf("AnimationClip::FromJson: {}", e.what());
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Property registry

void AnimationProperties::Register(const std::string& property, AnimationFloatSetter setter) {
    // Replaces an earlier setter of that name. Bindings already made hold their own copy and keep
    // the old one until they are bound again.
    Registry()[property] = std::move(setter);
}

// An empty function counts as not registered. The pointer leads into the registry, so Bind copies
// what it points to.
const AnimationFloatSetter* AnimationProperties::Find(const std::string& property) {
    auto it = Registry().find(property);
    return it == Registry().end() || !it->second ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------
// Binding

void ClipBinding::Bind(const AnimationClip& clip, Transform& root, const char* ownerType) {
    // The address only tells which clip is bound; it does not keep the clip alive.
    clip_ = &clip;
    // Both arrays get one entry per track, skipped ones included, so index i means the same track
    // in all three lists.
    targets_.assign(clip.tracks.size(), Ref<Transform>());
    setters_.assign(clip.tracks.size(), AnimationFloatSetter());
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) {
            Log::Warningf("{} on '{}': clip '{}' animates '{}', which does not exist", ownerType,
                          root.gameObject().name(), clip.name, track.path);
            continue;
        }
        if (track.property == TrackProperty::Float) {
            if (track.setter) {
                setters_[i] = track.setter;
            } else if (const AnimationFloatSetter* s = AnimationProperties::Find(track.floatProperty)) {
                setters_[i] = *s;
            } else {
                Log::Warningf("{} on '{}': clip '{}' animates the property '{}', which nothing sets", ownerType,
                              root.gameObject().name(), clip.name, track.floatProperty);
                continue;
            }
        }
        // Set last: a float track without a setter leaves through `continue` with no target, so
        // Apply never calls an empty setter, which would throw.
        targets_[i] = target;
    }
}

void ClipBinding::Apply(const AnimationClip& clip, float time) const {
    // The arrays match the bound clip's tracks by index, so any other clip is ignored.
    if (clip_ != &clip) return;
    for (size_t i = 0; i < clip.tracks.size() && i < targets_.size(); ++i) {
        Transform* t = targets_[i].Get();
        // Null for a track that Bind skipped and for a target destroyed since.
        if (!t) continue;
        const AnimationTrack& track = clip.tracks[i];
        Vector4 v = track.Sample(time);
        // Tracks are written in list order, so when two animate the same value the later one wins.
        switch (track.property) {
            case TrackProperty::LocalPosition: t->set_localPosition(Vector3(v)); break;
            case TrackProperty::LocalRotation: t->set_localRotation(ToQuaternion(v)); break;
            case TrackProperty::LocalEulerAngles: t->set_localEulerAngles(Vector3(v)); break;
            case TrackProperty::LocalScale: t->set_localScale(Vector3(v)); break;
            case TrackProperty::Active: t->gameObject().SetActive(v.x != 0.0f); break;
            case TrackProperty::Float: setters_[i](t->gameObject(), v.x); break;
        }
    }
}

}  // namespace engine
