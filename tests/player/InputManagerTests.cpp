// Game actions from keys and on-screen buttons: per-frame down / up / held,
// bindings with several keys, the keyboard layouts, the hold-and-repeat rule,
// the shared key map across managers, and the touch controls that screens hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchPad.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/InputManager.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

class InputManagerTest : public engine::testing::EngineTest {
protected:
    // Scripted input goes in after the engine's own setup, and every device event in these tests
    // is fed through it.
    void SetUp() override {
        EngineTest::SetUp();
        in = &ScriptedInput::Install();
    }
    void Frame() { RunFrames(1, kDt); }

    // "D" went down, "U" came up, "H" held, "-" nothing, as one string.
    static std::string State(GameAction a) {
        // The order is fixed, so a press reads "DH" in its first frame and "H" after that. The
        // release frame reads "U" alone, because held has already ended by then.
        std::string s;
        if (InputManager::GetActionDown(a)) s += "D";
        if (InputManager::GetActionUp(a)) s += "U";
        if (InputManager::GetActionHeld(a)) s += "H";
        return s.empty() ? "-" : s;
    }

    // A manager whose touch fields are set before it starts.
    InputManager* MakeManager(CanvasGroup* touchGroup = nullptr, CanvasGroup* lookGroup = nullptr) {
        // Inactive until the groups are set, because the manager would otherwise start without
        // them. With the default nulls it simply runs without touch groups.
        GameObject* g = GameObject::Create("Input");
        g->SetActive(false);
        auto* m = g->AddComponent<InputManager>();
        m->touchControlsGroup = touchGroup;
        m->lookAreaGroup = lookGroup;
        g->SetActive(true);
        return m;
    }

    template <class T>
    static T* MakeControl(const std::string& name, Transform* parent, float x, float y, float w, float h) {
        // Places the control directly in screen coordinates, so a test can choose finger positions
        // by number: a control at 0, 0 of size 100 x 100 is hit by (50, 50). The object's name
        // matters too, as buttons are matched to base keys by it.
        auto* c = GameObject::Create(name, parent)->AddComponent<T>();
        c->set_screenRect(ScreenRect::FromPositionSize({x, y}, {w, h}));
        return c;
    }

    ScriptedInput* in = nullptr;
};

}  // namespace

TEST_F(InputManagerTest, KeysGoDownAreHeldAndComeUpFrameByFrame) {
    struct Case {
        GameAction action;
        KeyCode key;
    };
    // Jump appears twice, with the space key and with a pad button, since one action can listen to
    // both kinds of device.
    const Case cases[] = {
        {GameAction::MoveForward, KeyCode::W},         {GameAction::Jump, KeyCode::Space},
        {GameAction::Interact, KeyCode::Mouse0},       {GameAction::InteractRight, KeyCode::Mouse1},
        {GameAction::PauseGame, KeyCode::Escape},      {GameAction::GoNextDay, KeyCode::Return},
        {GameAction::OpenPhone, KeyCode::Tab},         {GameAction::MoveForwardAlt, KeyCode::UpArrow},
        {GameAction::Jump, KeyCode::JoystickButton11},
    };
    // Pad buttons are key codes from JoystickButton0 upwards, while the scripted input wants the
    // button's own number: the code minus this one, so JoystickButton11 is pressed as 11.
    const int firstPadButton = static_cast<int>(KeyCode::JoystickButton0);
    for (const Case& c : cases) {
        const std::string label = std::string(GameActionName(c.action)) + " / " + std::string(KeyCodeName(c.key));
        const int code = static_cast<int>(c.key);
        if (code >= firstPadButton)
            in->PressJoystickButton(code - firstPadButton);
        else
            in->PressKey(c.key);
        // Four frames walk through the whole life of a press: "DH", "H", "U" and "-". The last one
        // shows that up lasts a single frame, and it leaves the state clean for the next case.
        Frame();
        EXPECT_EQ(State(c.action), "DH") << label;
        Frame();
        EXPECT_EQ(State(c.action), "H") << label;
        if (code >= firstPadButton)
            in->ReleaseJoystickButton(code - firstPadButton);
        else
            in->ReleaseKey(c.key);
        Frame();
        EXPECT_EQ(State(c.action), "U") << label;
        Frame();
        EXPECT_EQ(State(c.action), "-") << label;
    }
    // A tap within one sampling: down in one frame, up in the next.
    in->TapKey(KeyCode::E);
    Frame();
    EXPECT_EQ(State(GameAction::SortAlbum), "DH");
    Frame();
    EXPECT_EQ(State(GameAction::SortAlbum), "U");
    // Escape is the pause menu's alone.
    in->PressKey(KeyCode::Escape);
    Frame();
    for (GameAction a : {GameAction::ClosePhone, GameAction::CloseCardAlbum, GameAction::ExitCounter,
                         GameAction::CancelOpenPack, GameAction::MenuBack})
        EXPECT_EQ(State(a), "-") << GameActionName(a);
}

