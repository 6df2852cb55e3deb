/*
 * Turns scripted calls into the raw events a device backend would report and queues them in call
 * order. Nothing reaches Input at the moment of the call; the next Poll hands over the whole
 * queue, so queries see the effect only after that sampling. The last scripted mouse and finger
 * positions are kept here, to derive mouse deltas and to end a touch where it last was.
 */
#include "engine/input/ScriptedInput.h"

#include <memory>

#include "engine/input/InputSystem.h"

namespace engine {

ScriptedInput& ScriptedInput::Install() {
    auto backend = std::make_unique<ScriptedInput>();
    // Taken before the move empties backend. The input system owns the object, so the returned
    // reference is valid only until another backend is installed or the system is destroyed.
    ScriptedInput* raw = backend.get();
    InputSystem::Install(std::move(backend));
    return *raw;
}

void ScriptedInput::PressKey(KeyCode key) { queued_.push_back(InputEvent::Key(key, true)); }
void ScriptedInput::ReleaseKey(KeyCode key) { queued_.push_back(InputEvent::Key(key, false)); }
void ScriptedInput::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void ScriptedInput::PressMouseButton(int button) { queued_.push_back(InputEvent::MouseButton(button, true)); }
void ScriptedInput::ReleaseMouseButton(int button) { queued_.push_back(InputEvent::MouseButton(button, false)); }
void ScriptedInput::ClickMouseButton(int button) {
    PressMouseButton(button);
    ReleaseMouseButton(button);
}

void ScriptedInput::PressJoystickButton(int button, int controller) {
    queued_.push_back(InputEvent::ControllerButton(controller, button, true));
}
void ScriptedInput::ReleaseJoystickButton(int button, int controller) {
    queued_.push_back(InputEvent::ControllerButton(controller, button, false));
}
void ScriptedInput::SetControllerAxis(int axis, float value, int controller) {
    queued_.push_back(InputEvent::ControllerAxisValue(controller, axis, value));
}
void ScriptedInput::RemoveController(int controller) {
    InputEvent e;
    e.type = InputEventType::ControllerRemoved;
    e.device = controller;
    queued_.push_back(e);
}
void ScriptedInput::LoseFocus() {
    InputEvent e;
    e.type = InputEventType::FocusLost;
    queued_.push_back(e);
    // Forgets the positions as well, since focus loss cancels the touches; a later TouchEnd
    // without a position uses the zero fallback.
    fingers_.clear();
}

void ScriptedInput::MoveMouseTo(Vector2 position) {
    // The delta needs the old mouse_, so the update comes after: moving from (10, 10) to (15, 12)
    // queues (5, 2).
    queued_.push_back(InputEvent::MouseMotion(position, position - mouse_));
    mouse_ = position;
}
void ScriptedInput::MoveMouseBy(Vector2 delta) { MoveMouseTo(mouse_ + delta); }
void ScriptedInput::Scroll(Vector2 delta) { queued_.push_back(InputEvent::MouseWheel(delta)); }

void ScriptedInput::TouchBegin(int fingerId, Vector2 position) {
    fingers_[fingerId] = position;
    queued_.push_back(InputEvent::Finger(InputEventType::FingerDown, fingerId, position));
}
void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    fingers_[fingerId] = position;
    queued_.push_back(InputEvent::Finger(InputEventType::FingerMove, fingerId, position));
}
// Ends the touch at its last begun or moved position. An unknown finger still queues an event, at
// the fallback position.
void ScriptedInput::TouchEnd(int fingerId) {
    auto it = fingers_.find(fingerId);
    TouchEnd(fingerId, it != fingers_.end() ? it->second : Vector2(0.0f));
}
void ScriptedInput::TouchEnd(int fingerId, Vector2 position) {
    fingers_.erase(fingerId);
    queued_.push_back(InputEvent::Finger(InputEventType::FingerUp, fingerId, position));
}
void ScriptedInput::TouchCancel(int fingerId) {
    auto it = fingers_.find(fingerId);
    // Copied out first, because the erase below invalidates the iterator.
    Vector2 p = it != fingers_.end() ? it->second : Vector2(0.0f);
    fingers_.erase(fingerId);
    queued_.push_back(InputEvent::Finger(InputEventType::FingerCancel, fingerId, p));
}

void ScriptedInput::TypeText(const std::string& text) { queued_.push_back(InputEvent::TextInput(text)); }

// The value holds over later frames until ClearAxis is called for the same name.
void ScriptedInput::SetAxis(const std::string& name, float value) {
    InputEvent e;
    e.type = InputEventType::AxisOverride;
    e.text = name;
    e.value = value;
    queued_.push_back(e);
}
void ScriptedInput::ClearAxis(const std::string& name) {
    InputEvent e;
    e.type = InputEventType::AxisOverrideClear;
    e.text = name;
    queued_.push_back(e);
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    // Appends, leaving what out already holds; clearing the queue afterwards makes each event
    // arrive once.
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace engine
