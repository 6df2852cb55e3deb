// Leaving the shop while the player is moving something, through the game's
// own scenes: Escape opens the pause menu, its main-menu button autosaves
// and goes to the title, and continuing rebuilds the shop from that save.
// Furniture held up against the ceiling (just unpacked from its box, or
// picked up from where it stood) comes back packed on the shop floor, at
// the spot its move began; a box in hand comes back on the floor below.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../shop/LiveRefs.h"
#include "GameFlowFixture.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "core/PauseMenu.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ItemPackagingBox.h"
#include "shop/RestockDeliveryManager.h"
#include "shop/ShelfPackagingBox.h"
#include "tests/player/PlayerAim.h"

using namespace engine;

namespace {

class MidMoveSaveFlowTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        in = &ScriptedInput::Install();
    }

    void NewGame() {
        if (Scene() != GameBuilder::kTitleScene) {
            builder->LoadGameScene(GameBuilder::kTitleScene, -1);
            RunFor(3.5f);
            ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
        }
        StartNewGameFromTitle();
        GameState::TutorialStep = 1;  // the player acts
        player = PlayerController::Existing();
        ASSERT_NE(player, nullptr);
    }

    // Down in one frame, up in the next, as a player's tap.
    void Tap(KeyCode key) {
        in->PressKey(key);
        RunFrames(1);
        in->ReleaseKey(key);
        RunFrames(1);
    }

    // Escape (the pause menu opens), the menu's way back to the title, then
    // the title's continue.
    void LeaveAndContinue() {
        Tap(KeyCode::Escape);
        ASSERT_TRUE(PauseMenu::IsActiveSelf());
        PauseMenu::Instance()->menuBtn->Press();
        RunFor(3.5f);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
        Title()->OnPressLoadGame();
        PlayUntilShop();
        EXPECT_FALSE(FormatUtility::hasLoadError);
        RunFor(2.0f);  // boxes come to rest
    }

    // Turns the player's view onto a world point.
    void AimAt(const Vector3& point) { player_test::AimViewAt(*player, point); }
    // Up at the ceiling, a little ahead of the player.
    void LookUpAtTheCeiling() {
        const Vector3 eye = player->playerCamera->transform().position();
        AimAt(eye + Vector3(-1.0f, 2.0f, -2.0f));
        RunFor(1.0f);
    }

    static void ExpectOnFloorAt(const Vector3& p, const Vector3& expected) {
        EXPECT_NEAR(p.x, expected.x, 0.15f);
        EXPECT_NEAR(p.z, expected.z, 0.15f);
        EXPECT_NEAR(p.y, 0.0f, 0.03f) << "on the floor";
    }

    ScriptedInput* in = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace

TEST_F(MidMoveSaveFlowTest, FurnitureHeldUpAgainstTheCeilingComesBackPackedOnTheFloorBelow) {
    for (const bool unpacked : {true, false}) {
        SCOPED_TRACE(unpacked ? "just unpacked from its box" : "picked up where it stood");
        NewGame();
        InteractableObject* moved = nullptr;
        Vector3 began;
        if (unpacked) {
            // Bought furniture, carried in its box and opened in hand.
            moved = ShopObjectManager::SpawnObjectBoxed(ObjectType::ShelfSmall, {-3.3f, 0.5f, 7.6f},
                                                        Euler(0.0f, 30.0f, 0.0f));
            ASSERT_NE(moved, nullptr);
            RunFor(1.0f);
            moved->GetPackagingBox()->OnMouseButtonUp();
            RunFor(1.0f);
            ASSERT_TRUE(player->isHoldingBox);
            began = moved->GetPackagingBox()->transform().position();
            Tap(KeyCode::E);  // open box
        } else {
            // A shelf of the new shop, picked up as the move action does
            // with the object aimed at.
            for (ItemShelf* shelf : Live(ShopObjectManager::Instance()->itemShelves))
                if (engine::Distance(shelf->transform().position(), {-1.6f, 0.0f, 1.5f}) < 0.01f) moved = shelf;
            ASSERT_NE(moved, nullptr);
            began = moved->transform().position();
            PlayerController::SetAimedObject(moved);
            moved->StartMoving();
        }
        ASSERT_TRUE(moved->IsMoving());
        ASSERT_EQ(player->state, PlayerState::MovingObjectState);
        LookUpAtTheCeiling();
        ASSERT_GT(moved->transform().position().y, 3.0f) << "held up at the ceiling";
        // The floor below is free shop floor: the box lies there, not back
        // where the move began.
        const Vector3 held = moved->transform().position();
        const Vector3 below{held.x, 0.0f, held.z};
        ASSERT_GT(engine::Distance(below, Vector3(began.x, 0.0f, began.z)), 0.5f);

        LeaveAndContinue();
        std::vector<ShelfPackagingBox*> boxes = Live(RestockDeliveryManager::GetFurnitureBoxes());
        ASSERT_EQ(boxes.size(), 1u) << "one box, not also the one that sank";
        const InteractableObject* packed = boxes[0]->GetPackedObject();
        ASSERT_NE(packed, nullptr);
        EXPECT_EQ(packed->objectType, unpacked ? ObjectType::ShelfSmall : ObjectType::Shelf);
        EXPECT_TRUE(packed->IsBoxed());
        ExpectOnFloorAt(boxes[0]->transform().position(), below);
        LeaveAndContinue();  // and it stays there
        boxes = Live(RestockDeliveryManager::GetFurnitureBoxes());
        ASSERT_EQ(boxes.size(), 1u);
        ExpectOnFloorAt(boxes[0]->transform().position(), below);
    }
}

TEST_F(MidMoveSaveFlowTest, ABoxInHandComesBackOnTheFloorBelowWithItsItems) {
    NewGame();
    ItemPackagingBox* box = RestockDeliveryManager::SpawnDeliveryBox(ItemType::Deodorant, 10, false);
    RunFor(2.0f);
    box->OnMouseButtonUp();
    RunFor(1.0f);
    ASSERT_TRUE(player->isHoldingBox);
    const Vector3 held = box->transform().position();
    ASSERT_GT(held.y, 0.5f);

    LeaveAndContinue();
    const std::vector<ItemPackagingBox*> boxes = Live(RestockDeliveryManager::GetItemBoxes());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetItemType(), ItemType::Deodorant);
    EXPECT_EQ(boxes[0]->GetItemCount(), 10);
    ExpectOnFloorAt(boxes[0]->transform().position(), held);
}
