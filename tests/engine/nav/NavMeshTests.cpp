// The baked mesh and its obstacles: straight paths over open floor, detours
// round walls and shelves, shelves that move or go away, the per-frame tile
// budget, failed bakes, and the system's lifetime.
#include "NavTestUtil.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using namespace nav_test;

namespace {

class NavMeshTest : public engine::testing::EngineTest {
protected:
    std::unique_ptr<Walker> walker;

    void SetUp() override {
        EngineTest::SetUp();
        walker = Walker::Make();
    }

    // Requests a path and runs one frame; the result.
    std::shared_ptr<Path> PathOf(const Vector3& a, const Vector3& b) {
        const size_t before = walker->results.size();
        EXPECT_TRUE(walker->Request(a, b));
        RunFrames(1);
        EXPECT_EQ(walker->results.size(), before + 1);
        return walker->results.empty() ? std::make_shared<Path>() : walker->results.back();
    }
    // Runs frames until every obstacle change is in the mesh (at most n).
    void Settle(int n = 20) {
        for (int i = 0; i < n && !NavSystem::Get().obstaclesUpToDate(); ++i) RunFrames(1);
        EXPECT_TRUE(NavSystem::Get().obstaclesUpToDate());
    }
};

// True when some path segment runs over the box footprint grown by `margin`
// (each segment sampled at 201 points).
bool CrossesFootprint(const Path& path, const Vector3& center, const Vector3& size, float margin) {
    const float hx = size.x * 0.5f + margin, hz = size.z * 0.5f + margin;
    for (size_t i = 1; i < path.points.size(); ++i) {
        const Vector3 a = path.points[i - 1], b = path.points[i];
        for (int k = 0; k <= 200; ++k) {
            const Vector3 p = Lerp(a, b, static_cast<float>(k) / 200.0f);
            if (std::abs(p.x - center.x) < hx && std::abs(p.z - center.z) < hz) return true;
        }
    }
    return false;
}

void ExpectEnds(const Path& path, const Vector3& a, const Vector3& b, float eps = 0.02f) {
    ASSERT_FALSE(path.points.empty());
    EXPECT_NEAR(path.points.front().x, a.x, eps);
    EXPECT_NEAR(path.points.front().z, a.z, eps);
    EXPECT_NEAR(path.points.back().x, b.x, eps);
    EXPECT_NEAR(path.points.back().z, b.z, eps);
}

}  // namespace

TEST_F(NavMeshTest, OpenFloorGivesAStraightPathOnTheFloor) {
    Floor(20, 20);
    // A platform a step up (0.2 m) in one corner.
    Box("Platform", {7, 0.1f, 7}, {6, 0.2f, 6}, GroundLayer());
    Bake();
    const struct {
        Vector3 a, b;
        float endHeight;
    } cases[] = {{{-8, 0, -8}, {-2, 0, 3}, 0},
                 {{-3, 0, 2}, {3, 0, 2}, 0},
                 {{0, 0, -7}, {0.5f, 0, 3}, 0},
                 {{-2, 0, -2}, {8, 0.2f, 8}, 0.2f}};
    for (const auto& c : cases) {
        auto path = PathOf(c.a, c.b);
        SCOPED_TRACE(Describe(*path));
        EXPECT_FALSE(path->error);
        EXPECT_EQ(path->points.size(), 2u);
        ExpectEnds(*path, c.a, c.b);
        // On the floor colliders, not on the mesh's voxels above them.
        EXPECT_NEAR(path->points.front().y, 0.0f, 1e-4f);
        EXPECT_NEAR(path->points.back().y, c.endHeight, 1e-4f);
    }
}

