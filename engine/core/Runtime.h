#pragma once
// The runtime: owns the scenes, runs the frame loop and the component hooks.
//
// One frame (Step), always in this order:
//  1. input is sampled (systems), queued main-thread actions run, components
//     enabled since the last frame join the update list and get Start;
//  2. fixed steps (0..n) from an accumulator of scaled time: every
//     FixedUpdate, then the physics step, then contact callbacks (systems);
//  3. Update of every enabled component by (ExecutionOrder, creation order);
//  4. timed routines resume;
//  5. LateUpdate, then tweens and animation (systems), then AfterAnimation
//     of every component that has it (bone followers and adjusters);
//  6. render (systems; nothing headless);
//  7. end-of-frame routines resume, deferred destroys run, a pending scene
//     switch happens, an application quit request is carried out.
//
// FindObjectOfType / FindObjectsOfType walk the active scene, then the
// persistent scene, each in creation order, and within an object its
// components in order; only objects active in the hierarchy and not being
// destroyed count (disabled components on active objects do count).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

// An engine module plugged into the frame loop (physics, input, render...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void SampleInput() {}
    virtual void PhysicsStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // Runs when the runtime shuts down, after every object was destroyed.
    virtual void Shutdown() {}
};

class Runtime {
public:
    static Runtime& Get();
    static bool Exists();
    // Creates the one runtime (an empty active scene named "Untitled").
    static Runtime& Create();
    // Destroys every object (with their hooks), the systems and the runtime.
    static void Shutdown();

    // Runs one frame whose real duration is realDeltaSeconds.
    void Step(float realDeltaSeconds);
    bool InFrame() const { return inFrame_; }

