#pragma once
// Object: base of everything that can be destroyed (game objects and
// components). Every live object owns a slot in one global slot table; a
// Ref<T> stores (slot index, generation) and reads null in O(1) as soon as
// destruction of the object has been requested, so a stored reference can
// never dangle.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool alive = false;
};

// The slot table. Index 0 is never used, so a zero Ref is null.
class SlotTable {
public:
    static uint32_t Acquire(Object* object);
    static void MarkDead(uint32_t index);
    static void Release(uint32_t index);

    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return (s.alive && s.generation == generation) ? s.object : nullptr;
    }
    // Resolves an object whose destruction was requested but which still exists.
    static Object* ResolveAny(uint32_t index, uint32_t generation) {
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static uint32_t Generation(uint32_t index) { return slots_[index].generation; }
    static size_t LiveCount();

private:
    static std::vector<Slot> slots_;
    static std::vector<uint32_t> free_;
};

}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run; never reused.
    uint64_t GetInstanceID() const { return id_; }

    // True once destruction has been requested (Refs to it read null already).
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Printable class name; components override it through ENGINE_COMPONENT.
    virtual const char* GetTypeName() const { return "Object"; }

    uint32_t slotIndex() const { return slot_; }
    uint32_t slotGeneration() const { return detail::SlotTable::Generation(slot_); }

protected:
    friend class Runtime;
    friend class GameObject;
    void MarkDestroyRequested();

private:
    uint64_t id_;
    uint32_t slot_;
    bool destroyRequested_ = false;
};

// Weak handle to an Object (or a subclass). Copyable, comparable, hashable.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object && !object->IsDestroyRequested()) {
            index_ = object->slotIndex();
            generation_ = object->slotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : index_(other.slotIndex()), generation_(other.slotGeneration()) {}

    // The object, or null when it is gone or its destruction was requested.
    T* Get() const { return static_cast<T*>(static_cast<Object*>(detail::SlotTable::Resolve(index_, generation_))); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    // Identity comparison (two Refs to the same slot and generation are equal,
    // whether or not the object is still alive).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return index_ == o.slotIndex() && generation_ == o.slotGeneration();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    uint32_t slotIndex() const { return index_; }
    uint32_t slotGeneration() const { return generation_; }
    void Reset() {
        index_ = 0;
        generation_ = 0;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Checked downcast of a Ref (null when the object is not a U).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return (static_cast<size_t>(r.slotIndex()) << 32) ^ r.slotGeneration();
    }
};
