#include "player/KeyMap.h"

#include <initializer_list>

using engine::KeyCode;
using K = GameBaseKey;
using A = GameAction;

const std::vector<KeyBinding>& KeyMap::DefaultKeyMap() {
    // Every base key has a row, so each on-screen button works; base keys that
    // stand only for a touch button carry KeyCode::None. Letter keys start on
    // their own letters; the AZERTY option later moves Q, A and W.
    //
    // One key, one action: the keyboard's arrow keys walk, through the
    // d-pad base keys, and flip the album's pages (walking is locked while
    // the album is open). The base keys UpArrow, DownArrow, LeftArrow and
    // RightArrow are on-screen buttons only: on the keyboard they would
    // also open and cancel pack openings while walking.
    //
    // A controller (SDL's game-controller layout, buttons numbered as the
    // engine does: A 0, B 1, X 2, Y 3, LB 4, RB 5, Back 6, Start 7, left
    // stick 8, right stick 9, d-pad up 11, down 12, left 13, right 14, LT 15,
    // RT 16) walks with its left stick and looks with its right stick (the
    // movement and look inputs read them); its buttons stand for keys:
    //   A use (left click)   X take (right click)   B back (Backspace)   Y E
    //   LB Q   RB F   LT C   RT remove label   left stick sprint (Shift)
    //   right stick next day (Enter)   Back phone (Tab)   Start pause (Escape)
    //   d-pad up jump / done (Space)   d-pad down album / rotate (R)
    // In the album, where none of LB, RB, LT, RT acts, they flip pages
    // (LB and RB one page, LT and RT ten).
    static const std::vector<KeyBinding> rows = {
        {K::LeftMouseClick, KeyCode::Mouse0},
        {K::LeftMouseClick, KeyCode::JoystickButton0},
        {K::LeftMouseHold, KeyCode::Mouse0},
        {K::LeftMouseHold, KeyCode::JoystickButton0},
        {K::RightMouseClick, KeyCode::Mouse1},
        {K::RightMouseClick, KeyCode::JoystickButton2},
        {K::RightMouseHold, KeyCode::Mouse1},
        {K::RightMouseHold, KeyCode::JoystickButton2},
        {K::MiddleMouseScroll, KeyCode::None},  // the wheel itself is read directly
        {K::MiddleMouseClick, KeyCode::Mouse2},
        {K::MiddleMouseHold, KeyCode::Mouse2},
        {K::F, KeyCode::F},
        {K::F, KeyCode::JoystickButton5},
        {K::R, KeyCode::R},
        {K::R, KeyCode::JoystickButton12},
        {K::Q, KeyCode::Q},
        {K::Q, KeyCode::JoystickButton4},
        {K::E, KeyCode::E},
        {K::E, KeyCode::JoystickButton3},
        {K::Escape, KeyCode::Escape},
        {K::Escape, KeyCode::JoystickButton7},
        {K::Enter, KeyCode::Return},
        {K::Enter, KeyCode::KeypadEnter},
        {K::Enter, KeyCode::JoystickButton9},
        {K::Spacebar, KeyCode::Space},
        {K::Spacebar, KeyCode::JoystickButton11},
        {K::A, KeyCode::A},
        {K::W, KeyCode::W},
        {K::S, KeyCode::S},
        {K::D, KeyCode::D},
        {K::Backspace, KeyCode::Backspace},
        {K::Backspace, KeyCode::JoystickButton1},
        {K::C, KeyCode::C},
        {K::C, KeyCode::JoystickButton15},
        {K::Tab, KeyCode::Tab},
        {K::Tab, KeyCode::JoystickButton6},
        {K::Shift, KeyCode::LeftShift},
        {K::Shift, KeyCode::RightShift},
        {K::Shift, KeyCode::JoystickButton8},
        {K::UpArrow, KeyCode::None},
        {K::DownArrow, KeyCode::None},
        {K::LeftArrow, KeyCode::None},
        {K::LeftArrow, KeyCode::JoystickButton4},
        {K::RightArrow, KeyCode::None},
        {K::RightArrow, KeyCode::JoystickButton5},
        {K::Take, KeyCode::None},
        {K::Close, KeyCode::None},
        {K::Box, KeyCode::None},
        {K::AddClick, KeyCode::None},
        {K::MinusClick, KeyCode::None},
        {K::LeftArrowQuick, KeyCode::None},
        {K::LeftArrowQuick, KeyCode::JoystickButton15},
        {K::RightArrowQuick, KeyCode::None},
        {K::RightArrowQuick, KeyCode::JoystickButton16},
        {K::JStick_R2, KeyCode::JoystickButton16},
        {K::JStick_DPad_L, KeyCode::LeftArrow},
        {K::JStick_DPad_R, KeyCode::RightArrow},
        {K::JStick_DPad_Up, KeyCode::UpArrow},
        {K::JStick_DPad_Down, KeyCode::DownArrow},
        {K::RotateL, KeyCode::None},
        {K::RotateR, KeyCode::None},
        {K::BoxUp, KeyCode::None},
        {K::Manage, KeyCode::None},
    };
    return rows;
}

