#pragma once
// AimTarget<T>: what the player's aiming ray remembers of one kind of target
// (a compartment, an item box, a trash bin, ...). Each frame the handler
// hands Track what its ray found of that kind on the hit object, or null,
// and acts on the answer:
//   New  - the found target differs from the remembered one (show its
//          hints); `previous` is the one it replaces, when that still exists
//          (end its highlight);
//   Kept - the same target again (nothing to refresh);
//   Lost - nothing of the kind was found but a target was remembered (hide
//          its hints); `previous` is that target, or null when it has been
//          destroyed in the meantime: a destroyed target still counts as lost
//          once, so the hints it showed do not stay behind;
//   None - nothing found, nothing remembered.
// The reference is a Ref, so a destroyed target reads null at once; the
// separate "remembered" flag is what lets its loss be noticed.
#include "engine/core/Object.h"

enum class AimChange { None, Kept, New, Lost };

template <class T>
class AimTarget {
public:
    struct Result {
        AimChange change = AimChange::None;
        T* previous = nullptr;  // the replaced or lost target while it exists
    };

    Result Track(T* found) {
        T* current = target_.Get();
        if (found) {
            if (remembered_ && found == current) return {AimChange::Kept, current};
            target_ = found;
            remembered_ = true;
            return {AimChange::New, current};
        }
        if (!remembered_) return {AimChange::None, nullptr};
        Forget();
        return {AimChange::Lost, current};
    }

    // Remembers a target without asking (null forgets).
    void Set(T* t) {
        target_ = t;
        remembered_ = t != nullptr;
    }
    // Forgets the target; returns it while it still exists.
    T* Forget() {
        T* current = target_.Get();
        target_.Reset();
        remembered_ = false;
        return current;
    }

    T* Get() const { return target_.Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    // A target is remembered (it may have been destroyed since).
    bool IsRemembered() const { return remembered_; }

private:
    engine::Ref<T> target_;
    bool remembered_ = false;
};
