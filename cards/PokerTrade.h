#pragma once
// PokerTrade: the card-trade screen a customer waiting at a counter opens
// when the player talks to it. The customer either offers a swap (its card
// for one card of the player's collection) or sells its card: the player
// types offers and the customer accepts, lowers its ask (a counter-offer) or
// declines, and leaves after too many declines. Wait closes the screen and
// hands the customer a CustomerTradeData record, so the next talk resumes
// the same cards, offers, ask and decline counters. Money and the album
// counts change only when a trade is concluded.
//
// The code is spread over two files:
//   PokerTrade.cpp       the screen: setting up, buttons, offer input, texts
//   PokerTradeRolls.cpp  the draws: swap or sale, the customer's card, the
//                        ask price, the wanted card and the acceptance chance
//
// Random draws go through engine::Random in the order listed, so a scripted
// source steers them (integer ranges a..b include both ends).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardData.h"
#include "cards/CustomerTradeData.h"
#include "core/UIScreen.h"

namespace engine {
class Animation;
class GameObject;
class InputField;
class Text;
}  // namespace engine

class CardFaceView;
class PriceChartScreen;
class Shopper;

class PokerTrade : public UIScreen {
    ENGINE_COMPONENT(PokerTrade)

    // --- the draws (PokerTradeRolls.cpp) --------------------------------------------
    // Swap when a draw 0..99 is below min(shopLevel, 40).
    static bool RollIsSwap(int shopLevel);
    // The tiers of the customer's card at a 0-based shop level, from the
    // pack licences it has reached (each compared with the required level as
    // shown): T the Ghost weight (of 250), F the Ghost foil chance, D the
    // Destiny chance (both in percent).
    struct CardTiers {
        int T = 1;
        int F = 0;
        int D = 0;
    };
    static CardTiers TiersAt(int shopLevel);
    // The customer's card; none (with a log line) when the drawn expansion
    // has no monsters.
    static std::optional<CardData> RollCustomerCard(int shopLevel);
    // The ask factor for a card of market price m: clamp(0.6..1.3, 0.7, 1.2)
    // plus one draw of the table for each threshold m exceeds.
    static float RollAskFactor(float marketPrice);
    // The card a swapping customer wants for `offer`: an owned card of
    // 0.75..1.5 x its price (25 % each, in index order), else any card of
    // that band (15 % each), else up to kMaxWantedRolls random cards of
    // 0.35..2 x its price; the last one rolled when none qualifies. Never
    // the customer's own card while another qualifies. None (with a log
    // line) when the expansion has no monsters.
    static std::optional<CardData> FindWantedCard(const CardData& offer);
    static constexpr int kMaxWantedRolls = 99999;
    // The acceptance chance of an offer c against the ask a for a card of
    // market price m, after n declines and counter-offers, the previous
    // offer being lastOffer. An ask of 0.01 or less accepts everything.
    static int AcceptChance(float c, float a, float m, int n, float lastOffer);
    // The five identity fields: expansion, monster, border, foil, destiny.
    static bool IsSameCard(const CardData& a, const CardData& b);

    // --- the screen (PokerTrade.cpp) --------------------------------------------------
    void Awake() override;
    // Base open; the touch controls hide.
    void Open() override;
    // Ends the trade: the customer goes on with its visit (its record
    // dropped, the counter's trading place freed); base close; touch
    // controls shown.
    void Close() override;
    // Sets up a trade with the customer (its paused record or none); false,
    // with a log line and nothing opened, when no customer card can be made.
    bool InteractWithShopper(Shopper* customer, const std::optional<CustomerTradeData>& customerTradeData);
    // Offer (sale), accept (swap), or close a concluded trade.
    void OnSureClick();
    // Pauses the trade: the customer keeps a record and waits again.
    void OnWaitClick();
    void OnCloseClick();
    void OnPriceChartClick(bool isLeft);
    // Offer input: while typing, when selected, when the edit ends.
    void TextValue(const std::string& text);
    void TextChosen(const std::string& text);
    void TextNew(const std::string& text);

    // --- scene references -----------------------------------------------------------
    engine::Ref<PriceChartScreen> priceChart;
    engine::Ref<CardFaceView> offerCardView;
    engine::Ref<CardFaceView> wantedCardView;
    engine::Ref<CardFaceView> offerCardViewTop;
    engine::Ref<CardFaceView> wantedCardViewTop;
    engine::Ref<CardFaceView> sellCardView;
    std::vector<std::string> cPayStrs;         // sale opening
    std::vector<std::string> cDealStrs;        // swap opening
    std::vector<std::string> cBargainingStrs;  // counter-offer
    std::vector<std::string> cCancelStrs;      // decline
    std::vector<std::string> cSureStrs;        // acceptance
    engine::Ref<engine::Animation> cTopAnim;   // the speech line's clip (optional)
    engine::Ref<engine::Text> cTopTxt;
    engine::Ref<engine::InputField> sInputField;
    engine::Ref<engine::Text> sInputFieldTxt;  // shown while editing
    engine::Ref<engine::Text> sTxt;            // the current offer
    engine::Ref<engine::Text> sellCostTxt1;    // the customer's card
    engine::Ref<engine::Text> sellCostTxt2;    // the wanted card
    engine::Ref<engine::Text> offerCountTxt;
    engine::Ref<engine::Text> wantedCountTxt;
    engine::Ref<engine::GameObject> cDealTxtObj;
    engine::Ref<engine::GameObject> cPayTxtObj;
    engine::Ref<engine::GameObject> dealGrp;
    engine::Ref<engine::GameObject> payGrp;
    engine::Ref<engine::GameObject> newObj;  // the player owns no copy of the customer's card
    engine::Ref<engine::GameObject> sureBtnObj;
    engine::Ref<engine::GameObject> closeBtnObj;
    engine::Ref<engine::GameObject> waitBtnObj;
    engine::Ref<engine::GameObject> doneBtnObj;

    // --- the trade ----------------------------------------------------------------------
    bool isDeal = false;  // a swap
    bool isSure = false;  // concluded
    float cost = 0.0f;    // offer, previous offer, ask, market price (base money)
    float lastCost = 0.0f;
    float askCost = 0.0f;
    float normalCost = 0.0f;
    int32_t maxLeaveCnt = 0;  // declines still tolerated
    int32_t leaveCnt = 0;     // declines and counter-offers so far
    engine::Ref<Shopper> shopper;
    CardData offerCard;
    CardData wantedCard;

private:
    void Say(const std::vector<std::string>& keys);
    void ShowAskText();
    void ShowOffer();
    void Conclude();
    void OnSaleOffer();
    bool bound_ = false;
};

// The trade screen on the canvas, hidden, with its price chart.
PokerTrade* BuildPokerTrade(engine::Transform* canvas);
