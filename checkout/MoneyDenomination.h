#pragma once
// MoneyDenomination: one bill or coin of one currency, as the designer lists
// it for a cash drawer slot (data/cash_drawer.json). CashDrawerDataAsset: the ten
// slots of every counter's drawer, each with one record per currency.
#include <string>
#include <vector>

#include "core/CurrencyType.h"

struct MoneyDenomination {
    std::string name;  // label of the piece (not used by the game logic)
    CurrencyType currency = CurrencyType::USD;
    bool isCoin = false;
    float faceValue = 0.0f;  // in that currency
    std::string material;    // the look; the drawer takes the currency's money material instead
};

struct CashDrawerSlotData {
    int slotIndex = 0;
    bool hasVariants = false;  // a coin in one currency and a note in another
    std::vector<MoneyDenomination> denominations;
};

struct CashDrawerDataAsset {
    static constexpr int kSlotCount = 10;
    std::vector<CashDrawerSlotData> slots;  // by slot index

    // The slots in the order a worker hands change, largest piece first:
    // 4..0 then 9..5; in Yen 4..0 then 5..9.
    static std::vector<int> ChangeOrder(CurrencyType currency) {
        if (currency == CurrencyType::Yen) return {4, 3, 2, 1, 0, 5, 6, 7, 8, 9};
        return {4, 3, 2, 1, 0, 9, 8, 7, 6, 5};
    }
};
