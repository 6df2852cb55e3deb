#pragma once
// An on-screen stick publishing two named axes ("Horizontal" and "Vertical"
// by default). Its value is the pointer's offset from the stick centre divided
// by the radius, limited to the unit circle; 0 when released, hidden or
// non-interactable. The centre rests at the middle of the screen rectangle;
// with recenterOnPress it moves to where the press happened (a stick that
// follows the finger anywhere on a larger pad feeding it).
#include <string>

#include "engine/input/TouchControls.h"

namespace engine {

class VirtualJoystick : public TouchControl {
public:
    ENGINE_COMPONENT(VirtualJoystick)

    // Pixels; 0 means half the smaller side of the screen rectangle.
    float radius() const { return radius_; }
    void set_radius(float value) { radius_ = value; }
    bool recenterOnPress() const { return recenter_; }
    void set_recenterOnPress(bool value) { recenter_ = value; }
    const std::string& horizontalAxis() const { return horizontalAxis_; }
    void set_horizontalAxis(std::string name) { horizontalAxis_ = std::move(name); }
    const std::string& verticalAxis() const { return verticalAxis_; }
    void set_verticalAxis(std::string name) { verticalAxis_ = std::move(name); }

    Vector2 value() const { return acceptsInput() ? value_ : Vector2(0.0f); }
    Vector2 center() const { return pressed() ? center_ : screenRect().center(); }

    bool ReadAxis(const std::string& name, float& value) const override;

protected:
    void OnPress(int pointerId, Vector2 position) override;
    void OnDrag(int pointerId, Vector2 position, Vector2 delta) override;
    void OnRelease(int pointerId, Vector2 position, bool canceled) override;

private:
    float EffectiveRadius() const;
    void Follow(Vector2 position);

    float radius_ = 0.0f;
    bool recenter_ = false;
    std::string horizontalAxis_ = "Horizontal";
    std::string verticalAxis_ = "Vertical";
    Vector2 center_{0.0f, 0.0f};
    Vector2 value_{0.0f, 0.0f};
};

}  // namespace engine
