#pragma once
// MoveInputBase: the source of the walking controller's two movement axes and
// its jump key. The walker polls the axes every physics step and the jump key
// every frame.
#include "engine/core/Component.h"

class MoveInputBase : public engine::Component {
    ENGINE_COMPONENT(MoveInputBase)

    virtual float GetHorizontalMovementInput() = 0;
    virtual float GetVerticalMovementInput() = 0;
    virtual bool IsJumpKeyPressed() = 0;
};
