// The layout written while the player is moving something, and the rebuild
// of it. Furniture picked up from where it stood, or just unpacked from its
// box (which sank away), comes back packed in one box: where it was held
// when a box can rest there, else on the floor below when that lies inside
// the shop and clear of other objects, else where its move began (its old
// spot, or below the point where its box was opened); never stuck in the
// ceiling it was held against, inside another object or outside. Item boxes in hand or
// being set down, and furniture boxes in hand, come back loose on the floor
// below where they were, with what they held.
#include <gtest/gtest.h>

#include <vector>

#include "LiveRefs.h"
#include "PlacementTestFloor.h"
#include "checkout/CashCounter.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "shop/ItemPackagingBox.h"
#include "shop/ItemShelf.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfPackagingBox.h"

using engine::Vector3;

namespace {

class MidMoveLayoutTest : public PlacementFloorTest {
protected:
    // Where the player's ray meets the ceiling when looking up at it.
    static constexpr float kCeilingHit = 3.55f;

    void SetUp() override {
        PlacementFloorTest::SetUp();
        // The shop's ceiling: a slab from 3.6 m to 3.75 m.
        engine::GameObject* ceiling = engine::GameObject::Create("Ceiling");
        ceiling->set_layer(engine::LayerMask::NameToLayer("ShopModel"));
        ceiling->transform().set_position({0.0f, 3.675f, 0.0f});
        ceiling->AddComponent<engine::BoxCollider>()->set_size({40.0f, 0.15f, 40.0f});
        hold = engine::GameObject::Create("HoldPoint");
        // Boxes may stand anywhere on this floor (none is sent back from a
        // locked warehouse).
        GameState::WarehouseUnlocked = true;
        Registry().isLayoutLoaded = true;
    }

    // An empty shop floor with only a counter (so the rebuild adds none).
    void ClearFloor() {
        ShopObjectManager::DestroyAllObjects();
        RestockDeliveryManager::DestroyAllBoxes();
        RunFrames(1, kFrame);
        Spawn<CashCounter>(ObjectType::CashCounter, {3.0f, 0.0f, 3.0f});
    }

    // Carried without a player at a point in the air, until it is there.
    void Carry(CarriableBoxBase& box, const Vector3& at) {
        hold->transform().set_position(at);
        box.PickUp(false, &hold->transform());
        RunFor(0.5f, kFrame);
        ASSERT_LT(engine::Distance(box.transform().position(), at), 1e-3f);
    }

    // Written, rebuilt, and given time for boxes to come to rest. The
    // rebuild destroys what was being moved; the player would then let go of
    // the move (the ghost and the blocker on the spot it left go), as the
    // shop scene loaded afresh has neither.
    void SaveAndRebuild() {
        ShopObjectManager::SaveLayout(false);
        ShopObjectManager::HidePlacementGhost();
        ShopObjectManager::HideMoveBlocker();
        ShopObjectManager::LoadLayout();
        RunFor(2.5f, kFrame);
        ASSERT_TRUE(Registry().isLayoutLoaded);
    }

    // Lies on the floor at (x, z).
    static void ExpectOnFloorAt(const Vector3& p, const Vector3& expected, float tolerance) {
        EXPECT_NEAR(p.x, expected.x, tolerance);
        EXPECT_NEAR(p.z, expected.z, tolerance);
        EXPECT_NEAR(p.y, 0.0f, 0.03f) << "on the floor";
    }

    engine::GameObject* hold = nullptr;
};

}  // namespace

