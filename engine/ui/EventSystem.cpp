/*
 * Turns mouse and touch state into pointer, drag, scroll and selection events. Process, meant to
 * run once per frame, raycasts each pointer, stores the result in its PointerEventData and passes
 * that through ProcessPress, ProcessMove and ProcessDrag. The data lives in pointers_ between
 * frames, since clicks, drags and hover compare the present with earlier state. over_ and
 * primaryOver_ are rebuilt on every pass. Events go out through ExecuteEvents, and handlers get
 * the stored data itself by reference.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Kept in the order of enabling, which decides which system is current.
struct SystemRegistry {
    std::vector<Ref<EventSystem>> systems;
};

SystemRegistry& Systems() {
    static SystemRegistry r;
    return r;
}

const bool g_registered = StaticReset::Register([] { Systems() = SystemRegistry{}; });

// Measured from press to press on the unscaled clock, so time scaling does not affect it.
constexpr float kDoubleClickTime = 0.3f;

// Null gives null, so callers can walk up without testing first.
GameObject* ParentObject(GameObject* g) {
    Transform* p = g ? g->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

// The nearest object that is a or b itself or above both; null when either is null or they share
// no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ParentObject(x))
        for (GameObject* y = b; y; y = ParentObject(y))
            if (x == y) return x;
    return nullptr;
}

}  // namespace

// The system enabled earliest wins while it is active; dead references are removed before the loop
// dereferences the rest.
EventSystem* EventSystem::current() {
    auto& list = Systems().systems;
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    for (auto& r : list)
        if (r->isActiveAndEnabled()) return r.Get();
    return nullptr;
}

void EventSystem::Awake() {
    (void)g_registered;
    UISystem::Ensure();
}

void EventSystem::OnEnable() { Systems().systems.push_back(this); }

void EventSystem::OnDisable() {
    // Objects still pressed, dragged or hovered get their closing events before the pointer data
    // is dropped.
    ReleaseAll();
    std::erase_if(Systems().systems, [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
}

void EventSystem::ReleaseAll() {
    for (auto& entry : pointers_) {
        PointerEventData& e = entry.second;  // a plain reference: lambdas below capture it
        if (e.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        if (e.pointerPress)
            ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(),
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        HandleExitAndEnter(e, nullptr);
    }
    pointers_.clear();
    over_.clear();
    primaryOver_ = false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Refuses a selection made from inside OnDeselect or OnSelect, which would otherwise nest and
    // mix up the order of events.
    if (selecting_) {
        Log::Error("Attempting to select an object while already selecting one");
        return;
    }
    if (object == selected_.Get()) return;
    selecting_ = true;
    BaseEventData e;
    e.eventSystem = this;
    GameObject* old = selected_.Get();
    if (old)
        ExecuteEvents::Execute<IDeselectHandler>(
            old, [&](IDeselectHandler& h) { h.OnDeselect(e); }, "OnDeselect");
    // Changed between the two events: OnDeselect still finds the old object selected, OnSelect
    // already finds the new one.
    selected_ = object;
    if (object)
        ExecuteEvents::Execute<ISelectHandler>(
            object, [&](ISelectHandler& h) { h.OnSelect(e); }, "OnSelect");
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // While touches drive the input there is no entry for -1, so the default mouse id answers for
    // the first finger.
    if (pointerId == -1 && !over_.count(-1)) return primaryOver_;
    auto it = over_.find(pointerId);
    return it != over_.end() && it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    UISystem* ui = UISystem::Get();
    return ui ? ui->Raycast(screenPosition) : std::vector<RaycastResult>{};
}

// Points into pointers_, so it must not be kept: a finger's entry is erased when it lifts.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// created tells the caller that there is no earlier position to take a delta from.
PointerEventData& EventSystem::Data(int id, bool& created) {
    auto it = pointers_.find(id);
    created = it == pointers_.end();
    if (created) {
        it = pointers_.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
        it->second.eventSystem = this;
    }
    return it->second;
}

void EventSystem::Process() {
    over_.clear();
    primaryOver_ = false;
    // Touches take precedence, and a mouse that merely mirrors a touch is skipped so one finger
    // does not act twice.
    if (Input::touchCount() > 0) {
        ProcessTouches();
    } else if (Input::mousePresent() && !Input::mouseFromTouch()) {
        ProcessMouse();
    }
    // Fingers that left without an end (input reset) drop their data.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const int id = it->first;
        // Mouse entries have negative ids and stay, which keeps lastPress and clickTime for the
        // next press.
        bool stillThere = id < 0;
        for (const Touch& t : Input::touches()) stillThere = stillThere || t.fingerId == id;
        if (!stillThere) {
            PointerEventData& e = it->second;
            if (e.dragging)
                ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(),
                                                        [&](IEndDragHandler& h) { h.OnEndDrag(e); });
            HandleExitAndEnter(e, nullptr);
            // erase returns the next entry, so the iterator is advanced by hand only in the other
            // branch.
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    // Read after the pointers were handled, so a selection made in this pass gets its update
    // already.
    if (GameObject* sel = selected_.Get()) {
        BaseEventData e;
        e.eventSystem = this;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); }, "OnUpdateSelected");
    }
}

void EventSystem::ProcessMouse() {
    const Vector2 pos(Input::mousePosition());
    // One raycast serves all three buttons, as they share a position.
    const auto hits = RaycastAll(pos);
    const RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
    const PointerButton buttons[3] = {PointerButton::Left, PointerButton::Right, PointerButton::Middle};
    // Fills all three entries before any event goes out. Buttons 0, 1 and 2 map to ids -1, -2 and
    // -3.
    for (int b = 0; b < 3; ++b) {
        bool created = false;
        PointerEventData& e = Data(-1 - b, created);
        // Must come before the position is overwritten: from (100, 50) to (104, 50) gives (4, 0).
        e.delta = created ? Vector2(0.0f) : pos - e.position;
        e.position = pos;
        e.button = buttons[b];
        // Scrolling is carried by the left pointer alone, so one wheel step is sent once.
        e.scrollDelta = b == 0 ? Input::mouseScrollDelta() : Vector2(0.0f);
        e.pointerCurrentRaycast = top;
        e.used = false;
    }
    over_[-1] = over_[-2] = over_[-3] = top.isValid();
    for (int b = 0; b < 3; ++b) {
        PointerEventData& e = pointers_[-1 - b];
        // The press comes first because it sets pointerDrag, which ProcessDrag reads. Hover is
        // tracked through the left pointer alone.
        ProcessPress(e, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        if (b == 0) ProcessMove(e);
        ProcessDrag(e);
    }
    PointerEventData& left = pointers_[-1];
    if (left.IsScrolling()) {
        // Goes to the nearest object at or above the hit that handles scrolling, so a list scrolls
        // while the pointer is over its items.
        GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(top.gameObject.Get());
        ExecuteEvents::Execute<IScrollHandler>(
            handler, [&](IScrollHandler& h) { h.OnScroll(left); }, "OnScroll");
    }
}

void EventSystem::ProcessTouches() {
    bool first = true;
    for (const Touch& t : Input::touches()) {
        bool created = false;
        PointerEventData& e = Data(t.fingerId, created);
        e.delta = created ? Vector2(0.0f) : t.position - e.position;
        e.position = t.position;
        e.button = PointerButton::Left;
        e.scrollDelta = Vector2(0.0f);
        e.used = false;
        // Unlike the mouse buttons, fingers have separate positions, so each one needs its own
        // raycast.
        const auto hits = RaycastAll(t.position);
        e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        const bool over = e.pointerCurrentRaycast.isValid();
        over_[t.fingerId] = over;
        if (first) primaryOver_ = over;
        first = false;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPress(e, t.phase == TouchPhase::Began, released, true);
        if (released) {
            // This ends the life of e, so nothing may use it after this. A lifted finger needs no
            // move or drag step.
            pointers_.erase(t.fingerId);
        } else {
            ProcessMove(e);
            ProcessDrag(e);
        }
    }
}

// Clears the selection unless the press landed on the selected object or on a child that resolves
// to it. A press on empty space clears it too. The handler found is not selected here.
void EventSystem::DeselectIfSelectionChanged(GameObject* target, PointerEventData& e) {
    (void)e;
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(target);
    if (handler != selected_.Get()) SetSelectedGameObject(nullptr);
}

// pressed and released can both be true in one call; the press part then runs in full before the
// release part.
void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released, bool touch) {
    GameObject* target = e.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        e.eligibleForClick = true;
        e.delta = Vector2(0.0f);
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // Done before OnPointerDown, so a selection made by a down handler is not cleared again.
        DeselectIfSelectionChanged(target, e);
        // A finger has no hover before it lands, so the enter events are sent ahead of the down
        // event.
        if (touch && e.pointerEnter.Get() != target) HandleExitAndEnter(e, target);

        GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); }, "OnPointerDown");
        // An object that handles clicks but not presses still has to be remembered, or the release
        // could not match it.
        if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
        const float now = Time::unscaledTime();
        // Presses on one object at 1.0 and 1.2 give a count of 2; a next one at 1.6 is too late
        // and starts again at 1.
        if (pressedObject && pressedObject == e.lastPress.Get() && now - e.clickTime < kDoubleClickTime)
            ++e.clickCount;
        else
            e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = pressedObject;
        e.rawPointerPress = target;
        // Looked up separately from the press, so the drag may belong to a parent, such as a list
        // around a button.
        e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
        if (GameObject* drag = e.pointerDrag.Get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); },
                "OnInitializePotentialDrag");
    }
    if (released) {
        GameObject* pressedObject = e.pointerPress.Get();
        // Sent to the object that took the press, wherever the pointer is now.
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressedObject, [&](IPointerUpHandler& h) { h.OnPointerUp(e); }, "OnPointerUp");
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
        // A click needs press and release to resolve to the same object. Pressing one child of a
        // button and releasing over another still counts, as both lead to the button.
        if (pressedObject && pressedObject == clickHandler && e.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                pressedObject, [&](IPointerClickHandler& h) { h.OnPointerClick(e); }, "OnPointerClick");
        } else if (e.pointerDrag && e.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(
                target, [&](IDropHandler& h) { h.OnDrop(e); }, "OnDrop");
        }
        e.eligibleForClick = false;
        e.lastPress = pressedObject;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        if (e.pointerDrag && e.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(
                e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); }, "OnEndDrag");
        e.dragging = false;
        e.pointerDrag = nullptr;
        // A lifted finger is over nothing, so what it hovered gets its exit events.
        if (touch) {
            HandleExitAndEnter(e, nullptr);
        } else if (target != e.pointerEnter.Get() && e.pointerId == -1) {
            HandleExitAndEnter(e, nullptr);
            HandleExitAndEnter(e, target);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& e) { HandleExitAndEnter(e, e.pointerCurrentRaycast.gameObject.Get()); }

// A pointer at rest sends no OnDrag, even in the middle of a drag.
void EventSystem::ProcessDrag(PointerEventData& e) {
    if (!e.IsPointerMoving() || !e.pointerDrag) return;
    if (!e.dragging) {
        const Vector2 d = e.pressPosition - e.position;
        const float t = static_cast<float>(dragThreshold_);
        // Compares squares, which saves a root. With a threshold of 10, a move of (6, 8) gives 100
        // >= 100 and starts the drag.
        if (!e.useDragThreshold || d.x * d.x + d.y * d.y >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); }, "OnBeginDrag");
            e.dragging = true;
            e.eligibleForClick = false;  // a drag is never also a click
        }
    }
    if (e.dragging) {
        // When the drag belongs to another object, the press is called off: it gets its up event
        // now, and clearing pointerPress keeps the release from sending a second one.
        if (e.pointerPress.Get() != e.pointerDrag.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); }, "OnPointerUp");
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(
            e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); }, "OnDrag");
    }
}

// Moves the hover from the old target to newEnter; null means the pointer left everything. Parents
// count as hovered along with the target. Going from Panel/A to Panel/B, A exits and B enters
// while Panel, the common root, gets neither event.
void EventSystem::HandleExitAndEnter(PointerEventData& e, GameObject* newEnter) {
    // pointerEnter is also empty once its object is gone. The walk up from it is then impossible,
    // so the hovered list says who must be told.
    if (!newEnter || !e.pointerEnter) {
        // Iterates over a copy, since handlers receive e and could change the list.
        for (auto& h : std::vector<Ref<GameObject>>(e.hovered))
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); }, "OnPointerExit");
        e.hovered.clear();
        if (!newEnter) {
            e.pointerEnter = nullptr;
            return;
        }
    }
    if (e.pointerEnter.Get() == newEnter) return;
    GameObject* root = CommonRoot(e.pointerEnter.Get(), newEnter);
    for (GameObject* g = e.pointerEnter.Get(); g && g != root; g = ParentObject(g)) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            g, [&](IPointerExitHandler& x) { x.OnPointerExit(e); }, "OnPointerExit");
        std::erase_if(e.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g || !r; });
    }
    // Set before the enter events, so their handlers already see the new target.
    e.pointerEnter = newEnter;
    // Runs from the target outwards and stops below the common root, whose hover never ended.
    for (GameObject* g = newEnter; g && g != root; g = ParentObject(g)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); }, "OnPointerEnter");
        e.hovered.push_back(g);
    }
}

}  // namespace engine
