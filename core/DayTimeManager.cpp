/*
 * Runs the shop day from 8:00 to 21:00: a clock driven by frame time moves through five phases,
 * and sun, light fades, sky, music and brightness go along with it. OnGameLoaded restores the
 * saved record or sets up a new day; until then Update does nothing. Afterwards Update writes the
 * record, then advances clock, light fade, sun and sky in that order, because ClockStep may begin
 * the phase whose fade comes next. RefreshBrightness turns phase, fade and light objects into one
 * level for labels, lights and materials.
 */
#include "core/DayTimeManager.h"

#include <algorithm>
#include <cmath>

#include "cards/Card3dUIManager.h"
#include "checkout/PriceTagManager.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "core/UIScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SkyBlender.h"
#include "engine/ui/Text.h"
#include "phone_ui/PhoneManager.h"

namespace {

constexpr const char* kEmissionKeyword = "_EMISSION";
constexpr const char* kEmissionColor = "_EmissionColor";
constexpr const char* kTintColor = "_Color";
// Indexed by dayPhase, so the order must match the phase numbers.
constexpr const char* kPhaseNames[] = {"Morning", "Afternoon", "Evening", "Night", "Day End"};

constexpr int kFirstHour = 8;
constexpr int kLastHour = 21;
// Seconds between brightness refreshes while a light fade runs.
constexpr float kRefreshInterval = 0.1f;
constexpr float kRestoreWait = 0.01f;
constexpr float kSunMinutes = 720.0f;  // 8:00 to 20:00

// Brightness targets.
constexpr float kDayLevel = 0.95f;
constexpr float kEveningLevel = 0.55f;
constexpr float kNightLevel = 0.05f;
// Added to the daylight level and then clamped to 1: at night 0.05 + 0.9 gives 0.95, by day 0.95 +
// 0.9 gives 1.
constexpr float kShopLightBoost = 0.9f;

// Index lists a scene may leave short: missing entries count as these.
constexpr float kMissingFadeDuration = 1.0f;
constexpr float kMissingWaitTime = 0.0f;
constexpr float kMissingFactor = 1.0f;

float At(const std::vector<float>& list, int index, float fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : fallback;
}

// Phase of a clock time: the last phase whose start the time has reached.
int PhaseAt(int hour, int minute) {
    // Compared in minutes since midnight: 18:29 is 1109 and still evening, 18:30 is 1110 and
    // already night. The tests run from the latest start to the earliest, so the first hit is the
    // right phase.
    const int t = hour * 60 + minute;
    if (t >= 21 * 60) return DayTimeManager::kDayEnd;
    if (t >= 18 * 60 + 30) return DayTimeManager::kNight;
    if (t >= 16 * 60) return DayTimeManager::kEvening;
    if (t >= 12 * 60) return DayTimeManager::kAfternoon;
    return DayTimeManager::kMorning;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// NaN and both infinities become 0.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// The phone's music screen is open. Read through the phone's `musicView`
// when the phone has one; a phone without it has no music screen to ask.
template <class Phone>
bool MusicScreenOpen(Phone* phone) {
    // The member is looked up at compile time. Because Phone is a template parameter, the branch
    // not taken is never instantiated, so this builds with or without a musicView.
    if constexpr (requires { phone->musicView.Get(); }) {
        if (!phone) return false;
        const UIScreen* view = phone->musicView.Get();
        return view && view->show;
    } else {
        (void)phone;
        return false;
    }
}

template <class Phone>
Phone* PhoneWithMusicScreen() {
    // Asks for the phone instance only when the type has a musicView; otherwise the caller gets
    // null, which MusicScreenOpen answers with false.
    if constexpr (requires(Phone * p) { p->musicView.Get(); })
        return Phone::Instance();
    else
        return nullptr;
}

engine::Light* LightAt(const std::vector<engine::Ref<engine::Light>>& lights, size_t i) { return lights[i].Get(); }

void ResetToBases(const std::vector<engine::Ref<engine::Light>>& lights, const std::vector<float>& bases) {
    // Stops at the shorter of the two lists, and empty light references are skipped.
    for (size_t i = 0; i < lights.size() && i < bases.size(); ++i)
        if (engine::Light* light = LightAt(lights, i)) light->set_intensity(bases[i]);
}

std::vector<float> Bases(const std::vector<engine::Ref<engine::Light>>& lights) {
    std::vector<float> bases;
    bases.reserve(lights.size());
    // An empty reference still gets an entry of 0, so that base i always belongs to light i.
    for (const auto& ref : lights) bases.push_back(ref ? ref->intensity() : 0.0f);
    return bases;
}

bool ActiveSelf(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// --- static operations ----------------------------------------------------------

bool DayTimeManager::IsDayEnded() {
    DayTimeManager* m = Instance();
    return m && m->isDayEnded;
}
bool DayTimeManager::IsMorning() {
    DayTimeManager* m = Instance();
    return m && m->dayPhase == kMorning;
}
bool DayTimeManager::IsAfternoon() {
    DayTimeManager* m = Instance();
    return m && m->dayPhase == kAfternoon;
}
bool DayTimeManager::IsEvening() {
    DayTimeManager* m = Instance();
    return m && m->dayPhase == kEvening;
}
int DayTimeManager::GetDayPhase() {
    const DayTimeManager* m = Instance();
    return m ? m->dayPhase : 0;
}
bool DayTimeManager::IsNight() {
    DayTimeManager* m = Instance();
    return m && m->dayPhase == kNight;
}
int DayTimeManager::GetHour() {
    DayTimeManager* m = Instance();
    // Without a manager the time reads 8:00, the start of a day.
    return m ? m->clockHour : kFirstHour;
}
int DayTimeManager::GetMinute() {
    DayTimeManager* m = Instance();
    return m ? m->clockMinute : 0;
}
float DayTimeManager::GetLightsOnSeconds() {
    DayTimeManager* m = Instance();
    return m ? m->lightsOnSeconds : 0.0f;
}
void DayTimeManager::ResetLightsOnSeconds() {
    if (DayTimeManager* m = Instance()) m->lightsOnSeconds = 0.0f;
}

void DayTimeManager::StartNextDay() {
    DayTimeManager* m = Instance();
    if (!m) return;
    // Raised before the reset, so the day number is already the new one when NewDayRoutine later
    // raises NewDayStartedEvent.
    GameState::DayIndex += 1;
    m->NewDayReset();
    m->WriteRecord();
}

// --- instance operations --------------------------------------------------------

float DayTimeManager::GetDayProgress() const { return static_cast<float>(clockMinute + clockHour * 60 - 480) / 780.0f; }

void DayTimeManager::ToggleShopLights() {
    if (engine::GameObject* lights = shopLightObject.Get()) {
        lights->SetActive(!lights->activeSelf());
        // The emission follows the state after the switch, and RefreshBrightness comes last
        // because it reads the object's active flag to decide on the shop light boost.
        SetLightMaterialsEmission(lights->activeSelf());
    }
    RefreshBrightness();
}

// --- life cycle ---------------------------------------------------------------------

void DayTimeManager::Awake() {
    // The intensities found here are the reference for the whole session. Fades, restore and reset
    // all compute from these bases and not from a light's current value, so repeated steps do not
    // add up.
    sunLightBases = Bases(sunLights);
    dimmedLightBasesA = Bases(dimmedLightsA);
    dimmedLightBasesB = Bases(dimmedLightsB);
    if (tintMaterials) {
        // A missing material is recorded as white to keep the colours at the same indexes as the
        // materials.
        tintBaseColors.clear();
        for (const auto& m : tintMaterialList)
            tintBaseColors.push_back(m ? m->GetColor(kTintColor) : engine::Color::white);
    }
    if (engine::Text* text = tintedText.Get()) tintedTextBaseColor = text->color();
    tintedTextColor = tintedTextBaseColor;
    currentRecord = DayCycleSaveData{};
}

void DayTimeManager::OnEnable() {
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &DayTimeManager::OnGameLoaded));
    EventBus::AddListener(EventDelegate<SettingsAppliedEvent>(this, &DayTimeManager::OnSettingsApplied));
}

void DayTimeManager::OnDisable() {
    if (!EventBus::InstanceClone().Get()) return;  // no bus, nothing registered
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &DayTimeManager::OnGameLoaded));
    EventBus::RemoveListener(EventDelegate<SettingsAppliedEvent>(this, &DayTimeManager::OnSettingsApplied));
}

