/*
 * Turns the events of a frame into state that the Input getters read until the next frame.
 * ProcessFrame clears the one-frame marks, applies the events carried over, then the new ones,
 * rebuilds the touch list and smooths the key axes. Mouse buttons, controller buttons and the
 * finger that stands in for the mouse all end in ApplyKey, so they obey one rule: a key or finger
 * changes phase once per frame at most, and what comes too soon waits. The state sits in one
 * object behind S(), which Reset replaces whole.
 */
#include "engine/input/Input.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Events that could not be applied in their frame wait here; a frame applies
// them before its new events. Never more than this many wait.
constexpr size_t kMaxCarried = 1024;
constexpr int kControllerAxes = 6;

// held lasts across frames; down, up and changed are cleared at the start of ProcessFrame, so they
// hold for the one frame of the change.
struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool changed = false;  // changed state in this frame
};

struct TouchRecord {
    Touch touch;
    bool changed = false;  // began or ended in this frame
};

// value is the smoothed position of a Keys axis; other axes leave it at 0 and are computed from
// the device state when asked.
struct AxisRecord {
    InputAxis settings;
    float value = 0.0f;
};

// A channel changes phase at most once per frame: a key, or a finger.
using Channel = std::pair<int, int>;
// The first number keeps the two kinds apart, so finger 5 and key code 5 do not block each other.
Channel KeyChannel(KeyCode k) { return {0, static_cast<int>(k)}; }
Channel FingerChannel(int id) { return {1, id}; }

std::vector<AxisRecord> DefaultAxes() {
    std::vector<AxisRecord> axes;
    auto keys = [&](const char* name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
        AxisRecord r;
        r.settings.name = name;
        r.settings.type = InputAxisType::Keys;
        r.settings.negative = neg;
        r.settings.positive = pos;
        r.settings.altNegative = altNeg;
        r.settings.altPositive = altPos;
        axes.push_back(r);
    };
    // Gravity and snap play no part for these axes, since SmoothAxes skips them. A sensitivity of
    // 0.1 makes a mouse movement of 20 read as 2.
    auto other = [&](const char* name, InputAxisType type, float sensitivity, int joystickAxis) {
        AxisRecord r;
        r.settings.name = name;
        r.settings.type = type;
        r.settings.sensitivity = sensitivity;
        r.settings.gravity = 0.0f;
        r.settings.snap = false;
        r.settings.dead = type == InputAxisType::JoystickAxis ? 0.001f : 0.0f;
        r.settings.joystickAxis = joystickAxis;
        axes.push_back(r);
    };
    keys("Horizontal", KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow);
    keys("Vertical", KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow);
    other("Mouse X", InputAxisType::MouseX, 0.1f, 0);
    other("Mouse Y", InputAxisType::MouseY, 0.1f, 0);
    other("Mouse ScrollWheel", InputAxisType::ScrollWheel, 0.1f, 0);
    other("Joystick X", InputAxisType::JoystickAxis, 1.0f, 0);
    other("Joystick Y", InputAxisType::JoystickAxis, 1.0f, 1);
    other("Right Stick X", InputAxisType::JoystickAxis, 1.0f, 2);
    other("Right Stick Y", InputAxisType::JoystickAxis, 1.0f, 3);
    return axes;
}

struct State {
    std::array<KeyState, kKeyCodeCount> keys{};
    bool anyDown = false;

    Vector2 mousePos{0.0f, 0.0f};
    Vector2 mouseDelta{0.0f, 0.0f};
    Vector2 scroll{0.0f, 0.0f};
    bool mouseFromTouch = false;
    bool mousePresent = true;
    bool touchSupported = false;
    bool simulateMouse = true;
    // The finger that drives the mouse position and Mouse0; empty while no finger does.
    std::optional<int> primaryFinger;

    std::vector<TouchRecord> touchRecords;
    std::vector<Touch> touches;  // the public view, rebuilt each frame

    // Kept per device because several controllers share one set of joystick keys; see
    // ApplyControllerButton.
    std::map<int, std::array<bool, kJoystickButtonCount>> controllerButtons;
    std::map<int, std::array<float, kControllerAxes>> controllerAxes;

    std::string inputString;
    InputDevice deviceUsed = InputDevice::None;
    std::vector<InputEvent> carried;
    // Channels with an event waiting. Later events of such a channel wait too, or they would
    // overtake it.
    std::set<Channel> blocked;

