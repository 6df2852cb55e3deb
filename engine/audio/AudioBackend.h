#pragma once
// The sound backend interface, and the null backend used headless and in tests.
//
// Once per frame the AudioSystem hands the backend every source that may sound
// now (enabled, on an active object, not destroyed), each with its voices:
// the main voice started by Play and the one-shots of PlayOneShot. What a
// backend reads (see AudioSource): per source effectiveVolume() (volume x
// listener volume, 0 when muted), pitch(), loop, isPaused(), spatialBlend()
// and its transform; per voice its id, clip, volumeScale, oneShot, time and
// seekPending. What it writes back: each voice's time, seekPending = false
// once it has jumped, and finished = true when a non-looping voice has played
// to its end. A voice id the backend knew but no longer sees has gone
// (stopped, replaced by a new Play, or its source disabled or destroyed): the
// backend silences it.
#include <vector>

namespace engine {

class AudioSource;
class AudioListener;

struct AudioFrame {
    float unscaledDeltaTime = 0.0f;
    bool listenerPaused = false;        // AudioListener::pause(): nothing advances
    AudioListener* listener = nullptr;  // whose ears (null: none in the scene)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // False when the backend can't run (no device); the system then keeps the null backend.
    virtual bool Initialize() = 0;
    virtual void Update(const std::vector<AudioSource*>& sources, const AudioFrame& frame) = 0;
    virtual void Shutdown() = 0;
};

// Plays nothing; keeps time. A voice's time grows by unscaled frame time x
// pitch, from the frame after the one it started in; a non-looping voice
// finishes when its time reaches the clip's length (within a microsecond), a
// looping one wraps. A paused source or a paused listener holds every time.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool Initialize() override { return true; }
    void Update(const std::vector<AudioSource*>& sources, const AudioFrame& frame) override;
    void Shutdown() override {}
};

}  // namespace engine