void DayTimeManager::OnApplicationQuit() {
    if (tintMaterials) {
        // RefreshBrightness writes scaled colours into the materials themselves; this puts back
        // the colours read in Awake.
        for (size_t i = 0; i < tintMaterialList.size() && i < tintBaseColors.size(); ++i)
            if (engine::Material* m = tintMaterialList[i].get()) m->SetColor(kTintColor, tintBaseColors[i]);
    }
    NewSingleton<DayTimeManager>::OnApplicationQuit();
}

void DayTimeManager::Update() {
    // Without this check, WriteRecord would replace the loaded record in GameState with this
    // object's starting values before OnGameLoaded has read it.
    if (!hasRestored) return;
    const float dt = engine::Time::deltaTime();
    // Written before the early return below, so the record keeps following the light objects while
    // the clock stands still.
    WriteRecord();
    // Real frame time, not scaled by clockSpeed, and counted even while the clock is stopped.
    if (isShopLightOn) lightsOnSeconds += dt;
    // The clock stands still before the shop is first opened each day and
    // after 21:00.
    if (!GameState::ShopOpenedToday || isDayEnded) return;

    // clockSpeed is in clock minutes per second: at a speed of 2, a frame of 0.02 s adds 0.04
    // minutes.
    minuteClock += dt * clockSpeed;
    clockMinute = engine::FloorToInt(minuteClock);
    ClockStep();
    LightFadeStep(dt);

    // Uses the same scale as the clock, so 360 clock minutes move the sun half of its way.
    sunProgress += dt * (1.0f / kSunMinutes) * clockSpeed;
    PlaceSun();
    // The day's end stopped the sky; it stays stopped.
    if (!isDayEnded)
        if (engine::SkyBlender* sky = skyBlender.Get()) sky->set_rotationSpeed(clockSpeed * skyRotationFactor);
    SkyStageStep(dt);
}

