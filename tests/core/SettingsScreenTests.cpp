// The settings screen on a built widget tree: the copy of the profile's
// custom values into the live options at start and on apply, the menu's
// working copy (applied, or dropped on close), the currency announcement
// for every way of closing, opening and toggling, the quality toggles and
// the slider rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioLoader.h"
#include "core/AutoQualitySettingsManager.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/SettingsScreen.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/InputManager.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Counts the two settings events so that tests can check how often each was sent, not merely that
// it was. It subscribes when enabled and is created in SetUp(), before the screen is built, so the
// announcement of the first start is counted too.
class SettingsEventLog : public Component {
    ENGINE_COMPONENT(SettingsEventLog)
    void OnEnable() override {
        EventBus::AddListener(EventDelegate<SettingsAppliedEvent>(this, &SettingsEventLog::OnApplied));
        EventBus::AddListener(EventDelegate<CurrencyChangedEvent>(this, &SettingsEventLog::OnCurrency));
    }
    void OnApplied(const SettingsAppliedEvent&) { ++applied; }
    void OnCurrency(const CurrencyChangedEvent&) { ++currencyChanged; }
    int applied = 0;
    int currencyChanged = 0;
};

// Frame and the input member are made public because the closing functions in one test are lambdas
// that reach them through a SettingsTest reference. Protected members of the base would not be
// accessible that way from the class gtest derives for the test.
class SettingsTest : public UITest {
public:
    using UITest::Frame;
    using UITest::in;

protected:
    void SetUp() override {
        UITest::SetUp();
        AudioClipLibrary::Register("SFX/SFX_Popup2", AudioClip::CreateSilent("SFX_Popup2", 0.05f));
        FormatUtility::isSceneReady = true;
        audio = AudioLoader::CreateWithSources(4);
        heard = GameObject::Create("Heard")->AddComponent<SettingsEventLog>();
    }
    // The screen, started (its first copy done and announced).
    SettingsScreen* Build() {
        // The first copy from the profile happens during these frames, so preferences and option
        // values a test wants to see copied or overwritten have to be set before Build() is
        // called.
        screen = BuildSettingsScreen(&canvas->transform());
        Frame();
        Frame();
        return screen;
    }
    // The index matters for the kinds with several rows, such as Boolean, Integer and Float;
    // FullScreen and FrameRate are looked up with the default 0. A missing row records a failure
    // and the first row is returned, because a reference has to refer to something, so the list
    // must not be empty.
    SettingsScreen::Row& RowOf(SettingsScreen::Row::Kind kind, int index = 0) {
        for (auto& row : screen->rows)
            if (row.kind == kind && row.index == index) return row;
        ADD_FAILURE() << "no such row";
        return screen->rows.front();
    }
    // Returns the position in the row list, which StepChoice() takes, and not the row's own index
    // field. For the currency row that field is GameOptions::kCurrency, whatever its place on the
    // menu.
    size_t RowIndex(SettingsScreen::Row::Kind kind, int index) {
        for (size_t i = 0; i < screen->rows.size(); ++i)
            if (screen->rows[i].kind == kind && screen->rows[i].index == index) return i;
        ADD_FAILURE() << "no such row";
        return 0;
    }
    // Opens, picks the next currency on the menu and applies it.
    void OpenAndApplyNextCurrency() {
        // OpenScreen() closes a screen that is already open, so this must be called with the
        // screen closed. It leaves the screen open after applying, because the currency event is
        // sent on closing and the caller chooses how to close.
        SettingsScreen::OpenScreen();
        Frame();
        screen->StepChoice(RowIndex(SettingsScreen::Row::Kind::Integer, GameOptions::kCurrency), 1);
        screen->applyBtn->Press();
        Frame();
    }
    // Whether a pool source holds the screen sound at this pitch (0.5 open, 0.4 close).
    bool PopupHeld(float pitch) const {
        // Looks at the clip and pitch a source holds and not at whether it is playing, so a very
        // short sound is still found after it has ended. The pitch is compared exactly, which
        // suits the literal values passed in.
        for (auto& s : audio->sfxPool)
            if (s->clip() && s->clip()->name() == "SFX_Popup2" && s->pitch() == pitch) return true;
        return false;
    }

    AudioLoader* audio = nullptr;
    SettingsEventLog* heard = nullptr;

public:
    // Public for the same reason as the members above: the lambda for the close button presses it
    // through the fixture reference.
    SettingsScreen* screen = nullptr;
};

}  // namespace

