#pragma once
// UIRaycastSwitch: turns all touch and click input of the user interface off
// and on at once (the swipe input turns it off while a swipe is under way).
// Placed on the root of the user interface; when it starts it collects every
// raycaster below it (inactive canvases included) and then appends the
// designer list of further raycasters.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"

namespace engine {
class GraphicRaycaster;
}

class UIRaycastSwitch : public NewSingleton<UIRaycastSwitch> {
    ENGINE_COMPONENT(UIRaycastSwitch)

    // Collected when the component starts.
    std::vector<engine::Ref<engine::GraphicRaycaster>> raycasters;
    // Designer list: raycasters outside the user interface root.
    std::vector<engine::Ref<engine::GraphicRaycaster>> extraRaycasters;

    static void SetRaycastersEnabled(bool isEnabled);

    void Start() override;
};