// --- events -----------------------------------------------------------------------------

void DayTimeManager::OnGameLoaded(const GameLoadedEvent&) {
    // Only the first load event restores or resets; a later one just applies the shadow quality.
    if (!hasRestored) {
        hasRestored = true;
        if (GameState::DayCycleState) {
            RestoreFromRecord();
        } else {
            NewDayReset();
            WriteRecord();
        }
        // RestoreFromRecord corrects out-of-range values in currentRecord, so the corrected copy
        // goes back to GameState.
        GameState::DayCycleState = currentRecord;
    }
    ApplyShadowQuality();
}

void DayTimeManager::OnSettingsApplied(const SettingsAppliedEvent&) { ApplyShadowQuality(); }

// --- load restore ---------------------------------------------------------------------

void DayTimeManager::RestoreFromRecord() {
    currentRecord = *GameState::DayCycleState;
    // A reference, so each correction below changes currentRecord itself as well as the values
    // copied into the fields.
    DayCycleSaveData& r = currentRecord;
    // Saved values come from a file: keep them inside what the clock can show.
    r.dayPhase = std::clamp(r.dayPhase, kMorning, kDayEnd);
    r.skyStage = std::clamp(r.skyStage, 0, 2);
    r.clockHour = std::clamp(r.clockHour, kFirstHour, kLastHour);
    r.clockMinute = std::clamp(r.clockMinute, 0, 59);
    // One NaN in a running sum such as minuteClock would survive every later addition, so such
    // values restart at 0.
    for (float* f : {&r.minuteClock, &r.skyStageTimer, &r.lightFadeProgress, &r.sunProgress, &r.dayBrightness,
                     &r.fadeStartBrightness, &r.skyBlendValue, &r.skyBlendSpeed, &r.lightsOnSeconds})
        *f = Finite(*f);

    isLightFading = r.isLightFading;
    isSkyBlending = r.isSkyBlending;
    isSkyCycleDone = r.isSkyCycleDone;
    isDayEnded = r.isDayEnded;
    dayPhase = r.dayPhase;
    skyStage = r.skyStage;
    clockHour = r.clockHour;
    clockMinute = r.clockMinute;
    minuteClock = r.minuteClock;
    skyStageTimer = r.skyStageTimer;
    lightFadeProgress = r.lightFadeProgress;
    sunProgress = r.sunProgress;
    dayBrightness = r.dayBrightness;
    fadeStartBrightness = r.fadeStartBrightness;
    lightsOnSeconds = r.lightsOnSeconds;

    // The objects are set before RefreshBrightness at the end, which derives isShopLightOn and
    // isDaylightOn from them.
    SetActive(nightObject, r.isNightObjectOn);
    SetActive(shopLightObject, r.isShopLightOn);
    SetActive(daylightObject, r.isDaylightObjectOn);
    SetLightMaterialsEmission(r.isShopLightOn);
    PlaceSun();

    // With a saved phase that matches the clock, ClockStep begins no phase and raises nothing, so
    // listeners are told of the ended day here.
    if (isDayEnded) EventBus::Raise<DayEndedEvent>();
    AudioLoader::PlayMusic(dayPhase > kAfternoon ? GameState::Music_Night : GameState::Music_Day, 1.0f, true);

    // With no fade running, the sun lights go straight to the end value of the last fade: a base
    // of 2 with factors 0.5 and 0.2 gives 1 in the evening and 0.2 at night. A fade in progress is
    // left to LightFadeStep, which works from the bases and the saved progress.
    if (!isLightFading) {
        const float evening = At(sunFadeFactors, 0, kMissingFactor);
        const float night = At(sunFadeFactors, 1, kMissingFactor);
        for (size_t i = 0; i < sunLights.size() && i < sunLightBases.size(); ++i) {
            engine::Light* light = LightAt(sunLights, i);
            if (!light) continue;
            if (dayPhase >= kNight)
                light->set_intensity(sunLightBases[i] * evening * night);
            else if (dayPhase == kEvening)
                light->set_intensity(sunLightBases[i] * evening);
        }
        if (dayPhase >= kEvening && fadeSunShadows) SetSunShadowsFaded();
    }

    StartRoutine(SkyRestoreRoutine(r));
    // Rebuilds the time text and phase name, which are not in the record, and begins any phase the
    // saved clock has passed but the saved phase has not.
    ClockStep();
    RefreshBrightness();
}

