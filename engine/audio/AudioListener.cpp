/*
 * Keeps the global volume and pause in one static struct, apart from any listener object, and puts
 * both back to their defaults through StaticReset. Listeners register with the AudioSystem in
 * Awake, and Current asks that system.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

struct ListenerState {
    float volume = 1.0f;
    bool pause = false;
};

ListenerState& State() {
    static ListenerState state;
    static bool registered = StaticReset::Register([] { State() = ListenerState{}; });
    (void)registered;
    return state;
}

}  // namespace

float AudioListener::volume() { return State().volume; }
// Infinity gives 0 like NaN, not full volume.
void AudioListener::set_volume(float volume) { State().volume = std::isfinite(volume) ? Clamp01(volume) : 0.0f; }
bool AudioListener::pause() { return State().pause; }
void AudioListener::set_pause(bool paused) { State().pause = paused; }

AudioListener* AudioListener::Current() {
    AudioSystem* s = AudioSystem::Find();
    return s ? s->currentListener() : nullptr;
}

void AudioListener::Awake() { AudioSystem::Get().Register(this); }

}  // namespace engine
