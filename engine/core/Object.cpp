/*
 * Fills and recycles the global slot table that Ref reads. An Object takes a slot when
 * constructed, a destroy request makes that slot read null while the object still exists, and the
 * destructor releases it for reuse.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace detail {

// The one starting entry fills index 0, so the first object gets 1.
std::vector<Slot> SlotTable::slots_(1);
std::vector<uint32_t> SlotTable::free_;

uint32_t SlotTable::Acquire(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.object = object;
    s.alive = true;
    return index;
}

void SlotTable::MarkDead(uint32_t index) {
    if (index == 0 || index >= slots_.size()) return;
    slots_[index].alive = false;
}

void SlotTable::Release(uint32_t index) {
    if (index == 0 || index >= slots_.size()) return;
    Slot& s = slots_[index];
    s.object = nullptr;
    s.alive = false;
    ++s.generation;  // every Ref made for the old occupant now reads null
    // After 2^32 - 1 releases the counter wraps to 0, the generation of a default Ref, so it goes
    // on from 1.
    if (s.generation == 0) s.generation = 1;
    free_.push_back(index);
}

size_t SlotTable::LiveCount() {
    size_t n = 0;
    for (auto& s : slots_)
        if (s.alive) ++n;
    return n;
}

}  // namespace detail

namespace {
uint64_t g_nextObjectId = 1;
}

Object::Object() : id_(g_nextObjectId++), slot_(detail::SlotTable::Acquire(this)) {}

Object::~Object() { detail::SlotTable::Release(slot_); }

void Object::MarkDestroyRequested() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    ++GameObject::componentChangeCount_;
    detail::SlotTable::MarkDead(slot_);
}

}  // namespace engine