    // --- objects ---------------------------------------------------------
    GameObject* CreateGameObject(const std::string& name, Transform* parent);
    void Destroy(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    template <class T>
    T* FindObjectOfType() {
        T* found = nullptr;
        ForEachFindable([&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) {
                found = t;
                return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        ForEachFindable([&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
        return out;
    }

    // --- scenes ----------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const { return builders_.count(name) > 0; }
    // The names of the registered scenes, sorted.
    std::vector<std::string> RegisteredSceneNames() const;
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    bool IsSceneLoading() const { return pendingLoad_ != nullptr; }
    int AddSceneLoadedCallback(SceneLoadedCallback cb);
    void RemoveSceneLoadedCallback(int id);

    // --- application -----------------------------------------------------
    // Quit: at the end of the current frame every component gets
    // OnApplicationQuit, then QuitRequested() turns true.
    void RequestQuit() { quitPending_ = true; }
    bool QuitRequested() const { return quitDone_; }
    bool IsQuitting() const { return quitDone_ || quitRunning_; }
    void SendApplicationPause(bool paused);

    // --- systems ---------------------------------------------------------
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Functions run once at the start of the next frame (MainThreadQueue).
    void Post(std::function<void()> action);
    uint64_t NextSerial() { return nextSerial_++; }

    // --- routines (used by Component) ------------------------------------
    RoutineHandle StartRoutine(Component* owner, Routine::Handle handle);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(Component* owner);
    bool IsRoutineRunning(uint64_t id) const;
    uint64_t endOfFramePass() const { return endOfFramePass_; }
    size_t routineCount() const;

    // --- internals used by GameObject / Component / Transform ------------
    void OnComponentAdded(Component* c);
    void OnComponentEnabledChanged(Component* c);
    void OnUpdatesPausedChanged(Component* c);
    void OnReparented(GameObject& object, bool wasActiveInHierarchy);
    void SetObjectActive(GameObject& object, bool value);
    // Calls a hook with exception containment.
    template <class F>
    void Invoke(Component* c, const char* hook, F&& f);

private:
    Runtime();
    ~Runtime();

    // One component in an update list, sorted by (order, serial).
    struct UpdateEntry {
        int order;
        uint64_t serial;
        Component* component;  // null while being taken out
        bool operator<(const UpdateEntry& o) const { return order != o.order ? order < o.order : serial < o.serial; }
    };
    // The update lists, one per frame hook (FixedUpdate, Update, LateUpdate,
    // AfterAnimation): each holds the enabled components whose class has
    // that hook, so a pass visits no component that has nothing to do in it.
    static constexpr int kUpdateHookCount = 4;
    struct RoutineRecord {
        uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool running = false;
        bool stopRequested = false;
    };

    void ForEachFindable(const std::function<bool(Component*)>& visit);
    void Awaken(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void PropagateActive(GameObject& object, bool active);
    void RefreshUpdateLists();
    void MergePendingUpdates();
    void TakeOutDisabledUpdates();
    void InsertIntoUpdateLists(Component* c);
    void JoinUpdateLists(Component* c);
    void RunStarts();
    void RunUpdates(int which);
    void StepRoutines(bool endOfFrame);
    void ResumeRoutine(RoutineRecord& r);
    void FinishRoutine(RoutineRecord& r);
    void CompactRoutines();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void MarkTreeDestroyRequested(GameObject& object);
    void CollectGarbage();
    void SwitchScene(const std::string& name);
    void MoveToScene(GameObject& object, Scene& scene);
    void RunQuit();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;  // scene whose builder is running
    bool deferAwake_ = false;
    std::vector<Ref<GameObject>> builtObjects_;  // made by the running scene builder

    std::vector<UpdateEntry> updateLists_[kUpdateHookCount];
    // Enabled since the lists were last brought up to date: they join them
    // before the next pass (or at once, when a pass is running and they could
    // run in it).
    std::vector<Component*> pendingUpdates_;
    // Disabled or paused while in the lists: taken out before the next pass
    // unless they were enabled or resumed again meanwhile.
    std::vector<Component*> disabledUpdates_;
    int runningList_ = -1;     // the list a pass walks now (-1: none)
    size_t runningIndex_ = 0;  // the entry it visits
    std::vector<Ref<Component>> startQueue_;

    std::vector<Object*> destroyQueue_;
    std::vector<std::pair<uint32_t, uint32_t>> queuedSlots_;  // (slot, generation) of destroyQueue_
    bool garbage_ = false;

    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    std::unordered_map<uint64_t, RoutineRecord*> routineById_;
    uint64_t nextRoutineId_ = 1;
    uint64_t endOfFramePass_ = 0;
    bool routinesDirty_ = false;

    std::unordered_map<std::string, SceneBuilder> builders_;
    std::string pendingLoadName_;
    std::shared_ptr<AsyncOperation> pendingLoad_;
    bool pendingLoadAsync_ = false;
    std::vector<std::pair<int, SceneLoadedCallback>> sceneLoaded_;
    int nextCallbackId_ = 1;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::function<void()>> posted_;

    uint64_t nextSerial_ = 1;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool shuttingDown_ = false;
    bool quitPending_ = false;
    bool quitRunning_ = false;
    bool quitDone_ = false;
};

template <class F>
void Runtime::Invoke(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Errorf("Exception in {}.{}: {}", c->GetTypeName(), hook, e.what());
    } catch (...) {
        Log::Errorf("Exception in {}.{}: unknown exception", c->GetTypeName(), hook);
    }
}

// Free functions with the usual names.
inline void Destroy(Object* object) { Runtime::Get().Destroy(object); }
template <class T>
inline void Destroy(const Ref<T>& ref) {
    Runtime::Get().Destroy(ref.Get());
}
inline void DontDestroyOnLoad(GameObject* object) { Runtime::Get().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType() {
    return Runtime::Get().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Runtime::Get().FindObjectsOfType<T>();
}

// Type name of a component class, for logs and object names.
template <class T>
constexpr const char* TypeNameOf() {
    return T::StaticTypeName();
}

}  // namespace engine
