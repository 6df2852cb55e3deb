#pragma once
// CashCounter: a placed cash counter, the shop's checkout desk. It owns the
// queue of paying customers with its visible queue spots, the customer being
// served, the running total of the scanned goods, the payment (a card keyed
// on its terminal, or cash with change handed piece by piece from its
// drawer) and the booking of the sale. The player mans it by clicking it,
// or a hired worker does. It joins the shop-object registry when created
// and leaves it in OnDestroyed.
//
// Files: CashCounter.cpp (creation, entering and leaving, switches, moving),
// CashCounterQueue.cpp (queue spots), CashCounterCheckout.cpp (scanning,
// payment, finishing, new day, currency), CashCounterChange.cpp (change,
// cash buttons, the counter's own input while a payment is open).
//
// Money is base money. Sums run in whole units of the chosen currency
// (checkout/CheckoutMoney.h): totalAmount and changeGiven stay on the
// currency's base grid (1/100, 1/1000 for CNY, MYR, AUD).
//
// While the player mans the counter and a payment is open the player is
// locked for the screen, so the counter reads its own input then: a ray
// through the mouse pointer picks drawer slots (ScanCounter or AddChange
// gives, RemoveChange takes back, with the 0.15 s hold-repeat), DoneCounter
// finishes a cash payment (a card payment takes it as the keypad's Enter),
// ExitCounter leaves.
#include <vector>

#include "checkout/CashRegisterStorage.h"
#include "checkout/CashierState.h"
#include "core/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "shop/InteractableObject.h"
#include "shop/ItemType.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

struct CardData;
class CardTerminalKeypad;
class CashDrawerMoneySlot;
class CashRegisterScreen;
class CurrencyChangedEvent;
class Employee;
class NewDayStartedEvent;
class Shopper;

class CashCounter : public InteractableObject {
    ENGINE_COMPONENT(CashCounter)

    // --- points and objects of the template ------------------------------------
    engine::Ref<engine::Transform> playerStandPoint;  // where the player is put on entering
    engine::Ref<engine::Transform> queueStartPoint;   // pose of the first queue spot
    engine::Ref<engine::Transform> itemDropPoint;     // where the served customer lays its goods
    engine::Ref<engine::Transform> scannedItemPoint;  // where scanned goods fly to
    engine::Ref<engine::Transform> noteTrayPoint;     // its forward axis spaces the piles
    engine::Ref<engine::Transform> coinTrayPoint;
    engine::Ref<engine::Transform> registerScreenAnchor;
    engine::Ref<engine::Transform> cardTerminalAnchor;
    engine::Ref<engine::Transform> cardTerminalObject;  // terminal model lifted during card entry
    engine::Ref<engine::Transform> cardTerminalHandPose;
    engine::Ref<engine::Transform> cardTerminalLookTarget;
    engine::Ref<engine::Transform> drawerViewPoint;
    std::vector<engine::Ref<engine::Transform>> m_TradeCardStandLocList;
    engine::Vector3 savedTerminalPosition{0.0f, 0.0f, 0.0f};  // savedTerminalPose
    engine::Quaternion savedTerminalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> cardEntryObject;
    engine::Ref<engine::GameObject> servingMarker;
    engine::Ref<engine::GameObject> cashierPresentObject;
    engine::Ref<engine::GameObject> m_CounterClosedMesh;
    engine::Ref<engine::GameObject> m_NoTradingNoticeMesh;
    engine::Ref<engine::Animation> drawerAnimation;                // clips kDrawerOpenClip and kDrawerCloseClip
    std::vector<engine::Ref<engine::Transform>> queueSpotMarkers;  // the pool; its size limits the queue
    std::vector<engine::Ref<CashDrawerMoneySlot>> moneySlots;      // by slot index 0-9

    // --- state ----------------------------------------------------------------------
    bool isWorkerManning = false;
    bool isPlayerManning = false;
    bool isPaymentOpen = false;
    bool m_IsCustomerTradingCard = false;
    bool m_IsDisableCheckout = false;
    bool m_IsDisableTrading = false;
    int queueSpotCount = 0;
    std::vector<engine::Ref<engine::Transform>> queueSpots;  // queue order, 0 = front
    engine::Ref<Employee> assignedWorker;
    engine::Ref<Shopper> currentCustomer;
    std::vector<engine::Ref<Shopper>> queuedCustomers;
    engine::Ref<CashRegisterScreen> registerScreen;
    engine::Ref<CardTerminalKeypad> cardTerminal;
    CashierState checkoutState = CashierState::Idle;
    int largePieceCount = 0;   // change pieces worth 1 or more on the tray
    int smallPieceCount = 0;   // change pieces worth less than 1 on the tray
    float workerTimer = 0.0f;  // the worker automation's timer
    float workerScanSpeed = 1.5f;
    float totalAmount = 0.0f;
    float paidAmount = 0.0f;
    float changeGiven = 0.0f;
    bool isChangeCorrect = false;
    bool isTooMuchChange = false;
    bool isCardPayment = false;
    CurrencyType lastCurrency = CurrencyType::None;
    std::vector<int> giveCashList;  // slots handed through the on-screen cash buttons, in order

    // Held-button state of the counter's own input during a payment.
    bool isGiveHeld = false;
    bool isTakeHeld = false;
    float giveHoldTimer = 0.0f;
    float takeHoldTimer = 0.0f;
    engine::Ref<CashDrawerMoneySlot> aimedSlot;

