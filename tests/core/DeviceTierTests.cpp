// Device tiers from the shipped match tables, the start-up quality level, the
// quality toggles and the reduced rendering size.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/AutoQualitySettingsManager.h"
#include "core/DeviceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Boot puts both managers on one object and runs a single frame, so a test sees the state right
// after start-up. Tests that need another order, such as setting tier flags by hand before the
// quality manager exists, build the object themselves.
class DeviceTierTest : public engine::testing::EngineTest {
protected:
    // The boot object of the first scene, with the graphics processor (and
    // model) the platform reports.
    void Boot(const std::string& gpu, bool instancing = true, const std::string& model = "Linux x86_64") {
        // The model, the graphics processor and the instancing flag are set before the components
        // are added, because the device tier is derived from them. Setting them after Boot would
        // test the values of an earlier round.
        SystemInfo::set_deviceModel(model);
        SystemInfo::SetGraphicsDevice(gpu, "", instancing);
        GameObject* boot = GameObject::Create("Boot");
        device = boot->AddComponent<DeviceManager>();
        quality = boot->AddComponent<AutoQualitySettingsManager>();
        RunFrames(1);  // AutoQualitySettingsManager starts
    }

    // Plain pointers that own nothing: the scene objects hold the components. Loops that call
    // TearDown and SetUp must assign both again before using them.
    DeviceManager* device = nullptr;
    AutoQualitySettingsManager* quality = nullptr;
};

// The table is loaded on the first call and shared by later ones. The optional is dereferenced
// without a check, so a caller must first make sure that the shipped file loads.
const DeviceTierTable& ShippedTable() {
    static const std::optional<DeviceTierTable> table = DeviceTierTable::Load(DeviceTierTable::DefaultPath());
    return *table;
}

}  // namespace

TEST(DeviceTierTableTest, ShippedTableSortsDevicesByModelAndGraphicsProcessor) {
    // Stops the test before ShippedTable dereferences an empty optional, which would be undefined
    // behaviour rather than a readable failure.
    ASSERT_TRUE(DeviceTierTable::Load(DeviceTierTable::DefaultPath()).has_value());
    struct Case {
        const char* model;
        const char* gpu;
        bool instancing;
        bool android;
        DeviceTier expected;  // low, high, middle
    };
    // Pairs of rows isolate one rule each. The Adreno 618 has no tier with instancing and is low
    // without it. The GE8320 is low with the Android flag and has no tier without it. A Mali on
    // neither the high nor the middle list, here the G52, ends up low. Three false flags mean that
    // no rule matched.
    const Case cases[] = {
        {"iPhone10,3", "Apple A11 GPU", true, false, {false, true, false}},
        {"iPhone19,1", "Apple GPU", true, false, {false, true, false}},
        {"iPad7,5", "Apple A10 GPU", true, false, {false, true, false}},
        {"iPad15,2", "Apple GPU", true, false, {false, true, false}},
        {"iPhone9,1", "Apple A10 GPU", true, false, {false, false, false}},
        {"iPad6,11", "Apple A9 GPU", true, false, {false, false, false}},
        {"iPhone5,2", "PowerVR SGX 554MP", true, false, {true, false, false}},
        {"iPhone4,1", "PowerVR SGX 543MP2", true, false, {true, false, false}},
        {"SM-G998B", "Adreno (TM) 730", true, true, {false, true, false}},
        {"Pixel 4", "Adreno (TM) 640", true, true, {false, true, false}},
        {"Moto G", "Adreno (TM) 506", true, true, {true, false, false}},
        {"Moto E", "Adreno (TM) 308", true, true, {true, false, false}},
        {"Pixel 4a", "Adreno (TM) 618", true, true, {false, false, false}},
        {"Old phone", "Adreno (TM) 618", false, true, {true, false, false}},
        {"Galaxy S21", "Mali-G78 MP14", true, true, {false, true, false}},
        {"Pixel 7", "Mali-G710 MP7", true, true, {false, true, false}},  // "G71" too, but high comes first
        {"Galaxy S10", "Mali-G76 MP12", true, true, {false, false, true}},
        {"Galaxy A52", "Mali-G57 MC2", true, true, {false, false, true}},
        {"Galaxy A12", "Mali-G52 MC2", true, true, {true, false, false}},
        {"Moto G5", "PowerVR Rogue GE8320", true, true, {true, false, false}},
        {"Some device", "PowerVR Rogue GE8320", true, false, {false, false, false}},  // only on Android
        {"Galaxy S22", "Samsung Xclipse 920", true, true, {false, true, false}},
        // Rules only set flags: a high-end model without instancing is both.
        {"iPhone10,1", "Apple A11 GPU", false, false, {true, true, false}},
        {"Linux x86_64", "Null Device", true, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShippedTable().Classify(c.model, c.gpu, c.instancing, c.android), c.expected)
            << c.model << " / " << c.gpu;
    }
}