TEST(GameOptionsTest, LookSensitivityFactor) {
    // The expected factor is the setting limited to 0..1, times 1.5999999, plus 0.2. Settings of 2
    // and -1 therefore give the same results as 1 and 0, and 0.5 gives about 1. The comparison is
    // exact, so a change in the constants' last digits fails.
    struct Case {
        float setting;
        float factor;
    };
    for (const Case& c : {Case{1.0f, 1.7999999f}, Case{0.0f, 0.2f}, Case{2.0f, 1.7999999f}, Case{-1.0f, 0.2f},
                          Case{0.5f, 0.5f * 1.5999999f + 0.2f}})
        EXPECT_EQ(GameOptions::LookSensitivityFactor(c.setting), c.factor) << c.setting;
}

TEST_F(SettingsTest, AFreshProfileGivesTheDefaultOptionsAtTheFirstStart) {
    // Both values are set to something other than the expected result, so the checks below can
    // pass only if the start really writes the options.
    GameBuilder::showActionButtons = false;
    GameBuilder::lookSensitivity = 0.0f;
    Build();
    EXPECT_TRUE(GameBuilder::showActionButtons);
    EXPECT_FALSE(GameBuilder::invertLook);
    EXPECT_EQ(GameBuilder::currency, CurrencyType::USD);
    EXPECT_EQ(GameBuilder::shadowQuality, 0);
    EXPECT_EQ(GameBuilder::lookSensitivitySetting, 0.5f);
    EXPECT_EQ(GameBuilder::lookSensitivity, GameOptions::LookSensitivityFactor(0.5f));
    EXPECT_EQ(GameBuilder::fovSetting, 0.5f);
    EXPECT_EQ(AudioLoader::musicVolume, 1.0f);
    EXPECT_EQ(AudioLoader::sfxVolume, 1.0f);
    // Two frames have run since the build, so this also shows that the copy is made and announced
    // once and not repeated in each frame.
    EXPECT_EQ(heard->applied, 1);
}

TEST_F(SettingsTest, TheFirstStartCopiesEverySavedSlotButLeavesTheSourcesVolumesAlone) {
    // The stored values are chosen against the defaults: this switch is normally on and is saved
    // as 0, while the others are saved as 1. A slot that was not copied would keep its default and
    // fail its check.
    Prefs::SetInt("SettingsProfile.customBool0", 0);
    Prefs::SetInt("SettingsProfile.customBool1", 1);
    Prefs::SetInt("SettingsProfile.customBool2", 1);
    Prefs::SetInt("SettingsProfile.customBool4", 1);
    Prefs::SetInt("SettingsProfile.customBool5", 1);
    Prefs::SetInt("SettingsProfile.customBool6", 1);
    Prefs::SetInt("SettingsProfile.customBool8", 1);
    Prefs::SetInt("SettingsProfile.customInt1", 1);
    Prefs::SetInt("SettingsProfile.customInt2", 2);
    Prefs::SetInt("SettingsProfile.customInt5", static_cast<int>(CurrencyType::MYR));
    // Beyond the slider's usual range on purpose. The setting is kept as 2, while the factor
    // derived from it stops at 1.7999999.
    Prefs::SetFloat("SettingsProfile.customFloat0", 2.0f);
    Prefs::SetFloat("SettingsProfile.customFloat1", 0.25f);
    Prefs::SetFloat("SettingsProfile.customFloat2", 0.5f);
    Prefs::SetFloat("SettingsProfile.customFloat3", 0.75f);
    Prefs::SetFloat("SettingsProfile.customFloat5", 0.6f);
    // Fetched before the build so that the checks look at the manager that existed beforehand; the
    // start has to pass the keyboard layout and the gamepad switch on to it as well as to the
    // options.
    InputManager* input = InputManager::Current();
    Build();

    EXPECT_FALSE(GameBuilder::showActionButtons);
    EXPECT_TRUE(GameBuilder::invertLook);
    EXPECT_TRUE(GameBuilder::keepCounterOnMove);
    EXPECT_TRUE(GameBuilder::stopAtNewCards);
    EXPECT_TRUE(GameBuilder::autoOpenPack);
    EXPECT_TRUE(GameBuilder::gamepadDisabled);
    EXPECT_TRUE(GameBuilder::quickPackOpen);
    EXPECT_EQ(GameBuilder::keyboardLayout, 1);
    EXPECT_EQ(input->keyboardLayoutIndex, 1);
    EXPECT_TRUE(input->isGamepadDisabled);
    EXPECT_EQ(GameBuilder::shadowQuality, 2);
    EXPECT_EQ(GameBuilder::currency, CurrencyType::MYR);
    EXPECT_EQ(GameBuilder::lookSensitivitySetting, 2.0f);
    EXPECT_EQ(GameBuilder::lookSensitivity, 1.7999999f);
    EXPECT_EQ(GameBuilder::fovSetting, 0.75f);
    EXPECT_EQ(GameBuilder::packOpenSpeed, 0.6f);
    EXPECT_EQ(AudioLoader::musicVolume, 0.25f);
    EXPECT_EQ(AudioLoader::sfxVolume, 0.5f);
    EXPECT_EQ(audio->sfxPool[0]->volume(), 1.0f);  // the volumes reach the sources on apply only
    EXPECT_EQ(heard->applied, 1);
    // Starting with a saved currency other than the default does not count as a currency change.
    EXPECT_EQ(heard->currencyChanged, 0);
}

