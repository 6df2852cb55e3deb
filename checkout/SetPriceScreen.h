#pragma once
// SetPriceScreen: where the player enters a selling price, for an item type
// (from a shelf label), one card (a card slot's tag) or the cards of a card
// shelf, one card per page.
//
// - Opening locks the player (walker movement and screen lock), shows the
//   screen with a pop-in and hides the touch controls. Item mode shows the
//   price in force, the average purchase cost, the market price and the
//   profit; card mode shows "-" as the cost.
// - Typed amounts are in the chosen currency and stored in base money
//   (ParseTypedAmount). While typing the preview shows the typed amount and
//   the profit still that of the price in force; ending the edit takes the
//   amount (0 when not above 0).
// - Buttons (market, +10 %, -10 %, round) feed their number through the
//   end of editing; +/-10 % and round start from the market price while no
//   price is set. Round: whole hundreds of Yen, else whole units.
// - Done stores the price (items: the tutorial task first) and closes,
//   except on a card shelf's pages, where the screen stays open.
// - The paged list is the screen's own copy of the shelf's cards (the shelf
//   may go while the screen is open); it is emptied on close. A first card
//   without a monster opens nothing and shows no page buttons.
#include <string>
#include <vector>

#include "cards/CardData.h"
#include "core/NewSingleton.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "shop/ItemType.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine
class CardFaceView;

class SetPriceScreen : public NewSingleton<SetPriceScreen> {
    ENGINE_COMPONENT(SetPriceScreen)

    // --- designer values ------------------------------------------------------
    engine::Ref<engine::CanvasGroup> grp;
    engine::Ref<engine::Transform> animGrp;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<CardFaceView> cardView;
    engine::Ref<engine::Text> cardNameText;  // the card view's caption
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> averageCostText;
    engine::Ref<engine::Text> marketPriceText;
    engine::Ref<engine::InputField> priceInput;
    engine::Ref<engine::Text> previewPriceText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> profitText;
    engine::Ref<engine::Text> pageTxt;
    engine::Ref<engine::Button> marketPriceBtn, tenPercentBtn, minusPercentBtn, roundPriceBtn, doneBtn, closeBtn,
        pageLeftBtn, pageRightBtn;

    // --- state ----------------------------------------------------------------
    float price = 0.0f;        // price being set, in base money
    float averageCost = 0.0f;  // 0 for cards
    float marketPrice = 0.0f;
    ItemType itemType = ItemType::None;
    CardData cardData{};
    std::vector<CardData> cardDatas;  // the paged list; empty unless opened for a card shelf
    int cardPageIndex = 0;
    bool isCardMode = true;
    bool isShown = false;

    void Awake() override;

    void OpenForItem(ItemType type);
    void OpenForCard(const CardData& card);
    void OpenForCards(const std::vector<CardData>& cards);
    void CloseScreen();
    void OnPressConfirm();
    void OnPressLeftPage();
    void OnPressRightPage();
    void OnPressMarketPrice();
    void OnPressPlusTenPercent();
    void OnPressMinusTenPercent();
    void OnPressRoundPrice();
    void OnInputChanged(const std::string& text);
    void OnInputTextSelected(const std::string& text);
    void OnInputTextUpdated(const std::string& text);
    void RefreshProfit();

    bool IsShown() const { return isShown; }

    static const engine::Color kProfitColor;
    static const engine::Color kLossColor;
    static const engine::Color kNoProfitColor;

private:
    void BindButtons();
    void LockPlayer();
    void Show();
    void ShowCurrentCard();
    void ShowPageButtons(bool shown);
    void FeedNumber(float baseAmount);
    std::string InputText(float value) const;
    bool bound_ = false;
};

// The screen under the canvas, hidden; returns it.
SetPriceScreen* BuildSetPriceScreen(engine::Transform* canvas);
