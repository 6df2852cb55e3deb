/*
 * Checks the math functions against hand-computed values, closed formulas and round trips, so that
 * a changed convention, rounding rule or edge case fails a test. Angles are in degrees, and
 * rotations are compared by the angle between them or by what they do to a vector, because q and
 * -q are the same rotation with different components. Vector results mostly go through ExpectNear,
 * and loops over cases attach their input to the failure message. The tests are independent of
 * each other; the one that changes the floating-point rounding mode puts it back before it checks
 * anything.
 */
#include "engine/math/Math.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Str(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The tolerance bounds the length of the difference, not each component. A tolerance of 0 asks for
// an exact match, and a NaN distance fails because it compares false.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol, const std::string& what = "") {
    EXPECT_LE(Distance(actual, expected), tol) << what << " got " << Str(actual) << " want " << Str(expected);
}

bool AllFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// --- conventions ---------------------------------------------------------------

TEST(MathConventions, AxesAndTurnDirections) {
    // Positive pitch looks down.
    Vector3 pitched = Euler(30, 0, 0) * Vector3Forward();
    // A pitch of 30 gives y = -sin 30 = -0.5 and z = cos 30 = sqrt(3)/2.
    ExpectNear(pitched, Vector3(0, -0.5f, std::sqrt(3.0f) / 2), 1e-6f, "pitch 30");
    // Positive yaw turns forward toward +x.
    ExpectNear(Euler(0, 90, 0) * Vector3Forward(), Vector3Right(), 1e-6f, "yaw 90");
    ExpectNear(Euler(0, -90, 0) * Vector3Forward(), Vector3Left(), 1e-6f, "yaw -90");
    // Positive roll about +z takes right to up.
    ExpectNear(Euler(0, 0, 90) * Vector3Right(), Vector3Up(), 1e-6f, "roll 90");
    // AngleAxis agrees with Euler on each axis, also for a non-unit axis.
    ExpectNear(AngleAxis(90, Vector3(0, 5, 0)) * Vector3Forward(), Vector3Right(), 1e-6f, "angle axis");
    // A zero axis gives no direction to turn about, so the result is exactly the identity,
    // whatever the angle.
    ExpectNear(AngleAxis(90, Vector3Zero()) * Vector3Forward(), Vector3Forward(), 0.0f, "zero axis");
}

TEST(MathConventions, EulerAppliesZThenXThenY) {
    const float x = 25, y = 70, z = -40;
    // A quaternion product acts on a vector from right to left, so the z turn written last is
    // applied first.
    Quaternion composed = AngleAxis(y, Vector3Up()) * AngleAxis(x, Vector3Right()) * AngleAxis(z, Vector3Forward());
    EXPECT_LT(Angle(Euler(x, y, z), composed), 1e-4f);
    EXPECT_LT(Angle(Euler(Vector3(x, y, z)), composed), 1e-4f);
    // Order matters: pitch then yaw takes right to back; the other order would not.
    ExpectNear(Euler(90, 90, 0) * Vector3Right(), Vector3Back(), 1e-6f, "order");
}

// --- Euler read back -----------------------------------------------------------

struct EulerCase {
    Vector3 in;
    // The form EulerAngles settles on, which can differ from the input: angles are wrapped into 0
    // to 360, and some rotations have a second set of angles.
    Vector3 expected;
    float tolerance;                  // degrees per angle
    // The two cases at 89.995 degrees raise this to 0.01, because folding roll into yaw just short
    // of a pole alters the rotation slightly.
    float rotationTolerance = 1e-3f;  // degrees between the rotations
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackTheSameRotationInRange) {
    const EulerCase& c = GetParam();
    // Only the rotation survives the trip through the quaternion, so the original three numbers
    // cannot be expected back, just an equivalent set.
    Vector3 out = EulerAngles(Euler(c.in));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(out[i], 0.0f) << Str(out);
        EXPECT_LT(out[i], 360.0f) << Str(out);
        // DeltaAngle compares around the circle, so 359.9999 counts as close to 0. That is why the
        // range has its own checks above.
        EXPECT_LE(std::fabs(DeltaAngle(out[i], c.expected[i])), c.tolerance)
            << "axis " << i << " in " << Str(c.in) << " got " << Str(out) << " want " << Str(c.expected);
    }
    EXPECT_LT(Angle(Euler(out), Euler(c.in)), c.rotationTolerance) << Str(out);
}

