#pragma once
// EventSystem: turns Input into UI pointer events, once per frame (UISystem
// runs it right after input is sampled, before any Update).
//
// Pointers: the mouse (ids -1 left, -2 right, -3 middle) while no finger is
// down and the mouse is not driven by a finger; else every touch by its
// finger id. Each pointer is raycast against the graphics of all canvases
// (UISystem::Raycast: overlay canvases above world-space ones, higher
// sortingOrder first, then later in drawing order first); the topmost hit
// is the pointer's target.
//
// Events, for each pointer:
// - enter / exit to the target and its parents as the pointer moves between
//   objects (each object of the chain that has a handler gets its own call);
//   a touch exits everything when it lifts.
// - down: to the nearest down handler up from the target; the object that
//   took it (or, without one, the nearest click handler) is the pressed
//   object. A press also deselects the selected object unless the new target
//   belongs to it (its nearest select handler is the selected object).
// - up: to the pressed object when the pointer lifts, wherever it is.
// - click: after up, when the nearest click handler up from the release
//   target is the pressed object and no drag took the press.
// - drag: the nearest drag handler at the press gets initialize-potential-drag
//   at once, then begin drag once the pointer has moved drag-threshold pixels
//   from the press point (or at the first motion when useDragThreshold was
//   turned off), drag on every motion, end drag on release; a drop goes to
//   the release target. Once a drag begins no click follows; a pressed
//   object other than the dragged one gets its up at once.
// - scroll (mouse wheel): to the nearest scroll handler up from the target.
// - update-selected: every frame to the selected object.
// A CanvasGroup with blocksRaycasts off hides its graphics from the raycast;
// non-interactable groups are honoured by the widgets themselves.
//
// IsPointerOverGameObject(id) tells whether the pointer was over a raycast
// target at this frame's processing (the release frame included); for -1
// the first finger answers while fingers drive the pointers.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class EventSystem : public Component {
public:
    ENGINE_COMPONENT(EventSystem)

    // The first enabled event system, or null.
    static EventSystem* current();

    int pixelDragThreshold() const { return dragThreshold_; }
    void set_pixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object (OnDeselect) and selects the new (OnSelect).
    void SetSelectedGameObject(GameObject* object);
    bool alreadySelecting() const { return selecting_; }

    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Raycast results at a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The pointer's data (null when the pointer is not tracked).
    const PointerEventData* GetPointerData(int pointerId) const;

    // One frame of pointer processing (UISystem calls it).
    void Process();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Data(int id, bool& created);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPress(PointerEventData& e, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& e);
    void ProcessDrag(PointerEventData& e);
    void HandleExitAndEnter(PointerEventData& e, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* target, PointerEventData& e);
    void ReleaseAll();

    int dragThreshold_ = 10;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::map<int, PointerEventData> pointers_;
    std::map<int, bool> over_;
    bool primaryOver_ = false;
};

}  // namespace engine
