/*
 * Turns the pointer's offset from a centre fixed at the press into a stick value, which each drag
 * recomputes from scratch and the release zeroes.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>

namespace engine {

float VirtualJoystick::EffectiveRadius() const {
    if (radius_ > 0.0f) return radius_;
    const Vector2 size = screenRect().size();
    // A 200 by 120 rectangle gives 60; the floor of 1 keeps Follow from dividing by zero when the
    // rectangle is empty.
    return std::max(std::min(size.x, size.y) * 0.5f, 1.0f);
}

void VirtualJoystick::Follow(Vector2 position) {
    Vector2 v = (position - center_) / EffectiveRadius();
    const float m = Magnitude(v);
    // Shortens the vector without turning it: with radius 60, an offset of (120, 0) gives (2, 0),
    // then (1, 0).
    if (m > 1.0f) v /= m;
    value_ = v;
}

void VirtualJoystick::OnPress(int, Vector2 position) {
    center_ = recenter_ ? position : screenRect().center();
    Follow(position);
}

void VirtualJoystick::OnDrag(int, Vector2 position, Vector2) { Follow(position); }

void VirtualJoystick::OnRelease(int, Vector2, bool) { value_ = Vector2(0.0f); }

bool VirtualJoystick::ReadAxis(const std::string& name, float& value) const {
    if (name.empty()) return false;
    if (name == horizontalAxis_) {
        value = this->value().x;
        return true;
    }
    if (name == verticalAxis_) {
        value = this->value().y;
        return true;
    }
    return false;
}

}  // namespace engine
