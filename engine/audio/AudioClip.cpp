/*
 * Builds clips with clamped sizes and keeps a process-wide table from resource name to shared
 * clip. Load answers from the table first and falls back to the installed loader, storing what it
 * returns. The table and the loader live in one function-local static, which hooks Clear into
 * StaticReset on first use. Nothing here takes a lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

namespace engine {

// Raising frequency to at least 1 keeps the division in length() valid, and samples_ and channels_
// can't turn negative in SetData's size check.
AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::max(samples, 0)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), samples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float seconds, int channels, int frequency) {
    // Rounds to the nearest whole frame: 0.5 s at 44100 Hz gives 22050. NaN, infinite, zero or
    // negative seconds give an empty clip, and the cap below keeps a huge length within int.
    double frames =
        std::isfinite(seconds) && seconds > 0.0f ? std::nearbyint(static_cast<double>(seconds) * frequency) : 0.0;
    return Create(std::move(name), static_cast<int>(std::min(frames, 2147483647.0)), channels, frequency);
}

bool AudioClip::SetData(std::vector<float> data) {
    // Widened before multiplying, so a long multichannel clip can't overflow int.
    if (data.size() != static_cast<size_t>(samples_) * static_cast<size_t>(channels_)) return false;
    data_ = std::move(data);
    return true;
}

namespace {

struct Library {
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    AudioClipLibrary::Loader loader;
};

Library& Lib() {
    static Library lib;
    static bool registered = StaticReset::Register([] { AudioClipLibrary::Clear(); });
    (void)registered;
    return lib;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipLibrary::Load(const std::string& resourceName) {
    Library& lib = Lib();
    if (auto it = lib.clips.find(resourceName); it != lib.clips.end()) return it->second;
    if (!lib.loader) return nullptr;
    std::shared_ptr<AudioClip> clip;
    try {
        clip = lib.loader(resourceName);
    } catch (const std::exception& e) {
        Log::Warningf("Audio clip '{}' couldn't be loaded: {}", resourceName, e.what());
        return nullptr;
    }
    // A null result isn't stored, so the next Load of that name asks the loader again.
    if (clip) lib.clips[resourceName] = clip;
    return clip;
}

void AudioClipLibrary::Register(const std::string& resourceName, std::shared_ptr<AudioClip> clip) {
    if (!clip) {
        Unregister(resourceName);
        return;
    }
    Lib().clips[resourceName] = std::move(clip);
}

void AudioClipLibrary::Unregister(const std::string& resourceName) { Lib().clips.erase(resourceName); }

void AudioClipLibrary::SetLoader(Loader loader) { Lib().loader = std::move(loader); }

void AudioClipLibrary::Clear() {
    Library& lib = Lib();
    lib.clips.clear();
    lib.loader = nullptr;
}

}  // namespace engine
