#pragma once
// LookCameraController: turns the first-person camera.
//
// Each frame (while enabled) it reads two numbers from the camera input on
// its object and turns them into pitch and yaw at turnRate degrees per second
// per unit of input, scaled by the look-sensitivity option (and halved while
// the player mans a cash counter); then it adds the input's pointer turn,
// which is already in degrees (halved at the counter as well). Pitch (positive looks down) stays within
// [-upperPitchLimit, lowerPitchLimit]; yaw is not wrapped. While the view is
// locked (the card album) the angles also stay in a window around the locked
// angles, wider the steeper the view was when it was locked.
//
// Angles read back from a rotation (at set-up) are folded into (-180, 180]
// before the limits apply, so a camera that starts looking slightly up keeps
// looking slightly up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class CameraInputBase;

class LookCameraController : public engine::Component {
    ENGINE_COMPONENT(LookCameraController)

    float pitch = 0.0f;  // degrees about the local x axis, positive looks down
    float yaw = 0.0f;    // degrees about the local y axis, not wrapped
    float upperPitchLimit = 60.0f;
    float lowerPitchLimit = 60.0f;
    float smoothedHorizontal = 0.0f;
    float smoothedVertical = 0.0f;
    float turnRate = 250.0f;  // degrees per second at input 1 and sensitivity 1
    bool smoothInput = false;
    float inputSmoothing = 25.0f;  // per second
    engine::Vector3 flatForward{0.0f, 0.0f, 1.0f};
    engine::Vector3 flatUp{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::Camera> cam;
    engine::Ref<CameraInputBase> cameraInput;
    bool isViewLocked = false;
    float lockedPitch = 0.0f;
    float lockedYaw = 0.0f;
    float lockWidening = 0.0f;  // abs(lockedPitch) / upperPitchLimit

    // --- operations ----------------------------------------------------------------
    void ApplyLookInput(float _newHorizontalInput, float _newVerticalInput);
    // Turns by the given degrees (x yaw, y pitch) within the same limits.
    void ApplyPointerTurn(const engine::Vector2& degrees);
    // Sets both angles as given (no limits) and applies the rotation.
    void SetAngles(float _xAngle, float _yAngle);
    void LockViewAroundCurrent();
    void ReleaseViewLock() { isViewLocked = false; }
    float GetPitchFromLock() const { return pitch - lockedPitch; }
    float GetYawFromLock() const { return yaw - lockedYaw; }
    void ApplyRotation();
    void SetFieldOfView(float _fov);
    void TurnTowardPosition(const engine::Vector3& _targetPosition, float _lookSpeed);
    void TurnTowardDirection(const engine::Vector3& _direction, float _lookSpeed);

    float GetPitch() const { return pitch; }
    float GetYaw() const { return yaw; }
    engine::Vector3 GetForwardDirection() const;
    engine::Vector3 GetRightDirection() const;
    engine::Vector3 GetFlatForward() const { return flatForward; }
    engine::Vector3 GetFlatUp() const { return flatUp; }

    // An angle in degrees folded into (-180, 180].
    static float FoldAngle(float degrees);

    // --- virtual steps -------------------------------------------------------------
    virtual void OnSetup() {}
    virtual void ReadCameraInput();

    void Awake() override;
    void Update() override { ReadCameraInput(); }

private:
    float StateFactor() const;
    // Pitch limits and the album's window, then the rotation.
    void LimitAndApply();
};
