// SDL events -> raw input events, with SDL_Event values built by hand.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/backend/SdlInputMapping.h"

using namespace engine;

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Axis(SDL_JoystickID which, Uint8 axis, Sint16 value) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event Button(Uint32 type, SDL_JoystickID which, Uint8 button) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.cbutton.which = which;
    e.cbutton.button = button;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

std::vector<InputEvent> Map(SdlEventMapper& m, const SDL_Event& e) {
    std::vector<InputEvent> out;
    m.Map(e, out);
    return out;
}

}  // namespace

TEST(SdlKeyMapping, LayoutCharactersAndSpecialKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        // Printable keys are named by the character the layout produces: on
        // AZERTY the key SDL reports as 'a' (scancode Q) is KeyCode::A.
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {'A', KeyCode::A},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_AMPERSAND, KeyCode::Ampersand},  // AZERTY's unshifted 1 key
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        // Keys without a code, and non-ASCII layout characters ('é').
        {SDLK_MUTE, KeyCode::None},
        {0xE9, KeyCode::None},
        {SDLK_UNKNOWN, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.key) << "SDL key " << c.sdl;
}

TEST(SdlKeyMapping, KeyEventsRepeatsAndUnknownKeys) {
    SdlEventMapper m;
    auto down = Map(m, KeyEvent(SDL_KEYDOWN, SDLK_e));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEventType::KeyDown);
    EXPECT_EQ(down[0].key, KeyCode::E);
    // An auto-repeat is another KeyDown (Input ignores it for the key state).
    auto repeat = Map(m, KeyEvent(SDL_KEYDOWN, SDLK_e, 1));
    ASSERT_EQ(repeat.size(), 1u);
    EXPECT_EQ(repeat[0].type, InputEventType::KeyDown);
    auto up = Map(m, KeyEvent(SDL_KEYUP, SDLK_e));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEventType::KeyUp);
    EXPECT_TRUE(Map(m, KeyEvent(SDL_KEYDOWN, SDLK_MUTE)).empty());
}

TEST(SdlMouseMapping, ButtonsPositionsAndScaling) {
    SdlEventMapper m;
    // A 2x density window: 640 x 360 points, 1280 x 720 pixels.
    m.SetSurface({640, 360, 1280, 720});
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), 3);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X2), 4);
    EXPECT_EQ(MouseButtonFromSdl(7), 6);
    EXPECT_EQ(MouseButtonFromSdl(8), -1);

    // The press lands where it happened: a move there, then the button.
    auto press = Map(m, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 60));
    ASSERT_EQ(press.size(), 2u);
    EXPECT_EQ(press[0].type, InputEventType::MouseMotion);
    EXPECT_EQ(press[0].position, Vector2(200, 720 - 120));
    EXPECT_EQ(press[1].type, InputEventType::MouseButtonDown);
    EXPECT_EQ(press[1].index, 1);

    // Motion: y flips to up, deltas scale with the density.
    auto move = Map(m, Motion(0, 0, 3, 4));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].position, Vector2(0, 720));  // the window's top-left corner
    EXPECT_EQ(move[0].delta, Vector2(6, -8));

    // Mouse events SDL made up from touches are left out.
    EXPECT_TRUE(Map(m, Motion(10, 10, 1, 1, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(Map(m, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)).empty());
}

TEST(SdlMouseMapping, WheelDirectionAndPrecision) {
    SdlEventMapper m;
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.preciseY = 0.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    auto a = Map(m, e);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].type, InputEventType::MouseWheel);
    EXPECT_EQ(a[0].delta, Vector2(0, 0.5f));
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(Map(m, e)[0].delta, Vector2(0, -0.5f));
    // Without precise values the whole steps count.
    e.wheel.preciseY = 0.0f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.x = -2;
    EXPECT_EQ(Map(m, e)[0].delta, Vector2(-2, 1));
}

TEST(SdlTouchMapping, FingerIdsArePixelsAndReused) {
    SdlEventMapper m;
    m.SetSurface({800, 600, 800, 600});
    auto a = Map(m, Finger(SDL_FINGERDOWN, 7, 1001, 0.25f, 0.25f));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].type, InputEventType::FingerDown);
    EXPECT_EQ(a[0].index, 0);
    EXPECT_EQ(a[0].position, Vector2(200, 450));
    auto b = Map(m, Finger(SDL_FINGERDOWN, 7, 555, 1.0f, 1.0f));
    EXPECT_EQ(b[0].index, 1);
    EXPECT_EQ(b[0].position, Vector2(800, 0));
    auto moveA = Map(m, Finger(SDL_FINGERMOTION, 7, 1001, 0.5f, 0.5f));
    ASSERT_EQ(moveA.size(), 1u);
    EXPECT_EQ(moveA[0].type, InputEventType::FingerMove);
    EXPECT_EQ(moveA[0].index, 0);
    auto upA = Map(m, Finger(SDL_FINGERUP, 7, 1001, 0.5f, 0.5f));
    EXPECT_EQ(upA[0].type, InputEventType::FingerUp);
    EXPECT_EQ(m.fingersDown(), 1);
    // The freed id is the lowest free one again.
    EXPECT_EQ(Map(m, Finger(SDL_FINGERDOWN, 7, 9, 0.1f, 0.1f))[0].index, 0);
    // A finger never seen going down, and touches made up from the mouse.
    EXPECT_TRUE(Map(m, Finger(SDL_FINGERMOTION, 7, 4242, 0.5f, 0.5f)).empty());
    EXPECT_TRUE(Map(m, Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5f, 0.5f)).empty());
    // Focus loss cancels every touch (Input does); the ids are free again.
    auto lost = Map(m, Window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].type, InputEventType::FocusLost);
    EXPECT_EQ(m.fingersDown(), 0);
    EXPECT_TRUE(Map(m, Window(SDL_WINDOWEVENT_FOCUS_GAINED)).empty());
}

