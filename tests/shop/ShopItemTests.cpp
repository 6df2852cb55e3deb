// Shop items and their pool: set-up from the item data, flying and following
// onto targets, content, and reuse through the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ShopFloorFixture.h"
#include "checkout/ScannableCounterItem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Drives pooled shop items through their life: taken from the pool, set up as an item type, moved
// onto a target and returned. The movement tests start from LooseItem, which takes, sets up and
// activates an item, then begin a flight or a follow and step frames by hand. Landing shows as
// isFlyingToTarget turning false, so the loops watch that flag and give up after 120 frames. The
// pool is one shared instance, and the pool test needs it empty at the start, since it expects
// exact names and sizes.
class ShopItemTest : public ShopFloorTest {
protected:
    // Yaw is in degrees and the scale is uniform. The target is given no parent, so its local
    // values are also its world values.
    Transform* Target(const Vector3& at, float yaw = 0.0f, float scale = 1.0f) {
        GameObject* g = GameObject::Create("Target");
        g->transform().SetPositionAndRotation(at, engine::Euler(0, yaw, 0));
        g->transform().set_localScale(Vector3(scale));
        return &g->transform();
    }
    // Frames until the item stops flying (at most two seconds).
    int FlyUntilLanded(ShopItem* item, Transform* movingTarget = nullptr) {
        // A result of 120 means the cap ended the loop and the item may still be flying, so a
        // caller that depends on the landing has to check the flag itself.
        int frames = 0;
        while (item->isFlyingToTarget && frames < 120) {
            if (movingTarget) movingTarget->Translate({0.01f, 0, 0}, true);
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    // Projects p onto the line through a and b, then clamps t to 0..1 so that points beyond an end
    // measure to that end. a and b must differ, or the division is by zero. For a = (0, 1, 0), b =
    // (1, 0.5, 1) and p = (0.5, 0.85, 0.5), t is 1.075 / 2.25 = 0.478 and the distance about
    // 0.094.
    const Vector3 ab = b - a;
    const float t = engine::Clamp01(engine::Dot(p - a, ab) / engine::Dot(ab, ab));
    return engine::Distance(p, a + ab * t);
}

}  // namespace

TEST_F(ShopItemTest, PoolHandsOutFreeItemsAndGrowsOnlyWhenAllAreInUse) {
    ShopItemPool* pool = ShopItemPool::Instance();
    ShopItem* first = ShopItemPool::TakeItem(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "ItemGrp0");
    EXPECT_FALSE(first->gameObject().activeSelf()) << "the caller activates it";
    first->ReturnToPool();

    // A returned item comes back: nothing new is made.
    EXPECT_EQ(ShopItemPool::TakeItem(nullptr), first);
    EXPECT_EQ(pool->pooledItems.size(), 1u);
    // An active item counts as in use, so the next take has to make ItemGrp1.
    first->gameObject().SetActive(true);
    ShopItem* second = ShopItemPool::TakeItem(nullptr);
    EXPECT_EQ(second->gameObject().name(), "ItemGrp1");

    // An inactive item that still sits somewhere else is not free.
    GameObject* shelfSpot = GameObject::Create("Elsewhere");
    // second was never activated, so its foreign parent is the one thing that keeps it from being
    // handed out again.
    second->transform().SetParent(&shelfSpot->transform());
    ShopItem* third = ShopItemPool::TakeItem(nullptr);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->gameObject().name(), "ItemGrp2");

    // Many rounds of take and return never create more items.
    for (ShopItem* item : {first, second, third}) item->ReturnToPool();
    for (int round = 0; round < 5; ++round) {
        std::vector<ShopItem*> taken;
        for (int n = 0; n < 3; ++n) {
            taken.push_back(ShopItemPool::TakeItem(nullptr));
            // Activated before the next take, so that the three takes of a round give three
            // different items.
            taken.back()->gameObject().SetActive(true);
        }
        for (ShopItem* item : taken) item->ReturnToPool();
    }
    // Fifteen takes were served by the same three items, and the name counter stands at 3 after
    // the names 0, 1 and 2.
    EXPECT_EQ(pool->pooledItems.size(), 3u);
    EXPECT_EQ(pool->nameCounter, 3);
}

