#pragma once
// PointerDragArea: an area of the screen that reports the start and the end
// of a drag of the primary pointer. A pointer-down on the area (BeginDrag,
// also the area's own UI pointer-down) starts the drag and raises
// DragStartedEvent; releasing the primary button raises DragReleasedEvent
// with the pointer's movement since the press divided by the screen size
// (x by the width, y by the height, z 0). A pointer-down while more than one
// finger touches, or on a mobile platform with no single finger down,
// starts nothing.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/EventInterfaces.h"

class PointerDragArea : public engine::Component, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(PointerDragArea)

    void BeginDrag();
    bool IsDragging() const { return isDragging; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void Update() override;

private:
    bool isDragging = false;
    engine::Vector3 dragStart{0.0f, 0.0f, 0.0f};
};
