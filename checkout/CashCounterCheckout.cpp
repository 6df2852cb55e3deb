// The checkout at a cash counter: the served customer's steps, scanning,
// opening the payment, the keyed card amount, finishing and booking the
// sale, the player's side of an open payment, the new-day reset and the
// currency change.
#include <cmath>
#include <cstdlib>

#include "agents/Employee.h"
#include "agents/Shopper.h"
#include "checkout/AchievementManager.h"
#include "checkout/CardTerminalKeypad.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/CashRegisterScreen.h"
#include "checkout/CheckoutMoney.h"
#include "checkout/ScreenCanvasManager.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "core/WarningPopup.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"

namespace cm = checkout_money;

namespace {

void SetObjectActive(const engine::Ref<engine::GameObject>& ref, bool isActive) {
    if (engine::GameObject* g = ref.Get()) g->SetActive(isActive);
}

}  // namespace

// --- the customer's steps -------------------------------------------------------------------------

void CashCounter::ShowServingMarker(bool isShow) { SetObjectActive(servingMarker, isShow); }

// The state is stored first because RefreshCheckoutButtons reads it to choose the hints and
// buttons.
void CashCounter::SetCheckoutState(CashierState state) {
    checkoutState = state;
    RefreshCheckoutButtons();
}

// Starts a new bill. The paid amount and the kind of payment are not touched here; they come with
// SetCustomerPayment.
void CashCounter::SetCurrentCustomer(Shopper* customer) {
    currentCustomer = customer;
    totalAmount = 0.0f;
    changeGiven = 0.0f;
}

void CashCounter::ScanItem(float value, ItemType itemType) {
    // The sum is updated before the screen gets its line, so the total passed along already
    // includes this item.
    totalAmount = cm::AddShown(totalAmount, value);
    if (CashRegisterScreen* screen = registerScreen.Get()) screen->AddItemLine(value, itemType, totalAmount);
    if (isPlayerManning) AudioLoader::PlaySfx("SFX_CheckoutScan", 0.25f, 1.0f);
}

void CashCounter::ScanCard(float value, const CardData& cardData) {
    totalAmount = cm::AddShown(totalAmount, value);
    if (CashRegisterScreen* screen = registerScreen.Get()) screen->AddCardLine(value, cardData, totalAmount);
    if (isPlayerManning) AudioLoader::PlaySfx("SFX_CheckoutScan", 0.25f, 1.0f);
}

// Has to come before StartPayment, which chooses between terminal and drawer by isCardPayment and
// tests the change against paidAmount.
void CashCounter::SetCustomerPayment(bool isUseCard, float customerPaidAmount) {
    isCardPayment = isUseCard;
    paidAmount = customerPaidAmount;
}

// --- opening the payment ---------------------------------------------------------------------------

void CashCounter::StartPayment() {
    // Set first because EvaluateChange accepts no change while the payment is closed. A customer
    // who pays the exact sum in cash is then ready to finish at once, with no piece handed.
    isPaymentOpen = true;
    if (isCardPayment) {
        if (isPlayerManning) ApplyPlayerPaymentView();
        // Also called when a worker mans the counter, with false, so the terminal is told that the
        // player is not the one typing.
        if (CardTerminalKeypad* terminal = cardTerminal.Get()) terminal->SetActiveForPlayer(isPlayerManning);
        if (CashRegisterScreen* screen = registerScreen.Get()) screen->ShowCardPaymentView();
        return;
    }
    // Only a cash payment resets the piece counts. During a card payment they still hold the
    // values of the last cash payment, which OnPressSpaceBar allows for.
    largePieceCount = 0;
    smallPieceCount = 0;
    if (CashRegisterScreen* screen = registerScreen.Get()) screen->ShowCashPaymentView();
    PlayDrawerClip(kDrawerOpenClip);
    SetSlotCollidersEnabled(true);
    EvaluateChange();
    if (isPlayerManning) {
        AudioLoader::PlaySfx("SFX_CheckoutRegisterOpen", 0.6f, 1.0f);
        ApplyPlayerPaymentView();
    }
    // Slots are relabelled only when the currency differs from that of the last cash payment. Card
    // payments return earlier, so a change made in the meantime is picked up by the next cash
    // payment.
    if (lastCurrency != GameBuilder::currency) {
        lastCurrency = GameBuilder::currency;
        for (const engine::Ref<CashDrawerMoneySlot>& ref : moneySlots)
            if (CashDrawerMoneySlot* slot = ref.Get()) slot->RefreshDenomination();
    }
}

