/*
 * Keeps the scan list, the payment figures and the scroll position of a register screen in step
 * with the calls made on it. AddItemLine and AddCardLine take line objects from a pool through
 * NextLine, and ResetScreen hides those objects for reuse. Some state must move together:
 * lineCount is the number of lines in use, lineItemTypes has one entry per used line, and
 * itemCounts holds the quantity per item type. Update eases the list towards scrollTarget within
 * the limit the add methods set. A currency change redraws the total and the used lines at once,
 * and the button labels after a short wait.
 */
#include "checkout/CashRegisterScreen.h"

#include <algorithm>

#include "cards/CardData.h"
#include "cards/MonsterData.h"
#include "checkout/CashCounter.h"
#include "checkout/CashDrawerMoneySlot.h"
#include "checkout/CheckoutLineEntry.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "engine/anim/Animation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"
#include "player/SwipeInput.h"
#include "shop/GameDataCatalog.h"

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

}  // namespace

// Starting from the cleared state also replaces the default scrollMax of 5000 with 0, so an empty
// list does not scroll.
void CashRegisterScreen::Awake() { ResetScreen(); }

void CashRegisterScreen::OnEnable() {
    EventBus::AddListener(EventDelegate<CurrencyChangedEvent>(this, &CashRegisterScreen::OnCurrencyChanged));
}

void CashRegisterScreen::OnDisable() {
    // The delegate is built anew from the same object and method as in OnEnable; the two must keep
    // naming the same method for the pair to match.
    EventBus::RemoveListener(EventDelegate<CurrencyChangedEvent>(this, &CashRegisterScreen::OnCurrencyChanged));
}

// --- lines -----------------------------------------------------------------------------------------

