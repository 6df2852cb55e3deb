// The advertising controller on the desktop's scripted advertising stand-in:
// pacing in scaled game time, the slot order, the second network, reloads,
// rewards that change nothing, the log kept on, and the newest controller
// replacing the old one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Log.h"
#include "engine/testing/EngineTest.h"
#include "phone_ui/AdsController.h"
#include "shop/GameDataCatalog.h"

using namespace engine;
namespace ads = engine::ads;

namespace {

class AdsControllerTest : public engine::testing::EngineTest {
protected:
    static constexpr float kDt = 0.25f;
    void SetUp() override {
        EngineTest::SetUp();
        ads::ResetAdPlatform();
        AdsController::IsInitialized().reset();
    }
    void TearDown() override {
        Log::SetMinimumLevel(LogLevel::Info);
        Time::set_timeScale(1.0f);
        EngineTest::TearDown();
    }
    // A controller, started, its loads answered. The information lines of
    // the controller are checked here, so the log is raised back to them.
    AdsController* Make(const std::string& name = "Ads", bool keepLowered = false) {
        auto* c = GameObject::Create(name)->AddComponent<AdsController>();
        if (!keepLowered) Log::SetMinimumLevel(LogLevel::Info);
        RunFrames(3, kDt);  // start, then the loads answer
        return c;
    }
    static ads::AdScript& S() { return ads::Script(); }
    // Shows so far: interstitial slots by unit, then the second network.
    static int Shows() { return S().interstitialShows + static_cast<int>(S().secondNetworkShows.size()); }
};

}  // namespace

TEST_F(AdsControllerTest, NothingBeforeNinetyEightSecondsThenOneAdPerHundredTwentyOfScaledTime) {
    AdsController* c = Make();
    ASSERT_EQ(AdsController::Existing(), c);
    RunFor(97.0f - 3 * kDt, kDt);
    c->ShowAd();
    EXPECT_EQ(Shows(), 0);
    EXPECT_GT(c->Timer, 118.0f) << "a call below the interval changes nothing";
    RunFor(1.5f, kDt);
    c->ShowAd();
    c->ShowAd();  // the same moment: the first showed and reset the timer
    EXPECT_EQ(Shows(), 1);
    EXPECT_LT(c->Timer, 0.01f);

    // Paused at time scale 0 the interval does not run down.
    Time::set_timeScale(0.0f);
    RunFor(200.0f, kDt);
    Time::set_timeScale(1.0f);
    c->ShowAd();
    EXPECT_EQ(Shows(), 1);
    RunFor(120.5f, kDt);
    c->ShowAd();
    EXPECT_EQ(Shows(), 2);
}

TEST_F(AdsControllerTest, SlotsAreTriedTwoOneZeroThenTheSecondNetworkAndShownSlotsReload) {
    AdsController* c = Make();
    const AdIdentifiers& ids = c->ids;
    ASSERT_FALSE(ids.interstitialUnits[2].empty()) << "identifiers come from the designer data";
    EXPECT_EQ(S().interstitialLoads,
              (std::vector<std::string>{ids.interstitialUnits[2], ids.interstitialUnits[1], ids.interstitialUnits[0]}))
        << "loaded 2, 1, 0 at start";
    EXPECT_EQ(S().secondNetworkGameId, ids.secondNetworkGameId);
    EXPECT_FALSE(S().secondNetworkTestMode);
    EXPECT_EQ(S().secondNetworkLoads,
              (std::vector<std::string>{ids.secondNetworkRewarded, ids.secondNetworkInterstitial}));

    // Every slot fills again as soon as it is shown, so slot 2 keeps winning
    // until its unit stops filling.
    c->Timer = 200.0f;
    c->ShowAd();
    EXPECT_EQ(S().interstitialShows, 1);
    EXPECT_EQ(S().interstitialLoads.back(), ids.interstitialUnits[2]) << "slot 2 reloaded at once";
    RunFrames(2, kDt);
    S().failingUnits = {ids.interstitialUnits[2]};
    c->Timer = 200.0f;
    c->ShowAd();  // slot 2 again, its reload now fails
    RunFrames(2, kDt);
    EXPECT_FALSE(c->interstitial_2) << "a failed load leaves the slot empty";
    const size_t loads = S().interstitialLoads.size();
    S().failingUnits = {ids.interstitialUnits[2], ids.interstitialUnits[1], ids.interstitialUnits[0]};
    c->Timer = 200.0f;
    c->ShowAd();  // slot 1 (its reload finds no fill)
    EXPECT_EQ(S().interstitialShows, 3);
    EXPECT_EQ(S().interstitialLoads.back(), ids.interstitialUnits[1]);
    EXPECT_EQ(S().interstitialLoads.size(), loads + 1) << "slot 2 is not retried";

    // Then slot 0 (loaded at the start), then the second network.
    RunFrames(2, kDt);
    EXPECT_FALSE(c->interstitial_1);
    c->Timer = 200.0f;
    c->ShowAd();  // slot 0
    EXPECT_EQ(S().interstitialShows, 4);
    RunFrames(2, kDt);
    c->Timer = 200.0f;
    c->ShowAd();  // none ready: the second network's interstitial
    EXPECT_EQ(S().interstitialShows, 4);
    ASSERT_EQ(S().secondNetworkShows.size(), 1u);
    EXPECT_EQ(S().secondNetworkShows.back(), ids.secondNetworkInterstitial);
    EXPECT_EQ(S().interstitialLoads.back(), ids.interstitialUnits[0]) << "slot 0 asked again";
    EXPECT_LT(c->Timer, 0.01f);
    RunFrames(2, kDt);
    EXPECT_EQ(S().secondNetworkLoads.back(), ids.secondNetworkInterstitial) << "the shown placement loads again";
}

