// Creation and removal, the player entering and leaving, the workers, the
// switches, moving and boxing of a cash counter.
#include "checkout/CashCounter.h"

#include "agents/Employee.h"
#include "checkout/CardTerminalKeypad.h"
#include "checkout/CashRegisterScreen.h"
#include "checkout/CounterScreenSpawner.h"
#include "checkout/SetCashierCounterSettingScreen.h"
#include "core/EventBus.h"
#include "core/WarningPopup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Random.h"
#include "phone_ui/TutorialManager.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"
#include "shop/ShopObjectManager.h"

namespace {

// Without a touch button named "Escape" this does nothing, so entering and leaving the counter
// work without one.
void SetEscapeButtonVisible(bool isVisible) {
    if (engine::TouchButton* escape = engine::TouchControls::FindButton("Escape")) escape->SetVisible(isVisible);
}

// A reference that gives no object is skipped, so markers and signs missing from a template need
// no check at the call sites.
void SetObjectActive(const engine::Ref<engine::GameObject>& ref, bool isActive) {
    if (engine::GameObject* g = ref.Get()) g->SetActive(isActive);
}

}  // namespace

// --- creation and removal --------------------------------------------------------------------

void CashCounter::Awake() {
    InteractableObject::Awake();
    ShopObjectManager::AddCashCounter(this);
    SetObjectActive(servingMarker, false);
    // Screens made from a spawner's templates; a scene without a spawner
    // (tests of the registry, the layout) keeps a counter without screens.
    if (!registerScreen)
        if (CashRegisterScreen* screen = CounterScreenSpawner::SpawnRegisterScreen(registerScreenAnchor.Get())) {
            // The counter and the screen are linked in both directions before the screen is
            // activated, so it never goes live through this path without its counter.
            registerScreen = screen;
            screen->SetCashierCounter(this);
            screen->gameObject().SetActive(true);
        }
    // A terminal that is already set is kept. Spawning another would overwrite the reference
    // through which OnDestroyed finds the terminal to destroy.
    if (!cardTerminal)
        if (CardTerminalKeypad* terminal = CounterScreenSpawner::SpawnCardTerminal(cardTerminalAnchor.Get())) {
            cardTerminal = terminal;
            terminal->SetCashierCounter(this);
            terminal->gameObject().SetActive(true);
        }
}

// Each listener added here needs its twin in OnDisable, naming the same event and method. While
// the counter is disabled, neither event reaches it through the bus.
void CashCounter::OnEnable() {
    EventBus::AddListener(EventDelegate<NewDayStartedEvent>(this, &CashCounter::OnNewDayStarted));
    EventBus::AddListener(EventDelegate<CurrencyChangedEvent>(this, &CashCounter::OnCurrencyChanged));
}

void CashCounter::OnDisable() {
    EventBus::RemoveListener(EventDelegate<NewDayStartedEvent>(this, &CashCounter::OnNewDayStarted));
    EventBus::RemoveListener(EventDelegate<CurrencyChangedEvent>(this, &CashCounter::OnCurrencyChanged));
}

void CashCounter::OnDestroyed() {
    // A call made after the destruction has been handled stops here, so the counter leaves the
    // registry and destroys its screens once.
    if (IsDestroyHandled()) return;
    ShopObjectManager::RemoveCashCounter(this);
    if (CashRegisterScreen* screen = registerScreen.Get()) engine::Destroy(&screen->gameObject());
    if (CardTerminalKeypad* terminal = cardTerminal.Get()) engine::Destroy(&terminal->gameObject());
    registerScreen.Reset();
    cardTerminal.Reset();
    InteractableObject::OnDestroyed();
}

// --- moving and boxing ---------------------------------------------------------------------------

void CashCounter::StartMoving() {
    // One occupied queue spot is enough to refuse. The test comes before the base call, so a
    // refused move shows the warning and changes nothing else.
    if (!queueSpots.empty()) {
        WarningPopup::ShowWarning(WarningType::CannotMoveCounterCustomerInQueue);
        return;
    }
    InteractableObject::StartMoving();
}

void CashCounter::OnStartMoving() {
    InteractableObject::OnStartMoving();
    // Undoes the hiding done by BoxUp, so a counter that is being placed again shows its screen
    // and terminal.
    if (CashRegisterScreen* screen = registerScreen.Get()) screen->gameObject().SetActive(true);
    if (CardTerminalKeypad* terminal = cardTerminal.Get()) terminal->gameObject().SetActive(true);
    ReleaseWorker();
}

void CashCounter::BoxUp(bool holdBox) {
    InteractableObject::BoxUp(holdBox);
    if (CashRegisterScreen* screen = registerScreen.Get()) screen->gameObject().SetActive(false);
    if (CardTerminalKeypad* terminal = cardTerminal.Get()) terminal->gameObject().SetActive(false);
}

// --- the player ------------------------------------------------------------------------------------

