#pragma once
// The advertising controller: full-screen interstitials at paced moments.
// Screens call ShowAd (through Existing(), skipping the call without a
// controller); an ad is shown only once 120 s of scaled game time have
// passed since the last one (the timer starts at 22, so the first can come
// 98 s after creation). A call past the interval resets the timer even when
// no ad was ready.
//
// - Three interstitial slots are kept loaded, each from its own unit, and
//   tried in the order 2, 1, 0; a shown slot is loaded again at once; with
//   none ready the second network's interstitial placement is shown when it
//   is initialised, and slot 0 is asked again in every case of that step. A
//   slot whose load failed stays empty until it is shown (slot 0: until the
//   next pass through the fallback step).
// - Consent is gathered before the advertising service is started; the
//   service starts once (a start that reports no status may start again).
// - Rewarded ads, the banner, the ad inspector and the privacy form are
//   offered but no game code calls them; a reward changes nothing.
// - The most recently created controller wins: the one it replaces destroys
//   its own object, so persistent copies do not pile up over scene loads.
// - In a build that is not a debug build (see kDebugBuild) the engine log
//   is lowered to warnings and errors when a controller is created (never
//   switched off, so failure lines stay).
// - The boot scene creates the game's controller; it survives scene loads.
// - The unit, placement and game identifiers are designer data ("ads.json"
//   in the content folder); a missing or broken file logs one error and
//   leaves them empty (the loads then fail and nothing shows).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/AdService.h"

struct AdIdentifiers {
    std::string bannerUnit;
    std::string interstitialUnits[3];
    std::string rewardedUnit;
    std::string secondNetworkGameId;
    std::string secondNetworkInterstitial;
    std::string secondNetworkRewarded;
};

class AdsController : public engine::Component, public engine::ads::SecondAdNetworkListener {
    ENGINE_COMPONENT(AdsController)

    static constexpr int time_interval = 120;
    static constexpr const char* kIdentifiersFile = "ads.json";

    // The controller (the most recently created one), or null.
    static AdsController* Existing();
    // Absent: the service is not started (or its last start failed); false:
    // starting; true: started.
    static std::optional<bool>& IsInitialized();
    // Reads the identifiers of a content folder; nullopt (one error line)
    // when the file is missing or broken.
    static std::optional<AdIdentifiers> ReadIdentifiers(const std::string& folder);

    std::shared_ptr<engine::ads::InterstitialAd> interstitial_0, interstitial_1, interstitial_2;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
    std::shared_ptr<engine::ads::BannerView> bannerView;
    float Timer = 22.0f;
    std::function<void()> buyAction;
    AdIdentifiers ids;
    // A debug build is every build the developers run (Debug and
    // RelWithDebInfo, the default): it keeps every log line, which the
    // command line, the scripts and the tests read. Only the Release
    // configuration, the build that ships, defines CARDSHOP_RELEASE_BUILD
    // and lowers the log when a controller is created.
#ifdef CARDSHOP_RELEASE_BUILD
    static constexpr bool kDebugBuild = false;
#else
    static constexpr bool kDebugBuild = true;
#endif
    // What a controller does to the log as it is created: outside a debug
    // build the log is lowered to warnings and errors (never switched off,
    // so failure lines stay); a debug build leaves it alone.
    static void ApplyBuildLogLevel(bool debugBuild);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowAd();
    void ShowRewardedAd(int strint);
    void SetADBuy(std::function<void()> action);
    void ADSuccessCallBack(const std::string& str);
    void LoadBannerAd();
    void delayShowBanner() { LoadBannerAd(); }
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    void OpenAdInspector();
    void OpenPrivacyOptions();

    void InitializeAdService();
    void InitializeAdConsent();
    void RequestInterstitial0() { RequestInterstitial(0); }
    void RequestInterstitial1() { RequestInterstitial(1); }
    void RequestInterstitial2() { RequestInterstitial(2); }
    void initRewardedAd();
    static void RewardedSuccessAds();

    // The second network's notices.
    void OnInitializationComplete() override;
    void OnShowFailure(const std::string& placement, const std::string& error) override;
    void OnShowComplete(const std::string& placement, bool completed) override;

private:
    std::shared_ptr<engine::ads::InterstitialAd>& Slot(int n);
    void RequestInterstitial(int n);
    void CreateBannerView();
    // Loads the placement again when it is one of the controller's.
    void ReloadPlacement(const std::string& placement);
    // A guard the service's callbacks check: the controller may be gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