// The record is taken by value because the routine outlives the call and WriteRecord changes
// currentRecord while it waits.
engine::Routine DayTimeManager::SkyRestoreRoutine(DayCycleSaveData saved) {
    // While this is set, WriteRecord leaves the blend value and speed alone; otherwise the
    // temporary value of 1 set below would replace the saved one.
    isRestoring = true;
    if (engine::SkyBlender* sky = skyBlender.Get()) {
        sky->BlendToSky(saved.skyStage);
        sky->set_blendValue(1.0f);
    }
    co_await engine::Wait(kRestoreWait);
    if (engine::SkyBlender* sky = skyBlender.Get()) {
        sky->set_blendValue(saved.skyBlendValue);
        sky->set_blendSpeed(saved.skyBlendSpeed);
        // skyStage counts up only when a blend ends, so a blend in progress heads for the stage
        // after the saved one, as in SkyStageStep.
        if (saved.isSkyBlending) sky->BlendToSky(saved.skyStage + 1);
    }
    isRestoring = false;
    if (engine::SkyBlender* sky = skyBlender.Get()) sky->UpdateEnvironmentLighting();
}

// --- new day ------------------------------------------------------------------------------

void DayTimeManager::NewDayReset() {
    // Undoes what the evening and night fades did to the lights, including the shadows
    // LightFadeStep may have switched off.
    ResetToBases(sunLights, sunLightBases);
    ResetToBases(dimmedLightsA, dimmedLightBasesA);
    ResetToBases(dimmedLightsB, dimmedLightBasesB);
    if (!sunLights.empty())
        if (engine::Light* sun = sunLights.front().Get()) {
            sun->set_shadowStrength(1.0f);
            sun->set_shadows(engine::LightShadows::Soft);
        }

    isLightFading = false;
    isSkyBlending = false;
    isSkyCycleDone = false;
    skyStage = 0;
    skyStageTimer = 0.0f;
    lightFadeProgress = 0.0f;
    sunProgress = 0.0f;
    PlaceSun();

    if (engine::SkyBlender* sky = skyBlender.Get()) {
        sky->BlendToSky(0);
        sky->set_blendValue(1.0f);
    }

    isShopLightOn = false;
    isDaylightOn = true;
    // These objects must be set before RefreshBrightness, which reads them back.
    SetActive(daylightObject, true);
    SetActive(shopLightObject, false);
    SetLightMaterialsEmission(false);
    SetActive(nightObject, false);

    RefreshBrightness();
    StartRoutine(NewDayRoutine());
}

