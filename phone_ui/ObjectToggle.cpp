/*
 * Shows one member of a group after hiding the others; a toggle without a group just shows itself,
 * and its SetActive leaves the others alone.
 */
#include "phone_ui/ObjectToggle.h"

#include "engine/core/GameObject.h"

void ObjectToggle::SetOn() {
    if (ObjectToggleGroup* group = toggleGroup.Get()) group->SetSwith(this);
    gameObject().SetActive(true);
}

void ObjectToggle::SetActive(bool isActive) { gameObject().SetActive(isActive); }

void ObjectToggleGroup::SetSwith(ObjectToggle* toggle) {
    for (const engine::Ref<ObjectToggle>& member : objectToggles) {
        ObjectToggle* m = member.Get();
        if (m && m != toggle) m->gameObject().SetActive(false);
    }
}
