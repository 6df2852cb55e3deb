// Buying single cards: choosing a card shelf and one of its slots, arriving
// there, judging the card's price, what the customer says about it, and
// taking the card into its bag. Trades are in ShopperTrade.cpp, the play
// tables in ShopperPlayTable.cpp.
#include "agents/CustomerManager.h"
#include "agents/Shopper.h"
#include "agents/ShopperShared.h"
#include "agents/ShoppingRules.h"
#include "cards/Card3dObject.h"
#include "cards/CardShelf.h"
#include "cards/CardShelfSlot.h"
#include "cards/PokerTrade.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "shop/ShopObjectManager.h"

using shopper_detail::RandInt;
using shopper_detail::Roll100;

// Falls back to a random inside point when there is no card shelf, so the customer still gets
// somewhere to walk. Success needs both a shelf and a stand point, and only then does the state
// become WalkToCardShelf. Otherwise a failure is counted and ChooseNextActivity decides again.
void Shopper::GoToCardShelf() {
    arrived = false;
    cardShelf = ShopObjectManager::PickCardShelfForCustomer();
    cardSlot.Reset();
    engine::Transform* goal = nullptr;
    if (CardShelf* shelf = cardShelf.Get()) {
        cardSlot = shelf->PickRandomSlotForCustomer();
        if (CardShelfSlot* slot = cardSlot.Get()) goal = slot->customerStandPoint.Get();
    } else {
        goal = CustomerManager::GetRandomInsidePoint();
    }
    WalkTo(goal);
    if (!cardShelf || !goal) {
        targetMissing = true;
        failCount += 1;
        engine::Log::Infof("{} unable to find card shelf", gameObject().name());
        ChooseNextActivity();
        return;
    }
    targetMissing = false;
    state = CustomerState::WalkToCardShelf;
}

void Shopper::OnReachedCardShelf() {
    CardShelf* shelf = cardShelf.Get();
    if (!shelf) {
        ShakeHead();
        AddReviewNote(ReviewType::CardRarity, ItemType::None, 1, -20, false);
        // The draw of 1 to 4 makes giving up likelier with each retry: at a count of 0 or 1 it
        // looks for another shelf, at 2 one draw in four ends the search, and at 5 it is certain
        // to go.
        if (RandInt(1, 4) < walkRetries)
            PayOrLeaveAfterDelay(2.0f);
        else
            GoToCardShelf();
        walkRetries += 1;
        return;
    }
    CardShelfSlot* slot = cardSlot.Get();
    if (slot) TurnToward(slot->transform().position());
    const std::optional<CardData> shown = slot ? slot->GetCardData() : std::nullopt;
    if (!shown || !shelf->IsAvailable()) {
        if (Roll100() <= 19) AddReviewNote(ReviewType::CardRarity, ItemType::None, 1, -20, false);
        ShakeHead();
        failCount += 1;
        state = CustomerState::Idle;
        return;
    }
    // It does not buy back the card it sold to the player.
    if (m_SoldCardData && PokerTrade::IsSameCard(*m_SoldCardData, *shown)) {
        // This counts neither as a failure nor as a reason to complain, unlike the empty slot
        // above.
        state = CustomerState::Idle;
        return;
    }
    state = CustomerState::TakingItemFromCardShelf;
    stateTimer = 0.0f;
}

// Shelf, slot and card are looked up again because the card may have gone since OnReachedCardShelf
// saw it.
void Shopper::TakeCardFromShelf() {
    isInside = true;
    CardShelf* shelf = cardShelf.Get();
    if (!shelf) {
        state = CustomerState::Idle;
        return;
    }
    CardShelfSlot* slot = cardSlot.Get();
    Card3dObject* card = slot && shelf->IsAvailable() ? slot->GetCard() : nullptr;
    if (!card) {
        if (Roll100() <= 19) AddReviewNote(ReviewType::CardRarity, ItemType::None, 1, -20, false);
        ShakeHead();
        itemTakeDone = cardTakeDone = false;
        failCount += 1;
        state = CustomerState::Idle;
        return;
    }
    const CardData data = card->GetCardData();
    const float price = GameState::GetCardPrice(data);
    const float market = GameState::GetCardMarketPrice(data);
    const int chance = CustomerManager::GetBuyChance(price, market);
    const bool accept = Roll100() < chance;
    if (!accept) failCount += 1;
    // The remark is judged on the budget before the possible raise below, so a customer can
    // complain about money and still buy. With budget 20, spent 15 and price 8 it needs 23 and
    // speaks as broke; a draw above 0.7 then lifts the budget to 23 and the purchase can go
    // through.
    CommentOnCardPrice(chance, price, budget >= price + spent);
    if (budget < price + spent && engine::Random::Value() > 0.7f) budget = price + spent;

    // A card priced 0 is never bought.
    if (price > 0.0f && accept && budget >= price + spent && card->IsDisplayedOnShelf()) {
        slot->ReleaseCard(bagPoint.Get(), bagPoint.Get());
        cards.emplace_back(card);
        // The price agreed here stays on the card, and OnCardScanned bills it at the counter.
        card->SetPrice(price);
        card->SetDeactivateAfterLerp();
        spent += price;
        SetBagShown(true);
        SetAnimBool("HoldingBag", true);
        SetAnimTrigger("GrabItem");
    }
    // Runs whether or not the card was bought, so a refusal continues the visit in the same way.
    StartContinueAfterTaking();
}

// Lack of money is noted under CardRarity and voiced with chance 70; an opinion on the price goes
// under CardPrice with chance 15.
bool Shopper::CommentOnCardPrice(int randomBuyItemChance, float cardPrice, bool hasEnoughMoney) {
    const shopping_rules::CardComment comment =
        shopping_rules::CardPriceLines(randomBuyItemChance, cardPrice, hasEnoughMoney);
    AddReviewNote(comment.isBroke ? ReviewType::CardRarity : ReviewType::CardPrice, ItemType::None, 1,
                  comment.noteValue, false);
    return SayLine(comment.lines, comment.isBroke ? 70 : 15);
}