// Finishes the new day after two short waits: the sky is set to stage 0 again, then its lighting
// is updated and the blend value returns to 0. The clock is reset only here, so after an ended day
// isDayEnded keeps Update from moving it until then.
engine::Routine DayTimeManager::NewDayRoutine() {
    co_await engine::Wait(kRestoreWait);
    if (engine::SkyBlender* sky = skyBlender.Get()) {
        sky->BlendToSky(0);
        sky->set_blendValue(1.0f);
    }
    co_await engine::Wait(kRestoreWait);
    if (engine::SkyBlender* sky = skyBlender.Get()) {
        sky->UpdateEnvironmentLighting();
        sky->set_blendValue(0.0f);
    }
    isDayEnded = false;
    clockHour = kFirstHour;
    clockMinute = 0;
    minuteClock = 0.0f;
    // Run before the event, so listeners that ask for the hour or phase get 8:00 and morning.
    // Coming from a later phase, this is the step that begins the morning.
    ClockStep();
    EventBus::Raise<NewDayStartedEvent>();
    AudioLoader::PlayMusic(GameState::Music_Day, 1.0f, true);
}

// --- clock -----------------------------------------------------------------------------------

void DayTimeManager::ClockStep() {
    // A full hour carries over: 11 with minute 60 becomes 12:00. At the last hour the clock is
    // held at 21:00, whatever has been added to the minutes.
    if (clockMinute >= 60) {
        minuteClock = 0.0f;
        clockMinute = 0;
        clockHour = std::min(clockHour + 1, kLastHour);
    } else if (clockHour >= kLastHour) {
        clockHour = kLastHour;
        clockMinute = 0;
        minuteClock = 0.0f;
    }
    amPmText = clockHour < 12 ? "AM" : "PM";
    // Twelve-hour form: 9:05 shows "09:05", 12:00 stays "12:00" with PM, and 13:00 shows "01:00".
    timeText = TwoDigits(clockHour <= 12 ? clockHour : clockHour - 12) + ":" + TwoDigits(clockMinute);

    const int phase = PhaseAt(clockHour, clockMinute);
    // Usually one step, but a restored clock can be several phases ahead: phase morning with 18:45
    // begins afternoon, evening and night in turn, so each one's effects happen and the last one's
    // flags stand.
    if (phase > dayPhase) {
        // Every phase the clock has reached begins, in order.
        for (int p = dayPhase + 1; p <= phase; ++p) BeginPhase(p);
    } else if (phase < dayPhase) {
        // Going back begins just the one phase, without passing through those between.
        BeginPhase(phase);  // a new day
    }
    phaseName = kPhaseNames[dayPhase];
}

