/*
 * Sums scaled drag motion until ApplyFrame moves the sum into the published value that ReadAxis
 * serves.
 */
#include "engine/input/TouchPad.h"

namespace engine {

bool TouchPad::ReadAxis(const std::string& name, float& value) const {
    // Unset axis names are empty too, so an empty query would match them.
    if (name.empty()) return false;
    if (name == horizontalAxis_) {
        value = frameDelta().x;
        return true;
    }
    if (name == verticalAxis_) {
        value = frameDelta().y;
        return true;
    }
    return false;
}

void TouchPad::ApplyFrame() {
    published_ = accumulated_;
    accumulated_ = Vector2(0.0f);
}

void TouchPad::OnPress(int pointerId, Vector2 position) { onPress.Invoke(pointerId, position); }

void TouchPad::OnDrag(int pointerId, Vector2 position, Vector2 delta) {
    // With sensitivity 0.5, drags of 10 and 6 pixels in one frame add up to 8.
    accumulated_ += delta * sensitivity_;
    onDrag.Invoke(pointerId, position);
}

void TouchPad::OnRelease(int pointerId, Vector2 position, bool) { onRelease.Invoke(pointerId, position); }

void TouchPad::OnBecameUnavailable() { accumulated_ = published_ = Vector2(0.0f); }

}  // namespace engine
