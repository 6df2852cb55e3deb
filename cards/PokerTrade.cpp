// The trade screen: setting up a swap or a sale with a customer, the offer
// and accept button, Wait, close, the price charts, the offer input and the
// customer's lines; and the screen's objects.
#include "cards/PokerTrade.h"

#include <algorithm>

#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "cards/CardAlbum.h"
#include "cards/CardFaceView.h"
#include "checkout/DayReportRecord.h"
#include "checkout/PriceChartScreen.h"
#include "checkout/TypedAmount.h"
#include "core/AudioLoader.h"
#include "core/EventBus.h"
#include "core/FormatUtility.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/MoneyMath.h"
#include "core/WarningPopup.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"
#include "player/PlayerController.h"

namespace {

using screen_kit::Money;
using screen_kit::SetShown;
using screen_kit::SetText;

// Lets a customer offer a card, either against one of the player's cards or for money, and carries
// the haggling until one side ends it. InteractWithShopper fills the screen from fresh draws or
// from a paused record, and the buttons then work on the same fields: isDeal picks the branch,
// cost is the player's offer, askCost the customer's price and isSure marks a concluded trade.
// Closing ends the talk with the customer, while Wait packs the fields into a record and hands it
// over for a later resume. BuildPokerTrade creates the objects and wires the buttons, and Awake
// attaches the input field's handlers.
int RandInt(int a, int b) { return engine::Random::Range(a, b + 1); }

// The amount as typed into the field: no symbol, two decimals (whole Yen).
std::string L(const char* term) { return engine::Localization::Get(term); }

void Draw(const engine::Ref<CardFaceView>& view, const CardData& card) {
    if (CardFaceView* v = view.Get()) v->SetCard(card);
}
// Counts the player's own copies at the time of the call; the text does not follow later album
// changes by itself.
std::string CountText(const CardData& card) { return "X" + std::to_string(GameState::GetCardAlbumCount(card)); }
// The caption is a localization term, not finished text, so callers pass the term itself.
std::string PriceLine(const char* caption, float amount) { return L(caption) + " : " + Money(amount); }

// Called after the album's contents have changed, so that its order is not taken as current.
// Without a player or an album there is nothing to mark.
void MarkAlbumForSort() {
    if (PlayerController* player = PlayerController::Existing())
        if (CardAlbum* album = player->album.Get()) album->needsSort = true;
}

CustomerManager* Customers() { return CustomerManager::Existing(); }

// A flag shared through the customer manager. Every way out of a trade has to clear it: Close,
// OnWaitClick and the two refusals in InteractWithShopper.
void SetPlayerTrading(bool trading) {
    if (CustomerManager* manager = Customers()) manager->m_IsPlayerTrading = trading;
}

}  // namespace

void PokerTrade::Awake() {
    UIScreen::Awake();
    // Awake binds once; a second run would add the handlers again and process each keystroke
    // twice. The flag is set even when the field is missing, so the field has to be in place by
    // the first Awake.
    if (bound_) return;
    bound_ = true;
    engine::InputField* field = sInputField.Get();
    if (!field) return;
    // The handlers hold a Ref and test it on each call instead of keeping a bare pointer to the
    // screen.
    engine::Ref<PokerTrade> self(this);
    field->onValueChanged.AddListener([self](const std::string& t) {
        if (PokerTrade* s = self.Get()) s->TextValue(t);
    });
    field->onSelect.AddListener([self](const std::string& t) {
        if (PokerTrade* s = self.Get()) s->TextChosen(t);
    });
    field->onEndEdit.AddListener([self](const std::string& t) {
        if (PokerTrade* s = self.Get()) s->TextNew(t);
    });
}

void PokerTrade::Open() {
    UIScreen::Open();
    SetTouchControlsShown(false);
}

// The final end of a trade, whether concluded, refused or closed by the player: the customer is
// told to stop. A pause must not come through here, which is why OnWaitClick calls the base
// version.
void PokerTrade::Close() {
    SetPlayerTrading(false);
    // Forgotten first, so nothing the customer does next reaches it again.
    engine::Ref<Shopper> customer = shopper;
    shopper.Reset();
    if (Shopper* s = customer.Get()) s->OnPressStopInteract();
    UIScreen::Close();
    SetTouchControlsShown(true);
}

// --- setting up ------------------------------------------------------------------------------

