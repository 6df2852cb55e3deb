// A box being set down: the placement ghost rides on it, green where it may
// be set down and red where it still overlaps a wall or placed furniture; it
// is pushed out of a shelf it is steered into, and setting it down is refused
// while it is red.
#include <gtest/gtest.h>

#include "PlacementTestFloor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "shop/ItemPackagingBox.h"
#include "shop/DashLineOutline.h"
#include "shop/ItemShelf.h"

using engine::Vector3;

namespace {

class BoxPlacementPreviewTest : public PlacementFloorTest {
protected:
    // A box from the delivery point, being set down (no player: the box's own
    // move mode).
    ItemPackagingBox* MovingBox() {
        ItemPackagingBox* box = NewBox(ItemType::BasicCardPack, 6);
        RunFrames(1, kFrame);
        box->StartMoving();
        return box;
    }

    // Whether the box's placement box overlaps any footprint but its own.
    static bool InsideAFootprint(const ItemPackagingBox& box) {
        const engine::Transform& p = *box.placementBox;
        for (engine::Collider* hit : engine::Physics::OverlapBox(
                 p.position(), p.lossyScale() * 0.5f - Vector3(0.005f), p.rotation(),
                 engine::LayerMask::GetMask({"MoveStateBlockedArea"}), engine::QueryTriggerInteraction::Collide)) {
            bool own = false;
            for (const engine::Transform* t = &hit->transform(); t; t = t->parent()) own |= t == &box.transform();
            if (!own) return true;
        }
        return false;
    }
};

TEST_F(BoxPlacementPreviewTest, TheGhostRidesOnTheBoxWithoutTheFloorOutlinesAndGoesWhenItIsSetDown) {
    DashLineOutline* outline = DashLineOutline::CreateForArea(shopArea->transform(), nullptr);
    ItemPackagingBox* box = MovingBox();
    ASSERT_TRUE(GhostShown());
    EXPECT_EQ(Reg().ghostMeshFilter->transform().parent(), &box->transform());
    EXPECT_FALSE(outline->gameObject().activeSelf()) << "a box may go anywhere: the shop's outlines stay hidden";

    MoveTo(*box, {1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(box->isPlacementValid);
    EXPECT_EQ(GhostColor(), Reg().validColor);
    box->TryPlace();
    EXPECT_FALSE(box->isMoving);
    EXPECT_FALSE(GhostShown());
}

// Steered at spots inside furniture and walls, the box ends beside them (or
// on top), never inside; where it cannot get clear it shows red, refuses to
// be set down, and goes on following the target.
TEST_F(BoxPlacementPreviewTest, ABoxIsPushedOutOfWhatItIsSteeredIntoAndIsRedWhereItCannotGetClear) {
    // A shelf 2.0 x 0.6 m at the origin, its length along x.
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {0.0f, 0.0f, 0.0f});
    // Two shelves whose footprints leave a gap narrower than the box (0.1 m)
    // between them.
    auto* left = Spawn<ItemShelf>(ObjectType::Shelf, {3.0f, 0.0f, 2.0f}, 90.0f);
    const float leftHalfDepth = left->placementBox->lossyScale().z * 0.5f;
    Spawn<ItemShelf>(ObjectType::Shelf, {3.0f + 2.0f * leftHalfDepth + 0.1f, 0.0f, 2.0f}, 90.0f);
    (void)shelf;
    ItemPackagingBox* box = MovingBox();

    struct Case {
        const char* what;
        Vector3 target;
        bool clear;
    };
    const Case cases[] = {
        {"the shelf's middle, at floor height", {0.0f, 0.0f, 0.0f}, true},
        {"half into the shelf's front", {0.5f, 0.0f, 0.35f}, true},
        {"into the back wall", {0.0f, 0.0f, -4.0f}, true},
        {"the gap between two shelves", {3.0f + leftHalfDepth + 0.05f, 0.0f, 2.0f}, false},
    };
    for (const Case& c : cases) {
        MoveTo(*box, c.target);
        EXPECT_EQ(box->isPlacementValid, c.clear) << c.what;
        EXPECT_EQ(GhostColor(), c.clear ? Reg().validColor : Reg().invalidColor) << c.what;
        if (c.clear) EXPECT_FALSE(InsideAFootprint(*box)) << c.what;
    }

    box->TryPlace();
    EXPECT_TRUE(box->isMoving) << "refused while red";
    MoveTo(*box, {-2.0f, 0.0f, 2.5f});
    ASSERT_TRUE(box->isPlacementValid);
    box->TryPlace();
    EXPECT_FALSE(box->isMoving);
}

}  // namespace
