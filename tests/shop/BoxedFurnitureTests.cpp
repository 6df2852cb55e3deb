// Boxed furniture: packing a placed object into its furniture box and
// unpacking it elsewhere with what it holds, reusing a sinking box, bought
// furniture spawned boxed, destroying boxes with their furniture, and
// furniture boxes that left the shop coming back.
#include <gtest/gtest.h>

#include <string>

#include "PlacementTestFloor.h"
#include "checkout/PriceTagDisplay.h"
#include "checkout/ShelfPriceTag.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "shop/ItemShelf.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShelfPackagingBox.h"
#include "shop/TrashBin.h"

using engine::Vector3;

namespace {

class BoxedFurnitureTest : public PlacementFloorTest {
protected:
    // The list is returned by reference and its entries are weak in effect: an entry turns false
    // once its box is destroyed. Its size may therefore be larger than the number of boxes that
    // still exist.
    static const std::vector<engine::Ref<ShelfPackagingBox>>& Boxes() {
        return RestockDeliveryManager::GetFurnitureBoxes();
    }
    // Counts the entries that still point to a box, so tests need not rely on when dead entries
    // are dropped from the list.
    static int LiveBoxes() {
        int n = 0;
        for (const auto& ref : Boxes())
            if (ref) ++n;
        return n;
    }
};

}  // namespace

TEST_F(BoxedFurnitureTest, AShelfBoxedUpAndUnpackedElsewhereStillHoldsItsItems) {
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {1.0f, 0.0f, 1.0f}, 90.0f);
    Fill(*CompartmentAt(*shelf, 0), ItemType::BasicCardPack, 5);
    Fill(*CompartmentAt(*shelf, 3), ItemType::BasicCardPack, 3);
    RunFrames(2, kFrame);
    // This is a copy of the references, not a view of the compartment's list, so it still names
    // the original items after packing and unpacking and can prove that none were swapped for new
    // ones.
    const std::vector<engine::Ref<ShopItem>> items = CompartmentAt(*shelf, 0)->items;

    // With false the box is left standing where the shelf was, with the shelf's rotation; with
    // true it goes into the player's hands.
    shelf->BoxUp(false);
    ASSERT_TRUE(shelf->IsBoxed());
    EXPECT_FALSE(shelf->IsUsable());
    EXPECT_FALSE(shelf->gameObject().activeSelf()) << "packed away inside the box";
    // The reference turns false when the box is destroyed, which is checked at the end; a plain
    // pointer could not tell that.
    const engine::Ref<ShelfPackagingBox> box = shelf->GetPackagingBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetPackedObject(), shelf);
    EXPECT_EQ(box->GetPackedObjectType(), ObjectType::Shelf);
    EXPECT_EQ(box->gameObject().name(), "PackageBoxShelf0");
    EXPECT_LT(engine::Distance(box->transform().position(), {1.0f, 0.0f, 1.0f}), 1e-4f);
    EXPECT_NEAR(box->transform().eulerAngles().y, 90.0f, 1e-3f);
    ASSERT_EQ(LiveBoxes(), 1);
    EXPECT_LT(engine::Distance(shelf->companionObject->position(), {-10.0f, -10.0f, -10.0f}), 1e-4f)
        << "the shelf's labels are parked";
    // The box's labels show the packed furniture.
    ASSERT_FALSE(box->tagCompartment->priceTags.empty());
    for (const auto& tag : box->tagCompartment->priceTags) {
        ASSERT_TRUE(tag->display);
        EXPECT_EQ(tag->display->objectType, ObjectType::Shelf);
        EXPECT_TRUE(tag->gameObject().activeSelf());
    }

    // Carried across the shop and opened there.
    engine::GameObject* hold = engine::GameObject::Create("HoldPoint");
    // The hold point is turned by 30 degrees and the shelf by 90, so the later rotation check can
    // tell whether the shelf kept its own rotation or took over that of the carried box.
    hold->transform().SetPositionAndRotation({-2.0f, 1.2f, -2.0f}, engine::Euler(0.0f, 30.0f, 0.0f));
    box->PickUp(false, &hold->transform());
    RunFrames(12, kFrame);
    const Vector3 opened = box->transform().position();
    ASSERT_LT(engine::Distance(opened, {-2.0f, 1.2f, -2.0f}), 1e-3f);
    // Opening does two things at once: the shelf becomes active and starts moving from the box's
    // position, while the box begins to sink on its own. The shelf is not yet usable as placed
    // furniture; that waits for TryPlace.
    box->ToggleOpen();
    EXPECT_TRUE(box->isUnpacking);
    EXPECT_TRUE(shelf->gameObject().activeSelf());
    EXPECT_TRUE(shelf->IsMoving());
    EXPECT_LT(engine::Distance(shelf->transform().position(), opened), 1e-4f) << "where the box was opened";
    EXPECT_NEAR(shelf->transform().eulerAngles().y, 90.0f, 1e-3f) << "the shelf keeps its own rotation";
    EXPECT_TRUE(GhostShown());

    RunFor(1.0f, kFrame);
    ASSERT_TRUE(box) << "the box waits, switched off, until the shelf is placed";
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_FALSE(box->isUnpacking);
    // The box was opened at a height of 1.2, so it should end near 1.2 - 1.02 = 0.18. The
    // tolerance of 0.08 accepts 0.10 to 0.26.
    EXPECT_NEAR(box->transform().position().y, opened.y - 1.2f * 0.85f, 0.08f) << "it sank about a metre";

    MoveTo(*shelf, {-2.0f, 0.0f, -2.0f});
    ASSERT_TRUE(shelf->isPlacementValid);
    shelf->TryPlace();
    // Destruction shows in the references only after a frame has run, so the checks on the box
    // come after this one.
    RunFrames(1, kFrame);
    EXPECT_FALSE(box) << "placing the shelf destroys its box";
    EXPECT_EQ(LiveBoxes(), 0);
    EXPECT_FALSE(shelf->IsBoxed());
    EXPECT_FALSE(shelf->GetPackagingBox());
    EXPECT_TRUE(shelf->IsUsable());
    EXPECT_EQ(CompartmentAt(*shelf, 0)->itemCount, 5);
    EXPECT_EQ(CompartmentAt(*shelf, 3)->itemCount, 3);
    // The sizes must match before the loop, which indexes the compartment's list by the length of
    // the saved one.
    ASSERT_EQ(CompartmentAt(*shelf, 0)->items.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_TRUE(items[i]);
        EXPECT_EQ(CompartmentAt(*shelf, 0)->items[i], items[i]) << "the very same items";
        EXPECT_TRUE(items[i]->gameObject().activeInHierarchy());
        // The radius is generous because the slots are spread over the shelf. Items left at the
        // old place would still fail: from (1, 1) to (-2, -2) on the floor is about 4.2 m.
        EXPECT_LT(engine::Distance(items[i]->transform().position(), {-2.0f, 1.0f, -2.0f}), 1.5f)
            << "the items came along";
    }
    EXPECT_LT(engine::Distance(shelf->companionObject->position(), shelf->transform().position()), 1e-4f);
}

