#pragma once
// The audio step: once per frame, at the end of the frame (after rendering,
// before deferred destroys), the pending play-on-awake sources start, then the
// backend gets every live source (see AudioBackend.h) and finished voices are
// removed. Installed on first use with the null backend.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Get();
    static AudioSystem* Find() { return instance_; }

    // Shuts the old backend down and initialises the new one; one that fails
    // to initialise is dropped (warning) and the null backend takes over.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void Register(AudioSource* source);
    void Register(AudioListener* listener);
    AudioListener* currentListener() const;

    void EndOfFrame() override;
    void Shutdown() override;

private:
    static inline AudioSystem* instance_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<AudioSource*> live_;  // reused each frame
};

}  // namespace engine