CheckoutLineEntry* CashRegisterScreen::NextLine() {
    // The pool grows only when every pooled line is in use. It is not cut down by ResetScreen, so
    // later customers reuse the lines of earlier ones. lineCount is left to the caller to raise.
    if (lineCount >= static_cast<int>(lines.size())) {
        if (!lineTemplate.valid()) {
            engine::Log::Errorf("CashRegisterScreen '{}': lineTemplate is not set", gameObject().name());
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(lineTemplate, lineParent.Get());
        // Lines stack down from the top of the list, one line height apart.
        if (copy)
            if (auto* rect = copy->GetComponent<engine::RectTransform>())
                rect->set_anchoredPosition({0.0f, -kLineHeight * static_cast<float>(lines.size())});
        // A failed copy still takes a slot as an empty reference, so pool indexes stay equal to
        // line indexes. The position above relies on size() being read before this append: the
        // third line gets -24 * 2 = -48.
        lines.emplace_back(copy ? copy->GetComponent<CheckoutLineEntry>() : nullptr);
    }
    CheckoutLineEntry* line = lines[size_t(lineCount)].Get();
    if (line) line->gameObject().SetActive(true);
    return line;
}

void CashRegisterScreen::ShowTotal(float totalItemCost) {
    // Kept as a number so that OnCurrencyChanged can format the same total again in the new
    // currency.
    lastTotal = totalItemCost;
    SetText(totalText, Money(totalItemCost));
    SetText(totalTextCopy, Money(totalItemCost));
}

void CashRegisterScreen::AddItemLine(float value, ItemType itemType, float totalItemCost) {
    if (itemType == ItemType::None) return;
    if (auto it = itemCounts.find(itemType); it != itemCounts.end()) {
        it->second += 1;
        const auto at = std::find(lineItemTypes.begin(), lineItemTypes.end(), itemType) - lineItemTypes.begin();
        if (at < static_cast<long>(lines.size()))
            if (CheckoutLineEntry* line = lines[size_t(at)].Get()) line->SetQuantity(it->second, value);
    } else {
        itemCounts[itemType] = 1;
        lineItemTypes.push_back(itemType);
        if (CheckoutLineEntry* line = NextLine())
            line->SetLine(GameDataCatalog::GetItemData(itemType).GetLocalizedName(), value);
        lineCount += 1;
        // Example: 10 lines give (10 - 8) * 7.5 = 15, fewer than 9 give 0, and the cap of 240 is
        // reached at 40 lines.
        scrollMax = std::clamp((lineCount - kUnscrolledLines) * kLineScroll, 0.0f, kMaxScroll);
    }
    ShowTotal(totalItemCost);
}

void CashRegisterScreen::AddCardLine(float value, const CardData& cardData, float totalItemCost) {
    if (cardData.monsterType == MonsterType::None) return;
    if (CheckoutLineEntry* line = NextLine()) {
        const MonsterData* monster = GameDataCatalog::GetMonsterData(cardData.monsterType);
        const std::string monsterName = monster ? monster->GetName() : std::string();
        line->SetLine(monsterName + " - " + GameState::GetCardDisplayName(cardData, true), value);
    }
    // Counted even when NextLine gave nothing, so that lineCount and lineItemTypes keep the same
    // length.
    lineCount += 1;
    scrollMax = std::clamp((lineCount - kUnscrolledLines) * kLineScroll, 0.0f, kMaxScroll);
    // The placeholder keeps later items at their right index. It is never found by a search,
    // because AddItemLine turns None away first. Equal cards therefore get a line each.
    lineItemTypes.push_back(ItemType::None);
    ShowTotal(totalItemCost);
}

// --- payment -----------------------------------------------------------------------------------------

void CashRegisterScreen::ShowPayment(bool isChangeReady, float customerPaidAmount, float totalScannedItemCost,
                                     float currentMoneyChangeValue) {
    // Paid 20 against a total of 13.50 gives 6.50 due. Whether the change is right is not worked
    // out here; the caller decides it with isChangeReady, which only picks the colour.
    const float due = customerPaidAmount - totalScannedItemCost;
    SetText(paidText, Money(customerPaidAmount));
    SetText(paymentTotalText, Money(totalScannedItemCost));
    SetText(changeDueText, Money(due));
    SetText(changeGivenText, Money(currentMoneyChangeValue));
    // The colour tag keeps the second line white, while the first takes the ready or not-ready
    // colour set on the whole text below.
    SetText(givingSummaryText, engine::Localization::Get("Giving") + ":" + Money(currentMoneyChangeValue) +
                                   "\n<color=white>" + engine::Localization::Get("Change") + ":" + Money(due));
    const engine::Color colour = isChangeReady ? readyColour : notReadyColour;
    if (engine::Text* t = changeGivenText.Get()) t->set_color(colour);
    if (engine::Text* t = givingSummaryText.Get()) t->set_color(colour);
}

void CashRegisterScreen::ShowCashPaymentView() {
    SetShown(idleView, false);
    SetShown(cashPaymentView, true);
    if (engine::Animation* animation = paymentAnimation.Get()) animation->gameObject().SetActive(true);
    SetShown(cashPaymentExtra, true);
}

// Leaves the idle view as it is, unlike the cash view, which replaces it.
void CashRegisterScreen::ShowCardPaymentView() { SetShown(cardPaymentObject, true); }

void CashRegisterScreen::ResetScreen() {
    SetShown(idleView, true);
    SetShown(cashPaymentView, false);
    SetShown(cardPaymentObject, false);
    if (engine::Animation* animation = paymentAnimation.Get()) animation->gameObject().SetActive(false);
    SetShown(cashPaymentExtra, false);
    lastTotal = 0.0f;
    for (const engine::Ref<engine::Text>* t :
         {&totalText, &totalTextCopy, &paidText, &paymentTotalText, &changeDueText, &changeGivenText})
        SetText(*t, Money(0.0f));
    // Also fills the giving summary, which the loop above leaves out, and puts the given texts
    // back to notReadyColour.
    ShowPayment(false, 0.0f, 0.0f, 0.0f);
    lineItemTypes.clear();
    itemCounts.clear();
    for (const engine::Ref<CheckoutLineEntry>& ref : lines)
        if (CheckoutLineEntry* line = ref.Get()) line->gameObject().SetActive(false);
    lineCount = 0;
    // With the limit at 0, the next Update clamps scrollTarget back to scrollMin.
    scrollMax = 0.0f;
    if (engine::Transform* content = scrollContent.Get()) content->set_localPosition({0.0f, 0.0f, 0.0f});
}

// --- cash buttons and currency ----------------------------------------------------------------------------

void CashRegisterScreen::OnCashButtonClick(int idx) {
    if (CashCounter* counter = cashCounter.Get()) counter->OnCashButtonDone(idx);
}

void CashRegisterScreen::RelabelCashButtons() {
    const CashCounter* counter = cashCounter.Get();
    if (!counter) return;
    // Stops at the shorter of the two lists; a label whose slot is empty keeps its old text.
    for (size_t i = 0; i < cashButtonLabels.size() && i < counter->moneySlots.size(); ++i)
        if (const CashDrawerMoneySlot* slot = counter->moneySlots[i].Get())
            SetText(cashButtonLabels[i], FormatUtility::FormatMoney(slot->pieceValue, false, true, true, "F0"));
}

void CashRegisterScreen::OnCurrencyChanged(const CurrencyChangedEvent&) {
    // Events that leave the currency unchanged end here, so they start no routine and redraw
    // nothing.
    if (GameBuilder::currency == shownCurrency) return;
    shownCurrency = GameBuilder::currency;
    // The drawer slots take the new values on the same event; the labels
    // follow a moment later.
    StartRoutine(RelabelSoon());
    ShowTotal(lastTotal);
    // Both bounds are needed: lines past lineCount are hidden leftovers, and lineCount can exceed
    // the pool when lines could not be built.
    for (int i = 0; i < lineCount && i < static_cast<int>(lines.size()); ++i)
        if (CheckoutLineEntry* line = lines[size_t(i)].Get()) line->RefreshMoneyTexts();
}

engine::Routine CashRegisterScreen::RelabelSoon() {
    co_await engine::Wait(kRelabelDelay);
    RelabelCashButtons();
}

// --- scrolling ------------------------------------------------------------------------------------------

void CashRegisterScreen::Update() {
    // Wheel up gives a positive y and lowers the target; one unit moves it by scrollSpeed. The
    // inner max keeps the upper bound from falling below scrollMin, which std::clamp requires.
    scrollTarget = std::clamp(scrollTarget - engine::Input::mouseScrollDelta().y * scrollSpeed, scrollMin,
                              std::max(scrollMin, scrollMax));
    float smoothing = 5.0f;
    if (const SwipeInput* swipe = SwipeInput::MainIns.Get()) smoothing = swipe->smoothingSpeed;
    // Moves a share of the remaining distance per frame: 0.02 s at smoothing 5 covers a tenth of
    // it. The clamp to 1 stops a long frame from overshooting the target.
    scrollCurrent += (scrollTarget - scrollCurrent) * std::clamp(engine::Time::deltaTime() * smoothing, 0.0f, 1.0f);
    if (engine::Transform* content = scrollContent.Get()) content->set_localPosition({0.0f, scrollCurrent, 0.0f});
}

// Until a counter is set, button clicks and RelabelCashButtons do nothing. Setting one does not
// refresh the labels; that takes a call to RelabelCashButtons.
void CashRegisterScreen::SetCashierCounter(CashCounter* cashierCounter) { cashCounter = cashierCounter; }
