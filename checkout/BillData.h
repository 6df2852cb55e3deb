#pragma once
// The shop's running bills. The store keeps one record per bill type, made on
// demand.
#include <cstdint>

enum class BillType : int32_t {
    None = 0,
    Rent = 1,
    Electric = 2,
    Employee = 3,
};

struct BillData {
    BillType billType = BillType::None;
    int dayPassed = 0;         // days since the bill was last paid
    float amountToPay = 0.0f;  // amount due, base money

    bool operator==(const BillData&) const = default;
};
