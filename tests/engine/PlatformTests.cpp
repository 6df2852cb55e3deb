// Platform services: quality levels, the screen, system facts and the
// settings profile (persistence through Prefs and Apply).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsProfile.h"
#include "engine/platform/SystemInfo.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class PlatformTest : public engine::testing::EngineTest {
protected:
    // Apply writes the frame rate into static Application state, so it is set back here, before
    // the base class tears down the rest.
    void TearDown() override {
        Application::set_targetFrameRate(-1);
        EngineTest::TearDown();
    }
    // The returned pointer does not own the profile; the component lives with its game object, so
    // tests must not delete it.
    SettingsProfile* MakeProfile() { return GameObject::Create("settings")->AddComponent<SettingsProfile>(); }
};

}  // namespace

TEST_F(PlatformTest, QualityLevelsClampAndBringTheirOwnValues) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

    struct Case {
        int asked;
        int level;
        ShadowQuality shadows;
    };
    // Levels outside the table are clamped to its ends: -3 becomes 0 and 99 becomes 3.
    for (Case c : {Case{-3, 0, ShadowQuality::Disable}, Case{1, 1, ShadowQuality::HardOnly},
                   Case{3, 3, ShadowQuality::All}, Case{99, 3, ShadowQuality::All}}) {
        SCOPED_TRACE(c.asked);
        QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(QualitySettings::shadows(), c.shadows);
        // The live value is compared with the table row and not with a number, so the presets can
        // be tuned without touching this check.
        EXPECT_EQ(QualitySettings::shadowDistance(), QualitySettings::GetLevel(c.level).shadowDistance);
    }
    EXPECT_GT(QualitySettings::GetLevel(3).shadowDistance, QualitySettings::GetLevel(1).shadowDistance);
    // Texture quality counts the other way from the levels: a larger number means coarser
    // textures, so the lowest level has the larger one.
    EXPECT_GT(QualitySettings::GetLevel(0).textureQuality, QualitySettings::GetLevel(3).textureQuality);

    // Live values change one by one until the next level is set.
    QualitySettings::set_shadows(ShadowQuality::Disable);
    QualitySettings::set_vSyncCount(9);
    QualitySettings::set_textureQuality(-2);
    // The 9 was limited to 4, and the -2 below to 0.
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
    EXPECT_EQ(QualitySettings::textureQuality(), 0);
    // Setting a level overwrites the live values set above, with false as the second argument too:
    // the shadows go from Disable back to All, and the sync count from 4 to 1.
    QualitySettings::SetQualityLevel(3, false);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);

    // A smaller table clamps the current level into it; an empty one is refused.
    QualitySettings::SetLevels({{"Fast"}, {"Fancy"}});
    // The level was 3, and the last row of a table of two is 1.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fast", "Fancy"}));
    QualitySettings::SetLevels({});
    EXPECT_EQ(QualitySettings::levelCount(), 2);
    // The count covers the whole test, so the out-of-range values above were clamped without a
    // warning each.
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 1);
}

TEST_F(PlatformTest, ScreenResolutionAndSafeArea) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::safeArea(), (Screen::Rect{0, 0, 1920, 1080}));

    Screen::SetResolution(1801, 810, false);
    EXPECT_EQ(Screen::width(), 1801);
    EXPECT_EQ(Screen::height(), 810);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 60}));  // the display keeps its mode
    // The safe area follows the new resolution as long as none has been set explicitly.
    EXPECT_EQ(Screen::safeArea(), (Screen::Rect{0, 0, 1801, 810}));
    // A width of 0 makes the whole request invalid: the old size stays and one warning is logged.
    Screen::SetResolution(0, 720, true);
    EXPECT_EQ(Screen::width(), 1801);
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 1);

    // The modes are passed largest first on purpose, so that the check below sees the sorting.
    Screen::SetDisplay({2400, 1080, 120}, {{2400, 1080, 120}, {1280, 720, 60}}, 400.0f);
    EXPECT_EQ(Screen::resolutions().front(), (Resolution{1280, 720, 60}));  // smallest first
    EXPECT_EQ(Screen::currentResolution().width, 2400);
    EXPECT_EQ(Screen::dpi(), 400.0f);
    // This leaves 80 free on each side: 80 + 2240 + 80 = 2400.
    Screen::SetSafeArea({80, 0, 2240, 1080});
    EXPECT_EQ(Screen::safeArea().x, 80.0f);

    Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
    // The reset has to undo the resolution, the display and the sleep timeout together, since all
    // are static and would carry over into the next test.
    StaticReset::ResetAll();  // tests start from the headless defaults
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::currentResolution().width, 1920);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

