/*
 * Answers the game's ad calls without showing anything. A request whose outcome can be scripted
 * reads it from the AdScript in one shared Platform, then queues a closure through Later that
 * hands the answer to the caller. Because the outcome is copied at the call, editing Script()
 * afterwards affects later requests and not queued ones. Second-network notices pass through Tell,
 * which drops them once their listener has been removed. ResetAdPlatform puts the shared state
 * back to its defaults.
 */
#include "engine/platform/AdService.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine::ads {

namespace {

struct Platform {
    AdScript script;
    bool secondInitialized = false;
    // Raw pointers, not owned. A listener must be taken out with RemoveListener before it is
    // destroyed, since queued closures still hold its address.
    std::set<SecondAdNetworkListener*> liveListeners;
};

Platform& P() {
    // Built on the first call, so static initialisers in other files can use it whatever order
    // they run in.
    static Platform p;
    return p;
}

const bool kReset = engine::StaticReset::Register([] { ResetAdPlatform(); });

// A listener that has been removed (or never set) hears nothing.
void Tell(SecondAdNetworkListener* listener, const std::function<void(SecondAdNetworkListener&)>& what) {
    // The pointer is looked up before it is dereferenced, so a notice queued for a listener
    // removed since then never touches the object.
    if (listener && P().liveListeners.count(listener)) what(*listener);
}

void Later(std::function<void()> action) { MainThreadQueue::Enqueue(std::move(action)); }

}  // namespace

AdScript& Script() { return P().script; }

void ResetAdPlatform() {
    // Assigning in place keeps references handed out by Script() valid.
    P().script = AdScript{};
    P().secondInitialized = false;
    // Notices already queued go unheard unless their listener registers again.
    P().liveListeners.clear();
}

// --- full-screen ads ---------------------------------------------------------------------

bool FullScreenAd::BeginShow(std::function<void()> afterOpen) {
    if (!CanShowAd()) {
        const AdEvents e = events;
        Later([e] {
            if (e.onAdFullScreenContentFailed) e.onAdFullScreenContentFailed("The ad is not ready to show.");
        });
        return false;
    }
    // Set at the call and not in the queued closure, so two Show calls in one frame give one
    // showing and one failure.
    shown_ = true;
    // Nothing is drawn: the ad opens, counts and closes in a later frame.
    const AdEvents e = events;
    // The closure holds copies of the handlers and not the ad, so the ad may be released before it
    // runs. Handlers assigned after the call are not used.
    Later([e, afterOpen] {
        if (e.onAdFullScreenContentOpened) e.onAdFullScreenContentOpened();
        if (e.onAdImpressionRecorded) e.onAdImpressionRecorded();
        // A reward is given here, so a closed handler can count on it having arrived.
        if (afterOpen) afterOpen();
        if (e.onAdFullScreenContentClosed) e.onAdFullScreenContentClosed();
    });
    return true;
}

void InterstitialAd::Show() {
    // A refused show is not counted: two calls on one ad raise interstitialShows by 1.
    if (BeginShow(nullptr)) ++P().script.interstitialShows;
}

void RewardedAd::Show(std::function<void(const Reward&)> onReward) {
    BeginShow([onReward] {
        if (onReward) onReward(Reward{10.0, "Reward"});
    });
}

void BannerView::LoadAd() {
    if (destroyed_) return;
    const bool fails = P().script.failingUnits.count(unitId_) > 0;
    // Copied so the closure does not need the banner to be alive.
    auto loaded = onBannerAdLoaded;
    auto failed = onBannerAdLoadFailed;
    Later([fails, loaded, failed] {
        if (fails) {
            if (failed) failed("No fill.");
        } else if (loaded) {
            loaded();
        }
    });
}

// --- the service -------------------------------------------------------------------------------

void AdService::SetRaiseAdEventsOnMainThread(bool) {}
void AdService::SetAppPauseOnBackground(bool) {}

void AdService::Initialize(std::function<void(const InitializationStatus*)> onComplete) {
    ++P().script.initializeCalls;
    const bool reports = P().script.initializeReportsStatus;
    Later([reports, onComplete] {
        if (!onComplete) return;
        if (!reports) {
            onComplete(nullptr);
            return;
        }
        InitializationStatus status;
        status.adapters.push_back({"DesktopStandIn", "Ready"});
        // The status is local to this closure, so the pointer is valid only during the callback.
        onComplete(&status);
    });
}

