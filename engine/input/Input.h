#pragma once
// Input: the per-frame state of keyboard, mouse, touches and controllers,
// read by game code through static queries. The state changes only while the
// frame loop samples input (InputSystem, step 1 of the frame); all queries
// then answer for the whole frame.
//
// Keys and buttons (keyboard keys, mouse buttons and joystick buttons are all
// KeyCodes):
// - GetKeyDown is true in the one frame a key went down, GetKeyUp in the one
//   frame it came up, GetKey while it is held (including its down frame, not
//   its up frame).
// - A key changes state at most once per frame. A press and release that both
//   arrive before one sampling (a fast tap) give down in that frame and up in
//   the next; any later events for that key wait for the following frames, in
//   order. A KeyDown for a held key (auto-repeat) changes nothing.
// - Joystick buttons are held while any controller holds them.
//
// Touches: touches() lists the fingers down, in the order they went down,
// with phases Began (first frame), Moved / Stationary, and Ended or Canceled
// in their last frame, after which they are gone. A finger that goes down and
// up before one sampling is Began in that frame and Ended in the next.
// deltaPosition is the movement since the previous frame.
// With simulateMouseWithTouches (default on) the first finger that goes down
// while no other finger is down also drives the mouse: the mouse position
// follows it and Mouse0 is held while it is down; mouseFromTouch() then tells
// that the mouse state came from a finger (a real mouse event clears it).
//
// Axes (GetAxis / GetAxisRaw by name), the default table:
// - "Horizontal": D / RightArrow positive, A / LeftArrow negative.
//   "Vertical": W / UpArrow positive, S / DownArrow negative.
//   Raw is -1, 0 or 1 (opposite keys cancel out). The smoothed value moves
//   toward the raw value at `sensitivity` units per second (3) and back to 0
//   at `gravity` units per second (3), in unscaled time; with `snap` a
//   reversal jumps through 0 first.
// - "Mouse X", "Mouse Y": the mouse motion of this frame in pixels times the
//   axis sensitivity (0.1); y is positive moving up. Raw and smoothed agree.
// - "Mouse ScrollWheel": the vertical wheel motion of this frame times 0.1.
// - "Joystick X", "Joystick Y": the left stick of the first controller (the
//   lowest device id that reported an axis), y positive up; values whose
//   magnitude is below `dead` (0.001) read 0. "Right Stick X",
//   "Right Stick Y": its right stick, the same way.
// An axis override (scripted input) replaces both values of its axis until
// it is cleared. An unknown axis name reads 0 and logs one error per name.
//
// deviceUsed() tells which kind of device the player used last in this
// frame, in event order: a keyboard key or mouse button going down, mouse
// motion or the wheel (KeyboardMouse); a finger going down (Touch); a
// controller button going down or a stick or trigger pushed past
// kControllerUseThreshold (Controller); None when nothing was used. Releases,
// and a stick drifting near its centre, are no use.
//
// inputString holds the text typed this frame, in order; a Backspace press
// (auto-repeats included) adds '\b', a Return or KeypadEnter press adds '\n'.
//
// Everything resets to the start state when the runtime shuts down.
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class InputAxisType { Keys, MouseX, MouseY, ScrollWheel, JoystickAxis };

enum class InputDevice { None, KeyboardMouse, Touch, Controller };

// A stick or trigger counts as used once pushed this far.
inline constexpr float kControllerUseThreshold = 0.5f;

struct InputAxis {
    std::string name;
    InputAxisType type = InputAxisType::Keys;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    bool snap = true;
    int joystickAxis = 0;  // controller axis index for JoystickAxis
};

class Input {
public:
    // --- keys and buttons --------------------------------------------------
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Mouse button 0 left, 1 right, 2 middle, up to 6.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool anyKey();
    static bool anyKeyDown();

    // --- axes ----------------------------------------------------------------
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    // Adds an axis or replaces the one of the same name (its smoothed value
    // restarts at 0).
    static void SetAxis(const InputAxis& axis);
    static const InputAxis* FindAxis(const std::string& name);

    // --- mouse ---------------------------------------------------------------
    // Pixels, origin bottom-left (z is 0).
    static Vector3 mousePosition();
    static Vector2 mouseDelta();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static bool mouseFromTouch();

    // --- touches -------------------------------------------------------------
    static int touchCount();
    // The i-th touch of this frame; a default Touch for an index out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool simulateMouseWithTouches();
    static void set_simulateMouseWithTouches(bool value);

    // --- text ------------------------------------------------------------------
    static const std::string& inputString();

    // --- the device in use ---------------------------------------------------------
    static InputDevice deviceUsed();

    // --- frame sampling (InputSystem) -----------------------------------------
    // Starts a new input frame and applies the events (oldest first);
    // unscaledDeltaTime drives the axis smoothing.
    static void ProcessFrame(const std::vector<InputEvent>& events, float unscaledDeltaTime);
    static void SetDeviceInfo(bool mousePresent, bool touchSupported);
    // Back to the start state (no keys, no touches, default axes, cursor free).
    static void Reset();
};

enum class CursorLockMode { None, Locked, Confined };

// Cursor state the window backend applies: Locked keeps the pointer at the
// window centre and hides it (relative motion still feeds the mouse axes);
// Confined keeps it inside the window.
class Cursor {
public:
    static CursorLockMode lockState() { return lockState_; }
    static void set_lockState(CursorLockMode mode) { lockState_ = mode; }
    static bool visible() { return visible_; }
    static void set_visible(bool value) { visible_ = value; }

private:
    friend class Input;
    static inline CursorLockMode lockState_ = CursorLockMode::None;
    static inline bool visible_ = true;
};

}  // namespace engine
