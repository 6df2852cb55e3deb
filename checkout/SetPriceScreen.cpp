/*
 * Runs one price-entry screen for items and cards. An accepted open call locks the player, loads
 * the price, cost and market price from GameState and ends in Show. Typed text and the number
 * buttons meet in OnInputTextUpdated, where an entered amount becomes the price; GameState gets it
 * when OnPressConfirm runs. Both modes share the price labels and the input field, while
 * isCardMode picks what Done stores and a non-empty cardDatas marks a shelf opening. CloseScreen
 * empties that list and unlocks the player.
 */
#include "checkout/SetPriceScreen.h"

#include <cstdio>

#include "cards/CardFaceView.h"
#include "checkout/TypedAmount.h"
#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/GameState.h"
#include "core/UIScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "phone_ui/AdsController.h"
#include "phone_ui/ItemIcon.h"
#include "phone_ui/ScreenKit.h"
#include "phone_ui/TutorialManager.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"
#include "shop/GameDataCatalog.h"

const engine::Color SetPriceScreen::kProfitColor{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color SetPriceScreen::kLossColor{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color SetPriceScreen::kNoProfitColor{1.0f, 1.0f, 1.0f, 1.0f};

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

bool IsYen() { return GameBuilder::currency == CurrencyType::Yen; }

}  // namespace

void SetPriceScreen::Awake() { BindButtons(); }

// Binds once per screen. With a second set of listeners, one press of +10% would raise the price
// twice.
void SetPriceScreen::BindButtons() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<SetPriceScreen> self(this);
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (SetPriceScreen::*op)()) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, op] {
                // Looked up at press time, so a listener that outlives the screen does nothing.
                if (SetPriceScreen* s = self.Get()) (s->*op)();
            });
    };
    bind(closeBtn, &SetPriceScreen::CloseScreen);
    bind(doneBtn, &SetPriceScreen::OnPressConfirm);
    bind(pageLeftBtn, &SetPriceScreen::OnPressLeftPage);
    bind(pageRightBtn, &SetPriceScreen::OnPressRightPage);
    bind(marketPriceBtn, &SetPriceScreen::OnPressMarketPrice);
    bind(tenPercentBtn, &SetPriceScreen::OnPressPlusTenPercent);
    bind(minusPercentBtn, &SetPriceScreen::OnPressMinusTenPercent);
    bind(roundPriceBtn, &SetPriceScreen::OnPressRoundPrice);
    if (engine::InputField* field = priceInput.Get()) {
        using Op = void (SetPriceScreen::*)(const std::string&);
        auto hook = [&self](engine::UIEvent<const std::string&>& event, Op op) {
            event.AddListener([self, op](const std::string& text) {
                if (SetPriceScreen* s = self.Get()) (s->*op)(text);
            });
        };
        hook(field->onValueChanged, &SetPriceScreen::OnInputChanged);
        hook(field->onSelect, &SetPriceScreen::OnInputTextSelected);
        hook(field->onEndEdit, &SetPriceScreen::OnInputTextUpdated);
        // Leaving the field may raise both this and onEndEdit. The shared handler overwrites the
        // price instead of adding to it, so it can run for either one.
        hook(field->onDeselect, &SetPriceScreen::OnInputTextUpdated);
    }
}

// --- opening -------------------------------------------------------------------------------

void SetPriceScreen::LockPlayer() {
    if (PlayerController* player = PlayerController::Existing()) {
        if (WalkerController* walker = player->walker.Get()) walker->isMovementLocked = true;
        player->LockForScreen();
    }
}