void DayTimeManager::BeginPhase(int phase) {
    dayPhase = phase;
    switch (phase) {
        case kMorning:
            isLightFading = false;
            isDayEnded = false;
            break;
        case kAfternoon: isLightFading = false; break;
        case kEvening:
            isLightFading = true;
            // The brightness fade starts from the level in use at this moment, so it does not
            // jump.
            fadeStartBrightness = dayBrightness;
            // The night music is not started over a music screen the player has open.
            if (!MusicScreenOpen(PhoneWithMusicScreen<PhoneManager>()))
                AudioLoader::PlayMusic(GameState::Music_Night, 0.1f, true);
            break;
        // No music change here, since the evening has already dealt with it.
        case kNight:
            isLightFading = true;
            fadeStartBrightness = dayBrightness;
            break;
        // The end of the day. The event is raised last, so a listener calling IsDayEnded already
        // gets true.
        default:
            isDayEnded = true;
            isLightFading = false;
            if (engine::SkyBlender* sky = skyBlender.Get()) sky->set_rotationSpeed(0.0f);
            EventBus::Raise<DayEndedEvent>();
            break;
    }
}

void DayTimeManager::PlaceSun() {
    engine::Transform* sun = sunTransform.Get();
    engine::Transform* from = sunStartPose.Get();
    engine::Transform* to = sunEndPose.Get();
    if (!sun || !from || !to) return;
    // The clamp holds the sun at its end pose once progress reaches 1, although the clock runs on
    // until 21:00.
    sun->set_rotation(engine::Slerp(from->rotation(), to->rotation(), engine::Clamp01(sunProgress)));
}

// --- lights ------------------------------------------------------------------------------------

void DayTimeManager::LightFadeStep(float deltaTime) {
    if (!isLightFading) return;
    const float evening = At(sunFadeFactors, 0, kMissingFactor);
    if (dayPhase == kEvening) {
        const float duration = At(fadeDurations, 0, kMissingFadeDuration);
        // The duration is in clock minutes: 60 at a clockSpeed of 2 takes 30 seconds. A duration
        // of 0 or less completes the fade in this step and avoids a division by zero.
        lightFadeProgress += duration > 0.0f ? deltaTime * (1.0f / duration) * clockSpeed : 1.0f;
        const float t = engine::Clamp01(lightFadeProgress);
        for (size_t i = 0; i < sunLights.size() && i < sunLightBases.size(); ++i) {
            const float base = sunLightBases[i];
            // With a base of 2, a factor of 0.5 and half the fade done, the light stands at 2 + (1
            // - 2) x 0.5 = 1.5.
            if (engine::Light* light = LightAt(sunLights, i)) light->set_intensity(base + (base * evening - base) * t);
        }
        if (fadeSunShadows && !sunLights.empty())
            if (engine::Light* sun = sunLights.front().Get()) {
                // The shadow fades faster than the light: strength is 0.5 at progress 0.4 and
                // reaches 0 at 0.8, where shadows are switched off altogether.
                const float strength = 1.0f - engine::Clamp01(1.25f * lightFadeProgress);
                sun->set_shadowStrength(strength);
                if (strength <= 0.0f) sun->set_shadows(engine::LightShadows::None);
            }
    } else if (dayPhase >= kNight) {
        const float duration = At(fadeDurations, 1, kMissingFadeDuration);
        const float night = At(sunFadeFactors, 1, kMissingFactor);
        lightFadeProgress += duration > 0.0f ? deltaTime * (1.0f / duration) * clockSpeed : 1.0f;
        const float t = engine::Clamp01(lightFadeProgress);
        for (size_t i = 0; i < sunLights.size() && i < sunLightBases.size(); ++i) {
            // The night fade begins where the evening fade ended. A base of 2 with an evening
            // factor of 0.5 starts at 1, and a night factor of 0.2 brings it to 0.6 halfway.
            const float x = sunLightBases[i] * evening;
            if (engine::Light* light = LightAt(sunLights, i)) light->set_intensity(x + (x * night - x) * t);
        }
    } else {
        isLightFading = false;  // no fade belongs to the morning or afternoon
        return;
    }

    refreshTimer += deltaTime;
    // The sun lights move every frame, but the refresh touches many lights, labels and materials,
    // so it runs only about ten times a second.
    if (refreshTimer > kRefreshInterval) {
        RefreshBrightness();
        refreshTimer = 0.0f;
    }

    if (lightFadeProgress >= 1.0f) {
        // Back to 0 so that the next fade starts from its beginning; the night fade uses the same
        // counter as the evening one.
        lightFadeProgress = 0.0f;
        isLightFading = false;
        if (dayPhase >= kNight) {
            // Swapped before the refresh below, which then finds the daylight object off and takes
            // the night level.
            SetActive(daylightObject, false);
            SetActive(nightObject, true);
        }
        // The fade's last level, not the one of up to 0.1 s before.
        RefreshBrightness();
    }
}