void AdService::LoadInterstitial(
    const std::string& unitId, std::function<void(std::shared_ptr<InterstitialAd>, std::optional<std::string>)> done) {
    // Recorded whatever the outcome, so failed loads are listed too.
    P().script.interstitialLoads.push_back(unitId);
    const bool fails = P().script.failingUnits.count(unitId) > 0;
    // The callback gets either an ad and no error, or a null ad and an error text. The ad is
    // created only when the closure runs.
    Later([unitId, fails, done] {
        if (!done) return;
        if (fails)
            done(nullptr, std::string("No fill."));
        else
            done(std::make_shared<InterstitialAd>(unitId), std::nullopt);
    });
}

void AdService::LoadRewarded(const std::string& unitId,
                             std::function<void(std::shared_ptr<RewardedAd>, std::optional<std::string>)> done) {
    ++P().script.rewardedLoads;
    const bool fails = P().script.failingUnits.count(unitId) > 0;
    Later([unitId, fails, done] {
        if (!done) return;
        if (fails)
            done(nullptr, std::string("No fill."));
        else
            done(std::make_shared<RewardedAd>(unitId), std::nullopt);
    });
}

void AdService::OpenAdInspector(std::function<void(std::optional<std::string>)> done) {
    Later([done] {
        if (done) done(std::string("The ad inspector is not available on this platform."));
    });
}

// --- consent -------------------------------------------------------------------------------------

bool AdConsent::CanRequestAds() { return true; }

void AdConsent::GatherConsent(std::function<void(std::optional<std::string>)> done) {
    const std::optional<std::string> error = P().script.consentError;
    Later([done, error] {
        if (done) done(error);
    });
}

void AdConsent::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> done) {
    Later([done] {
        if (done) done(std::nullopt);
    });
}

std::string AdConsent::ConsentStatus() { return "NotRequired"; }

// --- the second network -----------------------------------------------------------------------------

void SecondAdNetwork::Initialize(const std::string& gameId, bool testMode, SecondAdNetworkListener* listener) {
    P().script.secondNetworkGameId = gameId;
    P().script.secondNetworkTestMode = testMode;
    // Registered before queueing, or Tell would drop the notice. The set holds a listener once
    // however often it is passed, so one RemoveListener call silences it for both Initialize and
    // Show.
    if (listener) P().liveListeners.insert(listener);
    const bool succeeds = P().script.secondNetworkInitializes;
    Later([listener, succeeds] {
        // Set before the listener is told, so IsInitialized() is already true inside
        // OnInitializationComplete.
        if (succeeds) P().secondInitialized = true;
        Tell(listener, [succeeds](SecondAdNetworkListener& l) {
            if (succeeds)
                l.OnInitializationComplete();
            else
                l.OnInitializationFailed("The second network did not start.");
        });
    });
}

bool SecondAdNetwork::IsInitialized() { return P().secondInitialized; }

void SecondAdNetwork::Load(const std::string& placement) { P().script.secondNetworkLoads.push_back(placement); }

void SecondAdNetwork::Show(const std::string& placement, SecondAdNetworkListener* listener) {
    P().script.secondNetworkShows.push_back(placement);
    if (listener) P().liveListeners.insert(listener);
    // Readiness is taken at the call: a Show made right after the first Initialize, in the same
    // frame, reports failure even if the start completes before this closure runs.
    const bool ready = P().secondInitialized;
    Later([placement, listener, ready] {
        // Capturing by reference works because Tell calls the lambda before it returns.
        Tell(listener, [&](SecondAdNetworkListener& l) {
            if (!ready) {
                l.OnShowFailure(placement, "The second network is not initialised.");
                return;
            }
            l.OnShowStart(placement);
            l.OnShowComplete(placement, true);
        });
    });
}

void SecondAdNetwork::RemoveListener(SecondAdNetworkListener* listener) { P().liveListeners.erase(listener); }

}  // namespace engine::ads