TEST_F(InputManagerTest, SeveralKeysForOneActionAndSeveralActionsForOneKey) {
    // Sprint listens to both shift keys (one base key, two key codes).
    for (KeyCode shift : {KeyCode::LeftShift, KeyCode::RightShift}) {
        in->PressKey(shift);
        Frame();
        EXPECT_TRUE(InputManager::GetActionHeld(GameAction::Sprint)) << KeyCodeName(shift);
        in->ReleaseKey(shift);
        // One more frame after the release, so the second shift key is tested with the first one
        // already up.
        Frame();
    }
    // CloseBox fires from the E key and from the on-screen "Box" button.
    in->PressKey(KeyCode::E);
    Frame();
    EXPECT_TRUE(InputManager::GetActionDown(GameAction::CloseBox));
    in->ReleaseKey(KeyCode::E);
    Frame();
    auto* box = MakeControl<TouchButton>("Box", nullptr, 0, 0, 100, 100);
    // The finger lands inside the button's rectangle. From here on the action comes from the touch
    // alone, as the E key went up a frame earlier.
    in->TouchBegin(0, {50, 50});
    Frame();
    EXPECT_TRUE(InputManager::GetActionDown(GameAction::CloseBox));
    EXPECT_FALSE(InputManager::GetActionDown(GameAction::OpenBox)) << "OpenBox's button is \"BoxUp\"";
    in->TouchEnd(0);
    Frame();
    EXPECT_TRUE(InputManager::GetActionUp(GameAction::CloseBox));
    (void)box;
}

TEST_F(InputManagerTest, AnOnScreenButtonFiresEveryActionOfItsBaseKey) {
    MakeControl<TouchButton>("LeftMouseClick", nullptr, 0, 0, 100, 100);
    in->TouchBegin(3, {40, 40});
    Frame();
    // These six actions share one base key, so a single button press has to reach each of them in
    // the same frame, while the right-click action stays quiet.
    for (GameAction a : {GameAction::Interact, GameAction::PutItem, GameAction::InteractLeft, GameAction::ScanCounter,
                         GameAction::Spray, GameAction::TurnOff})
        EXPECT_TRUE(InputManager::GetActionDown(a)) << GameActionName(a);
    EXPECT_FALSE(InputManager::GetActionDown(GameAction::InteractRight));
    in->TouchEnd(3);
    Frame();
    EXPECT_TRUE(InputManager::GetActionUp(GameAction::InteractLeft));
    EXPECT_FALSE(InputManager::GetActionHeld(GameAction::InteractLeft));
}

