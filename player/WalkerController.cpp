/*
 * Moves the body from input, gravity and jumps with a state machine. Update records edges of the
 * jump key; each physics step then checks the ground, picks the state, updates the momentum,
 * starts a jump if wanted and hands one velocity to the mover. The order matters, because the
 * later stages read the state chosen before them. On walkable ground input goes straight into the
 * velocity; elsewhere it acts through the momentum, and OnGroundContactLost carries the run
 * across.
 */
#include "player/WalkerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "player/CeilingDetector.h"
#include "player/CharacterMover.h"
#include "player/InputManager.h"
#include "player/MoveInputBase.h"
#include "player/MovementVectorMath.h"

using engine::Vector3;
using VM = MovementVectorMath;

void WalkerController::Start() {
    mover = GetComponent<CharacterMover>();
    moveInput = GetComponent<MoveInputBase>();
    ceilingDetector = GetComponent<CeilingDetector>();
    // The walker still runs without an input: the direction reads as zero and the jump key as up,
    // while gravity keeps working.
    if (!moveInput) engine::Log::Warning("No character input script has been attached to this gameobject");
    Setup();
    currentSpeed = movementSpeed;
}

// Uses the clock of the running loop, so a jump start taken in a physics step is compared with
// physics time.
float WalkerController::Now() {
    return engine::Time::inFixedTimeStep() ? engine::Time::fixedTime() : engine::Time::time();
}

// Counts sliding as grounded, so air control is skipped on a steep slope. Code that needs walkable
// ground compares the state itself.
bool WalkerController::IsGrounded() { return state == ControllerState::Grounded || state == ControllerState::Sliding; }

bool WalkerController::IsJumpKeyPressed() {
    MoveInputBase* input = moveInput.Get();
    return input && input->IsJumpKeyPressed();
}

Vector3 WalkerController::CalculateMovementDirection() {
    MoveInputBase* input = moveInput.Get();
    if (!input) return Vector3(0.0f);
    const float h = input->GetHorizontalMovementInput();
    const float v = input->GetVerticalMovementInput();
    const engine::Transform& tr = transform();
    Vector3 direction;
    if (const engine::Transform* cam = cameraTransform.Get()) {
        const Vector3 up = tr.up();
        // The camera axes are flattened onto the ground plane and made unit length again, so
        // looking down at an angle does not slow the walk.
        const Vector3 right = engine::Normalized(engine::ProjectOnPlane(cam->right(), up));
        const Vector3 forward = engine::Normalized(engine::ProjectOnPlane(cam->forward(), up));
        direction = right * h + forward * v;
    } else {
        direction = tr.right() * h + tr.forward() * v;
    }
    // Full forward plus full right has length 1.41 and is cut to 1; a half-pushed stick keeps its
    // 0.5.
    if (engine::Magnitude(direction) > 1.0f) direction = engine::Normalized(direction);
    return direction;
}

Vector3 WalkerController::CalculateMovementVelocity() { return CalculateMovementDirection() * currentSpeed; }

// With useLocalMomentum the field is kept in the body's space and turns with it, so read it
// through here to get world space.
Vector3 WalkerController::GetMomentum() const {
    return useLocalMomentum ? transform().TransformDirection(momentum) : momentum;
}

void WalkerController::SetMomentum(const Vector3& worldMomentum) {
    momentum = useLocalMomentum ? transform().InverseTransformDirection(worldMomentum) : worldMomentum;
}

void WalkerController::PlaceBody(const Vector3& position) {
    if (CharacterMover* m = mover.Get(); m && m->rigidbody()) {
        m->rigidbody()->set_position(position);
        m->rigidbody()->set_velocity(Vector3(0.0f));
    } else if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->set_position(position);
        body->set_velocity(Vector3(0.0f));
    } else {
        transform().set_position(position);
    }
    // Old motion must not go on at the new place. savedMovementVelocity is cleared too, as the
    // next loss of ground would add it. The state is left for the next physics step to settle.
    momentum = Vector3(0.0f);
    savedVelocity = Vector3(0.0f);
    savedMovementVelocity = Vector3(0.0f);
}

// --- per frame: the jump key --------------------------------------------------------

void WalkerController::Update() {
    if (isMovementLocked) return;
    const bool pressed = IsJumpKeyPressed();
    // Latched until a physics step uses it, so a tap that begins and ends between two steps still
    // jumps.
    if (pressed && !jumpIsPressed) jumpWasPressed = true;
    if (!pressed && jumpIsPressed) {
        jumpWasReleased = true;
        // Releasing the key rearms jumping; holding it through a landing does not jump again.
        jumpInputLocked = false;
    }
    jumpIsPressed = pressed;
}

// --- per physics step ------------------------------------------------------------------

