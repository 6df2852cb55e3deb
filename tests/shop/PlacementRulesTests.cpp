// The arithmetic of moving and placing: snapped yaws, the placement verdict,
// snap-point pairs and the snapped position, box move targets and the
// rotation repeat.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shop/PlacementRules.h"

using engine::Vector3;
using namespace placement;

TEST(PlacementRules, YawsSnapToTheNearestMultipleWithHalvesToEvenAndStayBelow360) {
    struct Case {
        float yaw, snap, expected;
    };
    const Case cases[] = {
        {15.0f, 15.0f, 15.0f},                              // one step from 0
        {22.5f, 15.0f, 30.0f},                              // 1.5 -> 2
        {37.5f, 15.0f, 30.0f},                              // 2.5 -> 2
        {52.5f, 15.0f, 60.0f},                              // 3.5 -> 4
        {22.499998f, 15.0f, 30.0f},                         // a half read back with rotation noise
        {37.500004f, 15.0f, 30.0f}, {22.4f, 15.0f, 15.0f},  // a real 1.49
        {7.4f, 15.0f, 0.0f},        {344.9f, 15.0f, 345.0f},
        {352.4f, 15.0f, 345.0f},    {352.6f, 15.0f, 0.0f},  // rounds up to 360, which is 0
        {359.99f, 15.0f, 0.0f},     {359.9999f, 15.0f, 0.0f},
        {0.0001f, 15.0f, 0.0f},     {367.5f, 15.0f, 0.0f},    // 24.5 -> 24 -> 360 -> 0
        {-7.6f, 15.0f, 345.0f},                               // below 0 comes back into range
        {100.0f, 90.0f, 90.0f},     {135.0f, 90.0f, 180.0f},  // 1.5 -> 2
        {100.0f, 0.0f, 100.0f},                               // no snapping
        {100.0f, -15.0f, 100.0f},
    };
    for (const Case& c : cases) {
        const float got = SnapYaw(c.yaw, c.snap);
        EXPECT_NEAR(got, c.expected, 1e-4f) << c.yaw << " by " << c.snap;
        EXPECT_GE(got, c.snap > 0.0f ? 0.0f : -1000.0f);
        EXPECT_LT(got, 360.0f) << c.yaw;
    }
}

TEST(PlacementRules, TheVerdictNeedsTheRightAreaNoBlockerAndTheFloor) {
    struct Case {
        const char* what;
        PlacementProbe probe;
        bool valid;
    };
    auto probe = [](bool blocked, bool needsShop, bool onShop, bool needsWarehouse, bool onWarehouse, float y) {
        PlacementProbe p;
        p.blocked = blocked;
        p.needsShopArea = needsShop;
        p.onShopArea = onShop;
        p.needsWarehouseArea = needsWarehouse;
        p.onWarehouseArea = onWarehouse;
        p.height = y;
        return p;
    };
    const Case cases[] = {
        {"shop floor", probe(false, true, true, false, false, 0.0f), true},
        {"shop floor, footprint blocked", probe(true, true, true, false, false, 0.0f), false},
        {"off every area", probe(false, true, false, false, false, 0.0f), false},
        {"shop object on a warehouse area only", probe(false, true, false, false, true, 0.0f), false},
        {"shop flag wins over the warehouse flag", probe(false, true, true, true, false, 0.0f), true},
        {"warehouse object in the warehouse", probe(false, false, false, true, true, 0.0f), true},
        {"warehouse object on the shop floor", probe(false, false, true, true, false, 0.0f), false},
        {"warehouse object blocked", probe(true, false, false, true, true, 0.0f), false},
        {"no area needed", probe(false, false, false, false, false, 0.0f), true},
        {"no area needed, blocked", probe(true, false, false, false, false, 0.0f), false},
        {"at 0.1 up", probe(false, true, true, false, false, 0.1f), true},
        {"just above 0.1", probe(false, true, true, false, false, 0.11f), false},
        {"raised onto a table", probe(false, false, false, false, false, 0.8f), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlacementValid(c.probe), c.valid) << c.what;
}

TEST(PlacementRules, SnapPairsTakeTheNearestNeighbourPointWithinTheLimitLastEqualWinning) {
    // Own corners of a 1 x 1 footprint at the origin.
    const std::vector<Vector3> own = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}};

    // A neighbour to the right, 0.1 away: its left corners pair with the
    // own right corners; of the two equal pairs the last one in loop order.
    const std::vector<Vector3> right = {{0.6f, 0, -0.5f}, {0.6f, 0, 0.5f}, {1.6f, 0, -0.5f}, {1.6f, 0, 0.5f}};
    auto pair = FindSnapPair(own, right);
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->neighbour, 1u);
    EXPECT_EQ(pair->own, 3u);

    // The nearer of two candidates wins over the later one.
    const std::vector<Vector3> uneven = {{0.52f, 0, 0.5f}, {0.7f, 0, -0.5f}};
    pair = FindSnapPair(own, uneven);
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->neighbour, 0u);
    EXPECT_EQ(pair->own, 3u);

    // 0.3 exactly still pairs, farther never.
    EXPECT_TRUE(FindSnapPair(own, {{0.8f, 0, 0.5f}}).has_value());
    EXPECT_FALSE(FindSnapPair(own, {{0.81f, 0, 0.5f}}).has_value());
    EXPECT_FALSE(FindSnapPair(own, {}).has_value());
    EXPECT_FALSE(FindSnapPair({}, right).has_value());
}

