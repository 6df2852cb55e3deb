#pragma once
// The binding data of the input manager: key-map rows (base key -> engine key
// code) and action-table rows (game action -> base key), with the designer
// defaults every start rebuilds the live key map from. Bindings are never
// saved; the keyboard-layout option is the only change made at run time.
//
// Keys are the engine's layout-aware key codes: KeyCode::Q is the key that
// types "q" on the player's own keyboard layout.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "player/GameAction.h"
#include "player/GameBaseKey.h"

// One row of a key map. The key code None never fires; such a row still lets
// the on-screen button of its base key work.
struct KeyBinding {
    GameBaseKey baseKey = GameBaseKey::None;
    engine::KeyCode keyCode = engine::KeyCode::None;
    bool operator==(const KeyBinding&) const = default;
};

// One row of the action table: the action fires from this base key.
struct InputHintEntry {
    std::string textKey;  // localisation term of the action's display name
    GameAction action = GameAction::None;
    GameBaseKey baseKey = GameBaseKey::None;
};

class KeyMap {
public:
    // The designer key map, one row per key code a base key listens to.
    static const std::vector<KeyBinding>& DefaultKeyMap();
    // The designer action table: every action has at least one row; an
    // action with an on-screen button has a row naming that button's base key.
    static const std::vector<InputHintEntry>& DefaultActionTable();
};
