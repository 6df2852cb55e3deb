// The small UI components: count-up timing, texts, colours and loop sound;
// image fades with delays; the safe-area fitter; the aspect scaler's rules;
// the self-hiding timer in game and real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AspectUiScaler.h"
#include "core/AudioLoader.h"
#include "core/AutoDisableTimer.h"
#include "core/CountUpNumberText.h"
#include "core/FormatUtility.h"
#include "core/ImageFader.h"
#include "core/SafeAreaFitter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/InputManager.h"

using namespace engine;

namespace {

// Steps five small UI components through hand-made frames and compares what they leave on their
// objects with worked values. The fixture gives each test an audio loader and a silent loop clip,
// and Step pairs one engine frame with one count step. Outside the count-up tests, objects are
// built inactive, given their fields and only then activated, because activation is when the
// components pick up their settings. The colour list is handed to each count-up: the cases expect
// its green for a gain, red for a loss and gray for zero.
const std::vector<Color> kColors = {Color::green, Color::red, Color::gray};

class SmallUiTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base SetUp runs first, and the clip is registered before the loader exists, so it
        // can be found from the loader's first use on. Being silent, it lets the loop be switched
        // on with no sound file.
        AudioClipLibrary::Register("SFX/SFX_CountUpLoop", AudioClip::CreateSilent("SFX_CountUpLoop", 1.0f));
        audio = AudioLoader::CreateWithSources(2);
    }
    CountUpNumberText* MakeCount(bool isInteger, bool isMoney, bool isDuration, bool showPlus) {
        GameObject* row = GameObject::Create("Row");
        auto* count = row->AddComponent<CountUpNumberText>();
        count->text = row->AddComponent<Text>();
        count->isInteger = isInteger;
        count->isMoney = isMoney;
        count->isDuration = isDuration;
        count->showPlus = showPlus;
        return count;
    }
    // One frame of dt, then one count step (the owner steps after its frame).
    void Step(CountUpNumberText* count, float dt) {
        // The frame has to come first: the count step advances by the time of the frame just run,
        // so stepping before it would count the wrong dt.
        RunFrames(1, dt);
        count->StepCountUp();
    }
    // Takes the enabled flag of the loop source as the sign that the loop is on.
    bool LoopOn() const { return audio->loopSource(2)->enabled(); }

    // Null until SetUp fills it; LoopOn reads it unchecked.
    AudioLoader* audio = nullptr;
};

}  // namespace

TEST_F(SmallUiTest, CountUpRunsItsTimeWithTheLoopSoundAndEndsOnTheValue) {
    CountUpNumberText* count = MakeCount(false, true, false, true);
    count->StartCountUp(0.0f, 12.5f, 0.3f, kColors);
    // Starting sets the colour at once but hides the row; the first step shows it and switches the
    // loop on.
    EXPECT_FALSE(count->gameObject().activeSelf());
    EXPECT_EQ(count->text->color(), Color::green);
    EXPECT_FALSE(LoopOn());

    Step(count, 0.1f);
    EXPECT_TRUE(count->gameObject().activeSelf());
    EXPECT_TRUE(LoopOn());
    EXPECT_FALSE(count->IsDone());
    Step(count, 0.1f);
    // Two steps of 0.1 s out of 0.3 s are two thirds of the way: 12.5 * 2/3 = 8.333.
    EXPECT_NEAR(count->currentValue, 12.5f * 2.0f / 3.0f, 1e-4f);
    // The extra 1e-4 carries the summed time past 0.3 s, since three float steps of 0.1 could
    // round to just below it.
    Step(count, 0.1f + 1e-4f);
    EXPECT_TRUE(count->IsDone());
    EXPECT_FALSE(LoopOn());
    // The plus sign is put in front of the formatted money text. The literal on the next check
    // also pins the format itself, which a comparison with the helper alone would let drift.
    EXPECT_EQ(count->text->text(), "+" + FormatUtility::FormatMoney(12.5f, false, true, false, "F2"));
    EXPECT_EQ(count->text->text(), "+$12.50");
    count->StepCountUp();  // done: nothing more
    // Compared exactly: the count must land on the end value itself, and a further step must not
    // move it.
    EXPECT_EQ(count->currentValue, 12.5f);
}

