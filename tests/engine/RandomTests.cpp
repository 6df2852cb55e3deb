// The random service: float ranges draw between their bounds whichever
// order they come in; integer ranges keep their exclusive upper bound.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Random.h"

using namespace engine;

TEST(RandomTest, AFloatRangeDrawsBetweenItsBoundsInEitherOrder) {
    SeededRandom random(7u);
    float lowest = 100.0f, highest = -100.0f;
    for (int i = 0; i < 2000; ++i) {
        const float v = random.RangeFloat(5.0f, -12.0f);
        ASSERT_GE(v, -12.0f);
        ASSERT_LE(v, 5.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Spread over the whole range, not pinned to the first bound.
    EXPECT_LT(lowest, -10.0f);
    EXPECT_GT(highest, 3.0f);
    EXPECT_EQ(random.RangeFloat(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ScriptedFloatsAreClampedIntoARangeGivenInFallingOrder) {
    ScriptedRandom random;
    random.PushFloat(-3.0f);
    random.PushFloat(9.0f);
    random.PushFloat(-20.0f);
    EXPECT_EQ(random.RangeFloat(5.0f, -10.0f), -3.0f);
    EXPECT_EQ(random.RangeFloat(5.0f, -10.0f), 5.0f);
    EXPECT_EQ(random.RangeFloat(5.0f, -10.0f), -10.0f);
}

TEST(RandomTest, IntegerRangesStayAsTheyAre) {
    SeededRandom random(3u);
    EXPECT_EQ(random.RangeInt(4, 4), 4);
    EXPECT_EQ(random.RangeInt(9, 2), 9);
    for (int i = 0; i < 500; ++i) {
        const int v = random.RangeInt(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
    }
}
