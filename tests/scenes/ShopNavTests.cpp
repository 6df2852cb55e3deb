// Walking in the shop scene itself: from the street to the cash counter of a
// new game through the doorway's portal, round a shelf where it is placed,
// moved and taken away, and into rooms once they are bought or loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneLookup.h"
#include "checkout/CashCounter.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPortal.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/PathAgent.h"
#include "engine/testing/EngineTest.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/InteractableObject.h"
#include "shop/ObjectType.h"
#include "shop/RoomExpansionManager.h"
#include "shop/ShopObjectManager.h"

using engine::Vector3;
using scene_lookup::FloorPointOf;
using scene_lookup::PositionOf;

namespace {

// Height is left out, so a path point and a target that differ in y still compare by their place
// on the floor: (0, 5, 0) and (3, 0, 4) are 5 apart.
float FloorDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// SetUp leaves the scene loaded and its surface baked, with no furniture of a new game yet. A test
// changes the floor and then asks through PathBetween; Reaches turns the answer into yes or no and
// Deviation into a distance, so both see the mesh after pending obstacle changes.
class ShopNavTest : public engine::testing::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterAll();
        engine::SceneManager::LoadScene(cardgame::kSceneName);
        // The walker just carries the requests: both ends of a path are passed in, so where the
        // walker itself stands does not enter the question.
        agent = engine::GameObject::Create("Walker")->AddComponent<engine::PathAgent>();
        RunFrames(1, kFrame);  // the surface bakes as the scene starts
    }

    // The floor of a new game, placed after the bake as the game flow does.
    void LayOutNewGame() {
        ShopObjectManager::SetUpNewGameLayout();
        RunFrames(2, kFrame);
    }

    static engine::GameObject* Find(const std::string& name) { return scene_lookup::Find(name); }

    // The path the navigation system answers, once every obstacle change is
    // in the mesh; null when none came.
    std::shared_ptr<engine::Path> PathBetween(const Vector3& from, const Vector3& to) {
        // A path asked for too early would be answered from the mesh as it was before the change.
        // Up to 30 frames, one second, are given to catch up, and the check after the loop turns a
        // timeout into a failure of its own.
        for (int i = 0; i < 30 && !engine::NavSystem::Get().obstaclesUpToDate(); ++i) RunFrames(1, kFrame);
        EXPECT_TRUE(engine::NavSystem::Get().obstaclesUpToDate());
        std::shared_ptr<engine::Path> result;
        EXPECT_TRUE(agent->RequestPath(from, to, [&result](const std::shared_ptr<engine::Path>& p) { result = p; }));
        // The answer comes through the callback, perhaps some frames after the request. The wait
        // ends as soon as it is there, and after ten frames without one the result stays null.
        for (int i = 0; i < 10 && !result; ++i) RunFrames(1, kFrame);
        return result;
    }
    // Whether a path from `from` gets to `to` itself (not only near it).
    bool Reaches(const Vector3& from, const Vector3& to) {
        std::shared_ptr<engine::Path> path = PathBetween(from, to);
        // A path can end near a target it cannot get to without reporting an error, so the last
        // point has to lie within 5 cm of the target. No answer, an error and an empty path count
        // as not reached too.
        return path && !path->error && !path->points.empty() && FloorDistance(path->points.back(), to) < 0.05f;
    }
    // Largest distance across the floor of the path's points from the line
    // a-b, or -1 when no path came.
    float Deviation(const Vector3& a, const Vector3& b) {
        std::shared_ptr<engine::Path> path = PathBetween(a, b);
        if (!path || path->error || path->points.empty()) return -1.0f;
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float length = std::hypot(dx, dz);
        float worst = 0.0f;
        // The cross product of the point's offset with the line, divided by the line's length, is
        // the sideways distance. For a line from (-1, 3.2) to (-1, 6.8) and a point at x 0.2, z 5
        // that is 1.2 * 3.6 / 3.6 = 1.2. The two ends must differ on the floor, or the length is
        // zero.
        for (const Vector3& p : path->points)
            worst = std::max(worst, std::abs((p.x - a.x) * dz - (p.z - a.z) * dx) / length);
        return worst;
    }

    engine::PathAgent* agent = nullptr;
};

}  // namespace

