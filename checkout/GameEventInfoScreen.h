#pragma once
// GameEventInfoScreen: the phone app of the play-table event: format, daily
// cost, the fee per hour and the market categories it raises and lowers. It
// shows today's event, or the one chosen for tomorrow (changed marker). From
// here the event-setting screen opens; "keep" goes back to today's event and
// restores the fee today's format had when this screen opened.
#include "core/UIScreen.h"
#include "shop/StockItemDataAsset.h"

class GameEventSettingScreen;
class GameEventFeeScreen;

class GameEventInfoScreen : public UIScreen {
    ENGINE_COMPONENT(GameEventInfoScreen)

    engine::Ref<GameEventSettingScreen> settingScreen;
    engine::Ref<GameEventFeeScreen> feeScreen;  // opened by feeButton
    engine::Ref<engine::Button> feeButton;
    engine::Ref<engine::GameObject> currentMarker, changedMarker;
    engine::Ref<engine::Button> changeButton, keepButton, closeButton;
    engine::Ref<engine::Text> feeLabel, feeText, formatLabel, formatText, costText, risingText, fallingText;
    float feeAtOpen = 0.0f;

    void Awake() override;
    void Open() override;
    void Close() override;
    void OnChildClosed(UIScreen* childScreen) override;
    void Refresh();
    void OnPressChange();
    void OnPressKeepCurrent();
    void OnPressFee();
    // The format on display: the pending one when set and different.
    static EventFormat ShownFormat();

private:
    bool bound_ = false;
};

// The app with its setting screen under the phone's screen root, hidden.
GameEventInfoScreen* BuildGameEventInfoScreen(engine::Transform* parent);
