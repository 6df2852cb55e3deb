#pragma once
// The mobile advertising service as the desktop platform offers it: a
// stand-in that speaks the service's interface and draws no ad.
//
// - AdService: start (its completion reports one adapter), interstitial and
//   rewarded loads for a unit id, and the ad inspector. Every answer arrives
//   through the main-thread queue, so in a later frame than the request.
//   Loaded ads can show; a show raises opened, impression and closed (and a
//   rewarded ad's reward) in a later frame and the ad cannot show again.
// - AdConsent: ads may be requested without a form (consent is not asked
//   on a desktop); gathering and the privacy-options form answer with no
//   error in a later frame.
// - SecondAdNetwork: initialise with a game id and a listener (complete in a
//   later frame), load and show placements whose notices reach the
//   listener in a later frame.
// - AdScript: what the stand-in answers, for tests: whether the start
//   reports a status, which units fail to load (with which error), whether
//   the second network initialises, and counters of what was asked. By
//   default everything succeeds.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine::ads {

struct AdapterStatus {
    std::string name;
    std::string state;  // "Ready" / "NotReady"
};
struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};
struct Reward {
    double amount = 0.0;
    std::string type;
};

// The events of one full-screen ad (or banner); empty handlers are skipped.
struct AdEvents {
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const std::string&)> onAdFullScreenContentFailed;
};

class FullScreenAd {
public:
    explicit FullScreenAd(std::string unitId) : unitId_(std::move(unitId)) {}
    const std::string& unitId() const { return unitId_; }
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy() { destroyed_ = true; }
    bool IsDestroyed() const { return destroyed_; }
    AdEvents events;

protected:
    // Raises the show's events in a later frame; false when it cannot show.
    bool BeginShow(std::function<void()> afterOpen);
    bool shown_ = false;
    bool destroyed_ = false;
    std::string unitId_;
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void Show();
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void Show(std::function<void(const Reward&)> onReward);
};

class BannerView {
public:
    explicit BannerView(std::string unitId) : unitId_(std::move(unitId)) {}
    void LoadAd();
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void Destroy() { destroyed_ = true; }
    bool IsShown() const { return shown_; }
    std::function<void()> onBannerAdLoaded;
    std::function<void(const std::string&)> onBannerAdLoadFailed;
    AdEvents events;

private:
    std::string unitId_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class AdService {
public:
    static void SetRaiseAdEventsOnMainThread(bool value);
    static void SetAppPauseOnBackground(bool value);
    // Null status: the start failed.
    static void Initialize(std::function<void(const InitializationStatus*)> onComplete);
    static void LoadInterstitial(const std::string& unitId,
                                 std::function<void(std::shared_ptr<InterstitialAd>, std::optional<std::string>)> done);
    static void LoadRewarded(const std::string& unitId,
                             std::function<void(std::shared_ptr<RewardedAd>, std::optional<std::string>)> done);
    static void OpenAdInspector(std::function<void(std::optional<std::string>)> done);
};

class AdConsent {
public:
    static bool CanRequestAds();
    static void GatherConsent(std::function<void(std::optional<std::string>)> done);
    static void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> done);
    static std::string ConsentStatus();
};

class SecondAdNetworkListener {
public:
    virtual ~SecondAdNetworkListener() = default;
    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(const std::string& error) { (void)error; }
    virtual void OnAdLoaded(const std::string& placement) { (void)placement; }
    virtual void OnAdFailedToLoad(const std::string& placement, const std::string& error) {
        (void)placement;
        (void)error;
    }
    virtual void OnShowFailure(const std::string& placement, const std::string& error) {
        (void)placement;
        (void)error;
    }
    virtual void OnShowStart(const std::string& placement) { (void)placement; }
    virtual void OnShowClick(const std::string& placement) { (void)placement; }
    // completed: the viewer watched to the end.
    virtual void OnShowComplete(const std::string& placement, bool completed) {
        (void)placement;
        (void)completed;
    }
};

class SecondAdNetwork {
public:
    static void Initialize(const std::string& gameId, bool testMode, SecondAdNetworkListener* listener);
    static bool IsInitialized();
    static void Load(const std::string& placement);
    static void Show(const std::string& placement, SecondAdNetworkListener* listener);
    // A listener going away: nothing queued for it reaches it.
    static void RemoveListener(SecondAdNetworkListener* listener);
};

// What the stand-in answers (tests script it; the game leaves it as it is).
struct AdScript {
    bool initializeReportsStatus = true;
    std::set<std::string> failingUnits;  // loads for these units answer with an error
    bool secondNetworkInitializes = true;
    std::optional<std::string> consentError;
    // Counters.
    int initializeCalls = 0;
    std::vector<std::string> interstitialLoads;  // unit ids, in request order
    int rewardedLoads = 0;
    int interstitialShows = 0;
    std::vector<std::string> secondNetworkShows;  // placements
    std::vector<std::string> secondNetworkLoads;
    std::string secondNetworkGameId;
    bool secondNetworkTestMode = true;
};
AdScript& Script();
// Everything back to the defaults (the second network uninitialised).
void ResetAdPlatform();

}  // namespace engine::ads
