#pragma once
// The advertising controller: shows a full-screen interstitial at paced
// moments. Screens call ShowAd when they open; at most one ad is asked for per
// 120 s of game time, the first one 98 s after the controller is created.
#include "core/NewSingleton.h"

class GoogleMobileAdsController2 : public NewSingleton<GoogleMobileAdsController2> {
    ENGINE_COMPONENT(GoogleMobileAdsController2)

    static constexpr int time_interval = 120;

    // The controller in the scene, or null: callers skip ShowAd without one.
    static GoogleMobileAdsController2* Existing() { return InstanceClone().Get(); }

    // Returns at once. Below the interval nothing changes; otherwise one
    // interstitial is asked for and the pacing timer restarts.
    void ShowAd();

    void Awake() override;
    void Update() override;

    float Timer = 22.0f;  // pacing timer, scaled game time
    int interstitialRequests = 0;
};

using AdsController = GoogleMobileAdsController2;