TEST_F(SmallUiTest, CountUpTextsColoursAndTimes) {
    struct Case {
        const char* name;
        bool isInteger, isMoney, isDuration, showPlus;
        float start, end, lerpTime;
        Color color;
        int stepsToDone;  // of 0.1 s
        std::string text;
    };
    // Zero to zero takes half its time, so 0.4 s is done after 2 steps. Integers are cut, not
    // rounded: 7.9 gives "+7". Durations keep two units: 125 s is 2 * 60 + 5, while 3725 s is 1 h
    // 2 min 5 s and loses its seconds.
    const Case cases[] = {
        {"zero to zero: half its time", false, false, false, true, 0, 0, 0.4f, Color::gray, 2, "0.00"},
        {"negative integer: no plus", true, false, false, true, 0, -5, 0.2f, Color::red, 2, "-5"},
        {"positive integer with plus", true, false, false, true, 0, 7.9f, 0.2f, Color::green, 2, "+7"},
        {"no time: one frame", false, false, false, false, 2, 3.25f, 0.0f, Color::green, 1, "3.25"},
        {"duration in minutes", false, false, true, false, 0, 125, 0.1f, Color::green, 1, "2min 5s"},
        {"duration in hours", false, false, true, false, 0, 3725, 0.1f, Color::green, 1, "1h 2min"},
        {"negative money has no plus", false, true, false, true, 0, -1.5f, 0.1f, Color::red, 1, "-$1.50"},
    };
    for (const Case& c : cases) {
        CountUpNumberText* count = MakeCount(c.isInteger, c.isMoney, c.isDuration, c.showPlus);
        count->StartCountUp(c.start, c.end, c.lerpTime, kColors);
        EXPECT_EQ(count->text->color(), c.color) << c.name;
        int steps = 0;
        // The cap of 10 ends the loop even if a count does not finish; the step check below then
        // reports 10.
        while (!count->IsDone() && steps < 10) {
            // The small surplus puts two steps at 0.20002 s, past 0.2 s whatever the float
            // rounding, and is too small to save a step.
            Step(count, 0.1f + 1e-5f);
            // While counting, the loop sounds only when there is something to count.
            if (!count->IsDone()) {
                // Reached only by the cases that need two steps. Among them only zero to zero has
                // equal ends, so it alone must stay silent.
                EXPECT_EQ(LoopOn(), c.start != c.end) << c.name;
            }
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsToDone) << c.name;
        EXPECT_EQ(count->text->text(), c.text) << c.name;
        EXPECT_FALSE(LoopOn()) << c.name;
        count->gameObject().SetActive(false);
    }
}

TEST_F(SmallUiTest, CountUpHalfwayAndFinishJumpsToTheEnd) {
    CountUpNumberText* count = MakeCount(true, false, false, true);
    count->StartCountUp(0.0f, 10.0f, 1.0f, kColors);
    // Two frames of 0.25 s make half of 1 s, so 0 to 10 stands at 5. A quarter is exact in binary,
    // so no surplus is needed here.
    Step(count, 0.25f);
    Step(count, 0.25f);
    EXPECT_EQ(count->text->text(), "+5");
    // No frame runs between this call and the checks: the jump sets the end value, the text and
    // the silence by itself.
    count->FinishCountUp();
    EXPECT_TRUE(count->IsDone());
    EXPECT_EQ(count->text->text(), "+10");
    EXPECT_FALSE(LoopOn());
}

TEST_F(SmallUiTest, ImageFaderFadesAfterItsDelayAndCarriesOnFromWhereItStopped) {
    GameObject* obj = GameObject::Create("Fader");
    // Kept inactive until the image is assigned. On activation the fader stores the image's
    // colour, takes its alpha 0.8 as the base, sets the alpha to 0 and enables the image.
    obj->SetActive(false);
    auto* image = obj->AddComponent<Image>();
    image->set_color(Color(1.0f, 0.5f, 0.0f, 0.8f));
    image->set_enabled(false);
    auto* fader = obj->AddComponent<ImageFader>();
    fader->image = image;
    obj->SetActive(true);
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(fader->baseAlpha, 0.8f);

    // The first argument is a speed: at 2.0 a 0.1 s frame moves the fade by 0.2. The 0.45 s delay
    // runs out in the fifth frame, which does not fade yet, so frames six and seven reach 0.4 and
    // three more reach 1.
    fader->FadeIn(2.0f, 0.45f);
    RunFrames(5, 0.1f);
    EXPECT_EQ(image->color().a, 0.0f);  // still in the delay
    RunFrames(2, 0.1f);
    // Alpha is the progress times the base alpha: 0.4 * 0.8 = 0.32.
    EXPECT_NEAR(image->color().a, 0.8f * 0.4f, 1e-4f);
    RunFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(image->color().a, 0.8f);
    EXPECT_FALSE(fader->isFadingIn);
    EXPECT_EQ(image->color().r, 1.0f);

    // With no fade running the image is left alone.
    image->set_color(Color::blue);
    RunFrames(3, 0.1f);
    EXPECT_EQ(image->color(), Color::blue);

    // With no delay the first frame already fades: 1 - 2 * 0.2 = 0.6 of the base alpha.
    fader->FadeOut(2.0f, 0.0f);
    RunFrames(2, 0.1f);
    EXPECT_NEAR(image->color().a, 0.8f * 0.6f, 1e-4f);
    EXPECT_EQ(image->color().g, 0.5f);  // the remembered colour again

    // A fade-out asked for during a fade-in's delay starts after its own
    // delay from the value reached so far.
    fader->FadeIn(1.0f, 1.0f);
    RunFrames(2, 0.1f);
    // Progress is still 0.6, as the fade-in waits out its 1 s delay. The new delay of 0.15 s ends
    // in the second frame without fading; the third takes off 1.0 * 0.1 and leaves 0.5.
    fader->FadeOut(1.0f, 0.15f);
    RunFrames(2, 0.1f);
    EXPECT_NEAR(image->color().a, 0.8f * 0.6f, 1e-4f);
    RunFrames(1, 0.1f);
    EXPECT_NEAR(image->color().a, 0.8f * 0.5f, 1e-4f);
}