// Runs when a payment opens with the player at the counter and when the player returns to an open
// one. Each run needs its undoing, by UndoPlayerPaymentView or by finishing the payment, before
// the next.
void CashCounter::ApplyPlayerPaymentView() {
    PlayerController* player = PlayerController::Existing();
    if (isCardPayment) {
        if (player) {
            player->LockForScreen();
            player->ForceLookAt(cardTerminalLookTarget.Get(), 3.0f);
        }
        if (engine::Transform* terminal = cardTerminalObject.Get()) {
            // The resting pose has to be saved before the terminal moves to the hand. A second run
            // without an undo in between would save the hand pose as the resting one.
            savedTerminalPosition = terminal->position();
            savedTerminalRotation = terminal->rotation();
            if (const engine::Transform* hand = cardTerminalHandPose.Get()) {
                terminal->set_position(hand->position());
                terminal->set_rotation(hand->rotation());
            }
        }
        SetObjectActive(cardEntryObject, true);
        // The keypad takes keys again, showing the amount typed so far.
        if (CardTerminalKeypad* keypad = cardTerminal.Get()) keypad->SetActiveForPlayer(true);
        return;
    }
    if (player) {
        player->LockForScreen();
        player->MoveCameraTo(drawerViewPoint.Get());
    }
    // Brings the Done button back after a return, provided the state is already GivingChange. The
    // remove button comes back only if pieces handed through the on-screen buttons are still
    // listed.
    RefreshCheckoutButtons();
    if (!giveCashList.empty()) ScreenCanvasManager::SetRemoveChangeButtonVisible(true);
}

// Branches on isCardPayment, so it has to run before that flag is cleared. Typed digits and handed
// pieces survive, and ApplyPlayerPaymentView can show them again.
void CashCounter::UndoPlayerPaymentView() {
    if (PlayerController* player = PlayerController::Existing()) {
        player->UnlockAfterScreen();
        player->ReturnCameraToPlayer();
    }
    if (isCardPayment) {
        if (engine::Transform* terminal = cardTerminalObject.Get()) {
            terminal->set_position(savedTerminalPosition);
            terminal->set_rotation(savedTerminalRotation);
        }
        SetObjectActive(cardEntryObject, false);
        // Only the key reading stops. ResetEntry is not called, so the typed amount is still there
        // when the player comes back.
        if (CardTerminalKeypad* keypad = cardTerminal.Get()) keypad->isActive = false;
    }
    ScreenCanvasManager::SetDoneButtonVisible(false);
    ScreenCanvasManager::SetRemoveChangeButtonVisible(false);
}

// --- keyed card amount and finishing ------------------------------------------------------------------

void CashCounter::EnterCardAmount(float value) {
    // Only an open payment of a customer still here can be charged.
    if (!isPaymentOpen || !currentCustomer) return;
    if (value == 0.0f && isPlayerManning) WarningPopup::ShowWarning(WarningType::WrongCounterCardAmount);
    // Within 0.005 of the total, compared in thousandths.
    const long long keyed = std::llround(static_cast<double>(value) * 1000.0);
    // Both amounts are rounded to whole thousandths, which takes float noise out of the
    // comparison. With a total of 12.34 (12340), a keyed 12.34 differs by 0 and passes, while
    // 12.35 (12350) differs by 10 and is refused.
    const long long total = std::llround(static_cast<double>(totalAmount) * 1000.0);
    if (std::llabs(keyed - total) <= 5) {
        // The keyed amount, not the total, becomes the paid amount, and with no change it is
        // exactly what OnPressSpaceBar books.
        paidAmount = value;
        isChangeCorrect = true;
        changeGiven = 0.0f;
    } else {
        // Clears any earlier result, so the call below refuses the amount instead of finishing the
        // sale.
        isChangeCorrect = false;
    }
    // Called for a right and a wrong amount alike: it books the first and warns the player about
    // the second.
    OnPressSpaceBar();
}