TEST_F(AdsControllerTest, WithNothingReadyAndNoSecondNetworkTheTimerStillResets) {
    S().secondNetworkInitializes = false;
    S().failingUnits = {"", "x"};
    AdsController* c = Make();
    S().failingUnits.insert(c->ids.interstitialUnits, c->ids.interstitialUnits + 3);
    c->interstitial_0.reset();
    c->interstitial_1.reset();
    c->interstitial_2.reset();
    c->Timer = 200.0f;
    const size_t loads = S().interstitialLoads.size();
    c->ShowAd();
    EXPECT_EQ(Shows(), 0);
    EXPECT_LT(c->Timer, 0.01f);
    EXPECT_EQ(S().interstitialLoads.size(), loads + 1);
    EXPECT_EQ(S().interstitialLoads.back(), c->ids.interstitialUnits[0]);
}

TEST_F(AdsControllerTest, TheServiceStartsOnceAndAgainOnlyAfterAStartWithoutStatus) {
    // Started at once (consent is not needed here); the start reports no
    // status, so the consent answer that follows starts it once more.
    S().initializeReportsStatus = false;
    AdsController* c = Make();
    EXPECT_EQ(S().initializeCalls, 2);
    EXPECT_FALSE(AdsController::IsInitialized().has_value()) << "no status: back to not started";
    EXPECT_EQ(log().Count("Initializing the advertising service failed."), 2);
    S().initializeReportsStatus = true;
    c->InitializeAdService();
    c->InitializeAdService();  // starting: not asked twice
    RunFrames(2, kDt);
    EXPECT_EQ(S().initializeCalls, 3);
    ASSERT_TRUE(AdsController::IsInitialized().has_value());
    EXPECT_TRUE(*AdsController::IsInitialized());
    EXPECT_EQ(log().Count("Adapter DesktopStandIn is Ready"), 1);
    c->InitializeAdService();
    EXPECT_EQ(S().initializeCalls, 3);
}

TEST_F(AdsControllerTest, RewardsFromEitherNetworkChangeNothingAndTheBuyActionWaitsForThePlatform) {
    AdsController* c = Make();
    int bought = 0;
    c->SetADBuy([&bought] { ++bought; });
    RunFrames(4, kDt);
    EXPECT_EQ(log().Count("Showing rewarded ad."), 1);
    EXPECT_EQ(log().Count("Rewarded ad granted a reward: 10 Reward"), 1);
    EXPECT_EQ(bought, 0) << "only the platform's success message runs it";
    c->OnShowComplete(c->ids.secondNetworkRewarded, true);
    RunFrames(3, kDt);
    EXPECT_EQ(bought, 0);
    c->ADSuccessCallBack("");
    c->ADSuccessCallBack("");
    EXPECT_EQ(bought, 1) << "once";

    // Not ready: an error line and a new load.
    S().failingUnits = {c->ids.rewardedUnit};
    c->rewardedAd.reset();
    const int loads = S().rewardedLoads;
    c->ShowRewardedAd(16);
    EXPECT_EQ(log().Count("Rewarded ad is not ready yet."), 1);
    EXPECT_EQ(S().rewardedLoads, loads + 1);
    RunFrames(2, kDt);
    EXPECT_EQ(log().Count("Rewarded ad failed to load an ad with error : No fill."), 1);
}

TEST_F(AdsControllerTest, ANonDebugBuildKeepsWarningsAndErrorsAndTheNewestControllerWins) {
    // A controller of this build: the developers' builds keep every line.
    AdsController* first = Make("First", true);
    Log::Info("kept");
    EXPECT_EQ(log().Count("kept"), AdsController::kDebugBuild ? 1 : 0);

    // What a shipped build does: information lines go, failure lines stay.
    AdsController::ApplyBuildLogLevel(true);
    EXPECT_EQ(Log::MinimumLevel(), AdsController::kDebugBuild ? LogLevel::Info : LogLevel::Warning);
    AdsController::ApplyBuildLogLevel(false);
    Log::Info("quiet");
    Log::Warning("still here");
    Log::Error("and here");
    EXPECT_EQ(log().Count("quiet"), 0) << "information lines are lowered away";
    EXPECT_EQ(Log::MinimumLevel(), LogLevel::Warning);
    EXPECT_TRUE(Log::Enabled()) << "never switched off";
    EXPECT_EQ(log().Count("still here"), 1);
    EXPECT_EQ(log().Count("and here"), 1);

    const Ref<GameObject> firstObject(&first->gameObject());
    AdsController* second = Make("Second", true);
    EXPECT_EQ(AdsController::Existing(), second);
    EXPECT_FALSE(firstObject) << "the replaced controller destroyed its own object";
    RunFrames(3, kDt);
    EXPECT_EQ(AdsController::Existing(), second);
}

TEST_F(AdsControllerTest, AdIdentifiersAreReadFromTheDesignerData) {
    const std::optional<AdIdentifiers> ids = AdsController::ReadIdentifiers(GameDataCatalog::DefaultFolder());
    ASSERT_TRUE(ids.has_value());
    for (const std::string& unit : ids->interstitialUnits) EXPECT_FALSE(unit.empty());
    EXPECT_NE(ids->interstitialUnits[0], ids->interstitialUnits[1]);
    EXPECT_FALSE(ids->secondNetworkGameId.empty());
    EXPECT_FALSE(AdsController::ReadIdentifiers("/nonexistent").has_value());
    EXPECT_EQ(log().Count("no ad identifiers in /nonexistent/ads.json"), 1);
}
