#pragma once
// DayTimeManager: the shop's game day. The clock runs from 8:00 to 21:00 at
// clockSpeed game minutes per real second, but only while the shop has been
// opened today (GameState::ShopOpenedToday) and the day has not ended. Four
// phases follow the clock: morning from 8:00, afternoon from 12:00, evening
// from 16:00 (the evening light fade and the night music, left alone while
// the phone's music screen PhoneManager::musicView is open), night from 18:30
// (the night light fade); at 21:00 the day ends ("Day End") and
// DayEndedEvent is raised once. StartNextDay (the day report) begins the
// next day.
//
// Phases switch by threshold: a phase begins on the first clock step whose
// time has reached its start, so a frame that moves the clock past 18:30
// without stopping on it still begins the night (phases in between are
// begun in order). The phase name always follows the phase, also after a
// load.
//
// Lights: the sun lights fade by phase (evening to base x sunFadeFactors[0],
// night on to that x sunFadeFactors[1]; the first sun light's shadows fade
// out in the evening when fadeSunShadows), the end of the night fade
// switches the daylight object off and the night object on. One brightness
// value (0.95 by day, 0.55 in the evening, 0.05 at night or with the
// daylight off, + 0.9 with the shop lights on, clamped to 0..1) dims the
// two dimmed light lists, the price tags, the 3D cards, the tinted text and
// the emission and tint materials; during a fade it is refreshed every
// 0.1 s and once more when the fade ends.
//
// The sky goes through three sky materials (0 day, 1 evening, 2 night) on
// the sky blender: wait skyWaitTimes[i], blend for fadeDurations[i], twice
// a day; the sky turns at clockSpeed x skyRotationFactor while the clock
// runs and stops at 21:00.
//
// The whole state is copied every frame into a DayCycleSaveData and stored
// as GameState::DayCycleState; the first GameLoadedEvent restores clock,
// lights, sky and music from it (a day that had ended raises DayEndedEvent
// once more), or starts a fresh day when there is none.
//
// Scene values are the public fields before the run-time state; the bases
// of the lights, the tint materials and the tinted text are taken when the
// component is created, so a builder sets them on an inactive object and
// then activates it. fadeDurations and skyWaitTimes are in game minutes
// (seconds at clockSpeed 1). Lists shorter than the indices used (two
// entries of fadeDurations, skyWaitTimes and sunFadeFactors) count as a fade
// of 1, a wait of 0 and a factor of 1; a fade of 0 or less ends at once.
// Values restored from a save are held to what the clock can show (hour
// 8..21, minute 0..59, phase 0..4, sky stage 0..2, finite numbers).
#include <memory>
#include <string>
#include <vector>

#include "core/DayCycleSaveData.h"
#include "core/GameEvents.h"
#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Light;
class Material;
class SkyBlender;
class Text;
class Transform;
}  // namespace engine

class DayTimeManager : public NewSingleton<DayTimeManager> {
    ENGINE_COMPONENT(DayTimeManager)

    // --- scene values -------------------------------------------------------
    bool tintMaterials = false;
    bool fadeSunShadows = true;
    float clockSpeed = 1.0f;         // game minutes per real second
    float skyRotationFactor = 0.2f;  // sky turn speed = clockSpeed x this
    engine::Ref<engine::Text> tintedText;
    engine::Ref<engine::GameObject> daylightObject;
    engine::Ref<engine::GameObject> shopLightObject;
    engine::Ref<engine::GameObject> nightObject;
    // Any behaviour: enabled only at shadow quality 0.
    engine::Ref<engine::Component> postProcessVolume;
    engine::Ref<engine::SkyBlender> skyBlender;
    std::vector<std::shared_ptr<engine::Material>> lightMaterials;  // "_EMISSION" while the shop lights are on
    std::shared_ptr<engine::Material> emissionMaterial;             // "_EmissionColor" follows the brightness
    engine::Color emissionBaseColor = engine::Color::white;
    std::vector<std::shared_ptr<engine::Material>> tintMaterialList;  // "_Color" follows the brightness
    std::vector<engine::Color> tintBaseColors;                        // taken at creation
    std::vector<float> skyWaitTimes;
    std::vector<float> fadeDurations;
    engine::Ref<engine::Transform> sunTransform;
    engine::Ref<engine::Transform> sunStartPose;
    engine::Ref<engine::Transform> sunEndPose;
    std::vector<engine::Ref<engine::Light>> dimmedLightsA;
    std::vector<engine::Ref<engine::Light>> sunLights;  // the first one casts the shadows
    std::vector<engine::Ref<engine::Light>> dimmedLightsB;
    std::vector<float> sunFadeFactors;  // evening, then the further night factor
    std::vector<engine::Ref<engine::Light>> extraShadowLights;

