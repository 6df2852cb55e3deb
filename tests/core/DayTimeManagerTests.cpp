// The day clock on a small lit scene: a whole day at one game minute per
// second (phases, texts, light fades, brightness, sky, music, one day end),
// long frames that step over 18:30, the next-day routine, restoring saved
// days (mid-fade, mid-blend, after 21:00), the shop lights, the shadow
// quality and the brightness clients.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/AudioLoader.h"
#include "core/DayTimeManager.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/UIScreen.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyBlender.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"
#include "phone_ui/PhoneManager.h"

using namespace engine;

namespace {

// Records when the day events arrive.
class DayEventLog : public Component {
    ENGINE_COMPONENT(DayEventLog)
    void OnEnable() override {
        // The subscription happens in OnEnable, so the component has to exist before Load() raises
        // its event. SetUp creates it early for that reason, and a log added later would miss the
        // first day's start.
        EventBus::AddListener(EventDelegate<DayEndedEvent>(this, &DayEventLog::OnDayEnded));
        EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &DayEventLog::OnNewDay));
    }
    // Keeping the game time of each arrival serves two checks: the vector's size tells how often
    // an event came, and the value itself lets the next-day test measure the delay after
    // StartNextDay().
    void OnDayEnded(const DayEndedEvent&) { dayEnded.push_back(Time::time()); }
    void OnNewDay(const NewDayStartedEvent&) { newDay.push_back(Time::time()); }
    std::vector<float> dayEnded;
    std::vector<float> newDay;
};

// A behaviour standing in for the post-processing volume.
class VolumeStandIn : public Component {
    // It needs no behaviour of its own, since the shadow quality test reads nothing but its
    // enabled flag.
    ENGINE_COMPONENT(VolumeStandIn)
};

// Bases and factors multiply one after the other: the sun goes from 1.2 to 1.2 * 0.5 = 0.6 after
// the evening fade and to 0.6 * 0.25 = 0.15 after the night fade. The fill light goes 0.6, 0.3,
// 0.075.
constexpr float kSunBase = 1.2f;
constexpr float kSecondSunBase = 0.6f;
constexpr float kLampBase = 2.0f;
constexpr float kEvening = 0.5f;  // sunFadeFactors
constexpr float kNight = 0.25f;

// Both colours get the same grey, and each sky in MakeClock gets a different level, so an ambient
// value read back from RenderSettings tells which sky it came from.
std::shared_ptr<Material> SkyMaterial(float level) {
    auto m = std::make_shared<Material>("Skybox");
    m->SetColor("_SkyColor", Color(level, level, level, 1.0f));
    m->SetColor("_AmbientColor", Color(level, level, level, 1.0f));
    return m;
}