TEST_F(SettingsTest, ApplyingTheMenuWritesTheProfileAndTheOptionsAndAnnouncesIt) {
    Build();
    SettingsScreen::OpenScreen();
    // Time for the opening animation to finish before the rows are used.
    RunFor(0.4f, 0.02f);
    RowOf(SettingsScreen::Row::Kind::Boolean, GameOptions::kInvertLook).toggle->set_isOn(true);
    RowOf(SettingsScreen::Row::Kind::Float, GameOptions::kSfxVolume).slider->set_value(0.4f);
    // One step back from USD, the default, lands on MYR, as the label shows at once while the
    // option itself stays unchanged until Apply.
    screen->StepChoice(RowIndex(SettingsScreen::Row::Kind::Integer, GameOptions::kCurrency), -1);
    EXPECT_EQ(RowOf(SettingsScreen::Row::Kind::Integer, GameOptions::kCurrency).valueText->text(),
              Localization::Get("Currency_MYR"));
    EXPECT_EQ(RowOf(SettingsScreen::Row::Kind::Float, GameOptions::kSfxVolume).valueText->text(), "40");
    // Nothing is in force before Apply.
    EXPECT_FALSE(GameBuilder::invertLook);
    EXPECT_EQ(AudioLoader::sfxVolume, 1.0f);

    screen->applyBtn->Press();
    Frame();
    EXPECT_TRUE(GameBuilder::invertLook);
    EXPECT_EQ(GameBuilder::currency, CurrencyType::MYR);
    EXPECT_FLOAT_EQ(AudioLoader::sfxVolume, 0.4f);
    EXPECT_FLOAT_EQ(audio->sfxPool[0]->volume(), 0.4f);  // applied to the sources this time
    // One announcement from the start and one from Apply.
    EXPECT_EQ(heard->applied, 2);
    EXPECT_EQ(Prefs::GetInt("SettingsProfile.customBool1"), 1);
    EXPECT_EQ(Prefs::GetInt("SettingsProfile.customInt5"), static_cast<int>(CurrencyType::MYR));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SettingsProfile.customFloat2"), 0.4f);
    EXPECT_EQ(heard->currencyChanged, 0);  // announced when the screen closes

    SettingsScreen::CloseScreen();
    Frame();
    EXPECT_EQ(heard->currencyChanged, 1);
}

TEST_F(SettingsTest, ApplyKeepsTheWindowModeAndFrameRateInForce) {
    // Set before the screen is opened, so the menu has to pick up the values in force. Applying it
    // untouched must then leave both as they are, instead of putting other defaults in their
    // place.
    Screen::set_fullScreen(false);
    Application::set_targetFrameRate(60);
    Build();
    SettingsScreen::OpenScreen();
    Frame();
    EXPECT_FALSE(RowOf(SettingsScreen::Row::Kind::FullScreen).toggle->isOn());
    EXPECT_EQ(RowOf(SettingsScreen::Row::Kind::FrameRate).valueText->text(), "60");
    screen->applyBtn->Press();
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Application::targetFrameRate(), 60);

    // The position stays valid over both steps, since stepping changes the row's choice and not
    // the list. Two steps up from 60 reach the unlimited entry, which Apply hands to the
    // application as -1.
    const size_t frameRate = RowIndex(SettingsScreen::Row::Kind::FrameRate, 0);
    screen->StepChoice(frameRate, 1);
    screen->StepChoice(frameRate, 1);
    EXPECT_EQ(RowOf(SettingsScreen::Row::Kind::FrameRate).valueText->text(),
              Localization::Get("Settings_FrameRateUnlimited"));
    RowOf(SettingsScreen::Row::Kind::FullScreen).toggle->set_isOn(true);
    screen->applyBtn->Press();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(Screen::fullScreen());
}

