#pragma once
// The walking controller of the player's body.
//
// Once per physics step it turns the movement input into a velocity relative
// to the camera, keeps a momentum vector for gravity, jumps, sliding and air
// control, decides the body's state and hands the velocity to the character
// mover. Sprint (the Sprint action held) doubles the speed; a jump is allowed
// while grounded or sliding and during the first jumpGraceTime seconds of a
// fall; isMovementLocked (set by screens and the player controller) stops the
// ground velocity and the jump key, while gravity, momentum, friction, sliding
// and air control go on.
//
// Air time returns to 0 at every landing, and PlaceBody puts the body
// somewhere new at rest (velocity and momentum zero).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Listeners.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}
class CharacterMover;
class CeilingDetector;
class MoveInputBase;

// Abstract base of movement controllers.
class MovementControllerBase : public engine::Component {
    ENGINE_COMPONENT(MovementControllerBase)

    // Raised at the start of every jump and at every landing with the
    // momentum in world space.
    engine::Listeners<engine::Vector3> OnJump;
    engine::Listeners<engine::Vector3> OnLand;

    virtual engine::Vector3 GetVelocity() = 0;
    virtual engine::Vector3 GetMovementVelocity() = 0;
    virtual bool IsGrounded() = 0;
};

enum class ControllerState { Grounded = 0, Sliding = 1, Falling = 2, Rising = 3, Jumping = 4 };

class WalkerController : public MovementControllerBase {
    ENGINE_COMPONENT(WalkerController)

    // Components on the same object (the ceiling detector is optional).
    engine::Ref<CharacterMover> mover;
    engine::Ref<MoveInputBase> moveInput;
    engine::Ref<CeilingDetector> ceilingDetector;

    bool jumpInputLocked = false;
    bool jumpWasPressed = false;
    bool jumpWasReleased = false;
    bool jumpIsPressed = false;
    // Written directly by the player controller and by screens.
    bool isMovementLocked = false;
    float jumpGraceTime = 1.0f;  // seconds
    float airTime = 0.0f;        // seconds falling since the last landing
    float movementSpeed = 7.0f;
    float currentSpeed = 7.0f;  // movementSpeed, or twice it while sprinting
    float airControlRate = 2.0f;
    float jumpSpeed = 10.0f;
    float jumpDuration = 0.2f;  // seconds
    float jumpStartTime = 0.0f;
    float airFriction = 0.5f;
    float groundFriction = 100.0f;
    engine::Vector3 momentum{0.0f};
    engine::Vector3 savedVelocity{0.0f};
    engine::Vector3 savedMovementVelocity{0.0f};
    float gravity = 30.0f;
    float slideGravity = 5.0f;
    float slopeLimit = 80.0f;  // degrees
    // Momentum kept in the body's local space; every value that leaves the
    // walker is in world space.
    bool useLocalMomentum = false;
    ControllerState state = ControllerState::Falling;
    // Movement is relative to this transform when set.
    engine::Ref<engine::Transform> cameraTransform;

    // --- interface --------------------------------------------------------------
    // The last velocity handed to the mover.
    engine::Vector3 GetVelocity() override { return savedVelocity; }
    // The last input velocity.
    engine::Vector3 GetMovementVelocity() override { return savedMovementVelocity; }
    // Grounded or Sliding.
    bool IsGrounded() override;
    virtual void Setup() {}
    virtual engine::Vector3 CalculateMovementDirection();
    virtual engine::Vector3 CalculateMovementVelocity();
    virtual bool IsJumpKeyPressed();

    // Puts the body at position at rest: rigid-body velocity, momentum and the
    // saved velocities zero (a body brought back after falling out of bounds).
    void PlaceBody(const engine::Vector3& position);
    // The momentum in world space.
    engine::Vector3 GetMomentum() const;

    // --- hooks -------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    ControllerState NextState(engine::Vector3& worldMomentum);
    ControllerState LandingRule(engine::Vector3& worldMomentum);
    void UpdateMomentum(engine::Vector3& worldMomentum);
    void HandleJumping(engine::Vector3& worldMomentum);
    void OnGroundContactLost(engine::Vector3& worldMomentum);
    void OnGroundContactRegained(const engine::Vector3& worldMomentum);
    void OnJumpStart(engine::Vector3& worldMomentum);
    bool IsRising(const engine::Vector3& worldMomentum) const;
    bool IsGroundTooSteep() const;
    void SetMomentum(const engine::Vector3& worldMomentum);
    static float Now();
};
