#pragma once
// WarningType: selects the message a warning toast shows (WarningPopup). The
// values are fixed; each one indexes the popup's term list. `None` is never
// shown.
#include <array>
#include <string_view>

enum class WarningType : int {
    None = -1,
    Money = 0,
    AlreadyPurchased = 1,
    ShopLevelNotEnough = 2,
    CustomerPlayNotEnough = 3,
    GenericNoSlot = 4,
    ShelfNoItem = 5,
    ShelfNoSlot = 6,
    ShelfWrongItemType = 7,
    BoxNoItem = 8,
    BoxNoSlot = 9,
    BoxWrongItemType = 10,
    HandFull = 11,
    NoItemOnHand = 12,
    NothingInCart = 13,
    WrongCounterChangeAmount = 14,
    WrongCounterCardAmount = 15,
    CannotMoveCounterCustomerInQueue = 16,
    CanOnlyPutItemOnThisShelf = 17,
    CanOnlyStoreBoxOnThisShelf = 18,
    CannotStoreEmptyBox = 19,
    CannotMixDifferentBoxSizes = 20,
    UnlockPreviousRoomExpansionFirst = 21,
    CannotOpenShopYet = 22,
    NeedAtLeastOneCashierCounter = 23,
    NotEnoughCardForBundle = 24,
    TooMuchCounterChangeAmount = 25,
    CartTooManyItem = 26,
    AutoCleanserNoSlot = 27,
    AutoCleanserOnlyAllowCleanser = 28,
    AutoCleanserRefill = 29,
    CantSellLastCashierCounter = 30,
    NoSpaceToStartBundle = 31,
    ShelfDataNotLoadedCorrectly = 32,
    CanOnlyPutBulkBox = 33,
    NetworkConnectionFailed = 34,
    NonBusinessHoursCannotPerformThisAction = 35,
    NoAvailableSeats = 36,
    InsufficientCard = 37,
    DontHaveTheCard = 38,
    SaveFailed = 39,  // a save finally failed (full disk, read-only folder)
};

// Number of showable values (0 .. kWarningTypeCount - 1).
inline constexpr int kWarningTypeCount = 40;

// Value names, by value.
inline constexpr std::array<std::string_view, kWarningTypeCount> kWarningTypeNames = {
    "Money",
    "AlreadyPurchased",
    "ShopLevelNotEnough",
    "CustomerPlayNotEnough",
    "GenericNoSlot",
    "ShelfNoItem",
    "ShelfNoSlot",
    "ShelfWrongItemType",
    "BoxNoItem",
    "BoxNoSlot",
    "BoxWrongItemType",
    "HandFull",
    "NoItemOnHand",
    "NothingInCart",
    "WrongCounterChangeAmount",
    "WrongCounterCardAmount",
    "CannotMoveCounterCustomerInQueue",
    "CanOnlyPutItemOnThisShelf",
    "CanOnlyStoreBoxOnThisShelf",
    "CannotStoreEmptyBox",
    "CannotMixDifferentBoxSizes",
    "UnlockPreviousRoomExpansionFirst",
    "CannotOpenShopYet",
    "NeedAtLeastOneCashierCounter",
    "NotEnoughCardForBundle",
    "TooMuchCounterChangeAmount",
    "CartTooManyItem",
    "AutoCleanserNoSlot",
    "AutoCleanserOnlyAllowCleanser",
    "AutoCleanserRefill",
    "CantSellLastCashierCounter",
    "NoSpaceToStartBundle",
    "ShelfDataNotLoadedCorrectly",
    "CanOnlyPutBulkBox",
    "NetworkConnectionFailed",
    "NonBusinessHoursCannotPerformThisAction",
    "NoAvailableSeats",
    "InsufficientCard",
    "DontHaveTheCard",
    "SaveFailed",
};

// True for the values that have a message (everything but None).
constexpr bool IsShowableWarning(WarningType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < kWarningTypeCount;
}

// "Money" for WarningType::Money; "None" for None; "" outside the enumeration.
constexpr std::string_view WarningTypeName(WarningType type) {
    if (type == WarningType::None) return "None";
    return IsShowableWarning(type) ? kWarningTypeNames[static_cast<size_t>(type)] : std::string_view();
}