    std::vector<AxisRecord> axes = DefaultAxes();
    std::map<std::string, float> overrides;
    std::set<std::string> warnedAxes;
};

// Built on first use, so code that runs during static initialisation can reach it whatever the
// file order.
State& S() {
    static State state;
    return state;
}

const bool g_registered = StaticReset::Register([] { Input::Reset(); });

bool IsBlocked(const Channel& c) { return S().blocked.count(c) > 0; }

void Carry(const InputEvent& e, const Channel& c) {
    State& s = S();
    s.blocked.insert(c);
    // When the queue is full the event is dropped, but its channel stays blocked for the frame.
    if (s.carried.size() < kMaxCarried) s.carried.push_back(e);
}

void AddEditingText(KeyCode k) {
    if (k == KeyCode::Backspace)
        S().inputString += '\b';
    else if (k == KeyCode::Return || k == KeyCode::KeypadEnter)
        S().inputString += '\n';
}

// The state machine of one key.
void ApplyKey(KeyCode k, bool pressed) {
    const int i = static_cast<int>(k);
    if (i <= 0 || i >= kKeyCodeCount) return;
    const Channel c = KeyChannel(k);
    // Whatever caused the change, it waits as a plain key event, so the replay does not touch
    // button or finger records again.
    const InputEvent asKey = InputEvent::Key(k, pressed);
    // Must come before the test for an unchanged state. Take press, release, press in one frame:
    // the first press applies, the release waits, and the second press would look like a repeat
    // and be lost, leaving the key up. Blocked, it waits as well, and the three changes land in
    // three frames.
    if (IsBlocked(c)) {
        Carry(asKey, c);
        return;
    }
    KeyState& ks = S().keys[i];
    if (ks.held == pressed) return;  // auto-repeat: only its editing text counts
    if (ks.changed) {
        Carry(asKey, c);
        return;
    }
    ks.held = pressed;
    ks.down = pressed;
    ks.up = !pressed;
    ks.changed = true;
    if (pressed) S().anyDown = true;
}

TouchRecord* FindTouch(int id) {
    for (auto& r : S().touchRecords)
        if (r.touch.fingerId == id) return &r;
    return nullptr;
}

bool IsActive(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

void MoveTouch(TouchRecord& r, Vector2 pos) {
    State& s = S();
    const Vector2 d = pos - r.touch.position;
    // Adds up, so several moves in one frame report their total.
    r.touch.deltaPosition += d;
    r.touch.position = pos;
    // A touch that lands and moves in the same frame must still report Began.
    if (r.touch.phase != TouchPhase::Began && (d.x != 0.0f || d.y != 0.0f)) r.touch.phase = TouchPhase::Moved;
    if (s.primaryFinger && *s.primaryFinger == r.touch.fingerId) {
        s.mousePos = pos;
        s.mouseDelta += d;
        s.mouseFromTouch = true;
    }
}

void ApplyFinger(const InputEvent& e) {
    State& s = S();
    const int id = e.index;
    const Channel c = FingerChannel(id);
    if (IsBlocked(c)) {
        Carry(e, c);
        return;
    }
    TouchRecord* r = FindTouch(id);
    switch (e.type) {
        case InputEventType::FingerDown:
            // A second down for a finger already on the screen counts as a move.
            if (r && IsActive(r->touch)) {
                MoveTouch(*r, e.position);
                return;
            }
            if (r) {  // the same finger ended in this frame: begin next frame
                Carry(e, c);
                return;
            }
            {
                TouchRecord fresh;
                fresh.touch.fingerId = id;
                fresh.touch.position = e.position;
                fresh.touch.phase = TouchPhase::Began;
                fresh.changed = true;
                s.touchRecords.push_back(fresh);
            }
            if (s.simulateMouse && !s.primaryFinger) {
                // Only a finger landing alone becomes primary. If fingers 1 and 2 are down, 1
                // lifts and 3 lands, 2 is still active, so no finger drives the mouse until all
                // have lifted and a new one lands.
                bool othersDown = false;
                for (auto& o : s.touchRecords)
                    if (o.touch.fingerId != id && IsActive(o.touch)) othersDown = true;
                if (!othersDown) {
                    s.primaryFinger = id;
                    // The jump is measured from the old position, so this must precede the
                    // assignment.
                    s.mouseDelta += e.position - s.mousePos;
                    s.mousePos = e.position;
                    s.mouseFromTouch = true;
                    ApplyKey(KeyCode::Mouse0, true);
                }
            }
            return;
        case InputEventType::FingerMove:
            if (r && IsActive(r->touch)) MoveTouch(*r, e.position);
            return;
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel: {
            if (!r || !IsActive(r->touch)) return;
            // An active record with changed set can only have begun in this frame. A quick tap
            // thus shows Began in one frame and Ended in the next.
            if (r->changed) {  // went down in this frame: end next frame
                Carry(e, c);
                return;
            }
            // A cancel keeps the last known position; those made for FocusLost carry none.
            if (e.type == InputEventType::FingerUp) MoveTouch(*r, e.position);
            r->touch.phase = e.type == InputEventType::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            r->changed = true;
            if (s.primaryFinger && *s.primaryFinger == id) {
                s.primaryFinger.reset();
                s.mouseFromTouch = true;
                ApplyKey(KeyCode::Mouse0, false);
            }
            return;
        }
        default: return;
    }
}

void ApplyControllerButton(int device, int button, bool pressed) {
    if (button < 0 || button >= kJoystickButtonCount) return;
    State& s = S();
    auto& bits = s.controllerButtons[device];
    bits[button] = pressed;
    bool any = false;
    // The key is held while at least one controller holds the button: if two hold it and one lets
    // go, any stays true and ApplyKey sees no change.
    for (auto& [dev, b] : s.controllerButtons) any = any || b[button];
    ApplyKey(JoystickButtonKey(button), any);
}

// The device an event shows the player using, None for an event that is no use.
InputDevice DeviceOf(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
            return e.key >= KeyCode::JoystickButton0 ? InputDevice::Controller : InputDevice::KeyboardMouse;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseWheel: return InputDevice::KeyboardMouse;
        case InputEventType::MouseMotion:
            return e.delta.x != 0.0f || e.delta.y != 0.0f ? InputDevice::KeyboardMouse : InputDevice::None;
        case InputEventType::FingerDown: return InputDevice::Touch;
        case InputEventType::ControllerButtonDown: return InputDevice::Controller;
        case InputEventType::ControllerAxis:
            return std::fabs(e.value) >= kControllerUseThreshold ? InputDevice::Controller : InputDevice::None;
        default: return InputDevice::None;
    }
}

