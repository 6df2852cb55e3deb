#pragma once
// Tutorial task conditions and the saved progress of one of them.
#include <cstdint>

enum class TutorialTaskCondition : int32_t {
    None = 0,
    RestockItem = 1,
    PickupBox = 2,
    PutItemOnShelf = 3,
    SetItemPrice = 4,
    OpenShop = 5,
    CheckoutCustomer = 6,
    ShopLevel = 7,
    OpenPack = 8,
    BuyPlayTable = 9,
    CustomerPlay = 10,
    BuyCardShelf = 11,
    PutCardOnShelf = 12,
    SellCard = 13,
    UnlockBasicCardBox = 14,
    InteractCashierCounter = 15,
};

struct TutorialTaskProgress {
    TutorialTaskCondition condition = TutorialTaskCondition::None;
    float value = 0.0f;  // accumulated amount

    bool operator==(const TutorialTaskProgress&) const = default;
};
