#pragma once
// Actions queued from any thread, run on the main thread at the start of the
// next frame, in the order they were queued.
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void Enqueue(std::function<void()> action);
    // Runs everything queued so far (actions queued while running wait for the
    // next call). Exceptions are logged, the rest still run.
    static void RunPending();
    static void Clear();
    static size_t PendingCount();
};

}  // namespace engine
