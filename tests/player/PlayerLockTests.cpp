// The player's lock operations: what a lock sets, the delayed release after a
// screen, the immediate release of a freeze, and pairs of locks that overlap.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Crosshair.h"
#include "player/InputManager.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/WalkerController.h"

using namespace engine;

namespace {

// Calls the player's lock and release operations directly and reads back its public fields,
// stepping time by 0.01 s so that the delayed release can be measured. The plain fixture builds
// the player alone; the rigged one adds the objects that a lock switches and compares them as one
// value. A check with no RunFor before it shows what a call does at once, and one after a RunFor
// shows what the wait does.
constexpr float kDt = 1.0f / 100.0f;

class PlayerLockTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
    }
    PlayerController* player = nullptr;
};

// A player with its walking body, look camera, crosshair and touch look area.
class RiggedPlayerTest : public PlayerLockTest {
protected:
    void SetUp() override {
        PlayerLockTest::SetUp();
        player->walker = player->gameObject().AddComponent<WalkerController>();
        player->lookCamera =
            GameObject::Create("LookCamera", &player->transform())->AddComponent<LookCameraController>();
        auto* crosshair = GameObject::Create("Crosshair")->AddComponent<Crosshair>();
        crosshairImage = crosshair->gameObject().AddComponent<Image>();
        crosshair->crosshairImage = crosshairImage;
        auto* input = GameObject::Create("Input")->AddComponent<InputManager>();
        lookArea = GameObject::Create("LookArea")->AddComponent<CanvasGroup>();
        // The look area is handed to the InputManager only, not to the player, so the
        // blocksRaycasts changes seen in State() have to come through that component.
        input->lookAreaGroup = lookArea;
    }
public:
    // Crosshair shown, look camera on, look area blocking, walker locked.
    struct Rig {
        // Field order matters: State() and the expected values fill these by position, so R{true,
        // false, false, true} means crosshair shown, look off, look area open, walker locked.
        bool crosshair, look, lookArea, walkLocked;
        bool operator==(const Rig&) const = default;
    };
protected:
    Rig State() const {
        return {crosshairImage->enabled(), player->lookCamera->enabled(), lookArea->blocksRaycasts(),
                player->walker->isMovementLocked};
    }
    Image* crosshairImage = nullptr;
    CanvasGroup* lookArea = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints field names;
// Rig is public because this free function names it.
void PrintTo(const RiggedPlayerTest::Rig& r, std::ostream* os) {
    *os << "{crosshair " << r.crosshair << ", look " << r.look << ", lookArea " << r.lookArea << ", walkLocked "
        << r.walkLocked << "}";
}

}  // namespace

TEST_F(PlayerLockTest, LockForScreenLocksInputAndWantsTheButtonReleased) {
    player->isLeftHeld = true;
    player->leftHoldTimer = 0.4f;
    player->LockForScreen();
    EXPECT_TRUE(player->isInputLocked);
    EXPECT_TRUE(player->leftNeedsRelease);
    EXPECT_FALSE(player->isLeftHeld);
    EXPECT_EQ(player->leftHoldTimer, 0.0f);
    EXPECT_EQ(PlayerController::Instance(), player);
}

TEST_F(PlayerLockTest, UnlockAfterScreenReleasesInputOnlyAfterAShortWait) {
    player->isForcedLook = true;
    player->LockForScreen();
    player->isLeftHeld = true;  // the click that closes the screen
    player->leftNeedsRelease = false;
    player->UnlockAfterScreen();
    EXPECT_FALSE(player->isForcedLook);
    EXPECT_FALSE(player->isLeftHeld);
    EXPECT_TRUE(player->leftNeedsRelease);
    // Four steps leave the lock on and two more, 0.06 s in all, take it off, so the wait may
    // change within that window without breaking the test.
    RunFor(0.04f, kDt);
    EXPECT_TRUE(player->isInputLocked) << "still held 0.04 s later";
    RunFor(0.02f, kDt);
    EXPECT_FALSE(player->isInputLocked);

    // Scaled time: the wait does not pass while the game is paused.
    player->LockForScreen();
    player->UnlockAfterScreen();
    Time::set_timeScale(0.0f);
    RunFor(0.5f, kDt);
    EXPECT_TRUE(player->isInputLocked);
    Time::set_timeScale(1.0f);
    RunFor(0.06f, kDt);
    EXPECT_FALSE(player->isInputLocked);
}