void WalkerController::FixedUpdate() {
    CharacterMover* m = mover.Get();
    if (!m) return;
    m->CheckForGround();

    Vector3 worldMomentum = GetMomentum();
    state = NextState(worldMomentum);
    UpdateMomentum(worldMomentum);
    HandleJumping(worldMomentum);

    // UpdateMomentum has already run with the speed of the step before; the walking velocity below
    // uses the new one.
    currentSpeed = InputManager::GetActionHeld(GameAction::Sprint) ? movementSpeed * 2.0f : movementSpeed;

    Vector3 velocity(0.0f);
    // A movement lock takes away the walking part, while momentum and gravity go on.
    if (!isMovementLocked && state == ControllerState::Grounded) velocity = CalculateMovementVelocity();
    velocity += worldMomentum;

    // Read after HandleJumping, so a jump begun in this step already counts as off the ground.
    m->SetExtendSensorRange(IsGrounded());
    m->SetVelocity(velocity);
    savedVelocity = velocity;
    // Kept for OnGroundContactLost, which needs the run from before the ground was lost.
    savedMovementVelocity = CalculateMovementVelocity();

    jumpWasReleased = false;
    jumpWasPressed = false;
    if (CeilingDetector* ceiling = ceilingDetector.Get()) ceiling->ResetFlags();
    SetMomentum(worldMomentum);
}

bool WalkerController::IsRising(const Vector3& worldMomentum) const {
    const Vector3 up = transform().up();
    const Vector3 vertical = VM::ProjectAlong(worldMomentum, up);
    // The small threshold keeps rounding noise from counting as a rise.
    return engine::Magnitude(vertical) > 0.001f && engine::Dot(vertical, up) > 0.0f;
}

bool WalkerController::IsGroundTooSteep() const {
    const CharacterMover* m = mover.Get();
    // No contact counts as not steep, so callers test for ground as well.
    if (!m || !m->IsGrounded()) return false;
    return engine::Angle(m->GetGroundNormal(), transform().up()) > slopeLimit;
}

// Settles where a fall or a finished rise ends. The mover must exist here; FixedUpdate returns
// early without one.
ControllerState WalkerController::LandingRule(Vector3& worldMomentum) {
    const bool grounded = mover->IsGrounded();
    const bool steep = IsGroundTooSteep();
    if (grounded && !steep) {
        OnGroundContactRegained(worldMomentum);
        return ControllerState::Grounded;
    }
    if (grounded) return ControllerState::Sliding;
    return ControllerState::Falling;
}

ControllerState WalkerController::NextState(Vector3& worldMomentum) {
    const bool rising = IsRising(worldMomentum);
    const bool grounded = mover->IsGrounded();
    const bool steep = IsGroundTooSteep();
    const CeilingDetector* ceiling = ceilingDetector.Get();
    const bool hitCeiling = ceiling && ceiling->HitCeiling();
    const Vector3 up = transform().up();

    switch (state) {
        case ControllerState::Grounded:
            if (rising) {
                OnGroundContactLost(worldMomentum);
                return ControllerState::Rising;
            }
            if (grounded && !steep) return ControllerState::Grounded;
            OnGroundContactLost(worldMomentum);
            return grounded ? ControllerState::Sliding : ControllerState::Falling;

        case ControllerState::Sliding:
            if (rising) {
                OnGroundContactLost(worldMomentum);
                return ControllerState::Rising;
            }
            if (grounded && steep) return ControllerState::Sliding;
            if (grounded) {
                OnGroundContactRegained(worldMomentum);
                return ControllerState::Grounded;
            }
            OnGroundContactLost(worldMomentum);
            return ControllerState::Falling;

        case ControllerState::Falling:
            // airTime grows in this state alone; HandleJumping uses it to limit late jumps.
            airTime += engine::Time::fixedDeltaTime();
            if (rising) return ControllerState::Rising;
            return LandingRule(worldMomentum);

        case ControllerState::Rising:
            if (!rising) return LandingRule(worldMomentum);
            if (hitCeiling) {
                // Dropping the vertical part lets the body fall at once instead of pressing
                // against the ceiling until gravity has used up the rise.
                worldMomentum = VM::RemoveAlong(worldMomentum, up);
                return ControllerState::Falling;
            }
            return ControllerState::Rising;

        case ControllerState::Jumping:
            // Upward motion is not tested here: time, key release or a ceiling ends the jump. With
            // a duration of 0.2 s, letting go after 0.1 s ends the lift early and gives a lower
            // jump.
            if (Now() - jumpStartTime > jumpDuration || jumpWasReleased) return ControllerState::Rising;
            if (hitCeiling) {
                worldMomentum = VM::RemoveAlong(worldMomentum, up);
                return ControllerState::Falling;
            }
            return ControllerState::Jumping;
    }
    return state;
}

