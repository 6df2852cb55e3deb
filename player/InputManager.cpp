/*
 * Answers whether a game action is pressed, whichever of keyboard, mouse, controller or touch
 * button it came from. A query goes from the action through the manager's actionTable to base
 * keys, and from there through the shared liveKeyMap to key codes and on-screen buttons. Awake
 * picks the one manager behind the static calls and fills that map. Each frame the manager also
 * notes the device in use, switches touch controls to match their canvas groups and releases look
 * fingers that began on UI.
 */
#include "player/InputManager.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchPad.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

Ref<InputManager> InputManager::BaseIns;
std::vector<KeyBinding> InputManager::liveKeyMap;

namespace {

[[maybe_unused]] const bool g_resetRegistered = StaticReset::Register([] {
    InputManager::BaseIns.Reset();
    InputManager::liveKeyMap.clear();
});

// The on-screen button names of the base keys, made once so that queries do
// not build strings.
const std::string& ButtonName(GameBaseKey key) {
    // Filled on the first call. The names and the empty fallback are static, so the returned
    // reference stays valid.
    static const std::array<std::string, kGameBaseKeyCount> names = [] {
        std::array<std::string, kGameBaseKeyCount> n;
        for (int i = 0; i < kGameBaseKeyCount; ++i) n[i] = std::string(GameBaseKeyName(static_cast<GameBaseKey>(i)));
        return n;
    }();
    static const std::string none;
    const int i = static_cast<int>(key);
    return i >= 0 && i < kGameBaseKeyCount ? names[i] : none;
}

// The combined state of the canvas groups on an object and its parents, as
// CanvasGroup::Evaluate gives it, without building lists.
CanvasGroup::State GroupState(const GameObject& object) {
    // Folds from the object upward: alphas multiply, so 0.5 under 0.5 gives 0.25, and one group
    // that refuses input is enough to refuse it for the whole branch.
    CanvasGroup::State s;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
            // Only noted here, so that the other groups on the same object still count before the
            // climb ends.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) break;
    }
    return s;
}

bool IsMouseKey(KeyCode k) { return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse6; }

// One matching axis is enough, so a pad that turns the view in a single direction counts too.
bool IsLookPad(const TouchPad& pad) { return pad.horizontalAxis() == "Mouse X" || pad.verticalAxis() == "Mouse Y"; }

}  // namespace

InputManager::InputManager() : defaultKeyMap(KeyMap::DefaultKeyMap()), actionTable(KeyMap::DefaultActionTable()) {}

// --- start-up ------------------------------------------------------------------

void InputManager::Awake() {
    // Read before BaseIns is set, because the end of Awake needs the answer again.
    const bool first = !BaseIns;
    if (first) {
        BaseIns = this;
        if (!InstanceClone()) InstanceClone() = this;
        if (CanvasGroup* group = touchControlsGroup.Get()) {
            group->gameObject().SetActive(true);
            // The joystick follows a finger anywhere on the movement pad.
            if (TouchPad* pad = moveTouchPad.Get()) {
                // The listeners capture a Ref, so a pad that outlives the joystick calls nothing.
                Ref<VirtualJoystick> stick = moveJoystick;
                pad->onPress.AddListener([stick](int id, Vector2 p) {
                    if (VirtualJoystick* s = stick.Get()) s->PointerDown(id, p);
                });
                pad->onDrag.AddListener([stick](int id, Vector2 p) {
                    if (VirtualJoystick* s = stick.Get()) s->PointerMove(id, p);
                });
                pad->onRelease.AddListener([stick](int id, Vector2 p) {
                    if (VirtualJoystick* s = stick.Get()) s->PointerUp(id, p);
                });
            }
        }
    } else if (BaseIns.Get() != this) {
        Destroy(&gameObject());
    }
    DontDestroyOnLoad(&gameObject());
    // Only the first manager builds the shared map: a later one (a scene that
    // carries its own copy) must not undo the layout option applied to it.
    if (first) liveKeyMap = defaultKeyMap;
}

// Gives back the controls this manager switched off; otherwise any that outlive it would stay dead
// to touch.
void InputManager::OnDestroy() {
    for (auto& r : switchedOff_)
        if (TouchControl* c = r.Get()) c->set_interactable(true);
    switchedOff_.clear();
}

void InputManager::EnsureInstance() { (void)Current(); }

// Prefers the manager that Awake registered and falls back to Instance() when there is none.
// Callers still test the result for null.
InputManager* InputManager::Current() {
    if (InputManager* base = BaseIns.Get()) return base;
    return Instance();
}

// --- queries -------------------------------------------------------------------

bool InputManager::ActionTest(GameAction action, Test test) {
    InputManager* m = Current();
    if (!m) return false;
    // An action may have several rows; the first one whose base key passes the test settles it.
    for (const InputHintEntry& row : m->actionTable)
        if (row.action == action && BaseKeyTest(row.baseKey, test)) return true;
    return false;
}

