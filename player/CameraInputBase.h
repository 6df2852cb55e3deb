#pragma once
// CameraInputBase: the source of the look camera's numbers per frame: two
// turn rates (horizontal and vertical turn input, scaled by the camera's
// turn rate and the look-sensitivity factor), and the pointer's turn, an
// angle already in degrees (a desktop mouse: its motion is a distance, so
// it turns the view by an angle per pixel, whatever the frame time).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class CameraInputBase : public engine::Component {
    ENGINE_COMPONENT(CameraInputBase)

    virtual float GetHorizontalCameraInput() = 0;
    virtual float GetVerticalCameraInput() = 0;
    // Degrees to turn this frame: x yaw (positive turns right), y pitch
    // (positive looks down). None by default.
    virtual engine::Vector2 GetPointerTurn() { return engine::Vector2(0.0f); }
};