TEST_F(SettingsTest, ClosingWithoutApplyingDropsTheEditsAndAnnouncesNothing) {
    Build();
    SettingsScreen::OpenScreen();
    Frame();
    // Taken once and used again after the screen has been closed and reopened, which relies on the
    // rows being kept between openings.
    const size_t currency = RowIndex(SettingsScreen::Row::Kind::Integer, GameOptions::kCurrency);
    screen->StepChoice(currency, 1);
    RowOf(SettingsScreen::Row::Kind::Boolean, GameOptions::kInvertLook).toggle->set_isOn(true);
    SettingsScreen::CloseScreen();
    Frame();
    EXPECT_EQ(heard->currencyChanged, 0);
    EXPECT_EQ(GameBuilder::currency, CurrencyType::USD);

    // Reopening fills the menu from the options in force again, so the dropped edits must not
    // reappear in the label or the toggle.
    SettingsScreen::OpenScreen();
    Frame();
    EXPECT_EQ(screen->rows[currency].valueText->text(), Localization::Get("Currency_USD"));
    EXPECT_FALSE(RowOf(SettingsScreen::Row::Kind::Boolean, GameOptions::kInvertLook).toggle->isOn());
    SettingsScreen::OpenScreen();  // toggles it closed
    Frame();
    EXPECT_FALSE(SettingsScreen::IsActiveSelf());
    EXPECT_EQ(heard->currencyChanged, 0);
}

TEST_F(SettingsTest, ACurrencyChangeIsAnnouncedOnceHoweverTheScreenCloses) {
    // Pairs a name for the failure message with a function that closes the screen. The lambdas
    // capture nothing, so they convert to plain function pointers, and they get the fixture as an
    // argument instead.
    struct Way {
        const char* name;
        void (*close)(SettingsTest&);
    };
    const Way ways[] = {
        {"close button", [](SettingsTest& t) { t.screen->closeBtn->Press(); }},
        {"toggle", [](SettingsTest&) { SettingsScreen::OpenScreen(); }},
        {"close call", [](SettingsTest&) { SettingsScreen::CloseScreen(); }},
        {"escape",
         [](SettingsTest& t) {
             // The key goes down in the first frame and is up again by the second.
             // HandleCloseInput() is called by hand here, after the release.
             t.in->TapKey(KeyCode::Escape);
             t.Frame();
             t.Frame();
             SettingsScreen::HandleCloseInput();
         }},
        {"close-phone action",
         [](SettingsTest& t) {
             // This way acts on the release of the key: the call after one frame must leave the
             // screen open, and the call after the next frame closes it.
             t.in->TapKey(KeyCode::Tab);
             t.Frame();
             SettingsScreen::HandleCloseInput();  // down: not yet
             EXPECT_TRUE(SettingsScreen::IsActiveSelf());
             t.Frame();
             SettingsScreen::HandleCloseInput();
         }},
    };
    Build();
    InputManager::EnsureInstance();
    int expected = 0;
    // The log is never reset, so the expected count is cumulative and reaches 5 after the five
    // ways. Each round must end with the screen closed, because the next one opens it with the
    // toggling call.
    for (const Way& way : ways) {
        OpenAndApplyNextCurrency();
        way.close(*this);
        Frame();
        ++expected;
        EXPECT_FALSE(SettingsScreen::IsActiveSelf()) << way.name;
        EXPECT_EQ(heard->currencyChanged, expected) << way.name;
        // Opening and closing again, untouched, announces nothing.
        SettingsScreen::OpenScreen();
        Frame();
        way.close(*this);
        Frame();
        EXPECT_EQ(heard->currencyChanged, expected) << way.name;
    }
    // Each of the five rounds applied the next currency, starting from the default, so the steps
    // add up and closing has not put an earlier choice back.
    EXPECT_EQ(GameBuilder::currency, static_cast<CurrencyType>(5));
}

