// Placed, moved and boxed furniture on the navigation mesh: a path across the
// shop goes round a shelf where it stands, still round its old spot while it
// is carried, straight once it stands elsewhere, and straight past a shelf
// that was boxed up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ShopFloorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "shop/ItemShelf.h"

using engine::Vector3;

namespace {

class PlacementNavTest : public ShopFloorTest {
protected:
    static constexpr float kFrame = 1.0f / 32.0f;

    void SetUp() override {
        ShopFloorTest::SetUp();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->set_layer(engine::LayerMask::NameToLayer("Ground"));
        floor->transform().set_position({0.0f, -0.1f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->set_size({14.0f, 0.2f, 14.0f});
        engine::GameObject* area = engine::GameObject::Create("Shop_ValidArea");
        area->set_layer(engine::LayerMask::NameToLayer("MoveStateValidArea"));
        area->transform().set_localScale({12.0f, 0.1f, 12.0f});
        area->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        surface = engine::GameObject::Create("NavSurface")->AddComponent<engine::NavMeshSurface>();
        agent = engine::GameObject::Create("Walker")->AddComponent<engine::PathAgent>();
    }

    void BuildMesh() { ASSERT_TRUE(surface->BuildNavMesh()); }

    // Largest distance across the floor of the path's points from the line
    // a-b, or -1 when no path came.
    float PathDeviation(const Vector3& a, const Vector3& b) {
        // The mesh takes every obstacle change first.
        for (int i = 0; i < 20 && !engine::NavSystem::Get().obstaclesUpToDate(); ++i) RunFrames(1, kFrame);
        std::shared_ptr<engine::Path> result;
        EXPECT_TRUE(agent->RequestPath(a, b, [&result](const std::shared_ptr<engine::Path>& p) { result = p; }));
        for (int i = 0; i < 10 && !result; ++i) RunFrames(1, kFrame);
        if (!result || result->error || result->points.empty()) return -1.0f;
        float worst = 0.0f;
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float len = std::sqrt(dx * dx + dz * dz);
        for (const Vector3& p : result->points) {
            const float across = std::abs((p.x - a.x) * dz - (p.z - a.z) * dx) / len;
            worst = std::max(worst, across);
        }
        return worst;
    }

    engine::NavMeshSurface* surface = nullptr;
    engine::PathAgent* agent = nullptr;
};

}  // namespace

TEST_F(PlacementNavTest, APathAcrossTheShopFollowsWhereTheShelfStands) {
    // Two metres wide across the walk from z = -3 to z = 3.
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(shelf->GetComponent<engine::NavMeshObstacle>(), nullptr);
    RunFrames(2, kFrame);
    BuildMesh();
    const Vector3 a{0.0f, 0.0f, -3.0f}, b{0.0f, 0.0f, 3.0f};
    EXPECT_GT(PathDeviation(a, b), 1.0f) << "round the shelf";

    shelf->StartMoving();
    shelf->SetMoveTarget({0.0f, 0.0f, 0.0f});
    RunFrames(2, kFrame);
    EXPECT_GT(PathDeviation(a, b), 1.0f) << "its old spot stays cut while it is carried";

    shelf->SetMoveTarget({4.0f, 0.0f, 0.0f});
    RunFrames(40, kFrame);
    ASSERT_TRUE(shelf->isPlacementValid);
    shelf->TryPlace();
    RunFrames(2, kFrame);
    EXPECT_LT(PathDeviation(a, b), 0.1f) << "straight across once the shelf stands elsewhere";
    const Vector3 c{4.0f, 0.0f, -3.0f}, d{4.0f, 0.0f, 3.0f};
    EXPECT_GT(PathDeviation(c, d), 1.0f) << "round it at its new spot";

    shelf->BoxUp(false);
    RunFrames(2, kFrame);
    EXPECT_LT(PathDeviation(c, d), 0.1f) << "a boxed-up shelf cuts nothing";
}
