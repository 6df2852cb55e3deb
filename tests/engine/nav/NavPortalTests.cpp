// Portals: a path through the shop door carries a point in the doorway.
#include "NavTestUtil.h"

using namespace engine;
using namespace nav_test;

namespace {

class NavPortalTest : public engine::testing::EngineTest {
protected:
    NavPortal* door = nullptr;

    // A room wall along z = 2 with a 2 m doorway at x in [-1, 1], and the
    // portal filling the doorway.
    void SetUp() override {
        EngineTest::SetUp();
        Floor(20, 20);
        Box("WallLeft", {-5.5f, 1.5f, 2}, {9, 3, 0.2f}, WallLayer());
        Box("WallRight", {5.5f, 1.5f, 2}, {9, 3, 0.2f}, WallLayer());
        Bake();
        GameObject* g = GameObject::Create("ShopDoor");
        g->transform().set_position({0, 1, 2});
        door = g->AddComponent<NavPortal>();
        door->set_size({2, 3, 0.2f});
    }

    std::shared_ptr<Path> PathOf(const Vector3& a, const Vector3& b) {
        auto w = Walker::Make();
        w->Request(a, b);
        RunFrames(1);
        EXPECT_EQ(w->results.size(), 1u);
        return w->results.empty() ? std::make_shared<Path>() : w->results[0];
    }

    int PointsOnDoor(const Path& p) const {
        int n = 0;
        for (const Vector3& q : p.points) n += door->Contains(q);
        return n;
    }
};

}  // namespace

TEST_F(NavPortalTest, PathsThroughTheDoorCarryAPointOnIt) {
    const struct {
        Vector3 a, b;
    } cases[] = {
        {{0, 0, -3}, {0, 0, 6}},     // straight through
        {{-4, 0, -3}, {4, 0, 6}},    // diagonal, round both jambs
        {{3, 0, 7}, {-0.5f, 0, 0}},  // the other way
    };
    for (const auto& c : cases) {
        auto p = PathOf(c.a, c.b);
        SCOPED_TRACE(Describe(*p));
        ASSERT_FALSE(p->error);
        EXPECT_EQ(PointsOnDoor(*p), 1);
    }
    // Straight through the middle: the added point is the doorway's centre.
    auto p = PathOf({0, 0, -3}, {0, 0, 6});
    ASSERT_EQ(p->points.size(), 3u);
    EXPECT_NEAR(p->points[1].x, 0.0f, 1e-3f);
    EXPECT_NEAR(p->points[1].z, 2.0f, 1e-3f);
}

TEST_F(NavPortalTest, TheBoxFollowsTheObjectsPoseAndScale) {
    // The same doorway from a portal turned a quarter and scaled.
    door->gameObject().transform().set_rotation(Euler(0, 90, 0));
    door->gameObject().transform().set_localScale({1, 1, 2});
    door->set_size({0.2f, 3, 1});
    EXPECT_TRUE(door->Contains({0.95f, 0, 2}));
    EXPECT_FALSE(door->Contains({0, 0, 2.2f}));
    auto p = PathOf({-4, 0, -3}, {4, 0, 6});
    SCOPED_TRACE(Describe(*p));
    EXPECT_EQ(PointsOnDoor(*p), 1);
}

TEST_F(NavPortalTest, PathsThatMissTheDoorOrEndInItGetNoExtraPoint) {
    const struct {
        Vector3 a, b;
        size_t points;
    } cases[] = {
        {{-4, 0, -3}, {4, 0, -1}, 2},  // inside the room only
        {{0, 0, 2}, {0, 0, 6}, 2},     // starts in the doorway
    };
    for (const auto& c : cases) {
        auto p = PathOf(c.a, c.b);
        SCOPED_TRACE(Describe(*p));
        EXPECT_EQ(p->points.size(), c.points);
    }
    // A disabled portal marks nothing.
    door->set_enabled(false);
    EXPECT_EQ(PathOf({0, 0, -3}, {0, 0, 6})->points.size(), 2u);
}
