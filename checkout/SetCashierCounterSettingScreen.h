#pragma once
// SetCashierCounterSettingScreen: the per-counter settings, reached by a
// right click on a cash counter: checkout and card trading on or off. Each
// press takes effect at once; closing the screen lets the counter send its
// worker away when checkout is now off. While open the player's walker and
// look are locked.
#include "core/UIScreen.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class CashCounter;

class SetCashierCounterSettingScreen : public UIScreen {
    ENGINE_COMPONENT(SetCashierCounterSettingScreen)

    void Awake() override;
    // Open sound, walker locked, player locked, then the base open.
    void Open() override;
    // Close sound, the counter's settings done, walker and player released,
    // then the base close.
    void Close() override;

    // Binds the screen to the counter and reads its two switches.
    void SetCashierCounter(CashCounter* cashCounter);
    void OnPressToggleCheckout();
    void OnPressToggleTrade();

    // The screen of the scene (the first found), or a bare one made for a
    // scene that has none.
    static SetCashierCounterSettingScreen* Instance();

    engine::Ref<engine::GameObject> m_CanCheckoutTick;
    engine::Ref<engine::GameObject> m_CanTradeTick;
    bool m_CanCheckout = true;
    bool m_CanTrade = true;
    engine::Ref<CashCounter> m_CurrentCashierCounter;
    engine::Ref<engine::Button> checkoutButton;
    engine::Ref<engine::Button> tradeButton;

private:
    void ShowTicks();
    bool bound_ = false;
};

// Builds the screen under the canvas (hidden until a counter opens it).
SetCashierCounterSettingScreen* BuildSetCashierCounterSettingScreen(engine::Transform* canvas);
