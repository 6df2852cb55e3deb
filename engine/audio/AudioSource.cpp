/*
 * Each source keeps its sounds in voices_: at most one main voice, at the front, followed by
 * one-shots. Play, Stop and PlayOneShot only edit that list and the flags; the backend advances
 * the voices and marks them finished, and RemoveFinishedVoices drops them. The pause flag belongs
 * to the whole source, not to a voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// Shared by all sources, so two voices never carry the same id, even on different sources.
uint64_t g_nextVoiceId = 1;

// Non-finite input falls to the lower bound, so a NaN volume is silence and a NaN pitch is 0.
float Clamped(float v, float lo, float hi) { return std::isfinite(v) ? Clamp(v, lo, hi) : lo; }
}  // namespace

void AudioSource::Awake() { AudioSystem::Get().Register(this); }

void AudioSource::OnEnable() {
    if (playOnAwake) playPending_ = true;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves the playing main voice alone.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    std::erase_if(voices_, [](const AudioVoice& v) { return !v.oneShot; });
}

void AudioSource::set_volume(float volume) { volume_ = Clamped(volume, 0.0f, 1.0f); }
void AudioSource::set_pitch(float pitch) { pitch_ = Clamped(pitch, 0.0f, 3.0f); }
void AudioSource::set_spatialBlend(float blend) { spatialBlend_ = Clamped(blend, 0.0f, 1.0f); }

float AudioSource::effectiveVolume() const { return mute ? 0.0f : volume_ * AudioListener::volume(); }

AudioVoice* AudioSource::MainVoice() {
    for (auto& v : voices_)
        if (!v.oneShot) return &v;
    return nullptr;
}

const AudioVoice* AudioSource::MainVoice() const {
    for (auto& v : voices_)
        if (!v.oneShot) return &v;
    return nullptr;
}

AudioVoice AudioSource::NewVoice(std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale) const {
    AudioVoice v;
    v.id = g_nextVoiceId++;
    v.clip = std::move(clip);
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.startFrame = Time::frameCount();
    return v;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warningf("AudioSource.{} on '{}' ignored: the source is disabled or its object inactive", what,
                  gameObject().name());
    return false;
}

void AudioSource::Play() {
    playPending_ = false;
    if (!CanPlay("Play")) return;
    // This also releases one-shots that were held by the pause.
    paused_ = false;
    std::erase_if(voices_, [](const AudioVoice& v) { return !v.oneShot; });
    if (!clip_) return;
    // Goes to the front to keep the order voices() promises.
    voices_.insert(voices_.begin(), NewVoice(clip_, false, 1.0f));
}

void AudioSource::Stop() {
    playPending_ = false;
    paused_ = false;
    voices_.clear();
}

void AudioSource::Pause() {
    // Pausing a silent source has no effect; otherwise the flag would hold the next one-shot,
    // since PlayOneShot doesn't clear it.
    if (!voices_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot") || !clip) return;
    voices_.push_back(NewVoice(std::move(clip), true, Clamped(volumeScale, 0.0f, 1e6f)));
}

float AudioSource::time() const {
    const AudioVoice* v = MainVoice();
    return v ? static_cast<float>(v->time) : 0.0f;
}

void AudioSource::set_time(float seconds) {
    AudioVoice* v = MainVoice();
    if (!v) return;
    double length = v->clip->length();
    // On a 3 s clip, 5 seeks to 3 and -1 to 0.
    v->time = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
    v->seekPending = true;
}

void AudioSource::StartPendingPlay() {
    if (!playPending_) return;
    playPending_ = false;
    // playOnAwake is checked again because it may have been switched off since OnEnable.
    if (playOnAwake && clip_) Play();
}

void AudioSource::RemoveFinishedVoices() {
    std::erase_if(voices_, [](const AudioVoice& v) { return v.finished; });
    // Drops the pause with the last voice, so that a later one-shot starts unpaused.
    if (voices_.empty()) paused_ = false;
}

}  // namespace engine
