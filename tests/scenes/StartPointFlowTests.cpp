// The player's start point after a load: a shelf set down where the player
// appears must not press the body into it; the body starts at the nearest
// free floor point instead, and an open start point is kept as it is.
#include <gtest/gtest.h>

#include "GameFlowFixture.h"
#include "core/FormatUtility.h"
#include "core/PauseMenu.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"
#include "shop/ItemShelf.h"

using namespace engine;

namespace {

class StartPointFlowTest : public GameFlowTest {
protected:
    void NewGame() { StartNewGameFromTitle(); }
    // Back to the title through the pause menu (it autosaves), then continue.
    void SaveLeaveAndContinue() {
        PauseMenu::TogglePauseMenu();
        PauseMenu::Instance()->menuBtn->Press();
        RunFor(3.5f);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
        Title()->OnPressLoadGame();
        PlayUntilShop();
    }
    static Collider& Body() { return *PlayerController::Existing()->bodyCollider.Get(); }
    // Anything the body collides with, other than the body, inside its
    // bounds (a body resting against a shelf only touches it).
    static bool BodyPressedIntoSomething() {
        const Bounds b = Body().bounds();
        const int mask = Physics::GetLayerCollisionMask(Body().gameObject().layer());
        for (Collider* c :
             Physics::OverlapBox(b.center + Vector3(0.0f, 0.05f, 0.0f), b.extents - Vector3(0.02f, 0.05f, 0.02f),
                                 QuaternionIdentity(), mask, QueryTriggerInteraction::Ignore))
            if (&c->transform() != &Body().transform() && !c->transform().IsChildOf(Body().transform())) return true;
        return false;
    }
};

}  // namespace

TEST_F(StartPointFlowTest, AShelfOnTheStartPointMovesTheBodyToTheNearestFreeFloorAfterALoad) {
    NewGame();
    const Vector3 start = Body().transform().position();
    ASSERT_FALSE(BodyPressedIntoSomething()) << "a new game starts in the open";
    Place<ItemShelf>(ObjectType::Shelf, {start.x, 0.0f, start.z}, 0.0f);

    SaveLeaveAndContinue();
    RunFrames(5);
    const Vector3 now = Body().transform().position();
    EXPECT_FALSE(BodyPressedIntoSomething()) << "at " << now.x << ", " << now.z;
    const float moved = Magnitude(Vector3(now.x - start.x, 0.0f, now.z - start.z));
    EXPECT_GT(moved, 0.2f);
    EXPECT_LT(moved, 3.0f) << "the nearest free point, not anywhere";

    // A body still inside the shelf when the loaded game comes in (the
    // mover does not always push it out) is put beside it.
    PlayerController::Existing()->walker->PlaceBody(start);
    ASSERT_TRUE(BodyPressedIntoSomething());
    EventBus::Raise<GameLoadedEvent>();
    RunFrames(2);
    EXPECT_TRUE(log().Contains("The player's start point")) << log().Dump();
    const Vector3 placed = Body().transform().position();
    EXPECT_FALSE(BodyPressedIntoSomething()) << "at " << placed.x << ", " << placed.z;
    EXPECT_LT(Magnitude(Vector3(placed.x - start.x, 0.0f, placed.z - start.z)), 3.0f);
}

TEST_F(StartPointFlowTest, AnOpenStartPointIsKept) {
    NewGame();
    const Vector3 start = Body().transform().position();
    SaveLeaveAndContinue();
    const Vector3 now = Body().transform().position();
    EXPECT_NEAR(now.x, start.x, 0.05f);
    EXPECT_NEAR(now.z, start.z, 0.05f);
}
