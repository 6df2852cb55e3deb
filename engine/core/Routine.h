#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink(...) { co_await Wait(0.5f); ...; co_await NextFrame(); }
//   StartRoutine(Blink(...));
//
// StartRoutine runs the routine up to its first wait at once. Waits:
// - Wait(t): scaled time. Resumes at the first routine step of a later frame
//   at which the scaled time summed since the wait began is >= t. At time
//   scale 0 it never ends; Wait(0) resumes next frame.
// - WaitRealtime(t): the same with unscaled time.
// - NextFrame(): resumes at the routine step of the next frame.
// - EndOfFrame(): resumes at the end of the current frame (after rendering).
// - WaitUntil(pred): resumes at the first routine step of a later frame at
//   which pred() is true.
// - co_await AnotherRoutine(): starts it with the same owner and resumes when
//   it has ended (finished or stopped). co_await handle waits for a routine
//   already started.
// - co_await operation (an AsyncOperation): until the operation is done.
// A routine dies with its owner (destroy, or deactivation of the object), so
// it must re-check every Ref it holds after each wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait : uint8_t { None, Scaled, Realtime, NextFrame, EndOfFrame, Until, Routine };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double target = 0.0;
        double elapsed = 0.0;
        int64_t waitFrame = 0;
        uint64_t waitEndPass = 0;
        uint64_t awaitedId = 0;
        std::function<bool()> predicate;
        std::exception_ptr exception;
        Component* owner = nullptr;
        uint64_t id = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another routine runs it as a child.
    struct ChildAwaiter {
        Handle child;
        uint64_t childId = 0;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_{};
};

namespace detail {
// Implemented by the runtime.
int64_t CurrentFrame();
uint64_t CurrentEndOfFramePass();
uint64_t StartChildRoutine(Component* owner, Routine::Handle child);
bool IsRoutineRunning(uint64_t id);
}  // namespace detail

struct WaitSecondsAwaiter {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = realtime ? RoutineWait::Realtime : RoutineWait::Scaled;
        p.target = seconds;
        p.elapsed = 0.0;
        p.waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

inline WaitSecondsAwaiter Wait(double seconds) { return {seconds, false}; }
inline WaitSecondsAwaiter WaitRealtime(double seconds) { return {seconds, true}; }

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::NextFrame;
        h.promise().waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() { return {}; }

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::EndOfFrame;
        h.promise().waitEndPass = detail::CurrentEndOfFramePass();
    }
    void await_resume() const noexcept {}
};
inline EndOfFrameAwaiter EndOfFrame() { return {}; }

struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait::Until;
        h.promise().predicate = std::move(predicate);
        h.promise().waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

struct RoutineHandleAwaiter {
    uint64_t id;
    bool await_ready() const noexcept { return id == 0 || !detail::IsRoutineRunning(id); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::Routine;
        h.promise().awaitedId = id;
    }
    void await_resume() const noexcept {}
};
inline RoutineHandleAwaiter operator co_await(RoutineHandle handle) { return {handle.id}; }

inline bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    childId = detail::StartChildRoutine(parent.promise().owner, child);
    child = {};
    if (!detail::IsRoutineRunning(childId)) return false;  // ended in its first part
    parent.promise().wait = RoutineWait::Routine;
    parent.promise().awaitedId = childId;
    return true;
}

// A long-running operation (scene loading) that routines can wait for.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    void SetProgress(float p) { progress_ = p; }
    void Complete() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

struct AsyncOperationAwaiter : WaitUntilAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
};
inline AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
    AsyncOperationAwaiter a;
    a.predicate = [op] { return !op || op->isDone(); };
    a.op = std::move(op);
    return a;
}

}  // namespace engine
