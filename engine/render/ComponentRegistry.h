#pragma once
// Internal: the set of enabled components of one kind (cameras, renderers,
// lights...), kept by their OnEnable / OnDisable hooks so the render module
// never has to walk the whole scene. Removal is O(1) (the last entry moves
// into the gap), so the order is not meaningful: users sort what they read.
//
// An entry lives exactly between the component's OnEnable and OnDisable; the
// runtime always pairs the two (a destroyed component gets OnDisable first),
// so an entry never outlives its component.
#include <vector>

namespace engine::detail {

template <class T>
class ComponentRegistry {
public:
    void Add(T* c, int& index) {
        if (index >= 0 && index < static_cast<int>(entries_.size()) && entries_[index].component == c) return;
        index = static_cast<int>(entries_.size());
        entries_.push_back(Entry{c, &index});
    }
    void Remove(T* c, int& index) {
        if (index >= 0 && index < static_cast<int>(entries_.size()) && entries_[index].component == c) {
            entries_[index] = entries_.back();
            *entries_[index].index = index;
            entries_.pop_back();
        }
        index = -1;
    }
    // Forgets every entry without touching the components (static reset).
    void Clear() { entries_.clear(); }

    template <class F>
    void ForEach(F&& f) const {
        for (const Entry& e : entries_) f(e.component);
    }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        T* component;
        int* index;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::detail
