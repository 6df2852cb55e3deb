/*
 * Plays a tap, then toggles the shop lights if a day clock exists.
 */
#include "shop/LightSwitch.h"

#include "core/AudioLoader.h"
#include "core/DayTimeManager.h"

void LightSwitch::OnMouseButtonUp() {
    AudioLoader::PlaySfx("SFX_ButtonLightTap", 0.6f, 0.5f);
    if (DayTimeManager* clock = DayTimeManager::Instance()) clock->ToggleShopLights();
}
