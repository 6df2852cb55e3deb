#pragma once
// The device side of input. A backend reports raw device events in the order
// they happened; the shared Input code turns them into per-frame state (down,
// held, up, deferred releases, touch phases, axes). Backends keep no state
// machine of their own.
//
// Conventions for every backend:
// - Positions are pixels with the origin at the bottom-left corner of the
//   screen, y up.
// - Key events carry layout-aware key codes (KeyCode.h). An auto-repeat of a
//   held key may be reported as another KeyDown; Input ignores it for the key
//   state (only text editing sees it, see Input::inputString).
// - Mouse events synthesised by the platform from touches are not reported;
//   Input derives the mouse from the first finger itself.
// - Controller axes are in [-1, 1]; the left stick's y is positive when the
//   stick is pushed up. Axis indices: 0 left x, 1 left y, 2 right x,
//   3 right y, 4 left trigger, 5 right trigger (triggers in [0, 1]); a
//   backend that turns triggers into buttons reports them as buttons too.
// - Finger ids are small non-negative integers, unique among the fingers down.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

enum class InputEventType {
    KeyDown,               // key
    KeyUp,                 // key
    MouseButtonDown,       // index: button 0..6
    MouseButtonUp,         // index
    MouseMotion,           // position (absolute), delta (relative motion)
    MouseWheel,            // delta (x right, y away from the user)
    FingerDown,            // index: finger id, position
    FingerMove,            // index, position
    FingerUp,              // index, position
    FingerCancel,          // index (the touch ends where it last was)
    Text,                  // text: UTF-8 typed this instant
    ControllerButtonDown,  // device, index: button 0..19
    ControllerButtonUp,    // device, index
    ControllerAxis,        // device, index: axis, value
    ControllerRemoved,     // device: its buttons are released, its axes dropped
    FocusLost,             // every held key and button is released, touches cancelled
    AxisOverride,          // text: axis name, value (scripted input only)
    AxisOverrideClear,     // text: axis name (scripted input only)
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    int index = 0;
    int device = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 delta{0.0f, 0.0f};
    float value = 0.0f;
    std::string text;

    static InputEvent Key(KeyCode key, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.key = key;
        return e;
    }
    static InputEvent MouseButton(int button, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
        e.index = button;
        return e;
    }
    static InputEvent MouseMotion(Vector2 position, Vector2 delta) {
        InputEvent e;
        e.type = InputEventType::MouseMotion;
        e.position = position;
        e.delta = delta;
        return e;
    }
    static InputEvent MouseWheel(Vector2 delta) {
        InputEvent e;
        e.type = InputEventType::MouseWheel;
        e.delta = delta;
        return e;
    }
    static InputEvent Finger(InputEventType type, int fingerId, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.index = fingerId;
        e.position = position;
        return e;
    }
    static InputEvent TextInput(std::string text) {
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent ControllerButton(int device, int button, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::ControllerButtonDown : InputEventType::ControllerButtonUp;
        e.device = device;
        e.index = button;
        return e;
    }
    static InputEvent ControllerAxisValue(int device, int axis, float value) {
        InputEvent e;
        e.type = InputEventType::ControllerAxis;
        e.device = device;
        e.index = axis;
        e.value = value;
        return e;
    }
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends the events that arrived since the previous call, oldest first.
    // Called once per frame, at the start of the frame.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    virtual bool mousePresent() const { return true; }
    virtual bool touchSupported() const { return false; }
};

}  // namespace engine
