// The touch-controls kit: named buttons, joystick, touch pad, swipes, routing.
#include <gtest/gtest.h>

#include <vector>

#include "InputFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchPad.h"
#include "engine/input/VirtualJoystick.h"

using namespace engine;
using engine::testing::InputTest;

namespace {

// Places touch controls on their own GameObjects, sends scripted fingers or mouse input at them
// and reads the result by name through TouchControls or from the control itself. A finger is
// offered to controls when it begins; the one that takes it keeps it until the finger ends or the
// control is hidden or disabled, and a finger given up that way is not taken back. Input reaches
// controls when Frame() samples it, whereas hiding or deactivating a control acts at once. The
// swipe tests at the end use a recogniser that follows a single finger and drops it when another
// is down.
template <class T>
T* MakeControl(const std::string& name, ScreenRect rect) {
    // Buttons are later looked up by this object name; the tests set no separate button name.
    auto* c = GameObject::Create(name)->AddComponent<T>();
    c->set_screenRect(rect);
    return c;
}

// x and y are the minimum corner, not the centre: Box(500, 0, 500, 500) spans x from 500 to 1000.
ScreenRect Box(float x, float y, float w, float h) { return ScreenRect::FromPositionSize({x, y}, {w, h}); }

// Uses the letters of InputTest::KeyState. A "!" marks an edge that disagrees with the held flag,
// so it fails any comparison with a plain letter.
std::string ButtonState(const std::string& name) {
    const bool held = TouchControls::GetButton(name), down = TouchControls::GetButtonDown(name),
               up = TouchControls::GetButtonUp(name);
    if (down) return held ? "D" : "D!";
    if (up) return held ? "U!" : "U";
    return held ? "H" : "-";
}

using TouchControlsTest = InputTest;

TEST_F(TouchControlsTest, ButtonByNameFollowsTheFinger) {
    MakeControl<TouchButton>("Jump", Box(0, 0, 100, 100));
    EXPECT_NE(TouchControls::FindButton("Jump"), nullptr);
    EXPECT_EQ(TouchControls::FindButton("Shift"), nullptr);

    in->TouchBegin(0, {50, 50});
    Frame();
    EXPECT_EQ(ButtonState("Jump"), "D");
    in->TouchMove(0, {400, 400});
    Frame();
    EXPECT_EQ(ButtonState("Jump"), "H") << "a pressed button keeps its finger outside its rect";
    in->TouchEnd(0);
    Frame();
    EXPECT_EQ(ButtonState("Jump"), "U");
    Frame();
    EXPECT_EQ(ButtonState("Jump"), "-");
    EXPECT_EQ(ButtonState("Shift"), "-") << "unknown names read false";
}

TEST_F(TouchControlsTest, FingerOutsideOrOnHiddenButtonDoesNothing) {
    auto* b = MakeControl<TouchButton>("Jump", Box(0, 0, 100, 100));
    in->TouchBegin(0, {150, 50});
    Frame();
    EXPECT_EQ(ButtonState("Jump"), "-");
    in->TouchEnd(0);
    b->Hide();
    in->TouchBegin(1, {50, 50});
    Frame();
    // A second frame gives a press that was merely delayed the chance to show up.
    Frame();
    EXPECT_EQ(ButtonState("Jump"), "-");
    EXPECT_FALSE(b->pressed());
}

TEST_F(TouchControlsTest, HidingAHeldButtonEndsItWithoutUp) {
    auto* b = MakeControl<TouchButton>("Escape", Box(0, 0, 100, 100));
    in->TouchBegin(0, {50, 50});
    Frame();
    // Hiding cancels the press instead of releasing it, so game code acting on button up is not
    // triggered.
    b->Hide();
    Frame();
    EXPECT_EQ(ButtonState("Escape"), "-");
    b->Show();
    in->TouchEnd(0);
    Frame();
    EXPECT_EQ(ButtonState("Escape"), "-") << "the finger was given up when hidden";
}

TEST_F(TouchControlsTest, CodePressesApplyAtTheNextSamplingOneChangePerFrame) {
    auto* b = MakeControl<TouchButton>("R", Box(0, 0, 10, 10));
    b->Press();
    b->Release();
    // Press() and Release() have only been queued so far. They then play like a key tap, down in
    // one frame and up in the next.
    EXPECT_EQ(ButtonState("R"), "-");
    Frame();
    EXPECT_EQ(ButtonState("R"), "D");
    Frame();
    EXPECT_EQ(ButtonState("R"), "U");
    b->set_interactable(false);
    b->Press();
    Frame();
    EXPECT_EQ(ButtonState("R"), "-") << "a non-interactable button ignores presses";
}

TEST_F(TouchControlsTest, MouseActsAsPointerWhenNoFingerIsDown) {
    MakeControl<TouchButton>("Tab", Box(0, 0, 100, 100));
    // With no touch present, the mouse position and button 0 stand in for a finger.
    in->MoveMouseTo({20, 20});
    in->PressMouseButton(0);
    Frame();
    EXPECT_EQ(ButtonState("Tab"), "D");
    in->ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(ButtonState("Tab"), "U");

    // A finger that also drives the mouse presses the button once, not twice.
    in->TouchBegin(0, {20, 20});
    Frame();
    EXPECT_EQ(ButtonState("Tab"), "D");
    in->TouchEnd(0);
    Frame();
    EXPECT_EQ(ButtonState("Tab"), "U");
}

TEST_F(TouchControlsTest, HigherSortOrderAndNewerControlsTakeTheFingerFirst) {
    auto* under = MakeControl<TouchButton>("Under", Box(0, 0, 100, 100));
    auto* over = MakeControl<TouchButton>("Over", Box(0, 0, 100, 100));
    in->TouchBegin(0, {50, 50});
    Frame();
    // Both controls have the same sort order, so the one created later wins.
    EXPECT_TRUE(over->pressed());
    EXPECT_FALSE(under->pressed());
    in->TouchEnd(0);
    Frame();
    // Raises the older button above the newer one, reversing the result of the first half.
    under->set_sortOrder(1);
    in->TouchBegin(1, {50, 50});
    // Both fingers begin in the same frame and are routed in order: finger 1 occupies Under, so
    // finger 2 falls through to Over.
    in->TouchBegin(2, {60, 60});
    Frame();
    EXPECT_EQ(under->pointerId(), 1);
    EXPECT_EQ(over->pointerId(), 2) << "a busy control leaves the next finger to the one below";
}

TEST_F(TouchControlsTest, JoystickPublishesClampedAxes) {
    auto* stick = MakeControl<VirtualJoystick>("Stick", Box(0, 0, 200, 200));  // centre (100,100), radius 100
    struct Row {
        Vector2 finger;
        float h, v;
    };
    // Each axis is the offset from the centre divided by the radius, with the vector's length
    // limited to 1. (100,40) gives -60/100 = -0.6 and (400,100) gives 3, cut to 1. (200,200) gives
    // (1,1), which is scaled to 0.7071 on both axes; clamping each axis separately would leave it
    // at (1,1).
    const Row rows[] = {{{150, 100}, 0.5f, 0.0f},
                        {{100, 40}, 0.0f, -0.6f},
                        {{400, 100}, 1.0f, 0.0f},
                        {{200, 200}, 0.70710677f, 0.70710677f}};
    in->TouchBegin(0, {100, 100});
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    for (const Row& r : rows) {
        in->TouchMove(0, r.finger);
        Frame();
        EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), r.h, 1e-5f);
        EXPECT_NEAR(TouchControls::GetAxis("Vertical"), r.v, 1e-5f);
    }
    stick->Hide();
    // Read without a Frame() in between: hiding has to zero the axis immediately, or a hidden
    // stick would keep steering.
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    stick->Show();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f) << "hiding released the stick";
    EXPECT_TRUE(TouchControls::HasAxis("Vertical"));
    EXPECT_FALSE(TouchControls::HasAxis("Mouse X"));
}