// On-screen buttons are asked only through a row of the live map, so a base key without a row does
// not answer even to its touch button. A row with KeyCode::None serves such a button alone.
bool InputManager::BaseKeyTest(GameBaseKey key, Test test) {
    for (const KeyBinding& row : liveKeyMap) {
        if (row.baseKey != key) continue;
        // A finger that drives the mouse is not a mouse click: it presses the
        // on-screen buttons, which answer for themselves below.
        if (row.keyCode != KeyCode::None && !(IsMouseKey(row.keyCode) && Input::mouseFromTouch())) {
            const bool fired = test == Test::Down ? Input::GetKeyDown(row.keyCode)
                               : test == Test::Up ? Input::GetKeyUp(row.keyCode)
                                                  : Input::GetKey(row.keyCode);
            if (fired) return true;
        }
        const std::string& button = ButtonName(key);
        const bool pressed = test == Test::Down ? TouchControls::GetButtonDown(button)
                             : test == Test::Up ? TouchControls::GetButtonUp(button)
                                                : TouchControls::GetButton(button);
        if (pressed) return true;
    }
    return false;
}

bool InputManager::GetActionDown(GameAction action) { return ActionTest(action, Test::Down); }
bool InputManager::GetActionUp(GameAction action) { return ActionTest(action, Test::Up); }
bool InputManager::GetActionHeld(GameAction action) { return ActionTest(action, Test::Held); }
bool InputManager::IsBaseKeyDown(GameBaseKey key) { return BaseKeyTest(key, Test::Down); }
bool InputManager::IsBaseKeyUp(GameBaseKey key) { return BaseKeyTest(key, Test::Up); }
bool InputManager::IsBaseKeyHeld(GameBaseKey key) { return BaseKeyTest(key, Test::Held); }

// Turns a held button into repeated pulses; the caller keeps holdTimer between calls. With an
// interval of 0.1 and frames of 0.04 the timer reads 0.04, 0.08, 0.12, so the third call fires and
// starts again from 0.
bool InputManager::StepHoldRepeat(bool isHeld, float& holdTimer, float repeatInterval, float deltaTime) {
    if (isHeld) {
        holdTimer += deltaTime;
        if (holdTimer >= repeatInterval) {
            holdTimer = 0.0f;
            return true;
        }
        return false;
    }
    // A release before the next pulse fires once, so a short tap still counts. A release right
    // after a pulse finds the timer at 0 and adds nothing.
    if (holdTimer > 0.0f) {
        holdTimer = 0.0f;
        return true;
    }
    return false;
}

// --- bindings and options --------------------------------------------------------

void InputManager::RebindKey(GameBaseKey key, KeyCode newKey) {
    // Changes each row of the base key in the shared map, whatever device its code belongs to;
    // defaultKeyMap keeps its values.
    for (KeyBinding& row : liveKeyMap)
        if (row.baseKey == key) row.keyCode = newKey;
}

// The layout moves letters: a controller button that shares the base key
// stays where it is.
static void RebindLetter(GameBaseKey key, KeyCode letter) {
    // Leans on the order of KeyCode: codes from Mouse0 upward are left alone, while a row still at
    // None does take the letter.
    for (KeyBinding& row : InputManager::liveKeyMap)
        if (row.baseKey == key && row.keyCode < KeyCode::Mouse0) row.keyCode = letter;
}

void InputManager::SetKeyboardLayout(int keyboardIndex) {
    InputManager* m = Current();
    if (!m || keyboardIndex == m->keyboardLayoutIndex) return;
    // Stored for any index, but only 0 and 1 rebind something; another value leaves the letters as
    // they were.
    m->keyboardLayoutIndex = keyboardIndex;
    if (keyboardIndex == 1) {
        // Rows are found by base key, not by their present letter, so swapping Q and A needs no
        // spare value and the order of the calls does not matter.
        RebindLetter(GameBaseKey::Q, KeyCode::A);
        RebindLetter(GameBaseKey::A, KeyCode::Q);
        RebindLetter(GameBaseKey::W, KeyCode::Z);
    } else if (keyboardIndex == 0) {
        RebindLetter(GameBaseKey::Q, KeyCode::Q);
        RebindLetter(GameBaseKey::A, KeyCode::A);
        RebindLetter(GameBaseKey::W, KeyCode::W);
    }
}

void InputManager::SetGamepadDisabled(bool isDisabled) {
    // Clears the active flag at the moment of disabling; FollowDeviceInUse then keeps controller
    // input from setting it again.
    if (isDisabled && !isGamepadDisabled) isGamepadActive = false;
    isGamepadDisabled = isDisabled;
}

// True hides the controls and false brings them back, hence the negations. Without a movement pad
// nothing changes, the jump and shift buttons included.
void InputManager::HideMovementControls(bool isActive) {
    InputManager* m = Current();
    if (!m) return;
    TouchPad* pad = m->moveTouchPad.Get();
    if (!pad) return;
    if (VirtualJoystick* stick = m->moveJoystick.Get()) stick->SetVisible(!isActive);
    pad->set_enabled(!isActive);
    if (TouchButton* jump = TouchControls::FindButton("Jump")) jump->SetVisible(!isActive);
    if (TouchButton* shift = TouchControls::FindButton("Shift")) shift->SetVisible(!isActive);
}

