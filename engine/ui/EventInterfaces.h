#pragma once
// Pointer and selection events, and the handler interfaces a component
// implements to receive them (inherit next to Component and override).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition{0.0f, 0.0f};
    float distance = 0.0f;  // along the ray (world-space canvases)
    int order = 0;          // drawing order index; higher is on top
    bool isValid() const { return gameObject.IsAlive(); }
};

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
    int pointerId = -1;  // -1 / -2 / -3 mouse left / right / middle, else finger id
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f, 0.0f};
    Vector2 delta{0.0f, 0.0f};
    Vector2 pressPosition{0.0f, 0.0f};
    Vector2 scrollDelta{0.0f, 0.0f};
    Ref<GameObject> pointerEnter;     // raycast target under the pointer
    Ref<GameObject> pointerPress;     // object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // raycast target at the press
    Ref<GameObject> pointerDrag;      // object receiving drag events
    Ref<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};
// Called every frame on the selected object.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& e) = 0;
};

// Sending events to objects. Only enabled components on active objects
// receive them; an exception in a handler is logged with the component's
// type name and the other handlers still run.
class ExecuteEvents {
public:
    // Calls f on every handler H of the object; false if it has none.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& f, const char* name = "event handler") {
        if (!target || target->IsDestroyRequested() || !target->activeInHierarchy()) return false;
        std::vector<Component*> handlers;
        for (auto& c : target->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyRequested())
                handlers.push_back(c.get());
        for (Component* c : handlers) {
            Ref<Component> alive(c);
            if (!alive) continue;
            H* h = dynamic_cast<H*>(c);
            Runtime::Get().Invoke(c, name, [&] { f(*h); });
        }
        return !handlers.empty();
    }

    template <class H>
    static bool CanHandle(const GameObject* target) {
        if (!target || target->IsDestroyRequested() || !target->activeInHierarchy()) return false;
        for (auto& c : target->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyRequested()) return true;
        return false;
    }

    // The object itself or the nearest parent with a handler H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* g = start; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }

    // Executes on GetEventHandler<H>(start); returns that object.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& f, const char* name = "event handler") {
        GameObject* g = GetEventHandler<H>(start);
        if (g) Execute<H>(g, std::forward<F>(f), name);
        return g;
    }
};

}  // namespace engine
