/*
 * Turns a press on the area into a start event and a later release event. The press stores where
 * the pointer was; Update polls the primary button instead of waiting for a UI event, so a release
 * outside the area still ends the drag.
 */
#include "player/PointerDragArea.h"

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

void PointerDragArea::OnPointerDown(engine::PointerEventData&) { BeginDrag(); }

void PointerDragArea::BeginDrag() {
    const int fingers = engine::Input::touchCount();
    if (fingers > 1 || (engine::Application::isMobilePlatform() && fingers != 1)) return;
    isDragging = true;
    EventBus::Raise<DragStartedEvent>();
    dragStart = engine::Input::mousePosition();
}

void PointerDragArea::Update() {
    if (!isDragging || !engine::Input::GetMouseButtonUp(0)) return;
    isDragging = false;
    const engine::Vector3 p = engine::Input::mousePosition();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A screen without a size (no window yet) reports no movement.
    const float x = width > 0.0f ? (p.x - dragStart.x) / width : 0.0f;
    // On a 1000 x 500 screen a drag from (100, 100) to (350, 50) reports x 0.25 and y -0.1.
    const float y = height > 0.0f ? (p.y - dragStart.y) / height : 0.0f;
    EventBus::Raise<DragReleasedEvent>(x, y, 0.0f);
}