TEST_F(BoxedFurnitureTest, ThePlayerCarriesTheBoxLabelledLateAndOpeningItMovesTheShelfOnWithItsItems) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    engine::GameObject* hold = engine::GameObject::Create("PackageHoldPoint", &player->transform());
    hold->transform().set_localPosition({0.0f, 1.0f, 0.8f});
    player->packageHoldPoint = &hold->transform();
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {1.0f, 0.0f, 1.0f}, 90.0f);
    Fill(*CompartmentAt(*shelf, 2), ItemType::BasicCardPack, 6);
    RunFrames(2, kFrame);
    const std::vector<engine::Ref<ShopItem>> items = CompartmentAt(*shelf, 2)->items;

    // The shelf is made the aimed object before the move starts, as it would be in play, and the
    // assertion below makes sure the player really entered the moving state. Without that the
    // later checks on leaving it would prove nothing.
    PlayerController::SetAimedObject(shelf);
    shelf->StartMoving();
    ASSERT_TRUE(player->isMovingObject);
    EXPECT_EQ(player->state, PlayerState::MovingObjectState);
    // Boxing up in the middle of a move has to end the move as well as pack the shelf: the player
    // stops moving an object, the ghost goes, and the new box is in hand in the same call.
    shelf->BoxUp(true);
    EXPECT_FALSE(player->isMovingObject);
    EXPECT_FALSE(GhostShown());
    const engine::Ref<ShelfPackagingBox> box = shelf->GetPackagingBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(player->carriedFurnitureBox.Get(), box.Get()) << "carried at once";
    EXPECT_TRUE(player->isHoldingBox);
    // Returns true only when no label is inactive, so it would also be true for a box without
    // labels. The first EXPECT_FALSE below rules that case out.
    auto labelsShown = [&box] {
        for (const auto& tag : box->tagCompartment->priceTags)
            if (!tag->gameObject().activeSelf()) return false;
        return true;
    };
    EXPECT_FALSE(labelsShown()) << "the labels wait";
    // The two runs bracket the delay: after 0.8 s the labels must still be hidden, and after 0.9 s
    // in total they must show.
    RunFor(0.8f, kFrame);
    EXPECT_FALSE(labelsShown());
    RunFor(0.1f, kFrame);
    EXPECT_TRUE(labelsShown()) << "0.85 s after the box-up";
    const Vector3 opened = box->transform().position();
    EXPECT_LT(engine::Distance(opened, hold->transform().position()), 1e-3f) << "on the package hold point";

    // Opening a carried box swaps the player's task in one step. The hands are freed, the shelf
    // becomes the aimed object again and the player is back in the moving state, as before the
    // box-up.
    box->ToggleOpen();
    EXPECT_FALSE(player->isHoldingBox);
    EXPECT_EQ(player->aimedObject.Get(), shelf);
    EXPECT_TRUE(player->isMovingObject);
    EXPECT_EQ(player->state, PlayerState::MovingObjectState);
    EXPECT_TRUE(shelf->IsMoving());
    EXPECT_LT(engine::Distance(shelf->transform().position(), opened), 1e-4f);
    EXPECT_NEAR(shelf->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(labelsShown());

    MoveTo(*shelf, {-2.0f, 0.0f, -1.0f});
    ASSERT_TRUE(shelf->isPlacementValid);
    shelf->TryPlace();
    RunFrames(1, kFrame);
    EXPECT_FALSE(box) << "the box is never left behind";
    EXPECT_FALSE(player->isMovingObject);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    // Comparing the lists checks identity and order together, since the entries are references to
    // the items.
    EXPECT_EQ(CompartmentAt(*shelf, 2)->items, items) << "the same items came along";
    EXPECT_EQ(CompartmentAt(*shelf, 2)->itemCount, 6);
}

