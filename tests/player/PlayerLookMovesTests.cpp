// The player controller's look and camera moves: forced and delayed looks,
// the camera carried to a viewpoint and back, teleporting and the click reset.
#include <gtest/gtest.h>

#include "PlayerTestUtil.h"
#include "player/CameraInputBase.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/SmoothPosition.h"

using namespace player_test;

namespace {

constexpr float kDt = 0.02f;

class NoLookInput : public CameraInputBase {
    ENGINE_COMPONENT(NoLookInput)
    float GetHorizontalCameraInput() override { return 0.0f; }
    float GetVerticalCameraInput() override { return 0.0f; }
};

// Player, camera root (with its follower) and look camera, as in the scene.
class LookMovesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* g = GameObject::Create("Player");
        player = g->AddComponent<PlayerController>();
        // The controller's object stands at eye height; the camera root rests
        // on it (no offset), so a viewpoint is reached exactly.
        g->transform().set_position({0, 1.6f, 0});
        GameObject* root = GameObject::Create("CameraRoot", &g->transform());
        follower = root->AddComponent<SmoothPosition>();
        GameObject* camObject = GameObject::Create("Camera", &root->transform());
        camObject->AddComponent<NoLookInput>();
        look = camObject->AddComponent<LookCameraController>();
        player->lookCamera = look;
        player->smoothPosition = follower;
        player->lookPivot = &GameObject::Create("LookPivot", &camObject->transform())->transform();
        RunFrames(1, kDt);  // the controller's start frees the look, as in the game
    }
    // Frames with the controller's look assist, as its frame runs it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            RunFrames(1, kDt);
        }
    }
    Transform* MakePoint(const Vector3& position, const Vector3& euler) {
        Transform* t = &GameObject::Create("Point")->transform();
        t->set_position(position);
        t->set_rotation(Euler(euler));
        return t;
    }
    PlayerController* player = nullptr;
    SmoothPosition* follower = nullptr;
    LookCameraController* look = nullptr;
};

}  // namespace

TEST_F(LookMovesTest, AForcedLookTurnsTheCameraTowardTheView) {
    Transform* view = MakePoint({0, 0, 0}, {0, 60, 0});
    look->set_enabled(false);  // as the screen lock that comes with it does
    player->ForceLookAt(view, 3.0f);
    EXPECT_TRUE(player->isForcedLook);
    EXPECT_FLOAT_EQ(player->lookLerpSpeed, 3.0f);
    Frames(1);
    // Normalised lerp with factor 0.02 x 3 = 0.06 of the way.
    EXPECT_GT(look->transform().eulerAngles().y, 2.0f);
    EXPECT_LT(look->transform().eulerAngles().y, 5.0f);
    Frames(150);
    EXPECT_NEAR(Angle(look->transform().rotation(), view->rotation()), 0.0f, 0.1f);
}

TEST_F(LookMovesTest, ADelayedLookWaitsThenFollowsTheTarget) {
    Transform* face = MakePoint({5, 1.6f, 0}, {0, 0, 0});  // to the right of the camera
    look->set_enabled(false);
    player->LookAtAfterDelay(face, 5.0f, 0.15f);
    Frames(6);
    EXPECT_FALSE(player->isForcedLook) << "0.12 s: still waiting";
    Frames(150);
    EXPECT_TRUE(player->isForcedLook);
    EXPECT_NEAR(look->transform().eulerAngles().y, 90.0f, 0.5f);
    // A moving target is followed.
    face->set_position({0, 1.6f, -5});
    Frames(150);
    EXPECT_NEAR(look->transform().eulerAngles().y, 180.0f, 0.5f);
    player->ClearLookTarget();
    face->set_position({0, 1.6f, 5});
    Frames(150);
    EXPECT_NEAR(look->transform().eulerAngles().y, 180.0f, 0.5f) << "the last forced rotation is held";
}

TEST_F(LookMovesTest, TheCameraMovesToAViewpointAndLooksOnFromThere) {
    Transform* terminal = MakePoint({2, 1, 1}, {-20, 150, 0});  // 20 degrees up
    player->MoveCameraTo(terminal);
    EXPECT_EQ(follower->target.Get(), terminal);
    Frames(8);
    EXPECT_GT(Angle(look->transform().rotation(), terminal->rotation()), 0.1f) << "still turning at 0.16 s";
    Frames(6);
    EXPECT_NEAR(Angle(look->transform().rotation(), terminal->rotation()), 0.0f, 0.05f);
    EXPECT_NEAR(look->pitch, -20.0f, 0.05f) << "a look upward stays upward";
    EXPECT_NEAR(look->yaw, 150.0f, 0.05f);
    EXPECT_NEAR(Distance(follower->transform().position(), {2, 1, 1}), 0.0f, 0.05f);

    player->ReturnCameraToPlayer();
    EXPECT_EQ(follower->target.Get(), &player->transform());
    Frames(30);
    EXPECT_NEAR(Distance(follower->transform().position(), {0, 1.6f, 0}), 0.0f, 0.01f);
}

TEST_F(LookMovesTest, ReturningWhileTheMoveStillTurns) {
    Transform* terminal = MakePoint({2, 1, 1}, {10, -60, 0});
    player->MoveCameraTo(terminal);
    Frames(5);
    player->ReturnCameraToPlayer();
    EXPECT_EQ(follower->target.Get(), &player->transform());
    Frames(20);
    // The first routine went on turning and handed its end angles over.
    EXPECT_NEAR(look->pitch, 10.0f, 0.05f);
    EXPECT_NEAR(look->yaw, -60.0f, 0.05f);
    EXPECT_NEAR(Distance(follower->transform().position(), {0, 1.6f, 0}), 0.0f, 0.01f);
}

TEST_F(LookMovesTest, TeleportAndClickReset) {
    auto* physicsIn = &ScriptedInput::Install();
    (void)physicsIn;
    MakeFloor(0.0f);
    Body b = MakeBody({0, 0, 0});
    player->walker = b.walker;
    PlayerController::TeleportTo({4, 1, -3});
    EXPECT_NEAR(Distance(b.position(), {4, 1, -3}), 0.0f, 1e-4f);

    player->isLeftHeld = true;
    player->leftHoldTimer = 0.3f;
    player->leftNeedsRelease = false;
    player->ResetClickState();
    EXPECT_FALSE(player->isLeftHeld);
    EXPECT_EQ(player->leftHoldTimer, 0.0f);
    EXPECT_TRUE(player->leftNeedsRelease);
}