TEST_F(SmallUiTest, SafeAreaFitterFollowsTheSafeAreaVertically) {
    Screen::SetSize(1920, 1080);
    // The area is x, y, width, height, so its top edge is 60 + 960 = 1020 of 1080. The side insets
    // of 100 must leave the x anchors as they were.
    Screen::SetSafeArea({100.0f, 60.0f, 1720.0f, 960.0f});
    // The anchors and the disable flag are set while the object is inactive, because the first
    // fitting happens on activation. The returned pointer belongs to the object.
    auto make = [](const std::string& name, bool disabled) {
        GameObject* obj = GameObject::Create(name);
        obj->SetActive(false);
        RectTransform& rect = EnsureRectTransform(*obj);
        rect.set_anchorMin({0.1f, 0.0f});
        rect.set_anchorMax({0.9f, 1.0f});
        obj->AddComponent<SafeAreaFitter>()->disableFitting = disabled;
        obj->SetActive(true);
        return &rect;
    };
    RectTransform* panel = make("Panel", false);
    RectTransform* fixed = make("Fixed", true);
    EXPECT_FLOAT_EQ(panel->anchorMin().y, 60.0f / 1080.0f);
    EXPECT_FLOAT_EQ(panel->anchorMax().y, 1020.0f / 1080.0f);
    EXPECT_EQ(panel->anchorMin().x, 0.1f);
    EXPECT_EQ(panel->anchorMax().x, 0.9f);
    EXPECT_EQ(fixed->anchorMin().y, 0.0f);
    EXPECT_EQ(log().Count("New safe area applied to Panel: x=100, y=60, w=1720, h=960 on full extents w=1920, h=1080"),
              1);
    EXPECT_EQ(log().Count("New safe area applied to Fixed"), 0);

    RunFrames(3);
    EXPECT_EQ(log().Count("New safe area applied"), 1);  // no change, no new line
    // Only the area changes, not the screen size; the fitter notices within one frame and logs one
    // more line.
    Screen::SetSafeArea({0.0f, 0.0f, 1920.0f, 1000.0f});
    RunFrames(1);
    EXPECT_FLOAT_EQ(panel->anchorMax().y, 1000.0f / 1080.0f);
    EXPECT_EQ(panel->anchorMin().y, 0.0f);
    EXPECT_EQ(log().Count("New safe area applied"), 2);
}