// The scene pointers below stay null until MakeClock() has run, so a test calls MakeClock(), then
// Load(), and only then reads lights or the clock. State that should be restored goes into
// GameState::DayCycleState before both.
class DayTimeTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The library key carries the "SFX/" prefix while the clip's own name does not, which is
        // why CurrentMusic() answers with the bare "BGM_ShopDay".
        for (const char* name : {"BGM_ShopDay", "BGM_ShopNight"})
            AudioClipLibrary::Register(std::string("SFX/") + name, AudioClip::CreateSilent(name, 30.0f));
        audio = AudioLoader::CreateWithSources(2);
        events = GameObject::Create("Events")->AddComponent<DayEventLog>();
        // The clock stands at 08:00 until the shop has opened, so the tests that need time to pass
        // rely on this default. A test about waiting sets it to false itself.
        GameState::ShopOpenedToday = true;
    }

    // Builds the lit scene and the clock (inactive first, so the clock takes
    // its bases from the finished scene when it is created).
    void MakeClock(float clockSpeed = 1.0f) {
        GameObject* rig = GameObject::Create("DayCycle");
        rig->SetActive(false);
        daylight = GameObject::Create("Daylight", &rig->transform());
        shopLights = GameObject::Create("ShopLights", &rig->transform());
        // Shop and night lights start switched off, so a later activeSelf() of true proves that
        // the clock or a toggle turned them on.
        shopLights->SetActive(false);
        nightLights = GameObject::Create("NightLights", &rig->transform());
        nightLights->SetActive(false);
        // The sun and the fill light hang under the daylight object and go dark with it at night,
        // while the extra light sits directly on the rig. The three different shadow modes make a
        // changed setting visible on each.
        sun = MakeLight("Sun", daylight, kSunBase, LightShadows::Soft);
        secondSun = MakeLight("Fill", daylight, kSecondSunBase, LightShadows::None);
        lamp = MakeLight("Lamp", shopLights, kLampBase, LightShadows::None);
        extra = MakeLight("Extra", rig, 1.0f, LightShadows::Hard);
        startPose = &GameObject::Create("SunStartPose", &rig->transform())->transform();
        endPose = &GameObject::Create("SunEndPose", &rig->transform())->transform();
        startPose->set_eulerAngles({20.0f, 0.0f, 0.0f});
        endPose->set_eulerAngles({160.0f, 0.0f, 0.0f});
        sky = rig->AddComponent<SkyBlender>();
        // The order is day, evening, night. The tests compare shownIndex() and targetIndex() with
        // these positions 0, 1 and 2.
        sky->skyMaterials = {SkyMaterial(1.0f), SkyMaterial(0.5f), SkyMaterial(0.1f)};
        sign = GameObject::Create("Sign", &rig->transform())->AddComponent<Text>();
        // Unequal channels and an alpha below 1 make it visible how brightness is applied: the
        // colour channels are scaled, and the alpha ends up at 1 instead of staying 0.8.
        sign->set_color(Color(1.0f, 0.5f, 0.25f, 0.8f));
        lampMaterial = std::make_shared<Material>();
        emission = std::make_shared<Material>();
        tinted = std::make_shared<Material>();
        tinted->set_color(Color(0.5f, 0.5f, 0.5f, 1.0f));
        volume = rig->AddComponent<VolumeStandIn>();

        clock = rig->AddComponent<DayTimeManager>();
        // The speed counts game minutes per second of game time. At 1 the 780 minutes from 08:00
        // to 21:00 take 780 seconds, at 60 they take 13.
        clock->clockSpeed = clockSpeed;
        clock->daylightObject = daylight;
        clock->shopLightObject = shopLights;
        clock->nightObject = nightLights;
        clock->skyBlender = sky;
        clock->sunLights = {sun, secondSun};
        clock->dimmedLightsA = {lamp};
        clock->extraShadowLights = {extra};
        clock->sunFadeFactors = {kEvening, kNight};
        // Evening fade 16:00-18:00, night fade 18:30-20:00; sky: evening
        // from 15:00 to 17:00, night from 18:00 to 19:30.
        clock->fadeDurations = {120.0f, 90.0f};
        // These waits count game minutes, and each blend lasts as long as the matching fade. From
        // 08:00, 420 minutes lead to 15:00 and the 120-minute blend to 17:00; another 60 lead to
        // 18:00 and the 90-minute blend to 19:30.
        clock->skyWaitTimes = {420.0f, 60.0f};
        clock->sunTransform = &sun->transform();
        clock->sunStartPose = startPose;
        clock->sunEndPose = endPose;
        clock->tintedText = sign;
        clock->lightMaterials = {lampMaterial};
        clock->emissionMaterial = emission;
        clock->emissionBaseColor = Color(1.0f, 0.8f, 0.6f, 1.0f);
        clock->tintMaterials = true;
        // The null entry makes every test that builds this scene also cover an empty slot in the
        // material list.
        clock->tintMaterialList = {tinted, nullptr};
        clock->postProcessVolume = volume;
        rig->SetActive(true);
    }
    Light* MakeLight(const std::string& name, GameObject* parent, float intensity, LightShadows shadows) {
        auto* light = GameObject::Create(name, &parent->transform())->AddComponent<Light>();
        light->set_intensity(intensity);
        light->set_shadows(shadows);
        return light;
    }

    // The first GameLoadedEvent: a restore or a fresh day, then the new-day routine.
    void Load() {
        EventBus::Raise<GameLoadedEvent>();
        // Five frames make 0.05 s, longer than the roughly 0.02 s the new-day routine waits, so
        // the day has started when Load() returns. At speed 1 this is far less than a game minute
        // and the clock still reads 08:00.
        RunFrames(5, 0.01f);
    }
    // Runs frames of dt until the clock shows the time (at most `limit` frames).
    bool RunUntil(int hour, int minute, float dt = 0.1f, int limit = 100000) {
        for (int i = 0; i < limit; ++i) {
            // Comparing whole minutes of the day with >= keeps a long frame from jumping past the
            // target unnoticed. The check comes before the frame, so a time already reached costs
            // no frame at all.
            if (DayTimeManager::GetHour() * 60 + DayTimeManager::GetMinute() >= hour * 60 + minute) return true;
            RunFrames(1, dt);
        }
        // The clock holds at 21:00, so a later target would use up the whole limit and end here.
        // Callers wrap the call in ASSERT_TRUE to stop the test in that case.
        return false;
    }
    std::string CurrentMusic() const {
        // Music alternates between two sources, and the flag tells which one is current. Looking
        // at a fixed source would give the wrong track after a change.
        AudioSource* s = audio->isSecondMusicActive ? audio->musicSource2.Get() : audio->musicSource1.Get();
        return s && s->clip() ? s->clip()->name() : "";
    }

    AudioLoader* audio = nullptr;
    DayEventLog* events = nullptr;
    DayTimeManager* clock = nullptr;
    SkyBlender* sky = nullptr;
    GameObject *daylight = nullptr, *shopLights = nullptr, *nightLights = nullptr;
    Light *sun = nullptr, *secondSun = nullptr, *lamp = nullptr, *extra = nullptr;
    Transform *startPose = nullptr, *endPose = nullptr;
    Text* sign = nullptr;
    VolumeStandIn* volume = nullptr;
    std::shared_ptr<Material> lampMaterial, emission, tinted;
};