TEST_F(ShopNavTest, APathFromTheStreetToTheCashCounterGoesThroughTheDoorway) {
    LayOutNewGame();
    engine::GameObject* navigation = Find(cardgame::kShopNavigation);
    ASSERT_NE(navigation, nullptr);
    auto* surface = navigation->GetComponent<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->ownsNavMesh());
    engine::GameObject* portalObject = Find(cardgame::kShopDoorPortal);
    ASSERT_NE(portalObject, nullptr);
    auto* portal = portalObject->GetComponent<engine::NavPortal>();
    ASSERT_NE(portal, nullptr);

    std::vector<CashCounter*> counters = engine::FindObjectsOfType<CashCounter>();
    // Exactly one counter makes the first entry the right one; with two, the till point below
    // would depend on the search order.
    ASSERT_EQ(counters.size(), 1u) << "the new game's counter";
    const engine::Transform& counter = counters[0]->transform();
    // Where a customer stands to pay: a step in front of the counter.
    const Vector3 till = counter.position() + counter.forward() * 1.1f;

    struct Case {
        const char* from;
        Vector3 start;
    } cases[] = {
        {"the street's west end", PositionOf("CustomerExitPoint_0")},
        {"the street's east end", PositionOf("CustomerExitPoint_2")},
        {"outside the door", PositionOf("CustomerOutsideWaitPoint_1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        std::shared_ptr<engine::Path> path = PathBetween(c.start, till);
        // This stops the test before the points are read. The message picks its text by whether a
        // path came at all, since a null path has no error message to print.
        ASSERT_TRUE(path && !path->error) << (path ? path->errorMessage : "no answer");
        EXPECT_LT(FloorDistance(path->points.back(), till), 0.05f) << "the counter is reached, not only neared";
        // The search wants a point of the path itself on the portal; a segment that merely crosses
        // the opening does not count.
        const auto inDoorway = std::find_if(path->points.begin(), path->points.end(),
                                            [&](const Vector3& p) { return portal->Contains(p); });
        // Both loops below rest on this: with no point found, stepping one past the iterator would
        // leave the vector.
        ASSERT_NE(inDoorway, path->points.end()) << "a point on the doorway's portal";
        // Into the shop only there: the street side before it, the shop after.
        const float wall = PositionOf(cardgame::kShopDoorPoint).z;
        // The street lies at larger z than the wall and the shop at smaller z. The 0.2 margin
        // admits points close to the wall's line, while a path that entered elsewhere would have a
        // point on the wrong side.
        for (auto it = path->points.begin(); it != inDoorway; ++it) EXPECT_GT(it->z, wall - 0.2f);
        for (auto it = inDoorway + 1; it != path->points.end(); ++it) EXPECT_LT(it->z, wall + 0.2f);
    }
}

TEST_F(ShopNavTest, APathPastAShelfBendsWhereTheShelfStandsAndStraightensWhenItIsMovedOrGone) {
    LayOutNewGame();
    // Two lanes of the base shop clear of the new game's furniture.
    const Vector3 laneA0{-1.0f, 0.0f, 3.2f}, laneA1{-1.0f, 0.0f, 6.8f};
    // Each lane keeps one x, so its deviation is simply how far a point strays in x. The shelf's
    // two spots, z 5.0 on the first lane and z 4.5 on the second, lie near the middle of the
    // lanes.
    const Vector3 laneB0{1.8f, 0.0f, 3.0f}, laneB1{1.8f, 0.0f, 5.9f};
    // Without these two baselines a later bend could come from furniture instead of the shelf.
    ASSERT_LT(Deviation(laneA0, laneA1), 0.1f) << "nothing in the way yet";
    ASSERT_LT(Deviation(laneB0, laneB1), 0.1f);

    InteractableObject* shelf = ShopObjectManager::SpawnObject(ObjectType::Shelf);
    ASSERT_NE(shelf, nullptr);
    shelf->transform().set_position({-1.0f, 0.0f, 5.0f});
    shelf->Init();
    RunFrames(2, kFrame);
    EXPECT_GT(Deviation(laneA0, laneA1), 1.0f) << "placed: round the shelf";

    shelf->StartMoving();
    shelf->SetMoveTarget({1.8f, 0.0f, 4.5f});
    // Sixty frames are two seconds, time for the shelf to come to the target and for its placement
    // to be judged before TryPlace is called.
    RunFrames(60, kFrame);
    ASSERT_TRUE(shelf->isPlacementValid) << "the new spot is free floor of the shop";
    shelf->TryPlace();
    RunFrames(2, kFrame);
    // The two lanes are needed together: the first shows that the old obstacle is gone from the
    // mesh, the second that a new one was cut.
    EXPECT_LT(Deviation(laneA0, laneA1), 0.1f) << "moved: straight past its old spot";
    EXPECT_GT(Deviation(laneB0, laneB1), 1.0f) << "moved: round it at its new spot";

    shelf->OnDestroyed();
    RunFrames(2, kFrame);
    EXPECT_LT(Deviation(laneB0, laneB1), 0.1f) << "removed: straight again";
}

TEST_F(ShopNavTest, BoughtRoomsAndTheBoughtWarehouseCanBeWalkedInto) {
    const Vector3 shop = PositionOf(cardgame::kPlayerStartPoint);
    const Vector3 room0 = FloorPointOf(cardgame::ShopRoomName(0) + "_ValidArea");
    const Vector3 room1 = FloorPointOf(cardgame::ShopRoomName(1) + "_ValidArea");
    const Vector3 warehouse = FloorPointOf("Warehouse_ValidArea");
    const Vector3 warehouseRoom0 = FloorPointOf(cardgame::WarehouseRoomName(0) + "_ValidArea");
    // A short walk inside the shop has to succeed first. A start point off the mesh would also
    // make the refusals below come out as expected, for the wrong reason.
    ASSERT_TRUE(Reaches(shop, shop + Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(Reaches(shop, room0));
    EXPECT_FALSE(Reaches(shop, warehouse));

    ASSERT_TRUE(RoomExpansionManager::UnlockNextShopRoom());
    RunFrames(3, kFrame);
    // Three frames are a tenth of a second, so the purchase is made but the wall is still on its
    // way down.
    EXPECT_FALSE(Reaches(shop, room0)) << "the wall still stands while it sinks";
    RunFor(2.1f, kFrame);
    EXPECT_TRUE(Reaches(shop, room0)) << "open once the wall is gone";
    EXPECT_FALSE(Reaches(shop, room1)) << "the next room stays sealed";

    RoomExpansionManager::SetWarehouseUnlocked(true);
    // One frame is enough here, in contrast to the 2.1 seconds a room's wall is given.
    RunFrames(1, kFrame);
    EXPECT_TRUE(Reaches(shop, warehouse)) << "through the warehouse door";
    // The warehouse and its rooms are unlocked separately: opening the door leaves the first room
    // behind its own wall.
    EXPECT_FALSE(Reaches(shop, warehouseRoom0));
    ASSERT_TRUE(RoomExpansionManager::UnlockNextWarehouseRoom());
    RunFor(2.1f, kFrame);
    EXPECT_TRUE(Reaches(shop, warehouseRoom0));
}

TEST_F(ShopNavTest, ALoadThatRestoresUnlockedRoomsOpensThemToWalking) {
    const Vector3 shop = PositionOf(cardgame::kPlayerStartPoint);
    const Vector3 room2 = FloorPointOf(cardgame::ShopRoomName(2) + "_ValidArea");
    const Vector3 room3 = FloorPointOf(cardgame::ShopRoomName(3) + "_ValidArea");
    const Vector3 warehouseRoom1 = FloorPointOf(cardgame::WarehouseRoomName(1) + "_ValidArea");
    const Vector3 warehouseRoom2 = FloorPointOf(cardgame::WarehouseRoomName(2) + "_ValidArea");
    ASSERT_FALSE(Reaches(shop, room2));

    // The counts open rooms from index 0 up: 3 opens shop rooms 0 to 2 and 2 opens warehouse rooms
    // 0 and 1. The points chosen are the last open and the first closed room on each side, so a
    // count off by one shows. The state is set before the event that makes the scene take it over.
    GameState::ShopRoomCount = 3;
    GameState::WarehouseUnlocked = true;
    GameState::WarehouseRoomCount = 2;
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(2, kFrame);
    EXPECT_TRUE(Reaches(shop, room2)) << "at once, no wall sinking";
    EXPECT_FALSE(Reaches(shop, room3));
    EXPECT_TRUE(Reaches(shop, warehouseRoom1));
    EXPECT_FALSE(Reaches(shop, warehouseRoom2));
}