bool PokerTrade::InteractWithShopper(Shopper* customer, const std::optional<CustomerTradeData>& record) {
    SetPlayerTrading(true);
    shopper = customer;
    isDeal = false;
    isSure = false;
    const int level = GameState::ShopLevel;
    // With a paused record its values stand; the draws they replace are not made.
    isDeal = record ? record->m_IsTrading : RollIsSwap(level);
    // maxLeaveCnt is the patience for this sale, 0 to 4 failed offers; leaveCnt counts those made
    // and feeds AcceptChance. A swap has no haggling and needs neither.
    if (!isDeal && !record) {
        maxLeaveCnt = RandInt(0, 4);
        leaveCnt = 0;
    }
    // For a resumed trade the card comes from the record, so the customer still offers the same
    // one after a pause.
    std::optional<CardData> card = record ? std::optional<CardData>(record->PokerIDst) : RollCustomerCard(level);
    if (!card) {
        engine::Log::Warning("PokerTrade: no card to trade; the trade is not offered");
        SetPlayerTrading(false);
        shopper.Reset();
        return false;
    }
    offerCard = *card;
    Say(isDeal ? cDealStrs : cPayStrs);
    // Swap and sale share the screen; exactly one title and one group are shown, chosen by isDeal.
    SetShown(cDealTxtObj, isDeal);
    SetShown(dealGrp, isDeal);
    SetShown(cPayTxtObj, !isDeal);
    SetShown(payGrp, !isDeal);

    // The badge marks a card of which the player owns no copy yet.
    SetShown(newObj, GameState::GetCardAlbumCount(offerCard) == 0);
    Draw(offerCardView, offerCard);
    Draw(offerCardViewTop, offerCard);
    SetText(offerCountTxt, CountText(offerCard));
    // A concluded trade left these buttons hidden and Done shown, so each new trade has to put
    // them back.
    SetShown(sureBtnObj, true);
    SetShown(closeBtnObj, true);
    SetShown(waitBtnObj, true);
    SetShown(doneBtnObj, false);

    if (isDeal) {
        // Both kinds of trade write to this one text: a swap puts the market price alone there, a
        // sale replaces it with two lines in ShowAskText.
        SetText(sellCostTxt1, PriceLine("Market Price", GameState::GetCardMarketPrice(offerCard)));
        const std::optional<CardData> wanted =
            record ? std::optional<CardData>(record->PokerIDsd) : FindWantedCard(offerCard);
        if (!wanted) {
            engine::Log::Warning("PokerTrade: no card to swap for; the trade is not offered");
            // The customer's card is already drawn by now, but the trade is called off all the
            // same, with the flag and the customer released as above.
            SetPlayerTrading(false);
            shopper.Reset();
            return false;
        }
        wantedCard = *wanted;
        Draw(wantedCardView, wantedCard);
        Draw(wantedCardViewTop, wantedCard);
        SetText(wantedCountTxt, CountText(wantedCard));
        SetText(sellCostTxt2, PriceLine("Market Price", GameState::GetCardMarketPrice(wantedCard)));
        return true;
    }
    // The current market price is used for a resumed sale as well as for a new one.
    normalCost = GameState::GetCardMarketPrice(offerCard);
    if (record) {
        cost = record->m_PriceSet;
        lastCost = record->m_LastPriceSet;
        askCost = record->m_SellCardAskPrice;
        maxLeaveCnt = record->m_MaxDeclineCount;
        leaveCnt = record->m_DeclineCount;
        // Shows the restored offer without passing through TextNew, which would parse text and set
        // cost.
        ShowOffer();
    } else {
        // The ask is a multiple of the market price: a factor of 1.2 on a price of 10 asks 12.
        askCost = RollAskFactor(normalCost) * normalCost;
        lastCost = 0.0f;
        // Resets the offer to zero and shows it. The text must not be empty, because TextNew would
        // then keep the offer of the previous sale.
        TextNew("0");
    }
    ShowAskText();
    Draw(sellCardView, offerCard);
    return true;
}

// --- buttons -------------------------------------------------------------------------------

void PokerTrade::OnSureClick() {
    AudioLoader::PlayConfirmSound();
    // A concluded trade only closes: no second card, no second charge.
    if (isSure) {
        CloseScreen();
        return;
    }
    if (isDeal) {
        // Ownership is tested at the click, not only when the card was chosen, since a resumed
        // swap may name a card the player no longer has. The trade stays open after the warning.
        if (GameState::GetCardAlbumCount(wantedCard) < 1) {
            WarningPopup::ShowWarning(WarningType::DontHaveTheCard);
            return;
        }
        GameState::AddCardToAlbum(offerCard, 1);
        GameState::RemoveCardFromAlbum(wantedCard, 1);
        MarkAlbumForSort();
        Say(cSureStrs);
        Conclude();
        return;
    }
    OnSaleOffer();
}

