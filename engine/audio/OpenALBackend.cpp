/*
 * Plays the engine's voices through OpenAL, pairing each AudioVoice id with a Voice record that
 * may own a device source. Update places the listener, then takes every voice through UpdateVoice,
 * which creates, configures, starts or pauses the source and copies the playback position back.
 * Records not touched in that pass are released. Voices without a source are timed by
 * AdvanceVirtual instead. Clips share uploaded buffers, which are freed by a periodic sweep or at
 * Shutdown. All OpenAL calls need the context that Initialize makes current.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/FileClipLoader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;
constexpr int kSweepEveryFrames = 120;

// The engine is left-handed with z forward; OpenAL is right-handed with -z
// forward: only z flips.
void ToAL(const Vector3& v, ALfloat out[3]) {
    // For example (1, 2, 3) becomes (1, 2, -3). Positions and directions must both pass through
    // here, or sounds would end up on the wrong side of the listener.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Owns the opened device from construction on. Shutdown closes it and clears the pointer, so
// Initialize returns false afterwards and a new backend has to be created.
class OpenALBackend final : public AudioBackend {
public:
    OpenALBackend(ALCdevice* device, OpenALOptions options) : device_(device), options_(std::move(options)) {}
    ~OpenALBackend() override { Shutdown(); }

    const char* name() const override { return "openal"; }

    bool Initialize() override {
        if (!device_) return false;
        // A repeated Initialize keeps the existing context and only installs the loader again.
        if (!context_) {
            context_ = alcCreateContext(device_, nullptr);
            if (!context_ || !alcMakeContextCurrent(context_)) {
                if (context_) alcDestroyContext(context_);
                context_ = nullptr;
                return false;
            }
            // With the distances set in VoiceFor and the default rolloff, gain is 1 up to 1 m and
            // 1 / distance beyond: 0.25 at 4 m, and no lower than 1/500 from 500 m on.
            alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        }
        std::string folder = options_.soundFolder.empty() ? DefaultSoundFolder() : options_.soundFolder;
        AudioClipLibrary::SetLoader(MakeSoundFolderLoader({folder}));
        loaderInstalled_ = true;
        return true;
    }

    void Update(const std::vector<AudioSource*>& sources, const AudioFrame& frame) override {
        if (!context_) return;
        alcMakeContextCurrent(context_);
        ++updateCount_;
        UpdateListener(frame);

        for (AudioSource* source : sources)
            for (AudioVoice& v : source->voices()) UpdateVoice(*source, v, frame);

        // Voices not seen this frame have gone: silence them.
        for (auto it = voices_.begin(); it != voices_.end();) {
            // UpdateVoice stamps each voice it handles with the current count, so an older stamp
            // means that the voice, or its whole source, was not in this frame's list.
            if (it->second.lastSeen != updateCount_) {
                ReleaseSource(it->second);
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
        // Runs after the release above, so sources of vanished voices no longer hold on to their
        // buffers.
        if (updateCount_ % kSweepEveryFrames == 0) SweepBuffers();
    }

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, and a
    // device can't be closed while it has a context. Each stage clears what it tested, so a second
    // call, such as the destructor's, does nothing.
    void Shutdown() override {
        if (context_) {
            alcMakeContextCurrent(context_);
            for (auto& [id, voice] : voices_) ReleaseSource(voice);
            voices_.clear();
            for (auto& [buffer, weak] : buffers_) {
                // A clip can outlive this backend, so its handle is reset; otherwise it would name
                // a buffer that is gone.
                if (auto clip = weak.lock(); clip && clip->backendHandle == buffer) clip->backendHandle = 0;
                ALuint b = buffer;
                alDeleteBuffers(1, &b);
            }
            buffers_.clear();
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        if (loaderInstalled_) {
            AudioClipLibrary::SetLoader(nullptr);
            loaderInstalled_ = false;
        }
        if (device_) {
            alcCloseDevice(device_);
            device_ = nullptr;
        }
    }

private:
    struct Voice {
        ALuint source = 0;     // 0: a virtual voice (keeps time, no sound)
        bool started = false;  // alSourcePlay was called
        // Whether the last SetPlacement put the source in the world rather than at the listener.
        bool positioned = false;
        uint64_t lastSeen = 0;
    };

    void UpdateListener(const AudioFrame& frame) {
        ALfloat pos[3] = {0, 0, 0};
        // OpenAL takes the forward vector followed by the up vector. Without a listener these
        // defaults face forward from the origin.
        ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
        if (frame.listener) {
            const Transform& t = frame.listener->transform();
            ToAL(t.position(), pos);
            ToAL(t.forward(), orientation);
            ToAL(t.up(), orientation + 3);
        }
        alListenerfv(AL_POSITION, pos);
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, 1.0f);  // the listener volume is in every source's effectiveVolume
    }

    // The buffer of a clip with PCM data, uploaded on first use; 0 when the
    // clip has none (or the upload failed).
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
        if (!clip || clip->data().empty() || clip->samples() <= 0) return 0;
        if (clip->backendHandle != 0) {
            auto it = buffers_.find(static_cast<ALuint>(clip->backendHandle));
            // The handle alone proves nothing, as buffer ids can be reused. It counts only if this
            // backend's entry for that id still belongs to the same clip.
            if (it != buffers_.end() && it->second.lock() == clip) return it->first;
        }
        const int channels = clip->channels();
        if (channels != 1 && channels != 2) return 0;
        std::vector<int16_t> pcm(clip->data().size());
        std::transform(clip->data().begin(), clip->data().end(), pcm.begin(), [](float s) {
            // Clamp would let a NaN through and its conversion to an integer has no defined
            // result, so non-finite samples become silence. Otherwise 0.5 gives 16384 and anything
            // below -1 gives -32767.
            if (!std::isfinite(s)) s = 0.0f;
            return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        // Clears any earlier error, so the checks below see only those of this upload.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            Log::Warningf("Sound clip '{}' couldn't be uploaded to the sound device", clip->name());
            return 0;
        }
        // The map holds a weak reference, so an uploaded buffer doesn't keep its clip alive.
        buffers_[buffer] = clip;
        clip->backendHandle = buffer;
        return buffer;
    }

    // Decides once, when the id is first seen, whether the voice gets a device source. One that
    // gets none stays virtual for the rest of its life, even if sources become free later. The
    // returned reference belongs to voices_.
    Voice& VoiceFor(const AudioVoice& v) {
        auto [it, isNew] = voices_.try_emplace(v.id);
        if (isNew) {
            if (ALuint buffer = BufferFor(v.clip)) {
                alGetError();
                ALuint source = 0;
                alGenSources(1, &source);
                if (alGetError() == AL_NO_ERROR) {
                    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
                    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
                    alSourcef(source, AL_MAX_DISTANCE, 500.0f);
                    it->second.source = source;
                } else if (!warnedNoSources_) {
                    warnedNoSources_ = true;
                    Log::Warning("The sound device has no free sources; further sounds play silently");
                }
            }
        }
        return it->second;
    }

    // Settings are pushed to the device first, then the playback state is brought in line with
    // them, and finally the time is read back. The voice is stamped as seen before any early
    // return, so paused, finished and virtual voices keep their records.
    void UpdateVoice(AudioSource& source, AudioVoice& v, const AudioFrame& frame) {
        Voice& voice = VoiceFor(v);
        voice.lastSeen = updateCount_;
        // The record stays for this frame; it is released in a later Update, once the voice has
        // left its source's list.
        if (v.finished) return;
        if (voice.source == 0) {
            AdvanceVirtual(source, v, frame);
            return;
        }
        const ALuint s = voice.source;
        const bool looping = source.loop && !v.oneShot;
        // OpenAL accepts only a pitch above zero, so zero or less is treated as a pause and is not
        // sent to the device.
        const bool hold = frame.listenerPaused || source.isPaused() || source.pitch() <= 0.0f;

        alSourcef(s, AL_GAIN, std::max(0.0f, source.effectiveVolume() * v.volumeScale));
        if (source.pitch() > 0.0f) alSourcef(s, AL_PITCH, source.pitch());
        alSourcei(s, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        SetPlacement(voice, source, v);

        // Until the voice has started, the offset is set again on every update, so a change to its
        // time while it is held still takes effect.
        if (v.seekPending || !voice.started) {
            alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, v.time)));
            v.seekPending = false;
        }
        ALint state = AL_INITIAL;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (!voice.started) {
            if (hold) return;  // starts once it may sound
            alSourcePlay(s);
            voice.started = true;
            // The offset set above is the time the voice starts at.
            return;
        }
        // Reached only by a voice that was started, so stopped here means it ran to its end, not
        // that it has yet to begin.
        if (state == AL_STOPPED) {
            if (!looping) {
                v.time = v.clip ? v.clip->length() : 0.0;
                v.finished = true;
                return;
            }
            alSourcePlay(s);  // a loop switched on after the end: go round again
        } else if (hold && state == AL_PLAYING) {
            alSourcePause(s);
        } else if (!hold && state == AL_PAUSED) {
            alSourcePlay(s);
        }
        ALfloat offset = 0.0f;
        alGetSourcef(s, AL_SEC_OFFSET, &offset);
        // The device's clock is the authority: overwriting the time each frame keeps it from
        // drifting away from what is heard.
        v.time = offset;
    }

    void SetPlacement(Voice& voice, AudioSource& source, const AudioVoice& v) {
        const bool positioned = source.spatialBlend() >= 0.5f && v.clip && v.clip->channels() == 1;
        if (positioned) {
            ALfloat pos[3];
            ToAL(source.transform().position(), pos);
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(voice.source, AL_POSITION, pos);
        } else if (voice.positioned || !voice.started) {
            const ALfloat zero[3] = {0, 0, 0};
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcefv(voice.source, AL_POSITION, zero);
        }
        voice.positioned = positioned;
    }

    // The null backend's rules for a voice that makes no sound.
    void AdvanceVirtual(AudioSource& source, AudioVoice& v, const AudioFrame& frame) {
        // The voice's time already holds the seek target, so there is no device to move and
        // clearing the flag completes the seek.
        v.seekPending = false;
        if (frame.listenerPaused || source.isPaused() || v.startFrame >= Time::frameCount()) return;
        const bool looping = source.loop && !v.oneShot;
        const double length = v.clip ? v.clip->length() : 0.0;
        v.time += static_cast<double>(frame.unscaledDeltaTime) * source.pitch();
        if (length <= 0.0) {
            v.time = 0.0;
            v.finished = !looping;
        } else if (looping) {
            // Keeps the overshoot: with a length of 2 s, a time of 2.25 wraps to 0.25.
            v.time = std::fmod(v.time, length);
        } else if (v.time + kTimeEpsilon >= length) {
            v.time = length;
            v.finished = true;
        }
    }

    // Detaching the buffer lets it be deleted later. Zeroing the id makes a second call harmless,
    // and virtual voices return at once.
    void ReleaseSource(Voice& voice) {
        if (voice.source == 0) return;
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
        voice.source = 0;
    }

    // Buffers of clips nobody holds any more.
    void SweepBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            // Expired means the last owner of the clip has let go, so no clip is left whose handle
            // would need a reset.
            if (it->second.expired()) {
                ALuint b = it->first;
                alDeleteBuffers(1, &b);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    OpenALOptions options_;
    bool loaderInstalled_ = false;
    bool warnedNoSources_ = false;
    uint64_t updateCount_ = 0;
    std::unordered_map<uint64_t, Voice> voices_;
    std::unordered_map<ALuint, std::weak_ptr<AudioClip>> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenALBackend() { return CreateOpenALBackend(OpenALOptions{}); }

namespace {

// The sound libraries (OpenAL Soft and, below it, ALSA or PulseAudio) print
// their own diagnostics on stderr while a device is opened, a dozen lines
// when a machine has no sound card. The game reports the outcome in one
// line of its own instead: OpenAL's log level is turned down (unless the
// player set ALSOFT_LOGLEVEL) and stderr is parked on /dev/null for the
// duration of the open.
ALCdevice* OpenDeviceQuietly(const char* name) {
    // The final 0 means "don't overwrite", which leaves a value from the environment in force.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Pushes out text buffered so far while stderr still leads to its real target. The flush after
    // the open does the reverse, so library output is not held back until stderr is restored.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only if the original was saved, as stderr could not be restored otherwise. If
    // either descriptor is missing, the device is still opened, just not quietly.
    if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(name);
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (devNull >= 0) close(devNull);
    return device;
}

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenALBackend(const OpenALOptions& options) {
    // A null name asks OpenAL for the default device.
    ALCdevice* device = OpenDeviceQuietly(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
    if (!device) {
        // Not a fault: a machine without sound plays silently.
        if (options.deviceName.empty())
            Log::Info("no audio device, sound is off");
        else
            Log::Infof("no audio device '{}', sound is off", options.deviceName);
        return std::make_unique<NullAudioBackend>();
    }
    // The device passes to the backend here, and its Shutdown closes it. The context is not
    // created until Initialize runs.
    return std::make_unique<OpenALBackend>(device, options);
}

}  // namespace engine