TEST_F(ShopItemTest, ReturnedItemsRestAtThePoolRootReset) {
    ShopItem* item = LooseItem(ItemType::BasicCardPack);
    // The slot is offset, turned and scaled by 2, so a position or scale left over from it would
    // show in the local values checked below.
    Transform* slot = Target({1, 2, 3}, 45, 2);
    item->transform().SetParent(slot);
    item->transform().set_localPosition({0.3f, 0, 0});
    // Hidden through its renderer, as far-shelf culling does it. Without the reset on return, the
    // item would be invisible at its next use.
    item->meshRenderer->set_enabled(false);
    item->ReturnToPool();
    const Transform& t = item->transform();
    EXPECT_EQ(t.parent(), ShopItemPool::Instance()->poolRoot.Get());
    EXPECT_EQ(t.localPosition(), Vector3(0));
    EXPECT_EQ(t.localScale(), Vector3(1));
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_TRUE(item->meshRenderer->enabled());
}

TEST_F(ShopItemTest, SetupTakesMeshesMaterialsColliderAndSizeFromTheItemData) {
    ShopItem* item = LooseItem(ItemType::BasicCardPack);
    // The low fill and the enabled scan tag are leftovers that the set-up has to clear; both are
    // checked after the loop.
    item->SetContentFill(0.2f);
    item->scanTag->set_enabled(true);
    auto mesh = std::make_shared<engine::Mesh>("Main");
    auto lid = std::make_shared<engine::Mesh>("Lid");
    auto mat = std::make_shared<engine::Material>();
    auto mat2 = std::make_shared<engine::Material>();

    struct Case {
        const char* what;
        std::shared_ptr<engine::Mesh> second;
        std::shared_ptr<engine::Material> secondMaterial;
        size_t mainMaterials;
        bool secondShown;
    };
    // A second material belongs to the second mesh if there is one. Without that mesh it becomes
    // an extra material of the main renderer, which then has two.
    const std::vector<Case> cases = {
        {"one part", nullptr, nullptr, 1, false},
        {"a second part", lid, mat2, 1, true},
        {"a second material on the main mesh", nullptr, mat2, 2, false},
    };
    // The same item runs through the cases in order, so the last one also proves that the second
    // part shown by the case before it is switched off again.
    for (const Case& k : cases) {
        item->SetupItem(mesh, mat, ItemType::BasicCardBox, k.second, k.secondMaterial);
        EXPECT_EQ(item->meshFilter->sharedMesh(), mesh) << k.what;
        EXPECT_EQ(item->meshRenderer->sharedMaterials().size(), k.mainMaterials) << k.what;
        EXPECT_EQ(item->meshRenderer->sharedMaterials().front(), mat) << k.what;
        EXPECT_EQ(item->secondaryRenderer->gameObject().activeSelf(), k.secondShown) << k.what;
        if (k.secondShown) {
            EXPECT_EQ(item->secondaryMeshFilter->sharedMesh(), lid);
        }
    }
    const PartInfo info = GameDataCatalog::GetItemData(ItemType::BasicCardBox);
    EXPECT_EQ(item->boxCollider->size(), info.colliderSize);
    EXPECT_EQ(item->boxCollider->center(), info.colliderCenter);
    EXPECT_FLOAT_EQ(item->GetSizeClass(), 4.0f);  // 2 x 2 x 1
    EXPECT_EQ(item->GetItemType(), ItemType::BasicCardBox);
    EXPECT_FALSE(item->scanTag->enabled());
    EXPECT_FLOAT_EQ(item->GetContentFill(), 1.0f);
    item->SetupItem(mesh, mat, ItemType::Deodorant, nullptr, nullptr);
    EXPECT_FLOAT_EQ(item->GetSizeClass(), 1.0f) << "double height doubles 1 x 1 x 0.5";

    // Use is clamped at empty: 0.2 - 0.3 would be -0.1, but the fill stops at 0.
    item->SetContentFill(0.2f);
    item->UseContent(0.3f);
    EXPECT_FLOAT_EQ(item->GetContentFill(), 0.0f);
}

