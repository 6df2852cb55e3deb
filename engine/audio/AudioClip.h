#pragma once
// Sound data and the library that finds clips by resource name.
//
// A clip is shared (std::shared_ptr) by every source that plays it. Its
// length is samples / frequency. PCM data is optional: a backend that decodes
// files itself may keep the sound on its side and note its own handle in
// backendHandle.
//
// AudioClipLibrary::Load(name) answers, in this order: a clip registered
// under that name (by code, or an earlier load), else what the file loader
// (installed by the sound backend) makes of the name, which is then kept.
// A name nothing answers gives null and logs nothing: a missing sound is not
// an error. Names are resource paths such as "SFX/SFX_Popup2".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `samples` sample frames per channel at `frequency` Hz. Values below 1
    // count as 1 (channels, frequency) or 0 (samples).
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
    // A silent clip of about `seconds` (whole sample frames), without data.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float seconds, int channels = 1,
                                                   int frequency = 44100);

    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

    // Interleaved PCM in [-1, 1]: samples() x channels() values, or empty.
    const std::vector<float>& data() const { return data_; }
    // False (nothing changed) when the size does not match samples x channels.
    bool SetData(std::vector<float> data);

    // Owned by the sound backend (its buffer id); 0 until it uploads the clip.
    uint64_t backendHandle = 0;

private:
    AudioClip(std::string name, int samples, int channels, int frequency);
    std::string name_;
    int samples_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

class AudioClipLibrary {
public:
    using Loader = std::function<std::shared_ptr<AudioClip>(const std::string& resourceName)>;

    static std::shared_ptr<AudioClip> Load(const std::string& resourceName);
    // A null clip removes the name.
    static void Register(const std::string& resourceName, std::shared_ptr<AudioClip> clip);
    static void Unregister(const std::string& resourceName);
    static void SetLoader(Loader loader);
    // Forgets every clip and the loader (tests start from an empty library).
    static void Clear();
};

}  // namespace engine
