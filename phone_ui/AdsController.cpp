/*
 * Connects one engine component to two ad sources. Loads are asynchronous: a request empties a
 * member, a callback fills it when the ad arrives, and the show methods look at what the members
 * hold at that moment. Awake must come before Start, because it reads the identifiers that the
 * loads in Start use. Load callbacks may outlive the component, so they carry a weak guard and an
 * engine reference instead of a bare this. The instance and the start state of the service are
 * static and outlast a single controller.
 */
#include "phone_ui/AdsController.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "shop/GameDataCatalog.h"

namespace ads = engine::ads;

namespace {

// A function-local static is built on first use, so callers do not depend on the order in which
// translation units are initialised.
engine::Ref<AdsController>& InstanceRef() {
    static engine::Ref<AdsController> instance;
    return instance;
}

// The constant exists for the side effect of its initialiser, which registers the reset at program
// start. Clearing the start state as well as the instance lets InitializeAdService run again after
// a reset.
const bool kReset = engine::StaticReset::Register([] {
    InstanceRef().Reset();
    AdsController::IsInitialized().reset();
});

// The log lines of one kind of ad's events ("Interstitial ad", "Rewarded ad",
// "Banner view").
ads::AdEvents LoggedEvents(const std::string& what) {
    // Each handler copies the label, since it runs long after the caller's string is gone. The
    // handler for a failed full-screen show is not set here; callers that need one add it to the
    // result.
    ads::AdEvents e;
    e.onAdPaid = [what](const ads::AdValue& v) {
        engine::Log::Infof("{} paid {} {}.", what, v.valueMicros, v.currencyCode);
    };
    e.onAdImpressionRecorded = [what] { engine::Log::Info(what + " recorded an impression."); };
    e.onAdClicked = [what] { engine::Log::Info(what + " was clicked."); };
    e.onAdFullScreenContentOpened = [what] { engine::Log::Info(what + " full screen content opened."); };
    e.onAdFullScreenContentClosed = [what] { engine::Log::Info(what + " full screen content closed."); };
    return e;
}

}  // namespace

AdsController* AdsController::Existing() { return InstanceRef().Get(); }

std::optional<bool>& AdsController::IsInitialized() {
    static std::optional<bool> state;
    return state;
}

