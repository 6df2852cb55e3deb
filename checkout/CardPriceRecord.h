#pragma once
// The market record of one card: base price, today's percent change (kept
// within -80 .. 200 by the store) and the past daily percent changes, oldest
// first, at most 30. A new record has 0, 0 and no history list; the store
// gives it an empty list when it builds its lists.
#include <optional>
#include <vector>

struct CardPriceRecord {
    float basePrice = 0.0f;
    float percentChange = 0.0f;
    std::optional<std::vector<float>> percentHistory;

    // Today's market price: basePrice x (1 + percentChange / 100) in single
    // precision, rounded half to even to whole cents. 0 for a base price of 0.
    float GetMarketPrice() const;
    // The price at another percent: (percent / 100 + 1) x basePrice, rounded
    // the same way (past days on the chart, change against yesterday).
    float GetPriceAtPercent(float percent) const;

    bool operator==(const CardPriceRecord&) const = default;
};
