// Small operations on the registry's lists of references to scene objects.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace reflist {

// Adds the object unless it is already listed.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* obj) {
    if (!obj) return;
    const engine::Ref<T> ref(obj);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

// Removes every entry of the object. Compared by slot: the object may
// already be on its way out, when its Ref reads null.
template <class T>
void RemoveAll(std::vector<engine::Ref<T>>& list, T* obj) {
    if (!obj) return;
    const uint32_t slot = obj->slotIndex();
    list.erase(
        std::remove_if(list.begin(), list.end(), [slot](const engine::Ref<T>& r) { return r.slotIndex() == slot; }),
        list.end());
}

// Drops the entries whose objects are gone.
template <class T>
void DropDead(std::vector<engine::Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<T>& r) { return !r; }), list.end());
}

// OnDestroyed of every live entry, last to first; works on a copy because
// the list may change meanwhile.
template <class T>
void DestroyEach(std::vector<engine::Ref<T>> list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (T* obj = it->Get()) obj->OnDestroyed();
}

}  // namespace reflist
