#pragma once
// The objects of a registry list that still exist (lists may keep entries of
// destroyed objects; boxed objects are inactive, so the registry is where
// the tests find them).
#include <vector>

#include "engine/core/Object.h"

template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> live;
    for (const engine::Ref<T>& ref : list)
        if (T* obj = ref.Get()) live.push_back(obj);
    return live;
}
