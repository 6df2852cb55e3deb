#pragma once
// A touch area: reports press, drag and release of the pointer that went
// down inside it, and publishes the pointer's motion of the frame (pixels x
// sensitivity) as two named axes (a look area uses "Mouse X" / "Mouse Y";
// empty names publish nothing, the default). The motion is summed between two
// frames and published by ApplyFrame, so it reads the same for the whole frame.
#include <string>

#include "engine/input/Listeners.h"
#include "engine/input/TouchControls.h"

namespace engine {

class TouchPad : public TouchControl {
public:
    ENGINE_COMPONENT(TouchPad)

    const std::string& horizontalAxis() const { return horizontalAxis_; }
    void set_horizontalAxis(std::string name) { horizontalAxis_ = std::move(name); }
    const std::string& verticalAxis() const { return verticalAxis_; }
    void set_verticalAxis(std::string name) { verticalAxis_ = std::move(name); }
    float sensitivity() const { return sensitivity_; }
    void set_sensitivity(float value) { sensitivity_ = value; }

    // Motion of this frame, already scaled by the sensitivity.
    Vector2 frameDelta() const { return acceptsInput() ? published_ : Vector2(0.0f); }

    // Pointer id and position. onRelease also runs for a cancelled press.
    Listeners<int, Vector2> onPress;
    Listeners<int, Vector2> onDrag;
    Listeners<int, Vector2> onRelease;

    bool ReadAxis(const std::string& name, float& value) const override;
    void ApplyFrame() override;

protected:
    void OnPress(int pointerId, Vector2 position) override;
    void OnDrag(int pointerId, Vector2 position, Vector2 delta) override;
    void OnRelease(int pointerId, Vector2 position, bool canceled) override;
    void OnBecameUnavailable() override;

private:
    std::string horizontalAxis_;
    std::string verticalAxis_;
    float sensitivity_ = 1.0f;
    Vector2 accumulated_{0.0f, 0.0f};
    Vector2 published_{0.0f, 0.0f};
};

}  // namespace engine
