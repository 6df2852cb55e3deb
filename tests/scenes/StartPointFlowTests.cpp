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
#include "shop/ItemShelf.h"

using namespace engine;

namespace {

class StartPointFlowTest : public GameFlowTest {
protected:
    void NewGame() {
        Title()->newGameBtn->Press();
        if (Title()->overwritePopup->activeSelf()) Title()->overwriteSaveBtn->Press();
        PlayUntilShop();
        ASSERT_TRUE(FormatUtility::canSave);
    }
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
    // Anything solid but the body itself inside the body's bounds.
    static bool BodyPressedIntoSomething() {
        const Bounds b = Body().bounds();
        for (Collider* c : Physics::OverlapBox(b.center + Vector3(0.0f, 0.05f, 0.0f), b.extents - Vector3(0.0f, 0.05f, 0.0f),
                                               QuaternionIdentity(), Physics::AllLayers, QueryTriggerInteraction::Ignore))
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
    EXPECT_TRUE(log().Contains("The player's start point")) << log().Dump();
}

TEST_F(StartPointFlowTest, AnOpenStartPointIsKept) {
    NewGame();
    const Vector3 start = Body().transform().position();
    SaveLeaveAndContinue();
    const Vector3 now = Body().transform().position();
    EXPECT_NEAR(now.x, start.x, 0.05f);
    EXPECT_NEAR(now.z, start.z, 0.05f);
}
