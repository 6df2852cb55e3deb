#pragma once
// Component lookups of the UI module. The layout pass, the pointer raycast
// and the draw-list build ask, every frame, which components of a kind each
// UI object (and its parents) carries; the answer changes only when a
// component is added somewhere or something is destroyed
// (GameObject::componentChangeCount), so it is kept on the object itself
// (GameObject::uiData), one list per kind, until then: a lookup reads the
// object's own slot, with neither a table lookup nor a walk over the object's
// components. The components found are the ones GetComponents finds (not
// being destroyed), in order; their enabled and active state is read live.
// Only the UI module's sources include this header.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Geometry.h"

namespace engine::ui_internal {

namespace detail {
// Moves at every static reset: lists kept from before it are stale.
uint64_t Epoch();
int NewKind();

struct SlotBase {
    virtual ~SlotBase() = default;
    uint64_t stamp = 0;  // componentChangeCount when filled
    uint64_t epoch = 0;  // 0: never filled
};
template <class T>
struct Slot : SlotBase {
    std::vector<T*> list;
};
// The lists of one object, one slot per kind asked for, and its draw version
// (DrawVersion below).
struct Lists : GameObject::ModuleData {
    std::vector<std::unique_ptr<SlotBase>> slots;
    uint64_t drawVersion = 0;
};
inline Lists& ListsOf(const GameObject& g) {
    auto* lists = static_cast<Lists*>(g.uiData());
    if (!lists) {
        auto made = std::make_unique<Lists>();
        lists = made.get();
        g.set_uiData(std::move(made));
    }
    return *lists;
}

template <class T>
struct Table {
    static const std::vector<T*>& On(const GameObject& g) {
        static const int kind = NewKind();
        Lists* lists = &ListsOf(g);
        if (lists->slots.size() <= static_cast<size_t>(kind)) lists->slots.resize(static_cast<size_t>(kind) + 1);
        std::unique_ptr<SlotBase>& base = lists->slots[static_cast<size_t>(kind)];
        if (!base) base = std::make_unique<Slot<T>>();
        auto& slot = static_cast<Slot<T>&>(*base);
        const uint64_t now = GameObject::componentChangeCount();
        const uint64_t epoch = Epoch();
        if (slot.epoch != epoch || slot.stamp != now) {
            slot.list.clear();
            g.GetComponents<T>(slot.list);
            slot.stamp = now;
            slot.epoch = epoch;
        }
        return slot.list;
    }
};
}  // namespace detail

// Moves at every TouchDraw of the object or of an object below it, and only
// then (0: never), like Transform::treeVersion.
inline uint64_t DrawVersion(const GameObject& g) {
    const auto* lists = static_cast<const detail::Lists*>(g.uiData());
    return lists ? lists->drawVersion : 0;
}
// Moves the draw version of the object and of every object above it.
void TouchDraw(const GameObject& g);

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
class RectTransform;
namespace ui_internal {
// The first enabled canvas on the object itself, or null (Canvas.cpp).
Canvas* EnabledCanvasOn(const GameObject& g);
// RectTransformUtility::ScreenPointToLocalPointInRectangle for the ray of
// the screen point (Canvas.cpp); place: brings the element's placement up to
// date first (false for an element known to stand placed).
bool LocalPointOnRay(const RectTransform& element, const Ray& ray, Vector2& local, float* distance, bool place = true);
}  // namespace ui_internal
}  // namespace engine
