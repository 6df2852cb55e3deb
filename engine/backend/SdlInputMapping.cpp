/*
 * Turns SDL events into the engine's input events, with its own key and button numbers, pixel
 * positions whose y grows upward, and small ids for fingers and controllers. Map picks a case by
 * event type and appends to the caller's list, using the free functions for codes and the mapper's
 * state for the rest. That state is the surface size, which scales positions, and two tables from
 * SDL's ids to small numbers. Later events depend on entries made by earlier ones, so events must
 * be mapped in the order SDL sent them.
 */
#include "engine/backend/SdlInputMapping.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};

// SDL keys outside the printable range, which SDL codes from the scancode.
constexpr KeyPair kSpecialKeys[] = {
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
};

// SDL's axis range is lopsided, -32768 to 32767. Dividing by 32767 gives exactly 1 at the top and
// slightly below -1 at the bottom, which the clamp brings back to -1.
float StickValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// Codes below 128 pass through almost unchanged and the others are searched for in the table.
// Whatever is in neither, such as an accented letter with code 233, gives None, and Map drops it.
KeyCode KeyCodeFromSdl(int32_t sdlKeycode) {
    // Printable keys and the control characters SDL shares with ASCII
    // (Backspace, Tab, Return, Escape, Delete) carry their character code,
    // which is the engine's code too.
    if (sdlKeycode > 0 && sdlKeycode < 128) {
        int code = sdlKeycode;
        // Letters are looked up by their lowercase code: 'A' (65) becomes 'a' (97).
        if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
        const auto key = static_cast<KeyCode>(code);
        // The cast accepts any number, so ASCII codes that are no engine key are turned away here.
        return IsValidKeyCode(key) ? key : KeyCode::None;
    }
    for (const KeyPair& p : kSpecialKeys)
        if (p.sdl == sdlKeycode) return p.key;
    return KeyCode::None;
}

// SDL counts the middle button as 2 and the right as 3; here right is 1 and middle is 2. A result
// of -1 means no such button, and Map then sends nothing.
int MouseButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: break;
    }
    // Two further buttons follow on from X2's 4: 6 becomes 5 and 7 becomes 6.
    if (sdlButton >= 6 && sdlButton <= 7) return sdlButton - 1;
    return -1;
}

// The numbering differs from SDL's order: the left shoulder is 9 there and 4 here. Numbers 15 and
// 16 are not given out here, and buttons without a case, such as paddles, give -1. Triggers are
// axes in SDL, so Map derives their button events from axis motion.
int ControllerButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        case SDL_CONTROLLER_BUTTON_MISC1: return 17;
        case SDL_CONTROLLER_BUTTON_TOUCHPAD: return 18;
        default: return -1;
    }
}

// Sizes are raised to at least 1 because the window's are divisors when positions and movements
// are scaled.
void SdlEventMapper::SetSurface(const Surface& s) {
    surface_.windowWidth = std::max(1, s.windowWidth);
    surface_.windowHeight = std::max(1, s.windowHeight);
    surface_.drawableWidth = std::max(1, s.drawableWidth);
    surface_.drawableHeight = std::max(1, s.drawableHeight);
}

// Sends no events and keeps the surface. A finger still down is ignored until it goes down again,
// and controllers are numbered afresh from 0.
void SdlEventMapper::Reset() {
    fingers_.clear();
    devices_.clear();
}

// Scales window units to drawable pixels and flips y about the drawable's height. With a window of
// 800x600 and a drawable of 1600x1200, the point (100, 50) becomes (200, 1100).
Vector2 SdlEventMapper::WindowToPixels(float x, float y) const {
    const float sx = static_cast<float>(surface_.drawableWidth) / static_cast<float>(surface_.windowWidth);
    const float sy = static_cast<float>(surface_.drawableHeight) / static_cast<float>(surface_.windowHeight);
    return Vector2(x * sx, static_cast<float>(surface_.drawableHeight) - y * sy);
}

// Gives a finger the lowest id not in use: with 0 and 1 down, lifting 0 lets the next finger take
// 0. The touch device is part of the key, so equal finger ids on two devices stay apart. Without
// allocate an unknown finger gives -1 and leaves no entry.
int SdlEventMapper::FingerId(int64_t touch, int64_t finger, bool allocate) {
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    std::set<int> used;
    for (const auto& [k, id] : fingers_) used.insert(id);
    int id = 0;
    while (used.count(id)) ++id;
    fingers_[key] = id;
    return id;
}

// Works like FingerId but makes an entry for any unknown controller, so call it only once an event
// is known to be reported. A number stays with its controller until removal or Reset.
int SdlEventMapper::DeviceOf(int32_t instanceId) {
    if (auto it = devices_.find(instanceId); it != devices_.end()) return it->second.number;
    std::set<int> used;
    for (const auto& [k, d] : devices_) used.insert(d.number);
    int number = 0;
    while (used.count(number)) ++number;
    devices_[instanceId].number = number;
    return number;
}

