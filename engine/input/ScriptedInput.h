#pragma once
// Scripted input for tests: every call queues device events that the next
// frame samples, in call order. A test scripts a frame, steps the runtime,
// checks, and scripts the next one.
//
//   auto& in = ScriptedInput::Install();
//   in.PressKey(KeyCode::W);  RunFrames(1);  // W down and held
//   in.ReleaseKey(KeyCode::W); RunFrames(1); // W up
//
// The script keeps its own idea of the mouse position and of the fingers
// down, so relative calls (MoveMouseBy, TouchEnd without a position) work.
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

class ScriptedInput : public InputBackend {
public:
    // Installs an input system fed by a new scripted backend and returns it.
    static ScriptedInput& Install();

    // --- keys and buttons ----------------------------------------------------
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Press and release before the same sampling (a fast tap).
    void TapKey(KeyCode key);
    void PressMouseButton(int button = 0);
    void ReleaseMouseButton(int button = 0);
    void ClickMouseButton(int button = 0);
    void PressJoystickButton(int button, int controller = 0);
    void ReleaseJoystickButton(int button, int controller = 0);
    void SetControllerAxis(int axis, float value, int controller = 0);
    void RemoveController(int controller = 0);
    void LoseFocus();

    // --- mouse -----------------------------------------------------------------
    void MoveMouseTo(Vector2 position);
    void MoveMouseBy(Vector2 delta);
    void Scroll(Vector2 delta);
    void Scroll(float vertical) { Scroll(Vector2(0.0f, vertical)); }

    // --- touches ---------------------------------------------------------------
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId);
    void TouchEnd(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);

    // --- text and axes ---------------------------------------------------------
    void TypeText(const std::string& text);
    // Replaces the value of an axis (raw and smoothed) until ClearAxis.
    void SetAxis(const std::string& name, float value);
    void ClearAxis(const std::string& name);

    void set_mousePresent(bool value) { mousePresent_ = value; }
    void set_touchSupported(bool value) { touchSupported_ = value; }

    // --- InputBackend ----------------------------------------------------------
    void Poll(std::vector<InputEvent>& out) override;
    bool mousePresent() const override { return mousePresent_; }
    bool touchSupported() const override { return touchSupported_; }

private:
    std::vector<InputEvent> queued_;
    Vector2 mouse_{0.0f, 0.0f};
    std::map<int, Vector2> fingers_;
    bool mousePresent_ = true;
    bool touchSupported_ = true;
};

}  // namespace engine
