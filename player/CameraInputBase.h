#pragma once
// CameraInputBase: the source of the look camera's two numbers per frame
// (horizontal and vertical turn input).
#include "engine/core/Component.h"

class CameraInputBase : public engine::Component {
    ENGINE_COMPONENT(CameraInputBase)

    virtual float GetHorizontalCameraInput() = 0;
    virtual float GetVerticalCameraInput() = 0;
};
