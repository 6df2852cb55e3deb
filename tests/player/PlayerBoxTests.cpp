// Carrying a box: picking it up, its buttons, opening it, moving items one at
// a time under the hold-and-repeat rule, storing it, throwing it, setting it
// down and throwing it away.
#include <vector>

#include "PlayerDispatchTestRig.h"
#include "core/ConfirmDialog.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "shop/TrashBin.h"
#include "shop/WarehouseBoxSlot.h"
#include "shop/WarehouseShelf.h"

using namespace engine;

// The tests drive the player through keys, clicks and the view direction, then compare the
// player's flags and state with the box and its destination.
class PlayerBoxTest : public PlayerRigTest {
protected:
    // A delivered box of packs on the floor to the left, picked up by a click.
    ItemPackagingBox* CarryBox(int amount) { return PickUpNewBox(ItemType::BasicCardPack, amount); }
    // The key toggles the box, so this helper opens a closed box and closes an open one. The
    // frames after the tap give the lid time to finish before a test goes on.
    void OpenCarriedBox() {
        TapKey(KeyCode::E);
        Frames(30);
    }
};

TEST_F(PlayerBoxTest, AClickedBoxIsCarriedWithThePlaceAndThrowButtons) {
    ItemPackagingBox* box = CarryBox(10);
    EXPECT_TRUE(player->isHoldingBox);
    EXPECT_EQ(player->state, PlayerState::HoldingBoxState);
    // The same box is held in two references, the general carried one and the one for item boxes;
    // both have to be set on pick-up.
    EXPECT_EQ(player->carriedBox.Get(), box);
    EXPECT_EQ(player->carriedItemBox.Get(), box);
    EXPECT_EQ(player->aimedObject.Get(), nullptr);
    EXPECT_TRUE(Shown("Q")) << "PlaceBox";
    EXPECT_TRUE(Shown("F")) << "Throw";
    EXPECT_LT(Distance(box->transform().position(), player->boxHoldPoint->position()), 0.01f);
    OpenCarriedBox();
    EXPECT_TRUE(box->IsOpen());
    OpenCarriedBox();
    EXPECT_FALSE(box->IsOpen()) << "the same key closes it";
}

TEST_F(PlayerBoxTest, TheLeftActionMovesOneItemPerTapAndOneEveryIntervalWhileHeld) {
    ItemPackagingBox* box = CarryBox(30);
    OpenCarriedBox();
    ShelfCompartment* c = CompartmentAt(*ShelfAhead(), 0);
    LookAt(FrontOf(*c));
    // The aim is asserted before any click, since a click acts on whatever is aimed at and a
    // missed compartment would make the counts below meaningless.
    ASSERT_EQ(player->aimedCompartment.Get(), c);
    EXPECT_TRUE(UsesButton("LeftMouseClick", GameAction::PutItem));

    struct Case {
        int heldFrames;
        int moved;
    };
    // One frame of holding moves a single item. Sixteen frames move four: one at the press and
    // three more by repetition.
    for (const Case& k : {Case{1, 1}, Case{16, 4}}) {
        // The count is taken as a difference, because the second case starts with the item moved
        // by the first. Together they move 1 + 4 = 5, which leaves 25 of the 30 in the box.
        const int before = c->itemCount;
        in->PressMouseButton(0);
        Frames(k.heldFrames);
        // Letting go and running a frame ends the hold, so the next press counts as a new tap.
        Release(0);
        Frames(1);
        EXPECT_EQ(c->itemCount - before, k.moved) << k.heldFrames;
    }
    EXPECT_EQ(box->GetItemCount(), 25);

    // And back into the box with the right action.
    Click(1);
    Frames(1);
    // One item moved back: 25 + 1 in the box and 5 - 1 on the shelf, so the total is still 30.
    EXPECT_EQ(box->GetItemCount(), 26);
    EXPECT_EQ(c->itemCount, 4);
}

TEST_F(PlayerBoxTest, AClosedBoxIsStoredOnAWarehouseCompartment) {
    CarryBox(10);
    auto* shelf = Spawn<WarehouseShelf>(ObjectType::WarehouseShelf, {0.0f, 0.0f, 1.6f}, 180.0f);
    ShelfCompartment* c = shelf->GetCompartment(0);
    ASSERT_NE(c, nullptr);
    LookAt(FrontOf(*c));
    ASSERT_EQ(player->aimedCompartment.Get(), c);
    // The box was never opened here, and that decides what the left button means: an open box
    // offers putting items, a closed one offers storing the box itself.
    EXPECT_TRUE(UsesButton("LeftMouseClick", GameAction::StoreBox));
    Click(0);
    EXPECT_FALSE(player->isHoldingBox);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    // The compartment counts the box as one item, whatever number of packs is inside.
    EXPECT_EQ(c->itemCount, 1);
}