void CashCounter::OnMouseButtonUp() {
    if (PlayerController* player = PlayerController::Existing()) {
        player->EnterCashCounter(this);
        InputManager::HideMovementControls(true);
        SetEscapeButtonVisible(false);
    }
    OnRaycastEnded();
    if (engine::Transform* stand = playerStandPoint.Get()) PlayerController::TeleportTo(stand->position());
    // Has to be true before RefreshCheckoutButtons below, which returns at once while the player
    // is not manning.
    isPlayerManning = true;
    // The order matters: ReleaseWorker switches cashierPresentObject off, so that object is
    // switched on only afterwards, now standing for the player. ReleaseWorker also returns early
    // when no worker is assigned, which is why isWorkerManning is cleared separately on the next
    // line.
    ReleaseWorker();
    isWorkerManning = false;
    SetObjectActive(cashierPresentObject, true);
    RefreshCheckoutButtons();
    TutorialManager::AddTaskProgress(TutorialTaskCondition::InteractCashierCounter, 1.0f);
    // Coming back to an open payment gives the player its side again; the
    // pieces handed and the amount keyed so far stay.
    if (isPaymentOpen) ApplyPlayerPaymentView();
}

void CashCounter::OnRightMouseButtonUp() {
    if (PlayerController* player = PlayerController::Existing()) {
        player->OpenCashierSettingScreen(this);
        return;
    }
    // Without a player, the setting screen is pointed at this counter and opened directly. The
    // counter is set first, so the screen opens with the right one.
    if (SetCashierCounterSettingScreen* screen = SetCashierCounterSettingScreen::Instance()) {
        screen->SetCashierCounter(this);
        screen->Open();
    }
}

// Besides a direct call, Update comes here on a movement key and ReadPaymentInput on the exit
// action. The total, the change handed and giveCashList are left alone, so OnMouseButtonUp can
// resume the same payment.
void CashCounter::OnPressEsc() {
    // A payment left open gives the view and input back first, while the
    // counter still knows the player mans it.
    if (isPlayerManning && isPaymentOpen) UndoPlayerPaymentView();
    PlayerController* player = PlayerController::Existing();
    // The player may be at another counter or at none; then its state, the movement controls and
    // the escape button are not touched.
    if (player && player->counter.Get() == this) {
        player->LeaveCashCounter();
        InputManager::HideMovementControls(false);
        SetEscapeButtonVisible(true);
    }
    isPlayerManning = false;
    // Dropping the hold state means a button held while leaving does not go on handing pieces
    // after a return: a new press is needed to start it.
    isGiveHeld = isTakeHeld = false;
    giveHoldTimer = takeHoldTimer = 0.0f;
    SetObjectActive(cashierPresentObject, false);
}

// --- workers ---------------------------------------------------------------------------------------

void CashCounter::AssignWorker(Employee* worker) {
    assignedWorker = worker;
    // A null worker also ends the manning. A real one is only recorded here; the manning starts
    // with SetWorkerManning.
    if (!worker) {
        isWorkerManning = false;
        SetObjectActive(cashierPresentObject, false);
    }
}

void CashCounter::SetWorkerManning(Employee* worker) {
    // Null keeps the worker assigned earlier and still marks the counter as manned.
    if (worker) assignedWorker = worker;
    isWorkerManning = true;
    SetObjectActive(cashierPresentObject, true);
}

// With no worker assigned nothing changes, not even isWorkerManning. Otherwise the flag falls
// before the worker is told, and the reference is dropped last, so GetAssignedWorker still returns
// the worker during ReleaseFromCounter.
void CashCounter::ReleaseWorker() {
    Employee* worker = assignedWorker.Get();
    if (!worker) return;
    isWorkerManning = false;
    worker->ReleaseFromCounter();
    assignedWorker.Reset();
    SetObjectActive(cashierPresentObject, false);
}

Employee* CashCounter::GetAssignedWorker() const { return assignedWorker.Get(); }

// --- card trading place ------------------------------------------------------------------------------

engine::Transform* CashCounter::GetTradeCardStandLoc() {
    // The place is claimed only when there is a stand point to choose from. The claim lasts until
    // CustomerFinishTradingCard or ResetForNewDay frees it.
    if (m_IsCustomerTradingCard || m_TradeCardStandLocList.empty()) return nullptr;
    m_IsCustomerTradingCard = true;
    // The index relies on the upper bound being exclusive: with three stand points the pick is 0,
    // 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(m_TradeCardStandLocList.size()));
    return m_TradeCardStandLocList[size_t(pick)].Get();
}

// --- switches -----------------------------------------------------------------------------------------

void CashCounter::SetCanCheckout(bool canCheckout) {
    // The switch is stored inverted, as in the save data. A worker at the counter stays for now;
    // OnCashierSettingDone sends it away if checkout is still off then.
    m_IsDisableCheckout = !canCheckout;
    EvaluateCheckoutTradingVisibility();
}

void CashCounter::SetCanTradeCard(bool canTrade) {
    m_IsDisableTrading = !canTrade;
    EvaluateCheckoutTradingVisibility();
}

void CashCounter::OnCashierSettingDone() {
    if (!CanCheckout()) ReleaseWorker();
}

void CashCounter::LoadSaveData(const CashRegisterStorage& saveData) {
    m_IsDisableCheckout = saveData.unPay;
    m_IsDisableTrading = saveData.unDeal;
    EvaluateCheckoutTradingVisibility();
}

void CashCounter::EvaluateCheckoutTradingVisibility() {
    SetObjectActive(m_CounterClosedMesh, m_IsDisableCheckout);
    SetObjectActive(m_NoTradingNoticeMesh, m_IsDisableTrading);
}
