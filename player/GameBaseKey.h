#pragma once
// The base keys the game actions bind to. The name of each value is also the
// name of the on-screen touch button that stands for it ("LeftMouseClick").
#include <string_view>

enum class GameBaseKey : int {
    None = 0,
    LeftMouseClick = 1,
    LeftMouseHold = 2,
    RightMouseClick = 3,
    RightMouseHold = 4,
    MiddleMouseScroll = 5,
    MiddleMouseClick = 6,
    MiddleMouseHold = 7,
    F = 8,
    R = 9,
    Q = 10,
    E = 11,
    Escape = 12,
    Enter = 13,
    Spacebar = 14,
    A = 15,
    W = 16,
    S = 17,
    D = 18,
    Backspace = 19,
    C = 20,
    Tab = 21,
    Shift = 22,
    UpArrow = 23,
    DownArrow = 24,
    LeftArrow = 25,
    RightArrow = 26,
    Take = 27,
    Close = 28,
    Box = 29,
    AddClick = 30,
    MinusClick = 31,
    LeftArrowQuick = 32,
    RightArrowQuick = 33,
    JStick_R2 = 34,
    JStick_DPad_L = 35,
    JStick_DPad_R = 36,
    JStick_DPad_Up = 37,
    JStick_DPad_Down = 38,
    RotateL = 39,
    RotateR = 40,
    BoxUp = 41,
    Manage = 42,
};

inline constexpr int kGameBaseKeyCount = 43;

// The value's name as written above ("LeftMouseClick"); empty for a value outside the list.
constexpr std::string_view GameBaseKeyName(GameBaseKey value) {
    constexpr std::string_view names[] = {
        "None", "LeftMouseClick", "LeftMouseHold", "RightMouseClick", "RightMouseHold", "MiddleMouseScroll",
        "MiddleMouseClick", "MiddleMouseHold", "F", "R", "Q", "E", "Escape", "Enter", "Spacebar", "A", "W",
        "S", "D", "Backspace", "C", "Tab", "Shift", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Take",
        "Close", "Box", "AddClick", "MinusClick", "LeftArrowQuick", "RightArrowQuick", "JStick_R2",
        "JStick_DPad_L", "JStick_DPad_R", "JStick_DPad_Up", "JStick_DPad_Down", "RotateL", "RotateR", "BoxUp",
        "Manage",
    };
    const int i = static_cast<int>(value);
    return i >= 0 && i < kGameBaseKeyCount ? names[i] : std::string_view();
}
