#pragma once
// HorizontalDragPanel: a UI panel the player drags sideways to carry a 3D
// object (movedObject) between its start point and endAnchor's point.
//
// Each frame the panel eases toward panelTarget (the share
// clamp(dt x smoothing, 0, 1) of the remaining distance). A press of the
// primary pointer (SwipeInput::PrimaryPressBegan) starts a drag; while it
// lasts, with the panel's x within minX .. maxX, the pointer's sideways
// movement x dragFactor moves panelTarget (x -2 with the direction
// flipped), clamped to the range; a panel outside the range is put on the
// bound it passed. The primary button's release ends the drag. The object
// rests at its start point while the panel is at x >= 0 and reaches
// endAnchor at x = minX.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class HorizontalDragPanel : public engine::Component {
    ENGINE_COMPONENT(HorizontalDragPanel)

    // --- editor values ----------------------------------------------------------
    float maxX = 60.0f;
    float minX = -500.0f;
    float smoothing = 5.0f;
    float dragFactor = 0.4f;
    engine::Ref<engine::GameObject> movedObject;
    engine::Ref<engine::GameObject> endAnchor;

    // --- run time -----------------------------------------------------------------
    engine::Vector3 startPoint{0.0f, 0.0f, 0.0f};
    engine::Vector3 endPoint{0.0f, 0.0f, 0.0f};
    float fraction = 0.0f;
    bool isNormalDirection = true;
    engine::Vector3 panelTarget{0.0f, 0.0f, 0.0f};
    bool isDragging = false;
    float dragTime = 0.0f;
    engine::Vector2 lastPointer{0.0f, 0.0f};

    // Scene buttons.
    void SetReversed() { isNormalDirection = false; }
    void SetNormal() { isNormalDirection = true; }
    void MoveTo(float posX) { panelTarget = engine::Vector3(posX, 0.0f, 0.0f); }
    void StopDrag() {
        isDragging = false;
        dragTime = 0.0f;
    }

    void Start() override;
    void Update() override;

    static constexpr float kMinDragTime = 0.001f;
};