// The phone's music screen, opened, where the phone has one.
template <class Phone>
bool OpenMusicScreen() {
    // The check is made at compile time. Because this is a template depending on Phone, the branch
    // not taken is never instantiated, so the file also builds with a phone class that has no
    // musicView.
    if constexpr (requires(Phone * p) { p->musicView.Get(); }) {
        Phone* phone = Phone::Instance();
        using View = std::remove_pointer_t<decltype(phone->musicView.Get())>;
        // The view's type is taken from the phone's own member, so the test needs neither its name
        // nor its header.
        View* view = GameObject::Create("MusicView")->AddComponent<View>();
        view->show = true;
        phone->musicView = view;
        return true;
    } else {
        return false;
    }
}

}  // namespace

// One run at speed 1 passes through the whole day. Values are sampled at chosen minutes inside the
// loop and mostly compared after it.
TEST_F(DayTimeTest, AFullDayRunsEveryPhaseFadesTheLightsAndEndsOnce) {
    MakeClock();
    Load();
    ASSERT_EQ(events->newDay.size(), 1u);  // a fresh game starts its first day
    EXPECT_EQ(clock->timeText, "08:00");
    EXPECT_EQ(clock->clockText, "08:00");
    EXPECT_EQ(clock->amPmText, "AM");
    EXPECT_EQ(clock->phaseName, "Morning");
    EXPECT_FLOAT_EQ(clock->GetBrightness(), 0.95f);
    EXPECT_FLOAT_EQ(clock->GetDayProgress(), 0.0f);
    EXPECT_EQ(CurrentMusic(), "BGM_ShopDay");

    // Where each phase begins, and the clock texts on the way.
    struct Seen {
        // The numbers run from 0 for morning to 4 for the ended day, the same numbering that
        // dayPhase uses in the saved state.
        int phase;
        int minuteOfDay;
        std::string text;
    };
    std::vector<Seen> seen;
    std::vector<std::string> texts;
    auto phase = [] {
        // The latest phase is asked first, so if two queries were true together the later phase
        // would win. The -1 marks a moment in which no phase is active.
        if (DayTimeManager::IsDayEnded()) return 4;
        if (DayTimeManager::IsNight()) return 3;
        if (DayTimeManager::IsEvening()) return 2;
        if (DayTimeManager::IsAfternoon()) return 1;
        return DayTimeManager::IsMorning() ? 0 : -1;
    };
    // Starting from the current phase keeps the morning out of the list, which leaves four changes
    // to record: afternoon, evening, night and day end.
    int last = phase();
    // Brightness is never negative, so -1 means "not sampled yet". It limits each sample to the
    // first matching frame, and a minute that never came would fail the comparisons below.
    float eveningBrightnessMidway = -1.0f, eveningEndBrightness = -1.0f, nightEndBrightness = -1.0f;
    float nightMusicSpeed = -1.0f;
    std::string musicAfterFour;
    // The day needs 780 s / 0.1 s = 7800 frames, so 8200 leaves some room yet still ends the loop
    // if the clock gets stuck. The second condition waits until the day end has been recorded as a
    // phase change too.
    for (int frame = 0; frame < 8200 && !(DayTimeManager::IsDayEnded() && !seen.empty() && seen.back().phase == 4);
         ++frame) {
        RunFrames(1, 0.1f);
        const int minuteOfDay = DayTimeManager::GetHour() * 60 + DayTimeManager::GetMinute();
        if (phase() != last) {
            last = phase();
            seen.push_back({last, minuteOfDay, clock->timeText + " " + clock->amPmText + " " + clock->phaseName});
            if (last == 2) {
                nightMusicSpeed = audio->musicBlendSpeed;
                musicAfterFour = CurrentMusic();
            }
        }
        // One game minute spans about ten frames at this speed, so the empty() check keeps the
        // text from being stored repeatedly.
        if (minuteOfDay == 13 * 60 + 5 && texts.empty()) texts.push_back(clock->timeText + " " + clock->amPmText);
        if (minuteOfDay == 17 * 60 && eveningBrightnessMidway < 0) eveningBrightnessMidway = clock->GetBrightness();
        // 18:10 lies between the end of the evening fade at 18:00 and the start of the night fade
        // at 18:30, so the values are at rest and can be compared closely.
        if (minuteOfDay == 18 * 60 + 10 && eveningEndBrightness < 0) {
            eveningEndBrightness = clock->GetBrightness();
            EXPECT_NEAR(sun->intensity(), kSunBase * kEvening, 1e-5f);
            EXPECT_NEAR(secondSun->intensity(), kSecondSunBase * kEvening, 1e-5f);
            EXPECT_EQ(sun->shadows(), LightShadows::None);
            EXPECT_EQ(sun->shadowStrength(), 0.0f);
        }
        // The night fade runs 90 minutes from 18:30 and ends at 20:00. Ten minutes later the
        // daylight object must be off and the night object on.
        if (minuteOfDay == 20 * 60 + 10 && nightEndBrightness < 0) {
            nightEndBrightness = clock->GetBrightness();
            EXPECT_NEAR(sun->intensity(), kSunBase * kEvening * kNight, 1e-5f);
            EXPECT_FALSE(daylight->activeSelf());
            EXPECT_TRUE(nightLights->activeSelf());
        }
    }
    // This has to be an ASSERT, because the lines below index the vector and would read past its
    // end if a phase were missing.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].minuteOfDay, 12 * 60);
    EXPECT_EQ(seen[0].text, "12:00 PM Afternoon");
    EXPECT_EQ(seen[1].minuteOfDay, 16 * 60);
    EXPECT_EQ(seen[1].text, "04:00 PM Evening");
    EXPECT_EQ(seen[2].minuteOfDay, 18 * 60 + 30);
    EXPECT_EQ(seen[2].text, "06:30 PM Night");
    EXPECT_EQ(seen[3].minuteOfDay, 21 * 60);
    EXPECT_EQ(seen[3].text, "09:00 PM Day End");
    EXPECT_EQ(texts, (std::vector<std::string>{"01:05 PM"}));

    EXPECT_NEAR(eveningBrightnessMidway, 0.75f, 0.01f);  // halfway from 0.95 to 0.55
    EXPECT_FLOAT_EQ(eveningEndBrightness, 0.55f);
    EXPECT_FLOAT_EQ(nightEndBrightness, 0.05f);
    EXPECT_FLOAT_EQ(lamp->intensity(), 0.05f * kLampBase);
    EXPECT_NEAR(nightMusicSpeed, 0.1f, 1e-6f);
    EXPECT_EQ(musicAfterFour, "BGM_ShopNight");

    // The sky went through evening to night and rests there, not turning.
    EXPECT_EQ(sky->shownIndex(), 2);
    EXPECT_FALSE(sky->isRotating());

    // The clock holds at 21:00 and the day ends exactly once.
    RunFor(120.0f, 0.1f);
    // At one game minute per second, the 120 s just run would have carried a clock that did not
    // stop to 23:00.
    EXPECT_EQ(DayTimeManager::GetHour(), 21);
    EXPECT_EQ(DayTimeManager::GetMinute(), 0);
    EXPECT_FLOAT_EQ(clock->GetDayProgress(), 1.0f);
    EXPECT_EQ(events->dayEnded.size(), 1u);
    EXPECT_EQ(sky->rotationSpeed(), 0.0f);
    // The optional is checked with ASSERT before it is dereferenced. The test never asks for a
    // save, so the clock must keep this state up to date by itself.
    ASSERT_TRUE(GameState::DayCycleState.has_value());
    EXPECT_TRUE(GameState::DayCycleState->isDayEnded);
    EXPECT_EQ(GameState::DayCycleState->dayPhase, 4);
    EXPECT_TRUE(GameState::DayCycleState->isNightObjectOn);
    EXPECT_FALSE(GameState::DayCycleState->isDaylightObjectOn);
}

