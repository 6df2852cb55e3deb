#pragma once
// What a save-slot row shows of one slot. Not saved.
#include <string>

struct SaveSlotSummary {
    bool hasData = false;  // a record was read for the slot
    std::string shopName;  // empty for no record or a record without a name
    int shopLevel = 0;     // 0-based
    int day = 0;           // 0-based
    float money = 0.0f;
    bool isDamaged = false;  // no record: the slot's files exist but none reads

    bool operator==(const SaveSlotSummary&) const = default;
};