TEST_F(MidMoveLayoutTest, FurnitureSavedWhileMovedComesBackInOneBoxOnTheFloorWithinReach) {
    const Vector3 stood{1.0f, 0.0f, 1.0f};           // where the placed shelf stood
    const Vector3 bought{-2.0f, 0.0f, -2.0f};        // where the bought one was delivered
    const Vector3 opened{-2.0f, 1.2f, 1.5f};         // where its box was opened, in hand
    const Vector3 freeSpot{-2.0f, 0.0f, 2.5f};       // a spot it could be set down at
    const Vector3 ceiling{0.0f, kCeilingHit, 2.0f};  // held up against the ceiling
    const Vector3 belowCeiling{0.0f, 0.0f, 2.0f};
    const Vector3 overOther{3.0f, kCeilingHit, -1.0f};  // the ceiling above another shelf
    const Vector3 outside{8.0f, 0.0f, 2.0f};            // beyond the shop's floor
    const Vector3 openedBelow{opened.x, 0.0f, opened.z};
    struct Case {
        const char* name;
        bool unpacked;  // just out of its box, else picked up where it stood
        Vector3 heldAt;
        bool placeable;  // it could have been set down where it was held
        Vector3 boxAt;   // where its box lies after the rebuild
    } cases[] = {
        {"picked up, held over a free spot", false, freeSpot, true, freeSpot},
        {"picked up, held against the ceiling", false, ceiling, false, belowCeiling},
        {"picked up, held above another shelf", false, overOther, false, stood},
        {"picked up, held outside", false, outside, false, stood},
        {"unpacked, held over a free spot", true, freeSpot, true, freeSpot},
        {"unpacked, held against the ceiling", true, ceiling, false, belowCeiling},
        {"unpacked, held above another shelf", true, overOther, false, openedBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFloor();
        Spawn<ItemShelf>(ObjectType::Shelf, {3.0f, 0.0f, -1.0f}, 0.0f);  // the other shelf
        ItemShelf* shelf = nullptr;
        if (c.unpacked) {
            shelf = dynamic_cast<ItemShelf*>(ShopObjectManager::SpawnObjectBoxed(ObjectType::Shelf, bought, {}));
            ASSERT_NE(shelf, nullptr);
            RunFor(0.5f, kFrame);
            ShelfPackagingBox* box = shelf->GetPackagingBox().Get();
            Carry(*box, opened);
            box->ToggleOpen();
        } else {
            shelf = Spawn<ItemShelf>(ObjectType::Shelf, stood, 90.0f);
            RunFrames(1, kFrame);
            shelf->StartMoving();
        }
        Fill(*CompartmentAt(*shelf, 0), ItemType::BasicCardPack, 4);
        MoveTo(*shelf, c.heldAt);
        RunFor(1.0f, kFrame);  // an opened box has sunk away by now
        ASSERT_TRUE(shelf->IsMoving());
        ASSERT_EQ(shelf->isPlacementValid, c.placeable);

        SaveAndRebuild();
        ASSERT_EQ(GameState::SavedItemShelves.size(), 2u);
        ItemShelf* restored = nullptr;
        int boxed = 0;
        for (ItemShelf* s : Live(Registry().itemShelves))
            if (s->IsBoxed()) {
                restored = s;
                ++boxed;
            }
        ASSERT_EQ(boxed, 1) << "the moved shelf came back once, packed";
        EXPECT_TRUE(restored->IsBoxed());
        EXPECT_EQ(CompartmentAt(*restored, 0)->GetItemCount(), 4) << "with what it held";
        const std::vector<ShelfPackagingBox*> boxes = Live(RestockDeliveryManager::GetFurnitureBoxes());
        ASSERT_EQ(boxes.size(), 1u) << "one box, not the one that sank";
        EXPECT_EQ(boxes[0]->GetPackedObject(), restored);
        EXPECT_TRUE(boxes[0]->gameObject().activeSelf());
        ExpectOnFloorAt(boxes[0]->transform().position(), c.boxAt, 0.1f);
    }
}

TEST_F(MidMoveLayoutTest, BoxesSavedInHandOrWhileBeingSetDownComeBackLooseOnTheFloorBelow) {
    ClearFloor();
    const Vector3 inHand{-1.0f, 1.2f, 2.0f};
    ItemPackagingBox* carried = RestockDeliveryManager::SpawnDeliveryBox(ItemType::Deodorant, 10, false);
    ItemPackagingBox* settingDown = RestockDeliveryManager::SpawnDeliveryBox(ItemType::BasicCardPack, 7, true);
    InteractableObject* packed = ShopObjectManager::SpawnObjectBoxed(ObjectType::ShelfSmall, kPointA, {});
    RunFor(1.0f, kFrame);
    Carry(*carried, inHand);
    // A box being set down, aimed at the ceiling: it hangs below it.
    settingDown->Drop(false);
    settingDown->StartMoving();
    const Vector3 belowCeiling{1.0f, kCeilingHit - settingDown->physicsDimension.x, 3.5f};
    settingDown->SetMoveTarget(belowCeiling);
    RunFor(1.0f, kFrame);
    ASSERT_TRUE(settingDown->IsMoving());
    ShelfPackagingBox* furnitureBox = packed->GetPackagingBox().Get();
    ASSERT_NE(furnitureBox, nullptr);
    engine::GameObject* secondHold = engine::GameObject::Create("SecondHoldPoint");
    secondHold->transform().set_position({-3.0f, 1.1f, 1.5f});
    furnitureBox->PickUp(false, &secondHold->transform());
    RunFor(0.5f, kFrame);

    SaveAndRebuild();
    const std::vector<ItemPackagingBox*> boxes = Live(RestockDeliveryManager::GetItemBoxes());
    ASSERT_EQ(boxes.size(), 2u);
    for (ItemPackagingBox* box : boxes) {
        const bool deodorant = box->GetItemType() == ItemType::Deodorant;
        SCOPED_TRACE(deodorant ? "in hand" : "being set down");
        EXPECT_EQ(box->GetItemCount(), deodorant ? 10 : 7);
        EXPECT_FALSE(box->isStoredOnShelf);
        ExpectOnFloorAt(box->transform().position(), deodorant ? inHand : belowCeiling, 0.15f);
    }
    const std::vector<ShelfPackagingBox*> furniture = Live(RestockDeliveryManager::GetFurnitureBoxes());
    ASSERT_EQ(furniture.size(), 1u);
    ASSERT_NE(furniture[0]->GetPackedObject(), nullptr);
    EXPECT_EQ(furniture[0]->GetPackedObjectType(), ObjectType::ShelfSmall);
    ExpectOnFloorAt(furniture[0]->transform().position(), {-3.0f, 0.0f, 1.5f}, 0.15f);
}
