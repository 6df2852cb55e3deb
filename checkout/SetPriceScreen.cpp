#include "checkout/SetPriceScreen.h"

#include "core/GameState.h"
#include "engine/platform/Log.h"

void SetPriceScreen::OpenForCards(const std::vector<CardData>& cards) {
    if (cards.empty()) return;
    isCardMode = true;
    cardDatas = cards;
    cardPageIndex = 0;
    const CardData& first = cardDatas.front();
    if (first.monsterType == MonsterType::None) {
        engine::Log::Info("Card type cannot be none");
        return;
    }
    cardData = first;
    price = GameState::GetCardPrice(cardData);
    averageCost = 0.0f;
    marketPrice = GameState::GetCardMarketPrice(cardData);
    isShown = true;
}

void SetPriceScreen::CloseScreen() {
    isShown = false;
    cardDatas.clear();
}
