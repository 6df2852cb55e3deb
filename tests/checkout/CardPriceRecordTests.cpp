// Card market prices: the base scaled by a percent in single precision,
// rounded to whole cents with halves to even.
#include <gtest/gtest.h>

#include "checkout/CardPriceRecord.h"

// The percent is a change on top of the base: 10 at 200 gives 30, and 10 at -80 gives 2.
TEST(CardPriceRecord, MarketPriceIsTheBaseScaledByThePercentInWholeCents) {
    struct Case {
        float base, percent, market;
    };
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 cents goes down to 12 and
    // 37.5 up to 38, both even.
    const Case cases[] = {
        {0.0f, 150.0f, 0.0f},  {10.0f, 0.0f, 10.0f},  {10.0f, 200.0f, 30.0f},
        {10.0f, -80.0f, 2.0f}, {0.125f, 0.0f, 0.12f}, {0.375f, 0.0f, 0.38f},
        {1.0f, 12.5f, 1.12f},  {1.0f, 37.5f, 1.38f},  {3.33f, 10.0f, 3.66f},
    };
    for (const Case& c : cases) {
        CardPriceRecord record{c.base, c.percent, std::nullopt};
        EXPECT_EQ(record.GetMarketPrice(), c.market) << c.base << " at " << c.percent;
        EXPECT_EQ(record.GetPriceAtPercent(c.percent), c.market) << c.base << " at " << c.percent;
    }
}

// The stored 50 percent turns 4 into 6, while passing -50 gives 2, not a cut from 6.
TEST(CardPriceRecord, PriceAtPercentIgnoresTheRecordsOwnPercent) {
    CardPriceRecord record{4.0f, 50.0f, std::vector<float>{1.0f}};
    EXPECT_EQ(record.GetMarketPrice(), 6.0f);
    EXPECT_EQ(record.GetPriceAtPercent(-50.0f), 2.0f);
    EXPECT_EQ(record.GetPriceAtPercent(0.0f), 4.0f);
    CardPriceRecord empty;
    EXPECT_EQ(empty.GetPriceAtPercent(200.0f), 0.0f);
    EXPECT_FALSE(empty.percentHistory.has_value()) << "a new record has no history list";
}
