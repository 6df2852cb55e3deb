/*
 * Adds up frame time and lets a ShowAd call count one interstitial request only once the interval
 * has passed.
 */
#include "phone_ui/GoogleMobileAdsController2.h"

#include "engine/core/Time.h"

void GoogleMobileAdsController2::Awake() {
    if (!InstanceClone().Get()) InstanceClone() = this;
}

void GoogleMobileAdsController2::Update() { Timer += engine::Time::deltaTime(); }

void GoogleMobileAdsController2::ShowAd() {
    if (Timer < static_cast<float>(time_interval)) return;
    ++interstitialRequests;
    Timer = 0.0f;
}