// replayed: a key change carried over from an earlier frame, whose editing
// text went into that frame's input string already.
void Apply(const InputEvent& e, bool replayed) {
    State& s = S();
    if (const InputDevice d = DeviceOf(e); d != InputDevice::None) s.deviceUsed = d;
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            // Editing keys join the typed text in the order they came, even
            // when the key's own change waits for a later frame: a quick
            // backspace must not land after the letters typed behind it.
            if (e.type == InputEventType::KeyDown && !replayed) AddEditingText(e.key);
            ApplyKey(e.key, e.type == InputEventType::KeyDown);
            break;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            if (e.index < 0 || e.index >= kMouseButtonCount) break;
            s.mouseFromTouch = false;
            ApplyKey(MouseButtonKey(e.index), e.type == InputEventType::MouseButtonDown);
            break;
        case InputEventType::MouseMotion:
            s.mousePos = e.position;
            s.mouseDelta += e.delta;
            s.mouseFromTouch = false;
            break;
        case InputEventType::MouseWheel: s.scroll += e.delta; break;
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel: ApplyFinger(e); break;
        case InputEventType::Text: s.inputString += e.text; break;
        case InputEventType::ControllerButtonDown:
        case InputEventType::ControllerButtonUp:
            ApplyControllerButton(e.device, e.index, e.type == InputEventType::ControllerButtonDown);
            break;
        case InputEventType::ControllerAxis:
            if (e.index >= 0 && e.index < kControllerAxes) {
                auto it = s.controllerAxes.try_emplace(e.device).first;  // new devices start at 0
                it->second[e.index] = Clamp(e.value, -1.0f, 1.0f);
            }
            break;
        case InputEventType::ControllerRemoved: {
            if (auto it = s.controllerButtons.find(e.device); it != s.controllerButtons.end()) {
                auto held = it->second;
                // Released through ApplyControllerButton so a button also held on another
                // controller keeps its key. The record must go afterwards, since that call would
                // create it anew.
                for (int b = 0; b < kJoystickButtonCount; ++b)
                    if (held[b]) ApplyControllerButton(e.device, b, false);
                s.controllerButtons.erase(e.device);
            }
            s.controllerAxes.erase(e.device);
            break;
        }
        case InputEventType::FocusLost: {
            // Releases all held keys, whichever device pressed them; one that went down in this
            // frame is released in the next.
            for (int i = 1; i < kKeyCodeCount; ++i)
                if (s.keys[i].held) ApplyKey(static_cast<KeyCode>(i), false);
            // Left set, these bits would keep a key held the next time another controller released
            // it.
            for (auto& [dev, bits] : s.controllerButtons) bits.fill(false);
            std::vector<int> fingers;
            for (auto& r : s.touchRecords)
                if (IsActive(r.touch)) fingers.push_back(r.touch.fingerId);
            for (int id : fingers) {
                InputEvent cancel;
                cancel.type = InputEventType::FingerCancel;
                cancel.index = id;
                ApplyFinger(cancel);
            }
            break;
        }
        case InputEventType::AxisOverride: s.overrides[e.text] = e.value; break;
        case InputEventType::AxisOverrideClear: s.overrides.erase(e.text); break;
    }
}