TEST_F(DeviceTierTest, BrokenTablesAreRefusedAndNoTableLeavesOnlyTheInstancingRule) {
    // From top to bottom: text that does not parse, the wrong top-level type, missing sections, an
    // empty model name and an empty family name. The last two have every section, so only the
    // empty name can cause the refusal.
    const char* broken[] = {
        "not json",
        "[]",
        R"({"highEndModels": [], "lowEndModels": []})",
        // An empty name would match every device.
        R"({"highEndModels": [""], "lowEndModels": [], "adreno": {"family": "Adreno", "high": [], "low": []},
            "mali": {"family": "Mali", "high": [], "middle": []}, "androidLowEndFamily": "PowerVR",
            "highEndFamily": "Xclipse"})",
        R"({"highEndModels": [], "lowEndModels": [], "adreno": {"family": "", "high": [], "low": []},
            "mali": {"family": "Mali", "high": [], "middle": []}, "androidLowEndFamily": "PowerVR",
            "highEndFamily": "Xclipse"})",
    };
    for (const char* text : broken) {
        // Without clearing, a message from an earlier text would satisfy the check below. The
        // second argument of Parse is the name that must turn up in the log.
        log().Clear();
        EXPECT_FALSE(DeviceTierTable::Parse(text, "test table").has_value()) << text;
        EXPECT_TRUE(log().Contains("test table")) << text;
    }
    // A default table holds no names, so even an Adreno 730 on Android, high in the shipped table,
    // gets no tier. Missing instancing still sets the low flag, as that rule needs no names.
    const DeviceTierTable none;
    EXPECT_EQ(none.Classify("iPhone12,1", "Adreno (TM) 730", true, true), DeviceTier{});
    EXPECT_EQ(none.Classify("iPhone12,1", "Adreno (TM) 730", false, true), (DeviceTier{true, false, false}));
}

TEST_F(DeviceTierTest, CreationReadsTheSystemAndCapsTheFrameRate) {
    // Starts from a different value, so the 60 expected below can only have been set during Boot.
    Application::set_targetFrameRate(-1);
    Boot("Mali-G76 MP12");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(device->MidEndModels);
    EXPECT_FALSE(device->isOldAndCheapDevice);
    EXPECT_EQ(DeviceManager::Instance.Get(), device);
}

TEST_F(DeviceTierTest, StartUpLevelComesFromThePreferenceOrTheTier) {
    struct Case {
        const char* gpu;
        bool instancing;
        std::optional<int> stored;
        int level;
        bool highEnd;
    };
    // Without a stored level the tier decides: high gives 3, middle 2, no tier 1, and low 1 with
    // instancing or 0 without. HighEndModels is true exactly in the rows that end at level 3,
    // whatever the processor is.
    const Case cases[] = {
        {"Adreno (TM) 730", true, std::nullopt, 3, true},
        {"Adreno (TM) 506", true, std::nullopt, 1, false},
        {"Adreno (TM) 506", false, std::nullopt, 0, false},
        {"Mali-G76 MP12", true, std::nullopt, 2, false},
        {"Null Device", true, std::nullopt, 1, false},
        // The player's choice wins, and the high-end flag follows the level.
        {"Adreno (TM) 730", true, 2, 2, false},
        {"Null Device", true, 3, 3, true},
        // Out-of-range stored levels are clamped into the engine's levels.
        {"Null Device", true, 7, 3, true},
        {"Null Device", true, -4, 0, false},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once, so each round first takes that state down
        // and then builds a new one. A stored preference or a component of the previous row would
        // otherwise affect the next.
        TearDown();
        SetUp();
        // Has to be written before Boot, since the start-up frame inside it reads the preference.
        if (c.stored) Prefs::SetInt("QualityLevel", *c.stored);
        Boot(c.gpu, c.instancing);
        const std::string label = std::string(c.gpu) + " stored " + (c.stored ? std::to_string(*c.stored) : "-");
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << label;
        // The level is written back after clamping, so a stored 7 reads as 3. The default of -100
        // is no valid level, so a missing key fails the check.
        EXPECT_EQ(Prefs::GetInt("QualityLevel", -100), c.level) << label;
        EXPECT_EQ(device->HighEndModels, c.highEnd) << label;
        EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep) << label;
    }
}

