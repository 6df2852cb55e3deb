#pragma once
// The animation pass after LateUpdate: every Animation, then every Animator,
// each in the order they were created; only those enabled on active objects
// move. It is installed together with the TweenSystem, right after it, so
// tweens always run before clips in a frame.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;

    // The runtime's animation system, installed on first use.
    static AnimationSystem& Get();
    static AnimationSystem* Find() { return instance_; }

    void Register(Animation* animation);
    void Register(Animator* animator);

    void AfterLateUpdate() override;
    void Shutdown() override;

private:
    static inline AnimationSystem* instance_ = nullptr;
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animator>> animators_;
};

namespace detail {
// Adds the TweenSystem and then the AnimationSystem to the runtime, each when
// it is missing.
void InstallAnimSystems();
}  // namespace detail

}  // namespace engine