TEST_F(TouchControlsTest, PadDrivesARecenteringJoystickAnywhereOnIt) {
    auto* pad = MakeControl<TouchPad>("MovePad", Box(0, 0, 500, 500));
    auto* stick = MakeControl<VirtualJoystick>("Stick", Box(0, 0, 100, 100));
    // The stick now reacts only to what the pad forwards. The finger lands at (300,300), outside
    // the stick's own 100 by 100 rect, so the stick could not have picked it up there itself.
    stick->set_takesRawTouches(false);
    stick->set_recenterOnPress(true);
    stick->set_radius(50);
    // The listeners hold a plain pointer, so the stick must live as long as the pad can raise
    // events. Passing the id along lets the stick match moves and releases to its press.
    pad->onPress.AddListener([stick](int id, Vector2 p) { stick->PointerDown(id, p); });
    pad->onDrag.AddListener([stick](int id, Vector2 p) { stick->PointerMove(id, p); });
    pad->onRelease.AddListener([stick](int id, Vector2 p) { stick->PointerUp(id, p); });

    in->TouchBegin(3, {300, 300});
    Frame();
    EXPECT_EQ(stick->center(), Vector2(300, 300));
    in->TouchMove(3, {300, 325});
    Frame();
    // 25 units above the new centre with a radius of 50 gives 0.5.
    EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 0.5f, 1e-6f);
    in->TouchEnd(3);
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(stick->pressed());
}

