/*
 * Eases a panel toward a target that dragging moves, then places a linked object by how far the
 * panel has come. Start records the object's two end points, so later moves of the anchor have no
 * effect. Update runs in a fixed order: ease, read the pointer, end the drag, place the object.
 */
#include "player/HorizontalDragPanel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "player/SwipeInput.h"

namespace {

engine::Vector2 Pointer() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

}  // namespace

void HorizontalDragPanel::Start() {
    if (const engine::GameObject* moved = movedObject.Get()) startPoint = moved->transform().position();
    if (const engine::GameObject* anchor = endAnchor.Get()) endPoint = anchor->transform().position();
}

void HorizontalDragPanel::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& panel = transform();
    const engine::Vector3 at = panel.localPosition();
    panel.set_localPosition(at + (panelTarget - at) * engine::Clamp01(dt * smoothing));

    if (SwipeInput::PrimaryPressBegan()) {
        lastPointer = Pointer();
        isDragging = true;
        // Counting the press frame lets the drag start at once, with a pointer movement of 0.
        dragTime += dt;
    } else if (isDragging) {
        dragTime += dt;
    }

    if (dragTime > kMinDragTime) {
        const float x = panel.localPosition().x;
        if (x >= minX && x <= maxX) {
            const engine::Vector2 pointer = Pointer();
            const float d = (pointer.x - lastPointer.x) * dragFactor;
            // With a factor of 0.4, 10 units of pointer movement give 4, or -8 when reversed.
            panelTarget.x += isNormalDirection ? d : -2.0f * d;
            lastPointer = pointer;
            if (panelTarget.x > maxX) panelTarget = engine::Vector3(maxX, 0.0f, 0.0f);
            if (panelTarget.x < minX) panelTarget = engine::Vector3(minX, 0.0f, 0.0f);
        }
        if (x > maxX) panel.set_localPosition(engine::Vector3(maxX, 0.0f, 0.0f));
        if (x < minX) panel.set_localPosition(engine::Vector3(minX, 0.0f, 0.0f));
    }

    if (isDragging && engine::Input::GetMouseButtonUp(0)) StopDrag();

    // With minX at -500, a panel at -250 gives 0.5, halfway; the test avoids dividing by zero.
    fraction = minX != 0.0f ? panel.localPosition().x / minX : 0.0f;
    if (engine::GameObject* moved = movedObject.Get())
        moved->transform().set_position(startPoint + (endPoint - startPoint) * engine::Clamp01(fraction));
}
