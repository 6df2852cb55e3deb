/*
 * Tracks pointer, press and selection flags from events and derives one visual state from them on
 * demand. Selection itself belongs to the EventSystem; this code requests changes there and notes
 * the outcome in OnSelect and OnDeselect. Whether CanvasGroups permit interaction is cached, since
 * the state may be asked for often.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/internal/ComponentCache.h"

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
    const GroupStamp now{CanvasGroup::flagChangeCount(), GameObject::componentChangeCount(),
                         Transform::hierarchyChangeCount(), Component::enabledChangeCount()};
    // Two levels of cache: equal run-wide counts answer at once. Otherwise GroupsUnchanged checks
    // just this object's own way up, and the groups are evaluated again only if that fails. The
    // stamp is renewed in both cases, so the next call is quick again.
    if (now != groupStamp_) {
        if (!GroupsUnchanged()) {
            groupsInteractable_ = CanvasGroup::Evaluate(gameObject()).interactable;
            SeeGroups();
        }
        groupStamp_ = now;
    }
    return groupsInteractable_;
}

bool Selectable::GroupsUnchanged() const {
    // Groups join or leave the way up only by a component added or removed
    // or by a new parent on the way; their verdict changes only with a flag
    // (counted), being destroyed (the Ref) or enabled or disabled.
    if (groupStamp_.flags != CanvasGroup::flagChangeCount() ||
        groupStamp_.components != GameObject::componentChangeCount() || groupWorldStamp_ != transform().worldStamp())
        return false;
    for (const SeenGroup& seen : groupsSeen_) {
        const CanvasGroup* g = seen.group.Get();
        if (!g || g->enabled() != seen.enabled) return false;
    }
    return true;
}

void Selectable::SeeGroups() const {
    groupsSeen_.clear();
    for (Transform* t = &transform(); t; t = t->parent())
        ui_internal::FindOn<CanvasGroup>(t->gameObject(), [&](CanvasGroup* g) {
            // Disabled groups are noted as well, so that enabling one later is noticed. Returning
            // false keeps the search going past the first group.
            groupsSeen_.push_back({Ref<CanvasGroup>(g), g->enabled()});
            return false;
        });
    groupWorldStamp_ = transform().settledWorldStamp();
}

// The order is the priority: a pressed element that is also selected and hovered reports Pressed,
// and one that is not interactable reports Disabled whatever its flags.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A request made while a selection change is already running is dropped, not queued.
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
    // Cleared here directly because the deselection above is skipped during a running selection
    // change.
    hasSelection_ = false;
}

}  // namespace engine