    static constexpr const char* kDrawerOpenClip = "DrawerOpen";
    static constexpr const char* kDrawerCloseClip = "DrawerClose";
    static constexpr float kHoldRepeatInterval = 0.15f;

    // --- engine and interactable hooks -------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void StartMoving() override;
    void OnStartMoving() override;
    void BoxUp(bool holdBox) override;
    void OnDestroyed() override;
    // The player steps up to the counter (see the .cpp for the order).
    void OnMouseButtonUp() override;
    // Opens the cashier setting screen for this counter.
    void OnRightMouseButtonUp() override;
    // The player leaves the counter; a payment still open keeps its amounts
    // but gives the player's view and input back.
    void OnPressEsc() override;
    // Finishes the checkout when the change (or keyed amount) is right;
    // otherwise the player sees one warning and nothing changes.
    void OnPressSpaceBar() override;

    // --- called by the customer ---------------------------------------------------------
    // The next queue spot, or null when no place is free or no marker is left.
    engine::Transform* AddQueueSpot();
    void AddQueuedCustomer(Shopper* customer);
    void RemoveQueuedCustomer(Shopper* customer);
    // Every spot takes the pose of the one ahead, the front one goes, each
    // queued customer is told its new place.
    void AdvanceQueue();
    void RemoveLastQueueSpot();
    bool IsAtQueueStart(const engine::Vector3& customerTargetPos) const;
    bool IsFirstInQueue(const Shopper* customer) const;
    bool IsLastInQueue(const Shopper* customer) const;
    int GetQueueLength() const { return static_cast<int>(queueSpots.size()); }
    int GetQueueSpotCount() const { return queueSpotCount; }
    void ShowServingMarker(bool isShow);
    void SetCheckoutState(CashierState state);
    // Stores the customer; totalAmount and changeGiven become 0.
    void SetCurrentCustomer(Shopper* customer);
    void ScanItem(float value, ItemType itemType);
    void ScanCard(float value, const CardData& cardData);
    void SetCustomerPayment(bool isUseCard, float customerPaidAmount);
    // Opens the payment: the terminal for a card, the drawer for cash.
    void StartPayment();
    bool IsGivingChange() const { return checkoutState == CashierState::GivingChange; }

    // --- card trading place ------------------------------------------------------------
    bool HasTradeCardSpace() const { return !m_IsCustomerTradingCard; }
    // Null when the place is taken; else takes it and returns a random stand point.
    engine::Transform* GetTradeCardStandLoc();
    void CustomerFinishTradingCard() { m_IsCustomerTradingCard = false; }

    // --- workers -------------------------------------------------------------------------
    void AssignWorker(Employee* worker);
    void SetWorkerManning(Employee* worker);
    // Sends the manning or assigned worker away.
    void ReleaseWorker();
    Employee* GetAssignedWorker() const;
    bool IsWorkerManning() const { return isWorkerManning; }
    bool IsPlayerManning() const { return isPlayerManning; }

    // --- terminal, drawer and screen -------------------------------------------------------
    // The keyed amount in base money: charged when within 0.005 of the total.
    void EnterCardAmount(float value);
    // A change piece handed (or taken back): counts, sums, re-tests the change.
    void AddChangePiece(float value, bool isTakingBack);
    // Is the change right, too little or too much; the screen follows.
    void EvaluateChange();
    // Height of the count-th piece in a pile.
    engine::Vector3 GetPileOffset(bool isCoin, int count) const;
    // The on-screen cash button of slot idx.
    void OnCashButtonDone(int idx);
    // Takes back the last piece handed through the on-screen cash buttons.
    virtual void OnCashButtonCancel();
    bool CanAddChange(float value) const;

    // --- switches and save ---------------------------------------------------------------
    bool CanCheckout() const { return !m_IsDisableCheckout; }
    bool CanTradeCard() const { return !m_IsDisableTrading; }
    void SetCanCheckout(bool canCheckout);
    void SetCanTradeCard(bool canTrade);
    void OnCashierSettingDone();
    void LoadSaveData(const CashRegisterStorage& saveData);
    void EvaluateCheckoutTradingVisibility();

    // Clears the queue, the payment and the manning for a new day.
    void ResetForNewDay();

    // --- worker automation (CashCounterWorker.cpp) -------------------------------------
    // One frame of the checkout run by the manning worker at its pace: a scan
    // every scanActionTime / workerScanSpeed, every other step every
    // checkoutActionTime. Nothing without a live customer being served, and
    // nothing (the timer kept) while the worker talks to the player.
    void RunWorkerAutomation(float dt);
    // One step of the worker's change: the largest piece that does not exceed
    // what is still due; with too much on the tray, the largest piece back.
    void GiveNextChangePiece();
    // The first slot worth exactly `amount` hands one piece when the change
    // still required covers it (or when forced); true when one was handed.
    bool TryGiveDenomination(float changeRequired, float amount, bool forceGive);
    void PlayWorkerScanAnimation();

private:
    void OnNewDayStarted(const NewDayStartedEvent& evt);
    void OnCurrencyChanged(const CurrencyChangedEvent& evt);
    void RefreshCheckoutButtons();
    // The player's side of an open payment (lock, camera, terminal pose) on
    // entering, and its undoing on leaving mid-payment.
    void ApplyPlayerPaymentView();
    void UndoPlayerPaymentView();
    void SetSlotCollidersEnabled(bool isEnabled);
    void PlayDrawerClip(const char* clip);
    // The counter's own input while the player mans an open payment.
    void ReadPaymentInput();
    CashDrawerMoneySlot* PickSlotUnderPointer() const;
    bool AnyMoveKeyDown() const;
};
