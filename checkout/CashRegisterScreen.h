#pragma once
// CashRegisterScreen: the screen beside a counter. While goods are scanned it
// lists them (one line per item type with its quantity, one line per card)
// with the running total; during a cash payment it shows paid, total, change
// due and change given, the given texts in readyColour once the change is
// right; during a card payment its card notice. It carries one on-screen
// cash button per drawer slot (OnCashButtonClick). The mouse wheel scrolls
// the list of every register screen: no scrolling up to 8 lines, 7.5 per
// further line, at most 240.
#include <map>
#include <string>
#include <vector>

#include "core/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "shop/ItemType.h"

namespace engine {
class Animation;
class Text;
class Transform;
}  // namespace engine

struct CardData;
class CashCounter;
class CheckoutLineEntry;
class CurrencyChangedEvent;
class FollowTarget;

class CashRegisterScreen : public engine::Component {
    ENGINE_COMPONENT(CashRegisterScreen)

    engine::Ref<FollowTarget> followTarget;
    engine::Ref<engine::GameObject> idleView;
    engine::Ref<engine::GameObject> cardPaymentObject;
    engine::Ref<engine::Text> totalTextCopy;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::Transform> scrollContent;
    engine::Template lineTemplate;  // builds an inactive line with its CheckoutLineEntry
    engine::Ref<engine::Transform> lineParent;
    std::vector<engine::Ref<CheckoutLineEntry>> lines;
    std::map<ItemType, int> itemCounts;
    std::vector<ItemType> lineItemTypes;  // None for a card line
    engine::Ref<engine::GameObject> cashPaymentView;
    engine::Ref<engine::GameObject> cashPaymentExtra;
    engine::Ref<engine::Animation> paymentAnimation;
    engine::Ref<engine::Text> paidText;
    engine::Ref<engine::Text> paymentTotalText;
    engine::Ref<engine::Text> changeDueText;
    engine::Ref<engine::Text> changeGivenText;
    engine::Ref<engine::Text> givingSummaryText;
    std::vector<engine::Ref<engine::Text>> cashButtonLabels;  // by slot index
    engine::Color readyColour{0.3f, 0.9f, 0.3f, 1.0f};
    engine::Color notReadyColour{0.95f, 0.35f, 0.3f, 1.0f};
    float scrollSpeed = 10.0f;
    float scrollCurrent = 0.0f;
    float scrollTarget = 0.0f;
    float scrollMin = 0.0f;
    float scrollMax = 5000.0f;
    float lastTotal = 0.0f;
    int lineCount = 0;
    engine::Ref<CashCounter> cashCounter;
    CurrencyType shownCurrency = CurrencyType::USD;

    static constexpr float kLineScroll = 7.5f;
    static constexpr float kMaxScroll = 240.0f;
    static constexpr int kUnscrolledLines = 8;
    static constexpr float kRelabelDelay = 0.01f;
    static constexpr float kLineHeight = 24.0f;  // list spacing of the lines, pixels

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void AddItemLine(float value, ItemType itemType, float totalItemCost);
    void AddCardLine(float value, const CardData& cardData, float totalItemCost);
    void ShowPayment(bool isChangeReady, float customerPaidAmount, float totalScannedItemCost,
                     float currentMoneyChangeValue);
    void ShowCashPaymentView();
    void ShowCardPaymentView();
    void ResetScreen();
    void SetCashierCounter(CashCounter* cashierCounter);
    void OnCashButtonClick(int idx);
    // The cash button labels from the counter's drawer slots.
    void RelabelCashButtons();

private:
    void OnCurrencyChanged(const CurrencyChangedEvent& evt);
    engine::Routine RelabelSoon();
    CheckoutLineEntry* NextLine();
    void ShowTotal(float totalItemCost);
};
