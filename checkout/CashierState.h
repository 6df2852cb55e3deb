#pragma once
// The checkout step of a cash counter; the served customer moves it along.
#include <cstdint>

enum class CashierState : int32_t {
    None = -1,
    Idle = 0,
    ScanningItem = 1,
    TakingCash = 2,
    GivingChange = 3,
};
