#pragma once
// Component: a behaviour attached to a GameObject. All hooks are optional.
//
// Order of the hooks (the runtime guarantees it):
// - AddComponent on an active object runs Awake then OnEnable before it
//   returns; on an inactive object they run at its first activation.
// - Start runs once, at the start of the first frame that begins after the
//   component was enabled, before any FixedUpdate/Update of that frame.
// - During a scene load every object of the scene is created first; then each
//   component gets Awake + OnEnable in scene order; then the scene-loaded
//   callbacks run; Start follows at the next frame.
// - Destroy requested inside Awake suppresses OnEnable and Start.
// - Deactivating the object (or a parent) calls OnDisable on enabled
//   components and stops every routine of every component on it; enabling
//   calls OnEnable again. Disabling only the component calls OnDisable but
//   keeps its routines running.
// - Destroy is deferred to the end of the frame; Refs read null at once. The
//   component then gets OnDisable (if enabled) and OnDestroy.
// - An exception escaping a hook is caught, logged with the component's type
//   name and the hook, and the frame goes on.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Declares the printable name of a component class, and lets the runtime
// see which hooks the class has (ComponentHooks below). Put it first in the
// class body; it leaves the access level public.
#define ENGINE_COMPONENT(Name)                                      \
public:                                                             \
    static constexpr const char* StaticTypeName() { return #Name; } \
    const char* GetTypeName() const override { return #Name; }      \
    uint32_t DeclaredHooks() const override { return ::engine::detail::HooksOf(*this); }

// Hooks a component class has: its own, or those of a class between it and
// Component. The runtime does not call a hook the class does not have (it
// would do nothing): a component without FixedUpdate, Update and LateUpdate
// never joins the update list, and contact and trigger hooks go only to the
// components that have them. A class without its own ENGINE_COMPONENT (or
// whose hook name is overloaded) counts as having every hook.
enum ComponentHooks : uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookCollisionEnter = 1u << 3,
    kHookCollisionStay = 1u << 4,
    kHookCollisionExit = 1u << 5,
    kHookTriggerEnter = 1u << 6,
    kHookTriggerStay = 1u << 7,
    kHookTriggerExit = 1u << 8,
    kHookAfterAnimation = 1u << 9,
    kHookAll = ~0u,
};

class Component : public Object {
public:
    static constexpr const char* StaticTypeName() { return "Component"; }
    const char* GetTypeName() const override { return "Component"; }
    // The hooks of this component's class (ENGINE_COMPONENT declares it).
    virtual uint32_t DeclaredHooks() const { return kHookAll; }
    // DeclaredHooks(), read once when the component was added.
    uint32_t hooks() const { return hooks_; }

    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // Behaviour flag. Setting it calls OnEnable / OnDisable when the object is
    // active in the hierarchy.
    bool enabled() const { return enabled_; }
    // Counts every change of any component's enabled flag, run wide.
    static uint64_t enabledChangeCount() { return enabledChangeCount_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;

    // Update order among components: lower runs first, then creation order.
    virtual int ExecutionOrder() const { return 0; }

    // --- hooks -------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Runs every frame after LateUpdate, the tweens and the animation, so a
    // component that adjusts bones sees (and overrides) the animated pose.
    virtual void AfterAnimation() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // --- frame hooks on demand ----------------------------------------------
    // A component with nothing to do in its FixedUpdate, Update, LateUpdate and
    // AfterAnimation for a while leaves those passes with PauseUpdates (from
    // that moment none of them runs; it is not even visited) and comes back
    // with ResumeUpdates when something gives it work: resumed while a pass
    // runs, it runs in that pass when its place is still to come, as if it had
    // never left. Enabling, disabling and (de)activating keep the pause.
    void PauseUpdates();
    void ResumeUpdates();
    bool updatesPaused() const { return updatesPaused_; }

    // --- timed routines ----------------------------------------------------
    // Runs the routine's first part at once; it lives until it ends, is
    // stopped, or this component is destroyed or its object deactivated.
    // Starting on an inactive object logs a warning and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- queries (forwarded to the game object) --------------------------
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    uint64_t creationSerial() const { return serial_; }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    static inline uint64_t enabledChangeCount_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableDelivered_ = false;
    bool inUpdateList_ = false;  // in the runtime's update lists, or about to join them
    bool updatesPaused_ = false;
    int updateOrder_ = 0;     // ExecutionOrder() when it joined them
    bool destroyed_ = false;  // destroy hooks have run
    uint32_t hooks_ = kHookAll;
};

namespace detail {

// A hook of Component's own, as a member pointer type.
template <class Signature>
using OwnHook = Signature Component::*;

#define ENGINE_DETAIL_HOOK(T, hook, Signature, bit)                                                          \
    [] {                                                                                                     \
        if constexpr (requires { &T::hook; })                                                                \
            return std::is_same_v<decltype(&T::hook), OwnHook<Signature>> ? 0u : static_cast<uint32_t>(bit); \
        else                                                                                                 \
            return static_cast<uint32_t>(bit);                                                               \
    }()

template <class T>
constexpr uint32_t HooksDeclaredBy() {
    return ENGINE_DETAIL_HOOK(T, FixedUpdate, void(), kHookFixedUpdate) |
           ENGINE_DETAIL_HOOK(T, Update, void(), kHookUpdate) |
           ENGINE_DETAIL_HOOK(T, LateUpdate, void(), kHookLateUpdate) |
           ENGINE_DETAIL_HOOK(T, AfterAnimation, void(), kHookAfterAnimation) |
           ENGINE_DETAIL_HOOK(T, OnCollisionEnter, void(const Collision&), kHookCollisionEnter) |
           ENGINE_DETAIL_HOOK(T, OnCollisionStay, void(const Collision&), kHookCollisionStay) |
           ENGINE_DETAIL_HOOK(T, OnCollisionExit, void(const Collision&), kHookCollisionExit) |
           ENGINE_DETAIL_HOOK(T, OnTriggerEnter, void(Collider&), kHookTriggerEnter) |
           ENGINE_DETAIL_HOOK(T, OnTriggerStay, void(Collider&), kHookTriggerStay) |
           ENGINE_DETAIL_HOOK(T, OnTriggerExit, void(Collider&), kHookTriggerExit);
}

#undef ENGINE_DETAIL_HOOK

// T's hooks for a component whose class is exactly T (the class whose
// ENGINE_COMPONENT calls it, whatever name it prints); every hook for one of
// a class derived from T without its own ENGINE_COMPONENT.
template <class T>
uint32_t HooksOf(const T& self) {
    return typeid(self) == typeid(T) ? HooksDeclaredBy<T>() : static_cast<uint32_t>(kHookAll);
}

}  // namespace detail

}  // namespace engine