TEST_F(InputManagerTest, AFingerOnTheScreenIsNoMouseClick) {
    // The first finger also drives the engine's mouse; the left-click actions
    // must still come only from the "LeftMouseClick" button.
    MakeControl<TouchButton>("Jump", nullptr, 0, 0, 100, 100);
    in->TouchBegin(0, {50, 50});
    Frame();
    // Makes sure that the finger really does drive the engine's mouse button; without that, the
    // missing Interact below would prove nothing.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(State(GameAction::Interact), "-");
    in->TouchEnd(0);
    Frame();
    EXPECT_EQ(State(GameAction::Interact), "-");
    // The counterpart: with no finger on the screen, the same mouse button has to count as a click
    // again.
    in->PressMouseButton(0);
    Frame();
    EXPECT_EQ(State(GameAction::Interact), "DH") << "a real mouse click still counts";
}

TEST_F(InputManagerTest, ActionsWithoutRowsNeverFire) {
    // None has no row in the action table.
    MakeControl<TouchButton>("Take", nullptr, 0, 0, 100, 100);
    // A key is held as well, so None staying silent isn't just down to there being no input at
    // all.
    in->PressKey(KeyCode::W);
    in->TouchBegin(0, {50, 50});
    Frame();
    EXPECT_FALSE(InputManager::GetActionHeld(GameAction::None));
    EXPECT_TRUE(InputManager::GetActionDown(GameAction::TakeAlbumCard)) << "a touch-only base key works";
    in->TouchEnd(0);
    in->ReleaseKey(KeyCode::W);
    // The first frame carries the up and the second clears it, so the next press of the same
    // button starts from nothing.
    Frame();
    Frame();

    // Without a live key-map row the base key is dead, its button included.
    std::erase_if(InputManager::liveKeyMap, [](const KeyBinding& b) { return b.baseKey == GameBaseKey::Take; });
    // Down in TouchControls but dead as a base key: a button's press reaches an action through the
    // live key map, so the missing row cuts off both.
    in->TouchBegin(0, {50, 50});
    Frame();
    EXPECT_FALSE(InputManager::GetActionDown(GameAction::TakeAlbumCard));
    EXPECT_FALSE(InputManager::IsBaseKeyHeld(GameBaseKey::Take));
    EXPECT_TRUE(TouchControls::GetButton("Take")) << "the button itself is pressed";
}

TEST_F(InputManagerTest, KeyboardLayoutsMoveQAAndW) {
    InputManager::EnsureInstance();
    struct Case {
        int layout;
        KeyCode forward, left, moveObject;  // keys of MoveForward, MoveLeft, StartMoveObject
    };
    // The order matters. Layout 0 between the two 1s tests the way back, and the unknown 7 follows
    // a 1, so it has to leave that layout's keys in place while its index is still stored.
    const Case cases[] = {
        {1, KeyCode::Z, KeyCode::Q, KeyCode::A},
        {0, KeyCode::W, KeyCode::A, KeyCode::Q},
        {1, KeyCode::Z, KeyCode::Q, KeyCode::A},
        {7, KeyCode::Z, KeyCode::Q, KeyCode::A},  // unknown index: stored only
    };
    // Presses a key for one frame and tells whether the action was held then. The frame after the
    // release clears the state, so one probe can't leak into the next.
    auto fires = [&](GameAction a, KeyCode k) {
        in->PressKey(k);
        Frame();
        const bool held = InputManager::GetActionHeld(a);
        in->ReleaseKey(k);
        Frame();
        return held;
    };
    for (const Case& c : cases) {
        InputManager::SetKeyboardLayout(c.layout);
        EXPECT_EQ(InputManager::Current()->keyboardLayoutIndex, c.layout);
        EXPECT_TRUE(fires(GameAction::MoveForward, c.forward)) << c.layout;
        EXPECT_TRUE(fires(GameAction::MoveLeft, c.left)) << c.layout;
        EXPECT_TRUE(fires(GameAction::StartMoveObject, c.moveObject)) << c.layout;
        // The new keys working isn't enough: W and A have to lose their old actions as well, or
        // one key would do two things.
        if (c.layout == 1) {
            EXPECT_FALSE(fires(GameAction::MoveForward, KeyCode::W));
            EXPECT_FALSE(fires(GameAction::MoveLeft, KeyCode::A));
        }
        EXPECT_TRUE(fires(GameAction::MoveBackward, KeyCode::S)) << "S and D never move";
    }
    // The same layout twice rebinds once: a binding changed in between stays.
    InputManager::SetKeyboardLayout(1);
    InputManager::RebindKey(GameBaseKey::W, KeyCode::X);
    InputManager::SetKeyboardLayout(1);
    EXPECT_TRUE(fires(GameAction::MoveForward, KeyCode::X));
}

