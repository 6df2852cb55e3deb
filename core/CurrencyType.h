#pragma once
// The display currencies. Values are fixed: the settings profile stores the
// chosen one as an integer and the money pieces are indexed by it.
#include <cstdint>

enum class CurrencyType : int32_t {
    None = -1,
    USD = 0,
    Euro = 1,
    Yen = 2,
    GBP = 3,
    CNY = 4,
    CAD = 5,
    AUD = 6,
    MYR = 7,
};