void WalkerController::UpdateMomentum(Vector3& worldMomentum) {
    const float dt = engine::Time::fixedDeltaTime();
    const Vector3 up = transform().up();
    Vector3 vertical(0.0f), horizontal(0.0f);
    if (engine::SqrMagnitude(worldMomentum) > 0.0f) {
        vertical = VM::ProjectAlong(worldMomentum, up);
        horizontal = worldMomentum - vertical;
    }
    vertical -= up * (gravity * dt);
    // Otherwise gravity would pile up while standing and pull the body down at high speed as soon
    // as it left an edge.
    if (state == ControllerState::Grounded && engine::Dot(vertical, up) < 0.0f) vertical = Vector3(0.0f);

    if (!IsGrounded()) {
        Vector3 move = CalculateMovementVelocity();
        // Momentum above currentSpeed is not clamped, so a fast launch survives. Input loses its
        // forward part and steers or brakes at a quarter of the control rate.
        if (engine::Magnitude(horizontal) > currentSpeed) {
            if (engine::Dot(move, horizontal) > 0.0f) move = VM::RemoveAlong(move, horizontal);
            horizontal += move * (dt * airControlRate * 0.25f);
        } else {
            horizontal += move * (dt * airControlRate);
            horizontal = engine::ClampMagnitude(horizontal, currentSpeed);
        }
    }

    const Vector3 groundNormal = mover->GetGroundNormal();
    if (state == ControllerState::Sliding) {
        // The horizontal part of the slope normal points downhill. Taking it out of the input
        // leaves sideways steering, so input neither climbs the slope nor speeds up the slide.
        const Vector3 downhill = VM::NormalizeDirection(engine::ProjectOnPlane(groundNormal, up));
        const Vector3 steer = VM::RemoveAlong(CalculateMovementVelocity(), downhill);
        horizontal += steer * dt;
    }

    const float friction = state == ControllerState::Grounded ? groundFriction : airFriction;
    horizontal = VM::StepTowards(horizontal, friction, dt, Vector3(0.0f));
    worldMomentum = horizontal + vertical;

    if (state == ControllerState::Sliding) {
        // Keeps the motion along the slope and drops any upward part, then adds slideGravity along
        // the steepest way down.
        worldMomentum = engine::ProjectOnPlane(worldMomentum, groundNormal);
        if (engine::Dot(worldMomentum, up) > 0.0f) worldMomentum = VM::RemoveAlong(worldMomentum, up);
        const Vector3 slideDirection = VM::NormalizeDirection(engine::ProjectOnPlane(-up, groundNormal));
        worldMomentum += slideDirection * (slideGravity * dt);
    }
    if (state == ControllerState::Jumping) {
        // Replaces the vertical speed with exactly jumpSpeed, cancelling the gravity added above,
        // so the lift is steady until the state ends.
        worldMomentum = VM::RemoveAlong(worldMomentum, up);
        worldMomentum += up * jumpSpeed;
    }
}

void WalkerController::HandleJumping(Vector3& worldMomentum) {
    // Allows a late jump: with a grace of 0.1 s, a press 0.06 s after walking off an edge still
    // works.
    if (state != ControllerState::Grounded && !(airTime < jumpGraceTime)) return;
    if (!jumpIsPressed && !jumpWasPressed) return;
    if (jumpInputLocked) return;
    OnGroundContactLost(worldMomentum);
    OnJumpStart(worldMomentum);
    state = ControllerState::Jumping;
}

void WalkerController::OnGroundContactLost(Vector3& worldMomentum) {
    // Adds just the part of the run that the momentum lacks. With a run of 7, a momentum of 3 the
    // same way gains 4 and ends at 7, and one of 9 stays 9; an opposing 2 gets the full 7 and ends
    // at 5.
    Vector3 velocity = savedMovementVelocity;
    if (engine::SqrMagnitude(worldMomentum) > 0.0f && engine::SqrMagnitude(velocity) > 0.0f) {
        const Vector3 along = VM::ProjectAlong(worldMomentum, velocity);
        if (engine::Dot(along, velocity) > 0.0f) {
            if (engine::Magnitude(along) >= engine::Magnitude(velocity))
                velocity = Vector3(0.0f);
            else
                velocity -= along;
        }
    }
    worldMomentum += velocity;
}

void WalkerController::OnGroundContactRegained(const Vector3& worldMomentum) {
    if (OnLand.listenerCount() > 0) {
        // Stored first so that a listener calling GetMomentum reads this value. FixedUpdate stores
        // its own worldMomentum again at the end of the step.
        SetMomentum(worldMomentum);
        OnLand.Invoke(worldMomentum);
    }
    airTime = 0.0f;
}

void WalkerController::OnJumpStart(Vector3& worldMomentum) {
    // Uses up the grace time, so no second jump starts in the air; regaining walkable ground sets
    // airTime back to 0.
    airTime = jumpGraceTime;
    worldMomentum += transform().up() * jumpSpeed;
    jumpStartTime = Now();
    jumpInputLocked = true;
    if (OnJump.listenerCount() > 0) {
        SetMomentum(worldMomentum);
        OnJump.Invoke(worldMomentum);
    }
}
