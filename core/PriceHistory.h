#pragma once
// The daily market percents of one item type, oldest first, at most 30. A new
// record has no list; whoever creates one for the store gives it an empty
// list, and the daily record gives a missing list one.
#include <optional>
#include <vector>

// Drops the oldest entries beyond the newest 30 (a saved history may hold
// more than one too many).
inline void TrimPriceHistory(std::vector<float>& history) {
    constexpr size_t kDays = 30;
    if (history.size() > kDays) history.erase(history.begin(), history.end() - kDays);
}

struct PriceHistory {
    std::optional<std::vector<float>> history;

    bool operator==(const PriceHistory&) const = default;
};
