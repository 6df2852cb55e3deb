/*
 * Two kinds of input, rates and ready-made degrees, add to the same pitch and yaw, then pass
 * through one limiting step that writes the local rotation. Setup takes the starting angles from
 * the transform; after that the two fields are the source and the rotation is overwritten from
 * them. Turning toward a target changes the same fields, so player input carries on from wherever
 * such a turn ended.
 */
#include "player/LookCameraController.h"

#include <cmath>

#include "core/GameBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "player/CameraInputBase.h"
#include "player/MovementVectorMath.h"
#include "player/PlayerController.h"

using engine::Vector3;

// fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
// enough: 350 becomes -10, and -180 becomes 180.
float LookCameraController::FoldAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f)
        a += 360.0f;
    else if (a > 180.0f)
        a -= 360.0f;
    return a;
}

void LookCameraController::Awake() {
    cam = GetComponent<engine::Camera>();
    if (!cam) cam = GetComponentInChildren<engine::Camera>(true);
    cameraInput = GetComponent<CameraInputBase>();
    if (!cameraInput) engine::Log::Warning("No camera input script has been attached to this gameobject");
    const Vector3 euler = transform().localEulerAngles();
    pitch = FoldAngle(euler.x);
    yaw = euler.y;
    // Zero input adds no turn but still runs the limits and fills the flat directions, so OnSetup
    // sees finished angles.
    ApplyLookInput(0.0f, 0.0f);
    OnSetup();
}

// Without any player the factor is 1.
float LookCameraController::StateFactor() const {
    const PlayerController* player = PlayerController::InstanceClone().Get();
    if (!player) player = engine::FindObjectOfType<PlayerController>();
    return player && player->state == PlayerState::CashCounterState ? 0.5f : 1.0f;
}

void LookCameraController::ApplyLookInput(float h, float v) {
    const float dt = engine::Time::deltaTime();
    if (smoothInput) {
        // The cap at 1 stops a long frame from overshooting the input: at 25 per second, 0.02 s
        // covers half the gap and 0.04 s or more all of it.
        const float k = engine::Clamp(dt * inputSmoothing, 0.0f, 1.0f);
        smoothedHorizontal += (h - smoothedHorizontal) * k;
        smoothedVertical += (v - smoothedVertical) * k;
    } else {
        smoothedHorizontal = h;
        smoothedVertical = v;
    }
    const float f = StateFactor();
    const float s = GameBuilder::lookSensitivity;
    pitch += f * smoothedVertical * turnRate * dt * s;
    yaw += f * smoothedHorizontal * turnRate * dt * s;
    LimitAndApply();
}

// These are already degrees, so neither frame time nor sensitivity scales them.
void LookCameraController::ApplyPointerTurn(const engine::Vector2& degrees) {
    const float f = StateFactor();
    pitch += f * degrees.y;
    yaw += f * degrees.x;
    LimitAndApply();
}

void LookCameraController::LimitAndApply() {
    pitch = engine::Clamp(pitch, -upperPitchLimit, lowerPitchLimit);
    if (isViewLocked) {
        const float k = lockWidening;
        // A view locked at pitch 30 with limit 60 has k 0.5, giving 17.5 degrees of pitch and 50.5
        // of yaw either way.
        pitch = engine::Clamp(pitch, lockedPitch - 10.0f - 15.0f * k, lockedPitch + 10.0f + 15.0f * k);
        yaw = engine::Clamp(yaw, lockedYaw - 34.0f - 33.0f * k, lockedYaw + 34.0f + 33.0f * k);
    }
    ApplyRotation();
}

void LookCameraController::SetAngles(float xAngle, float yAngle) {
    pitch = xAngle;
    yaw = yAngle;
    ApplyRotation();
}

void LookCameraController::LockViewAroundCurrent() {
    isViewLocked = true;
    lockedPitch = pitch;
    lockedYaw = yaw;
    // upperPitchLimit divides here, for downward pitch too, so it must not be zero.
    lockWidening = std::fabs(pitch) / upperPitchLimit;
}

void LookCameraController::ApplyRotation() {
    engine::Transform& tr = transform();
    const engine::Quaternion yawOnly = engine::Euler(0.0f, yaw, 0.0f);
    const engine::Quaternion parent = tr.parent() ? tr.parent()->rotation() : engine::QuaternionIdentity();
    // Built from yaw alone, so looking up or down does not tilt them; the parent's rotation takes
    // them to world space.
    flatForward = parent * (yawOnly * Vector3(0.0f, 0.0f, 1.0f));
    flatUp = parent * (yawOnly * Vector3(0.0f, 1.0f, 0.0f));
    tr.set_localRotation(engine::Euler(pitch, yaw, 0.0f));
}

void LookCameraController::SetFieldOfView(float fov) {
    if (engine::Camera* c = cam.Get()) c->set_fieldOfView(fov);
}

Vector3 LookCameraController::GetForwardDirection() const { return transform().forward(); }
Vector3 LookCameraController::GetRightDirection() const { return transform().right(); }

void LookCameraController::TurnTowardPosition(const Vector3& targetPosition, float lookSpeed) {
    TurnTowardDirection(targetPosition - transform().position(), lookSpeed);
}

void LookCameraController::TurnTowardDirection(const Vector3& direction, float lookSpeed) {
    const float len = engine::Magnitude(direction);
    Vector3 dir = len > 0.00001f ? direction / len : Vector3(0.0f);
    Vector3 forward = transform().forward();
    // Pitch and yaw are local angles, so both directions must be compared in the parent's space.
    if (const engine::Transform* parent = transform().parent()) {
        dir = parent->InverseTransformDirection(dir);
        forward = parent->InverseTransformDirection(forward);
    }
    float a = MovementVectorMath::SignedAngle(Vector3(0.0f, forward.y, 1.0f), Vector3(0.0f, dir.y, 1.0f),
                                              Vector3(1.0f, 0.0f, 0.0f));
    float b = MovementVectorMath::SignedAngle(Vector3(forward.x, 0.0f, forward.z), Vector3(dir.x, 0.0f, dir.z),
                                              Vector3(0.0f, 1.0f, 0.0f));
    const float m = std::sqrt(a * a + b * b);
    // Already facing the target; going on could divide by zero below.
    if (m == 0.0f) return;
    const float step = engine::Time::deltaTime() * lookSpeed;
    // Both parts shrink by one ratio, keeping the turn's direction: 3 and 4 with step 2 become 1.2
    // and 1.6. A remainder below the step is taken whole, so the turn does not overshoot.
    if (!(m < step)) {
        a = a / m * step;
        b = b / m * step;
    }
    pitch = engine::Clamp(pitch + a, -upperPitchLimit, lowerPitchLimit);
    yaw += b;
    ApplyRotation();
}

void LookCameraController::ReadCameraInput() {
    CameraInputBase* input = cameraInput.Get();
    if (!input) return;
    // Runs at zero input too, so smoothing keeps settling and the limits hold every frame.
    ApplyLookInput(input->GetHorizontalCameraInput(), input->GetVerticalCameraInput());
    const engine::Vector2 turn = input->GetPointerTurn();
    if (turn.x != 0.0f || turn.y != 0.0f) ApplyPointerTurn(turn);
}