TEST_F(BoxedFurnitureTest, BoxingUpAgainWhileTheBoxSinksReusesIt) {
    auto* shelf = Spawn<ItemShelf>(ObjectType::ShelfSmall, {1.0f, 0.0f, 1.0f});
    RunFrames(1, kFrame);
    shelf->BoxUp(false);
    const engine::Ref<ShelfPackagingBox> box = shelf->GetPackagingBox();
    ASSERT_TRUE(box);
    box->ToggleOpen();
    // If this second call were not ignored, it could restart or undo the unpacking that the next
    // checks expect to be under way.
    box->ToggleOpen();  // ignored while it sinks
    // After 0.3 s the box is still sinking, as the assertion confirms. The next box-up thus meets
    // a box that is half gone, not one already switched off.
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(box->isUnpacking);
    MoveTo(*shelf, {2.0f, 0.0f, 2.0f}, 4);

    shelf->BoxUp(false);
    EXPECT_EQ(shelf->GetPackagingBox().Get(), box.Get()) << "the same box";
    EXPECT_FALSE(box->isUnpacking);
    EXPECT_FALSE(shelf->gameObject().activeSelf());
    EXPECT_FALSE(shelf->IsMoving());
    EXPECT_FALSE(GhostShown());
    // This runs past the moment when the first sinking would have ended. A sinking that was not
    // cancelled would switch the box off here, with the shelf inside it.
    RunFor(1.0f, kFrame);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->gameObject().activeSelf()) << "no longer switched off at the end of the sinking";
    EXPECT_EQ(LiveBoxes(), 1);
}

