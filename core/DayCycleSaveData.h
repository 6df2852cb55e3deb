#pragma once
// The day clock's state as saved with the slot: time of day, light fades, sky
// blend and the light objects. A plain record; every field starts at zero.
#include <cstdint>

struct DayCycleSaveData {
    bool isLightFading = false;
    bool isSkyBlending = false;
    bool isSkyCycleDone = false;
    bool isDayEnded = false;
    int32_t dayPhase = 0;
    int32_t skyStage = 0;
    int32_t clockHour = 0;
    int32_t clockMinute = 0;
    float minuteClock = 0.0f;
    float skyStageTimer = 0.0f;
    float lightFadeProgress = 0.0f;
    float sunProgress = 0.0f;
    float dayBrightness = 0.0f;
    float fadeStartBrightness = 0.0f;
    float skyBlendValue = 0.0f;
    float skyBlendSpeed = 0.0f;
    float lightsOnSeconds = 0.0f;
    bool isNightObjectOn = false;
    bool isShopLightOn = false;
    bool isDaylightObjectOn = false;

    bool operator==(const DayCycleSaveData&) const = default;
};