void CashCounter::OnPressSpaceBar() {
    // Nothing to finish without an open payment of a customer still here.
    if (!isPaymentOpen || !currentCustomer) return;
    // A refusal leaves the payment open with its amounts, so the change can be corrected and tried
    // again. Only the player gets a warning; a worker's attempt fails silently.
    if (!isChangeCorrect) {
        if (isPlayerManning) {
            if (isCardPayment)
                WarningPopup::ShowWarning(WarningType::WrongCounterCardAmount);
            else if (isTooMuchChange)
                WarningPopup::ShowWarning(WarningType::TooMuchCounterChangeAmount);
            else
                WarningPopup::ShowWarning(WarningType::WrongCounterChangeAmount);
        }
        return;
    }
    // Cleared before anything is booked. The payment counts as open until the end of this method,
    // so this flag is what keeps a second call in between from booking the sale again.
    isChangeCorrect = false;
    // What is booked is the money kept, not the bill. With a bill of 17.50, 20 paid and 3 handed
    // back, the sale brings 17. With a bill of 0.50, 1 paid and 2 handed back, net is -1 and is
    // booked as money spent.
    const float net = cm::FromShownUnits(cm::ShownUnits(paidAmount) - cm::ShownUnits(changeGiven));
    if (net > 0.0f) {
        EventBus::Raise<AddCoinEvent>(net, false);
    } else if (net < 0.0f) {
        // Too much change (within the accepted 2) costs the shop.
        EventBus::Raise<MoneySpentEvent>(-net, false);
        // Costs are kept as negative numbers in the reports, so the negative net is added as it
        // is.
        GameState::TodayReport.purchaseCosts += net;
        GameState::LifetimeReport.purchaseCosts += net;
    }
    // The sums may be cleared only now that net has been worked out from them.
    changeGiven = 0.0f;
    totalAmount = 0.0f;
    paidAmount = 0.0f;
    // The small piece count may be left over from an earlier cash payment, so a card customer is
    // always given 0.
    const int coinAmount = isCardPayment ? 0 : smallPieceCount;
    if (Shopper* customer = currentCustomer.Get()) customer->OnChangeGiven(coinAmount);

    if (isCardPayment) {
        // The saved pose is valid only if the player's view was applied. With a worker at the
        // counter the terminal was never lifted, and writing the pose back could move it to a
        // stale place.
        if (isPlayerManning) {
            if (PlayerController* player = PlayerController::Existing()) player->UnlockAfterScreen();
            if (engine::Transform* terminal = cardTerminalObject.Get()) {
                terminal->set_position(savedTerminalPosition);
                terminal->set_rotation(savedTerminalRotation);
            }
            SetObjectActive(cardEntryObject, false);
        }
        // Done for a worker's checkout as well, so the next card payment starts from an empty
        // entry.
        if (CardTerminalKeypad* keypad = cardTerminal.Get()) keypad->ResetEntry();
        if (CashRegisterScreen* screen = registerScreen.Get()) screen->ResetScreen();
    } else {
        PlayDrawerClip(kDrawerCloseClip);
        if (CashRegisterScreen* screen = registerScreen.Get()) screen->ResetScreen();
        if (isPlayerManning) {
            AudioLoader::PlaySfx("SFX_CheckoutRegisterOpen", 0.6f, 1.0f);
            giveCashList.clear();
            ScreenCanvasManager::SetRemoveChangeButtonVisible(false);
            ScreenCanvasManager::SetDoneButtonVisible(false);
            if (PlayerController* player = PlayerController::Existing()) {
                player->UnlockAfterScreen();
                player->ReturnCameraToPlayer();
            }
        }
        SetSlotCollidersEnabled(false);
    }
    for (const engine::Ref<CashDrawerMoneySlot>& ref : moneySlots)
        if (CashDrawerMoneySlot* slot = ref.Get()) slot->ResetPieces();

    // Sales finished by a worker count neither for the reports' checkouts nor for the tutorial or
    // the achievement.
    if (isPlayerManning) {
        AudioLoader::PlaySfx("SFX_CheckoutDone", 0.6f, 1.0f);
        TutorialManager::AddTaskProgress(TutorialTaskCondition::CheckoutCustomer, 1.0f);
        PlayerController::RefreshHints();
        GameState::TodayReport.checkouts += 1;
        GameState::LifetimeReport.checkouts += 1;
        // Checked after the increment, so the sale just finished is included.
        AchievementManager::CheckCheckoutCount(GameState::LifetimeReport.checkouts);
    }
    // A worker given another task during a checkout is let go only here, once the customer has
    // been served.
    if (const Employee* worker = assignedWorker.Get();
        worker && isWorkerManning && worker->task != WorkerTask::ManCounter)
        ReleaseWorker();
    // From here on Update no longer reads payment input, and both EnterCardAmount and
    // OnPressSpaceBar return at once.
    isPaymentOpen = false;
}