TEST_F(PlayerLockTest, OverlappingLocksAndReleases) {
    using Op = void (PlayerController::*)();
    struct Step {
        Op op;
        float waitAfter;  // seconds run after the operation
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
        bool lockedRightAfter;  // after the last operation, before any wait
        bool lockedLater;       // 0.1 s after the last operation
    };
    // The timed rows rely on the wait ending between 0.04 s and 0.06 s. In the second-release row,
    // a wait restarted at 0.03 s would still hold at 0.06 s, where the row expects the player
    // free. In the relock rows, a release that was not cancelled would fire before the check 0.1 s
    // after the relock.
    const Case cases[] = {
        {"lock twice, one release frees (no counting)",
         {{&PlayerController::LockForScreen, 0},
          {&PlayerController::LockForScreen, 0},
          {&PlayerController::UnlockAfterScreen, 0}},
         true,
         false},
        {"unfreeze after a screen lock frees at once",
         {{&PlayerController::LockForScreen, 0}, {&PlayerController::UnfreezePlayer, 0}},
         false,
         false},
        {"freeze and unfreeze",
         {{&PlayerController::FreezePlayer, 0}, {&PlayerController::UnfreezePlayer, 0}},
         false,
         false},
        {"freeze holds", {{&PlayerController::FreezePlayer, 0}}, true, true},
        {"a screen opened right after another closed keeps the lock",
         {{&PlayerController::LockForScreen, 0},
          {&PlayerController::UnlockAfterScreen, 0.02f},
          {&PlayerController::LockForScreen, 0}},
         true,
         true},
        {"a freeze right after a screen closed keeps the lock",
         {{&PlayerController::LockForScreen, 0},
          {&PlayerController::UnlockAfterScreen, 0.02f},
          {&PlayerController::FreezePlayer, 0}},
         true,
         true},
        {"a second release does not delay the first",
         {{&PlayerController::LockForScreen, 0},
          {&PlayerController::UnlockAfterScreen, 0.03f},
          {&PlayerController::UnlockAfterScreen, 0.03f}},
         false,
         false},
        {"release after the relock still frees",
         {{&PlayerController::LockForScreen, 0},
          {&PlayerController::UnlockAfterScreen, 0.02f},
          {&PlayerController::LockForScreen, 0.2f},
          {&PlayerController::UnlockAfterScreen, 0}},
         true,
         false},
    };
    for (const Case& c : cases) {
        // Rebuilt by hand so that each row starts with a new player and inherits neither a lock
        // nor a waiting release.
        TearDown();
        SetUp();
        for (const Step& s : c.steps) {
            (player->*s.op)();
            // A zero wait runs no frame at all. The last step's wait counts too, so the
            // second-release row is first read 0.03 s after its second release.
            if (s.waitAfter > 0) RunFor(s.waitAfter, kDt);
        }
        EXPECT_EQ(player->isInputLocked, c.lockedRightAfter) << c.label;
        RunFor(0.1f, kDt);
        EXPECT_EQ(player->isInputLocked, c.lockedLater) << c.label;
    }
}

TEST_F(PlayerLockTest, AnInactivePlayerIsReleasedAtOnce) {
    player->LockForScreen();
    player->gameObject().SetActive(false);
    player->UnlockAfterScreen();
    EXPECT_FALSE(player->isInputLocked);

    // A release cut short by deactivation does not block the next one.
    player->gameObject().SetActive(true);
    player->LockForScreen();
    player->UnlockAfterScreen();
    // Deactivation in mid-wait leaves the lock on. The next release must then start a wait of its
    // own; were the old one still counted as running, the new one would be ignored as a repeat and
    // the player would stay locked.
    player->gameObject().SetActive(false);
    player->gameObject().SetActive(true);
    EXPECT_TRUE(player->isInputLocked);
    player->UnlockAfterScreen();
    RunFor(0.1f, kDt);
    EXPECT_FALSE(player->isInputLocked);
}

TEST_F(RiggedPlayerTest, LocksSwitchTheCrosshairLookCameraLookAreaAndWalker) {
    using R = Rig;
    EXPECT_EQ(State(), (R{true, true, true, false}));
    player->LockForScreen();
    EXPECT_EQ(State(), (R{false, false, false, false})) << "a screen lock leaves walking to the screen";
    player->UnlockAfterScreen();
    // No frame has run since the release, so these four parts come back at once and do not share
    // the wait of isInputLocked.
    EXPECT_EQ(State(), (R{true, true, true, false}));

    player->FreezePlayer();
    EXPECT_EQ(State(), (R{true, false, false, true})) << "the crosshair stays";
    player->UnfreezePlayer();
    EXPECT_EQ(State(), (R{true, true, true, false}));

    // Unfreezing after a screen lock frees at once but leaves the crosshair hidden.
    player->LockForScreen();
    player->UnfreezePlayer();
    EXPECT_FALSE(player->isInputLocked);
    // UnfreezePlayer restores the look parts but not the crosshair, which FreezePlayer does not
    // hide. After a screen lock it takes UnlockAfterScreen or, as below, EnableLook to bring it
    // back.
    EXPECT_EQ(State(), (R{false, true, true, false}));

    player->DisableLook();
    EXPECT_EQ(State(), (R{false, false, false, false}));
    player->EnableLook();
    EXPECT_EQ(State(), (R{true, true, true, false}));
}

TEST_F(RiggedPlayerTest, ReleaseAfterAForcedLookCarriesOnFromTheTurnedView) {
    LookCameraController* cam = player->lookCamera.Get();
    struct Case {
        bool forced;
        Vector3 euler;  // the view the forced look left
        float pitch, yaw;
    };
    // A forced view is taken over with its angles brought into the range around zero: 350 - 360 =
    // -10 for pitch and 200 - 360 = -160 for yaw, while 20 and 90 stay. Without a forced look the
    // turned transform is ignored and the angles remain 0.
    for (const Case& c :
         {Case{true, {350.0f, 200.0f, 0.0f}, -10.0f, -160.0f}, Case{true, {20.0f, 90.0f, 0.0f}, 20.0f, 90.0f},
          Case{false, {30.0f, 45.0f, 0.0f}, 0.0f, 0.0f}}) {
        // Clears the angles taken over in the row before; otherwise the last row would find 20 and
        // 90 in place of 0.
        cam->SetAngles(0.0f, 0.0f);
        player->LockForScreen();
        player->isForcedLook = c.forced;
        cam->transform().set_localEulerAngles(c.euler);
        player->UnlockAfterScreen();
        EXPECT_FALSE(player->isForcedLook);
        EXPECT_NEAR(cam->pitch, c.pitch, 1e-3f) << c.euler.x;
        EXPECT_NEAR(cam->yaw, c.yaw, 1e-3f) << c.euler.y;
    }
}
