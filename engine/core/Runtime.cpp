/*
 * Runs the frame and the life cycle of game objects, components, routines and scenes. Step
 * advances the clocks, calls the hooks in a fixed order, then destroys what was queued and
 * switches scenes once no update pass is under way. Destruction has two phases: a request makes
 * Refs read null at once, while ProcessDestroys later delivers the hooks and frees the memory, so
 * raw pointers in the update lists stay valid during a pass. Flags such as onEnableDelivered_ and
 * inUpdateList_ record what was already done, which lets hooks call back into the runtime.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;
}  // namespace

namespace detail {
int64_t CurrentFrame() { return Time::frameCount(); }
// Tests Exists first because Get would create a runtime merely to answer the question.
uint64_t CurrentEndOfFramePass() { return Runtime::Exists() ? Runtime::Get().endOfFramePass() : 0; }
uint64_t StartChildRoutine(Component* owner, Routine::Handle child) {
    if (!owner) {
        child.destroy();
        return 0;
    }
    return Runtime::Get().StartRoutine(owner, child).id;
}
bool IsRoutineRunning(uint64_t id) { return Runtime::Exists() && Runtime::Get().IsRoutineRunning(id); }
}  // namespace detail

// ---------------------------------------------------------------------------
// Creation and shutdown

Runtime::Runtime() {
    active_ = std::make_unique<Scene>("Untitled");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent_->persistent_ = true;
}

Runtime::~Runtime() = default;

Runtime& Runtime::Get() {
    if (!g_runtime) Create();
    return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

// Does nothing when a runtime exists. Time is static and outlives a runtime, so it is reset before
// the new one is built and frame counting starts at 0 again.
Runtime& Runtime::Create() {
    if (!g_runtime) {
        Time::Reset();
        g_runtime = new Runtime();
    }
    return *g_runtime;
}

// Destroys the objects first, so their hooks still find the systems, then shuts the systems down
// and frees leftover routines. g_runtime is cleared just before the delete: were it cleared
// earlier, a hook calling Get would create a second runtime.
void Runtime::Shutdown() {
    if (!g_runtime) return;
    Runtime* r = g_runtime;
    r->shuttingDown_ = true;
    r->pendingLoad_.reset();
    // Hooks may create objects while they go; repeat a few passes.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<GameObject*> roots;
        for (Scene* s : {r->active_.get(), r->persistent_.get()})
            for (auto& g : s->objects_)
                if (!g->transform_->parent_ && !g->destroyedDone_) roots.push_back(g.get());
        if (roots.empty()) break;
        for (GameObject* g : roots) r->DestroyNow(*g);
        r->ProcessDestroys();
    }
    for (auto& s : r->systems_) s->Shutdown();
    for (auto& rec : r->routines_)
        if (rec->handle) rec->handle.destroy();
    r->routines_.clear();
    r->routineById_.clear();
    for (auto& list : r->updateLists_) list.clear();
    r->pendingUpdates_.clear();
    r->disabledUpdates_.clear();
    MainThreadQueue::Clear();
    g_runtime = nullptr;
    delete r;
    Time::Reset();
}

// ---------------------------------------------------------------------------
// The frame

void Runtime::Step(float realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    inFrame_ = true;

    Time::unscaledDeltaTime_ = realDeltaSeconds;
    // The cap applies before the scale, and only to scaled time. With the default cap of about
    // 0.333, a 1 s hitch at scale 2 adds about 0.667 to time_ but the full 1 to unscaledTime_.
    Time::deltaTime_ = std::min(realDeltaSeconds, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += realDeltaSeconds;
    Time::realtime_ += realDeltaSeconds;
    ++Time::frameCount_;

    // 1. input, posted actions, new components
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->SampleInput();
    MainThreadQueue::RunPending();
    RefreshUpdateLists();
    RunStarts();

    // 2. fixed steps
    fixedAccumulator_ += Time::deltaTime_;
    const double fixedDt = Time::fixedDeltaTime_;
    int steps = 0;
    // Time is paid out in whole steps and the rest is kept: 0.05 with a step of 0.02 gives two
    // steps and leaves 0.01. The 1e-7 lets a sum that rounding left just short count as a step. At
    // most 64 steps run per frame; time beyond that stays in the accumulator.
    while (fixedAccumulator_ + 1e-7 >= fixedDt && steps < 64) {
        Time::inFixedStep_ = true;
        Time::fixedTime_ += fixedDt;
        RunUpdates(0);
        for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->PhysicsStep(static_cast<float>(fixedDt));
        Time::inFixedStep_ = false;
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    // 3. Update, 4. routines, 5. LateUpdate, animation, after-animation hooks
    RunUpdates(1);
    StepRoutines(false);
    RunUpdates(2);
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->AfterLateUpdate();
    RunUpdates(3);

    // 6. render
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Render();

    // 7. end of frame
    StepRoutines(true);
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->EndOfFrame();
    ProcessDestroys();

    if (pendingLoad_) {
        // An async load takes three frame ends: progress goes to 0.45, then 0.9, and the third one
        // switches. A plain LoadScene clears pendingLoadAsync_ and switches at the first.
        if (pendingLoadAsync_ && pendingLoad_->progress() < 0.9f) {
            pendingLoad_->SetProgress(std::min(0.9f, pendingLoad_->progress() + 0.45f));
        } else {
            SwitchScene(pendingLoadName_);
        }
    }
    if (quitPending_) RunQuit();
    Prefs::Flush();
    inFrame_ = false;
}

namespace {

// The position in this array is the list number: updateLists_, runningList_ and the argument of
// RunUpdates use the same 0 to 3.
constexpr uint32_t kListHooks[] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate, kHookAfterAnimation};
constexpr uint32_t kAnyListHook = kHookFixedUpdate | kHookUpdate | kHookLateUpdate | kHookAfterAnimation;

}  // namespace

void Runtime::RefreshUpdateLists() {
    // Merging must come first. A component that joined and was disabled before any refresh is
    // still in pendingUpdates_; taking out first would miss it and clear inUpdateList_, and the
    // merge would then insert a disabled component that a later join inserts a second time.
    MergePendingUpdates();
    TakeOutDisabledUpdates();
}

void Runtime::MergePendingUpdates() {
    if (pendingUpdates_.empty()) return;
    std::vector<UpdateEntry> fresh[kUpdateHookCount];
    for (Component* c : pendingUpdates_) {
        // The order is stored because TakeOutDisabledUpdates searches with the same key; asking
        // ExecutionOrder again there could give another value and miss the entry.
        c->updateOrder_ = c->ExecutionOrder();
        for (int k = 0; k < kUpdateHookCount; ++k)
            if (c->hooks_ & kListHooks[k]) fresh[k].push_back({c->updateOrder_, c->serial_, c});
    }
    pendingUpdates_.clear();
    for (int k = 0; k < kUpdateHookCount; ++k) {
        if (fresh[k].empty()) continue;
        std::vector<UpdateEntry>& list = updateLists_[k];
        std::sort(fresh[k].begin(), fresh[k].end());
        const size_t mid = list.size();
        list.insert(list.end(), fresh[k].begin(), fresh[k].end());
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end());
    }
}

void Runtime::TakeOutDisabledUpdates() {
    if (disabledUpdates_.empty()) return;
    bool touched[kUpdateHookCount] = {};
    for (Component* c : disabledUpdates_) {
        // Enabled or resumed again meanwhile, or already taken out.
        if ((c->onEnableDelivered_ && !c->updatesPaused_) || !c->inUpdateList_) continue;
        // Pausing and then disabling a component queues it twice; clearing the flag here makes the
        // second entry a no-op.
        c->inUpdateList_ = false;
        const UpdateEntry entry{c->updateOrder_, c->serial_, c};
        for (int k = 0; k < kUpdateHookCount; ++k) {
            if (!(c->hooks_ & kListHooks[k])) continue;
            std::vector<UpdateEntry>& list = updateLists_[k];
            auto it = std::lower_bound(list.begin(), list.end(), entry);
            if (it != list.end() && it->component == c) {
                // Blanked now and erased in one sweep below, so removing many entries shifts the
                // list once. The null must not outlive this method, as RunUpdates dereferences the
                // entries it visits.
                it->component = nullptr;
                touched[k] = true;
            }
        }
    }
    disabledUpdates_.clear();
    for (int k = 0; k < kUpdateHookCount; ++k)
        if (touched[k]) std::erase_if(updateLists_[k], [](const UpdateEntry& e) { return e.component == nullptr; });
}

void Runtime::InsertIntoUpdateLists(Component* c) {
    c->updateOrder_ = c->ExecutionOrder();
    const UpdateEntry entry{c->updateOrder_, c->serial_, c};
    for (int k = 0; k < kUpdateHookCount; ++k) {
        if (!(c->hooks_ & kListHooks[k])) continue;
        std::vector<UpdateEntry>& list = updateLists_[k];
        auto it = std::lower_bound(list.begin(), list.end(), entry);
        // Worked out before the insert, which invalidates the iterator. While entry 3 is visited,
        // an insert at 2 or 3 makes it entry 4 and runningIndex_ follows, so its hook doesn't run
        // twice; an insert at 5 is reached later in the same pass.
        const size_t at = static_cast<size_t>(it - list.begin());
        list.insert(it, entry);
        // The pass walking this list keeps its place: the entry it visits
        // moved one on when the new one went in before it.
        if (k == runningList_ && at <= runningIndex_) ++runningIndex_;
    }
}

void Runtime::RunStarts() {
    if (startQueue_.empty()) return;
    // Swapped out because Start hooks may enable further components, which push onto startQueue_;
    // those wait for the next call.
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->onEnableDelivered_) continue;
        // Set before the call, so a Start that disables and enables its own component doesn't get
        // queued a second time.
        c->started_ = true;
        Invoke(c, "Start", [c] { c->Start(); });
    }
}

void Runtime::RunUpdates(int which) {
    RefreshUpdateLists();
    std::vector<UpdateEntry>& list = updateLists_[which];
    runningList_ = which;
    // The list may grow while it is walked (a component enabled again by a
    // hook joins it at its place, see Enable).
    for (runningIndex_ = 0; runningIndex_ < list.size(); ++runningIndex_) {
        Component* c = list[runningIndex_].component;
        // Tested at each visit, since an earlier hook of this pass may have disabled, paused or
        // destroyed the component; such entries stay in the list until a later cleanup so the
        // indexes hold.
        if (!c->onEnableDelivered_ || c->updatesPaused_ || !c->started_ || c->IsDestroyRequested()) continue;
        switch (which) {
            case 0: Invoke(c, "FixedUpdate", [c] { c->FixedUpdate(); }); break;
            case 1: Invoke(c, "Update", [c] { c->Update(); }); break;
            case 2: Invoke(c, "LateUpdate", [c] { c->LateUpdate(); }); break;
            default: Invoke(c, "AfterAnimation", [c] { c->AfterAnimation(); }); break;
        }
    }
    runningList_ = -1;
}

// ---------------------------------------------------------------------------
// Objects and components

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Runtime::Get().CreateGameObject(name, parent);
}

// Builds the object with its Transform, picks the scene and links the parent. A parent decides the
// scene, so even a builder's object lands in the persistent scene when its parent is there.
GameObject* Runtime::CreateGameObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(name));
    GameObject* g = owned.get();
    auto t = std::make_unique<Transform>();
    t->gameObject_ = g;
    t->serial_ = nextSerial_++;
    t->awoken_ = true;
    g->transform_ = t.get();
    g->components_.push_back(std::move(t));

    Scene* scene = building_ ? building_ : active_.get();
    if (parent) scene = parent->gameObject().scene_;
    g->scene_ = scene;
    if (deferAwake_) {
        // Made by a scene builder: its hooks wait until every object of the
        // scene exists, wherever the builder moves it meanwhile.
        g->awaitingSceneAwake_ = true;
        builtObjects_.emplace_back(g);
    }
    scene->objects_.push_back(std::move(owned));
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
        parent->TouchTree();
        ++Transform::hierarchyChangeCount_;
        g->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        // DestroyNow on the parent will take this child along, so Refs to it must read null from
        // the start.
        if (parent->gameObject().IsDestroyRequested()) MarkTreeDestroyRequested(*g);
    }
    return g;
}

GameObject::GameObject(std::string name) { set_name(std::move(name)); }

GameObject::~GameObject() = default;

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void GameObject::set_layer(int layer) {
    int clamped = std::clamp(layer, 0, 31);
    if (clamped == layer_) return;
    layer_ = clamped;
    ++layerChangeCount_;
}

void GameObject::SetActive(bool value) { Runtime::Get().SetObjectActive(*this, value); }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointer, serial and hook mask must be set before OnComponentAdded, which may run
    // Awake and OnEnable and put the component into the update lists.
    c->gameObject_ = this;
    c->serial_ = Runtime::Get().NextSerial();
    c->hooks_ = c->DeclaredHooks();
    components_.push_back(std::move(component));
    ++componentChangeCount_;
    Runtime::Get().OnComponentAdded(c);
}

void Component::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    ++enabledChangeCount_;
    if (gameObject_) gameObject_->transform().TouchTree();
    Runtime::Get().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return onEnableDelivered_ && !IsDestroyRequested(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    return Runtime::Get().StartRoutine(this, routine.Release());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Runtime::Get().StopRoutine(handle.id);
}

void Component::StopAllRoutines() { Runtime::Get().StopRoutinesOf(this); }

// On an active object Awake and OnEnable run before this returns, while Start waits for RunStarts.
// A component added to an object already due for destruction is marked as well and gets neither
// Awake nor OnEnable.
void Runtime::OnComponentAdded(Component* c) {
    GameObject& g = *c->gameObject_;
    if (g.IsDestroyRequested()) {
        c->MarkDestroyRequested();
        return;
    }
    if (g.awaitingSceneAwake_) return;  // awoken after the scene is built
    if (!g.activeInHierarchy_) return;  // awoken at first activation
    Awaken(c);
    Enable(c);
}

void Runtime::Awaken(Component* c) {
    if (c->awoken_) return;
    // Set before the hook, so an Awake that switches its own component or object can't lead to a
    // second Awake.
    c->awoken_ = true;
    Invoke(c, "Awake", [c] { c->Awake(); });
}

void Runtime::Enable(Component* c) {
    if (c->onEnableDelivered_ || !c->enabled_ || !c->awoken_) return;
    if (c->IsDestroyRequested() || c->gameObject_->IsDestroyRequested()) return;
    if (!c->gameObject_->activeInHierarchy_) return;
    // State, update lists and start queue are settled before the hook: an OnEnable that disables
    // the component again must find a complete state for Disable to undo.
    c->onEnableDelivered_ = true;
    JoinUpdateLists(c);
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(Ref<Component>(c));
    }
    Invoke(c, "OnEnable", [c] { c->OnEnable(); });
}

// Only enabled, unpaused components with update hooks are in the update
// lists (a component without them would only be skipped every frame). One
// enabled or resumed again while a pass runs joins at once, so it runs in
// this pass when its place comes after the one being visited, as if it had
// never left.
void Runtime::JoinUpdateLists(Component* c) {
    if (c->inUpdateList_ || !c->onEnableDelivered_ || c->updatesPaused_ || !(c->hooks_ & kAnyListHook)) return;
    c->inUpdateList_ = true;
    if (runningList_ >= 0 && c->started_)
        InsertIntoUpdateLists(c);
    else
        pendingUpdates_.push_back(c);
}

// A paused entry stays in its list until the next refresh. A resume before that finds
// inUpdateList_ still set and changes nothing, and TakeOutDisabledUpdates then leaves the entry
// alone.
void Runtime::OnUpdatesPausedChanged(Component* c) {
    if (!c->updatesPaused_)
        JoinUpdateLists(c);
    else if (c->inUpdateList_)
        disabledUpdates_.push_back(c);
}

void Component::PauseUpdates() {
    if (updatesPaused_) return;
    updatesPaused_ = true;
    Runtime::Get().OnUpdatesPausedChanged(this);
}

void Component::ResumeUpdates() {
    if (!updatesPaused_) return;
    updatesPaused_ = false;
    Runtime::Get().OnUpdatesPausedChanged(this);
}

void Runtime::Disable(Component* c) {
    if (!c->onEnableDelivered_) return;
    // Cleared before OnDisable, so the running pass skips the component and a hook that disables
    // it again returns at once.
    c->onEnableDelivered_ = false;
    if (c->inUpdateList_) disabledUpdates_.push_back(c);
    Invoke(c, "OnDisable", [c] { c->OnDisable(); });
}

void Runtime::OnComponentEnabledChanged(Component* c) {
    // Here the change is only stored in enabled_; Enable reads it when the object becomes active.
    if (!c->awoken_ || !c->gameObject_->activeInHierarchy_) return;
    if (c->enabled_)
        Enable(c);
    else
        Disable(c);
}

// Under an inactive parent only activeSelf_ changes and no hook runs; the hooks follow when the
// parent is activated. A call on an object whose own switch is still being propagated is ignored.
void Runtime::SetObjectActive(GameObject& g, bool value) {
    if (g.activeSelf_ == value || g.changingActive_) return;
    g.activeSelf_ = value;
    g.transform_->TouchTree();
    Transform* parent = g.transform_->parent_;
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    bool newHierarchy = value && parentActive;
    if (newHierarchy != g.activeInHierarchy_) PropagateActive(g, newHierarchy);
}

void Runtime::PropagateActive(GameObject& g, bool active) {
    g.changingActive_ = true;
    g.activeInHierarchy_ = active;
    // During a scene build only the flags change; SwitchScene delivers the hooks afterwards.
    bool hooks = !g.awaitingSceneAwake_;
    if (hooks) {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component* c = g.components_[i].get();
            if (c == g.transform_ || c->IsDestroyRequested()) continue;
            if (active) {
                if (!g.activeInHierarchy_) break;  // a hook deactivated it again
                Awaken(c);
                Enable(c);
            } else {
                Disable(c);
                // Routines end when the object is deactivated, but set_enabled(false) calls
                // Disable alone, so a merely disabled component keeps its routines.
                StopRoutinesOf(c);
            }
        }
    }
    // A hook may reparent children while they are visited: walk a copy, kept
    // on the stack for the usual handful so switching an object allocates nothing.
    const std::vector<Transform*>& live = g.transform_->children_;
    constexpr size_t kInline = 16;
    Transform* inlineCopy[kInline];
    std::vector<Transform*> heapCopy;
    Transform* const* children = inlineCopy;
    const size_t childCount = live.size();
    if (childCount > kInline) {
        heapCopy = live;
        children = heapCopy.data();
    } else {
        std::copy(live.begin(), live.end(), inlineCopy);
    }
    for (size_t i = 0; i < childCount; ++i) {
        Transform* child = children[i];
        GameObject& cg = child->gameObject();
        // A child that is off itself blocks its whole subtree. The parent test drops children that
        // a hook moved elsewhere, and the state test those a hook has switched already.
        if (cg.activeSelf_ && cg.activeInHierarchy_ != active && child->parent_ == g.transform_)
            PropagateActive(cg, active && g.activeInHierarchy_);
    }
    g.changingActive_ = false;
}

// Expects wasActive as it was before the parent changed. The scene move comes first so the hooks
// see the object in its new scene; without a parent it stays in the scene it was in.
void Runtime::OnReparented(GameObject& g, bool wasActive) {
    Transform* parent = g.transform_->parent_;
    if (parent && parent->gameObject().scene_ != g.scene_) MoveToScene(g, *parent->gameObject().scene_);
    bool nowActive = g.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (nowActive != wasActive) PropagateActive(g, nowActive);
}

void Runtime::MoveToScene(GameObject& g, Scene& target) {
    Scene* from = g.scene_;
    if (from != &target) {
        // Ownership moves with the unique_ptr and the object's address stays the same, so Refs and
        // raw pointers remain valid.
        auto& list = from->objects_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &g; });
        if (it != list.end()) {
            target.objects_.push_back(std::move(*it));
            list.erase(it);
        }
        g.scene_ = &target;
    }
    for (Transform* child : g.transform_->children_) MoveToScene(child->gameObject(), target);
}

void Runtime::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    GameObject& root = g->transform_->root()->gameObject();
    if (&root != g) Log::Warning("DontDestroyOnLoad only works for root objects; applying it to the root");
    MoveToScene(root, *persistent_);
}

void Runtime::ForEachFindable(const std::function<bool(Component*)>& visit) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (size_t i = 0; i < s->objects_.size(); ++i) {
            GameObject* g = s->objects_[i].get();
            if (!g->activeInHierarchy_ || g->IsDestroyRequested()) continue;
            for (size_t j = 0; j < g->components_.size(); ++j) {
                Component* c = g->components_[j].get();
                if (c->IsDestroyRequested()) continue;
                if (!visit(c)) return;
            }
        }
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->transform().parent() && !g->IsDestroyRequested()) out.push_back(g.get());
    return out;
}

// ---------------------------------------------------------------------------
// Destruction

void Runtime::MarkTreeDestroyRequested(GameObject& g) {
    g.MarkDestroyRequested();
    for (auto& c : g.components_) c->MarkDestroyRequested();
    for (Transform* child : g.transform_->children_) MarkTreeDestroyRequested(child->gameObject());
}

void Runtime::Destroy(Object* o) {
    if (!o || o->IsDestroyRequested()) return;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        MarkTreeDestroyRequested(*g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed; destroy its game object instead");
            return;
        }
        c->MarkDestroyRequested();
    }
    destroyQueue_.push_back(o);
    // ProcessDestroys works from slot and generation, not from the pointer: if the object is gone
    // by then, its slot has a new generation and the entry is skipped.
    queuedSlots_.push_back({o->slotIndex(), o->slotGeneration()});
}

// Hooks may call Destroy while a batch is worked off, so it repeats until nothing is queued, and
// frees memory once at the end. ResolveAny is needed because a destroy request has already made
// Resolve return null.
void Runtime::ProcessDestroys() {
    while (!queuedSlots_.empty()) {
        std::vector<std::pair<uint32_t, uint32_t>> batch;
        batch.swap(queuedSlots_);
        destroyQueue_.clear();
        for (auto [index, generation] : batch) {
            Object* o = detail::SlotTable::ResolveAny(index, generation);
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (!c->gameObject_->destroyedDone_) DestroyComponentNow(*c);
            }
        }
    }
    CollectGarbage();
}

// Delivers the last hooks for a tree, children before parent: OnDisable, routines stopped, then
// OnDestroy if Awake ever ran. destroyedDone_ is set first so a hook that comes back here returns
// at once. Nothing is freed; CollectGarbage does that.
void Runtime::DestroyNow(GameObject& g) {
    if (g.destroyedDone_) return;
    g.destroyedDone_ = true;
    MarkTreeDestroyRequested(g);
    // A copy, because each child removes itself from the parent's list as it is destroyed.
    std::vector<Transform*> children = g.transform_->children_;
    for (Transform* child : children) DestroyNow(child->gameObject());
    for (size_t i = 0; i < g.components_.size(); ++i) {
        Component* c = g.components_[i].get();
        if (c == g.transform_ || c->destroyed_) continue;
        c->destroyed_ = true;
        Disable(c);
        StopRoutinesOf(c);
        if (c->awoken_) Invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    g.transform_->destroyed_ = true;
    if (Transform* p = g.transform_->parent_) p->RemoveChild(g.transform_);
    garbage_ = true;
}

void Runtime::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    Disable(&c);
    StopRoutinesOf(&c);
    if (c.awoken_) Invoke(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.gameObject_->hasDeadComponents_ = true;
    garbage_ = true;
}

void Runtime::CollectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    auto dead = [](Component* c) { return c->destroyed_ || c->gameObject_->destroyedDone_; };
    // The lists hold raw pointers and the test reads the component, so they must be cleaned before
    // anything is freed. startQueue_ holds Refs and needs no cleaning.
    for (auto& list : updateLists_) std::erase_if(list, [&](const UpdateEntry& e) { return dead(e.component); });
    std::erase_if(pendingUpdates_, dead);
    std::erase_if(disabledUpdates_, dead);
    CompactRoutines();
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // Detach from parents that survive before the objects go.
        for (auto& g : s->objects_)
            if (g->destroyedDone_)
                if (Transform* p = g->transform_->parent_; p && !p->gameObject().destroyedDone_)
                    p->RemoveChild(g->transform_);
        std::erase_if(s->objects_, [](const std::unique_ptr<GameObject>& g) { return g->destroyedDone_; });
        for (auto& g : s->objects_) {
            if (!g->hasDeadComponents_) continue;
            g->hasDeadComponents_ = false;
            std::erase_if(g->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        }
    }
}

// ---------------------------------------------------------------------------
// Routines

RoutineHandle Runtime::StartRoutine(Component* owner, Routine::Handle handle) {
    if (!handle) return {};
    // The runtime owns the frame from here and must destroy it on refusal. The test is on the
    // object, so a disabled component on an active object may still start routines.
    if (!owner || owner->IsDestroyRequested() || !owner->gameObject_->activeInHierarchy_) {
        Log::Warningf("Routine couldn't be started because the game object '{}' is inactive or destroyed",
                      owner ? owner->gameObject_->name() : std::string("?"));
        handle.destroy();
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextRoutineId_++;
    record->owner = owner;
    record->handle = handle;
    handle.promise().owner = owner;
    handle.promise().id = record->id;
    RoutineRecord* r = record.get();
    // Registered before the first resume, so the routine can already be found, waited for or
    // stopped while it runs up to its first wait.
    routineById_[r->id] = r;
    routines_.push_back(std::move(record));
    uint64_t id = r->id;
    ResumeRoutine(*r);
    return {id};
}

void Runtime::ResumeRoutine(RoutineRecord& r) {
    // While running is set, StopRoutine and StopRoutinesOf only request the stop, as a coroutine
    // frame can't be destroyed from inside its own execution; the request is honoured when it next
    // suspends.
    r.running = true;
    r.handle.promise().wait = RoutineWait::None;
    r.handle.resume();
    r.running = false;
    if (r.handle.done()) {
        if (auto ex = r.handle.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                Log::Errorf("Exception in a routine of {}: {}", r.owner->GetTypeName(), e.what());
            } catch (...) {
                Log::Errorf("Exception in a routine of {}", r.owner->GetTypeName());
            }
        }
        FinishRoutine(r);
    } else if (r.stopRequested) {
        FinishRoutine(r);
    }
}

void Runtime::FinishRoutine(RoutineRecord& r) {
    if (!r.handle) return;
    Routine::Handle h = r.handle;
    // Cleared and unregistered before destroy, since that runs destructors of the routine's
    // locals, which may call back in. The empty record stays in routines_ until CompactRoutines,
    // so a walk in progress keeps its indexes.
    r.handle = {};
    routineById_.erase(r.id);
    routinesDirty_ = true;
    h.destroy();
}

void Runtime::StopRoutine(uint64_t id) {
    auto it = routineById_.find(id);
    if (it == routineById_.end()) return;
    RoutineRecord* r = it->second;
    if (r->running)
        r->stopRequested = true;
    else
        FinishRoutine(*r);
}

void Runtime::StopRoutinesOf(Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord* r = routines_[i].get();
        if (r->owner != owner || !r->handle) continue;
        if (r->running)
            r->stopRequested = true;
        else
            FinishRoutine(*r);
    }
}

bool Runtime::IsRoutineRunning(uint64_t id) const { return routineById_.count(id) > 0; }

size_t Runtime::routineCount() const { return routineById_.size(); }

void Runtime::StepRoutines(bool endOfFrame) {
    // Counted up before the walk: a routine that waited during the frame stored pass 4 and is
    // ready in pass 5, while one that waits again during pass 5 stores 5 and isn't resumed until
    // pass 6.
    if (endOfFrame) ++endOfFramePass_;
    if (routines_.empty()) return;
    const int64_t frame = Time::frameCount();
    // Routines started by this walk have already run to their first wait, so they are left for the
    // next one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord* r = routines_[i].get();
        if (!r->handle || r->running) continue;
        auto& p = r->handle.promise();
        bool ready = false;
        if (endOfFrame) {
            ready = p.wait == RoutineWait::EndOfFrame && p.waitEndPass < endOfFramePass_;
        } else {
            switch (p.wait) {
                case RoutineWait::Scaled:
                    // The frame of the wait itself doesn't count. Wait(0.05) begun in frame 10
                    // with steps of 0.02 sums 0.02, 0.04 and 0.06, and resumes in frame 13.
                    if (frame > p.waitFrame) {
                        p.elapsed += Time::deltaTime_;
                        ready = p.elapsed >= p.target;
                    }
                    break;
                case RoutineWait::Realtime:
                    if (frame > p.waitFrame) {
                        p.elapsed += Time::unscaledDeltaTime_;
                        ready = p.elapsed >= p.target;
                    }
                    break;
                case RoutineWait::NextFrame: ready = frame > p.waitFrame; break;
                case RoutineWait::Until:
                    if (frame > p.waitFrame) {
                        try {
                            ready = !p.predicate || p.predicate();
                        } catch (const std::exception& e) {
                            Log::Errorf("Exception in a routine wait of {}: {}", r->owner->GetTypeName(), e.what());
                            // This destroys the promise that p refers to, hence the continue.
                            FinishRoutine(*r);
                            continue;
                        }
                    }
                    break;
                // A child comes after its parent in routines_, so when it ends in this walk the
                // parent has been passed and resumes at the next such step.
                case RoutineWait::Routine: ready = !IsRoutineRunning(p.awaitedId); break;
                default: break;
            }
        }
        if (ready) ResumeRoutine(*r);
    }
    CompactRoutines();
}

// Erasing shifts the indexes, so it must not run inside a walk over routines_; StepRoutines calls
// it after its loop.
void Runtime::CompactRoutines() {
    if (!routinesDirty_) return;
    routinesDirty_ = false;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) { return !r->handle; });
}

// ---------------------------------------------------------------------------
// Scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Runtime::LoadScene(const std::string& name) {
    if (!builders_.count(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it is not registered", name);
        return;
    }
    // Between frames no pass is running, so the switch happens before this returns. During a frame
    // it waits for the end of Step.
    if (!inFrame_) {
        pendingLoadName_ = name;
        pendingLoad_ = std::make_shared<AsyncOperation>();
        SwitchScene(name);
        return;
    }
    // A pending async operation is kept, so whoever waits for it is told when this scene is ready;
    // clearing the async flag makes the switch happen at the end of this frame.
    if (!pendingLoad_) pendingLoad_ = std::make_shared<AsyncOperation>();
    pendingLoadName_ = name;
    pendingLoadAsync_ = false;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
    if (!builders_.count(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it is not registered", name);
        auto op = std::make_shared<AsyncOperation>();
        op->Complete();
        return op;
    }
    // One operation serves both requests: the earlier caller's operation completes when the later
    // scene is loaded.
    if (pendingLoad_) {
        Log::Warningf("Scene '{}' requested while '{}' is loading; the later request wins", name, pendingLoadName_);
    } else {
        pendingLoad_ = std::make_shared<AsyncOperation>();
        pendingLoadAsync_ = true;
    }
    pendingLoadName_ = name;
    return pendingLoad_;
}

int Runtime::AddSceneLoadedCallback(SceneLoadedCallback cb) {
    int id = nextCallbackId_++;
    sceneLoaded_.emplace_back(id, std::move(cb));
    return id;
}

void Runtime::RemoveSceneLoadedCallback(int id) {
    std::erase_if(sceneLoaded_, [id](auto& p) { return p.first == id; });
}

void Runtime::SwitchScene(const std::string& name) {
    // Taken out first, so a load requested by one of the hooks below gets an operation of its own.
    std::shared_ptr<AsyncOperation> op = std::move(pendingLoad_);
    pendingLoad_.reset();
    pendingLoadAsync_ = false;

    // Unload: the old scene's objects get their destroy hooks now.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<GameObject*> roots;
        for (auto& g : active_->objects_)
            if (!g->transform_->parent_ && !g->destroyedDone_) roots.push_back(g.get());
        if (roots.empty()) break;
        for (GameObject* g : roots) DestroyNow(*g);
        ProcessDestroys();
    }

    active_ = std::make_unique<Scene>(name);
    // From here CreateGameObject records new objects in builtObjects_ and holds back their hooks.
    // If the builder throws a std::exception, the objects made so far stay and are awoken as
    // usual.
    building_ = active_.get();
    deferAwake_ = true;
    try {
        builders_[name](*active_);
    } catch (const std::exception& e) {
        Log::Errorf("Exception while building scene '{}': {}", name, e.what());
    }
    building_ = nullptr;
    deferAwake_ = false;

    // Awake + OnEnable in creation order; objects created by these hooks are
    // handled as they are made. Objects the builder made persistent are part
    // of the walk too.
    std::vector<Ref<GameObject>> built;
    built.swap(builtObjects_);
    // Cleared for the whole set before the first Awake: a hook may activate or add a component to
    // an object further down, which must then react at once.
    for (auto& ref : built)
        if (GameObject* g = ref.Get()) g->awaitingSceneAwake_ = false;
    for (auto& ref : built) {
        GameObject* g = ref.Get();
        if (!g || !g->activeInHierarchy_) continue;
        // Its components come on now: what was derived from its tree is stale.
        g->transform_->TouchTree();
        for (size_t j = 0; j < g->components_.size(); ++j) {
            Component* c = g->components_[j].get();
            if (c == g->transform_ || c->awoken_ || c->IsDestroyRequested()) continue;
            if (!g->activeInHierarchy_) break;
            Awaken(c);
            Enable(c);
        }
    }

    // A copy, so a callback may add or remove callbacks while they are called.
    auto callbacks = sceneLoaded_;
    for (auto& [id, cb] : callbacks) {
        try {
            cb(name);
        } catch (const std::exception& e) {
            Log::Errorf("Exception in a scene-loaded callback: {}", e.what());
        }
    }
    // Last, so a routine waiting for the operation continues when the new scene's hooks and
    // callbacks have run.
    if (op) op->Complete();
}

// ---------------------------------------------------------------------------
// Application

void Runtime::RunQuit() {
    quitPending_ = false;
    quitRunning_ = true;
    // Refs are gathered before the first hook, as a hook may destroy other components; those read
    // null and are skipped. Inactive objects are not asked.
    std::vector<Ref<Component>> all;
    ForEachFindable([&](Component* c) {
        if (c->awoken_) all.emplace_back(c);
        return true;
    });
    for (auto& ref : all)
        if (Component* c = ref.Get()) Invoke(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    quitRunning_ = false;
    quitDone_ = true;
}

void Runtime::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> all;
    ForEachFindable([&](Component* c) {
        if (c->awoken_) all.emplace_back(c);
        return true;
    });
    for (auto& ref : all)
        if (Component* c = ref.Get()) Invoke(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Runtime::Post(std::function<void()> action) { MainThreadQueue::Enqueue(std::move(action)); }

// ---------------------------------------------------------------------------

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    time_ = 0;
    unscaledTime_ = 0;
    realtime_ = 0;
    fixedDeltaTime_ = 0.02f;
    fixedTime_ = 0;
    maximumDeltaTime_ = 0.3333333f;
    frameCount_ = 0;
    timeScale_ = 1.0f;
    inFixedStep_ = false;
}

// Lets code called from FixedUpdate use the same getter: inside a fixed step it returns the step
// length, elsewhere the frame's capped and scaled delta.
float Time::deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }

// Scene manager facade
void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    Runtime::Get().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return Runtime::Get().IsSceneRegistered(name); }

std::vector<std::string> SceneManager::RegisteredNames() { return Runtime::Get().RegisteredSceneNames(); }

std::vector<std::string> Runtime::RegisteredSceneNames() const {
    std::vector<std::string> names;
    names.reserve(builders_.size());
    for (const auto& [name, builder] : builders_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}
void SceneManager::LoadScene(const std::string& name) { Runtime::Get().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Get().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }
bool SceneManager::IsLoading() { return Runtime::Get().IsSceneLoading(); }
int SceneManager::AddSceneLoadedCallback(SceneLoadedCallback callback) {
    return Runtime::Get().AddSceneLoadedCallback(std::move(callback));
}
void SceneManager::RemoveSceneLoadedCallback(int id) {
    // Without the test, removing a callback after Shutdown would create a new runtime.
    if (Runtime::Exists()) Runtime::Get().RemoveSceneLoadedCallback(id);
}

}  // namespace engine