TEST_F(InputManagerTest, ALaterManagerKeepsTheSharedKeyMapAndDestroysItself) {
    InputManager* first = MakeManager();
    // The map has to differ from the defaults before the second manager arrives; otherwise a copy
    // that wrongly loaded the defaults again would go unnoticed.
    InputManager::SetKeyboardLayout(1);
    const std::vector<KeyBinding> azerty = InputManager::liveKeyMap;

    // Held as a Ref from the start: the pointer is gone once it destroyed itself.
    const Ref<InputManager> second = MakeManager();
    // The later copy is looked at only after a frame has passed, which gives its destruction time
    // to take effect.
    Frame();
    EXPECT_EQ(InputManager::BaseIns.Get(), first);
    EXPECT_EQ(InputManager::Current(), first);
    EXPECT_FALSE(second) << "the later copy destroys its own object";
    EXPECT_EQ(InputManager::liveKeyMap, azerty);
    EXPECT_EQ(first->keyboardLayoutIndex, 1);
    // The kept map must also still work: forward is on Z, as layout 1 has it, and not back on W.
    in->PressKey(KeyCode::Z);
    Frame();
    EXPECT_TRUE(InputManager::GetActionHeld(GameAction::MoveForward));
}

TEST_F(InputManagerTest, AFreshRunStartsFromTheDesignerDefaults) {
    InputManager::EnsureInstance();
    InputManager::SetKeyboardLayout(1);
    // Calling the fixture's own steps by hand ends one run and starts another in the same process,
    // where static members such as liveKeyMap live on. The calls stay paired, as the test
    // framework adds the first SetUp and the last TearDown.
    TearDown();
    SetUp();
    InputManager::EnsureInstance();
    EXPECT_EQ(InputManager::liveKeyMap, KeyMap::DefaultKeyMap());
    EXPECT_EQ(InputManager::Current()->keyboardLayoutIndex, 0);
}

TEST_F(InputManagerTest, EveryActionAndEveryButtonHasABinding) {
    const auto& table = KeyMap::DefaultActionTable();
    const auto& keys = KeyMap::DefaultKeyMap();
    // An action works only through two tables, from action to base key and from base key to key
    // code, so a row in the first without one in the second doesn't count as bound.
    auto hasKeyRow = [&](GameBaseKey k) {
        return std::any_of(keys.begin(), keys.end(), [&](const KeyBinding& b) { return b.baseKey == k; });
    };
    // Index 0 is left out here and in the loop below, because None has no row and would fail the
    // check.
    for (int i = 1; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        const bool bound = std::any_of(table.begin(), table.end(), [&](const InputHintEntry& e) {
            return e.action == action && hasKeyRow(e.baseKey);
        });
        EXPECT_TRUE(bound) << GameActionName(action);
    }
    for (int i = 1; i < kGameBaseKeyCount; ++i)
        EXPECT_TRUE(hasKeyRow(static_cast<GameBaseKey>(i))) << GameBaseKeyName(static_cast<GameBaseKey>(i));
}