TEST_F(TouchControlsTest, LookPadPublishesFrameDeltas) {
    auto* look = MakeControl<TouchPad>("Look", Box(500, 0, 500, 500));
    look->set_horizontalAxis("Mouse X");
    look->set_verticalAxis("Mouse Y");
    look->set_sensitivity(0.5f);
    in->TouchBegin(0, {600, 100});
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
    in->TouchMove(0, {610, 100});
    // Moves within a frame add up: from (600,100) to (630,90) is (30,-10), and sensitivity 0.5
    // makes it (15,-5).
    in->TouchMove(0, {630, 90});
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 15.0f);
    EXPECT_EQ(TouchControls::GetAxis("Mouse Y"), -5.0f);
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f) << "no motion this frame";
    look->set_interactable(false);
    in->TouchMove(0, {700, 100});
    Frame();
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
}

TEST_F(TouchControlsTest, DisabledControlLeavesTheRegistry) {
    auto* b = MakeControl<TouchButton>("Jump", Box(0, 0, 100, 100));
    in->TouchBegin(0, {50, 50});
    Frame();
    b->gameObject().SetActive(false);
    // Checked before any frame runs, because deactivating must remove the control from lookups at
    // once.
    EXPECT_EQ(TouchControls::FindButton("Jump"), nullptr);
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
    b->gameObject().SetActive(true);
    Frame();
    // Finger 0 is still down inside the rect, but a control that comes back needs a new touch to
    // begin on it.
    EXPECT_EQ(ButtonState("Jump"), "-");
    Destroy(&b->gameObject());
    Frame();
    EXPECT_TRUE(TouchControls::Controls().empty());
}

// --- swipes ------------------------------------------------------------------

struct SwipeCase {
    const char* name;
    // Where the finger ends; it always starts at (500,500).
    Vector2 to;
    int frames;               // frames between press and release, 0.1 s each
    SwipeDirection expected;  // None: no swipe
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeTest : public InputTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, Thresholds) {
    const SwipeCase& c = GetParam();
    // The default rect does not confine the recogniser: the press at (500,500) is still followed.
    auto* swipe = MakeControl<SwipeRecognizer>("Swipe", ScreenRect{});
    swipe->set_startDistance(20);
    swipe->set_minDistance(100);
    swipe->set_maxDuration(0.45f);
    int recognised = 0;
    Swipe got;
    swipe->onSwipe.AddListener([&](const Swipe& s) {
        ++recognised;
        got = s;
    });
    in->TouchBegin(0, {500, 500});
    Frame();
    for (int i = 0; i < c.frames; ++i) {
        // Moves in equal steps that end exactly on the target. "right" with two frames passes
        // (575,510) and then (650,520).
        in->TouchMove(0, Vector2(500, 500) + (c.to - Vector2(500, 500)) * (float(i + 1) / float(c.frames)));
        Frame();
    }
    in->TouchEnd(0, c.to);
    Frame();
    if (c.expected == SwipeDirection::None) {
        EXPECT_EQ(recognised, 0);
        EXPECT_FALSE(swipe->swipedThisFrame());
    } else {
        // Stops here on failure, since `got` holds nothing useful unless the listener ran.
        ASSERT_EQ(recognised, 1);
        EXPECT_TRUE(swipe->swipedThisFrame());
        EXPECT_EQ(got.direction, c.expected);
        EXPECT_EQ(got.start, Vector2(500, 500));
        EXPECT_EQ(got.end, c.to);
        // The frame that delivers the end counts too, so "right" with two moves lasts 0.3 s.
        EXPECT_NEAR(got.duration, 0.1f * float(c.frames + 1), 1e-4f);
        Frame();
        EXPECT_FALSE(swipe->swipedThisFrame());
    }
}