AxisRecord* FindAxisRecord(const std::string& name) {
    for (auto& a : S().axes)
        if (a.settings.name == name) return &a;
    return nullptr;
}

float KeysRaw(const InputAxis& a) {
    const bool pos = Input::GetKey(a.positive) || Input::GetKey(a.altPositive);
    const bool neg = Input::GetKey(a.negative) || Input::GetKey(a.altNegative);
    return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

// Values at or beyond the limit pass unscaled, so the result jumps from 0 to the limit.
float Dead(float v, float dead) { return std::fabs(v) < dead ? 0.0f : v; }

// Value of a non-key axis (the same raw and smoothed).
float DeviceValue(const InputAxis& a) {
    const State& s = S();
    switch (a.type) {
        case InputAxisType::MouseX: return s.mouseDelta.x * a.sensitivity;
        case InputAxisType::MouseY: return s.mouseDelta.y * a.sensitivity;
        case InputAxisType::ScrollWheel: return s.scroll.y * a.sensitivity;
        case InputAxisType::JoystickAxis: {
            if (s.controllerAxes.empty() || a.joystickAxis < 0 || a.joystickAxis >= kControllerAxes) return 0.0f;
            // begin() is the controller with the lowest device number; the others are not read.
            // Sensitivity applies before the dead zone.
            return Dead(s.controllerAxes.begin()->second[a.joystickAxis] * a.sensitivity, a.dead);
        }
        case InputAxisType::Keys: break;
    }
    return 0.0f;
}

void SmoothAxes(float dt) {
    for (auto& rec : S().axes) {
        const InputAxis& a = rec.settings;
        if (a.type != InputAxisType::Keys) continue;
        const float target = KeysRaw(a);
        if (target != 0.0f) {
            // With snap, a value of -0.5 drops to 0 at once when the positive key is held, rather
            // than travelling back through the negative range.
            if (a.snap && rec.value * target < 0.0f) rec.value = 0.0f;
            // Held keys move the value by sensitivity * dt: 3 and a dt of 0.1 give a step of 0.3.
            // Once released, gravity sets the step.
            rec.value = MoveTowards(rec.value, target, a.sensitivity * dt);
        } else {
            rec.value = MoveTowards(rec.value, 0.0f, a.gravity * dt);
        }
    }
}

const KeyState& Key(KeyCode k) {
    static const KeyState none{};
    const int i = static_cast<int>(k);
    // Codes out of range read as a key never touched, so the getters need no checks.
    if (i <= 0 || i >= kKeyCodeCount) return none;
    return S().keys[i];
}

bool LookupAxis(const std::string& name, AxisRecord*& rec, float& overrideValue, bool& overridden) {
    State& s = S();
    // An override wins and works for names with no axis at all. rec is not set on this path, so
    // callers must test overridden before using it.
    if (auto it = s.overrides.find(name); it != s.overrides.end()) {
        overridden = true;
        overrideValue = it->second;
        return true;
    }
    overridden = false;
    rec = FindAxisRecord(name);
    if (!rec) {
        // insert reports true only for a new name, so a query repeated every frame logs one error.
        if (s.warnedAxes.insert(name).second) Log::Errorf("Input axis '{}' is not set up", name);
        return false;
    }
    return true;
}

}  // namespace

// --- keys ----------------------------------------------------------------------

bool Input::GetKey(KeyCode key) { return Key(key).held; }
bool Input::GetKeyDown(KeyCode key) { return Key(key).down; }
bool Input::GetKeyUp(KeyCode key) { return Key(key).up; }

