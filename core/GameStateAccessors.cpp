// Licences, hired workers and bills: the small accessors of the store.
#include <algorithm>

#include "core/CheckedList.h"
#include "core/GameState.h"

// Reads and writes licence rows and worker slots by index through the checked accessors, with
// false as the answer for an index outside the list. Bills are found by type instead, with a
// search of Bills. GetBill alone appends a missing record here; SetBill and AdjustBill drop their
// change without one, so GetBill has to run first for a new type.
bool GameState::IsItemLicenseUnlocked(int index) {
    return checked::Get(ItemLicenseUnlocked, index, "ItemLicenseUnlocked", false);
}

void GameState::UnlockItemLicense(int index) { checked::Set(ItemLicenseUnlocked, index, true, "ItemLicenseUnlocked"); }

bool GameState::IsWorkerHired(int index) { return checked::Get(WorkerHired, index, "WorkerHired", false); }

void GameState::SetWorkerHired(int index, bool isHired) { checked::Set(WorkerHired, index, isHired, "WorkerHired"); }

namespace {

// The pointer aims into Bills, so an append to that list can leave it dangling.
BillData* FindBill(BillType billType) {
    auto it = std::find_if(GameState::Bills.begin(), GameState::Bills.end(),
                           [billType](const BillData& b) { return b.billType == billType; });
    return it == GameState::Bills.end() ? nullptr : &*it;
}

}  // namespace

BillData GameState::GetBill(BillType billType) {
    if (const BillData* bill = FindBill(billType)) return *bill;
    BillData fresh;
    fresh.billType = billType;
    Bills.push_back(fresh);
    return fresh;
}

void GameState::SetBill(BillType billType, int dayPassed, float amountToPay) {
    if (BillData* bill = FindBill(billType)) {
        bill->dayPassed = dayPassed;
        bill->amountToPay = amountToPay;
    }
}

// A bill with nothing due does not start counting days.
void GameState::AdjustBill(BillType billType, int dueDayChange, float amountToPayChange) {
    BillData* bill = FindBill(billType);
    if (!bill) return;
    // From 0 days, a change of (1, 0) is ignored, (1, 50) gives day 1 with 50 due, and a following
    // (1, 0) then counts to day 2.
    if (amountToPayChange > 0.0f || bill->dayPassed >= 1) {
        bill->dayPassed += dueDayChange;
        bill->amountToPay += amountToPayChange;
    }
}