TEST_F(PlatformTest, SystemInfoReadsTheMachineAndTakesTheGpuFromTheBackend) {
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 64);
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Null Device");
    EXPECT_TRUE(SystemInfo::supportsInstancing());

    SystemInfo::SetGraphicsDevice("Adreno (TM) 730", "Qualcomm", false);
    SystemInfo::set_deviceModel("iPhone14,2");
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Adreno (TM) 730");
    EXPECT_EQ(SystemInfo::graphicsDeviceVendor(), "Qualcomm");
    EXPECT_FALSE(SystemInfo::supportsInstancing());
    EXPECT_EQ(SystemInfo::deviceModel(), "iPhone14,2");
    // After the reset the graphics device is the null one again, and the device model no longer
    // returns the override.
    StaticReset::ResetAll();
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Null Device");
    // The real model depends on the machine running the test, so only the loss of the override can
    // be checked.
    EXPECT_NE(SystemInfo::deviceModel(), "iPhone14,2");
}

TEST_F(PlatformTest, ProfileSurvivesARestartThroughPrefs) {
    SettingsProfile* p = MakeProfile();
    p->brightness = 1.25f;
    p->targetFrameRate = 30;
    p->resolutionIndex = 2;
    p->fullScreen = false;
    p->qualityLevel = 1;
    p->shadows = 0;
    p->textureQuality = 2;
    p->masterVolume = 0.8f;
    p->musicVolume = 0.3f;
    p->sfxVolume = 0.1f;
    for (int i = 0; i < SettingsProfile::kCustomCount; ++i) {
        // Most of these thirds have no exact float form, so the exact comparison after the restart
        // shows that saving does not round them.
        p->SetCustomFloat(i, 0.5f + static_cast<float>(i) / 3.0f);
        p->SetCustomBoolean(i, i % 3 == 0);
        // Each slot gets its own value, so mixed-up slots would be noticed; slot 9 holds 100 - 63
        // = 37.
        p->SetCustomInteger(i, 100 - 7 * i);
    }
    // These are copies, because the profile must not be used once the runtime has been shut down
    // below.
    const auto floats = p->customFloats;
    const auto bools = p->customBools;
    const auto ints = p->customInts;
    p->Save();

    // Restart: the file is written, memory forgotten, a new runtime made.
    ASSERT_TRUE(Prefs::Flush());
    // Without this the values could still be served from memory, and the test would say nothing
    // about the file. It has to come after the flush, which writes them out.
    Prefs::Unload();
    Runtime::Shutdown();
    Runtime::Create();
    Prefs::Load();

    SettingsProfile* q = MakeProfile();
    q->Load();
    EXPECT_EQ(q->brightness, 1.25f);
    EXPECT_EQ(q->targetFrameRate, 30);
    EXPECT_EQ(q->resolutionIndex, 2);
    EXPECT_FALSE(q->fullScreen);
    EXPECT_EQ(q->qualityLevel, 1);
    EXPECT_EQ(q->shadows, 0);
    EXPECT_EQ(q->textureQuality, 2);
    EXPECT_EQ(q->masterVolume, 0.8f);
    EXPECT_EQ(q->musicVolume, 0.3f);
    EXPECT_EQ(q->sfxVolume, 0.1f);
    EXPECT_EQ(q->customFloats, floats);
    EXPECT_EQ(q->customBools, bools);
    EXPECT_EQ(q->customInts, ints);
    EXPECT_EQ(q->GetCustomInteger(9), 37);
    EXPECT_TRUE(q->GetCustomBoolean(9));
    // Pins the spelling of the key: values already saved under it would no longer be found if it
    // changed.
    EXPECT_TRUE(Prefs::HasKey("SettingsProfile.customBool9"));
}