TEST_F(BoxedFurnitureTest, BoughtFurnitureArrivesBoxedWhereTheShopPutsIt) {
    const engine::Quaternion turn = engine::Euler(0.0f, 45.0f, 0.0f);
    InteractableObject* obj = ShopObjectManager::SpawnObjectBoxed(ObjectType::CardShelf, kPointA, turn);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->isInitialised);
    EXPECT_TRUE(obj->IsBoxed());
    EXPECT_FALSE(obj->gameObject().activeSelf());
    ShelfPackagingBox* box = obj->GetPackagingBox().Get();
    ASSERT_NE(box, nullptr);
    EXPECT_LT(engine::Distance(box->transform().position(), kPointA), 1e-4f);
    EXPECT_LT(engine::Angle(box->transform().rotation(), turn), 0.01f);
    EXPECT_FALSE(box->isBusy) << "not carried";
    // MAX is not a kind of furniture, so the call must answer null, and callers have to check the
    // result before using it.
    EXPECT_EQ(ShopObjectManager::SpawnObjectBoxed(ObjectType::MAX, kPointA, turn), nullptr);
}

// Bought furniture is made at the origin and packed at once; opening its box
// far from there must start the move where the box was, and a placed shelf
// moved again walls off the spot it left.
TEST_F(BoxedFurnitureTest, UnpackedFurnitureStaysAtTheOpeningPointUntilSteeredAndLeavesNoBlocker) {
    // The point is well away from the origin, so a move that began from the place where the
    // furniture was made would show as a jump of about 3.6 m.
    const Vector3 point{3.0f, 0.0f, 2.0f};
    InteractableObject* obj =
        ShopObjectManager::SpawnObjectBoxed(ObjectType::Shelf, point, engine::QuaternionIdentity());
    ASSERT_NE(obj, nullptr);
    ShelfPackagingBox* box = obj->GetPackagingBox().Get();
    ASSERT_NE(box, nullptr);
    box->ToggleOpen();
    ASSERT_TRUE(obj->IsMoving());
    // Each frame is checked, not just the last, so a jump that lasts one frame and is then
    // corrected is caught too.
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames(1, kFrame);
        EXPECT_LT(engine::Distance(obj->transform().position(), point), 1e-4f) << "frame " << frame;
    }
    EXPECT_FALSE(BlockerOn()) << "nothing stood there to wall off";

    MoveTo(*obj, {-2.0f, 0.0f, -1.0f});
    ASSERT_TRUE(obj->isPlacementValid);
    obj->TryPlace();
    RunFrames(1, kFrame);
    // The position is read back after placing instead of reusing the target, because the blocker
    // has to stand where the shelf really ended up.
    const Vector3 placed = obj->transform().position();
    obj->StartMoving();
    ASSERT_TRUE(BlockerOn());
    EXPECT_LT(engine::Distance(Reg().moveBlocker->transform().position(), placed), 1e-4f) << "on the old footprint";
    obj->EndMoving();
}

TEST_F(BoxedFurnitureTest, DestroyingAFurnitureBoxDestroysTheFurnitureInIt) {
    auto* first = Spawn<ItemShelf>(ObjectType::Shelf, {1.0f, 0.0f, 1.0f});
    auto* second = Spawn<ItemShelf>(ObjectType::ShelfSmall, {-2.0f, 0.0f, 1.0f});
    Fill(*CompartmentAt(*first, 0), ItemType::BasicCardPack, 4);
    RunFrames(1, kFrame);
    const engine::Ref<ShopItem> item = CompartmentAt(*first, 0)->items.front();
    // The raw pointers must not be used after their shelves are destroyed, so the checks go
    // through these references, which then turn false.
    const engine::Ref<ItemShelf> firstRef(first), secondRef(second);
    first->BoxUp(false);
    second->BoxUp(false);
    ASSERT_EQ(LiveBoxes(), 2);
    // A boxed shelf stays in the registry, and destroying it is what removes it. The count is
    // therefore taken after the box-up and must drop by exactly one.
    const int shelvesBefore = static_cast<int>(Reg().itemShelves.size());

    first->GetPackagingBox()->OnDestroyed();
    RunFrames(1, kFrame);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(LiveBoxes(), 1);
    EXPECT_EQ(static_cast<int>(Reg().itemShelves.size()), shelvesBefore - 1);
    // The item outlives the shelf: its reference stays valid and the object is merely inactive,
    // which is how pooled items wait to be used again.
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->gameObject().activeSelf()) << "its items went back to the pool";

    // The counter is set to a value other than 0 so that the reset by DestroyAllBoxes can be seen.
    Delivery().boxNameCounter = 7;
    RestockDeliveryManager::DestroyAllBoxes();
    RunFrames(1, kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(LiveBoxes(), 0);
    EXPECT_EQ(Delivery().boxNameCounter, 0);

    // Thrown into the trash bin, a box takes its furniture along.
    auto* third = Spawn<ItemShelf>(ObjectType::ShelfSmall, {-2.0f, 0.0f, -1.0f});
    auto* bin = Spawn<TrashBin>(ObjectType::Trashbin, {2.0f, 0.0f, -2.0f});
    RunFrames(1, kFrame);
    const engine::Ref<ItemShelf> thirdRef(third);
    third->BoxUp(false);
    bin->DisposeBox(third->GetPackagingBox().Get(), false);
    RunFrames(1, kFrame);
    EXPECT_FALSE(thirdRef);
    EXPECT_EQ(LiveBoxes(), 0);
}

