#pragma once
// A trade a customer keeps while it waits at the counter, so the next talk
// resumes the same cards and prices.
#include <cstdint>

#include "cards/CardData.h"

struct CustomerTradeData {
    bool m_IsTrading = false;  // true: swap; false: the customer sells
    float m_PriceSet = 0.0f;
    float m_LastPriceSet = 0.0f;
    float m_SellCardAskPrice = 0.0f;
    float m_SellCardMarketPrice = 0.0f;  // stored, not read back
    int32_t m_MaxDeclineCount = 0;
    int32_t m_DeclineCount = 0;
    CardData PokerIDst;  // the customer's card
    CardData PokerIDsd;  // the card the customer wants (swap)

    bool operator==(const CustomerTradeData&) const = default;
};
