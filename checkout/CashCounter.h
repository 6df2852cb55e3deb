#pragma once
// CashCounter: a placed cash counter with its queue and its two cashier
// switches (checkout and card trading). This holds the state the registry,
// the player and the workers use; the checkout itself builds on it. It joins
// the shop-object registry when created and leaves it in OnDestroyed.
#include "checkout/CashRegisterStorage.h"
#include "engine/core/GameObject.h"
#include "shop/InteractableObject.h"
#include "shop/ShopObjectManager.h"

class Employee;
class Shopper;

class CashCounter : public InteractableObject {
    ENGINE_COMPONENT(CashCounter)

    void Awake() override { ShopObjectManager::AddCashCounter(this); }
    void OnDestroyed() override {
        if (IsDestroyHandled()) return;
        ShopObjectManager::RemoveCashCounter(this);
        InteractableObject::OnDestroyed();
    }

    // The player steps up to the counter (the player's counter state, the
    // movement controls and the on-screen "Escape" button hidden, the body
    // put at playerStandPoint); a manning worker is released.
    void OnMouseButtonUp() override;
    // Opens the cashier setting screen for this counter.
    void OnRightMouseButtonUp() override;
    // The player leaves the counter; the controls and "Escape" come back.
    void OnPressEsc() override;
    // Finishes the current checkout step.
    void OnPressSpaceBar() override;
    // Takes back the last change piece; ignored while a worker mans the counter.
    virtual void OnCashButtonCancel();

    bool CanCheckout() const { return !m_IsDisableCheckout; }
    bool CanTradeCard() const { return !m_IsDisableTrading; }
    bool HasTradeCardSpace() const { return !m_IsCustomerTradingCard; }
    int GetQueueLength() const { return queueSpotCount; }
    // Where a customer offering a card trade stands; the place is then held
    // for it until CustomerFinishTradingCard. Trading at the counter is not
    // built yet, so there is no stand point and nothing is held.
    engine::Transform* GetTradeCardStandLoc() { return nullptr; }
    void CustomerFinishTradingCard() { m_IsCustomerTradingCard = false; }

    void SetCanCheckout(bool canCheckout);
    void SetCanTradeCard(bool canTrade);
    // Switches from a saved record; the notice meshes follow.
    void LoadSaveData(const CashRegisterStorage& saveData);
    // The closed notice shows exactly while checkout is off, the no-trading
    // notice exactly while trading is off.
    void EvaluateCheckoutTradingVisibility();
    // Sends the manning or assigned worker away.
    void ReleaseWorker();

    bool isPlayerManned = false;
    bool isWorkerManned = false;
    engine::Ref<Employee> assignedWorker;
    int queuedCustomerCount = 0;
    int queueSpotCount = 0;
    engine::Ref<Shopper> currentCustomer;
    engine::Ref<engine::Transform> playerStandPoint;  // where the player stands to man the counter

    bool m_IsDisableCheckout = false;
    bool m_IsDisableTrading = false;
    bool m_IsCustomerTradingCard = false;
    engine::Ref<engine::GameObject> m_CounterClosedMesh;
    engine::Ref<engine::GameObject> m_NoTradingNoticeMesh;
};