// Whole turns drop out: 400 reads as 400 - 360 = 40 and -725 as -725 + 1080 = 355. The cases at
// 89.98 and 89.995 enclose the point where reading back changes method: the first still returns
// yaw 30 and roll 20, the second returns yaw 30 - 20 = 10 and roll 0. Moving that point past
// either value breaks a case.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}, 0}, EulerCase{{10, 20, 30}, {10, 20, 30}, 1e-4f},
                      EulerCase{{-10, -20, -30}, {350, 340, 330}, 1e-4f}, EulerCase{{0, 360, 0}, {0, 0, 0}, 0},
                      EulerCase{{360, 720, -360}, {0, 0, 0}, 0}, EulerCase{{0, 359.9f, 0}, {0, 359.9f, 0}, 1e-4f},
                      EulerCase{{0.01f, 0, 359.99f}, {0.01f, 0, 359.99f}, 1e-4f},
                      EulerCase{{-0.001f, 0.001f, 0}, {359.999f, 0.001f, 0}, 1e-4f},
                      EulerCase{{45, 400, -725}, {45, 40, 355}, 1e-4f}, EulerCase{{280, 15, 5}, {280, 15, 5}, 1e-4f},
                      // Pitch beyond 90 comes back as the equivalent rotation with pitch in range.
                      EulerCase{{120, 0, 0}, {60, 180, 180}, 1e-4f}, EulerCase{{-100, 30, 0}, {280, 210, 180}, 1e-4f},
                      // Near the poles roll and yaw are still told apart.
                      EulerCase{{89.5f, 30, 20}, {89.5f, 30, 20}, 1e-3f},
                      EulerCase{{-89.5f, 30, 20}, {270.5f, 30, 20}, 1e-3f},
                      EulerCase{{89.98f, 30, 20}, {89.98f, 30, 20}, 0.05f},
                      // At the poles the remaining turn goes into yaw: yaw - roll looking down,
                      // yaw + roll looking up.
                      EulerCase{{90, 30, 20}, {90, 10, 0}, 1e-3f}, EulerCase{{-90, 30, 20}, {270, 50, 0}, 1e-3f},
                      EulerCase{{89.995f, 30, 20}, {89.995f, 10, 0}, 1e-3f, 0.01f},
                      EulerCase{{-89.995f, 30, 20}, {270.005f, 50, 0}, 1e-3f, 0.01f},
                      EulerCase{{270, -100, 0}, {270, 260, 0}, 1e-3f}));

TEST(EulerAngles, SweepStaysInRangeWithoutNegativeZero) {
    // All combinations are tried, 21 values on each of three axes, or 9261 rotations. The values
    // crowd around the poles, zero and whole turns, where wrapping and pole handling change
    // course.
    const std::vector<float> angles = {-720,  -360, -180,    -90, -89.999f, -45, -1e-3f, -1e-6f,    -0.0f, 0,     1e-6f,
                                       1e-3f, 45,   89.999f, 90,  135,      180, 270,    359.9999f, 360,   725.5f};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                Quaternion q = Euler(x, y, z);
                Vector3 e = EulerAngles(q);
                for (int i = 0; i < 3; ++i) {
                    // Wrapping a tiny negative angle by adding 360 is not enough: -1e-6f + 360
                    // rounds to exactly 360 in float, which is outside the range.
                    ASSERT_TRUE(e[i] >= 0.0f && e[i] < 360.0f) << Str(Vector3(x, y, z)) << " -> " << Str(e);
                    // Negative zero passes the range check, since -0.0f >= 0.0f is true, so its
                    // sign bit is tested separately.
                    ASSERT_FALSE(std::signbit(e[i])) << Str(Vector3(x, y, z)) << " -> " << Str(e);
                }
                // Within a hair of the poles roll is folded into yaw, which may
                // cost up to about 0.02 degrees of the rotation.
                ASSERT_LT(Angle(Euler(e), q), 0.025f) << Str(Vector3(x, y, z)) << " -> " << Str(e);
            }
}

