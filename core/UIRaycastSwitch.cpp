/*
 * Gathers the raycasters once at start and later switches them as a group; one added under the
 * root after that is not reached, and a call without an instance does nothing.
 */
#include "core/UIRaycastSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void UIRaycastSwitch::SetRaycastersEnabled(bool isEnabled) {
    UIRaycastSwitch* uiSwitch = Instance();
    if (!uiSwitch) return;
    for (const auto& ref : uiSwitch->raycasters)
        if (engine::GraphicRaycaster* raycaster = ref.Get()) raycaster->set_enabled(isEnabled);
}

void UIRaycastSwitch::Start() {
    std::vector<engine::GraphicRaycaster*> found;
    gameObject().GetComponentsInChildren<engine::GraphicRaycaster>(found, true);
    raycasters.clear();
    for (engine::GraphicRaycaster* r : found) raycasters.emplace_back(r);
    for (const auto& r : extraRaycasters) raycasters.push_back(r);
}