    // --- texts read by the HUD and the phone every frame -------------------
    std::string timeText;  // "hh:mm", 12-hour
    std::string& clockText = timeText;
    std::string amPmText;   // "AM" / "PM"
    std::string phaseName;  // "Morning", "Afternoon", "Evening", "Night", "Day End"

    // --- static operations (on the instance) --------------------------------
    static bool IsDayEnded();
    static bool IsMorning();
    static bool IsAfternoon();
    static bool IsEvening();
    static bool IsNight();
    // The phase of the day (kMorning .. 4); 0 without a clock.
    static int GetDayPhase();
    static int GetHour();
    static int GetMinute();
    static float GetLightsOnSeconds();
    static void ResetLightsOnSeconds();
    // GameState::DayIndex + 1, then the new-day reset.
    static void StartNextDay();

    // --- instance operations --------------------------------------------------
    // 0 at 8:00, 1 at 21:00.
    float GetDayProgress() const;
    float GetBrightness() const { return dayBrightness; }
    // The light switch: the shop lights on or off, emission and brightness with them.
    void ToggleShopLights();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;

    static constexpr int kMorning = 0;
    static constexpr int kAfternoon = 1;
    static constexpr int kEvening = 2;
    static constexpr int kNight = 3;
    static constexpr int kDayEnd = 4;

private:
    void OnGameLoaded(const GameLoadedEvent& evt);
    void OnSettingsApplied(const SettingsAppliedEvent& evt);
    void RestoreFromRecord();
    void NewDayReset();
    engine::Routine NewDayRoutine();
    engine::Routine SkyRestoreRoutine(DayCycleSaveData saved);
    void ClockStep();
    void BeginPhase(int phase);
    void LightFadeStep(float deltaTime);
    void SkyStageStep(float deltaTime);
    void RefreshBrightness();
    void ApplyShadowQuality();
    void WriteRecord();
    void SetSunShadowsFaded();
    void SetLightMaterialsEmission(bool on);
    void PlaceSun();

    bool hasRestored = false;
    bool isRestoring = false;
    bool isLightFading = false;
    bool isSkyBlending = false;
    bool isSkyCycleDone = false;
    bool isDayEnded = false;
    bool isShopLightOn = false;
    bool isDaylightOn = true;
    int dayPhase = 0;
    int skyStage = 0;
    int clockHour = 8;
    int clockMinute = 0;
    int appliedShadowQuality = 0;
    float minuteClock = 0.0f;
    float skyStageTimer = 0.0f;
    float lightFadeProgress = 0.0f;
    float sunProgress = 0.0f;
    float refreshTimer = 0.0f;
    float dayBrightness = 1.0f;
    float fadeStartBrightness = 0.0f;
    float lightsOnSeconds = 0.0f;
    engine::Color tintedTextBaseColor = engine::Color::white;
    engine::Color tintedTextColor = engine::Color::white;
    std::vector<float> sunLightBases;
    std::vector<float> dimmedLightBasesA;
    std::vector<float> dimmedLightBasesB;
    DayCycleSaveData currentRecord{};
};
