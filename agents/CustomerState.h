#pragma once
// The customer's activity state (values fixed: saved with the customer).
#include <cstdint>

enum class CustomerState : int32_t {
    None = -1,  // not used
    Idle = 0,
    WantToBuyItem = 1,
    WalkToShelf = 2,
    TakingItemFromShelf = 3,
    WantToPay = 4,
    QueuingToPay = 5,
    ReadyToPay = 6,
    ExitingShop = 7,
    ShopNotOpen = 8,
    WantToBuyCard = 9,
    WalkToCardShelf = 10,
    TakingItemFromCardShelf = 11,
    WantToPlayGame = 12,
    WalkToPlayTable = 13,
    PlayingAtTable = 14,
    EndingPlayTableGame = 15,
    QueueingPlayTable = 16,
    WantToTradeCard = 17,
    WaitingToTradeCard = 18,
};