// Returns whether this event added anything; what out already held is left as it was.
bool SdlEventMapper::Map(const SDL_Event& e, std::vector<InputEvent>& out) {
    const size_t before = out.size();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
            // SDL's key repeats are not filtered, so a held key can send several downs before its
            // up.
            if (key != KeyCode::None) out.push_back(InputEvent::Key(key, e.type == SDL_KEYDOWN));
            break;
        }
        case SDL_TEXTINPUT: {
            // text is a NUL-terminated UTF-8 buffer; never read past its end.
            const char* t = e.text.text;
            size_t n = 0;
            while (n < sizeof(e.text.text) && t[n] != '\0') ++n;
            if (n > 0) out.push_back(InputEvent::TextInput(std::string(t, n)));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches. The finger cases report those touches,
            // so letting these through would count one tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = MouseButtonFromSdl(e.button.button);
            if (button < 0) break;
            // The press happened at the button event's point: move there first.
            const Vector2 p = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The movement is zero so that placing the pointer for a click adds nothing to the
            // mouse's travel.
            out.push_back(InputEvent::MouseMotion(p, Vector2(0.0f, 0.0f)));
            out.push_back(InputEvent::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 p = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            const float sx = static_cast<float>(surface_.drawableWidth) / static_cast<float>(surface_.windowWidth);
            const float sy = static_cast<float>(surface_.drawableHeight) / static_cast<float>(surface_.windowHeight);
            // A movement is scaled like a position but has no origin to flip about, so y only
            // changes sign: at scale 2, (3, 4) becomes (6, -8).
            const Vector2 d(static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy);
            out.push_back(InputEvent::MouseMotion(p, d));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            Vector2 d(e.wheel.preciseX, e.wheel.preciseY);
            // When the precise amounts are both zero, the whole steps are used instead.
            if (d.x == 0.0f && d.y == 0.0f) d = Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
            // A flipped direction means the system has reversed the values; negating them restores
            // the wheel's own direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            if (d.x != 0.0f || d.y != 0.0f) out.push_back(InputEvent::MouseWheel(d));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse of the mouse cases' check: touches SDL makes out of the mouse are
            // already reported as mouse events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (id < 0) break;  // motion or release of a finger never seen going down
            // Finger positions arrive as fractions of the window, so the drawable size alone is
            // enough: y 0.25 at height 1200 gives 900. The clamp keeps a finger dragged past the
            // edge on the surface.
            const Vector2 p(std::clamp(e.tfinger.x, 0.0f, 1.0f) * static_cast<float>(surface_.drawableWidth),
                            (1.0f - std::clamp(e.tfinger.y, 0.0f, 1.0f)) * static_cast<float>(surface_.drawableHeight));
            const InputEventType type = down                         ? InputEventType::FingerDown
                                        : e.type == SDL_FINGERMOTION ? InputEventType::FingerMove
                                                                     : InputEventType::FingerUp;
            out.push_back(InputEvent::Finger(type, id, p));
            // The id is freed only once its release is queued; the next finger down may then reuse
            // it.
            if (e.type == SDL_FINGERUP) fingers_.erase(std::make_pair(e.tfinger.touchId, e.tfinger.fingerId));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int button = ControllerButtonFromSdl(e.cbutton.button);
            if (button < 0) break;
            // Asked for after the button check, so a button without a number does not use up a
            // device number.
            const int device = DeviceOf(e.cbutton.which);
            out.push_back(InputEvent::ControllerButton(device, button, e.type == SDL_CONTROLLERBUTTONDOWN));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = e.caxis.axis;
            if (axis < SDL_CONTROLLER_AXIS_LEFTX || axis > SDL_CONTROLLER_AXIS_TRIGGERRIGHT) break;
            const int device = DeviceOf(e.caxis.which);
            float value = StickValue(e.caxis.value);
            // SDL's stick y grows downward; negated, pushing up is positive.
            if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;
            const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            if (trigger) value = std::clamp(value, 0.0f, 1.0f);
            out.push_back(InputEvent::ControllerAxisValue(device, axis, value));
            if (trigger) {
                const int t = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
                // DeviceOf has already made this entry, so the reference is to the controller's
                // remembered trigger state.
                bool& held = devices_[e.caxis.which].triggerDown[t];
                const bool now = value >= kTriggerButtonThreshold;
                // Only crossing the threshold sends a button event; further motion on the same
                // side sends the axis value alone.
                if (now != held) {
                    held = now;
                    out.push_back(
                        InputEvent::ControllerButton(device, t == 0 ? kLeftTriggerButton : kRightTriggerButton, now));
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = devices_.find(e.cdevice.which);
            if (it == devices_.end()) break;  // never reported anything
            InputEvent r;
            r.type = InputEventType::ControllerRemoved;
            r.device = it->second.number;
            out.push_back(r);
            // Erased after its number has been copied into the event; the next new controller may
            // take that number.
            devices_.erase(it);
            break;
        }
        case SDL_WINDOWEVENT: {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputEvent f;
                f.type = InputEventType::FocusLost;
                out.push_back(f);
                // Input cancels every touch and releases every button: the
                // fingers' ids are free again and the triggers count as up.
                fingers_.clear();
                // No release events are sent for them. A trigger still held past the threshold
                // sends a fresh press with its next axis event, and controllers keep their
                // numbers.
                for (auto& [id, d] : devices_) d.triggerDown[0] = d.triggerDown[1] = false;
            }
            break;
        }
        default: break;
    }
    return out.size() > before;
}

}  // namespace engine