TEST(EulerAngles, NonUnitQuaternionReadsLikeItsUnitForm) {
    Quaternion q = Euler(20, 40, 60);
    // The constructor takes w first, then x, y and z.
    Quaternion scaled(q.w * 3, q.x * 3, q.y * 3, q.z * 3);
    ExpectNear(EulerAngles(scaled), Vector3(20, 40, 60), 1e-3f);
    // Negating all four components leaves the rotation unchanged, so the angles must not change
    // either.
    ExpectNear(EulerAngles(-q), Vector3(20, 40, 60), 1e-3f);
}

// --- rotations -------------------------------------------------------------------

TEST(Rotations, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(QuaternionIdentity(), Euler(0, 90, 0)), 90.0f, 1e-4f);
    // 350 is the same heading as -10, so the gap across zero is 20, not 340.
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 350, 0)), 20.0f, 1e-4f);
    Quaternion q = Euler(10, 20, 30);
    EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-4f);
    // Small angles stay accurate (an acos of the dot product would read 0 here).
    EXPECT_NEAR(Angle(QuaternionIdentity(), AngleAxis(0.01f, Vector3Up())), 0.01f, 1e-5f);
    EXPECT_LT(Angle(Inverse(q) * q, QuaternionIdentity()), 1e-4f);
}

TEST(Rotations, AngleBetweenVectors) {
    EXPECT_NEAR(Angle(Vector3Forward(), Vector3Right()), 90.0f, 1e-5f);
    EXPECT_NEAR(Angle(Vector3Forward(), Vector3(0, 0, -7)), 180.0f, 1e-5f);
    // The cosine of this angle differs from 1 by about 5e-9, less than float can hold next to 1,
    // so a result taken from the dot product alone would be 0.
    EXPECT_NEAR(Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 1e-4f * Rad2Deg, 1e-6f);
    // A zero vector has no direction; the answer is defined as 0 instead of NaN.
    EXPECT_EQ(Angle(Vector3Zero(), Vector3Up()), 0.0f);

    EXPECT_NEAR(SignedAngle(Vector3Forward(), Vector3Right(), Vector3Up()), 90.0f, 1e-5f);
    EXPECT_NEAR(SignedAngle(Vector3Forward(), Vector3Left(), Vector3Up()), -90.0f, 1e-5f);
    // The sign is the one AngleAxis uses.
    Vector3 from(1, 0, 2), to(-3, 0, 1);
    float a = SignedAngle(from, to, Vector3Up());
    // The inputs differ in length, and a rotation keeps length, so both are normalized before they
    // are compared.
    ExpectNear(AngleAxis(a, Vector3Up()) * Normalized(from), Normalized(to), 1e-5f);
}

TEST(Rotations, FromToRotationTakesFromOntoTo) {
    // The opposite pairs are the hard ones: their cross product is zero, so it supplies no axis
    // and one has to be chosen. The last pair has equal directions and different lengths.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {Vector3Forward(), Vector3Right()},     {Vector3(1, 2, 3), Vector3(-2, 0.5f, 4)},
        {Vector3Up(), Vector3Down()},           {Vector3Forward(), Vector3Back()},
        {Vector3(1, 1, 0), Vector3(-2, -2, 0)}, {Vector3(0, 0, 3), Vector3(0, 0, 1)}};
    for (auto& [from, to] : cases) {
        Quaternion q = FromToRotation(from, to);
        ASSERT_TRUE(AllFinite(q)) << Str(from) << " -> " << Str(to);
        ExpectNear(q * Normalized(from), Normalized(to), 1e-5f, Str(from) + " -> " + Str(to));
    }
    // Turning round from forward to back is a yaw, not a flip upside down.
    ExpectNear(FromToRotation(Vector3Forward(), Vector3Back()) * Vector3Up(), Vector3Up(), 1e-6f);
    // With no direction to turn from, the result is the identity.
    EXPECT_EQ(Angle(FromToRotation(Vector3Zero(), Vector3Up()), QuaternionIdentity()), 0.0f);
}

