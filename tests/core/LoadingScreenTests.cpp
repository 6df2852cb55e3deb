// The loading screen: its percent text, the overlay, the timed finishing
// sequence with its one LoadingFinishedEvent, and the one persistent copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/LoadingScreen.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "player/InputManager.h"

using namespace engine;

namespace {

// dt is a power of two, so elapsed times add up exactly.
constexpr float kDt = 1.0f / 64.0f;

// Stores the time of each delivery, so a test can check both how often the event came and how long
// after the overlay went.
class FinishedListener : public Component {
    ENGINE_COMPONENT(FinishedListener)
    void OnEnable() override {
        EventBus::AddListener(EventDelegate<LoadingFinishedEvent>(this, &FinishedListener::Heard));
    }
    void Heard(const LoadingFinishedEvent&) { heardAt.push_back(Time::time()); }
    std::vector<float> heardAt;
};

// Each test starts with one screen and a listener that is already subscribed. The screen built
// here is the first and therefore the lasting one, so the pointer stays usable after scene loads.
class LoadingScreenTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = BuildLoadingScreen();
        listener = GameObject::Create("Listener")->AddComponent<FinishedListener>();
    }
    bool OverlayUp() const { return screen->overlay->activeSelf(); }
    std::string Percent() const { return screen->percentText->text(); }
    // Runs frames until the overlay goes; the time it went, or -1.
    float RunUntilOverlayGoes(float limit) {
        // Looks at the overlay after each frame, so the returned time is that of the first frame
        // without it. A limit of 2 s means at most 128 frames.
        for (float t = 0.0f; t < limit; t += kDt) {
            RunFrames(1, kDt);
            if (!OverlayUp()) return Time::time();
        }
        // Negative, so it cannot be mistaken for a time. Callers check for >= 0 before they
        // calculate with the result.
        return -1.0f;
    }
    LoadingScreen* screen = nullptr;
    FinishedListener* listener = nullptr;
};

}  // namespace

TEST_F(LoadingScreenTest, ShowsThePercentagesAndStaysUpUntilFinished) {
    EXPECT_FALSE(OverlayUp());
    // Set to true beforehand so that the false expected below must come from Show().
    FormatUtility::isSceneReady = true;
    LoadingScreen::Show();
    EXPECT_TRUE(OverlayUp());
    EXPECT_EQ(Percent(), "0%");
    EXPECT_FALSE(FormatUtility::isSceneReady);
    RunFrames(1, kDt);
    EXPECT_TRUE(screen->animation->IsPlaying(LoadingScreen::kOpenClip));

    struct Case {
        int percent;
        const char* text;
    };
    // Values outside 0 to 100 are clamped: 111 reads 100% and -3 reads 0%. Going from 57 to 0 also
    // shows that the text may fall. The last case leaves 0%, so the 100% after CloseScreen() is
    // its own doing.
    for (const Case& c : {Case{57, "57%"}, Case{0, "0%"}, Case{100, "100%"}, Case{111, "100%"}, Case{-3, "0%"}}) {
        LoadingScreen::SetPercent(c.percent);
        EXPECT_EQ(Percent(), c.text) << c.percent;
    }
    LoadingScreen::CloseScreen();
    EXPECT_EQ(Percent(), "100%");
    // 120 frames are 1.875 s, longer than the 1.1 s the finishing sequence takes, so a sequence
    // started by CloseScreen() would have removed the overlay by now.
    RunFrames(120, kDt);
    EXPECT_TRUE(OverlayUp()) << "only the finishing sequence removes the overlay";
    EXPECT_FALSE(FormatUtility::isSceneReady);
}

