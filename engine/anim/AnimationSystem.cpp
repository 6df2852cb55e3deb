/*
 * Keeps lists of references to the animation components and advances them once a frame after
 * LateUpdate. Components enter through Register, and entries whose component is gone are dropped
 * in the pass itself. Get installs the system when there is none.
 */
#include "engine/anim/AnimationSystem.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"

namespace engine {
namespace {

template <class T>
void AdvanceAll(std::vector<Ref<T>>& list, const char* hook) {
    const size_t n = list.size();  // components made during the pass move from the next one
    size_t dead = 0;
    for (size_t i = 0; i < n; ++i) {
        T* c = list[i].Get();
        if (!c) {
            ++dead;
            continue;
        }
        if (c->isActiveAndEnabled()) Runtime::Get().Invoke(c, hook, [c] { c->Advance(); });
    }
    // Erasing waits until the loop is over, as it shifts the indices, and until a quarter of the
    // list is dead: of 100 entries, 24 dead ones stay and 25 are removed.
    if (dead > 0 && dead * 4 >= list.size()) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

AnimationSystem::AnimationSystem() { instance_ = this; }

AnimationSystem::~AnimationSystem() {
    // A newer system may have taken over instance_, and must keep it.
    if (instance_ == this) instance_ = nullptr;
}

AnimationSystem& AnimationSystem::Get() {
    if (!instance_) detail::InstallAnimSystems();
    return *instance_;
}

void AnimationSystem::Register(Animation* animation) { animations_.emplace_back(animation); }
void AnimationSystem::Register(Animator* animator) { animators_.emplace_back(animator); }

void AnimationSystem::AfterLateUpdate() {
    AdvanceAll(animations_, "Animation pass");
    AdvanceAll(animators_, "Animator pass");
}

void AnimationSystem::Shutdown() {
    animations_.clear();
    animators_.clear();
    if (instance_ == this) instance_ = nullptr;
}

namespace detail {
void InstallAnimSystems() {
    Runtime& r = Runtime::Get();
    if (!r.GetSystem<TweenSystem>()) r.AddSystem(std::make_unique<TweenSystem>());
    if (!r.GetSystem<AnimationSystem>()) r.AddSystem(std::make_unique<AnimationSystem>());
}
}  // namespace detail

}  // namespace engine
