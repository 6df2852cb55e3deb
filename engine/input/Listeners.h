#pragma once
// A list of listeners called in the order they were added.
//
// - AddListener returns an id for RemoveListener.
// - A listener added while Invoke runs is first called by the next Invoke; a
//   listener removed while Invoke runs is not called any more, even later in
//   that same Invoke.
// - An exception thrown by a listener is caught and logged; the remaining
//   listeners still run.
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

template <class... Args>
class Listeners {
public:
    using Function = std::function<void(Args...)>;

    int AddListener(Function fn) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
        return entries_.back()->id;
    }

    bool RemoveListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed || !e->fn) continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::Errorf("Exception in an event listener: {}", ex.what());
            } catch (...) {
                Log::Error("Exception in an event listener: unknown exception");
            }
        }
    }

private:
    struct Entry {
        int id = 0;
        Function fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