void CashCounter::RefreshCheckoutButtons() {
    // Hints and buttons belong to the player's screen, so the state changes of a worker's checkout
    // do not touch them.
    if (!isPlayerManning) return;
    switch (checkoutState) {
        case CashierState::GivingChange:
            PlayerController::ClearHints();
            // A card payment gets no Done button here, since it is finished by Enter on the
            // keypad.
            if (!isCardPayment) ScreenCanvasManager::SetDoneButtonVisible(true);
            break;
        case CashierState::TakingCash: PlayerController::ClearHints(); break;
        default: PlayerController::RefreshHints(); break;
    }
}

// --- drawer -----------------------------------------------------------------------------------------

void CashCounter::SetSlotCollidersEnabled(bool isEnabled) {
    for (const engine::Ref<CashDrawerMoneySlot>& ref : moneySlots)
        if (CashDrawerMoneySlot* slot = ref.Get()) slot->SetColliderEnabled(isEnabled);
}

void CashCounter::PlayDrawerClip(const char* clip) {
    // The animation is optional: without one the payment runs the same, only the drawer does not
    // move.
    if (engine::Animation* animation = drawerAnimation.Get()) animation->Play(clip);
}

// --- new day and currency ---------------------------------------------------------------------------

void CashCounter::OnNewDayStarted(const NewDayStartedEvent&) { ResetForNewDay(); }

// The order matters. The open payment is undone first, while isPlayerManning and isCardPayment
// still tell whose payment it was and of which kind; the flags are cleared towards the end.
void CashCounter::ResetForNewDay() {
    for (const engine::Ref<engine::Transform>& ref : queueSpotMarkers)
        if (engine::Transform* marker = ref.Get()) marker->gameObject().SetActive(false);
    if (isPaymentOpen) {
        // A day may end with a queue: a payment still open is closed without
        // booking, and the player's side of it is undone.
        if (isPlayerManning) UndoPlayerPaymentView();
        if (isCardPayment) {
            if (CardTerminalKeypad* keypad = cardTerminal.Get()) keypad->ResetEntry();
        } else {
            PlayDrawerClip(kDrawerCloseClip);
        }
        for (const engine::Ref<CashDrawerMoneySlot>& ref : moneySlots)
            if (CashDrawerMoneySlot* slot = ref.Get()) slot->ResetPieces();
        SetSlotCollidersEnabled(false);
    }
    giveCashList.clear();
    queuedCustomers.clear();
    checkoutState = CashierState::Idle;
    // Runs after the state became Idle but before isPlayerManning is cleared, so a player at the
    // counter gets the normal hints back.
    RefreshCheckoutButtons();
    if (CashRegisterScreen* screen = registerScreen.Get()) screen->ResetScreen();
    totalAmount = 0.0f;
    paidAmount = 0.0f;
    changeGiven = 0.0f;
    // The worker is only forgotten here. Unlike ReleaseWorker, this does not call
    // ReleaseFromCounter on it.
    assignedWorker.Reset();
    currentCustomer.Reset();
    SetObjectActive(servingMarker, false);
    workerTimer = 0.0f;
    isCardPayment = false;
    isWorkerManning = false;
    isPlayerManning = false;
    isPaymentOpen = false;
    isChangeCorrect = false;
    queueSpots.clear();
    queueSpotCount = 0;
    SetObjectActive(cashierPresentObject, false);
    // The customers are despawned with the day, a trading one too.
    m_IsCustomerTradingCard = false;
}

void CashCounter::OnCurrencyChanged(const CurrencyChangedEvent&) {
    // A card payment has no change on the tray, so there is nothing to count again.
    if (isCardPayment) return;
    // The pieces handed belong to the old currency, so the change starts again from nothing. The
    // bill and the paid amount stay, as they are in base money. With no payment open,
    // EvaluateChange just clears its two flags and updates the screen.
    largePieceCount = 0;
    smallPieceCount = 0;
    changeGiven = 0.0f;
    EvaluateChange();
}