TEST_F(SettingsTest, OpeningShowsThePanelWithItsSoundAndPopInEvenWhilePaused) {
    Build();
    EXPECT_FALSE(SettingsScreen::IsActiveSelf());
    EXPECT_FALSE(screen->panel->gameObject().activeSelf());
    // Stops scaled time after the screen has started. The animation can then finish only if it
    // runs on unscaled time.
    Time::set_timeScale(0.0f);
    SettingsScreen::OpenScreen();
    EXPECT_TRUE(SettingsScreen::IsActiveSelf());
    EXPECT_EQ(screen->canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(PopupHeld(0.5f));
    EXPECT_FALSE(PopupHeld(0.4f));
    // Checked before any frame has run: the panel is already shown but starts at scale zero, and
    // the 0.4 seconds that follow bring it to full size.
    EXPECT_EQ(screen->panel->localScale().x, 0.0f);
    RunFor(0.4f, 0.02f);
    EXPECT_FLOAT_EQ(screen->panel->localScale().x, 1.0f);

    // The second call closes at once, so the state, the transparency and the panel are checked
    // without another frame.
    SettingsScreen::OpenScreen();
    EXPECT_FALSE(SettingsScreen::IsActiveSelf());
    EXPECT_EQ(screen->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(screen->panel->gameObject().activeSelf());
    EXPECT_TRUE(PopupHeld(0.4f));
}

TEST_F(SettingsTest, QualityTogglesShowTheStoredLevelAndSetANewOne) {
    // The level is set both in the engine and in the stored preference so that the two agree when
    // the screen starts. Toggle i stands for level i + 1, so level 2 is expected on the middle
    // toggle.
    QualitySettings::SetQualityLevel(2);
    Prefs::SetInt(SettingsScreen::kQualityPref, 2);
    GameObject* qualityObject = GameObject::Create("Quality");
    auto* quality = qualityObject->AddComponent<AutoQualitySettingsManager>();
    quality->set_enabled(false);  // no start-up (it would load the title scene)
    Build();
    // ASSERT ends the test here if the count is wrong, because the lines below index the list up
    // to 2.
    ASSERT_EQ(screen->qualityTogs.size(), 3u);
    EXPECT_FALSE(screen->qualityTogs[0]->isOn());
    EXPECT_TRUE(screen->qualityTogs[1]->isOn());
    EXPECT_FALSE(screen->qualityTogs[2]->isOn());

    // Choosing the third toggle sets level 3 in the engine and in the preference and switches the
    // second one off, all within this call.
    screen->qualityTogs[2]->set_isOn(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(Prefs::GetInt(SettingsScreen::kQualityPref), 3);
    EXPECT_FALSE(screen->qualityTogs[1]->isOn());
    screen->qualityTogs[2]->set_isOn(false);  // one level always stays chosen
    EXPECT_TRUE(screen->qualityTogs[2]->isOn());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST_F(SettingsTest, FloatRowsOfOneKeyMoveTogetherAndLabelsShowTheirShare) {
    Prefs::SetFloat("Volume", 0.3f);
    auto makeRow = [&](const std::string& name) {
        GameObject* obj = MakeElement(name, canvas, 0, 0, 200, 20);
        // The object is inactive while the row is added, so the row is not enabled before its key,
        // default and text are set. Activating it at the end lets it start with these values in
        // place.
        obj->SetActive(false);
        auto* slider = obj->AddComponent<Slider>();
        auto* row = obj->AddComponent<CustomFloatSlider>();
        row->key = "Volume";
        row->defaultValue = 0.8f;
        row->text = MakeElement(name + "Text", canvas, 0, 0, 50, 20)->AddComponent<Text>();
        obj->SetActive(true);
        return slider;
    };
    Slider* a = makeRow("A");
    Slider* b = makeRow("B");
    Frame();
    EXPECT_FLOAT_EQ(a->value(), 0.3f);
    EXPECT_FLOAT_EQ(b->value(), 0.3f);
    // The other row and its label follow within the call, without a frame in between. Their link
    // is the shared key, since neither row knows the other.
    a->set_value(0.55f);
    EXPECT_FLOAT_EQ(b->value(), 0.55f);
    EXPECT_EQ(b->GetComponent<CustomFloatSlider>()->text->text(), "55");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.3f);  // rows write no preference

    auto* label = MakeElement("Label", canvas, 0, 0, 50, 20)->AddComponent<Text>();
    auto* share = label->gameObject().AddComponent<SliderValue>();
    share->m_Slider = a;
    // The range is widened before the value is set, because 1.0 has to lie inside it. The label
    // shows the place within the range and not the value itself: (1.0 - 0.5) / (2.5 - 0.5) is
    // 0.25, shown as 25.
    a->set_minValue(0.5f);
    a->set_maxValue(2.5f);
    a->set_value(1.0f);
    Frame();
    EXPECT_EQ(label->text(), "25");
    // Minimum and maximum are now both 0.5, so the share would be a division by zero. The label
    // has to show 0 instead, and does so without waiting for a frame.
    a->set_maxValue(0.5f);  // an empty range
    EXPECT_EQ(label->text(), "0");
}
