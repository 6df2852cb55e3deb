#pragma once
// InputManager: the one place gameplay code reads input from, by game action.
//
// An action fires when one of its base keys (action table) fires; a base key
// fires from any key code of its live key-map rows, or from the on-screen
// touch button bearing the base key's name, which is consulted only while the
// base key has at least one live row (a row with KeyCode::None is enough).
// Down and up are true for exactly one frame, as the engine's keys and touch
// buttons are. Mouse-button key codes do not count while the mouse state is
// driven by a finger, so touching an on-screen button is never also a click.
//
// Gamepad mode (isGamepadActive, read by the look input and the HUD's
// prompts) starts at its designer value and then follows the device the
// player used last: a controller button or a stick pushed switches it on
// (never while the disable-gamepad option is on), a key, the mouse or a
// touch switches it off again.
//
// The live key map is shared by every manager and outlives scene changes. The
// first manager that starts (BaseIns) rebuilds it from its designer defaults;
// a later manager destroys its own object and leaves the map (and the layout
// option applied to it) alone.
//
// Touch controls: screens hide the on-screen controls through
// touchControlsGroup. Because the engine's touch kit takes fingers straight
// from Input, a canvas group alone would not stop them, so every frame the
// manager switches off (non-interactable) each touch control below the
// touch-controls, look-area and move-area groups while
//  - touchControlsGroup is hidden (alpha 0 or not interactable or not
//    blocking), or
//  - the groups above the control do not block raycasts or are not
//    interactable (SetLookPadBlocking(false) stops the look pad this way),
// and switches back on only the controls it switched off itself. A finger
// that starts on a UI element over a look pad (EventSystem) is taken from the
// look pad at once, so it never turns the view.
#include <string>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "player/GameAction.h"
#include "player/GameBaseKey.h"
#include "player/KeyMap.h"

namespace engine {
class CanvasGroup;
class TouchControl;
class TouchPad;
class VirtualJoystick;
}  // namespace engine

class InputManager : public NewSingleton<InputManager> {
    ENGINE_COMPONENT(InputManager)

    InputManager();

    // --- fields ------------------------------------------------------------
    // The first input manager that started.
    static engine::Ref<InputManager> BaseIns;
    // Designer data (KeyMap defaults unless a scene changes them first).
    std::vector<KeyBinding> defaultKeyMap;
    // The map every query reads.
    static std::vector<KeyBinding> liveKeyMap;
    std::vector<InputHintEntry> actionTable;
    bool isGamepadActive = false;
    // Read by the UI scaler on screens wider than 1280 or taller than 900.
    bool scaleUiOnLargeScreens = false;
    bool isGamepadDisabled = false;
    int keyboardLayoutIndex = 0;
    engine::Ref<engine::CanvasGroup> touchControlsGroup;
    engine::Ref<engine::VirtualJoystick> moveJoystick;
    engine::Ref<engine::TouchPad> moveTouchPad;
    engine::Ref<engine::CanvasGroup> lookAreaGroup;
    engine::Ref<engine::CanvasGroup> moveAreaGroup;

    // --- static interface (reaches the one manager) --------------------------
    static void EnsureInstance();
    static bool GetActionDown(GameAction action);
    static bool GetActionUp(GameAction action);
    static bool GetActionHeld(GameAction action);
    static bool IsBaseKeyDown(GameBaseKey gameBaseKey);
    static bool IsBaseKeyUp(GameBaseKey gameBaseKey);
    static bool IsBaseKeyHeld(GameBaseKey gameBaseKey);
    // Every live row of the base key gets the new key code.
    static void RebindKey(GameBaseKey gameBaseKey, engine::KeyCode newKey);
    // 0 QWERTY, 1 AZERTY (base keys Q, A, W on the keys typing a, q, z);
    // any other index is only stored. The same index twice changes nothing.
    // Only keyboard rows move: a controller button of the same base key
    // keeps its place.
    static void SetKeyboardLayout(int keyboardIndex);
    void SetGamepadDisabled(bool isDisabled);
    // true hides the movement joystick, the movement pad and the "Jump" and
    // "Shift" buttons; false shows them. Nothing without a movement pad.
    static void HideMovementControls(bool isActive);
    // Whether the touch look area catches pointers.
    static void SetLookPadBlocking(bool isActive);
    // Blocks closing the bundle screen; nothing sets it.
    static bool IsCloseBlocked();

    // The hold-and-repeat rule of actions that may be held: while held the
    // timer grows by deltaTime and the action fires (true) each time it
    // reaches repeatInterval, the timer going back to 0; once released, a
    // timer above 0 fires one last time and returns to 0. A tap thus fires
    // once on release; a long press every interval and once on release.
    static bool StepHoldRepeat(bool isHeld, float& holdTimer, float repeatInterval, float deltaTime);

    // The manager every static query uses: BaseIns, else the singleton.
    static InputManager* Current();

    // True while touchControlsGroup shows the touch controls (or is unset).
    bool AreTouchControlsShown() const;

    // --- hooks ---------------------------------------------------------------
    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Test { Down, Up, Held };
    static bool ActionTest(GameAction action, Test test);
    static bool BaseKeyTest(GameBaseKey key, Test test);
    // Gamepad mode follows the device used last: on with the pad (unless
    // the disable-gamepad option is on), off at a key, the mouse or a touch.
    void FollowDeviceInUse();
    void SyncTouchControls();
    void DropFingersStartedOnUi();

    bool closeBlocked_ = false;
    std::vector<engine::TouchControl*> scratch_;
    std::vector<engine::Ref<engine::TouchControl>> switchedOff_;
    struct LookPadFinger {
        engine::Ref<engine::TouchPad> pad;
        int pointerId;
    };
    std::vector<LookPadFinger> lookFingers_;
};