TEST_F(SmallUiTest, AspectUiScalerRules) {
    struct Case {
        const char* name;
        int width, height;
        bool compactRule, fixedScale, scaleLargeScreens;
        float expected;
    };
    const float initial = 0.8f;
    // At 2400x1080 the element keeps its initial scale unless scaling on large screens is asked
    // for. For 1600x1200 by aspect: 1.3333 / 1.6 = 0.8333, times 0.625 is 0.5208, plus 0.3 gives
    // 0.8208.
    const Case cases[] = {
        {"compact screen, compact rule", 1280, 720, true, true, false, 1.2f},
        {"large screen, compact rule", 2400, 1080, true, true, false, initial},
        {"large screen asking for scaled UI", 2400, 1080, true, true, true, 1.2f},
        {"wide screen, aspect rule", 2400, 1080, false, true, false, initial},
        {"4:3, fixed", 1600, 1200, false, true, false, 0.925f},
        {"4:3, by aspect", 1600, 1200, false, false, false, 0.3f + 0.625f * (1600.0f / 1200.0f / 1.6f)},
    };
    InputManager* input = InputManager::Current();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        // Set anew for each case, because the input manager is shared and would carry the flag
        // over.
        input->scaleUiOnLargeScreens = c.scaleLargeScreens;
        GameObject* obj = GameObject::Create("Scaled");
        obj->SetActive(false);
        Transform* target = &GameObject::Create("Target", &obj->transform())->transform();
        target->set_localScale(Vector3(initial));
        auto* scaler = obj->AddComponent<AspectUiScaler>();
        scaler->target = target;
        scaler->useCompactScreenRule = c.compactRule;
        scaler->useFixedScale = c.fixedScale;
        obj->SetActive(true);
        RunFrames(1);
        EXPECT_NEAR(target->localScale().x, c.expected, 1e-5f) << c.name;
        EXPECT_EQ(target->localScale().y, target->localScale().x) << c.name;
        // The remembered scale stays the one found at activation, even where another was applied.
        EXPECT_EQ(scaler->initialScale, initial) << c.name;
    }
}

TEST_F(SmallUiTest, AspectUiScalerGoesBackToItsInitialScaleOnlyWhenEnabled) {
    Screen::SetSize(1600, 1200);
    GameObject* obj = GameObject::Create("Scaled");
    obj->SetActive(false);
    Transform* target = &GameObject::Create("Target", &obj->transform())->transform();
    target->set_localScale(Vector3(0.5f));
    auto* scaler = obj->AddComponent<AspectUiScaler>();
    scaler->target = target;
    scaler->applyAtStart = true;
    obj->SetActive(true);
    // No frame has run yet, so this scale comes from activation alone.
    EXPECT_FLOAT_EQ(target->localScale().x, 0.925f);
    // Wide now: the start leaves the element alone...
    Screen::SetSize(2400, 1080);
    RunFrames(1);
    EXPECT_FLOAT_EQ(target->localScale().x, 0.925f);
    // ... enabling again gives it back its first scale.
    obj->SetActive(false);
    obj->SetActive(true);
    // The remembered value is still 0.5 and not the 0.925 applied in between.
    EXPECT_FLOAT_EQ(target->localScale().x, 0.5f);
}

TEST_F(SmallUiTest, AutoDisableTimerHidesItsObjectInGameOrRealTime) {
    // Returns the object inactive, so the caller decides when the 1 s wait starts.
    auto make = [](const std::string& name, bool realtime) {
        GameObject* obj = GameObject::Create(name);
        obj->SetActive(false);
        auto* timer = obj->AddComponent<AutoDisableTimer>();
        timer->delay = 1.0f;
        timer->useRealtime = realtime;
        return obj;
    };
    GameObject* game = make("GameTime", false);
    GameObject* real = make("RealTime", true);
    game->SetActive(true);
    real->SetActive(true);
    // The checks at 0.9 s and 1.1 s stand clear of the 1 s mark, so rounding in the summed frames
    // cannot tip them.
    RunFor(0.9f, 0.1f);
    EXPECT_TRUE(game->activeSelf());
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(game->activeSelf());
    EXPECT_FALSE(real->activeSelf());

    // Paused: only the real-time timer runs.
    Time::set_timeScale(0.0f);
    game->SetActive(true);
    real->SetActive(true);
    RunFor(1.5f, 0.1f);
    EXPECT_TRUE(game->activeSelf());
    EXPECT_FALSE(real->activeSelf());
    // Restored before the next part, whose timer runs on game time and would otherwise stand
    // still.
    Time::set_timeScale(1.0f);

    // Disabling the timer while it runs hides the object; showing it again
    // starts a new wait.
    GameObject* again = make("Again", false);
    again->SetActive(true);
    RunFor(0.5f, 0.1f);
    again->GetComponent<AutoDisableTimer>()->set_enabled(false);
    EXPECT_FALSE(again->activeSelf());
    // The timer must be enabled again before the object is shown, as a disabled one would not
    // start a wait.
    again->GetComponent<AutoDisableTimer>()->set_enabled(true);
    again->SetActive(true);
    // Had the earlier 0.5 s been kept, the object would be gone after another 0.5 s; at 0.9 s it
    // still shows.
    RunFor(0.9f, 0.1f);
    EXPECT_TRUE(again->activeSelf());
    RunFor(0.2f, 0.1f);
    EXPECT_FALSE(again->activeSelf());
}