TEST_F(DayTimeTest, LongFramesThatStepOver1830StillBeginTheNightAndItsFade) {
    MakeClock(70.0f);  // 7 game minutes per 0.1 s frame: hour 18 reads 18:28, then 18:35
    Load();
    ASSERT_TRUE(RunUntil(18, 28));
    EXPECT_TRUE(DayTimeManager::IsEvening());
    // This frame goes from 18:28 to 18:35 without ever showing 18:30, so a night start tied to
    // that exact minute would be missed.
    RunFrames(1, 0.1f);
    EXPECT_EQ(DayTimeManager::GetMinute(), 35);
    EXPECT_TRUE(DayTimeManager::IsNight());
    EXPECT_EQ(clock->phaseName, "Night");

    // From 18:35 the 90-minute night fade needs about 13 frames of 7 minutes, and 21:00 is about
    // 21 frames away, so the fade has finished by then.
    ASSERT_TRUE(RunUntil(21, 0));
    EXPECT_FALSE(daylight->activeSelf());
    EXPECT_TRUE(nightLights->activeSelf());
    EXPECT_NEAR(sun->intensity(), kSunBase * kEvening * kNight, 1e-5f);
    EXPECT_FLOAT_EQ(clock->GetBrightness(), 0.05f);
    RunFrames(3, 0.1f);
    EXPECT_EQ(events->dayEnded.size(), 1u);
}