TEST_F(LoadingScreenTest, FinishingSequenceRaisesTheEventOnceAndRemovesTheOverlay) {
    LoadingScreen::Show();
    LoadingScreen::CloseScreen();
    const float start = Time::time();
    screen->FinishLoading();
    // 0.09 s is 5.76 frames. Even six whole frames end at 0.09375 s, still short of the 0.1 s
    // wait.
    RunFor(0.09f, kDt);
    EXPECT_FALSE(screen->animation->IsPlaying(LoadingScreen::kCloseClip)) << "waits 0.1 s first";
    RunFor(0.05f, kDt);
    EXPECT_TRUE(screen->animation->IsPlaying(LoadingScreen::kCloseClip));

    const float gone = RunUntilOverlayGoes(2.0f);
    ASSERT_GE(gone, 0.0f);
    // The sequence lasts 1.1 s, but the overlay can go only at a frame: 1.1 s is 70.4 frames, so
    // frame 71 at about 1.109 s is the earliest. The upper bound leaves room for one more.
    EXPECT_GE(gone - start, 1.1f);
    EXPECT_LT(gone - start, 1.1f + 2 * kDt);
    EXPECT_TRUE(FormatUtility::isSceneReady);
    // Runs on well past the end so that a second event would also be counted.
    RunFor(2.0f, kDt);
    ASSERT_EQ(listener->heardAt.size(), 1u);
    EXPECT_LE(listener->heardAt[0] - gone, kDt) << "delivered in the next frame";
}

TEST_F(LoadingScreenTest, RestartingTheSequenceCancelsTheEarlierRun) {
    LoadingScreen::Show();
    screen->FinishLoading();
    // Stops in the middle of the first run. If that run went on, the overlay would go about 0.6 s
    // after the restart and miss the lower bound of 1.1 s.
    RunFor(0.5f, kDt);
    const float second = Time::time();
    screen->FinishLoading();
    const float gone = RunUntilOverlayGoes(3.0f);
    ASSERT_GE(gone, 0.0f);
    EXPECT_GE(gone - second, 1.1f);
    EXPECT_LT(gone - second, 1.1f + 2 * kDt);
    RunFor(2.0f, kDt);
    EXPECT_EQ(listener->heardAt.size(), 1u);
}

TEST_F(LoadingScreenTest, FinishingRunsOnScaledTime) {
    LoadingScreen::Show();
    screen->FinishLoading();
    Time::set_timeScale(0.0f);
    // Three seconds of frames at scale 0 would be ample for the 1.1 s sequence if it ran on real
    // time.
    RunFor(3.0f, kDt);
    EXPECT_TRUE(OverlayUp());
    Time::set_timeScale(1.0f);
    EXPECT_GE(RunUntilOverlayGoes(2.0f), 0.0f);
}

TEST_F(LoadingScreenTest, TheFirstLoadingScreenStaysAcrossScenesAndALaterCopyRemovesItself) {
    // SetUp has already built the first screen, so this one is the copy. No frame runs before the
    // check: it must count as gone as soon as it is built.
    LoadingScreen* copy = BuildLoadingScreen();
    Ref<LoadingScreen> copyRef(copy);
    EXPECT_FALSE(copyRef.IsAlive());
    SceneManager::RegisterScene("CardGame", [](Scene&) {});
    SceneManager::LoadScene("CardGame");
    ASSERT_EQ(LoadingScreen::Instance(), screen);
    LoadingScreen::Show();
    screen->FinishLoading();
    EXPECT_GE(RunUntilOverlayGoes(2.0f), 0.0f);
}

TEST_F(LoadingScreenTest, TouchControlsComeBackOnlyInTheShopScene) {
    SceneManager::RegisterScene("CardGame", [](Scene&) {});
    SceneManager::RegisterScene("MenuView", [](Scene&) {});
    InputManager* input = InputManager::Current();
    auto* touchControls = GameObject::Create("TouchControls", &input->transform())->AddComponent<CanvasGroup>();
    input->touchControlsGroup = touchControls;
    for (const char* scene : {"MenuView", "CardGame"}) {
        SceneManager::LoadScene(scene);
        // Hidden again before each pass, so that visible controls can only be the work of the
        // finishing sequence in that scene.
        touchControls->set_alpha(0.0f);
        touchControls->set_blocksRaycasts(false);
        LoadingScreen::Show();
        screen->FinishLoading();
        ASSERT_GE(RunUntilOverlayGoes(2.0f), 0.0f) << scene;
        const bool shop = std::string(scene) == "CardGame";
        EXPECT_EQ(touchControls->alpha(), shop ? 1.0f : 0.0f) << scene;
        EXPECT_EQ(touchControls->blocksRaycasts(), shop) << scene;
    }
}