TEST_F(NavMeshTest, WallsOnBlockingLayersAreWalkedAround) {
    Floor(20, 20);
    // A wall across the room with a gap at x in [2, 4].
    Box("WallLeft", {-4, 1.5f, 0}, {12, 3, 0.2f}, WallLayer());
    Box("WallRight", {7, 1.5f, 0}, {6, 3, 0.2f}, WallLayer());
    Bake();
    auto path = PathOf({-3, 0, -4}, {-3, 0, 4});
    SCOPED_TRACE(Describe(*path));
    EXPECT_FALSE(path->error);
    ExpectEnds(*path, {-3, 0, -4}, {-3, 0, 4});
    bool throughGap = false;
    for (size_t i = 1; i < path->points.size(); ++i) {
        const Vector3 a = path->points[i - 1], b = path->points[i];
        if ((a.z < 0) != (b.z < 0)) {
            const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
            // Off the wall ends by about the agent radius (the mesh edge is
            // simplified by up to 0.13 m).
            throughGap = x >= 2.0f + 0.15f && x <= 4.0f - 0.15f;
        }
    }
    EXPECT_TRUE(throughGap);
    // Nothing stands on the wall's top.
    EXPECT_TRUE(PathOf({-4, 3, 0}, {-3, 0, -4})->error);
}

TEST_F(NavMeshTest, PathGoesRoundAShelfAndKeepsTheAgentRadius) {
    Floor(20, 20);
    const Vector3 size(3, 1.8f, 0.6f);
    Shelf("Shelf", {0, 0, 0}, size);
    Bake();
    auto path = PathOf({0.2f, 0, -4}, {0.2f, 0, 4});
    SCOPED_TRACE(Describe(*path));
    EXPECT_FALSE(path->error);
    ExpectEnds(*path, {0.2f, 0, -4}, {0.2f, 0, 4});
    EXPECT_GT(path->points.size(), 2u);
    EXPECT_FALSE(CrossesFootprint(*path, {0, 0, 0}, size, 0.25f));
    // It hugs the shelf rather than wandering: the detour stays near the end.
    EXPECT_LT(Deviation(*path, {0.2f, 0, -4}, {0.2f, 0, 4}), 1.5f + 0.3f + 0.3f);
}

TEST_F(NavMeshTest, MovingTheShelfMovesTheCutAndRemovingItClearsIt) {
    Floor(20, 20);
    const Vector3 size(4, 1.8f, 0.6f);
    NavMeshObstacle* shelf = Shelf("Shelf", {1.5f, 0, 0}, size);
    Bake();
    const Vector3 a(0, 0, -4), b(0, 0, 4);

    auto before = PathOf(a, b);
    SCOPED_TRACE("before: " + Describe(*before));
    EXPECT_FALSE(CrossesFootprint(*before, {1.5f, 0, 0}, size, 0.25f));
    // Round the nearer (left) end.
    EXPECT_TRUE(CrossesFootprint(*before, {-1.5f, 0, 0}, size, 0.0f));

    shelf->transform().set_position({-1.5f, 0.9f, 0});
    Settle();
    auto moved = PathOf(a, b);
    SCOPED_TRACE("moved: " + Describe(*moved));
    EXPECT_FALSE(CrossesFootprint(*moved, {-1.5f, 0, 0}, size, 0.25f));
    EXPECT_TRUE(CrossesFootprint(*moved, {1.5f, 0, 0}, size, 0.0f));  // the old place is free again

    Destroy(&shelf->gameObject());
    RunFrames(1);
    Settle();
    auto cleared = PathOf(a, b);
    SCOPED_TRACE("cleared: " + Describe(*cleared));
    EXPECT_EQ(cleared->points.size(), 2u);
    EXPECT_EQ(NavSystem::Get().obstacleCount(), 0u);
}

TEST_F(NavMeshTest, DisablingCarvingOrTheObstacleLiftsTheCut) {
    Floor(20, 20);
    NavMeshObstacle* shelf = Shelf("Shelf", {0, 0, 0}, {4, 1.8f, 0.6f});
    Bake();
    const Vector3 a(0, 0, -4), b(0, 0, 4);
    EXPECT_GT(PathOf(a, b)->points.size(), 2u);

    shelf->set_carve(false);
    Settle();
    EXPECT_EQ(PathOf(a, b)->points.size(), 2u);
    shelf->set_carve(true);
    Settle();
    EXPECT_GT(PathOf(a, b)->points.size(), 2u);

    shelf->gameObject().SetActive(false);
    Settle();
    EXPECT_EQ(PathOf(a, b)->points.size(), 2u);
    shelf->gameObject().SetActive(true);
    Settle();
    EXPECT_GT(PathOf(a, b)->points.size(), 2u);
}

