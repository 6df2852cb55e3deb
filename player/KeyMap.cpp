#include "player/KeyMap.h"

#include <initializer_list>

using engine::KeyCode;
using K = GameBaseKey;
using A = GameAction;

const std::vector<KeyBinding>& KeyMap::DefaultKeyMap() {
    // Every base key has a row, so each on-screen button works; base keys that
    // stand only for a touch button carry KeyCode::None. Letter keys start on
    // their own letters; the AZERTY option later moves Q, A and W.
    static const std::vector<KeyBinding> rows = {
        {K::LeftMouseClick, KeyCode::Mouse0},
        {K::LeftMouseHold, KeyCode::Mouse0},
        {K::RightMouseClick, KeyCode::Mouse1},
        {K::RightMouseHold, KeyCode::Mouse1},
        {K::MiddleMouseScroll, KeyCode::None},  // the wheel itself is read directly
        {K::MiddleMouseClick, KeyCode::Mouse2},
        {K::MiddleMouseHold, KeyCode::Mouse2},
        {K::F, KeyCode::F},
        {K::R, KeyCode::R},
        {K::Q, KeyCode::Q},
        {K::E, KeyCode::E},
        {K::Escape, KeyCode::Escape},
        {K::Enter, KeyCode::Return},
        {K::Enter, KeyCode::KeypadEnter},
        {K::Spacebar, KeyCode::Space},
        {K::A, KeyCode::A},
        {K::W, KeyCode::W},
        {K::S, KeyCode::S},
        {K::D, KeyCode::D},
        {K::Backspace, KeyCode::Backspace},
        {K::C, KeyCode::C},
        {K::Tab, KeyCode::Tab},
        {K::Shift, KeyCode::LeftShift},
        {K::Shift, KeyCode::RightShift},
        {K::UpArrow, KeyCode::UpArrow},
        {K::DownArrow, KeyCode::DownArrow},
        {K::LeftArrow, KeyCode::LeftArrow},
        {K::RightArrow, KeyCode::RightArrow},
        {K::Take, KeyCode::None},
        {K::Close, KeyCode::None},
        {K::Box, KeyCode::None},
        {K::AddClick, KeyCode::None},
        {K::MinusClick, KeyCode::None},
        {K::LeftArrowQuick, KeyCode::None},
        {K::RightArrowQuick, KeyCode::None},
        // Controller buttons as the engine numbers them: the right trigger
        // presses button 16, the d-pad is 11 up, 12 down, 13 left, 14 right.
        // The d-pad base keys also listen to the arrow keys, so the arrows
        // walk without the on-screen arrow buttons doing so.
        {K::JStick_R2, KeyCode::JoystickButton16},
        {K::JStick_DPad_L, KeyCode::JoystickButton13},
        {K::JStick_DPad_L, KeyCode::LeftArrow},
        {K::JStick_DPad_R, KeyCode::JoystickButton14},
        {K::JStick_DPad_R, KeyCode::RightArrow},
        {K::JStick_DPad_Up, KeyCode::JoystickButton11},
        {K::JStick_DPad_Up, KeyCode::UpArrow},
        {K::JStick_DPad_Down, KeyCode::JoystickButton12},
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
    // one; the keys after it are the desktop keys. Left and right mouse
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
        {A::FlipNextPage, "Next page", {K::RightArrow}},
        {A::FlipPreviousPage, "Previous page", {K::LeftArrow}},
        {A::FlipNextPage10, "Next 10 pages", {K::RightArrowQuick, K::UpArrow}},
        {A::FlipPreviousPage10, "Previous 10 pages", {K::LeftArrowQuick, K::DownArrow}},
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
