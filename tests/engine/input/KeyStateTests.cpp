// Keys and buttons: down / held / up per frame, deferred releases, key codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/input/KeyCode.h"

using namespace engine;
using engine::testing::InputTest;

namespace {

// Queues scripted key, button, controller and typing events through `in`, lets Frame() sample
// them, then reads the static Input queries. The central rule is that a key shows at most one
// change per frame, so further presses and releases queued together are carried into later frames.
// KeyScript rows check this by pairing what is queued before each frame with the state letter read
// after it. The tests after them apply the rule to mouse buttons and editing keys, and cover
// controllers, focus loss, shutdown and the key name table.
struct KeyScript {
    const char* name;
    std::vector<std::string> frames;    // per frame: 'P' press, 'R' release, in order
    // Read with the same index as frames, so it needs at least one entry for each of them.
    std::vector<std::string> expected;  // per frame: D, H, U or -
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// KeyScript.
void PrintTo(const KeyScript& s, std::ostream* os) { *os << s.name; }

class KeySequenceTest : public InputTest, public ::testing::WithParamInterface<KeyScript> {};

TEST_P(KeySequenceTest, StatePerFrame) {
    const KeyScript& script = GetParam();
    for (size_t f = 0; f < script.frames.size(); ++f) {
        // Everything in one string is queued before a single Frame(), which is how a row puts
        // several changes into one frame.
        for (char c : script.frames[f]) {
            if (c == 'P') in->PressKey(KeyCode::Space);
            if (c == 'R') in->ReleaseKey(KeyCode::Space);
        }
        Frame();
        EXPECT_EQ(KeyState(KeyCode::Space), script.expected[f]) << script.name << ", frame " << f;
    }
}

// Two taps "PRPR" hold four changes and so take four frames: D, U, D, U. In "tap then press next
// frame" the carried release plays in frame 1, which pushes that frame's own press to frame 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequenceTest,
    ::testing::Values(KeyScript{"press hold release", {"P", "", "R", ""}, {"D", "H", "U", "-"}},
                      KeyScript{"tap in one frame", {"PR", "", ""}, {"D", "U", "-"}},
                      KeyScript{"two taps in one frame", {"PRPR", "", "", "", ""}, {"D", "U", "D", "U", "-"}},
                      KeyScript{"auto-repeat ignored", {"P", "P", "P", "R"}, {"D", "H", "H", "U"}},
                      KeyScript{"release without press", {"R", ""}, {"-", "-"}},
                      KeyScript{"tap then press next frame", {"PR", "P", "", ""}, {"D", "U", "D", "H"}},
                      KeyScript{"release and press in one frame", {"P", "RP", "", "R"}, {"D", "U", "D", "U"}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique
        // within the suite: "auto-repeat ignored" becomes "auto_repeat_ignored".
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ' || c == '-') c = '_';
        return n;
    });

TEST_F(InputTest, MouseButtonsAreKeysWithTheSameRules) {
    // A click queues press and release together; the release waits a frame, so the button reads as
    // held in the first one.
    in->ClickMouseButton(1);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range reads false
}

TEST_F(InputTest, JoystickButtonIsHeldWhileAnyControllerHoldsIt) {
    in->PressJoystickButton(0, 0);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    // The second argument is the controller. Controller 1 joins while controller 0 still holds the
    // button, so no second down appears.
    in->PressJoystickButton(0, 1);
    Frame();
    EXPECT_EQ(KeyState(KeyCode::JoystickButton0), "H");
    in->ReleaseJoystickButton(0, 0);
    Frame();
    EXPECT_EQ(KeyState(KeyCode::JoystickButton0), "H");
    // Removing the last controller that holds the button counts as a release and gives a normal
    // up.
    in->RemoveController(1);
    Frame();
    EXPECT_EQ(KeyState(KeyCode::JoystickButton0), "U");
}

TEST_F(InputTest, AnyKeyCoversKeysAndButtons) {
    Frame();
    EXPECT_FALSE(Input::anyKey());
    in->PressMouseButton(0);
    Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    in->ReleaseMouseButton(0);
    Frame();
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, FocusLossReleasesHeldKeys) {
    in->PressKey(KeyCode::W);
    in->PressMouseButton(0);
    Frame();
    // No release is queued for either input; losing focus alone must produce the up, or code
    // waiting for it would see the key vanish silently.
    in->LoseFocus();
    Frame();
    EXPECT_EQ(KeyState(KeyCode::W), "U");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TypedTextWithEditingKeysInOrder) {
    in->TypeText("ab");
    in->TapKey(KeyCode::Backspace);
    in->TypeText("c");
    in->PressKey(KeyCode::Return);
    Frame();
    EXPECT_EQ(Input::inputString(), "ab\bc\n");
    // Return is still down in this frame, so this also shows that holding an editing key does not
    // repeat its text.
    Frame();
    EXPECT_EQ(Input::inputString(), "") << "the deferred Backspace release adds nothing";
}

// A fast typist's frame: three backspace taps, then letters. The key's own
// changes spread over the next frames, but its editing text stays where it
// was typed, once per press.
TEST_F(InputTest, QuickEditingKeysKeepTheirPlaceAmongTheTypedLetters) {
    for (int i = 0; i < 3; ++i) in->TapKey(KeyCode::Backspace);
    in->TypeText("xy");
    Frame();
    EXPECT_EQ(Input::inputString(), "\b\b\bxy");
    std::string later;
    // Three taps make six changes. One played in the frame above, the other five need five more
    // frames, and eight leaves room for the key to settle at "-".
    for (int f = 0; f < 8; ++f) {
        Frame();
        later += Input::inputString();
    }
    EXPECT_EQ(later, "") << "the carried presses and releases add no second backspace";
    EXPECT_EQ(KeyState(KeyCode::Backspace), "-") << "the key's changes have all been played";
}

TEST_F(InputTest, ShutdownResetsState) {
    in->PressKey(KeyCode::A);
    Frame();
    Cursor::set_lockState(CursorLockMode::Locked);
    Runtime::Shutdown();
    // The static queries are called with no runtime alive here and must answer with defaults.
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    // Leaves a runtime in place for the fixture's teardown, which runs after this body.
    Runtime::Create();
}

TEST(KeyCodeNames, BothWays) {
    struct Row {
        KeyCode key;
        const char* name;
    };
    const Row rows[] = {{KeyCode::A, "A"},
                        {KeyCode::Z, "Z"},
                        {KeyCode::Alpha0, "Alpha0"},
                        {KeyCode::Alpha9, "Alpha9"},
                        {KeyCode::Space, "Space"},
                        {KeyCode::Return, "Return"},
                        {KeyCode::F12, "F12"},
                        {KeyCode::LeftShift, "LeftShift"},
                        {KeyCode::KeypadEnter, "KeypadEnter"},
                        {KeyCode::Comma, "Comma"},
                        {KeyCode::Mouse6, "Mouse6"},
                        {KeyCode::JoystickButton19, "JoystickButton19"}};
    for (const Row& r : rows) {
        EXPECT_EQ(KeyCodeName(r.key), r.name);
        EXPECT_EQ(KeyCodeFromName(r.name), r.key) << r.name;
    }
    // Lookup by name ignores case, while KeyCodeName returns the exact spelling.
    EXPECT_EQ(KeyCodeFromName("leftshift"), KeyCode::LeftShift);
    EXPECT_EQ(KeyCodeFromName("q"), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromName("NoSuchKey"), KeyCode::None);
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(200)), "");
    EXPECT_FALSE(IsValidKeyCode(static_cast<KeyCode>(200)));
    EXPECT_TRUE(IsValidKeyCode(KeyCode::Mouse0));
    // Every named code reads back through its own name.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        auto k = static_cast<KeyCode>(i);
        // Numbers without a key, such as 200, are skipped. The round trip also proves names
        // unique: if two codes shared one, at least one would read back as the other.
        if (IsValidKeyCode(k)) {
            EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << i;
        }
    }
}

}  // namespace