TEST_F(DeviceTierTest, StartUpLoadsTheTitleSceneAndTheTierOutlivesTheFirstScene) {
    // An empty scene under this name is enough, as the test only needs the load to succeed and the
    // active scene to change.
    SceneManager::RegisterScene("MenuView", [](Scene&) {});
    Boot("Adreno (TM) 506");  // low tier
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MenuView");
    ASSERT_EQ(DeviceManager::Instance.Get(), device);
    ASSERT_EQ(AutoQualitySettingsManager::Instance.Get(), quality);
    // Toggle 0 leads to level 0 on a low-tier device and to level 1 on others. Level 0 therefore
    // shows that the tier was kept across the scene change.
    quality->OncChangeQualitySetting(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "still known as a low-tier device";
}

TEST_F(DeviceTierTest, QualityTogglesStartAtLevelZeroOnlyOnLowTierDevices) {
    struct Case {
        const char* gpu;
        int toggle;
        int level;
        bool highEnd;
    };
    // On the low tier the toggle is the level itself: 0 gives 0 and 3 gives 3. Elsewhere the level
    // is one higher and stops at 3: toggle 0 gives 1, 2 gives 3 and 5 also gives 3.
    const Case cases[] = {
        {"Adreno (TM) 506", 0, 0, false}, {"Adreno (TM) 506", 3, 3, true}, {"Null Device", 0, 1, false},
        {"Adreno (TM) 730", 0, 1, false}, {"Null Device", 2, 3, true},     {"Null Device", 5, 3, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Boot(c.gpu);
        quality->OncChangeQualitySetting(c.toggle);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.gpu << " toggle " << c.toggle;
        EXPECT_EQ(Prefs::GetInt("QualityLevel", -100), c.level) << c.gpu << " toggle " << c.toggle;
        EXPECT_EQ(device->HighEndModels, c.highEnd) << c.gpu << " toggle " << c.toggle;
    }
}

TEST_F(DeviceTierTest, RenderingSizeIsFittedToTheDisplayOnceAndReappliedWithAOnePixelNudge) {
    struct Case {
        const char* label;
        bool high, low;
        int screenW, screenH;
        int displayW, displayH;
        int storedW, storedH;  // 0: nothing stored
    };
    // Stored sizes keep the display's ratio. With no tier on the wide display, 2.2222 x 540 gives
    // 1200, and the low tier's 896 x 504 is 16:9 like its display. The last two rows must leave
    // everything as it was.
    const Case cases[] = {
        // 1440 x 810 widened to the 2.22 ratio: floor(2.2222 x 810) = 1800.
        {"high tier, wide display", true, false, 2400, 1080, 2400, 1080, 1800, 810},
        {"high tier, small screen", true, false, 1600, 900, 1600, 900, 1200, 675},
        {"no tier, wide display", false, false, 2400, 1080, 2400, 1080, 1200, 540},
        {"low tier", false, true, 1920, 1080, 1920, 1080, 896, 504},
        // A 4:3 display makes the design taller; width 960 is not below 800.
        {"design not below the display", false, false, 1920, 1080, 800, 600, 0, 0},
        {"unknown display size", false, false, 1920, 1080, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Screen::SetSize(c.screenW, c.screenH);
        Screen::SetDisplay({c.displayW, c.displayH, 60}, {}, 96.0f);
        // Boot is not used here because it runs a frame, and the start-up work in that frame could
        // change the state before SetResolution is called. The tier flags are overwritten by hand
        // instead.
        GameObject* boot = GameObject::Create("Boot");
        device = boot->AddComponent<DeviceManager>();
        device->HighEndModels = c.high;
        device->isOldAndCheapDevice = c.low;
        quality = boot->AddComponent<AutoQualitySettingsManager>();

        quality->SetResolution();
        // A zero width marks the rows in which no size may be stored, so the nudge checks further
        // down do not apply to them.
        if (c.storedW == 0) {
            EXPECT_EQ(quality->scaleWidth, 0) << c.label;
            EXPECT_EQ(quality->scaleHeight, 0) << c.label;
            EXPECT_EQ(Screen::width(), c.screenW) << c.label << ": no resolution change";
            EXPECT_EQ(Screen::height(), c.screenH) << c.label;
            continue;
        }
        // Stored even, then moved by one pixel at each call.
        EXPECT_EQ(quality->scaleWidth, c.storedW + 1) << c.label;
        EXPECT_EQ(quality->scaleHeight, c.storedH) << c.label;
        // The first call applies the odd width, for example 1801 for a stored 1800, while the
        // height stays at 810.
        EXPECT_EQ(Screen::width(), c.storedW + 1) << c.label;
        EXPECT_EQ(Screen::height(), c.storedH) << c.label;
        EXPECT_TRUE(Screen::fullScreen()) << c.label;
        // The nudge goes back and forth instead of adding up: 1801 becomes 1800 again, not 1802.
        // The size is not fitted a second time either.
        quality->SetResolution();
        EXPECT_EQ(Screen::width(), c.storedW) << c.label << ": the next call applies the stored width";
        EXPECT_EQ(Screen::height(), c.storedH) << c.label;
    }
}