bool Input::GetMouseButton(int button) {
    // The range test comes first so that a bad button number is never mapped to a key.
    return button >= 0 && button < kMouseButtonCount && GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtonCount && GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtonCount && GetKeyUp(MouseButtonKey(button));
}

bool Input::anyKey() {
    // Covers mouse and joystick buttons too, as they share the key table.
    for (const auto& k : S().keys)
        if (k.held) return true;
    return false;
}
bool Input::anyKeyDown() { return S().anyDown; }

// --- axes ------------------------------------------------------------------------

float Input::GetAxis(const std::string& name) {
    AxisRecord* rec = nullptr;
    float ov = 0.0f;
    bool overridden = false;
    if (!LookupAxis(name, rec, ov, overridden)) return 0.0f;
    if (overridden) return ov;
    if (rec->settings.type == InputAxisType::Keys) return Dead(rec->value, rec->settings.dead);
    return DeviceValue(rec->settings);
}

float Input::GetAxisRaw(const std::string& name) {
    AxisRecord* rec = nullptr;
    float ov = 0.0f;
    bool overridden = false;
    if (!LookupAxis(name, rec, ov, overridden)) return 0.0f;
    if (overridden) return ov;
    // Skips the smoothing: a key axis reads -1, 0 or 1 at once.
    if (rec->settings.type == InputAxisType::Keys) return KeysRaw(rec->settings);
    return DeviceValue(rec->settings);
}

void Input::SetAxis(const InputAxis& axis) {
    if (AxisRecord* rec = FindAxisRecord(axis.name)) {
        rec->settings = axis;
        // The smoothed value belonged to the old settings, so the axis restarts from 0.
        rec->value = 0.0f;
        return;
    }
    AxisRecord rec;
    rec.settings = axis;
    S().axes.push_back(rec);
}

const InputAxis* Input::FindAxis(const std::string& name) {
    AxisRecord* rec = FindAxisRecord(name);
    // Points into the axis list; adding an axis with SetAxis or a Reset can invalidate it.
    return rec ? &rec->settings : nullptr;
}

// --- mouse, touches, text --------------------------------------------------------

Vector3 Input::mousePosition() { return Vector3(S().mousePos, 0.0f); }
Vector2 Input::mouseDelta() { return S().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }
bool Input::mouseFromTouch() { return S().mouseFromTouch; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[index];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::touchSupported() { return S().touchSupported; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
// Read when a finger lands; one already driving the mouse goes on until it lifts.
void Input::set_simulateMouseWithTouches(bool value) { S().simulateMouse = value; }

const std::string& Input::inputString() { return S().inputString; }

InputDevice Input::deviceUsed() { return S().deviceUsed; }

// --- sampling --------------------------------------------------------------------

void Input::ProcessFrame(const std::vector<InputEvent>& events, float unscaledDeltaTime) {
    State& s = S();
    for (auto& k : s.keys) k.down = k.up = k.changed = false;
    s.anyDown = false;
    s.mouseDelta = Vector2(0.0f);
    s.scroll = Vector2(0.0f);
    s.inputString.clear();
    s.deviceUsed = InputDevice::None;
    // Ended touches stay visible for one whole frame and go here. This must precede the loop
    // below, which would make them Stationary and so active again.
    std::erase_if(s.touchRecords, [](const TouchRecord& r) { return !IsActive(r.touch); });
    for (auto& r : s.touchRecords) {
        r.changed = false;
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = Vector2(0.0f);
    }

    std::vector<InputEvent> pending;
    // Apply may carry events again, so the waiting ones are moved out before the loop; adding to
    // the vector being walked would break the iteration.
    pending.swap(s.carried);
    s.blocked.clear();
    // Older events go first to keep each channel's order; one that still cannot apply blocks the
    // newer ones behind it.
    for (const auto& e : pending) Apply(e, true);
    for (const auto& e : events) Apply(e, false);

    s.touches.clear();
    for (const auto& r : s.touchRecords) s.touches.push_back(r.touch);
    // Runs last so keys pressed in this frame already count.
    SmoothAxes(unscaledDeltaTime);
}

void Input::SetDeviceInfo(bool mousePresent, bool touchSupported) {
    S().mousePresent = mousePresent;
    S().touchSupported = touchSupported;
}

void Input::Reset() {
    (void)g_registered;
    // Brings back the default axes and drops overrides, waiting events and the values from
    // SetDeviceInfo.
    S() = State{};
    Cursor::lockState_ = CursorLockMode::None;
    Cursor::visible_ = true;
}

}  // namespace engine
