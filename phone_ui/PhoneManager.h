#pragma once
// PhoneManager: the player's phone. Opening raises the 3D phone model in
// front of the camera (1/3 s at raiseSpeed 3), puts the player into the
// phone state and opens the home screen; the home screen's buttons open the
// apps as its child screens.
//
// - ClosePhone is the back action: with an app open it closes the app and
//   leaves the phone up (canClose false while an app is open); otherwise it
//   lowers the phone and the player leaves the phone state. Both hide / show
//   the movement controls and the touch "Escape" button and the tutorial
//   panel as the phone goes up and down.
// - The phone opens only once the shop is named (the player controller
//   reads neither phone action before that).
// - Apps of other parts of the game that are not built have no screen: their
//   buttons stay hidden.
// - On GameLoadedEvent the bills screen fills its rows; on NewDayStartedEvent
//   after the first day it books the day's bills.
#include "core/NewSingleton.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
class UIScreen;
class PhoneHomeScreen;
class RestockAppScreen;
class RestockAltScreen;
class GameEventInfoScreen;
class CheckPriceScreen;
class BillsScreen;
class GameLoadedEvent;
class NewDayStartedEvent;

class PhoneManager : public NewSingleton<PhoneManager> {
    ENGINE_COMPONENT(PhoneManager)

    // --- designer values ------------------------------------------------------
    engine::Ref<engine::Transform> phoneModel;
    engine::Ref<engine::Transform> hiddenPoint;
    engine::Ref<engine::Transform> shownPoint;
    engine::Ref<PhoneHomeScreen> homeScreen;
    engine::Ref<RestockAppScreen> restockApp;
    engine::Ref<RestockAltScreen> restockAltApp;
    engine::Ref<UIScreen> furnitureShop;
    engine::Ref<UIScreen> expansionShop;
    engine::Ref<GameEventInfoScreen> eventInfoApp;
    engine::Ref<CheckPriceScreen> checkPriceApp;
    engine::Ref<UIScreen> hiringApp;
    engine::Ref<BillsScreen> billsApp;
    engine::Ref<UIScreen> reviewsApp;
    engine::Ref<UIScreen> styleView;
    // The phone's music screen; the day clock leaves the music alone while it is open.
    engine::Ref<UIScreen> musicView;

    // --- state ----------------------------------------------------------------
    bool isRaised = false;
    bool isOpeningApp = false;
    bool canClose = true;
    float raiseProgress = 0.0f;
    float raiseSpeed = 3.0f;

    static void OpenPhone();
    static void ClosePhone();
    static bool CanClose();
    static void SetCanClose(bool value);
    void HidePhone();
    void ShowPhone();
    // Opens the phone, waits 0.1 s and opens the play-event app.
    engine::Routine OpenPhoneThenEventApp();
    void SetBillDueBadge(bool isVisible);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGameLoaded(const GameLoadedEvent& evt);
    void OnNewDayStarted(const NewDayStartedEvent& evt);
};
