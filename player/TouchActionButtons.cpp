/*
 * Maps game actions to on-screen buttons through one table and sets the buttons' visibility from
 * it. Showing or hiding looks the action up, updates the user list of a counted button and then
 * changes the button itself. ShowStateButtons clears before it builds the set for a player state,
 * so users left from the previous state do not keep a button visible. The lists in buttonUsers and
 * the visible buttons have to change together, so a counted button should be switched through
 * these methods.
 */
#include "player/TouchActionButtons.h"

#include <algorithm>

#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "player/HandRules.h"
#include "shop/ItemType.h"

using A = GameAction;

namespace {

// One table row: a button and the actions it serves. A counted button stays until its last user is
// hidden.
struct ButtonRow {
    const char* button;
    bool counted;
    std::initializer_list<A> actions;
};

// ButtonOf takes the first row that lists an action, so an action belongs in one row. Uncounted
// buttons can be shared too: OpenBox and InitiateSpray both use "BoxUp", and hiding either one
// hides it at once.
const ButtonRow kButtons[] = {
    {"LeftMouseClick",
     true,
     {A::Interact, A::PutItem, A::PutCard, A::TakeBox, A::PlaceMoveObject, A::StartCounter, A::ScanCounter,
      A::InteractLeft, A::TrashDispose, A::SetPrice, A::StoreBox, A::Spray, A::ManageEvent, A::Refill, A::TurnOn,
      A::TurnOff}},
    {"RightMouseClick", true, {A::TakeItem, A::TakeCard, A::InteractRight}},
    {"Q", true, {A::StartMoveObject, A::PlaceBox}},
    {"BoxUp", false, {A::OpenBox, A::InitiateSpray, A::OpenCardBox}},
    {"Box", false, {A::CloseBox, A::BoxUpShelf, A::CancelSpray}},
    {"F", false, {A::Throw}},
    {"MiddleMouseScroll", false, {A::Rotate}},
    {"R", false, {A::OpenCardAlbum}},
    {"Close", false, {A::CloseCardAlbum, A::ExitCounter}},
    {"Take", false, {A::TakeAlbumCard, A::OpenPack}},
    {"RightArrow", false, {A::FlipNextPage}},
    {"LeftArrow", false, {A::FlipPreviousPage}},
    {"RightArrowQuick", false, {A::FlipNextPage10}},
    {"LeftArrowQuick", false, {A::FlipPreviousPage10}},
    {"DownArrow", false, {A::InitiateOpenPack}},
    {"UpArrow", false, {A::CancelOpenPack}},
    {"Spacebar", false, {A::DoneCounter}},
    {"E", false, {A::SortAlbum}},
    {"AddClick", false, {A::AddChange}},
    {"MinusClick", false, {A::RemoveChange}},
    {"JStick_R2", false, {A::RemoveLabel}},
    {"C", false, {A::SellBoxedUpShelf}},
    {"Manage", false, {A::Manage}},
};

// The buttons ClearAll hides.
// Made once: the longer names would be new strings at every clear.
const std::string kClearedButtons[] = {
    "LeftMouseClick", "RightMouseClick", "MiddleMouseScroll", "BoxUp",   "Box",       "Q",          "F",     "E",
    "LeftArrow",      "RightArrow",      "DownArrow",         "UpArrow", "AddClick",  "MinusClick", "Close", "Take",
    "LeftArrowQuick", "RightArrowQuick", "Spacebar",          "C",       "JStick_R2",
};

void SetButtonVisible(const std::string& name, bool visible) {
    if (engine::TouchButton* b = engine::TouchControls::FindButton(name)) b->SetVisible(visible);
}

// Logs in builds without NDEBUG; with it, the casts just silence unused-parameter warnings.
void DevLog(const char* colour, std::string_view text) {
#ifndef NDEBUG
    engine::Log::Info(std::string("<color=") + colour + ">" + std::string(text) + "</color>");
#else
    (void)colour;
    (void)text;
#endif
}

// What the first item in hand is, read from the hand's saved mirror
// (GameState::HandItems holds the type of every item in hand, in order).
ItemType FirstItemInHand() { return GameState::HandItems.empty() ? ItemType::None : GameState::HandItems.front(); }

}  // namespace

// On failure buttonName and counted keep what the caller passed in.
bool TouchActionButtons::ButtonOf(GameAction action, std::string& buttonName, bool& counted) {
    for (const ButtonRow& row : kButtons)
        if (std::find(row.actions.begin(), row.actions.end(), action) != row.actions.end()) {
            buttonName = row.button;
            counted = row.counted;
            return true;
        }
    return false;
}