TEST(SdlControllerMapping, ButtonsAxesTriggersAndDevices) {
    struct Case {
        int sdl;
        int button;
    };
    const Case buttons[] = {{SDL_CONTROLLER_BUTTON_A, 0},         {SDL_CONTROLLER_BUTTON_B, 1},
                            {SDL_CONTROLLER_BUTTON_Y, 3},         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
                            {SDL_CONTROLLER_BUTTON_START, 7},     {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14},
                            {SDL_CONTROLLER_BUTTON_TOUCHPAD, 18}, {SDL_CONTROLLER_BUTTON_PADDLE1, -1}};
    for (const Case& c : buttons) EXPECT_EQ(ControllerButtonFromSdl(c.sdl), c.button) << c.sdl;

    SdlEventMapper m;
    // Instance ids become small device numbers in order of appearance.
    auto b = Map(m, Button(SDL_CONTROLLERBUTTONDOWN, 42, SDL_CONTROLLER_BUTTON_X));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].type, InputEventType::ControllerButtonDown);
    EXPECT_EQ(b[0].device, 0);
    EXPECT_EQ(b[0].index, 2);
    EXPECT_EQ(Map(m, Button(SDL_CONTROLLERBUTTONUP, 42, SDL_CONTROLLER_BUTTON_X))[0].type,
              InputEventType::ControllerButtonUp);
    EXPECT_EQ(Map(m, Button(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A))[0].device, 1);

    // Sticks: y turns to positive up; full deflection is exactly +-1.
    auto lx = Map(m, Axis(42, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    ASSERT_EQ(lx.size(), 1u);
    EXPECT_EQ(lx[0].type, InputEventType::ControllerAxis);
    EXPECT_EQ(lx[0].index, 0);
    EXPECT_FLOAT_EQ(lx[0].value, 1.0f);
    auto ly = Map(m, Axis(42, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    EXPECT_EQ(ly[0].index, 1);
    EXPECT_FLOAT_EQ(ly[0].value, 1.0f);  // pushed up

    // Triggers: the axis in [0, 1], and a button edge each time the
    // threshold is crossed (not while it stays on one side).
    auto t1 = Map(m, Axis(42, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000));
    ASSERT_EQ(t1.size(), 1u);
    EXPECT_EQ(t1[0].index, 5);
    auto t2 = Map(m, Axis(42, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000));
    ASSERT_EQ(t2.size(), 2u);
    EXPECT_EQ(t2[1].type, InputEventType::ControllerButtonDown);
    EXPECT_EQ(t2[1].index, kRightTriggerButton);
    EXPECT_EQ(t2[1].device, 0);
    EXPECT_EQ(Map(m, Axis(42, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000)).size(), 1u);
    auto t3 = Map(m, Axis(42, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 100));
    ASSERT_EQ(t3.size(), 2u);
    EXPECT_EQ(t3[1].type, InputEventType::ControllerButtonUp);
    auto lt = Map(m, Axis(42, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    ASSERT_EQ(lt.size(), 2u);
    EXPECT_EQ(lt[1].index, kLeftTriggerButton);

    // Removal reports the device and frees its number.
    SDL_Event removed;
    std::memset(&removed, 0, sizeof(removed));
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 42;
    auto r = Map(m, removed);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, InputEventType::ControllerRemoved);
    EXPECT_EQ(r[0].device, 0);
    EXPECT_EQ(m.controllerCount(), 1);
    EXPECT_TRUE(Map(m, removed).empty());  // already gone
    EXPECT_EQ(Map(m, Button(SDL_CONTROLLERBUTTONDOWN, 99, SDL_CONTROLLER_BUTTON_A))[0].device, 0);
}

TEST(SdlControllerMapping, FocusLossReleasesTriggerButtons) {
    SdlEventMapper m;
    ASSERT_EQ(Map(m, Axis(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000)).size(), 2u);
    Map(m, Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Input released the button; a trigger still held presses it again.
    auto again = Map(m, Axis(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 31000));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].type, InputEventType::ControllerButtonDown);
}

TEST(SdlTextMapping, TypedTextIsPassedOnAsUtf8) {
    SdlEventMapper m;
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xC3\xA9t\xC3\xA9");  // "été"
    auto t = Map(m, e);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].type, InputEventType::Text);
    EXPECT_EQ(t[0].text, "\xC3\xA9t\xC3\xA9");
    // A buffer filled to the end without a terminator is read to its end only.
    std::memset(e.text.text, 'x', sizeof(e.text.text));
    EXPECT_EQ(Map(m, e)[0].text.size(), sizeof(e.text.text));
    e.text.text[0] = '\0';
    EXPECT_TRUE(Map(m, e).empty());
}
