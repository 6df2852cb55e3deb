#pragma once
// LightSwitch: the shop's light switch. Its primary use plays
// "SFX_ButtonLightTap" (0.6, pitch 0.5) and toggles the shop lights through
// the day clock (DayTimeManager::ToggleShopLights: the light object, the lamp
// emission and the brightness). The switch keeps no state of its own; the
// lights go through a save in the day clock's record (isShopLightOn).
#include "shop/InteractableObject.h"

class LightSwitch : public InteractableObject {
    ENGINE_COMPONENT(LightSwitch)

    void OnMouseButtonUp() override;
};