void InputManager::SetLookPadBlocking(bool isActive) {
    InputManager* m = Current();
    if (!m) return;
    if (CanvasGroup* group = m->lookAreaGroup.Get()) group->set_blocksRaycasts(isActive);
}

bool InputManager::IsCloseBlocked() {
    InputManager* m = Current();
    // Without a manager nothing blocks closing.
    return m && m->closeBlocked_;
}

// --- touch controls under the groups ------------------------------------------------

bool InputManager::AreTouchControlsShown() const {
    const CanvasGroup* group = touchControlsGroup.Get();
    // With no group assigned there is nothing that could hide the controls, so they count as
    // shown.
    if (!group) return true;
    const CanvasGroup::State s = GroupState(group->gameObject());
    return s.alpha > 0.0f && s.interactable && s.blocksRaycasts;
}

// The order matters: SyncTouchControls refills scratch_, and DropFingersStartedOnUi walks that
// same list of raw pointers.
void InputManager::Update() {
    FollowDeviceInUse();
    SyncTouchControls();
    DropFingersStartedOnUi();
}

void InputManager::FollowDeviceInUse() {
    switch (Input::deviceUsed()) {
        case InputDevice::Controller:
            if (!isGamepadDisabled) isGamepadActive = true;
            break;
        case InputDevice::KeyboardMouse:
        case InputDevice::Touch: isGamepadActive = false; break;
        // No device reported keeps the last state, so the flag does not flicker while the player
        // rests.
        case InputDevice::None: break;
    }
}

// Again after every Update of the frame, so that a screen that hid the
// controls this frame has them off before the next input sampling.
void InputManager::LateUpdate() { SyncTouchControls(); }

// Makes each touch control's interactable flag follow the canvas groups above it. switchedOff_
// remembers which ones were turned off here, so a control that other code disabled is not turned
// on by mistake. A control found under two of the groups is harmless, as its second visit finds
// nothing left to change.
void InputManager::SyncTouchControls() {
    scratch_.clear();
    for (const Ref<CanvasGroup>* g : {&touchControlsGroup, &lookAreaGroup, &moveAreaGroup})
        if (CanvasGroup* group = g->Get()) group->gameObject().GetComponentsInChildren<TouchControl>(scratch_);
    // Forgets controls that have been destroyed since the last pass.
    std::erase_if(switchedOff_, [](const Ref<TouchControl>& r) { return !r; });

    const bool shown = AreTouchControlsShown();
    for (TouchControl* c : scratch_) {
        const CanvasGroup::State s = GroupState(c->gameObject());
        const bool usable = shown && s.interactable && s.blocksRaycasts;
        auto mine = std::find(switchedOff_.begin(), switchedOff_.end(), Ref<TouchControl>(c));
        if (!usable && c->interactable()) {
            c->set_interactable(false);
            // The control may be listed already if other code turned it on in the meantime; a
            // second entry would outlive the single erase below.
            if (mine == switchedOff_.end()) switchedOff_.push_back(c);
        } else if (usable && mine != switchedOff_.end()) {
            switchedOff_.erase(mine);
            c->set_interactable(true);
        }
    }
}

// Judges each finger on a look pad once, when it is first seen. A drag that began on free ground
// may therefore pass over UI later without being cut off.
void InputManager::DropFingersStartedOnUi() {
    const EventSystem* events = EventSystem::current();
    // Forgets a finger once its pad is released or held by another one, so that a later press with
    // the same id is judged afresh.
    std::erase_if(lookFingers_, [](const LookPadFinger& f) {
        const TouchPad* pad = f.pad.Get();
        return !pad || !pad->pressed() || pad->pointerId() != f.pointerId;
    });
    for (TouchControl* c : scratch_) {
        auto* pad = dynamic_cast<TouchPad*>(c);
        if (!pad || !pad->pressed() || !IsLookPad(*pad)) continue;
        const int id = pad->pointerId();
        const bool known = std::any_of(lookFingers_.begin(), lookFingers_.end(),
                                       [&](const LookPadFinger& f) { return f.pad.Get() == pad && f.pointerId == id; });
        if (known) continue;
        // Recorded before the UI test, so that the verdict is not repeated on the following
        // frames.
        lookFingers_.push_back({pad, id});
        // Without an event system there is no UI to ask about, and the finger keeps the pad.
        if (!events || !events->IsPointerOverGameObject(id)) continue;
        // A UI element of the look area itself (its raycast image) is no reason.
        if (const PointerEventData* data = events->GetPointerData(id)) {
            const GameObject* over = data->pointerCurrentRaycast.gameObject.Get();
            if (over && over->transform().IsChildOf(pad->transform())) continue;
        }
        // Reached when the finger is over UI outside this pad, or when no pointer data tells what
        // lies beneath it.
        pad->CancelPointer();
    }
}
