#pragma once
// Tweens: a value driven from a start to an end over a time, through an
// easing curve.
//
//   Tweens::Scale(panel, 1.0f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
//   Tween t = Tweens::Move(box, target, 0.5f).SetDelay(0.1f).OnComplete([] { ... });
//   t.Kill();                 // or Tween::Kill(box) for every tween on that target
//
// Kinds: Move / MoveLocal (position), Rotate / RotateLocal (shortest turn to a
// rotation), Scale (local scale), Value (float, Vector3, Vector4 such as a
// colour, through a setter), Fade (an alpha read by a getter and written by a
// setter, for widgets of other modules).
//
// Timing, fixed and deterministic:
// - All tweens advance in one pass per frame, after LateUpdate (TweenSystem,
//   installed on first use), in creation order.
// - Only frame time of frames after the tween was created counts: a tween
//   made during frame N (in Update, say) gets its first pass in frame N with
//   no time added, so it captures its start and shows its start value there;
//   one made between frames gets the next frame's time in full. A tween made
//   inside the pass (from a callback) joins the pass of the next frame.
// - Scaled time (Time::deltaTime) by default; SetUpdate(true) uses unscaled
//   time, so the tween runs while the time scale is 0.
// - The delay runs first (once, not per loop), in the tween's own time; time
//   left over when it ends goes into the tween. Start values (the position of
//   a Move, the alpha of a Fade) are read when the delay is over.
// - A time counts as reached when it is within a microsecond (frame times
//   are floats). The last pass writes the exact end value.
// - Duration 0 jumps to the end at the first pass (a yoyo with an even loop
//   count ends at the start).
// - Loops: SetLoops(n) plays n cycles (-1: forever). Restart jumps back to the
//   start each cycle; Yoyo plays every second cycle backwards (the easing
//   mirrored in time), so an even count ends where it began.
// - Default ease: Ease::OutQuad.
//
// Callbacks: OnUpdate after the value of every pass is written, then
// OnComplete once after the final pass. Exceptions from callbacks and setters
// are logged and the pass goes on.
//
// Ending early: Kill() stops without callbacks; Kill(true) writes the end
// value and calls OnComplete (not OnUpdate). Tween::Kill(target) does that for
// every tween whose target is that object, or a component of that game
// object. A tween whose target (SetTarget, or the transform of a transform
// tween) is destroyed stops silently at its next pass: no value written, no
// callback.
//
// Handles are small values. A handle to a finished or killed tween is inert:
// its setters and Kill do nothing and IsActive() is false. Settings are meant
// to be chained at creation; SetDelay after the delay has run has no effect.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

enum class LoopType : uint8_t { Restart, Yoyo };

class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // loops: number of cycles, -1 forever (0 counts as 1).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: unscaled time (runs at time scale 0).
    Tween SetUpdate(bool unscaledTime) const;
    // The tween stops silently once this object is destroyed; Tween::Kill
    // finds it by this object. Null clears it (a transform tween keeps its
    // transform as target).
    Tween SetTarget(Object* target) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    // Not finished, not killed (a tween in its delay is active).
    bool IsActive() const;
    void Kill(bool complete = false) const;
    uint64_t id() const { return id_; }
    bool operator==(const Tween&) const = default;

    // Kills every tween on target (or on a component of that game object).
    // Returns how many. A null target kills nothing.
    static int Kill(const Object* target, bool complete = false);
    template <class T>
    static int Kill(const Ref<T>& target, bool complete = false) {
        return Kill(static_cast<const Object*>(target.Get()), complete);
    }

private:
    uint64_t id_ = 0;
};

class Tweens {
public:
    // World position.
    static Tween Move(Transform* transform, const Vector3& to, float seconds);
    static Tween MoveLocal(Transform* transform, const Vector3& to, float seconds);
    // World rotation, the shortest way round.
    static Tween Rotate(Transform* transform, const Quaternion& to, float seconds);
    static Tween Rotate(Transform* transform, const Vector3& eulerTo, float seconds) {
        return Rotate(transform, Euler(eulerTo), seconds);
    }
    static Tween RotateLocal(Transform* transform, const Quaternion& to, float seconds);
    static Tween RotateLocal(Transform* transform, const Vector3& eulerTo, float seconds) {
        return RotateLocal(transform, Euler(eulerTo), seconds);
    }
    // Local scale.
    static Tween Scale(Transform* transform, const Vector3& to, float seconds);
    static Tween Scale(Transform* transform, float to, float seconds) {
        return Scale(transform, Vector3(to, to, to), seconds);
    }
    static Tween Value(float from, float to, float seconds, std::function<void(float)> setter);
    static Tween Value(const Vector3& from, const Vector3& to, float seconds,
                       std::function<void(const Vector3&)> setter);
    static Tween Value(const Vector4& from, const Vector4& to, float seconds,
                       std::function<void(const Vector4&)> setter);
    // Alpha from getAlpha() at the start to `to`.
    static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to, float seconds);
};

namespace detail {
struct TweenData;
}

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The runtime's tween system, installed on first use.
    static TweenSystem& Get();
    // Null while none is installed.
    static TweenSystem* Find() { return instance_; }

    void AfterLateUpdate() override;
    void Shutdown() override;

    // Tweens not finished and not killed.
    int activeCount() const;

    // --- used by Tween / Tweens ---------------------------------------------
    detail::TweenData* Lookup(uint64_t id) const;
    Tween Add(std::unique_ptr<detail::TweenData> tween);
    void Kill(detail::TweenData& tween, bool complete);
    int KillTarget(const Object* target, bool complete);

private:
    void Step(detail::TweenData& tween);

    static inline TweenSystem* instance_ = nullptr;
    // In creation (= id) order. Tweens made during the pass wait in pending_.
    std::vector<std::unique_ptr<detail::TweenData>> tweens_;
    std::vector<std::unique_ptr<detail::TweenData>> pending_;
    uint64_t nextId_ = 1;
    bool inPass_ = false;
};

}  // namespace engine
