// The one rounding rule of money, counts and cents: halves to even, products
// formed in single precision. Cases are the examples the game rules give.
#include <gtest/gtest.h>

#include "core/MoneyMath.h"

namespace {

struct WholeCase {
    float value;
    float expected;
};

TEST(MoneyMathTest, WholeNumbersRoundHalvesToEven) {
    const WholeCase cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {7.5f, 8.0f},       {112.5f, 112.0f},   {12.5f, 12.0f},
        {37.5f, 38.0f}, {-2.5f, -2.0f}, {-3.5f, -4.0f}, {2.4999998f, 2.0f}, {2.5000002f, 3.0f}, {0.0f, 0.0f},
    };
    for (const WholeCase& c : cases) {
        EXPECT_EQ(money::RoundWhole(c.value), c.expected) << c.value;
        EXPECT_EQ(money::RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

TEST(MoneyMathTest, RoundToIntSaturatesAndReadsNaNAsZero) {
    EXPECT_EQ(money::RoundToInt(1e20f), 2147483647);
    EXPECT_EQ(money::RoundToInt(-1e20f), -2147483647 - 1);
    EXPECT_EQ(money::RoundToInt(__builtin_nanf("")), 0);
}

TEST(MoneyMathTest, CentsUseTheSinglePrecisionProduct) {
    // 0.025f x 100 is exactly 2.5 as a float (2.50000004 in double): the even
    // cent 0.02, where a double product would give 0.03. Likewise 0.165f.
    EXPECT_EQ(money::RoundCents(0.025f), 0.02f);
    EXPECT_EQ(money::RoundCents(0.165f), 0.16f);
    EXPECT_EQ(money::RoundCents(0.055f), 0.06f);
    EXPECT_EQ(money::RoundCents(0.125f), 0.12f);
    EXPECT_EQ(money::RoundCents(1.5f * 1.1f), 1.65f);
    EXPECT_EQ(money::RoundCents(-0.125f), -0.12f);
}

TEST(MoneyMathTest, ScaledAmountsQuantiseToTheScale) {
    // A typed 3 in a currency of rate 2.5 is held at scale 1000: 1.2.
    EXPECT_EQ(money::RoundToScale(3.0f / 2.5f, 1000.0f), 1.2f);
    // A half thousandth goes to the even thousandth.
    EXPECT_EQ(money::RoundToScale(0.0025f, 1000.0f), 0.002f);
    EXPECT_EQ(money::RoundToScale(0.0035f, 1000.0f), 0.004f);
    EXPECT_EQ(money::RoundToScale(0.125f, 100.0f), 0.12f);
}

TEST(MoneyMathTest, WholeHundredsOfYen) {
    // The price tool rounds Yen to whole hundreds: 1250 -> 1200, 1350 -> 1400.
    EXPECT_EQ(money::RoundWhole(1250.0f / 100.0f) * 100.0f, 1200.0f);
    EXPECT_EQ(money::RoundWhole(1350.0f / 100.0f) * 100.0f, 1400.0f);
}

}  // namespace
