#pragma once
// The daily market percents of one item type, oldest first, at most 30. A new
// record has no list; whoever creates one for the store gives it an empty
// list, and the daily record gives a missing list one.
#include <optional>
#include <vector>

struct PriceHistory {
    std::optional<std::vector<float>> history;

    bool operator==(const PriceHistory&) const = default;
};