TEST(Rotations, SlerpIsShortestPathAndClamped) {
    Quaternion a = Euler(0, 10, 0), b = Euler(0, 350, 0);
    // The short way from 10 to 350 passes through 0; the long way would give 180 at the midpoint.
    EXPECT_LT(Angle(Slerp(a, b, 0.5f), QuaternionIdentity()), 1e-4f);
    // b and -b are the same rotation, but one of them has a negative dot product with a. Trying
    // both shows that the path does not depend on the sign.
    EXPECT_LT(Angle(Slerp(a, -b, 0.5f), QuaternionIdentity()), 1e-4f);

    Quaternion c = Euler(10, 20, 30), d = Euler(-40, 100, 5);
    Quaternion mid = Slerp(c, d, 0.25f);
    float total = Angle(c, d);
    // A quarter of the way in t must be a quarter of the angle. Blending the components and
    // normalizing would only come close to that.
    EXPECT_NEAR(Angle(c, mid), total * 0.25f, 1e-3f);
    EXPECT_NEAR(Angle(mid, d), total * 0.75f, 1e-3f);
    // t is clamped to 0 to 1, so 2 lands on the end and -1 on the start instead of turning
    // further.
    EXPECT_LT(Angle(Slerp(c, d, 2.0f), d), 1e-4f);
    EXPECT_LT(Angle(Slerp(c, d, -1.0f), c), 1e-4f);
}

TEST(Rotations, RotateTowardsStepsByAtMostMaxDegrees) {
    Quaternion target = Euler(0, 90, 0);
    Quaternion step = RotateTowards(QuaternionIdentity(), target, 30);
    EXPECT_NEAR(Angle(QuaternionIdentity(), step), 30.0f, 1e-3f);
    EXPECT_NEAR(Angle(step, target), 60.0f, 1e-3f);
    // A step of 200 is more than the 90 degrees left, so it lands on the target and does not turn
    // past it.
    EXPECT_LT(Angle(RotateTowards(QuaternionIdentity(), target, 200), target), 1e-4f);
    // No angle is left here, so the step cannot be found by dividing by it.
    EXPECT_LT(Angle(RotateTowards(target, target, 5), target), 1e-4f);
}

// Neither vector has to be of unit length, and up need not be perpendicular to forward.
struct LookCase {
    Vector3 forward;
    Vector3 up;
};

TEST(Rotations, LookRotationPointsForwardAndKeepsUp) {
    // The fifth case looks almost straight down, where forward and up are nearly parallel and the
    // sideways axis comes from a very short cross product. The sixth uses vectors that are not
    // unit length, with up along z.
    const std::vector<LookCase> cases = {{{0, 0, 1}, {0, 1, 0}},
                                         {{1, 0, 0}, {0, 1, 0}},
                                         {{0, 0, -1}, {0, 1, 0}},
                                         {{1, 1, 1}, {0, 1, 0}},
                                         {{0, -1, 0.001f}, {0, 1, 0}},
                                         {{2, 0, 0}, {0, 0, 3}},
                                         {{0.3f, -0.2f, 0.9f}, {0.1f, 1, 0}}};
    for (const LookCase& c : cases) {
        Quaternion q = LookRotation(c.forward, c.up);
        std::string what = "forward " + Str(c.forward) + " up " + Str(c.up);
        ASSERT_TRUE(AllFinite(q)) << what;
        Vector3 f = Normalized(c.forward);
        ExpectNear(q * Vector3Forward(), f, 1e-5f, what);
        // Up cross forward gives right in these axes: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Swapping
        // the operands would mirror the expected axis.
        ExpectNear(q * Vector3Right(), Normalized(Cross(c.up, f)), 1e-5f, what);
        // Up can be followed only as far as forward allows, so the tests ask that the result is
        // not upside down and, below, that it does not lean sideways.
        EXPECT_GT(Dot(q * Vector3Up(), c.up), 0.0f) << what;
        EXPECT_NEAR(Dot(q * Vector3Up(), Cross(c.up, f)), 0.0f, 1e-5f) << what;
    }
    // Round trip with an arbitrary rotation.
    Quaternion r = Euler(20, 135, -10);
    EXPECT_LT(Angle(LookRotation(r * Vector3Forward(), r * Vector3Up()), r), 1e-3f);
}