TEST(PlacementRules, ASnappedObjectSitsBesideItsNeighbourAcrossTheFloorWhateverItsHeight) {
    // A 2 x 0.6 footprint, 1.8 high: the middle of its placement box is 0.9
    // up, its snap points lie on the floor. Its right-front corner is put
    // onto the neighbour's left-front corner at x = 3.
    struct Case {
        float boxHeight;  // height of the footprint's middle
        float carried;    // height the object (and its snap points) is at
    };
    for (const Case& c : {Case{0.9f, 0.0f}, Case{0.0f, 0.0f}, Case{0.9f, 0.4f}}) {
        const Vector3 middle{1.9f, c.boxHeight + c.carried, 0.05f};
        const Vector3 ownCorner{2.9f, c.carried, 0.35f};
        const Vector3 neighbourCorner{3.0f, 0.0f, 0.3f};
        const Vector3 p = SnappedPosition(middle, ownCorner, middle, neighbourCorner);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        // The middle ends 1 + gap (along the diagonal) left and 0.3 back.
        const float diagonal = std::sqrt(1.0f + 0.09f);
        EXPECT_NEAR(p.x, 3.0f - 1.0f / diagonal * (diagonal + kSnapGap), 1e-5f) << c.boxHeight << " " << c.carried;
        EXPECT_NEAR(p.z, 0.3f - 0.3f / diagonal * (diagonal + kSnapGap), 1e-5f);
        // The footprint's right edge stays within 5 mm short of the neighbour.
        EXPECT_GT(3.0f - (p.x + 1.0f), 0.0f);
        EXPECT_LT(3.0f - (p.x + 1.0f), kSnapGap);
    }
    // An own point right under the middle gives no direction: the object
    // goes onto the neighbour point.
    const Vector3 p = SnappedPosition({1, 0.5f, 1}, {1, 0, 1}, {1, 0.5f, 1}, {2, 0, 2});
    EXPECT_NEAR(p.x, 2.0f, 1e-6f);
    EXPECT_NEAR(p.z, 2.0f, 1e-6f);
}

TEST(PlacementRules, BoxesStandOffWallsAndFloorsByTheirSizeAndNothingGoesBelowTheFloor) {
    const Vector3 size{0.4f, 0.25f, 0.4f};
    struct Case {
        Vector3 point, normal, expected;
    };
    const Case cases[] = {
        {{1, 0, 2}, {0, 1, 0}, {1, 0.25f, 2}},  // floor: size.y up
        {{1, 1, 2}, {-1, 0, 0}, {0.6f, 1, 2}},  // wall: size.x off
        {{1, 1, 2}, {0, -1, 0}, {1, 0.6f, 2}},  // ceiling: the normal points down, size.x
        {{1, 0.05f, 2}, {-1, 0, 0}, {0.6f, 0.05f, 2}},
        {{1, -0.3f, 2}, {-1, 0, 0}, {0.6f, 0.0f, 2}},  // raised to the floor
    };
    for (const Case& c : cases) {
        const Vector3 got = BoxMoveTarget(c.point, c.normal, size);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
    EXPECT_EQ(RaiseToFloor({1, -2, 3}), Vector3(1, 0, 3));
    EXPECT_EQ(RaiseToFloor({1, 2, 3}), Vector3(1, 2, 3));
}

TEST(PlacementRules, AHeldRotateTurnsAgainOnlyOnceStrictlyPastItsDelay) {
    EXPECT_FALSE(RotationRepeatDue(1.0f, 1.2f));
    EXPECT_TRUE(RotationRepeatDue(1.0f, 1.21f));
    EXPECT_FALSE(RotationRepeatDue(1.0f, 1.1f));
    // After a repeat the clock is set back 0.1 s, so the next one is due 0.1 s later.
    const float afterRepeat = 1.25f - kRotateRepeatBack;
    EXPECT_FALSE(RotationRepeatDue(afterRepeat, 1.34f));
    EXPECT_TRUE(RotationRepeatDue(afterRepeat, 1.36f));
    EXPECT_FALSE(ShouldUnsnap({0.5f, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(ShouldUnsnap({0.51f, 0, 0}, {0, 0, 0}));
}