std::optional<AdIdentifiers> AdsController::ReadIdentifiers(const std::string& folder) {
    const std::string path = folder + "/" + kIdentifiersFile;
    std::ifstream in(path);
    if (!in) {
        engine::Log::Errorf("AdsController: no ad identifiers in {}", path);
        return std::nullopt;
    }
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    // That value is not an object either, so broken text and a top-level array both end at the
    // is_object test below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // A missing key or a value of another type gives an empty string, so one bad entry does not
    // reject the file.
    auto text = [&j](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (!j.is_object()) {
        engine::Log::Errorf("AdsController: {} is not a JSON object; no ad identifiers", path);
        return std::nullopt;
    }
    AdIdentifiers ids;
    ids.bannerUnit = text("bannerUnit");
    const auto units = j.find("interstitialUnits");
    // The count must be exactly three because the slot number indexes this array; two or four
    // entries reject the whole file.
    if (units == j.end() || !units->is_array() || units->size() != 3) {
        engine::Log::Errorf("AdsController: {} needs three interstitialUnits", path);
        return std::nullopt;
    }
    // An entry that is not a string becomes empty and keeps its position: ["a", 5, "c"] is read as
    // "a", "", "c".
    for (size_t i = 0; i < 3; ++i)
        ids.interstitialUnits[i] = (*units)[i].is_string() ? (*units)[i].get<std::string>() : "";
    ids.rewardedUnit = text("rewardedUnit");
    ids.secondNetworkGameId = text("secondNetworkGameId");
    ids.secondNetworkInterstitial = text("secondNetworkInterstitial");
    ids.secondNetworkRewarded = text("secondNetworkRewarded");
    return ids;
}

// --- life cycle ----------------------------------------------------------------------------------

void AdsController::ApplyBuildLogLevel(bool debugBuild) {
    if (!debugBuild) engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
}

void AdsController::Awake() {
    // The test against this keeps a controller from destroying its own object if it is already the
    // registered one.
    if (AdsController* old = InstanceRef().Get(); old && old != this) engine::Destroy(&old->gameObject());
    InstanceRef() = this;
    ApplyBuildLogLevel(kDebugBuild);
    engine::DontDestroyOnLoad(&gameObject());
    // When reading fails, ids keeps its empty strings and the controller carries on.
    if (std::optional<AdIdentifiers> read = ReadIdentifiers(GameDataCatalog::DefaultFolder())) ids = *read;
}

// The flag is cleared first. Callbacks test its value as well as the pointer, because the
// component, and alive_ with it, may still exist for a while after this call.
void AdsController::OnDestroy() {
    *alive_ = false;
    // Start passed this controller to the network as its listener; without the removal a later
    // notice could reach a destroyed component.
    ads::SecondAdNetwork::RemoveListener(this);
    // A controller that has been replaced must not clear the reference, which by then points to
    // its successor.
    if (InstanceRef().Get() == this) InstanceRef().Reset();
}

void AdsController::Start() {
    // Raising events on the main thread lets the handlers touch the controller's members without
    // locks.
    ads::AdService::SetRaiseAdEventsOnMainThread(true);
    ads::AdService::SetAppPauseOnBackground(false);
    // Consent may already permit requests, in which case the service starts without waiting for
    // the gathering below. When that finishes it asks for the start again, and the state test in
    // InitializeAdService ignores the second request.
    if (ads::AdConsent::CanRequestAds()) InitializeAdService();
    InitializeAdConsent();
    ads::SecondAdNetwork::Initialize(ids.secondNetworkGameId, false, this);
    RequestInterstitial2();
    RequestInterstitial1();
    RequestInterstitial0();
    initRewardedAd();
}

void AdsController::Update() { Timer += engine::Time::deltaTime(); }

void AdsController::InitializeAdService() {
    // Tests for presence, not for true: a start still in progress holds false and must block a
    // second one too.
    if (IsInitialized().has_value()) return;
    // Set before the call, so that a callback that runs at once is not overwritten afterwards.
    IsInitialized() = false;
    engine::Log::Info("Initializing the advertising service.");
    // The callback touches static state and the log alone, so it needs no guard for the
    // controller.
    ads::AdService::Initialize([](const ads::InitializationStatus* status) {
        if (!status) {
            engine::Log::Error("Initializing the advertising service failed.");
            IsInitialized().reset();
            return;
        }
        for (const ads::AdapterStatus& a : status->adapters) engine::Log::Infof("Adapter {} is {}", a.name, a.state);
        engine::Log::Info("The advertising service is initialized.");
        IsInitialized() = true;
    });
}

void AdsController::InitializeAdConsent() {
    engine::Log::Info("Gathering consent.");
    // The weak pointer does not keep the flag alive: an expired pointer and a flag that is false
    // both mean that the controller is gone.
    const std::weak_ptr<bool> alive = alive_;
    engine::Ref<AdsController> self(this);
    // An error is logged but does not end the callback; whether ads may be requested is asked
    // either way.
    ads::AdConsent::GatherConsent([alive, self](std::optional<std::string> error) {
        if (error)
            engine::Log::Error("Failed to gather consent with error: " + *error);
        else
            engine::Log::Info("Consent status: " + ads::AdConsent::ConsentStatus());
        const auto guard = alive.lock();
        if (guard && *guard && ads::AdConsent::CanRequestAds())
            if (AdsController* c = self.Get()) c->InitializeAdService();
    });
}

// --- interstitials -------------------------------------------------------------------------------

std::shared_ptr<ads::InterstitialAd>& AdsController::Slot(int n) {
    // Returns a reference so that callers can replace the member itself. Numbers other than 0 and
    // 1 give slot 2 here, but RequestInterstitial also indexes the unit array with n, so n must
    // stay within 0 to 2.
    return n == 0 ? interstitial_0 : n == 1 ? interstitial_1 : interstitial_2;
}

void AdsController::RequestInterstitial(int n) {
    // The old ad is released before the load begins, so the slot is empty until the callback fills
    // it, and ShowAd passes over it meanwhile.
    if (std::shared_ptr<ads::InterstitialAd>& slot = Slot(n)) {
        slot->Destroy();
        slot.reset();
    }
    const std::weak_ptr<bool> alive = alive_;
    engine::Ref<AdsController> self(this);
    ads::AdService::LoadInterstitial(ids.interstitialUnits[n], [alive, self, n](std::shared_ptr<ads::InterstitialAd> ad,
                                                                                std::optional<std::string> error) {
        const auto guard = alive.lock();
        AdsController* c = guard && *guard ? self.Get() : nullptr;
        if (!c || error || !ad) return;  // the slot stays empty, nothing retries it
        ad->events = LoggedEvents("Interstitial ad");
        // Must follow the assignment above, which replaces the whole set of handlers.
        ad->events.onAdFullScreenContentFailed = [](const std::string& e) {
            engine::Log::Error("Interstitial ad failed to open full screen content with error : " + e);
        };
        c->Slot(n) = std::move(ad);
    });
}

void AdsController::ShowAd() {
    // At 119.9 the call returns and leaves the timer running; at 120 it goes on.
    if (Timer < static_cast<float>(time_interval)) return;
    // A slot may hold an ad that cannot be shown, hence both tests; such an ad stays in its slot
    // while the next slot is tried.
    if (interstitial_2 && interstitial_2->CanShowAd()) {
        interstitial_2->Show();
        RequestInterstitial2();
    } else if (interstitial_1 && interstitial_1->CanShowAd()) {
        interstitial_1->Show();
        RequestInterstitial1();
    } else {
        if (interstitial_0 && interstitial_0->CanShowAd())
            interstitial_0->Show();
        else if (ads::SecondAdNetwork::IsInitialized())
            ads::SecondAdNetwork::Show(ids.secondNetworkInterstitial, this);
        RequestInterstitial0();
    }
    Timer = 0.0f;
}

// --- rewarded ads --------------------------------------------------------------------------------

void AdsController::initRewardedAd() {
    // While the new load runs the member is null, which ShowRewardedAd treats as not ready.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    const std::weak_ptr<bool> alive = alive_;
    engine::Ref<AdsController> self(this);
    ads::AdService::LoadRewarded(
        ids.rewardedUnit, [alive, self](std::shared_ptr<ads::RewardedAd> ad, std::optional<std::string> error) {
            // Failures are logged before the guard is checked, so they appear even when the
            // controller is gone. Neither failure path retries; the next ShowRewardedAd call that
            // finds no ad asks again.
            if (error) {
                engine::Log::Error("Rewarded ad failed to load an ad with error : " + *error);
                return;
            }
            if (!ad) {
                engine::Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            const auto guard = alive.lock();
            AdsController* c = guard && *guard ? self.Get() : nullptr;
            if (!c) return;
            ad->events = LoggedEvents("Rewarded ad");
            // Locks the guard anew instead of capturing c, because this handler can fire long
            // after the load callback has returned.
            ad->events.onAdFullScreenContentFailed = [alive, self](const std::string& e) {
                engine::Log::Error("Rewarded ad failed to open full screen content with error : " + e);
                const auto g = alive.lock();
                if (g && *g)
                    if (AdsController* owner = self.Get()) owner->initRewardedAd();
            };
            c->rewardedAd = std::move(ad);
        });
}

void AdsController::ShowRewardedAd(int strint) {
    (void)strint;
    if (rewardedAd && rewardedAd->CanShowAd()) {
        engine::Log::Info("Showing rewarded ad.");
        const std::weak_ptr<bool> alive = alive_;
        engine::Ref<AdsController> self(this);
        rewardedAd->Show([alive, self](const ads::Reward& reward) {
            engine::Log::Infof("Rewarded ad granted a reward: {} {}", reward.amount, reward.type);
            RewardedSuccessAds();
            const auto g = alive.lock();
            if (g && *g)
                if (AdsController* c = self.Get()) c->initRewardedAd();
        });
        return;
    }
    engine::Log::Error("Rewarded ad is not ready yet.");
    // Starts a load but does not remember the request: the ad is not shown when it arrives, and
    // the caller has to ask again.
    initRewardedAd();
}

void AdsController::RewardedSuccessAds() {
    // Two hops through the main-thread queue that end in nothing: a reward
    // changes no game state.
    engine::MainThreadQueue::Enqueue([] { engine::MainThreadQueue::Enqueue([] {}); });
}

// The action is stored before the ad is shown. A second call before the first action has run
// replaces it. The number passed on has no effect, as ShowRewardedAd ignores its argument.
void AdsController::SetADBuy(std::function<void()> action) {
    buyAction = std::move(action);
    ShowRewardedAd(16);
}

void AdsController::ADSuccessCallBack(const std::string& str) {
    (void)str;
    // The action is moved out and the member cleared before it runs, so it runs at most once and
    // may itself call SetADBuy without losing the new action. The explicit null is needed because
    // a moved-from std::function has an unspecified state.
    std::function<void()> action = std::move(buyAction);
    buyAction = nullptr;
    if (action) action();
}

// --- banner, inspector, privacy form ----------------------------------------------------------------

void AdsController::CreateBannerView() {
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_shared<ads::BannerView>(ids.bannerUnit);
    // The view owns this handler, so capturing a shared pointer would form a cycle and the view
    // would never be freed.
    std::weak_ptr<ads::BannerView> view = bannerView;
    bannerView->onBannerAdLoaded = [view] {
        if (auto v = view.lock()) v->Show();
    };
    bannerView->onBannerAdLoadFailed = [](const std::string& e) {
        engine::Log::Error("Banner view failed to load an ad with error : " + e);
    };
    bannerView->events = LoggedEvents("Banner view");
}

void AdsController::LoadBannerAd() {
    // An existing view is reused for the new load; one is created when none is held.
    if (!bannerView) CreateBannerView();
    bannerView->LoadAd();
}

void AdsController::ShowBannerAd() {
    if (bannerView) bannerView->Show();
}

void AdsController::HideBannerAd() {
    if (bannerView) bannerView->Hide();
}

void AdsController::DestroyBannerAd() {
    if (!bannerView) return;
    bannerView->Destroy();
    // Dropping the pointer makes the next LoadBannerAd build a fresh view, and turns show and hide
    // into no-ops until then.
    bannerView.reset();
}

void AdsController::OpenAdInspector() {
    engine::Log::Info("Opening ad Inspector.");
    ads::AdService::OpenAdInspector([](std::optional<std::string> error) {
        if (error)
            engine::Log::Error("Ad Inspector failed to open with error: " + *error);
        else
            engine::Log::Info("Ad Inspector opened successfully.");
    });
}

void AdsController::OpenPrivacyOptions() {
    ads::AdConsent::ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error)
            engine::Log::Error("Failed to show consent privacy form with error: " + *error);
        else
            engine::Log::Info("Privacy form opened successfully.");
    });
}

// --- the second network ------------------------------------------------------------------------------

void AdsController::ReloadPlacement(const std::string& placement) {
    // Notices for placements other than these two are ignored.
    if (placement == ids.secondNetworkRewarded || placement == ids.secondNetworkInterstitial)
        ads::SecondAdNetwork::Load(placement);
}

// Gives both placements their first load; after that, ReloadPlacement renews a placement whenever
// a show of it ends or fails.
void AdsController::OnInitializationComplete() {
    ads::SecondAdNetwork::Load(ids.secondNetworkRewarded);
    ads::SecondAdNetwork::Load(ids.secondNetworkInterstitial);
}

void AdsController::OnShowFailure(const std::string& placement, const std::string& error) {
    (void)error;
    ReloadPlacement(placement);
}

void AdsController::OnShowComplete(const std::string& placement, bool completed) {
    // A show that was not completed earns no reward, but its placement is loaded again all the
    // same.
    if (placement == ids.secondNetworkRewarded && completed) RewardedSuccessAds();
    ReloadPlacement(placement);
}