// One round of haggling. The offer is accepted, or answered with a new ask, or refused, or it
// makes the customer leave; the chance from AcceptChance drives both the first and the second
// roll.
void PokerTrade::OnSaleOffer() {
    // An offer the player cannot pay is stopped before the rolls, so it costs no patience and does
    // not become lastCost.
    if (cost > GameState::Money) {
        WarningPopup::ShowWarning(WarningType::Money);
        return;
    }
    const float c = cost;
    const float a = askCost;
    const float m = normalCost;
    // AcceptChance gets the previous offer; lastCost is replaced only afterwards, so the next
    // round can compare against this one.
    const int chance = AcceptChance(c, a, m, leaveCnt, lastCost);
    lastCost = c;
    // The roll has 100 outcomes, 0 to 99, so a chance of 30 accepts on 0 to 29. A chance of 0
    // never accepts and one of 100 always does.
    if (RandInt(0, 99) < chance) {
        if (c > GameState::Money) {
            WarningPopup::ShowWarning(WarningType::Money);
            return;
        }
        Say(cSureStrs);
        EventBus::Raise<MoneySpentEvent>(c, false);
        // Costs enter the day report as negative amounts, hence the sign.
        DayReportRecord::Add(&DayReportData::purchaseCosts, -c);
        GameState::AddCardToAlbum(offerCard, 1);
        // The customer learns which card it sold while the screen still refers to it; closing
        // drops that reference.
        if (Shopper* s = shopper.Get()) s->m_SoldCardData = offerCard;
        MarkAlbumForSort();
        Conclude();
        return;
    }
    const int k = RandInt(0, 99);
    // Decides how readily the customer haggles after a refusal. An ask above the market price
    // multiplies the chance by 1 to 10, otherwise by 1 to 2: a chance of 20 and a factor of 3 give
    // 60, so rolls 0 to 59 lead to a new ask. With a chance of 0 there is no haggling.
    const float s = a > m ? engine::Random::Range(1.0f, 10.0f) : engine::Random::Range(1.0f, 2.0f);
    if (k < money::RoundToInt(s * static_cast<float>(chance))) {
        // Haggling uses up patience as well, but it is not stopped at zero, because the test for
        // leaving comes after this branch.
        maxLeaveCnt -= 1;
        leaveCnt += 1;
        // An ask more than 20 percent above the market price leaves room to come down, so it moves
        // by 10 to 90 percent of the gap to the offer; otherwise by 5 to 25 percent.
        const bool dear = a > 1.2f * m;
        const float k1 = dear ? 0.10f : 0.05f;
        const float k2 = dear ? 0.9f : 0.25f;
        // The gap c - a is negative for an offer below the ask, which lowers the ask. With an ask
        // of 10, a market price of 8 and an offer of 6, the limit is 9.6, the gap is -4 and the
        // change lies between -0.4 and -3.6, so the new ask is between 9.6 and 6.4.
        askCost = a + engine::Random::Range((c - a) * k1, (c - a) * k2);
        ShowAskText();
        Say(cBargainingStrs);
        return;
    }
    // With maxLeaveCnt at 2, two refusals bring it to 1 and then 0, and the third failed offer
    // ends the trade.
    if (maxLeaveCnt < 1) {
        // The customer leaves.
        CloseScreen();
        return;
    }
    Say(cCancelStrs);
    maxLeaveCnt -= 1;
    leaveCnt += 1;
}

// Leaves Done as the one way on: Wait could otherwise store a trade that has already been settled.
// The customer is released later, when the screen closes.
void PokerTrade::Conclude() {
    SetShown(sureBtnObj, false);
    SetShown(closeBtnObj, false);
    SetShown(waitBtnObj, false);
    SetShown(doneBtnObj, true);
    isSure = true;
}