TEST_F(InputManagerTest, HoldAndRepeat) {
    // A tap fires once on release; a half-second hold fires at 0.15, 0.30 and
    // 0.45 s and once more on release. Frames of 1/32 s are exact in binary.
    constexpr float dt = 1.0f / 32.0f;
    struct Case {
        int heldFrames;
        std::vector<int> firedAt;  // frame indices, release frame = heldFrames
    };
    // Five frames make 0.15625 s, the first sum to reach 0.15, so a hold from frame 0 fires at 4,
    // 9 and 14, and the release at 16 fires once more. The tap is too short to repeat and fires at
    // its release in frame 1.
    const Case cases[] = {
        {1, {1}},
        {16, {4, 9, 14, 16}},
    };
    for (const Case& c : cases) {
        // The caller owns the timer and passes it by reference, so it has to live across frames
        // and start at 0 for each new hold.
        float timer = 0.0f;
        std::vector<int> fired;
        in->PressMouseButton(0);
        // Runs one frame past the release, which shows that the release fires once and that
        // nothing follows it.
        for (int f = 0; f <= c.heldFrames + 1; ++f) {
            if (f == c.heldFrames) in->ReleaseMouseButton(0);
            RunFrames(1, dt);
            if (InputManager::StepHoldRepeat(InputManager::GetActionHeld(GameAction::InteractLeft), timer, 0.15f, dt))
                fired.push_back(f);
        }
        EXPECT_EQ(fired, c.firedAt) << c.heldFrames;
    }
}

TEST_F(InputManagerTest, DisablingTheGamepadClearsGamepadModeForGood) {
    InputManager* m = MakeManager();
    // The mode is set by hand and no frame runs in this test, so what changes it here can only be
    // SetGamepadDisabled.
    m->isGamepadActive = true;
    m->SetGamepadDisabled(false);
    EXPECT_TRUE(m->isGamepadActive);
    m->SetGamepadDisabled(true);
    EXPECT_FALSE(m->isGamepadActive);
    // Lifting the ban doesn't bring the mode back; it takes fresh use of the pad to do that.
    m->SetGamepadDisabled(false);
    EXPECT_FALSE(m->isGamepadActive);
    EXPECT_FALSE(m->isGamepadDisabled);
}

TEST_F(InputManagerTest, GamepadModeFollowsTheDeviceUsedLast) {
    InputManager* m = MakeManager();
    struct Step {
        const char* what;
        std::function<void(ScriptedInput&)> use;
        bool disabled;
        bool gamepadMode;
    };
    // The steps build on each other. W is never let go and the left stick is never centred, so
    // each later device has to win while earlier ones are still in use. The drift of 0.1 is too
    // small to count, while -0.8 counts although it is negative.
    const Step steps[] = {
        {"a pad button", [](ScriptedInput& i) { i.PressJoystickButton(0); }, false, true},
        {"its release is no use", [](ScriptedInput& i) { i.ReleaseJoystickButton(0); }, false, true},
        {"a key", [](ScriptedInput& i) { i.PressKey(KeyCode::W); }, false, false},
        {"the left stick pushed", [](ScriptedInput& i) { i.SetControllerAxis(0, 0.9f); }, false, true},
        {"the mouse moved",
         [](ScriptedInput& i) {
             i.MoveMouseBy({3, 0});
         },
         false, false},
        {"a stick drifting near its centre", [](ScriptedInput& i) { i.SetControllerAxis(2, 0.1f); }, false, false},
        {"the right stick pushed", [](ScriptedInput& i) { i.SetControllerAxis(2, -0.8f); }, false, true},
        {"a finger",
         [](ScriptedInput& i) {
             i.TouchBegin(0, {10, 10});
         },
         false, false},
        {"a pad button with the option off", [](ScriptedInput& i) { i.PressJoystickButton(3); }, true, false},
    };
    for (const Step& s : steps) {
        // Set before the device is used, so in the last step the pad button arrives with the
        // option already off.
        m->SetGamepadDisabled(s.disabled);
        s.use(*in);
        Frame();
        EXPECT_EQ(m->isGamepadActive, s.gamepadMode) << s.what;
    }
}

