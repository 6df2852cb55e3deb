/*
 * Runs tweens: the factories fill a TweenData record, the system takes ownership and numbers it,
 * and the caller gets a handle holding just that id. Handle methods look the record up again on
 * each call, so a handle to a finished or killed tween does nothing. Once per pass the system
 * steps its tweens: delay, capture of the start value, elapsed time, progress, ease, write,
 * callbacks. Ending a tween only marks it dead; the record is freed after the stepping loop, so
 * callbacks may kill or add tweens while the pass runs.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {
namespace detail {

// The kind decides which fields of TweenData are used: the rotations use qFrom and qTo, the others
// from and to, with a float held in x.
enum class TweenKind : uint8_t {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale,
    Float,
    Vector3,
    Vector4,
    Fade
};

struct TweenData {
    uint64_t id = 0;
    TweenKind kind = TweenKind::Float;

    // Ties the tween's life to an object: once that object is gone the tween ends without
    // OnComplete. hasTarget tells a lost target from one that was never set.
    Ref<Object> target;
    bool hasTarget = false;
    Ref<Transform> transform;  // transform kinds

    Vector4 from{0.0f}, to{0.0f};
    Quaternion qFrom = QuaternionIdentity(), qTo = QuaternionIdentity();
    std::function<void(float)> setFloat;
    std::function<float()> getFloat;
    std::function<void(const engine::Vector3&)> setVector3;
    std::function<void(const engine::Vector4&)> setVector4;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    // Either -1 for endless or at least 1; SetLoops keeps it so.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    int64_t createdFrame = 0;
    // Sums are kept in double so that many small frame times add up with little rounding error.
    double delayElapsed = 0.0;
    double elapsed = 0.0;
    bool delayDone = false;
    bool started = false;
    // Set once and never cleared. Lookup hides dead tweens, and the next pass erases them.
    bool dead = false;
};

}  // namespace detail

namespace {

using detail::TweenData;
using detail::TweenKind;

// Slack in seconds for time sums that land just short of the delay or the total duration, which
// would otherwise cost one more frame.
constexpr double kTimeEpsilon = 1e-6;

// Runs a user callback and logs whatever it throws. An exception escaping from Step would leave
// inPass_ set, and later tweens would then pile up in pending_ without being stepped.
template <class F>
void Guard(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Errorf("Exception in a tween {}: {}", what, e.what());
    } catch (...) {
        Log::Errorf("Exception in a tween {}: unknown exception", what);
    }
}

bool TargetGone(const TweenData& t) { return t.hasTarget && !t.target; }

Vector3 XYZ(const Vector4& v) { return Vector3(v.x, v.y, v.z); }

// Raw (uneased) progress of the cycle the tween is in; `finished` gives the
// end of the last cycle.
float RawProgress(const TweenData& t, bool finished) {
    // The end value depends on the last cycle: a Yoyo with 2 loops ends back at its start (0), one
    // with 3 loops at its target (1). An endless tween that is completed by Kill counts as being
    // in its first cycle and ends at 1.
    if (finished || t.duration <= 0.0f) {
        int lastCycle = t.loops > 0 ? t.loops - 1 : 0;
        return (t.loopType == LoopType::Yoyo && lastCycle % 2 == 1) ? 0.0f : 1.0f;
    }
    // For example, with duration 2 and elapsed 2.5, cycles is 1.25 and k is 1: Restart gives 0.25,
    // while Yoyo runs the odd cycle backwards and gives 0.75.
    double cycles = t.elapsed / t.duration;
    double k = std::floor(cycles);
    float raw = static_cast<float>(cycles - k);
    if (t.loopType == LoopType::Yoyo && static_cast<int64_t>(k) % 2 == 1) raw = 1.0f - raw;
    return raw;
}

// Reads the start value when the tween first runs, after its delay, not when it was made. Movement
// during the delay is therefore taken into account.
void Capture(TweenData& t) {
    Transform* tr = t.transform.Get();
    switch (t.kind) {
        case TweenKind::Position:
            if (tr) t.from = Vector4(tr->position(), 0.0f);
            break;
        case TweenKind::LocalPosition:
            if (tr) t.from = Vector4(tr->localPosition(), 0.0f);
            break;
        case TweenKind::LocalScale:
            if (tr) t.from = Vector4(tr->localScale(), 0.0f);
            break;
        case TweenKind::Rotation:
            if (tr) t.qFrom = tr->rotation();
            break;
        case TweenKind::LocalRotation:
            if (tr) t.qFrom = tr->localRotation();
            break;
        case TweenKind::Fade:
            // If the getter throws, from.x keeps its default of 0 and the tween starts there.
            if (t.getFloat) Guard("getter", [&] { t.from.x = t.getFloat(); });
            break;
        default: break;  // value tweens got their start when made
    }
}

// Applies eased progress e, which may lie outside 0 to 1 for Back and Elastic, hence the unclamped
// interpolation. The transform is checked because SetTarget can tie the tween to another object
// that outlives it.
void Write(TweenData& t, float e) {
    Transform* tr = t.transform.Get();
    // At e == 1 the target itself is returned, so rounding in the interpolation can't leave the
    // final value slightly off.
    auto vec3 = [&] { return e == 1.0f ? XYZ(t.to) : LerpUnclamped(XYZ(t.from), XYZ(t.to), e); };
    auto quat = [&] { return e == 1.0f ? t.qTo : (e == 0.0f ? t.qFrom : glm::slerp(t.qFrom, t.qTo, e)); };
    switch (t.kind) {
        case TweenKind::Position:
            if (tr) tr->set_position(vec3());
            break;
        case TweenKind::LocalPosition:
            if (tr) tr->set_localPosition(vec3());
            break;
        case TweenKind::LocalScale:
            if (tr) tr->set_localScale(vec3());
            break;
        case TweenKind::Rotation:
            if (tr) tr->set_rotation(quat());
            break;
        case TweenKind::LocalRotation:
            if (tr) tr->set_localRotation(quat());
            break;
        case TweenKind::Float:
        case TweenKind::Fade:
            if (t.setFloat) Guard("setter", [&] { t.setFloat(LerpUnclamped(t.from.x, t.to.x, e)); });
            break;
        case TweenKind::Vector3:
            if (t.setVector3) Guard("setter", [&] { t.setVector3(vec3()); });
            break;
        case TweenKind::Vector4:
            if (t.setVector4) {
                Vector4 v = e == 1.0f ? t.to : t.from + (t.to - t.from) * e;
                Guard("setter", [&] { t.setVector4(v); });
            }
            break;
    }
}

std::unique_ptr<TweenData> Make(TweenKind kind, float seconds) {
    auto t = std::make_unique<TweenData>();
    t->kind = kind;
    // A negative, NaN or infinite duration becomes 0, which makes the tween finish on its first
    // step.
    t->duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    t->createdFrame = Time::frameCount();
    return t;
}

Tween AddTransformTween(TweenKind kind, Transform* transform, float seconds, const Vector3& to, const Quaternion& qTo,
                        const char* what) {
    // An object already marked for destruction is refused like null: a warning is logged and the
    // returned handle has no tween behind it.
    if (!transform || transform->IsDestroyRequested()) {
        Log::Warningf("Tweens::{} was given no transform; nothing tweens", what);
        return {};
    }
    auto t = Make(kind, seconds);
    t->transform = transform;
    // The transform is also the target, so destroying it ends the tween, and KillTarget finds the
    // tween by the transform or by its game object.
    t->target = Ref<Object>(transform);
    t->hasTarget = true;
    t->to = Vector4(to, 0.0f);
    t->qTo = qTo;
    return TweenSystem::Get().Add(std::move(t));
}

// Uses TweenSystem::Find rather than Get, so calling a method on a handle never installs the
// systems. Id 0 stands for no tween.
TweenData* Find(uint64_t id) {
    TweenSystem* s = TweenSystem::Find();
    return s && id ? s->Lookup(id) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Handle

Tween Tween::SetEase(Ease ease) const {
    if (TweenData* t = Find(id_)) t->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenData* t = Find(id_)) t->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenData* t = Find(id_)) {
        // Any negative count means endless, and 0 is raised to 1.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenData* t = Find(id_)) t->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    if (TweenData* t = Find(id_)) {
        t->target = Ref<Object>(target);
        // A null target on a value tween unties it, so no object's destruction stops it any more.
        t->hasTarget = target != nullptr;
        if (!t->hasTarget && t->transform) {  // a transform tween keeps its transform as target
            t->target = Ref<Object>(t->transform.Get());
            t->hasTarget = true;
        }
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenData* t = Find(id_)) t->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenData* t = Find(id_)) t->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return Find(id_) != nullptr; }

void Tween::Kill(bool complete) const {
    // The system can't be null here, as the lookup just went through it.
    if (TweenData* t = Find(id_)) TweenSystem::Find()->Kill(*t, complete);
}

int Tween::Kill(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->KillTarget(target, complete) : 0;
}

// ---------------------------------------------------------------------------
// Factories

Tween Tweens::Move(Transform* transform, const Vector3& to, float seconds) {
    return AddTransformTween(TweenKind::Position, transform, seconds, to, QuaternionIdentity(), "Move");
}

Tween Tweens::MoveLocal(Transform* transform, const Vector3& to, float seconds) {
    return AddTransformTween(TweenKind::LocalPosition, transform, seconds, to, QuaternionIdentity(), "MoveLocal");
}

Tween Tweens::Rotate(Transform* transform, const Quaternion& to, float seconds) {
    return AddTransformTween(TweenKind::Rotation, transform, seconds, Vector3Zero(), to, "Rotate");
}

Tween Tweens::RotateLocal(Transform* transform, const Quaternion& to, float seconds) {
    return AddTransformTween(TweenKind::LocalRotation, transform, seconds, Vector3Zero(), to, "RotateLocal");
}

Tween Tweens::Scale(Transform* transform, const Vector3& to, float seconds) {
    return AddTransformTween(TweenKind::LocalScale, transform, seconds, to, QuaternionIdentity(), "Scale");
}

Tween Tweens::Value(float from, float to, float seconds, std::function<void(float)> setter) {
    auto t = Make(TweenKind::Float, seconds);
    t->from.x = from;
    t->to.x = to;
    t->setFloat = std::move(setter);
    return TweenSystem::Get().Add(std::move(t));
}

Tween Tweens::Value(const Vector3& from, const Vector3& to, float seconds, std::function<void(const Vector3&)> setter) {
    auto t = Make(TweenKind::Vector3, seconds);
    t->from = Vector4(from, 0.0f);
    t->to = Vector4(to, 0.0f);
    t->setVector3 = std::move(setter);
    return TweenSystem::Get().Add(std::move(t));
}

Tween Tweens::Value(const Vector4& from, const Vector4& to, float seconds, std::function<void(const Vector4&)> setter) {
    auto t = Make(TweenKind::Vector4, seconds);
    t->from = from;
    t->to = to;
    t->setVector4 = std::move(setter);
    return TweenSystem::Get().Add(std::move(t));
}

// Unlike the Value factories this takes no start value; Capture asks getAlpha for it when the
// tween starts.
Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to, float seconds) {
    auto t = Make(TweenKind::Fade, seconds);
    t->getFloat = std::move(getAlpha);
    t->setFloat = std::move(setAlpha);
    t->to.x = to;
    return TweenSystem::Get().Add(std::move(t));
}

// ---------------------------------------------------------------------------
// System

TweenSystem::TweenSystem() { instance_ = this; }

TweenSystem::~TweenSystem() {
    // The check keeps an old system from clearing the pointer of a newer one that was constructed
    // before the old one was destroyed.
    if (instance_ == this) instance_ = nullptr;
}

// Creates the system on first use; this relies on InstallAnimSystems constructing one, since the
// constructor sets instance_.
TweenSystem& TweenSystem::Get() {
    if (!instance_) detail::InstallAnimSystems();
    return *instance_;
}

// Drops all tweens where they stand: no end values are written and no OnComplete runs.
void TweenSystem::Shutdown() {
    tweens_.clear();
    pending_.clear();
    if (instance_ == this) instance_ = nullptr;
}

// Ids only grow and new tweens go to the back, so both lists stay sorted by id, which Lookup's
// binary search needs. During a pass tweens go to pending_, because growing tweens_ would disturb
// the loop over it.
Tween TweenSystem::Add(std::unique_ptr<TweenData> tween) {
    tween->id = nextId_++;
    Tween handle(tween->id);
    (inPass_ ? pending_ : tweens_).push_back(std::move(tween));
    return handle;
}

TweenData* TweenSystem::Lookup(uint64_t id) const {
    auto byId = [](const std::unique_ptr<TweenData>& t, uint64_t v) { return t->id < v; };
    for (auto* list : {&tweens_, &pending_}) {
        auto it = std::lower_bound(list->begin(), list->end(), id, byId);
        if (it != list->end() && (*it)->id == id) return (*it)->dead ? nullptr : it->get();
    }
    return nullptr;
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list) n += t->dead ? 0 : 1;
    return n;
}

void TweenSystem::Kill(TweenData& t, bool complete) {
    if (t.dead) return;
    // Marked before any callback runs, so a Kill of the same tween from inside its setter or
    // OnComplete returns at once instead of completing it twice.
    t.dead = true;
    if (!complete || TargetGone(t)) return;
    // A tween killed during its delay has no start value yet, and a Yoyo with an even loop count
    // ends on that value.
    if (!t.started) {
        t.started = true;
        Capture(t);
    }
    Write(t, Evaluate(t.ease, RawProgress(t, true)));
    if (t.onComplete && !TargetGone(t)) Guard("OnComplete", [&] { t.onComplete(); });
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // Ids are gathered first, since completing a tween can run code that changes the lists being
    // walked.
    std::vector<uint64_t> ids;
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list) {
            if (t->dead || !t->hasTarget) continue;
            Object* o = t->target.Get();
            if (!o) continue;
            auto* c = dynamic_cast<Component*>(o);
            // Matches the object itself or, when target is a game object, a tween tied to one of
            // its components.
            if (o == target || (c && &c->gameObject() == target)) ids.push_back(t->id);
        }
    // Killing with completion runs callbacks, which may add or kill tweens:
    // look every one up again.
    int n = 0;
    for (uint64_t id : ids)
        if (TweenData* t = Lookup(id)) {
            Kill(*t, complete);
            ++n;
        }
    return n;
}

void TweenSystem::AfterLateUpdate() {
    inPass_ = true;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) Step(*tweens_[i]);
    inPass_ = false;
    std::erase_if(tweens_, [](const std::unique_ptr<TweenData>& t) { return t->dead; });
    // Pending ids are higher than those already in tweens_, so appending keeps the order. These
    // tweens get their first step in the next pass.
    for (auto& t : pending_) tweens_.push_back(std::move(t));
    pending_.clear();
}

void TweenSystem::Step(TweenData& t) {
    if (t.dead) return;
    if (TargetGone(t)) {
        t.dead = true;
        return;
    }
    double d = 0.0;
    // No time passes in the frame the tween was made, so without a delay its first step writes the
    // start value, unless the duration is 0.
    if (Time::frameCount() > t.createdFrame) d = t.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();

    if (!t.delayDone) {
        t.delayElapsed += d;
        if (t.delayElapsed + kTimeEpsilon < t.delay) return;
        t.delayDone = true;
        // Time beyond the delay goes to the tween: with a delay of 0.5 and 0.52 elapsed, it starts
        // 0.02 s in.
        d = std::max(0.0, t.delayElapsed - t.delay);
    }
    if (!t.started) {
        t.started = true;
        Capture(t);
    }
    t.elapsed += d;
    // A duration of 0 finishes at once even with endless loops; otherwise an endless tween never
    // finishes by itself.
    bool finished =
        t.duration <= 0.0f || (t.loops > 0 && t.elapsed + kTimeEpsilon >= static_cast<double>(t.duration) * t.loops);
    Write(t, Evaluate(t.ease, RawProgress(t, finished)));
    if (t.onUpdate) Guard("OnUpdate", [&] { t.onUpdate(); });
    // If the setter or OnUpdate killed the tween, Kill has already dealt with completion, so
    // OnComplete must not run again here.
    if (!finished || t.dead) return;
    t.dead = true;
    // The target is tested again because the setter or OnUpdate may have destroyed it during this
    // step.
    if (t.onComplete && !TargetGone(t)) Guard("OnComplete", [&] { t.onComplete(); });
}

}  // namespace engine
