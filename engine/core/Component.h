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
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Declares the printable name of a component class. Put it first in the class
// body; it leaves the access level public.
#define ENGINE_COMPONENT(Name)                                          \
public:                                                                 \
    static constexpr const char* StaticTypeName() { return #Name; }     \
    const char* GetTypeName() const override { return #Name; }

class Component : public Object {
public:
    ENGINE_COMPONENT(Component)

    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // Behaviour flag. Setting it calls OnEnable / OnDisable when the object is
    // active in the hierarchy.
    bool enabled() const { return enabled_; }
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

    // --- timed routines ----------------------------------------------------
    // Runs the routine's first part at once; it lives until it ends, is
    // stopped, or this component is destroyed or its object deactivated.
    // Starting on an inactive object logs a warning and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- queries (forwarded to the game object) --------------------------
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    uint64_t creationSerial() const { return serial_; }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableDelivered_ = false;
    bool inUpdateList_ = false;
    bool destroyed_ = false;  // destroy hooks have run
};

}  // namespace engine
