#pragma once
// AudioListener: the ears of the scene (usually on the camera), and the
// global volume and pause of all sound.
//
// volume (0..1, clamped) multiplies every source's volume; pause holds every
// source where it is until unpaused. Both are process-wide and start at 1 and
// false. The listener the backend hears through is the first enabled one on
// an active object, in creation order (Current()).
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)

    static float volume();
    static void set_volume(float volume);
    static bool pause();
    static void set_pause(bool paused);
    // Null when there is none.
    static AudioListener* Current();

    void Awake() override;
};

}  // namespace engine
