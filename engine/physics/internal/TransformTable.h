#pragma once
// The physics world's table from watched transforms to their records. Only
// engine/physics (and its tests) include this header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace engine::physics_internal {

// A table from a transform's address to a value, open-addressed: a lookup
// reads a short run of slots and then the value (the watch hook asks it at
// every pose change of a watched transform). A reference to a value holds
// until the next insertion or erasure.
template <class V>
class TransformTable {
public:
    V* Find(const Transform* key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == key) return &entries_[s.entry].second;
            if (!s.key) return nullptr;
        }
    }
    V& Get(const Transform* key) {
        if (V* v = Find(key)) return *v;
        if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(key);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i] = Slot{key, entries_.size()};
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    void Erase(const Transform* key) {
        if (slots_.empty()) return;
        size_t i = Home(key);
        for (; slots_[i].key != key; i = (i + 1) & mask_)
            if (!slots_[i].key) return;
        const size_t e = slots_[i].entry;
        // The last entry takes the freed place.
        if (e + 1 != entries_.size()) {
            entries_[e] = std::move(entries_.back());
            SlotOf(entries_[e].first).entry = e;
        }
        entries_.pop_back();
        // Later slots of the run move up into the hole where their home
        // allows, so every key stays reachable from its home.
        size_t hole = i;
        for (size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_)
            if (((j - Home(slots_[j].key)) & mask_) >= ((j - hole) & mask_)) {
                slots_[hole] = slots_[j];
                hole = j;
            }
        slots_[hole] = Slot{};
    }
    void Clear() {
        slots_.clear();
        entries_.clear();
        mask_ = 0;
    }
    size_t size() const { return entries_.size(); }

private:
    struct Slot {
        const Transform* key = nullptr;
        size_t entry = 0;
    };
    size_t Home(const Transform* key) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    Slot& SlotOf(const Transform* key) {
        size_t i = Home(key);
        while (slots_[i].key != key) i = (i + 1) & mask_;
        return slots_[i];
    }
    void Grow() {
        const size_t size = std::max<size_t>(64, slots_.size() * 2);
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        for (size_t e = 0; e < entries_.size(); ++e) {
            size_t i = Home(entries_[e].first);
            while (slots_[i].key) i = (i + 1) & mask_;
            slots_[i] = Slot{entries_[e].first, e};
        }
    }
    std::vector<Slot> slots_;
    std::vector<std::pair<const Transform*, V>> entries_;
    size_t mask_ = 0;
};

}  // namespace engine::physics_internal