TEST_F(PlatformTest, LoadKeepsTheBuildersDefaultsForMissingKeys) {
    // This is the only stored key. It must win over the 0.5 set below, while the other fields keep
    // what the builder gave them.
    Prefs::SetFloat("SettingsProfile.customFloat0", 0.75f);
    SettingsProfile* p = MakeProfile();
    p->SetCustomFloat(0, 0.5f);
    p->SetCustomFloat(1, 1.0f);
    p->SetCustomBoolean(0, true);
    p->targetFrameRate = 60;
    p->Load();
    EXPECT_EQ(p->GetCustomFloat(0), 0.75f);
    EXPECT_EQ(p->GetCustomFloat(1), 1.0f);
    EXPECT_TRUE(p->GetCustomBoolean(0));
    EXPECT_EQ(p->targetFrameRate, 60);

    // The valid slots are 0 to 9. Reading slot 10 gives 0 and writing slot -1 is refused; each
    // logs one warning, which makes the two counted below.
    EXPECT_EQ(p->GetCustomFloat(10), 0.0f);
    p->SetCustomInteger(-1, 5);
    EXPECT_EQ(log().CountLevel(LogLevel::Warning), 2);
}

TEST_F(PlatformTest, ApplySetsTheEngineOptionsAndCallsTheCallbackOnce) {
    SettingsProfile* p = MakeProfile();
    int calls = 0;
    int levelSeenByCallback = -1;
    p->SetApplyCallback([&] {
        ++calls;
        // The level is recorded inside the callback, because a check after Apply could not tell
        // which of the two came first.
        levelSeenByCallback = QualitySettings::GetQualityLevel();
    });
    p->qualityLevel = 0;
    p->shadows = static_cast<int>(ShadowQuality::HardOnly);  // over the level's "no shadows"
    p->textureQuality = 3;
    p->resolutionIndex = 0;
    p->fullScreen = false;
    p->targetFrameRate = 30;
    // The order inside Apply matters: setting a quality level replaces the live shadow and texture
    // values, so the profile's own choices have to follow it.
    p->Apply();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(levelSeenByCallback, 0);  // engine options are in force before the callback
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
    EXPECT_EQ(QualitySettings::textureQuality(), 3);
    // The resolution index picks from the sorted list of display modes, so 0 is the smallest.
    EXPECT_EQ(Screen::width(), Screen::resolutions()[0].width);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // The player's choice reaches the window backend once.
    Screen::WindowRequest request;
    ASSERT_TRUE(Screen::TakeWindowRequest(request));
    EXPECT_EQ(request.width, Screen::resolutions()[0].width);
    EXPECT_FALSE(request.fullScreen);
    // Taking a request consumes it, so a window backend asking repeatedly does not apply the same
    // change twice.
    EXPECT_FALSE(Screen::TakeWindowRequest(request));
    // A rendering size set by game code is no window request.
    Screen::SetResolution(961, 540, true);
    EXPECT_FALSE(Screen::TakeWindowRequest(request));

    // -1 keeps what is in force.
    QualitySettings::SetQualityLevel(2);
    // This size is set so that the check for 1000 below can tell "kept" from "set again".
    Screen::SetResolution(1000, 500, false);
    p->qualityLevel = -1;
    p->shadows = -1;
    p->textureQuality = -1;
    p->resolutionIndex = -1;
    // A boolean has no value for "keep", so full screen is applied even though the resolution
    // index is -1.
    p->fullScreen = true;
    p->Apply();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // With -1 the shadows remain those that level 2 brought in, and the HardOnly from the first
    // Apply does not return.
    EXPECT_EQ(QualitySettings::shadows(), QualitySettings::GetLevel(2).shadows);
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_TRUE(Screen::fullScreen());

    // One callback: a second registration replaces the first; a throwing one is logged.
    p->SetApplyCallback([] { throw std::runtime_error("menu gone"); });
    p->Apply();
    EXPECT_EQ(calls, 2);
    // The exception stays inside Apply, which logs its text, so a failing menu does not stop the
    // caller.
    EXPECT_EQ(log().Count("menu gone", LogLevel::Error), 1);
}

TEST_F(PlatformTest, InstanceIsTheFirstLiveProfile) {
    EXPECT_EQ(SettingsProfile::Instance(), nullptr);
    SettingsProfile* first = MakeProfile();
    SettingsProfile* second = MakeProfile();
    EXPECT_EQ(SettingsProfile::Instance(), first);
    // No frame runs between this call and the check, so a destroyed profile must stop counting as
    // live at once.
    Destroy(&first->gameObject());
    EXPECT_EQ(SettingsProfile::Instance(), second);
}