TEST_F(DayTimeTest, NextDayComesBackToMorningAndAnnouncesItAFewHundredthsLater) {
    MakeClock(60.0f);
    Load();
    // Load() has already logged the first day's start. Clearing it leaves the announcement from
    // StartNextDay() as the only entry.
    events->newDay.clear();
    clock->ToggleShopLights();
    ASSERT_TRUE(RunUntil(21, 0));
    RunFrames(2, 0.1f);
    ASSERT_TRUE(DayTimeManager::IsDayEnded());
    const float lightsOn = DayTimeManager::GetLightsOnSeconds();
    // The lights are on for nearly the whole day, which lasts 780 / 60 = 13 s at this speed, so 12
    // leaves room for the frames spent in Load().
    EXPECT_GT(lightsOn, 12.0f);
    const int day = GameState::DayIndex;

    // At 60 game minutes per second even the 0.1 s run below could move the clock by some minutes,
    // and the check for "08:00" would fail.
    GameState::ShopOpenedToday = false;  // the new day waits for the shop to open again
    const float asked = Time::time();
    DayTimeManager::StartNextDay();
    // No frame has run since StartNextDay(), so the checks from here to the brightness cover what
    // the call does at once. The ended flag, the clock texts and the event follow with the
    // routine.
    EXPECT_EQ(GameState::DayIndex, day + 1);
    EXPECT_TRUE(DayTimeManager::IsDayEnded());  // until the routine clears it
    EXPECT_FALSE(shopLights->activeSelf());
    EXPECT_TRUE(daylight->activeSelf());
    EXPECT_FALSE(nightLights->activeSelf());
    EXPECT_FALSE(lampMaterial->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(sun->intensity(), kSunBase);
    EXPECT_EQ(sun->shadows(), LightShadows::Soft);
    EXPECT_EQ(sun->shadowStrength(), 1.0f);
    EXPECT_FLOAT_EQ(clock->GetBrightness(), 0.95f);

    // Frames of 2 ms are short enough to place the event between 0.02 s and 0.03 s. With 0.1 s
    // frames the delay could not be measured.
    RunFor(0.1f, 0.002f);
    ASSERT_EQ(events->newDay.size(), 1u);
    EXPECT_GE(events->newDay[0] - asked, 0.02f - 1e-4f);
    EXPECT_LE(events->newDay[0] - asked, 0.03f);
    EXPECT_FALSE(DayTimeManager::IsDayEnded());
    EXPECT_TRUE(DayTimeManager::IsMorning());
    EXPECT_EQ(clock->timeText, "08:00");
    EXPECT_EQ(clock->amPmText, "AM");
    EXPECT_EQ(clock->phaseName, "Morning");
    EXPECT_EQ(CurrentMusic(), "BGM_ShopDay");
    EXPECT_EQ(sky->shownIndex(), 0);
    EXPECT_NEAR(RenderSettings::ambientLight().r, 1.0f, 1e-5f);  // the day sky's ambient
    // Lights-on time is the bills' business, not the new day's.
    EXPECT_GE(DayTimeManager::GetLightsOnSeconds(), lightsOn);
    EXPECT_EQ(GameState::DayCycleState->clockHour, 8);
}

TEST_F(DayTimeTest, ARestoredEndedDayRaisesDayEndedOnceAndComesBackInTheDark) {
    // The saved state stands for a day that ended at 21:00: last phase, night sky at index 2, sun
    // at the end of its path. It must be in GameState before the clock is built and loaded.
    DayCycleSaveData saved;
    saved.isDayEnded = true;
    saved.isSkyCycleDone = true;
    saved.dayPhase = 4;
    saved.skyStage = 2;
    saved.clockHour = 21;
    saved.sunProgress = 1.0f;
    saved.dayBrightness = 0.05f;
    saved.lightsOnSeconds = 42.0f;
    saved.isNightObjectOn = true;
    saved.isDaylightObjectOn = false;
    GameState::DayCycleState = saved;

    MakeClock();
    Load();
    RunFor(2.0f, 0.1f);
    EXPECT_EQ(events->dayEnded.size(), 1u);
    // A restored day continues the old one, so the new-day event, which a fresh game gets from the
    // same Load(), must not arrive.
    EXPECT_TRUE(events->newDay.empty());
    EXPECT_TRUE(DayTimeManager::IsDayEnded());
    EXPECT_EQ(clock->timeText, "09:00");
    EXPECT_EQ(clock->amPmText, "PM");
    EXPECT_EQ(clock->phaseName, "Day End");
    EXPECT_EQ(CurrentMusic(), "BGM_ShopNight");
    EXPECT_FALSE(daylight->activeSelf());
    EXPECT_TRUE(nightLights->activeSelf());
    // The test puts no light intensity into the saved data, so the clock has to work out 1.2 * 0.5
    // * 0.25 = 0.15 again from the scene's base.
    EXPECT_NEAR(sun->intensity(), kSunBase * kEvening * kNight, 1e-5f);
    EXPECT_EQ(sun->shadows(), LightShadows::None);
    EXPECT_FLOAT_EQ(clock->GetBrightness(), 0.05f);
    EXPECT_FLOAT_EQ(DayTimeManager::GetLightsOnSeconds(), 42.0f);
    EXPECT_EQ(sky->shownIndex(), 2);
    EXPECT_LT(Angle(sun->transform().rotation(), endPose->rotation()), 0.1f);
}

TEST_F(DayTimeTest, ARestoreMidFadeAndMidBlendResumesFromTheSavedProgress) {
    DayCycleSaveData saved;
    saved.isLightFading = true;
    saved.isSkyBlending = true;
    saved.dayPhase = 2;
    saved.skyStage = 1;
    saved.clockHour = 17;
    saved.skyStageTimer = 36.0f;  // 0.4 of the night blend (90 minutes)
    // The evening fade runs from 16:00 to 18:00, so at 17:00 it is 60 / 120 = 0.5 done, and
    // brightness stands halfway between 0.95 and 0.55 at 0.75.
    saved.lightFadeProgress = 0.5f;
    saved.sunProgress = 0.75f;
    saved.dayBrightness = 0.75f;
    saved.fadeStartBrightness = 0.95f;
    saved.skyBlendValue = 0.4f;
    saved.skyBlendSpeed = 1.0f / 90.0f;
    saved.isDaylightObjectOn = true;
    GameState::DayCycleState = saved;

    MakeClock();
    EventBus::Raise<GameLoadedEvent>();
    // The frame is kept very short so that the fade hardly moves and the restored brightness can
    // be compared with the saved one.
    RunFrames(1, 0.005f);
    EXPECT_EQ(CurrentMusic(), "BGM_ShopNight");
    EXPECT_NEAR(clock->GetBrightness(), 0.75f, 1e-5f);
    EXPECT_EQ(clock->phaseName, "Evening");
    RunFor(0.02f, 0.005f);
    EXPECT_EQ(sky->shownIndex(), 1);
    EXPECT_EQ(sky->targetIndex(), 2);
    // By now 0.025 s have passed, which adds only about 0.025 / 90 = 0.0003 to the blend, well
    // within the tolerance. A blend restarted from 0 would fail.
    EXPECT_NEAR(sky->blendValue(), 0.4f, 0.001f);
    EXPECT_TRUE(GameState::DayCycleState->isSkyBlending);

    // Half of the 120-minute evening fade is left: a quarter of it at 17:30,
    // the end at 18:00; 54 minutes of the night sky's blend were left.
    ASSERT_TRUE(RunUntil(17, 30));
    // At 17:30 the fade is 90 / 120 = 0.75 done: 0.95 - 0.4 * 0.75 = 0.65 for the brightness, and
    // 1.2 - 0.6 * 0.75 = 0.75 for the sun.
    EXPECT_NEAR(clock->GetBrightness(), 0.65f, 0.01f);
    EXPECT_NEAR(sun->intensity(), kSunBase - (kSunBase - kSunBase * kEvening) * 0.75f, 0.01f);
    ASSERT_TRUE(RunUntil(18, 1));
    EXPECT_FLOAT_EQ(clock->GetBrightness(), 0.55f);
    EXPECT_NEAR(sun->intensity(), kSunBase * kEvening, 1e-5f);
    // The remaining 54 minutes of the blend end at 17:54, so at 18:01 the night sky is fully shown
    // and the sky cycle is done.
    EXPECT_EQ(sky->shownIndex(), 2);
    EXPECT_TRUE(GameState::DayCycleState->isSkyCycleDone);
}

TEST_F(DayTimeTest, TheClockWaitsForTheShopToOpenWhileLightsOnTimeRuns) {
    GameState::ShopOpenedToday = false;
    MakeClock();
    Load();
    clock->ToggleShopLights();
    EXPECT_TRUE(shopLights->activeSelf());
    EXPECT_TRUE(lampMaterial->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(clock->GetBrightness(), 1.0f);  // 0.95 + 0.9, clamped
    RunFor(30.0f, 0.1f);
    EXPECT_EQ(clock->timeText, "08:00");
    // Lights-on time grows by 30 s although the clock has not moved. The tolerance allows for two
    // frames of 0.1 s.
    EXPECT_NEAR(DayTimeManager::GetLightsOnSeconds(), 30.0f, 0.2f);
    DayTimeManager::ResetLightsOnSeconds();
    EXPECT_EQ(DayTimeManager::GetLightsOnSeconds(), 0.0f);

    GameState::ShopOpenedToday = true;
    // 75.5 s give 75.5 game minutes, that is 09:15 and a half. The extra half minute keeps small
    // rounding errors from tipping the text to a neighbouring minute.
    RunFor(75.5f, 0.1f);
    EXPECT_EQ(clock->timeText, "09:15");
    clock->ToggleShopLights();
    EXPECT_FALSE(lampMaterial->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(clock->GetBrightness(), 0.95f);
}

TEST_F(DayTimeTest, BrightnessReachesLampsTextEmissionAndTintMaterials) {
    MakeClock();
    Load();
    // Night with the shop lights on: 0.05 + 0.9.
    daylight->SetActive(false);
    // No frame runs between this toggle and the checks below, so the new brightness has to reach
    // the lamp, text and materials at once, not with the next update.
    clock->ToggleShopLights();
    const float b = clock->GetBrightness();
    EXPECT_FLOAT_EQ(b, 0.95f);
    EXPECT_FLOAT_EQ(lamp->intensity(), b * kLampBase);
    EXPECT_EQ(sign->color(), Color(1.0f * b, 0.5f * b, 0.25f * b, 1.0f));
    // Materials keep a floor of 0.2, so they never turn fully black at brightness 0. Here k = 0.2
    // + 0.8 * 0.95 = 0.96, and unlike the text the materials have their alpha scaled as well.
    const float k = 0.2f + 0.8f * b;
    EXPECT_EQ(emission->GetColor("_EmissionColor"), Color(1.0f * k, 0.8f * k, 0.6f * k, 1.0f * k));
    EXPECT_EQ(tinted->color(), Color(0.5f * k, 0.5f * k, 0.5f * k, 1.0f * k));

    // Quitting gives the tint materials their own colour back.
    clock->OnApplicationQuit();
    // The clock writes into the shared material itself, so the colour from before tinting has to
    // be put back when the game quits.
    EXPECT_EQ(tinted->color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(DayTimeTest, ShadowQualityAppliesOnlyOnChangeAndNotZeroAtFirst) {
    MakeClock();
    Load();
    // Quality 0 is where the clock starts: the scene's own settings stand.
    EXPECT_TRUE(volume->enabled());
    EXPECT_EQ(extra->shadows(), LightShadows::Hard);

    struct Case {
        int quality;
        bool volumeOn;
        LightShadows sunShadows;
        LightShadows extraShadows;
    };
    // Each case differs from the one before, so each counts as a change. Quality 0 comes last to
    // show that it does apply when reached from another value: the extra light turns Soft, while
    // at the start it kept its own Hard setting.
    for (const Case& c : {Case{2, false, LightShadows::Hard, LightShadows::None},
                          Case{1, false, LightShadows::Soft, LightShadows::None},
                          Case{0, true, LightShadows::Soft, LightShadows::Soft}}) {
        GameBuilder::shadowQuality = c.quality;
        // Setting the number is followed by the event and one frame, which gives the clock the
        // chance to pick up the new quality before the lights are read.
        EventBus::Raise<SettingsAppliedEvent>();
        RunFrames(1, 0.01f);
        EXPECT_EQ(volume->enabled(), c.volumeOn) << c.quality;
        EXPECT_EQ(sun->shadows(), c.sunShadows) << c.quality;
        EXPECT_EQ(extra->shadows(), c.extraShadows) << c.quality;
    }
}

TEST_F(DayTimeTest, TheNightMusicWaitsWhileTheMusicScreenIsOpen) {
    // The screen has to be open before the clock reaches 16:00, when the night music would
    // normally start. A phone without such a screen leaves nothing to test, so the test is
    // skipped.
    if (!OpenMusicScreen<PhoneManager>()) GTEST_SKIP() << "the phone has no music screen";
    MakeClock(60.0f);
    Load();
    ASSERT_TRUE(RunUntil(16, 1));
    // This shows that the evening really began, so the day music in the next check is being held
    // back and is not just early.
    EXPECT_TRUE(DayTimeManager::IsEvening());
    EXPECT_EQ(CurrentMusic(), "BGM_ShopDay");
}
