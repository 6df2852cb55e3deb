#pragma once
// Component lookups of the UI module. The layout pass, the pointer raycast
// and the draw-list build ask, every frame, which components of a kind each
// UI object (and its parents) carries; the answer changes only when a
// component is added somewhere or something is destroyed
// (GameObject::componentChangeCount), so it is kept per object and kind until
// then, and a lookup is one hash lookup instead of a walk over the object's
// components. The components found are the ones GetComponents finds (not
// being destroyed), in order; their enabled and active state is read live.
// Only the UI module's sources include this header.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui_internal {

namespace detail {
// Drops every kept answer when a component was added or something destroyed
// since they were found.
void Validate();
void AddTable(void (*clear)());

template <class T>
struct Table {
    static std::unordered_map<const GameObject*, std::vector<T*>>& Map() {
        static std::unordered_map<const GameObject*, std::vector<T*>> map;
        return map;
    }
    static void Clear() { Map().clear(); }
    static const std::vector<T*>& On(const GameObject& g) {
        static const bool added = (AddTable(&Clear), true);
        (void)added;
        Validate();
        auto [it, fresh] = Map().try_emplace(&g);
        if (fresh) g.GetComponents<T>(it->second);
        return it->second;
    }
};
}  // namespace detail

// Calls f(T*) for the components of kind T on the object in order, until f
// returns true; returns that component, or null. f must not add components
// nor destroy anything (the list it walks would be dropped).
template <class T, class F>
T* FindOn(const GameObject& g, F f) {
    for (T* c : detail::Table<T>::On(g))
        if (f(c)) return c;
    return nullptr;
}

// GameObject::GetComponent<T>.
template <class T>
T* FirstOn(const GameObject& g) {
    const auto& list = detail::Table<T>::On(g);
    return list.empty() ? nullptr : list.front();
}

}  // namespace engine::ui_internal

namespace engine {
class Canvas;
namespace ui_internal {
// The first enabled canvas on the object itself, or null (Canvas.cpp).
Canvas* EnabledCanvasOn(const GameObject& g);
}  // namespace ui_internal
}  // namespace engine