TEST(Rotations, LookRotationDegenerateInputs) {
    EXPECT_EQ(Angle(LookRotation(Vector3Zero()), QuaternionIdentity()), 0.0f);
    // Forward lies along up or against it, so the roll is not determined. Only finite components
    // and the right forward direction are required.
    for (Vector3 f : {Vector3(0, 1, 0), Vector3(0, -5, 0)}) {
        Quaternion q = LookRotation(f, Vector3Up());
        ASSERT_TRUE(AllFinite(q)) << Str(f);
        ExpectNear(q * Vector3Forward(), Normalized(f), 1e-5f, Str(f));
    }
    // A zero up vector must still leave forward correct.
    Quaternion q = LookRotation(Vector3Right(), Vector3Zero());
    ASSERT_TRUE(AllFinite(q));
    ExpectNear(q * Vector3Forward(), Vector3Right(), 1e-5f);
}

// --- scalars ---------------------------------------------------------------------

TEST(Scalars, RoundToEvenRoundsHalvesToEven) {
    struct Case {
        float in, out;
    };
    // The last case is already a whole number: floats near 1e9 are 64 apart. It still fits an int,
    // so RoundToInt can be checked with it too.
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-1.5f, -2}, Case{-2.5f, -2},
                   Case{2.4f, 2}, Case{2.6f, 3}, Case{1e9f + 64, 1e9f + 64}}) {
        EXPECT_EQ(RoundToEven(c.in), c.out) << c.in;
        EXPECT_EQ(RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    float negHalf = RoundToEven(-0.5f);
    EXPECT_EQ(negHalf, 0.0f);
    // The equality above cannot see the sign, since -0.0f == 0.0f, so the kept minus sign is
    // checked by its bit.
    EXPECT_TRUE(std::signbit(negHalf));
    EXPECT_EQ(RoundToEven(2.5), 2.0);
    EXPECT_EQ(RoundToEven(-3.5), -4.0);
    // This holds only if the work is done in double; float cannot represent 1e15 exactly, let
    // alone the half.
    EXPECT_EQ(RoundToEven(1e15 + 0.5), 1e15);
}

TEST(Scalars, RoundToEvenOfSinglePrecisionProducts) {
    // Prices times 100 in float land exactly on halves; in double they would not.
    struct Case {
        float price, product, rounded;
    };
    // The neighbour with the even last digit wins: 267.5 goes up to 268, while 100.5 goes down to
    // 100.
    for (Case c : {Case{2.675f, 267.5f, 268}, Case{1.005f, 100.5f, 100}, Case{0.285f, 28.5f, 28},
                   Case{2.345f, 234.5f, 234}, Case{8.325f, 832.5f, 832}, Case{0.045f, 4.5f, 4}}) {
        // Volatile makes the multiplication happen at run time and not while compiling.
        volatile float price = c.price;
        float product = price * 100.0f;
        // Confirms the premise first: unless the product is exactly on the half, the rounding
        // below shows nothing about ties.
        ASSERT_EQ(product, c.product) << c.price;
        EXPECT_EQ(RoundToEven(product), c.rounded) << c.price;
        EXPECT_EQ(RoundToInt(product), static_cast<int>(c.rounded)) << c.price;
    }
}

TEST(Scalars, RoundToEvenFollowsTheCurrentRoundingMode) {
    // The rounding mode belongs to the thread and would affect later arithmetic, so it is saved
    // here and restored before the first expectation on the results.
    const int saved = std::fegetround();
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    // Read through volatile, so that the value is rounded at run time under the mode just set.
    // Rounding to nearest would give 2, upward gives 3.
    volatile float x = 2.1f;
    float up = RoundToEven(x);
    std::fesetround(FE_DOWNWARD);
    // Rounding to nearest would give 3 here; downward gives 2.
    float down = RoundToEven(static_cast<float>(2.9f));
    std::fesetround(saved);
    EXPECT_EQ(up, 3.0f);
    EXPECT_EQ(down, 2.0f);
}

TEST(Scalars, IntConversionsSaturate) {
    // Floor goes toward minus infinity, where a plain cast would cut -0.5 to 0.
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(FloorToInt(2.999f), 2);
    EXPECT_EQ(CeilToInt(2.001f), 3);
    // In C++ a cast from float to int is undefined when the value does not fit, so the functions
    // must limit it first. Too large gives INT_MAX, too small INT_MIN and NaN gives 0.
    EXPECT_EQ(RoundToInt(1e10f), INT_MAX);
    EXPECT_EQ(RoundToInt(-1e10f), INT_MIN);
    EXPECT_EQ(FloorToInt(std::numeric_limits<float>::infinity()), INT_MAX);
    EXPECT_EQ(CeilToInt(std::nanf("")), 0);
}

TEST(Scalars, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current, target, delta;
    };
    // The result lies above -180 and up to 180. A half turn is therefore +180 both from 0 to 180
    // and from 180 to 0, while 0 to 181 becomes 181 - 360 = -179.
    for (Case c : {Case{0, 90, 90}, Case{90, 0, -90}, Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180},
                   Case{180, 0, 180}, Case{0, -180, 180}, Case{720, 0, 0}, Case{0, 540, 180}, Case{-30, 30, 60},
                   Case{0, 181, -179}}) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // The midpoint may come out as 360 or as 0, the same heading, so it is compared around the
    // circle.
    EXPECT_NEAR(DeltaAngle(LerpAngle(350, 10, 0.5f), 0), 0.0f, 1e-4f);
    // t is clamped to 1, and the result is 350 + 20 = 370: the end is reached by the short way and
    // not wrapped back to 10.
    EXPECT_NEAR(LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);
}