TEST_F(NavMeshTest, AnObstacleWithoutAColliderWarnsOnceAndCutsNothing) {
    Floor(20, 20);
    Bake();
    GameObject* g = GameObject::Create("Sign");
    g->AddComponent<NavMeshObstacle>();
    RunFrames(3);
    EXPECT_TRUE(NavSystem::Get().obstaclesUpToDate());
    EXPECT_EQ(log().Count("has no solid collider"), 1);
    // A collider on a child gives it its shape.
    GameObject* child = Box("Board", {0, 0.5f, 0}, {3, 1, 0.4f}, 0);
    child->transform().SetParent(&g->transform());
    Settle();
    EXPECT_GT(PathOf({0, 0, -3}, {0, 0, 3})->points.size(), 2u);
}

TEST_F(NavMeshTest, TurnedAndRoundObstaclesCutTheirOwnShape) {
    Floor(20, 20);
    // A long shelf turned 30 degrees: it runs from about (-1.7, 6) to (1.7, 4).
    Shelf("Turned", {0, 0, 5}, {4, 1.8f, 0.2f}, 30);
    // A round table of radius 0.6 (from a box of 1.2 x 1.2).
    NavMeshObstacle* table = Shelf("Table", {0, 0, -5}, {1.2f, 0.8f, 1.2f});
    table->set_shape(NavMeshObstacle::Shape::Cylinder);
    Bake();

    // Lines along x at z = 4 and z = 6 each meet one end of the turned shelf.
    auto low = PathOf({-3, 0, 4}, {3, 0, 4});
    auto high = PathOf({-3, 0, 6}, {3, 0, 6});
    SCOPED_TRACE(Describe(*low) + " / " + Describe(*high));
    ASSERT_GT(low->points.size(), 2u);
    ASSERT_GT(high->points.size(), 2u);
    EXPECT_GT(low->points[1].x, 0.5f);    // the detour is at the right end
    EXPECT_LT(high->points[1].x, -0.5f);  // ... and at the left end
    // Lines past the shelf's ends are free.
    EXPECT_EQ(PathOf({-3, 0, 3.3f}, {3, 0, 3.3f})->points.size(), 2u);
    EXPECT_EQ(PathOf({-3, 0, 6.7f}, {3, 0, 6.7f})->points.size(), 2u);

    auto round = PathOf({-3, 0, -5}, {3, 0, -5});
    SCOPED_TRACE(Describe(*round));
    ASSERT_GT(round->points.size(), 2u);
    for (const Vector3& p : round->points) EXPECT_GT(Distance(Vector3(p.x, 0, p.z), Vector3(0, 0, -5)), 0.6f + 0.25f);
}

