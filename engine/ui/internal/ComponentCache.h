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
// The kinds asked for, numbered from 0 in the order first asked; more than
// kMaxKinds is a wiring mistake and fails loudly (NewKind).
inline constexpr int kMaxKinds = 16;
int NewKind();

// The lists of one object and its draw version (DrawVersion below). The
// lists of every kind found since the object's components last changed
// share one array, each kind a run of it; a change anywhere drops them all
// (they are found again as they are asked for), so one stamp serves all.
struct Lists : GameObject::ModuleData {
    uint64_t stamp = 0;  // componentChangeCount when the runs were found
    uint64_t epoch = 0;  // 0: never filled
    uint64_t drawVersion = 0;
    uint32_t filled = 0;  // bit k: kind k's run is in `found`
    uint16_t begin[kMaxKinds] = {};
    uint16_t count[kMaxKinds] = {};
    std::vector<void*> found;  // each entry the T* of its kind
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

// The run of kind T on an object: where it starts in the object's lists
// and how long it is. Read through the lists each time (another kind's
// lookup may move the array).
struct Run {
    Lists* lists;
    uint32_t begin, count;
};

template <class T>
struct Table {
    static Run On(const GameObject& g) {
        static const int kind = NewKind();
        Lists& lists = ListsOf(g);
        const uint64_t now = GameObject::componentChangeCount();
        const uint64_t epoch = Epoch();
        if (lists.epoch != epoch || lists.stamp != now) {
            lists.found.clear();
            lists.filled = 0;
            lists.stamp = now;
            lists.epoch = epoch;
        }
        const uint32_t bit = 1u << kind;
        if (!(lists.filled & bit)) {
            const size_t start = lists.found.size();
            g.ForEachComponent<T>([&](T* t) { lists.found.push_back(t); });
            lists.begin[kind] = static_cast<uint16_t>(start);
            lists.count[kind] = static_cast<uint16_t>(lists.found.size() - start);
            lists.filled |= bit;
        }
        return {&lists, lists.begin[kind], lists.count[kind]};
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
    const detail::Run run = detail::Table<T>::On(g);
    for (uint32_t i = 0; i < run.count; ++i) {
        T* c = static_cast<T*>(run.lists->found[run.begin + i]);
        if (f(c)) return c;
    }
    return nullptr;
}

// GameObject::GetComponent<T>.
template <class T>
T* FirstOn(const GameObject& g) {
    const detail::Run run = detail::Table<T>::On(g);
    return run.count ? static_cast<T*>(run.lists->found[run.begin]) : nullptr;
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
