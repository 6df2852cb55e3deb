#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::set_interactable(bool v) {
    interactable_ = v;
    if (!v) {
        pointerDown_ = false;
        EventSystem* es = EventSystem::current();
        if (es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
    }
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // The groups' verdict changes only with a group's flag, a group added,
    // removed, enabled or disabled, or a parent changed somewhere.
    const GroupStamp now{CanvasGroup::flagChangeCount(), GameObject::componentChangeCount(),
                         Transform::hierarchyChangeCount(), Component::enabledChangeCount()};
    if (now != groupStamp_) {
        groupsInteractable_ = CanvasGroup::Evaluate(gameObject()).interactable;
        groupStamp_ = now;
    }
    return groupsInteractable_;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (es && !es->alreadySelecting()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() == &gameObject() && !es->alreadySelecting())
        es->SetSelectedGameObject(nullptr);
    hasSelection_ = false;
}

}  // namespace engine