TEST_F(NavMeshTest, ObstacleChangesRebuildAFewTilesPerFrame) {
    Floor(40, 40);
    Bake();
    NavSystem& nav = NavSystem::Get();
    // Each shelf reaches over the corner of four tiles of 4.8 m (the floor's
    // tiles start at -20).
    auto framesToSettle = [&](const Vector3& at) {
        Shelf("Shelf", at, {2, 1, 2});
        EXPECT_FALSE(nav.obstaclesUpToDate());
        int frames = 0;
        while (!nav.obstaclesUpToDate() && frames < 20) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(framesToSettle({-20 + 9.6f, 0, -20 + 9.6f}), 1);
    nav.set_maxTileUpdatesPerFrame(1);
    const int slow = framesToSettle({-20 + 19.2f, 0, -20 + 19.2f});
    EXPECT_GE(slow, 4);
    EXPECT_LE(slow, 5);
}

TEST_F(NavMeshTest, MoreObstaclesThanOneTileCacheUpdateTakesAllGetIn) {
    Floor(40, 40);
    std::vector<NavMeshObstacle*> shelves;
    for (int i = 0; i < 100; ++i)
        shelves.push_back(Shelf("Shelf", {-15.0f + (i % 10) * 3.0f, 0, -15.0f + (i / 10) * 3.0f}, {1, 1, 0.5f}));
    Bake();
    EXPECT_TRUE(NavSystem::Get().obstaclesUpToDate());  // all in before the bake returns
    for (NavMeshObstacle* s : shelves) s->transform().Translate({0, 0, 1.0f}, true);
    EXPECT_FALSE(NavSystem::Get().obstaclesUpToDate());
    Settle(200);
    // The last row moved onto the straight line at z = 13.
    EXPECT_GT(PathOf({-16, 0, 13}, {16, 0, 13})->points.size(), 2u);
    EXPECT_EQ(PathOf({-16, 0, 12}, {16, 0, 12})->points.size(), 2u);
}

TEST_F(NavMeshTest, ObstacleAndMovingCollidersAreNotBakedAsFloor) {
    Floor(20, 20);
    // A crate (a moving body) and a low obstacle platform on the walkable layer.
    GameObject* crate = Box("Crate", {0, 0.3f, -3}, {2, 0.6f, 2}, GroundLayer());
    crate->AddComponent<Rigidbody>()->set_isKinematic(true);
    GameObject* platform = Box("Platform", {0, 0.1f, 3}, {2, 0.2f, 2}, GroundLayer());
    platform->AddComponent<NavMeshObstacle>()->set_carve(false);
    Bake();
    // Neither stands in the way or adds floor: straight over both places.
    EXPECT_EQ(PathOf({0, 0, -6}, {0, 0, 6})->points.size(), 2u);
}

TEST_F(NavMeshTest, BakeWithoutFloorOrWithBadSettingsLeavesNoMesh) {
    GameObject* g = GameObject::Create("NavSurface");
    auto* surface = g->AddComponent<NavMeshSurface>();
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(log().Contains("no walkable collider"));
    EXPECT_FALSE(NavSystem::Get().hasNavMesh());

    Floor(10, 10);
    surface->settings.cellSize = 0;
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(log().Contains("out of range"));
    surface->settings = NavMeshSettings();
    EXPECT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(surface->ownsNavMesh());

    // A failed rebuild drops the old mesh: paths fail rather than use it.
    surface->settings.tileSize = 4;
    EXPECT_FALSE(surface->BuildNavMesh());
    auto path = PathOf({0, 0, 0}, {1, 0, 1});
    EXPECT_TRUE(path->error);
    EXPECT_TRUE(path->points.empty());
}

TEST_F(NavMeshTest, SurfaceBuildsAtStartAndTakesItsMeshAlong) {
    Floor(10, 10);
    GameObject* g = GameObject::Create("NavSurface");
    auto* surface = g->AddComponent<NavMeshSurface>();
    EXPECT_FALSE(NavSystem::Get().hasNavMesh());
    RunFrames(1);
    EXPECT_TRUE(surface->ownsNavMesh());

    g->SetActive(false);
    EXPECT_FALSE(NavSystem::Get().hasNavMesh());
    g->SetActive(true);
    EXPECT_TRUE(surface->ownsNavMesh());

    // A second surface takes the mesh over; the first one going away leaves it.
    auto* other = GameObject::Create("Other")->AddComponent<NavMeshSurface>();
    EXPECT_TRUE(other->BuildNavMesh());
    Destroy(g);
    RunFrames(1);
    EXPECT_TRUE(other->ownsNavMesh());
    Destroy(&other->gameObject());
    RunFrames(1);
    EXPECT_FALSE(NavSystem::Get().hasNavMesh());
}

TEST_F(NavMeshTest, RuntimeShutdownEmptiesTheSystem) {
    Floor(10, 10);
    Shelf("Shelf", {0, 0, 0}, {1, 1, 1});
    GameObject::Create("Door")->AddComponent<NavPortal>();
    Bake();
    bool called = false;
    walker->agent->RequestPath({-3, 0, 0}, {3, 0, 0}, [&](const std::shared_ptr<Path>&) { called = true; });
    ASSERT_EQ(NavSystem::Get().pendingRequestCount(), 1u);

    Runtime::Shutdown();
    EXPECT_FALSE(called);
    EXPECT_EQ(NavSystem::Find(), nullptr);
    Runtime::Create();
    NavSystem& fresh = NavSystem::Get();
    EXPECT_FALSE(fresh.hasNavMesh());
    EXPECT_EQ(fresh.pendingRequestCount(), 0u);
    EXPECT_EQ(fresh.obstacleCount(), 0u);
    EXPECT_EQ(fresh.portalCount(), 0u);
    RunFrames(2);
    EXPECT_FALSE(called);
}