TEST_F(BoxedFurnitureTest, AFurnitureBoxThatLeftTheShopComesBack) {
    InteractableObject* fallen = ShopObjectManager::SpawnObjectBoxed(ObjectType::Shelf, kPointA, {});
    InteractableObject* stray = ShopObjectManager::SpawnObjectBoxed(ObjectType::Shelf, kPointB, {});
    InteractableObject* resting = ShopObjectManager::SpawnObjectBoxed(ObjectType::Shelf, kPointB, {});
    ShelfPackagingBox* fallenBox = fallen->GetPackagingBox().Get();
    ShelfPackagingBox* strayBox = stray->GetPackagingBox().Get();
    ShelfPackagingBox* restingBox = resting->GetPackagingBox().Get();
    // The three boxes leave in different ways: this one is below the floor and falling, the next
    // is past the left limit, and the third stands at floor level in the warehouse area, which
    // counts as outside only while it is locked.
    fallenBox->transform().set_position({3.0f, -3.0f, 3.0f});
    fallenBox->body->set_velocity({0.0f, -10.0f, 0.0f});
    // Left of -4.35 is outside for a furniture box (an item box may go to -4.85).
    strayBox->transform().set_position({-4.5f, 0.4f, 3.0f});
    restingBox->transform().set_position({2.0f, 0.4f, -3.0f});
    GameState::WarehouseUnlocked = false;

    RunFor(5.1f, kFrame);
    EXPECT_TRUE(NearPoint(fallenBox->transform().position()));
    EXPECT_TRUE(NearPoint(strayBox->transform().position()));
    EXPECT_TRUE(NearPoint(restingBox->transform().position())) << "the locked warehouse is out of bounds";
    EXPECT_TRUE(fallen->IsBoxed()) << "the furniture stays packed";

    GameState::WarehouseUnlocked = true;
    // The box was brought back to the delivery point, so it is put on the same spot again. With
    // the warehouse unlocked, the lock is the only condition that differs from the first run.
    restingBox->transform().set_position({2.0f, 0.4f, -3.0f});
    RunFor(5.1f, kFrame);
    // The box starts at a height of 0.4 and must end within 0.15 m of the floor point, so this
    // shows both that it was left there and that it came down to rest.
    EXPECT_LT(engine::Distance(restingBox->transform().position(), {2.0f, 0.0f, -3.0f}), 0.15f);
}

TEST_F(BoxedFurnitureTest, WithoutABoxToPackItInTheObjectStaysPlaced) {
    // The template builds a bare object without a ShelfPackagingBox, so a box-up gets an object it
    // cannot pack anything into.
    Delivery().furnitureBoxTemplate = engine::Template("NotABox", [] { return engine::GameObject::Create("NotABox"); });
    auto* shelf = Spawn<ItemShelf>(ObjectType::Shelf, {1.0f, 0.0f, 1.0f});
    RunFrames(1, kFrame);
    // The move is started first so that the failed box-up also has to finish it. The shelf must
    // end up placed and usable with its companion object beside it, not stuck in the move or half
    // packed.
    shelf->StartMoving();
    shelf->BoxUp(false);
    EXPECT_FALSE(shelf->IsBoxed());
    EXPECT_TRUE(shelf->IsUsable());
    EXPECT_TRUE(shelf->gameObject().activeSelf());
    EXPECT_FALSE(shelf->IsMoving());
    EXPECT_LT(engine::Distance(shelf->companionObject->position(), shelf->transform().position()), 1e-4f);
    EXPECT_TRUE(log().Contains("no furniture box"));
    EXPECT_EQ(LiveBoxes(), 0);
}