void PokerTrade::OnWaitClick() {
    AudioLoader::PlayConfirmSound();
    // Holds what InteractWithShopper needs to go on without new draws: the kind of trade, both
    // cards, the offers, the ask and the patience left. A new field that affects the haggling has
    // to be added here and read there.
    CustomerTradeData record;
    record.m_IsTrading = isDeal;
    record.m_PriceSet = cost;
    record.m_LastPriceSet = lastCost;
    record.m_SellCardAskPrice = askCost;
    record.m_SellCardMarketPrice = normalCost;
    record.m_MaxDeclineCount = maxLeaveCnt;
    record.m_DeclineCount = leaveCnt;
    record.PokerIDst = offerCard;
    record.PokerIDsd = wantedCard;
    engine::Ref<Shopper> customer = shopper;
    // Let go before the customer is called, so that nothing it does in response can reach it
    // through this screen.
    shopper.Reset();
    if (Shopper* s = customer.Get()) s->OnPressRefreshInteract(record);
    SetPlayerTrading(false);
    // The base close only: the trade is paused, not ended.
    UIScreen::Close();
    SetTouchControlsShown(true);
}

void PokerTrade::OnCloseClick() {
    AudioLoader::PlayConfirmSound();
    CloseScreen();
}

void PokerTrade::OnPriceChartClick(bool isLeft) {
    AudioLoader::PlayConfirmSound();
    PriceChartScreen* chart = priceChart.Get();
    if (!chart) return;
    // Left is the customer's card in both kinds of trade; right exists only in a swap, where
    // wantedCard is set.
    const CardData& card = isLeft ? offerCard : wantedCard;
    chart->ShowCardPriceHistory(GameState::GetCardIndex(card), card.expansionType, card.isDestiny);
    chart->Toggle();
}

// --- the offer input -----------------------------------------------------------------------

void PokerTrade::TextValue(const std::string& text) {
    SetText(sInputFieldTxt, Money(ParseTypedAmount(text)));
    SetShown(sInputFieldTxt, true);
    SetShown(sTxt, false);
}

// The field starts empty, the editing text showing the current offer: the
// field keeps its caret at the end and selects nothing, so typing after the
// offer put into it would go on after it ("0.00" and "12" read 0.0012).
void PokerTrade::TextChosen(const std::string& text) {
    (void)text;
    SetText(sInputFieldTxt, Money(cost));
    SetShown(sInputFieldTxt, true);
    if (engine::InputField* field = sInputField.Get()) field->set_text("");
    SetShown(sTxt, false);
}

// Nothing typed (the field left empty) keeps the current offer, as the
// offer in the field would have.
void PokerTrade::TextNew(const std::string& text) {
    // A negative amount becomes 0; without the limit a purchase could have a negative price.
    if (!text.empty()) cost = std::max(0.0f, ParseTypedAmount(text));
    ShowOffer();
    // The editing text and the offer text lie on the same place, so one has to be hidden when the
    // other is shown.
    SetShown(sInputFieldTxt, false);
    SetShown(sTxt, true);
}

// The offer shows in the offer text; the field stays empty (its hint
// showing) for the next offer to be typed, for the reason above.
void PokerTrade::ShowOffer() {
    if (engine::InputField* field = sInputField.Get()) field->set_text("");
    SetText(sInputFieldTxt, Money(cost));
    SetText(sTxt, Money(cost));
}

// Has to be called after each change of askCost, as the text is written once and not kept up to
// date.
void PokerTrade::ShowAskText() {
    SetText(sellCostTxt1, PriceLine("Ask Price", askCost) + "\n" + PriceLine("Market Price", normalCost));
}

void PokerTrade::Say(const std::vector<std::string>& keys) {
    // An empty list would make the upper end of the draw -1 and index outside the list.
    if (keys.empty()) return;
    const std::string& key = keys[size_t(RandInt(0, static_cast<int>(keys.size()) - 1))];
    SetText(cTopTxt, engine::Localization::Get("CustomerTrade/" + key));
    if (engine::Animation* anim = cTopAnim.Get()) {
        // Stopped first so that the animation starts from the beginning when a new line follows
        // while the last one is still playing.
        anim->Stop();
        anim->Play();
    }
}

// --- the screen's objects ----------------------------------------------------------------------

namespace {

// A card face on its own element, with the owned-copies text in a corner.
CardFaceView* BuildCardFace(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                            engine::Vector2 size) {
    // The face has no card of its own yet; InteractWithShopper supplies one through Draw.
    engine::GameObject* face = BuildElement(name, parent, at, size);
    face->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.8f, 0.55f, 1.0f));
    return face->AddComponent<CardFaceView>();
}

