/*
 * Keeps pending actions in one mutex-guarded list that any thread may append to, and empties it in
 * batches on the thread that calls RunPending.
 */
#include "engine/platform/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action) {
    // Calling an empty std::function in RunPending would throw std::bad_function_call.
    if (!action) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        if (g_queue.empty()) return;
        // Taking the whole list leaves an empty one behind and lets the actions run unlocked, so
        // an action can call Enqueue without deadlocking.
        batch.swap(g_queue);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Errorf("Exception in a main-thread action: {}", e.what());
        } catch (...) {
            Log::Error("Exception in a main-thread action");
        }
    }
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

}  // namespace engine