void SetPriceScreen::Show() {
    isShown = true;
    // The screen appears through its group's alpha and raycast blocking, not through SetActive:
    // the root stays active from the time it is built.
    if (engine::CanvasGroup* group = grp.Get()) {
        group->set_alpha(1.0f);
        group->set_blocksRaycasts(true);
    }
    if (engine::Transform* panel = animGrp.Get()) {
        // Set to zero first so that the pop-in grows from nothing; after an earlier opening the
        // panel is still at full scale.
        panel->set_localScale(engine::Vector3(0.0f));
        engine::Tweens::Scale(panel, 1.0f, UIScreen::kPopInSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    AudioLoader::PlayOpenScreenSound();
    SetTouchControlsShown(false);
}

void SetPriceScreen::OpenForItem(ItemType type) {
    isCardMode = false;
    if (type == ItemType::None) {
        engine::Log::Info("Item type cannot be none");
        return;
    }
    // Locking comes after the type check, so a refused opening leaves the player free to move.
    LockPlayer();
    itemType = type;
    price = GameState::GetItemPrice(type, false);
    averageCost = GameState::GetItemAverageCost(type);
    marketPrice = GameState::GetItemMarketPrice(type);
    if (engine::Image* icon = itemIcon.Get()) {
        ShowItemIcon(*icon, type);
        icon->gameObject().SetActive(true);
    }
    SetText(itemNameText, GameDataCatalog::GetItemData(type).GetLocalizedName());
    SetShown(itemNameText, true);
    // The same screen may have shown a card last, so the card view is hidden here; ShowCurrentCard
    // hides the icon and item name in turn.
    if (CardFaceView* view = cardView.Get()) view->gameObject().SetActive(false);
    SetText(priceText, Money(price));
    SetText(previewPriceText, Money(price));
    SetText(averageCostText, Money(averageCost));
    SetText(marketPriceText, Money(marketPrice));
    // The two price labels sit on the same spot, so one is hidden whenever the other is shown.
    SetShown(previewPriceText, false);
    SetShown(priceText, true);
    RefreshProfit();
    Show();
    if (AdsController* ads = AdsController::Existing()) ads->ShowAd();
}

// Loads and draws whatever cardData holds, for a single card and for each page alike. Callers set
// cardData first. The price is read from GameState again, so an amount entered but not confirmed
// is dropped when the page turns.
void SetPriceScreen::ShowCurrentCard() {
    price = GameState::GetCardPrice(cardData);
    // With a cost of zero, RefreshProfit shows the card's whole price as profit.
    averageCost = 0.0f;
    marketPrice = GameState::GetCardMarketPrice(cardData);
    if (engine::Image* icon = itemIcon.Get()) icon->gameObject().SetActive(false);
    SetShown(itemNameText, false);
    if (CardFaceView* view = cardView.Get()) {
        view->SetCard(cardData);
        view->gameObject().SetActive(true);
    }
    SetText(cardNameText, GameState::GetCardDisplayName(cardData, false));
    SetText(priceText, Money(price));
    SetText(previewPriceText, Money(price));
    SetText(averageCostText, "-");
    SetText(marketPriceText, Money(marketPrice));
    SetShown(previewPriceText, false);
    SetShown(priceText, true);
    RefreshProfit();
}

void SetPriceScreen::OpenForCard(const CardData& card) {
    isCardMode = true;
    if (card.monsterType == MonsterType::None) {
        engine::Log::Info("Card type cannot be none");
        return;
    }
    LockPlayer();
    cardData = card;
    ShowCurrentCard();
    Show();
}

void SetPriceScreen::OpenForCards(const std::vector<CardData>& cards) {
    // An empty list returns before any state changes; the front() calls below need at least one
    // card.
    if (cards.empty()) return;
    isCardMode = true;
    if (cards.front().monsterType == MonsterType::None) {
        engine::Log::Info("Card type cannot be none");
        return;
    }
    cardDatas = cards;
    cardPageIndex = 0;
    // One card gets no page buttons or page text, yet cardDatas still holds it, so Done treats it
    // as a shelf opening and leaves the screen open.
    const bool paged = cardDatas.size() > 1;
    ShowPageButtons(paged);
    SetText(pageTxt, paged ? "1/" + std::to_string(cardDatas.size()) : std::string());
    LockPlayer();
    cardData = cardDatas.front();
    ShowCurrentCard();
    Show();
}

void SetPriceScreen::ShowPageButtons(bool shown) {
    for (const engine::Ref<engine::Button>* ref : {&pageLeftBtn, &pageRightBtn})
        if (engine::Button* b = ref->Get()) b->gameObject().SetActive(shown);
}

// --- typing and buttons --------------------------------------------------------------------

void SetPriceScreen::RefreshProfit() {
    // Subtracts the two amounts in the chosen currency, then divides by the rate to return to base
    // money, which is what Money is given everywhere else in this screen.
    const float rate = FormatUtility::GetCurrencyRate();
    const float profit = (FormatUtility::ConvertPrice(price) - FormatUtility::ConvertPrice(averageCost)) / rate;
    if (engine::Text* text = profitText.Get()) {
        text->set_text(Money(profit));
        // Strictly above or below zero picks a colour; a price equal to the cost gets the neutral
        // one.
        text->set_color(profit > 0.0f ? kProfitColor : profit < 0.0f ? kLossColor : kNoProfitColor);
    }
}

// The field's own text for an amount: no decimals in Yen, two in other currencies.
std::string SetPriceScreen::InputText(float value) const {
    return FormatUtility::FormatMoney(value, false, false, false, IsYen() ? "F0" : "F2");
}

// Previews the text without touching price, so the price in force is still what Done would store
// until the edit ends.
void SetPriceScreen::OnInputChanged(const std::string& text) {
    SetText(previewPriceText, Money(ParseTypedAmount(text)));
    SetShown(previewPriceText, true);
    SetShown(priceText, false);
    RefreshProfit();
}

// The field starts empty: typing would otherwise go on after the shown
// price (the field puts its caret at the end and selects nothing); the
// preview shows the price in force until the player types.
void SetPriceScreen::OnInputTextSelected(const std::string&) {
    SetShown(previewPriceText, true);
    if (engine::InputField* field = priceInput.Get()) field->set_text("");
    SetShown(priceText, false);
}

// Takes a finished amount, from the keyboard or from FeedNumber, into price. The text must be in
// the chosen currency, since ParseTypedAmount turns it into base money.
void SetPriceScreen::OnInputTextUpdated(const std::string& text) {
    const float v = ParseTypedAmount(text);
    // A typed -3 becomes 0, and so does a value that is not a number, since it fails the
    // comparison too. A price of 0 counts as not set for the percent and round buttons.
    price = v > 0.0f ? v : 0.0f;
    if (engine::InputField* field = priceInput.Get()) field->set_text(InputText(price));
    SetText(priceText, Money(price));
    SetText(previewPriceText, Money(price));
    // The labels are switched after the field is written: if set_text raises onValueChanged,
    // OnInputChanged brings up the preview, and these calls put the price label back.
    SetShown(previewPriceText, false);
    SetShown(priceText, true);
    RefreshProfit();
}

// The buttons write their number as the player would type it.
void SetPriceScreen::FeedNumber(float displayAmount) {
    AudioLoader::PlayConfirmSound();
    char text[64];
    // Nine significant digits are enough to carry a float through text and back unchanged. Text
    // with fewer digits could shift the amount before it is parsed.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(displayAmount));
    OnInputTextUpdated(text);
}

// Multiplied by the rate because FeedNumber wants the chosen currency and parsing goes back to
// base money. At a rate of 2, a market price of 3 is fed as 6 and stored as 3.
void SetPriceScreen::OnPressMarketPrice() { FeedNumber(marketPrice * FormatUtility::GetCurrencyRate()); }

void SetPriceScreen::OnPressPlusTenPercent() {
    // An unset price would stay at 0 under any percentage, so the market price stands in as the
    // start.
    if (price <= 0.0f) price = marketPrice;
    FeedNumber(price * 1.1f * FormatUtility::GetCurrencyRate());
}

// Works on the current price, so it does not undo +10%: at a rate of 1, 10.00 goes up to 11.00 and
// then down to 9.90.
void SetPriceScreen::OnPressMinusTenPercent() {
    if (price <= 0.0f) price = marketPrice;
    FeedNumber(price * 0.9f * FormatUtility::GetCurrencyRate());
}

void SetPriceScreen::OnPressRoundPrice() {
    if (price <= 0.0f) price = marketPrice;
    // Rounding happens in the chosen currency, so the player sees a round number even when the
    // base price is not one.
    const float x = price * FormatUtility::GetCurrencyRate();
    // Halves go to the even neighbour. In Yen, 1250 gives 12.5, then 12, then 1200, while 1350
    // gives 13.5, then 14, then 1400. In other currencies 2.5 becomes 2 and 3.5 becomes 4.
    FeedNumber(IsYen() ? engine::RoundToEven(x / 100.0f) * 100.0f : engine::RoundToEven(x));
}

// --- done, pages, close ---------------------------------------------------------------------

void SetPriceScreen::OnPressConfirm() {
    // Stores under cardData, which follows the page shown, so on a shelf each card is confirmed on
    // its own page.
    if (isCardMode) {
        GameState::SetCardPrice(cardData, price);
    } else {
        TutorialManager::AddTaskProgress(TutorialTaskCondition::SetItemPrice, 1.0f);
        GameState::SetItemPrice(itemType, price);
    }
    AudioLoader::PlayConfirmSound();
    // A filled list means a shelf opening, where the player goes on to other cards and leaves with
    // the close button.
    if (cardDatas.empty()) CloseScreen();
}

void SetPriceScreen::OnPressLeftPage() {
    if (cardDatas.empty()) return;
    // Stops at the first page instead of wrapping round. The index counts from 0 and the text from
    // 1, so index 0 of three cards reads 1/3.
    cardPageIndex = std::max(cardPageIndex - 1, 0);
    cardData = cardDatas[static_cast<size_t>(cardPageIndex)];
    SetText(pageTxt, std::to_string(cardPageIndex + 1) + "/" + std::to_string(cardDatas.size()));
    ShowCurrentCard();
    AudioLoader::PlayConfirmSound();
}

void SetPriceScreen::OnPressRightPage() {
    if (cardDatas.empty()) return;
    // Stops at the last page: with three cards at index 2, the smaller of 3 and 2 keeps index 2,
    // shown as 3/3. The size is cast to int before 1 is taken off, so both arguments of min have
    // the same type.
    cardPageIndex = std::min(cardPageIndex + 1, static_cast<int>(cardDatas.size()) - 1);
    cardData = cardDatas[static_cast<size_t>(cardPageIndex)];
    SetText(pageTxt, std::to_string(cardPageIndex + 1) + "/" + std::to_string(cardDatas.size()));
    ShowCurrentCard();
    AudioLoader::PlayConfirmSound();
}

void SetPriceScreen::CloseScreen() {
    if (PlayerController* player = PlayerController::Existing()) {
        if (WalkerController* walker = player->walker.Get()) walker->isMovementLocked = false;
        // The screen lock is given back only if this screen was shown. The flag must therefore be
        // read here, before it is cleared below.
        if (isShown) player->UnlockAfterScreen();
    }
    isShown = false;
    if (engine::CanvasGroup* group = grp.Get()) {
        group->set_alpha(0.0f);
        group->set_blocksRaycasts(false);
    }
    // A list left over would make Done keep the screen open at the next item or single-card
    // opening, since those do not touch cardDatas.
    cardDatas.clear();
    ShowPageButtons(false);
    SetText(pageTxt, "");
    AudioLoader::PlayCloseScreenSound();
    SetTouchControlsShown(true);
}

// --- the screen's objects -------------------------------------------------------------------

SetPriceScreen* BuildSetPriceScreen(engine::Transform* canvas) {
    using namespace screen_kit;
    using engine::Vector2;
    // Builds the panel from fixed positions and hands each part to the component. Parts that are
    // not kept in a member, such as the captions, never change after this.
    ScreenFrame frame = BuildScreenFrame("SetPriceScreen", canvas, 760.0f, 620.0f);
    engine::Transform* p = frame.panel;
    if (auto* back = p->gameObject().GetComponent<engine::Image>()) PhonePanel(*back);
    auto label = [p](const std::string& name, const std::string& text, Vector2 at, Vector2 size, int font) {
        engine::Text* t = BuildLabel(name, p, text, font, at, size);
        t->set_color(kTextColor);
        return t;
    };
    label("Title", engine::Localization::Get("Set Price"), {0.0f, 270.0f}, {700.0f, 50.0f}, 34);
    auto* screen = frame.root->AddComponent<SetPriceScreen>();
    screen->grp = frame.root->GetComponent<engine::CanvasGroup>();
    screen->animGrp = p;
    screen->itemIcon = BuildImage("ItemIcon", p, {-260.0f, 160.0f}, {120.0f, 120.0f}, ItemIconColor(ItemType::None));
    engine::GameObject* card = BuildElement("CardView", p, {-260.0f, 130.0f}, {130.0f, 180.0f});
    card->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.8f, 0.55f, 1.0f));
    screen->cardView = card->AddComponent<CardFaceView>();
    screen->cardNameText = BuildLabel("CardName", &card->transform(), "", 16, {0.0f, 0.0f}, {120.0f, 170.0f});
    screen->cardNameText->set_color(engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    // Starts hidden because the card view and the item icon share the left side of the panel;
    // opening in card mode swaps them.
    card->SetActive(false);
    screen->itemNameText = label("ItemName", "", {-260.0f, 70.0f}, {220.0f, 50.0f}, 22);
    label("AverageCostCaption", engine::Localization::Get("Average Cost"), {40.0f, 200.0f}, {260.0f, 40.0f}, 22);
    screen->averageCostText = label("AverageCost", "", {240.0f, 200.0f}, {180.0f, 40.0f}, 24);
    label("MarketPriceCaption", engine::Localization::Get("Market Price"), {40.0f, 150.0f}, {260.0f, 40.0f}, 22);
    screen->marketPriceText = label("MarketPrice", "", {240.0f, 150.0f}, {180.0f, 40.0f}, 24);
    label("ProfitCaption", engine::Localization::Get("Profit"), {40.0f, 100.0f}, {260.0f, 40.0f}, 22);
    screen->profitText = label("Profit", "", {240.0f, 100.0f}, {180.0f, 40.0f}, 24);
    label("PriceCaption", engine::Localization::Get("Price"), {40.0f, 30.0f}, {260.0f, 40.0f}, 24);
    screen->priceText = label("Price", "", {240.0f, 30.0f}, {180.0f, 44.0f}, 30);
    // Placed exactly over the price label and given its own colour, so a typed amount looks
    // different from the price in force.
    screen->previewPriceText = label("PreviewPrice", "", {240.0f, 30.0f}, {180.0f, 44.0f}, 30);
    screen->previewPriceText->set_color(kWarnColor);
    screen->priceInput =
        BuildInputField("PriceInput", p, {0.0f, -50.0f}, {420.0f, 60.0f},
                        engine::InputField::ContentType::DecimalNumber, engine::Localization::Get("Type a price"));
    auto button = [p](const std::string& name, const std::string& text, Vector2 at, Vector2 size,
                      const engine::Color& color) {
        engine::Button* b = BuildButton(name, p, text, at, size);
        StyleButton(b->gameObject(), color);
        return b;
    };
    screen->marketPriceBtn = button("MarketPriceButton", engine::Localization::Get("Market"), {-270.0f, -140.0f},
                                    {160.0f, 60.0f}, kButtonColor);
    screen->tenPercentBtn = button("PlusTenButton", "+10%", {-90.0f, -140.0f}, {160.0f, 60.0f}, kButtonColor);
    screen->minusPercentBtn = button("MinusTenButton", "-10%", {90.0f, -140.0f}, {160.0f, 60.0f}, kButtonColor);
    screen->roundPriceBtn =
        button("RoundButton", engine::Localization::Get("Round"), {270.0f, -140.0f}, {160.0f, 60.0f}, kButtonColor);
    screen->doneBtn =
        button("DoneButton", engine::Localization::Get("Done"), {120.0f, -240.0f}, {220.0f, 70.0f}, kRiseColor);
    screen->closeBtn =
        button("CloseButton", engine::Localization::Get("Close"), {-120.0f, -240.0f}, {220.0f, 70.0f}, kFallColor);
    screen->pageLeftBtn = button("PageLeftButton", "<", {-340.0f, -240.0f}, {60.0f, 70.0f}, kRowColor);
    screen->pageRightBtn = button("PageRightButton", ">", {340.0f, -240.0f}, {60.0f, 70.0f}, kRowColor);
    screen->pageTxt = label("PageText", "", {-260.0f, -10.0f}, {200.0f, 36.0f}, 22);
    screen->pageLeftBtn->gameObject().SetActive(false);
    screen->pageRightBtn->gameObject().SetActive(false);
    // Comes after every button and the field are assigned. Awake binds the references that are set
    // at that moment and does not bind again, so a control assigned later would not respond.
    frame.root->SetActive(true);
    // Leaves the active root invisible and lets clicks through, matching isShown, which starts
    // false. Show reverses both settings.
    if (engine::CanvasGroup* group = screen->grp.Get()) {
        group->set_alpha(0.0f);
        group->set_blocksRaycasts(false);
    }
    return screen;
}
