#pragma once
// TouchActionButtons: shows and hides the on-screen action buttons.
//
// Every game action has at most one button (a fixed table; the button's name
// is a base-key name, so pressing it fires every action bound to that base
// key). The three most shared buttons ("LeftMouseClick", "RightMouseClick",
// "Q") count their users: such a button stays visible while any action that
// needs it is shown; each action counts once. The other buttons are simply
// shown and hidden. A name the scene has no button for is skipped.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "player/GameAction.h"
#include "player/PlayerState.h"

class GameLoadedEvent;

class TouchActionButtons : public engine::Component {
    ENGINE_COMPONENT(TouchActionButtons)

    // Button name -> the actions that currently need it (counted buttons).
    std::map<std::string, std::vector<GameAction>> buttonUsers;

    // isHold and singleKeyOnly do not change what is shown.
    void ShowActionButton(GameAction action, bool isHold = false, bool singleKeyOnly = false);
    void HideActionButton(GameAction action);
    // Forgets every user and hides the action buttons ("Manage", "Tab" and
    // "R" are left as they are). Nothing without touch controls.
    void ClearAll();
    // Clears, hides "Tab" and "R", then (with the action-buttons option on)
    // shows the fixed buttons of the state.
    void ShowStateButtons(PlayerState state);

    // The button of an action and whether it is counted; false for an action
    // without a button.
    static bool ButtonOf(GameAction action, std::string& buttonName, bool& counted);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameLoaded(const GameLoadedEvent&);
};