TEST_F(InputManagerTest, HiddenTouchControlsTakeNoFingers) {
    GameObject* root = GameObject::Create("TouchControls");
    auto* group = root->AddComponent<CanvasGroup>();
    // Button and stick lie apart, at 0 to 100 and 200 to 400 across, so that one finger on each
    // can be told from the other. Both are children of the group that gets hidden.
    auto* button = MakeControl<TouchButton>("LeftMouseClick", &root->transform(), 0, 0, 100, 100);
    auto* stick = MakeControl<VirtualJoystick>("Stick", &root->transform(), 200, 0, 200, 200);
    MakeManager(group);
    Frame();

    // Hidden the way screens do it: alpha 0 and no raycasts.
    group->set_alpha(0.0f);
    group->set_blocksRaycasts(false);
    Frame();
    in->TouchBegin(0, {50, 50});
    // The stick's centre is at (300, 100), so the later move of 90 to the right would be a clear
    // push if the stick took fingers.
    in->TouchBegin(1, {300, 100});
    Frame();
    in->TouchMove(1, {390, 100});
    Frame();
    EXPECT_EQ(State(GameAction::Interact), "-");
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    in->TouchEnd(0);
    in->TouchEnd(1);
    Frame();
    EXPECT_EQ(State(GameAction::Interact), "-");

    // Shown again, they work again.
    group->set_alpha(1.0f);
    group->set_blocksRaycasts(true);
    Frame();
    // New touches are needed, since the earlier fingers were lifted while the controls were
    // hidden. Two frames pass before the check, so the button reads "H" and no longer "DH".
    in->TouchBegin(0, {50, 50});
    in->TouchBegin(1, {300, 100});
    Frame();
    in->TouchMove(1, {390, 100});
    Frame();
    EXPECT_EQ(State(GameAction::Interact), "H");
    EXPECT_GT(TouchControls::GetAxis("Horizontal"), 0.5f);

    // Hiding (here: not interactable) while a button is held ends the press
    // without an up.
    group->set_interactable(false);
    Frame();
    EXPECT_EQ(State(GameAction::Interact), "-");
    // The finger that was on the button leaves the screen after the press has already been ended,
    // and this must not produce a late up either.
    in->TouchEnd(0);
    Frame();
    EXPECT_EQ(State(GameAction::Interact), "-");

    // A control switched off by something else stays off.
    group->set_interactable(true);
    Frame();
    // The group is back and has switched the stick on again, which makes the next step meaningful:
    // the stick is then switched off by the test and not through the group.
    EXPECT_TRUE(stick->interactable());
    stick->set_interactable(false);
    // Two frames with the group usable give the manager the chance to switch the stick on again,
    // which it must not do, while the button stays usable.
    Frame();
    Frame();
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(stick->interactable());
}