TEST(Scalars, RepeatAndPingPong) {
    EXPECT_EQ(Repeat(725, 360), 5.0f);
    EXPECT_EQ(Repeat(-1, 360), 359.0f);
    EXPECT_EQ(Repeat(360, 360), 0.0f);
    // Adding 360 to this rounds to exactly 360 in float, which Repeat must not return. Either end
    // of the range is accepted.
    float r = Repeat(-1e-9f, 360);
    EXPECT_TRUE(r >= 0.0f && r < 360.0f) << r;
    // A length of 0 gives 0, where a division by the length would give NaN.
    EXPECT_EQ(Repeat(5, 0), 0.0f);
    // The value climbs from 0 to 2 and falls back over a period of 4, so 3 is on the way down at 4
    // - 3 = 1. An input of -1 is the same point in the cycle as 3.
    EXPECT_EQ(PingPong(3, 2), 1.0f);
    EXPECT_EQ(PingPong(5, 2), 1.0f);
    EXPECT_EQ(PingPong(-1, 2), 1.0f);
    EXPECT_EQ(PingPong(4, 2), 0.0f);
}

TEST(Scalars, LerpFamily) {
    EXPECT_EQ(Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Lerp(2, 4, 3.0f), 4.0f);
    EXPECT_EQ(Lerp(2, 4, -1.0f), 2.0f);
    EXPECT_EQ(LerpUnclamped(2, 4, 2.0f), 6.0f);
    // The end point is hit exactly even where a + (b - a) would round away from b.
    EXPECT_EQ(Lerp(1e8f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(InverseLerp(2, 4, 9), 1.0f);
    // An empty range has no position inside it; the result is 0 instead of 0 / 0.
    EXPECT_EQ(InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(MoveTowards(0, 10, 3), 3.0f);
    // Only 1 is left and the step is 3, so the target itself is returned.
    EXPECT_EQ(MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(MoveTowards(0, -10, 3), -3.0f);
    // Zero counts as positive, with either sign bit.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-2.0f), -1.0f);
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    // The tolerance grows with the size of the numbers: 0.5 apart is close enough at a million,
    // while 0.001 apart is too far at 1.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
}

TEST(SmoothDamp, FollowsTheCriticallyDampedCurveWithoutOvershoot) {
    float x = 0, velocity = 0;
    const float dt = 1.0f / 600.0f, smoothTime = 0.3f;
    float previous = x;
    for (int i = 0; i < 180; ++i) {  // exactly one smooth time
        // The velocity is passed by reference and carries the motion from step to step, so a
        // caller has to keep one variable per smoothed value.
        x = SmoothDamp(x, 10, velocity, smoothTime, dt);
        ASSERT_GE(x, previous);
        ASSERT_LE(x, 10.0f);
        previous = x;
    }
    // A critically damped spring with omega = 2 / smoothTime has (1 + 2) e^-2 of
    // the distance left after one smooth time.
    EXPECT_NEAR(x, 10.0f * (1.0f - 3.0f * std::exp(-2.0f)), 0.05f);
    // Another 6000 steps are 10 seconds, more than 33 smooth times, so both the distance and the
    // speed must have died away.
    for (int i = 0; i < 6000; ++i) {
        x = SmoothDamp(x, 10, velocity, smoothTime, dt);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-4f);
    EXPECT_NEAR(velocity, 0.0f, 1e-3f);
}

TEST(SmoothDamp, LargeStepsStopOnTheTarget) {
    for (float dt : {0.1f, 1.0f, 10.0f}) {
        // At 300 per second, a plain step of 0.1 seconds would cover 30 with only 5 to go.
        float x = 5, velocity = -300;  // already moving fast toward the target
        for (int i = 0; i < 20; ++i) {
            x = SmoothDamp(x, 0, velocity, 0.1f, dt);
            ASSERT_GE(x, 0.0f) << "dt " << dt;
            // The velocity feeds the next call, so one infinite or NaN value would spoil all the
            // steps after it.
            ASSERT_TRUE(std::isfinite(velocity));
        }
        EXPECT_NEAR(x, 0.0f, 1e-3f);
    }
}

TEST(SmoothDamp, MaxSpeedZeroStepAndSymmetry) {
    float x = 0, velocity = 0;
    // Without the cap the value would be almost at 100 by now, since one second is ten smooth
    // times.
    for (int i = 0; i < 60; ++i) x = SmoothDamp(x, 100, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LE(x, 2.0f + 1e-3f);  // one second at no more than 2 per second
    EXPECT_GT(x, 1.5f);

    velocity = 3;
    // A step of no time must leave position and velocity alone. A velocity worked out as change
    // over time would be 0 / 0.
    EXPECT_EQ(SmoothDamp(7, 7, velocity, 0.2f, 0.0f), 7.0f);
    EXPECT_EQ(velocity, 3.0f);

    // Sitting on the target with some speed behaves the same in both directions.
    float vPos = 5, vNeg = -5;
    float pos = SmoothDamp(0, 0, vPos, 0.3f, 1.0f / 60.0f);
    float neg = SmoothDamp(0, 0, vNeg, 0.3f, 1.0f / 60.0f);
    // Exact equality is intended: a stop-at-target rule that treats one direction differently
    // would break the mirror image.
    EXPECT_EQ(pos, -neg);
    EXPECT_EQ(vPos, -vNeg);
}

TEST(SmoothDamp, VectorConvergesAlongTheLine) {
    Vector3 start(0, 0, 0), target(3, 4, 0), x = start, velocity(0);
    for (int i = 0; i < 600; ++i) {
        x = SmoothDamp(x, target, velocity, 0.25f, 1.0f / 60.0f);
        // The dot product of what is left with the whole way turns negative as soon as the target
        // has been passed.
        ASSERT_GE(Dot(target - x, target - start), 0.0f) << "passed the target at step " << i;
        // The start is the origin, so this cross product is zero while x stays on the line to the
        // target.
        ASSERT_LE(Magnitude(Cross(x, target)), 1e-4f);
    }
    ExpectNear(x, target, 1e-4f);

    // A large step while rushing toward the target stops on it.
    Vector3 fast(5, 0, 0), fastVelocity(-300, 0, 0);
    for (int i = 0; i < 10; ++i) {
        fast = SmoothDamp(fast, Vector3Zero(), fastVelocity, 0.1f, 0.1f);
        ASSERT_GE(fast.x, 0.0f) << "passed the target at step " << i;
    }
    ExpectNear(fast, Vector3Zero(), 1e-3f);

    Vector3 v(0);
    Vector3 capped = start;
    for (int i = 0; i < 60; ++i) capped = SmoothDamp(capped, target, v, 0.1f, 1.0f, 1.0f / 60.0f);
    // The cap applies to the length of the velocity. A cap of 1 on each axis would allow up to
    // about 1.41 in one second.
    EXPECT_LE(Magnitude(capped), 1.0f + 1e-3f);
}

// --- vectors ---------------------------------------------------------------------

TEST(Vectors, NormalizedAndMagnitudeAvoidNaNAndOverflow) {
    EXPECT_EQ(Normalized(Vector3Zero()), Vector3Zero());
    EXPECT_EQ(Normalized(Vector2(0, 0)), Vector2(0, 0));
    // 1e-30 squared underflows to 0 in float, so a length taken from plain squares would make this
    // look like a zero vector.
    ExpectNear(Normalized(Vector3(1e-30f, 0, 0)), Vector3Right(), 1e-6f);
    // Here the squares overflow to infinity; the expected result is the 3-4-5 triangle scaled to
    // length 1.
    ExpectNear(Normalized(Vector3(0, 3e30f, 4e30f)), Vector3(0, 0.6f, 0.8f), 1e-6f);
    EXPECT_FLOAT_EQ(Magnitude(Vector3(0, 3e20f, 4e20f)), 5e20f);
    EXPECT_FLOAT_EQ(Magnitude(Vector2(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
    EXPECT_EQ(Normalized(Vector2(0, -2)), Vector2(0, -1));
}

TEST(Vectors, ProjectionsAndClamps) {
    ExpectNear(ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3), 1e-6f);
    // The second vector has length 5, so its squared length must be divided out: 10 / 25 = 0.4,
    // and 0.4 times 5 is 2.
    ExpectNear(Project(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(0, 2, 0), 1e-6f);
    EXPECT_EQ(Project(Vector3(1, 2, 3), Vector3Zero()), Vector3Zero());
    // The length is 5 and the limit 2, so each component is multiplied by 0.4.
    ExpectNear(ClampMagnitude(Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0), 1e-6f);
    EXPECT_EQ(ClampMagnitude(Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
    EXPECT_EQ(Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    ExpectNear(MoveTowards(Vector3Zero(), Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0), 1e-6f);
    // The distance is 5, less than the step of 6, so the exact target is returned.
    EXPECT_EQ(MoveTowards(Vector3Zero(), Vector3(3, 4, 0), 6), Vector3(3, 4, 0));
    EXPECT_EQ(Lerp(Vector3(0), Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(LerpUnclamped(Vector3(0), Vector3(2, 4, 6), -0.5f), Vector3(-1, -2, -3));
    EXPECT_EQ(Lerp(Vector2(0, 0), Vector2(2, 4), 0.5f), Vector2(1, 2));
}

// --- matrices --------------------------------------------------------------------

TEST(Matrices, TrsMultiplyPointAndInverseRoundTrip) {
    const Vector3 position(1, -2, 3), scale(2, 3, 0.5f);
    const Quaternion rotation = Euler(10, 120, -35);
    Matrix4x4 m = TRS(position, rotation, scale);
    for (Vector3 p : {Vector3(0), Vector3(1, 2, 3), Vector3(-4, 0.5f, 10)}) {
        Vector3 world = MultiplyPoint(m, p);
        // Scale is applied first, then rotation, then translation. The scale differs per axis, so
        // another order would give other points.
        ExpectNear(world, position + rotation * Scale(scale, p), 1e-4f, Str(p));
        ExpectNear(MultiplyPoint(Inverse(m), world), p, 1e-4f, Str(p));
        // A vector is a direction with a size, so the translation must not reach it.
        ExpectNear(MultiplyVector(m, p), rotation * Scale(scale, p), 1e-4f, Str(p));
    }
    ExpectNear(MultiplyPoint(TRS(Vector3Zero(), QuaternionIdentity(), Vector3One()), Vector3(7, 8, 9)),
               Vector3(7, 8, 9), 0.0f);
}

TEST(Matrices, MultiplyPointDividesByW) {
    Matrix4x4 m(1.0f);
    // This element is on the diagonal, so it sets w to 2 whichever index is the column, and the
    // point (2, 4, 6) is halved.
    m[3][3] = 2.0f;
    ExpectNear(MultiplyPoint(m, Vector3(2, 4, 6)), Vector3(1, 2, 3), 0.0f);
}

}  // namespace
}  // namespace engine