TEST_F(PlayerBoxTest, AnEmptyBoxGoesIntoTheBinAtOnceAFullOneOnlyAfterTheDialog) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    ConfirmDialog* dialog = BuildConfirmDialog(&canvas->transform());
    player->confirmDialog = dialog;
    auto* bin = Spawn<TrashBin>(ObjectType::Trashbin, {1.2f, 0.0f, 1.0f});
    Frames(2);

    // A Ref is held instead of a raw pointer because the box is destroyed during the test. The Ref
    // then reads as null, while a raw pointer would dangle.
    const Ref<ItemPackagingBox> full = CarryBox(3);
    LookAt(CentreOf(*bin));
    ASSERT_EQ(player->aimedTrashBin.Get(), bin);
    Click(0);
    EXPECT_TRUE(dialog->IsShow());
    EXPECT_EQ(dialog->WarnType(), 0);
    EXPECT_TRUE(player->isHoldingBox) << "nothing is thrown away before the answer";
    dialog->OnConfirm();
    // The hands are free as soon as the answer is given, but the box object lives on until its
    // flight into the bin ends; hence the 0.7 s before the check that it is gone.
    EXPECT_FALSE(player->isHoldingBox);
    RunFor(0.7f, kDt);
    EXPECT_EQ(full.Get(), nullptr) << "the full box is gone after the throw";

    Frames(4);  // the dialog's input lock has cleared
    const Ref<ItemPackagingBox> empty = CarryBox(0);
    LookAt(CentreOf(*bin));
    Click(0);
    EXPECT_FALSE(dialog->IsShow());
    EXPECT_FALSE(player->isHoldingBox);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    RunFor(0.7f, kDt);
    EXPECT_EQ(empty.Get(), nullptr);
}

TEST_F(PlayerBoxTest, ThrowingReleasesTheBoxForward) {
    ItemPackagingBox* box = CarryBox(5);
    // The position is copied before the throw, as the starting point for measuring how far the box
    // flies.
    const Vector3 held = box->transform().position();
    TapKey(KeyCode::F);
    EXPECT_FALSE(player->isHoldingBox);
    EXPECT_EQ(player->state, PlayerState::DefaultState);
    Frames(6);
    const Vector3 forward = player->playerCamera->transform().forward();
    // The height of the view direction is set to 0, so falling doesn't count as moving forward.
    // Only the horizontal travel along the view is measured.
    EXPECT_GT(glm::dot(box->transform().position() - held, Vector3(forward.x, 0.0f, forward.z)), 0.05f);
}

TEST_F(PlayerBoxTest, PlacingTheBoxStartsMovingIt) {
    ItemPackagingBox* box = CarryBox(5);
    TapKey(KeyCode::Q);
    // Placing hands the box over from carrying to moving: one flag drops, the other rises, and the
    // box becomes the aimed object, which carrying had cleared.
    EXPECT_FALSE(player->isHoldingBox);
    EXPECT_TRUE(player->isMovingBox);
    EXPECT_EQ(player->state, PlayerState::MovingBoxState);
    EXPECT_EQ(player->aimedObject.Get(), box);
    EXPECT_EQ(player->movingBoxSize, box->physicsDimension);
    EXPECT_TRUE(box->IsMoving());
}

TEST_F(PlayerBoxTest, ReleasingWithoutACarriedBoxLeavesThePlayerAsItIs) {
    // Loading a saved hand with one pack is a short way into the item-holding state without any
    // box.
    GameState::HandItems = {ItemType::BasicCardPack};
    player->OnGameLoaded(GameLoadedEvent());
    ASSERT_EQ(player->state, PlayerState::HoldingItemState);
    // With no box carried the call must do nothing. If it reset the state as a real release does,
    // the player would be in the default state with the item flag still set.
    player->ReleaseBox();
    EXPECT_EQ(player->state, PlayerState::HoldingItemState);
    EXPECT_TRUE(player->isHoldingItem);
}