TEST_F(InputManagerTest, MovementControlsAndLookPadBlocking) {
    GameObject* root = GameObject::Create("TouchControls");
    auto* group = root->AddComponent<CanvasGroup>();
    GameObject* lookArea = GameObject::Create("LookArea", &root->transform());
    auto* lookGroup = lookArea->AddComponent<CanvasGroup>();
    auto* look = MakeControl<TouchPad>("LookPad", &lookArea->transform(), 1000, 0, 900, 1000);
    // The pad reports its movement under these axis names, and the checks below read "Mouse X" by
    // the same name.
    look->set_horizontalAxis("Mouse X");
    look->set_verticalAxis("Mouse Y");
    auto* jump = MakeControl<TouchButton>("Jump", &root->transform(), 0, 800, 100, 100);
    auto* stick = MakeControl<VirtualJoystick>("Stick", &root->transform(), 0, 0, 300, 300);
    // The stick ignores fingers of its own, so any movement it shows must have come through the
    // pad, even where the two overlap.
    stick->set_takesRawTouches(false);
    auto* pad = MakeControl<TouchPad>("MovePad", &root->transform(), 0, 0, 600, 600);

    GameObject* g = GameObject::Create("Input");
    g->SetActive(false);
    auto* m = g->AddComponent<InputManager>();
    // All fields are filled in while the object is inactive, so the manager starts with its
    // groups, stick and pad. The jump button isn't handed over, yet hiding the movement controls
    // has to hide it too.
    m->touchControlsGroup = group;
    m->lookAreaGroup = lookGroup;
    m->moveJoystick = stick;
    m->moveTouchPad = pad;
    g->SetActive(true);
    Frame();

    // The movement pad drives the joystick from wherever the finger lands.
    in->TouchBegin(0, {500, 500});
    Frame();
    in->TouchMove(0, {500, 650});
    Frame();
    EXPECT_GT(TouchControls::GetAxis("Vertical"), 0.5f);
    in->TouchEnd(0);
    Frame();

    InputManager::HideMovementControls(true);
    // Stick and jump button are hidden through visible, the pad through enabled. Showing them
    // again has to restore all three.
    EXPECT_FALSE(stick->visible());
    EXPECT_FALSE(pad->enabled());
    EXPECT_FALSE(jump->visible());
    InputManager::HideMovementControls(false);
    EXPECT_TRUE(stick->visible() && pad->enabled() && jump->visible());

    // Affects the look group alone, which lies inside the group of all touch controls, so the view
    // can be stopped without hiding the rest.
    InputManager::SetLookPadBlocking(false);
    Frame();
    in->TouchBegin(1, {1400, 500});
    Frame();
    in->TouchMove(1, {1500, 500});
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f) << "a non-blocking look area turns nothing";
    in->TouchEnd(1);
    Frame();
    // The first finger was lifted before this, so the look pad is tested with a new touch that
    // starts while blocking is on.
    InputManager::SetLookPadBlocking(true);
    Frame();
    in->TouchBegin(1, {1400, 500});
    Frame();
    in->TouchMove(1, {1500, 500});
    Frame();
    EXPECT_GT(TouchControls::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputManagerTest, AFingerThatStartsOnTheUiDoesNotTurnTheView) {
    // The panel has to be found as UI under the finger, which takes an event system, a canvas and,
    // on the panel, an image to hit.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    RectTransform& rt = EnsureRectTransform(*panel);
    // With anchors and pivot in the corner, position and size give the rectangle directly: 1000 to
    // 1200 across and 0 to 200 up, lying over a corner of the look pad.
    rt.set_anchorMin({0, 0});
    rt.set_anchorMax({0, 0});
    rt.set_pivot({0, 0});
    rt.set_anchoredPosition({1000, 0});
    rt.set_sizeDelta({200, 200});
    panel->AddComponent<Image>();

    GameObject* root = GameObject::Create("TouchControls");
    auto* group = root->AddComponent<CanvasGroup>();
    auto* look = MakeControl<TouchPad>("LookPad", &root->transform(), 1000, 0, 900, 1000);
    look->set_horizontalAxis("Mouse X");
    look->set_verticalAxis("Mouse Y");
    MakeManager(group);
    Frame();

    struct Case {
        Vector2 start;
        bool turns;
    };
    // Both points are on the look pad, but (1100, 100) is on the panel as well. Its moves of 30,
    // 60 and 90 end at x = 1190, so that finger stays over the panel throughout.
    const Case cases[] = {{{1100, 100}, false}, {{1500, 500}, true}};
    for (const Case& c : cases) {
        in->TouchBegin(4, c.start);
        Frame();
        // The axis gives the movement of a single frame, so the three frames are added up before
        // deciding whether the view turned.
        float moved = 0.0f;
        for (int i = 1; i <= 3; ++i) {
            in->TouchMove(4, c.start + Vector2(30.0f * static_cast<float>(i), 0.0f));
            Frame();
            moved += TouchControls::GetAxis("Mouse X");
        }
        in->TouchEnd(4);
        // Two frames after the finger leaves let its release pass before the next case uses the
        // same finger number.
        Frame();
        Frame();
        EXPECT_EQ(moved > 0.0f, c.turns) << c.start.x;
    }
}
