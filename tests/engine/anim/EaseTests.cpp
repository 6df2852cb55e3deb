// Easing curves: exact end points, monotonic families, the In/Out/InOut
// relations and a few known values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Ease.h"

using namespace engine;

namespace {

// Checks the easing curves through Evaluate, mostly from one table, so that a relation is written
// once and tried on the rows that claim it. A row groups an In, an Out and an InOut curve, and its
// two flags choose the checks: monotonic feeds the range test, inOutIsScaledIn the half-by-half
// comparison. The tests change no shared state and can run in any order. The sampled ones use the
// same grid of 1000 steps between 0 and 1.
struct Family {
    const char* name;
    Ease in, out, inOut;
    bool monotonic;
    bool inOutIsScaledIn;  // InOut(t) = In(2t) / 2 on the first half
};

const std::vector<Family> kFamilies = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true, true},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true, true},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true, true},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true, true},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true, true},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true, true},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true, true},
    // Back and Elastic use a different constant on the halves of InOut.
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false, false},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false, false},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, false, true},
};

constexpr int kSteps = 1000;
float At(int i) { return static_cast<float>(i) / kSteps; }

}  // namespace

TEST(Ease, EveryCurveIsExactlyZeroAtTheStartAndOneAtTheEnd) {
    // The cast needs the enumerators to run from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        // Exact on purpose: the bare formula 2^(10t - 10) for InExpo would give about 0.001 at t =
        // 0.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        // Comparisons with NaN are false, so a clamp written only as t < 0 and t > 1 would let it
        // through.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
        // Continuous at both ends: the curve approaches its end values.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 0.01f);
        // The tolerance leaves room for Circ, which is vertical at one end: sqrt(1 - (1 - 1e-6)^2)
        // is already about 0.0014.
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(Ease, MonotonicFamiliesNeverGoBackAndStayInRange) {
    // Linear belongs to no family, so it is added by hand.
    std::vector<Ease> curves = {Ease::Linear};
    for (auto& f : kFamilies)
        if (f.monotonic) curves.insert(curves.end(), {f.in, f.out, f.inOut});
    for (Ease e : curves) {
        SCOPED_TRACE(EaseName(e));
        float previous = 0.0f;
        for (int i = 1; i <= kSteps; ++i) {
            float v = Evaluate(e, At(i));
            // The small slack absorbs float rounding between neighbouring samples; the range
            // checks below have none.
            ASSERT_GE(v, previous - 1e-6f) << "at t=" << At(i);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            previous = v;
        }
    }
}

TEST(Ease, OutMirrorsInAndInOutJoinsTwoScaledHalves) {
    for (auto& f : kFamilies) {
        SCOPED_TRACE(f.name);
        for (int i = 1; i < kSteps; ++i) {
            float t = At(i);
            // With Quad at t = 0.25: In(0.75) = 0.5625, so Out must be 0.4375.
            ASSERT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 2e-5f) << "t=" << t;
            if (!f.inOutIsScaledIn) continue;
            // With Quad: t = 0.25 gives In(0.5) / 2 = 0.125, and t = 0.75 gives 1 - 0.125 = 0.875.
            float expected = t < 0.5f ? Evaluate(f.in, 2.0f * t) / 2.0f : 1.0f - Evaluate(f.in, 2.0f - 2.0f * t) / 2.0f;
            ASSERT_NEAR(Evaluate(f.inOut, t), expected, 2e-5f) << "t=" << t;
        }
        // Outside the flag check, so Back and Elastic must also cross the middle at one half.
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, KnownValuesAndOvershoots) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuint, 0.5f), 0.03125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InExpo, 0.5f), 0.03125f);
    EXPECT_NEAR(Evaluate(Ease::OutSine, 0.5f), std::sqrt(0.5f), 1e-6f);

    float maxOutBack = 0.0f, minInBack = 0.0f, maxOutElastic = 0.0f, minBounce = 1.0f, maxBounce = 0.0f;
    bool bounceTurns = false;
    float prevBounce = 0.0f;
    for (int i = 0; i <= kSteps; ++i) {
        float t = At(i);
        maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, Evaluate(Ease::OutElastic, t));
        float b = Evaluate(Ease::OutBounce, t);
        minBounce = std::min(minBounce, b);
        maxBounce = std::max(maxBounce, b);
        // The threshold keeps rounding noise from counting as a fall.
        if (b < prevBounce - 1e-4f) bounceTurns = true;
        prevBounce = b;
    }
    // Back overshoots by about 10 %, symmetrically for In and Out.
    EXPECT_NEAR(maxOutBack, 1.0998f, 1e-3f);
    // The mirror relation turns the Out peak of 1.0998 into 1 - 1.0998 = -0.0998.
    EXPECT_NEAR(minInBack, -0.0998f, 1e-3f);
    EXPECT_GT(maxOutElastic, 1.3f);
    // Bounce falls back between bounces but never leaves [0, 1].
    EXPECT_TRUE(bounceTurns);
    EXPECT_GE(minBounce, 0.0f);
    EXPECT_LE(maxBounce, 1.0f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);  // first touch-down
}