TEST_F(ShopItemTest, AFlightEndsExactlyOnAMovingTargetAndHidesWhenAsked) {
    ShopItem* item = LooseItem(ItemType::BasicCardPack);
    // Start and target are both at height 1 and the target moves only sideways, so any height
    // above 1 comes from the arc.
    item->transform().set_position({0, 1, 0});
    Transform* slot = Target({2, 1, 0}, 90, 1.5f);
    GameObject* parent = GameObject::Create("Parent");
    item->MoveIntoSlot(slot, &parent->transform(), false);
    item->HideOnArrival();
    // The new parent is set when the move begins, not on arrival.
    EXPECT_EQ(item->transform().parent(), &parent->transform());

    float highest = 0.0f;
    int frames = 0;
    while (item->isFlyingToTarget && frames < 120) {
        slot->Translate({0.01f, 0, 0}, true);
        RunFrames(1);
        highest = std::max(highest, item->transform().position().y - 1.0f);
        ++frames;
    }
    EXPECT_FALSE(item->isFlyingToTarget);
    EXPECT_LT(frames, 60);
    // Compared exactly although the target moved each frame: the landing has to take over the
    // target's current position, not the one it had at the start.
    EXPECT_EQ(item->transform().position(), slot->position());
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 is a match.
    EXPECT_NEAR(std::abs(glm::dot(item->transform().rotation(), slot->rotation())), 1.0f, 1e-6f);
    EXPECT_EQ(item->transform().localScale(), slot->localScale());
    EXPECT_GT(highest, 0.05f) << "an arc";
    EXPECT_LE(highest, 0.2f + 1e-4f);
    EXPECT_FALSE(item->gameObject().activeSelf()) << "hidden on arrival";
    // The request holds for one flight; left set, it would hide the item after its next landing
    // too.
    EXPECT_FALSE(item->hideOnArrival);
}

TEST_F(ShopItemTest, WithoutUpForceTheItemStaysOnTheStraightPath) {
    ShopItem* item = LooseItem(ItemType::BasicCardPack);
    const Vector3 start{0, 1, 0}, end{1, 0.5f, 1};
    item->transform().set_position(start);
    Transform* slot = Target(end);
    item->MoveIntoSlot(slot, nullptr, true);
    float off = 0.0f;
    int frames = 0;
    while (item->isFlyingToTarget && frames < 120) {
        RunFrames(1);
        // Keeps the largest deviation of all frames, so a bulge in mid-flight counts even though
        // the landing is exact.
        off = std::max(off, DistanceToSegment(item->transform().position(), start, end));
        ++frames;
    }
    EXPECT_LT(off, 1e-5f);
    EXPECT_EQ(item->transform().position(), end);
    EXPECT_TRUE(item->gameObject().activeSelf());
}

TEST_F(ShopItemTest, AnItemReturnedInFlightIsNotHiddenLaterByThatArrival) {
    ShopItem* item = LooseItem(ItemType::BasicCardPack);
    Transform* slot = Target({1, 0, 0});
    item->MoveIntoSlot(slot, nullptr, false);
    item->HideOnArrival();
    // Three frames put the item in mid-flight, with the hide request still pending when it is
    // returned.
    RunFrames(3);
    item->ReturnToPool();
    EXPECT_FALSE(item->isFlyingToTarget);
    EXPECT_FALSE(item->flyTarget);

    ShopItem* again = LooseItem(ItemType::BasicCardPack);
    // It has to be the same item, or the final check would say nothing about a leftover hide
    // request.
    ASSERT_EQ(again, item);
    again->MoveIntoSlot(Target({0, 0, 1}), nullptr, false);
    FlyUntilLanded(again);
    EXPECT_TRUE(again->gameObject().activeSelf());
}

TEST_F(ShopItemTest, FollowingKeepsTrackingTheTargetAndAVanishedTargetStopsTheMove) {
    ShopItem* item = LooseItem(ItemType::BasicCardPack);
    Transform* hand = Target({0, 1, 1});
    item->FollowTarget(hand, nullptr, true);
    RunFor(1.0f);
    EXPECT_TRUE(item->isFollowingTarget) << "a follow never ends by itself";
    // A follow closes in on its target without a landing step, hence a tolerance here where
    // flights are compared exactly.
    EXPECT_LT(engine::Distance(item->transform().position(), hand->position()), 1e-3f);
    hand->set_position({0, 1, 2});
    RunFor(1.0f);
    EXPECT_LT(engine::Distance(item->transform().position(), hand->position()), 1e-3f);

    item->MoveIntoSlot(Target({3, 0, 0}), nullptr, false);
    EXPECT_FALSE(item->isFollowingTarget);
    RunFrames(2);
    // Taken before the target is destroyed: the item has to stay at this point, neither finishing
    // the flight nor jumping elsewhere.
    const Vector3 stopped = item->transform().position();
    engine::Destroy(&item->flyTarget->gameObject());
    RunFrames(2);
    EXPECT_FALSE(item->isFlyingToTarget);
    EXPECT_EQ(item->transform().position(), stopped);
}