void DayTimeManager::SetSunShadowsFaded() {
    if (sunLights.empty()) return;
    if (engine::Light* sun = sunLights.front().Get()) {
        sun->set_shadowStrength(0.0f);
        sun->set_shadows(engine::LightShadows::None);
    }
}

// Switches the glow of the lamp materials with the shop light; empty entries are skipped.
void DayTimeManager::SetLightMaterialsEmission(bool on) {
    for (const auto& m : lightMaterials) {
        if (!m) continue;
        if (on)
            m->EnableKeyword(kEmissionKeyword);
        else
            m->DisableKeyword(kEmissionKeyword);
    }
}

void DayTimeManager::RefreshBrightness() {
    // The objects decide, not the flags: both are read again on each refresh. Without a daylight
    // object, isDaylightOn keeps its last value.
    isShopLightOn = ActiveSelf(shopLightObject);
    if (daylightObject) isDaylightOn = daylightObject->activeSelf();

    float c = kDayLevel;
    // With the daylight object off the night level applies in every phase.
    if (!isDaylightOn) {
        c = kNightLevel;
    } else if (dayPhase == kEvening || dayPhase == kNight) {
        const float target = dayPhase == kEvening ? kEveningLevel : kNightLevel;
        // From 0.95 towards the evening level of 0.55, half the fade gives 0.75. Outside a fade
        // the target applies directly.
        c = isLightFading ? fadeStartBrightness + (target - fadeStartBrightness) * engine::Clamp01(lightFadeProgress)
                          : target;
    }
    dayBrightness = engine::Clamp01(isShopLightOn ? c + kShopLightBoost : c);

    for (size_t i = 0; i < dimmedLightsA.size() && i < dimmedLightBasesA.size(); ++i)
        if (engine::Light* light = LightAt(dimmedLightsA, i))
            light->set_intensity(dayBrightness * dimmedLightBasesA[i]);
    for (size_t i = 0; i < dimmedLightsB.size() && i < dimmedLightBasesB.size(); ++i)
        if (engine::Light* light = LightAt(dimmedLightsB, i))
            light->set_intensity(dayBrightness * dimmedLightBasesB[i]);

    PriceTagManager::SetBrightness(dayBrightness);
    Card3dUIManager::SetBrightness(dayBrightness);

    // The colour is scaled from its base, while alpha is fixed at 1 so the text does not turn
    // transparent as it darkens.
    tintedTextColor = engine::Color(tintedTextBaseColor.r * dayBrightness, tintedTextBaseColor.g * dayBrightness,
                                    tintedTextBaseColor.b * dayBrightness, 1.0f);
    if (engine::Text* text = tintedText.Get()) text->set_color(tintedTextColor);

    // Materials never go fully dark: brightness 0 still gives a factor of 0.2, the night level of
    // 0.05 gives 0.24, and 1 leaves the base colour unchanged. Alpha is scaled as well.
    const float k = 0.2f + 0.8f * engine::Clamp01(dayBrightness);
    auto scaled = [k](const engine::Color& c4) { return engine::Color(c4.r * k, c4.g * k, c4.b * k, c4.a * k); };
    if (emissionMaterial) emissionMaterial->SetColor(kEmissionColor, scaled(emissionBaseColor));
    if (tintMaterials)
        for (size_t i = 0; i < tintMaterialList.size() && i < tintBaseColors.size(); ++i)
            if (engine::Material* m = tintMaterialList[i].get()) m->SetColor(kTintColor, scaled(tintBaseColors[i]));
}

