#pragma once
// SDL events -> the engine's raw input events (InputBackend.h).
//
// Pure translation: nothing here calls SDL, opens a device or needs a window,
// so the tables are tested with SDL_Event values built by hand. The SDL input
// backend feeds every polled event through one SdlEventMapper.
//
// - Keys: SDL_Keycode (the layout's character for printable keys, so an
//   AZERTY key labelled A gives KeyCode::A) -> KeyCode; keys without a key
//   code are dropped. Auto-repeats are reported as further KeyDowns.
// - Positions: SDL reports window points with y down; the engine wants
//   drawable pixels with y up. The surface (window size in points, drawable
//   size in pixels) gives the scale; a point at the window's top edge maps
//   to y = drawable height.
// - Mouse: buttons left, right, middle, X1, X2 -> 0, 1, 2, 3, 4 (further SDL
//   buttons up to 6); motion with absolute position and relative delta (y
//   up); the wheel with x right and y away from the user (a flipped wheel is
//   turned back). Events SDL synthesises from touches are dropped.
// - Touch: fingers get small ids (the lowest free one) for as long as they
//   are down; normalised positions become drawable pixels. Touch events SDL
//   synthesises from the mouse are dropped.
// - Controllers: each SDL instance id gets a small device number at its
//   first event, freed when it is removed. Buttons map to joystick buttons
//   (ControllerButtonFromSdl); axes are scaled to [-1, 1] with the sticks' y
//   positive up, triggers to [0, 1]; a trigger passing kTriggerButtonThreshold
//   also presses its joystick button (kLeftTriggerButton /
//   kRightTriggerButton) and falling back below it releases the button.
// - Typed text (SDL_TEXTINPUT) -> Text events; window focus loss -> FocusLost.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

union SDL_Event;

namespace engine {

// The key code of an SDL key (SDL_Keycode); None for keys the engine has no code for.
KeyCode KeyCodeFromSdl(int32_t sdlKeycode);
// Engine mouse button index of an SDL button number; -1 when there is none.
int MouseButtonFromSdl(int sdlButton);
// Joystick button index of an SDL game-controller button; -1 when there is none.
// A 0, B 1, X 2, Y 3, left shoulder 4, right shoulder 5, back 6, start 7,
// left stick 8, right stick 9, guide 10, d-pad up 11, down 12, left 13,
// right 14, misc 17, touchpad 18 (15 and 16 are the triggers).
int ControllerButtonFromSdl(int sdlButton);

inline constexpr float kTriggerButtonThreshold = 0.5f;
inline constexpr int kLeftTriggerButton = 15;
inline constexpr int kRightTriggerButton = 16;

class SdlEventMapper {
public:
    struct Surface {
        int windowWidth = 1;  // points
        int windowHeight = 1;
        int drawableWidth = 1;  // pixels
        int drawableHeight = 1;
    };

    void SetSurface(const Surface& surface);
    const Surface& surface() const { return surface_; }

    // Appends the raw events one SDL event stands for (often none).
    // Returns whether anything was appended.
    bool Map(const SDL_Event& event, std::vector<InputEvent>& out);

    // Forgets fingers, devices and trigger states.
    void Reset();

    int fingersDown() const { return static_cast<int>(fingers_.size()); }
    int controllerCount() const { return static_cast<int>(devices_.size()); }

    // Window point -> drawable pixel (y up).
    Vector2 WindowToPixels(float x, float y) const;

private:
    int FingerId(int64_t touch, int64_t finger, bool allocate);
    int DeviceOf(int32_t instanceId);

    Surface surface_;
    std::map<std::pair<int64_t, int64_t>, int> fingers_;
    struct Device {
        int number = 0;
        bool triggerDown[2] = {false, false};
    };
    std::map<int32_t, Device> devices_;
};

}  // namespace engine
