#pragma once
// AudioSource: plays clips at its object.
//
// - Play() starts the clip from its start as the source's main voice,
//   replacing a main voice already playing (one-shots go on). Without a clip
//   it does nothing. Stop() ends every voice, one-shots included, and takes
//   back a pause. Pause() holds every voice; UnPause() lets them go on.
// - PlayOneShot(clip, volumeScale) adds a voice that plays the clip once at
//   volume x volumeScale beside anything else; one-shots overlap freely. A
//   null clip plays nothing.
// - isPlaying: some voice (main or one-shot) is sounding and the source is not
//   paused. time: the main voice's position in seconds (0 without one);
//   setting it seeks the main voice.
// - A voice's time advances by unscaled frame time x pitch, so sound goes on
//   at time scale 0; the listener's pause holds it. With the null backend a
//   non-looping main voice ends at the clip's length (isPlaying turns false,
//   time back to 0) and a looping one wraps.
// - Setting another clip stops the main voice. volume and spatialBlend are
//   clamped to 0..1, pitch to 0..3.
// - playOnAwake: each time the source becomes enabled it starts its clip at
//   the next audio step (end of frame), unless Play or Stop came first. The
//   flag and the clip are read then, so a builder may set both after
//   AddComponent. Disabling the source or its object stops it.
// - Play and PlayOneShot on a source that is disabled or on an inactive
//   object log a warning and do nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// One sound of a source. Read and updated by the backend (see AudioBackend.h).
struct AudioVoice {
    uint64_t id = 0;  // unique for the run: a new Play is a new voice
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;  // the one-shot's scale; 1 for the main voice
    bool oneShot = false;      // one-shots never loop
    double time = 0.0;         // seconds into the clip
    int64_t startFrame = 0;    // frame count when it was started
    bool seekPending = false;  // time was set from code; the backend jumps there
    bool finished = false;     // a non-looping voice reached its end
};

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)

    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void set_clip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void set_volume(float volume);
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);
    // 0 plays flat (2D), 1 fully positioned (3D).
    float spatialBlend() const { return spatialBlend_; }
    void set_spatialBlend(float blend);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const { return !paused_ && !voices_.empty(); }
    float time() const;
    void set_time(float seconds);

    // --- for the backend --------------------------------------------------
    bool isPaused() const { return paused_; }
    // volume x AudioListener::volume(), or 0 when muted.
    float effectiveVolume() const;
    // The main voice first (when there is one), then the one-shots in the
    // order they started.
    std::vector<AudioVoice>& voices() { return voices_; }
    const std::vector<AudioVoice>& voices() const { return voices_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- audio step (AudioSystem) -----------------------------------------
    void StartPendingPlay();
    void RemoveFinishedVoices();

private:
    bool CanPlay(const char* what) const;
    AudioVoice* MainVoice();
    const AudioVoice* MainVoice() const;
    AudioVoice NewVoice(std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    bool paused_ = false;
    bool playPending_ = false;
    std::vector<AudioVoice> voices_;
};

}  // namespace engine