void DayTimeManager::ApplyShadowQuality() {
    const int quality = GameBuilder::shadowQuality;
    // Nothing is touched while the setting is the same, so a SettingsAppliedEvent about something
    // else leaves the shadows as the fade has set them.
    if (quality == appliedShadowQuality) return;
    appliedShadowQuality = quality;
    // 0 high, 1 medium, 2 low; other values count as the nearest of these.
    const int level = std::clamp(quality, 0, 2);
    // Post-processing is on only at high. The sun keeps soft shadows at high and medium and gets
    // hard ones at low, while the extra lights cast shadows only at high.
    if (engine::Component* volume = postProcessVolume.Get()) volume->set_enabled(level == 0);
    if (!sunLights.empty())
        if (engine::Light* sun = sunLights.front().Get())
            sun->set_shadows(level == 2 ? engine::LightShadows::Hard : engine::LightShadows::Soft);
    for (const auto& ref : extraShadowLights)
        if (engine::Light* light = ref.Get())
            light->set_shadows(level == 0 ? engine::LightShadows::Soft : engine::LightShadows::None);
}

// --- sky -------------------------------------------------------------------------------------------

void DayTimeManager::SkyStageStep(float deltaTime) {
    // Set after the second blend and cleared by NewDayReset, so the sky goes through its stages
    // once a day.
    if (isSkyCycleDone) return;
    // One timer, in clock minutes, serves the wait and the blend in turn: wait, blend to stage 1,
    // wait, blend to stage 2.
    skyStageTimer += deltaTime * clockSpeed;
    engine::SkyBlender* sky = skyBlender.Get();
    if (!isSkyBlending) {
        if (skyStageTimer > At(skyWaitTimes, skyStage, kMissingWaitTime)) {
            skyStageTimer = 0.0f;
            isSkyBlending = true;
            if (sky) {
                // The blend and the timer finish together: a duration of 50 at a clockSpeed of 2
                // gives 0.04 per second, so 25 seconds, in which the timer also reaches 50.
                sky->set_blendSpeed(1.0f / At(fadeDurations, skyStage, kMissingFadeDuration) * clockSpeed);
                sky->BlendToSky(skyStage + 1);
            }
        }
    } else if (skyStageTimer >= At(fadeDurations, skyStage, kMissingFadeDuration)) {
        skyStageTimer = 0.0f;
        isSkyBlending = false;
        // Moves on only when the blend is over, so the wait and duration used during a blend stay
        // those of the stage being left.
        ++skyStage;
        if (skyStage >= 2) {
            isSkyCycleDone = true;
            if (sky) sky->Pause();
        }
    }
}

// --- record ------------------------------------------------------------------------------------------

void DayTimeManager::WriteRecord() {
    DayCycleSaveData& r = currentRecord;
    r.isLightFading = isLightFading;
    r.isSkyBlending = isSkyBlending;
    r.isSkyCycleDone = isSkyCycleDone;
    r.isDayEnded = isDayEnded;
    r.dayPhase = dayPhase;
    r.skyStage = skyStage;
    r.clockHour = clockHour;
    r.clockMinute = clockMinute;
    r.minuteClock = minuteClock;
    r.skyStageTimer = skyStageTimer;
    r.lightFadeProgress = lightFadeProgress;
    r.sunProgress = sunProgress;
    r.dayBrightness = dayBrightness;
    r.fadeStartBrightness = fadeStartBrightness;
    // SkyRestoreRoutine shows temporary sky values while isRestoring is set; the record keeps the
    // saved ones until it is done.
    if (!isRestoring)
        if (engine::SkyBlender* sky = skyBlender.Get()) {
            r.skyBlendValue = sky->blendValue();
            r.skyBlendSpeed = sky->blendSpeed();
        }
    r.lightsOnSeconds = lightsOnSeconds;
    // Taken from the objects themselves, so a switch made since the last refresh is recorded too;
    // a missing object counts as off.
    r.isNightObjectOn = ActiveSelf(nightObject);
    r.isShopLightOn = ActiveSelf(shopLightObject);
    r.isDaylightObjectOn = ActiveSelf(daylightObject);
    // Each write hands GameState a full copy, so the state there never lags behind currentRecord.
    GameState::DayCycleState = currentRecord;
}
