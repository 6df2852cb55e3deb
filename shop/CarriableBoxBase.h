#pragma once
// CarriableBoxBase: everything that is carried as a box (item boxes and
// furniture boxes). A loose box lies on the floor as a rigid body; picking it
// up switches its physics off and flies it onto a hold point (a third of a
// second, the base lerp); throwing or dropping puts it back under the parent
// it had when it was created, with the scale it had then, and switches its
// physics on again (a throw adds one force of 450 along the box's own
// forward axis).
//
// Moving a box (to set it down exactly) has no blocker or outlines: the box
// turns level toward where the player looks and follows the move target with
// a second, faster approach step. It is pushed out of walls and placed
// furniture (their footprints on "MoveStateBlockedArea"), and the placement
// ghost over it shows green where it may be set down and red where it still
// overlaps one (TryPlace refuses there); EndMoving hides the ghost and hands
// the box back to physics.
//
// A price-tag holder (SetUpPriceTags) follows the box every frame and grows
// and shrinks with the box's world scale.
//
// The box operations after the interactable base's are virtual; the two box
// kinds fill them in. Workers call them with isPlayer false: no sound, no
// player state, no warning.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "player/GameAction.h"
#include "player/PlayerState.h"
#include "shop/InteractableObject.h"

namespace engine {
class Animation;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

class PlayerController;
class ShelfCompartment;

class CarriableBoxBase : public InteractableObject {
    ENGINE_COMPONENT(CarriableBoxBase)

    // Force of a throw along the box's forward axis.
    static constexpr float kThrowForce = 450.0f;
    // Rate of the extra approach step while the box is moved.
    static constexpr float kMoveFollowRate = 7.5f;

    // --- designer values ---------------------------------------------------------
    engine::Ref<engine::Collider> physicsCollider;  // takes part in physics while loose; off while carried
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Animation> lidAnimation;         // plays "Open" and "Close"
    engine::Vector3 physicsDimension{0.5f, 0.5f, 0.5f};  // handed to the player while the box is moved

    // --- run-time state ---------------------------------------------------------
    engine::Vector3 holderScale{1.0f, 1.0f, 1.0f};  // local scale of the price-tag holder when made
    bool isShowingPreview = false;                  // the placement ghost rides on this box

    // Creation hook: remembers the parent and local scale the box comes back to.
    void Awake() override;
    // Base step (lerp or move step), then while moved the second approach step.
    void Update() override;
    // The price-tag holder takes the box's pose and scale.
    void LateUpdate() override;
    void StartMoving() override;
    void PlayPlaceSound() override;
    void EndMoving() override;
    // The player clicks a loose box: it is picked up onto the player's hold point.
    void OnMouseButtonUp() override;

    // --- box operations ------------------------------------------------------------
    // Ignored while busy (carried or in flight). For the player: the player
    // carries it and "SFX_WhipSoft" plays. Physics off, flies onto
    // holdItemPos as its child, placement box shown, busy.
    virtual void PickUp(bool isPlayer, engine::Transform* holdItemPos);
    virtual void ToggleOpen() {}
    virtual void PutItemFromBox(bool isPlayer, ShelfCompartment* targetItemCompartment) {
        (void)isPlayer, (void)targetItemCompartment;
    }
    virtual void TakeItemIntoBox(bool isPlayer, ShelfCompartment* targetItemCompartment) {
        (void)isPlayer, (void)targetItemCompartment;
    }
    // Creates the price-tag holder (once).
    virtual void SetUpPriceTags();
    virtual void SetLabelsVisible(bool isVisible) { (void)isVisible; }
    // For the player: released and "SFX_Throw". Back under its home parent at
    // its home scale, physics on, one forward force, not busy.
    virtual void Throw(bool isPlayer);
    // As Throw, without sound and without force.
    virtual void Drop(bool isPlayer);
    virtual bool IsOpen() const { return false; }

    // The same question under the name the agents use.
    bool IsOpenAndReady() const { return IsOpen(); }

    // On: physics collider on, body dynamic. Off: collider off, body kinematic.
    void SetPhysicsEnabled(bool isEnable);
    // After delayTime seconds (scaled), SetLabelsVisible(isVisible).
    void SetLabelsVisibleAfter(float delayTime, bool isVisible);

protected:
    // Back under the home parent at the home scale, physics on, not busy.
    void ReleaseToWorld();

    // While moved: pushes the box out of the footprints its placement box
    // overlaps (a few steps), and tells whether it is clear of all of them.
    bool KeepOutOfBlockedAreas();

private:
    void ShowPlacementPreview();
    engine::Routine LabelsVisibleAfter(float delayTime, bool isVisible);

    // What the holder's pose was last written from: the holder, the box's and
    // the holder's world stamps just after, and the holder scale.
    engine::Ref<engine::Transform> followedHolder_;
    uint64_t boxStamp_ = 0, holderStamp_ = 0;
    engine::Vector3 writtenHolderScale_{0.0f};
};

// The player-controller calls that boxes, warehouse slots and trash bins make.
// Each does nothing when the scene has no player (workers' boxes, tests).
struct BoxPlayerLink {
    // The player of the scene, without creating one.
    static PlayerController* Find();
    static void PickUpBox(CarriableBoxBase* box);
    static void ReleaseBox();
    static void StartMovingBox(const engine::Vector3& boxPhysicsDimension);
    static void EndMovingObject();
    // The point a box is carried at; null without a player.
    static engine::Transform* BoxHoldPoint();
    static void ShowHint(GameAction action, bool isHold, bool singleKeyOnly);
    static void HideHint(GameAction action);
    // DefaultState without a player.
    static PlayerState State();
    // Yaw and roll (degrees) of the player's look camera; 0 without one.
    static engine::Vector2 LookYawRoll();
};