namespace {

struct ActionRows {
    A action;
    const char* text;
    std::initializer_list<K> keys;
};

std::vector<InputHintEntry> BuildActionTable() {
    // The first base key of each action is its on-screen button where it has
    // one; the keys after it are the desktop keys (and the d-pad base keys
    // the keyboard's arrows sit on). Left and right mouse
    // buttons do the context actions of the aimed object; E opens and closes
    // what is held, R is the album and rotation, Q picks up and sets down,
    // F throws, C sells and manages, Tab is the phone, Enter the next day,
    // Backspace leaves or cancels, and Escape is the pause menu only.
    const ActionRows table[] = {
        {A::Interact, "Interact", {K::LeftMouseClick}},
        {A::Back, "Back", {K::Backspace}},
        {A::Cancel, "Cancel", {K::Backspace}},
        {A::PutItem, "Put item", {K::LeftMouseClick}},
        {A::TakeItem, "Take item", {K::RightMouseClick}},
        {A::PutCard, "Put card", {K::LeftMouseClick}},
        {A::TakeCard, "Take card", {K::RightMouseClick}},
        {A::TakeBox, "Take box", {K::LeftMouseClick}},
        {A::OpenBox, "Open box", {K::BoxUp, K::E}},
        {A::CloseBox, "Close box", {K::Box, K::E}},
        {A::OpenPhone, "Open phone", {K::Tab}},
        {A::ClosePhone, "Close phone", {K::Tab}},
        {A::Scroll, "Scroll", {K::MiddleMouseScroll}},
        {A::StartMoveObject, "Move object", {K::Q}},
        {A::PlaceMoveObject, "Place object", {K::LeftMouseClick}},
        {A::Throw, "Throw", {K::F}},
        {A::Rotate, "Rotate", {K::MiddleMouseScroll, K::R}},
        {A::OpenCardAlbum, "Open card album", {K::R}},
        {A::CloseCardAlbum, "Close card album", {K::Close, K::R}},
        {A::TakeAlbumCard, "Take album card", {K::Take, K::LeftMouseClick}},
        {A::FlipNextPage, "Next page", {K::RightArrow, K::JStick_DPad_R}},
        {A::FlipPreviousPage, "Previous page", {K::LeftArrow, K::JStick_DPad_L}},
        {A::FlipNextPage10, "Next 10 pages", {K::RightArrowQuick, K::UpArrow, K::JStick_DPad_Up}},
        {A::FlipPreviousPage10, "Previous 10 pages", {K::LeftArrowQuick, K::DownArrow, K::JStick_DPad_Down}},
        {A::GoNextDay, "Next day", {K::Enter}},
        {A::Jump, "Jump", {K::Spacebar}},
        {A::PauseGame, "Pause", {K::Escape}},
        {A::InitiateOpenPack, "Open pack", {K::DownArrow, K::E}},
        {A::CancelOpenPack, "Cancel opening", {K::UpArrow, K::Backspace}},
        {A::OpenPack, "Open pack", {K::Take, K::LeftMouseClick, K::Spacebar}},
        {A::BoxUpShelf, "Box up", {K::Box, K::E}},
        {A::StartCounter, "Start counter", {K::LeftMouseClick}},
        {A::ExitCounter, "Exit counter", {K::Close, K::Backspace}},
        {A::ScanCounter, "Scan", {K::LeftMouseClick}},
        {A::DoneCounter, "Done", {K::Spacebar}},
        {A::SortAlbum, "Sort album", {K::E}},
        {A::InteractLeft, "Interact", {K::LeftMouseClick}},
        {A::InteractRight, "Interact", {K::RightMouseClick}},
        {A::TrashDispose, "Dispose", {K::LeftMouseClick}},
        {A::BackF, "Back", {K::F}},
        {A::SetPrice, "Set price", {K::LeftMouseClick}},
        {A::AddChange, "Add change", {K::AddClick, K::LeftMouseClick}},
        {A::RemoveChange, "Remove change", {K::MinusClick, K::RightMouseClick}},
        {A::StoreBox, "Store box", {K::LeftMouseClick}},
        {A::MoveForward, "Move forward", {K::W}},
        {A::MoveBackward, "Move backward", {K::S}},
        {A::MoveLeft, "Move left", {K::A}},
        {A::MoveRight, "Move right", {K::D}},
        {A::LookAround, "Look around", {K::MiddleMouseHold}},
        {A::InitiateSpray, "Spray", {K::BoxUp, K::E}},
        {A::CancelSpray, "Stop spraying", {K::Box, K::E}},
        {A::Spray, "Spray", {K::LeftMouseClick, K::LeftMouseHold}},
        {A::ManageEvent, "Manage event", {K::LeftMouseClick}},
        {A::Sprint, "Sprint", {K::Shift}},
        {A::MoveForwardAlt, "Move forward", {K::JStick_DPad_Up}},
        {A::MoveBackwardAlt, "Move backward", {K::JStick_DPad_Down}},
        {A::MoveLeftAlt, "Move left", {K::JStick_DPad_L}},
        {A::MoveRightAlt, "Move right", {K::JStick_DPad_R}},
        {A::PlaceBox, "Place box", {K::Q}},
        {A::MenuConfirm, "Confirm", {K::Enter}},
        {A::MenuBack, "Back", {K::Backspace}},
        {A::RotateB, "Rotate", {K::RotateL}},
        {A::RemoveLabel, "Remove label", {K::JStick_R2}},
        {A::Refill, "Refill", {K::LeftMouseClick}},
        {A::TurnOn, "Turn on", {K::LeftMouseClick}},
        {A::TurnOff, "Turn off", {K::LeftMouseClick}},
        {A::OpenCardBox, "Open card box", {K::BoxUp, K::E}},
        {A::ViewAlbumCard, "View card", {K::LeftMouseClick}},
        {A::SellBoxedUpShelf, "Sell", {K::C}},
        {A::Manage, "Manage", {K::Manage, K::C}},
    };
    std::vector<InputHintEntry> rows;
    for (const ActionRows& a : table)
        for (K key : a.keys) rows.push_back({a.text, a.action, key});
    return rows;
}

}  // namespace

const std::vector<InputHintEntry>& KeyMap::DefaultActionTable() {
    static const std::vector<InputHintEntry> rows = BuildActionTable();
    return rows;
}
