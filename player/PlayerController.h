#pragma once
// PlayerController: the first-person player of the shop, one singleton
// component on the player object.
//
// Locks. Screens, popups, the counter and talking characters hold the player
// still through pairs of these operations; the locks are plain flags without
// counting, so a second lock adds nothing and the first release frees the
// player.
// - DisableLook / EnableLook: crosshair, look camera and the touch look
//   area's blocking off / on.
// - LockForScreen: DisableLook, then the input lock (isInputLocked) and the
//   left click state reset so that the interact button must be released
//   before it acts again.
// - UnlockAfterScreen: a forced look is handed back to the look camera,
//   EnableLook, the forced look ends, the click state is reset again and the
//   input lock clears 0.05 s (scaled time) later, so the click that closed
//   the screen never reaches the shop.
// - FreezePlayer / UnfreezePlayer: walking, look camera and the touch look
//   area locked with the input lock set, or all released with the input lock
//   cleared at once; the crosshair is left alone.
// Any lock taken while a delayed clear is still pending cancels that clear:
// a screen opened within 0.05 s of another one closing keeps the player
// locked.
#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "player/PlayerState.h"

class WalkerController;
class LookCameraController;
class SmoothPosition;
namespace engine {
class Transform;
}

class PlayerController : public NewSingleton<PlayerController> {
    ENGINE_COMPONENT(PlayerController)

    // --- fields used by the locks (declaration order of the controller) ------
    engine::Ref<WalkerController> walker;            // walking body; its movement lock
    engine::Ref<LookCameraController> lookCamera;    // look camera
    bool isInputLocked = false;                      // a screen or popup holds the input
    bool isLeftHeld = false;                         // the left action is held down
    bool leftNeedsRelease = false;                   // ignore the left action until released
    bool isForcedLook = false;                       // the camera is being turned toward a rotation
    float leftHoldTimer = 0.0f;                      // time the left action has been held

    // --- locks, look and click state ------------------------------------------
    void EnableLook();
    void DisableLook();
    void LockForScreen();
    void UnlockAfterScreen();
    void FreezePlayer();
    void UnfreezePlayer();

    // --- actions confirmed through the confirm dialog -------------------------
    // Starts the next day once the day clock has ended the current one.
    void StartNextDay();
    // Throws the carried item box, items and all, into the aimed trash bin.
    void ConfirmDisposeBox();
    // Sells the carried furniture package for half its price.
    void SellCarriedFurnitureBox();

    // Wait after UnlockAfterScreen before the input lock clears.
    static constexpr float kInputUnlockDelay = 0.05f;

private:
    engine::Routine ClearInputLockSoon();
    void CancelPendingUnlock();

    engine::RoutineHandle clearInputLock_;

    // ======================================================================
    // Look and camera moves (PlayerControllerLook.cpp), with the state the
    // look camera, the movement input and the on-screen buttons read.
    // ======================================================================
public:
    // The interaction state last given to the controller; the look camera
    // halves its turn at the cash counter and the movement input asks
    // CanJump().
    PlayerState state = PlayerState::DefaultState;
    engine::Ref<engine::Transform> lookPivot;             // turned toward a delayed look target
    engine::Ref<SmoothPosition> smoothPosition;           // follower carrying the camera root
    engine::Quaternion forcedLookRotation{0.0f, 0.0f, 0.0f, 0.0f};  // target of the forced look
    engine::Ref<engine::Transform> delayedLookTarget;     // look target that takes effect after a delay
    float delayedLookTimer = 0.0f;                        // time waited
    float delayedLookDelay = 0.0f;                        // time to wait
    float lookLerpSpeed = 1.0f;                           // speed of the forced look

    // True in the default, holding-box, holding-card, holding-item and
    // spraying states.
    bool CanJump() const;
    // leftHoldTimer 0, leftNeedsRelease set, isLeftHeld cleared.
    void ResetClickState();
    // Turns the look camera toward forceView's world rotation every frame at
    // lerpSpeed until UnlockAfterScreen.
    void ForceLookAt(engine::Transform* forceView, float lerpSpeed);
    // After delay seconds the view keeps turning toward lookTarget (a talking
    // worker or customer) until ClearLookTarget.
    void LookAtAfterDelay(engine::Transform* lookTarget, float lerpSpeed, float delay);
    void ClearLookTarget();
    // Puts the walker's rigid body at pos.
    static void TeleportTo(const engine::Vector3& pos);
    // Carries the camera root to forceView and turns the view onto its
    // rotation within 0.25 s; ReturnCameraToPlayer carries it back.
    void MoveCameraTo(engine::Transform* forceView);
    void ReturnCameraToPlayer();
    // Every frame, before the input lock is tested: the delayed look target
    // and the forced look turn the camera.
    void UpdateLookAssist();

private:
    engine::Routine CameraFollow(engine::Ref<engine::Transform> point);
    engine::Routine ResetCameraFollow();
};