// Captures a Ref and not the bare screen pointer, and looks it up at each click. The operation is
// copied into the listener, so a temporary lambda may be passed.
template <class Op>
void OnClick(engine::Button* button, PokerTrade* screen, Op op) {
    engine::Ref<PokerTrade> self(screen);
    button->onClick.AddListener([self, op] {
        if (PokerTrade* s = self.Get()) op(*s);
    });
}

}  // namespace

// Creates the whole screen in code and stores the objects it will need later in the component's
// fields. Objects used by both kinds of trade hang on the panel, the others on the swap or sale
// group, so that showing one group is enough to switch.
PokerTrade* BuildPokerTrade(engine::Transform* canvas) {
    using namespace screen_kit;
    using engine::Vector2;
    ScreenFrame frame = BuildScreenFrame("PokerTrade", canvas, 1000.0f, 720.0f);
    engine::Transform* p = frame.panel;
    if (auto* back = p->gameObject().GetComponent<engine::Image>()) back->set_color(kPanelColor);
    auto* screen = frame.root->AddComponent<PokerTrade>();
    screen->grp = frame.root->GetComponent<engine::CanvasGroup>();
    screen->animGrp = p;
    screen->shadeBlur = false;  // the customer's talk always opens it
    // The keys are bare names: Say puts "CustomerTrade/" in front, so "Pay2" is looked up as
    // "CustomerTrade/Pay2".
    screen->cPayStrs = {"Pay1", "Pay2", "Pay3"};
    screen->cDealStrs = {"Deal1", "Deal2", "Deal3"};
    screen->cBargainingStrs = {"Bargain1", "Bargain2", "Bargain3"};
    screen->cCancelStrs = {"Cancel1", "Cancel2", "Cancel3"};
    screen->cSureStrs = {"Sure1", "Sure2", "Sure3"};

    screen->cDealTxtObj =
        &Label(p, "SwapTitle", L("Trade_SwapTitle"), 34, {0.0f, 320.0f}, {600.0f, 50.0f})->gameObject();
    screen->cPayTxtObj =
        &Label(p, "SaleTitle", L("Trade_SaleTitle"), 34, {0.0f, 320.0f}, {600.0f, 50.0f})->gameObject();
    engine::Image* bubble = BuildImage("SpeechBubble", p, {0.0f, 255.0f}, {760.0f, 60.0f}, kRowColor);
    screen->cTopTxt = Label(&bubble->transform(), "SpeechLine", "", 24, {0.0f, 0.0f}, {740.0f, 56.0f});

    // The customer's card, left (both kinds of trade).
    Label(p, "TheirCardCaption", L("Trade_TheirCard"), 22, {-250.0f, 205.0f}, {360.0f, 36.0f}, kDimTextColor);
    // Both groups are centred on the panel and have its size, so positions inside them read the
    // same as positions on the panel.
    engine::GameObject* dealGrp = BuildElement("SwapGroup", p, {0.0f, 0.0f}, {1000.0f, 720.0f});
    engine::GameObject* payGrp = BuildElement("SaleGroup", p, {0.0f, 0.0f}, {1000.0f, 720.0f});
    screen->dealGrp = dealGrp;
    screen->payGrp = payGrp;
    screen->offerCardView = BuildCardFace("OfferCard", &dealGrp->transform(), {-250.0f, 40.0f}, {200.0f, 280.0f});
    // Lies exactly where the swap's offer card lies; the two never show together because their
    // groups exclude each other.
    screen->sellCardView = BuildCardFace("SellCard", &payGrp->transform(), {-250.0f, 40.0f}, {200.0f, 280.0f});
    // On the panel and not in a group, since the count of the customer's card is shown in swaps
    // and sales alike.
    screen->offerCountTxt = Label(p, "OfferCount", "", 24, {-120.0f, 170.0f}, {80.0f, 36.0f});
    engine::Image* badge = BuildImage("NewBadge", p, {-350.0f, 170.0f}, {80.0f, 36.0f}, kWarnColor);
    Label(&badge->transform(), "Label", L("Trade_New"), 22, {0.0f, 0.0f}, {80.0f, 36.0f},
          engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    screen->newObj = &badge->gameObject();
    screen->sellCostTxt1 = Label(p, "OfferPrice", "", 22, {-250.0f, -140.0f}, {420.0f, 64.0f});
    OnClick(StyledButton(p, "OfferChartButton", L("Trade_Chart"), {-250.0f, -195.0f}, {200.0f, 44.0f}, kRowColor),
            screen, [](PokerTrade& s) { s.OnPriceChartClick(true); });

    // Swap: the wanted card, right, and both cards small above the arrow.
    engine::Transform* deal = &dealGrp->transform();
    Label(deal, "WantedCaption", L("Trade_WantedCard"), 22, {250.0f, 205.0f}, {360.0f, 36.0f}, kDimTextColor);
    screen->wantedCardView = BuildCardFace("WantedCard", deal, {250.0f, 40.0f}, {200.0f, 280.0f});
    screen->wantedCountTxt = Label(deal, "WantedCount", "", 24, {380.0f, 170.0f}, {80.0f, 36.0f});
    screen->offerCardViewTop = BuildCardFace("OfferCardTop", deal, {-45.0f, 90.0f}, {64.0f, 90.0f});
    screen->wantedCardViewTop = BuildCardFace("WantedCardTop", deal, {45.0f, 90.0f}, {64.0f, 90.0f});
    Label(deal, "SwapArrow", "<  >", 30, {0.0f, 10.0f}, {120.0f, 44.0f});
    screen->sellCostTxt2 = Label(deal, "WantedPrice", "", 22, {250.0f, -140.0f}, {420.0f, 64.0f});
    OnClick(StyledButton(deal, "WantedChartButton", L("Trade_Chart"), {250.0f, -195.0f}, {200.0f, 44.0f}, kRowColor),
            screen, [](PokerTrade& s) { s.OnPriceChartClick(false); });

    // Sale: the player's offer, right.
    engine::Transform* pay = &payGrp->transform();
    Label(pay, "OfferCaption", L("Trade_YourOffer"), 24, {250.0f, 150.0f}, {360.0f, 40.0f}, kDimTextColor);
    screen->sTxt = Label(pay, "OfferText", "", 40, {250.0f, 90.0f}, {360.0f, 60.0f});
    // Same place and size as the offer text, in another colour: this one is seen while typing, the
    // other one afterwards. It starts hidden.
    screen->sInputFieldTxt = Label(pay, "OfferEditText", "", 40, {250.0f, 90.0f}, {360.0f, 60.0f}, kWarnColor);
    screen->sInputFieldTxt->gameObject().SetActive(false);
    screen->sInputField = BuildInputField("OfferInput", pay, {250.0f, 10.0f}, {360.0f, 64.0f},
                                          engine::InputField::ContentType::DecimalNumber, L("Trade_TypeOffer"));

    // Buttons.
    engine::Button* sure =
        StyledButton(p, "SureButton", L("Trade_Confirm"), {250.0f, -290.0f}, {220.0f, 70.0f}, kRiseColor);
    engine::Button* wait =
        StyledButton(p, "WaitButton", L("Trade_Wait"), {0.0f, -290.0f}, {220.0f, 70.0f}, kButtonColor);
    engine::Button* close =
        StyledButton(p, "CloseButton", L("Trade_Close"), {-250.0f, -290.0f}, {220.0f, 70.0f}, kFallColor);
    // Sits on the same spot as Wait, which Conclude hides at the moment it shows this button.
    engine::Button* done = StyledButton(p, "DoneButton", L("Trade_Done"), {0.0f, -290.0f}, {220.0f, 70.0f}, kRiseColor);
    OnClick(sure, screen, [](PokerTrade& s) { s.OnSureClick(); });
    OnClick(wait, screen, [](PokerTrade& s) { s.OnWaitClick(); });
    OnClick(close, screen, [](PokerTrade& s) { s.OnCloseClick(); });
    // Done uses the Confirm handler; isSure is set by then, so the click only closes the screen.
    OnClick(done, screen, [](PokerTrade& s) { s.OnSureClick(); });
    screen->sureBtnObj = &sure->gameObject();
    screen->waitBtnObj = &wait->gameObject();
    screen->closeBtnObj = &close->gameObject();
    screen->doneBtnObj = &done->gameObject();
    done->gameObject().SetActive(false);

    // The chart is a child of the root, not of the panel, and belongs to this screen alone.
    screen->priceChart = BuildPriceChartScreen(&frame.root->transform());
    // sInputField has to be assigned before the root is switched on, because Awake attaches the
    // input handlers once and does not try again.
    frame.root->SetActive(true);
    if (engine::CanvasGroup* group = screen->grp.Get()) {
        // The root stays active but is transparent and lets clicks through, so the finished screen
        // neither shows nor blocks anything until it is opened.
        group->set_alpha(0.0f);
        group->set_blocksRaycasts(false);
    }
    return screen;
}
