/*
 * Keeps the registered sources and listeners and drives one backend with them. EndOfFrame prunes
 * dead references, starts pending plays, gathers the active sources into live_ and hands that list
 * to the backend, which advances each voice's time and marks it finished; the sources then drop
 * those voices. The null backend does this by arithmetic alone, so play state moves on without a
 * device.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;

// Compacts only once a quarter of the entries are dead: of 10 entries, 2 dead (8 < 10) stay and 3
// dead (12 >= 10) go. Readers of these lists must therefore still test every Ref.
template <class T>
void DropDead(std::vector<Ref<T>>& list) {
    size_t dead = 0;
    for (auto& r : list) dead += r ? 0 : 1;
    if (dead > 0 && dead * 4 >= list.size()) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

// ---------------------------------------------------------------------------
// Null backend

void NullAudioBackend::Update(const std::vector<AudioSource*>& sources, const AudioFrame& frame) {
    const int64_t now = Time::frameCount();
    for (AudioSource* source : sources) {
        for (AudioVoice& v : source->voices()) {
            v.seekPending = false;
            // A voice started in the current frame waits for the next one, since this frame's
            // delta passed before it began.
            if (frame.listenerPaused || source->isPaused() || v.finished || v.startFrame >= now) continue;
            const bool looping = source->loop && !v.oneShot;
            const double length = v.clip ? v.clip->length() : 0.0;
            v.time += static_cast<double>(frame.unscaledDeltaTime) * source->pitch();
            // Handled before the loop case, so fmod never gets a zero length. Without a length a
            // one-shot ends at once and a loop stays at 0.
            if (length <= 0.0) {
                v.time = 0.0;
                v.finished = !looping;
            } else if (looping) {
                v.time = std::fmod(v.time, length);
            } else if (v.time + kTimeEpsilon >= length) {
                v.time = length;
                v.finished = true;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// System

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
    backend_->Initialize();
    instance_ = this;
}

AudioSystem::~AudioSystem() {
    if (instance_ == this) instance_ = nullptr;
}

AudioSystem& AudioSystem::Get() {
    if (!instance_) Runtime::Get().AddSystem(std::make_unique<AudioSystem>());
    return *instance_;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend must go first: the OpenAL one clears the clip library's loader on Shutdown,
    // which would otherwise remove the loader its successor had just installed.
    if (backend_) backend_->Shutdown();
    backend_.reset();
    if (backend && backend->Initialize()) {
        backend_ = std::move(backend);
    } else {
        if (backend) Log::Warningf("Sound backend '{}' couldn't start; sound stays silent", backend->name());
        backend_ = std::make_unique<NullAudioBackend>();
        backend_->Initialize();
    }
}

void AudioSystem::Register(AudioSource* source) { sources_.emplace_back(source); }
void AudioSystem::Register(AudioListener* listener) { listeners_.emplace_back(listener); }

AudioListener* AudioSystem::currentListener() const {
    for (auto& r : listeners_)
        if (AudioListener* l = r.Get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioSystem::EndOfFrame() {
    DropDead(sources_);
    DropDead(listeners_);
    live_.clear();
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i].Get();
        if (!s || !s->isActiveAndEnabled()) continue;
        s->StartPendingPlay();
        live_.push_back(s);
    }
    AudioFrame frame;
    frame.unscaledDeltaTime = Time::unscaledDeltaTime();
    frame.listenerPaused = AudioListener::pause();
    frame.listener = currentListener();
    backend_->Update(live_, frame);
    // Must follow Update, which sets the finished flags.
    for (AudioSource* s : live_) s->RemoveFinishedVoices();
}

void AudioSystem::Shutdown() {
    if (backend_) backend_->Shutdown();
    sources_.clear();
    listeners_.clear();
    live_.clear();
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace engine