void TouchActionButtons::ShowActionButton(GameAction action, bool isHold, bool singleKeyOnly) {
    (void)isHold;
    (void)singleKeyOnly;
    DevLog("#00ff00", GameActionName(action));
    std::string button;
    bool counted = false;
    if (!ButtonOf(action, button, counted)) return;
    if (counted) {
        std::vector<GameAction>& users = buttonUsers[button];
        // Showing an action again adds no second entry, so the list does not grow with repeated
        // calls.
        if (std::find(users.begin(), users.end(), action) == users.end()) users.push_back(action);
    }
    SetButtonVisible(button, true);
}

void TouchActionButtons::HideActionButton(GameAction action) {
    DevLog("#ff0000", GameActionName(action));
    std::string button;
    bool counted = false;
    if (!ButtonOf(action, button, counted)) return;
    if (counted) {
        auto it = buttonUsers.find(button);
        if (it != buttonUsers.end()) {
            // With Interact and ScanCounter shown, hiding Interact leaves ScanCounter in the list
            // and "LeftMouseClick" stays; hiding ScanCounter next empties the list and the button
            // goes. Erasing an action that is not listed changes nothing.
            std::erase(it->second, action);
            if (!it->second.empty()) return;
        }
    }
    SetButtonVisible(button, false);
}

void TouchActionButtons::ClearAll() {
    DevLog("#0000ff", "ClearTooltip");
    // "LeftMouseClick" stands for the whole set: when it is not found, the touch controls are
    // taken as absent and the user lists stay as they are.
    if (!engine::TouchControls::FindButton("LeftMouseClick")) return;
    // A user left behind here would keep its button visible when another action is hidden later.
    for (auto& [name, users] : buttonUsers) users.clear();
    for (const std::string& name : kClearedButtons) SetButtonVisible(name, false);
}

void TouchActionButtons::ShowStateButtons(PlayerState state) {
    ClearAll();
    // ClearAll leaves these two alone, so they are hidden here. DefaultState turns both on again,
    // and HoldingCardState brings "R" back through OpenCardAlbum.
    SetButtonVisible("Tab", false);
    SetButtonVisible("R", false);
    // With the option off, "Tab" and "R" stay hidden in DefaultState as well.
    if (!GameBuilder::showActionButtons) return;
    switch (state) {
        case PlayerState::DefaultState:
            SetButtonVisible("Tab", true);
            SetButtonVisible("R", true);
            break;
        case PlayerState::HoldingBoxState:
            ShowActionButton(A::PlaceBox);
            ShowActionButton(A::Throw);
            break;
        case PlayerState::HoldingCardState: ShowActionButton(A::OpenCardAlbum); break;
        case PlayerState::HoldingItemState: {
            // The first item decides for the whole hand: a card pack gives "DownArrow", a card box
            // or deodorant gives "BoxUp", other items give no button.
            const ItemType first = FirstItemInHand();
            if (hand_rules::IsCardPack(first))
                ShowActionButton(A::InitiateOpenPack);
            else if (hand_rules::IsCardBox(first))
                ShowActionButton(A::OpenCardBox);
            else if (first == ItemType::Deodorant)
                ShowActionButton(A::InitiateSpray);
            break;
        }
        case PlayerState::ViewAlbumState:
            // ViewAlbumCard has no row in kButtons, so its call changes no button; the same holds
            // for RotateB and ClosePhone below.
            for (A a : {A::CloseCardAlbum, A::ViewAlbumCard, A::SortAlbum, A::FlipNextPage, A::FlipPreviousPage,
                        A::FlipNextPage10, A::FlipPreviousPage10})
                ShowActionButton(a);
            break;
        case PlayerState::MovingObjectState:
            for (A a : {A::PlaceMoveObject, A::Rotate, A::RotateB, A::BoxUpShelf}) ShowActionButton(a);
            break;
        case PlayerState::CashCounterState: ShowActionButton(A::ExitCounter); break;
        case PlayerState::PhoneState: ShowActionButton(A::ClosePhone); break;
        case PlayerState::HoldSprayState:
            ShowActionButton(A::Spray);
            ShowActionButton(A::CancelSpray);
            break;
        case PlayerState::MovingBoxState:
            // The set for a moving object without BoxUpShelf, so "Box" stays hidden.
            for (A a : {A::PlaceMoveObject, A::Rotate, A::RotateB}) ShowActionButton(a);
            break;
        case PlayerState::OpeningPackState:
        case PlayerState::WorkerInteractState: break;
    }
}

void TouchActionButtons::OnGameLoaded(const GameLoadedEvent&) {
    SetButtonVisible("Tab", true);
    SetButtonVisible("R", true);
}

void TouchActionButtons::Awake() { ClearAll(); }

void TouchActionButtons::OnEnable() {
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &TouchActionButtons::OnGameLoaded));
}

void TouchActionButtons::OnDisable() {
    // The delegate must name the same object and method as in OnEnable to match the listener added
    // there.
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &TouchActionButtons::OnGameLoaded));
}