// The larger offset picks the direction: "left" moves (-120,-50). "too short" covers 90 of the
// required 100. "down" takes 0.4 s and passes the 0.45 s limit, while "too slow" takes 0.5 s.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTest,
                         ::testing::Values(SwipeCase{"right", {650, 520}, 2, SwipeDirection::Right},
                                           SwipeCase{"left", {380, 450}, 2, SwipeDirection::Left},
                                           SwipeCase{"up", {520, 700}, 1, SwipeDirection::Up},
                                           SwipeCase{"down", {500, 300}, 3, SwipeDirection::Down},
                                           SwipeCase{"too short", {590, 500}, 2, SwipeDirection::None},
                                           SwipeCase{"too slow", {700, 500}, 4, SwipeDirection::None}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(TouchControlsTest, SwipeStartsPastStartDistanceAlongTheLargerOffset) {
    auto* swipe = MakeControl<SwipeRecognizer>("Swipe", ScreenRect{});
    std::vector<SwipeDirection> starts;
    swipe->onSwipeStart.AddListener([&](SwipeDirection d) { starts.push_back(d); });
    in->TouchBegin(0, {100, 100});
    Frame();
    // Uses the default start distance: an offset of (15,10), about 18 long, is not enough, while
    // the later (15,25), about 29 long, is.
    in->TouchMove(0, {115, 110});
    Frame();
    EXPECT_FALSE(swipe->started());
    in->TouchMove(0, {115, 125});  // 15 sideways, 25 up
    Frame();
    EXPECT_TRUE(swipe->started());
    // The total offset is now (200,25), mostly sideways, yet the direction fixed at the start must
    // not change.
    in->TouchMove(0, {300, 125});
    Frame();
    EXPECT_EQ(starts, std::vector<SwipeDirection>{SwipeDirection::Up}) << "starts once, direction kept";
}

TEST_F(TouchControlsTest, SecondFingerCancelsASwipe) {
    auto* swipe = MakeControl<SwipeRecognizer>("Swipe", ScreenRect{});
    int recognised = 0;
    swipe->onSwipe.AddListener([&](const Swipe&) { ++recognised; });
    in->TouchBegin(0, {100, 100});
    Frame();
    in->TouchMove(0, {200, 100});
    // The second finger arrives in the same frame as a 100 unit move, and the cancel wins. Lifting
    // finger 0 later must not revive the swipe.
    in->TouchBegin(1, {700, 700});
    Frame();
    EXPECT_FALSE(swipe->tracking());
    in->TouchEnd(0, {300, 100});
    Frame();
    EXPECT_EQ(recognised, 0);
}

TEST_F(TouchControlsTest, SwipeAreaOnlyTakesFingersInsideIt) {
    auto* swipe = MakeControl<SwipeRecognizer>("Swipe", Box(0, 0, 100, 100));
    in->TouchBegin(0, {150, 50});
    Frame();
    EXPECT_FALSE(swipe->tracking());
    // This finger is inside the area, but finger 0 is still down outside it, and fingers outside
    // count as well.
    in->TouchBegin(1, {50, 50});
    Frame();
    EXPECT_FALSE(swipe->tracking()) << "another finger is down, so the press is cancelled at once";
}

}  // namespace
