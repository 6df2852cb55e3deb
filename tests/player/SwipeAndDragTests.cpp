// Screen gestures: the swipe tracker's axis locks, its hold on the UI
// raycasters and the list smoothing it sets; the drag area's start and
// release events; the sideways drag panel and the object it carries.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/UIRaycastSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "player/HorizontalDragPanel.h"
#include "player/InputManager.h"
#include "player/PointerDragArea.h"
#include "player/SwipeInput.h"

using namespace engine;

namespace {

// Drives a swipe tracker, a drag area and a drag panel with scripted mouse and touch input and
// reads their public state. The fixture builds a UI object with two raycasters and a raycast
// switch, adds one tracker, and parks the pointer at (300, 300). A test changes the scripted input
// and then runs frames, since the components take the change in while a frame runs. The tracker's
// lock shows in the raycasters' enabled flags and in its smoothing values. The drag area reports
// through the event bus, to a listener that records what arrives.
class GestureTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        in = &ScriptedInput::Install();
        InputManager::EnsureInstance();
        GameObject* ui = GameObject::Create("UI");
        for (const char* name : {"Hud", "Phone"})
            raycasters.push_back(GameObject::Create(name, &ui->transform())->AddComponent<GraphicRaycaster>());
        ui->AddComponent<UIRaycastSwitch>();
        swipe = GameObject::Create("Swipe")->AddComponent<SwipeInput>();
        // The pointer reaches its starting point, and a frame passes, before any button goes down,
        // so this jump is not part of a press.
        in->MoveMouseTo({300.0f, 300.0f});
        Frame();
    }
    void Frame(int n = 1) { RunFrames(n, 0.02f); }
    // True needs both raycasters on, while one that is off already gives false. A failed
    // EXPECT_FALSE therefore means that the whole UI still reacts.
    bool RaycastersOn() const {
        for (GraphicRaycaster* r : raycasters)
            if (!r->enabled()) return false;
        return true;
    }

    ScriptedInput* in = nullptr;
    std::vector<GraphicRaycaster*> raycasters;
    SwipeInput* swipe = nullptr;
};

// Folds the tracker's two lock flags into one value that a case table can hold; None stands for
// neither flag set.
enum class Lock { None, Vertical, Horizontal };

}  // namespace

TEST_F(GestureTest, APressLocksToTheFirstAxisPastTwentyPixelsVerticalFirst) {
    struct Case {
        Vector2 move;
        Lock lock;
    };
    // The limit is strict and ignores the sign: 21 pixels lock, exactly 20 do not. With both axes
    // past it, as in (25, -25), vertical wins because it comes first.
    const Case cases[] = {
        {{15.0f, 25.0f}, Lock::Vertical},   {{25.0f, 15.0f}, Lock::Horizontal}, {{25.0f, -25.0f}, Lock::Vertical},
        {{-30.0f, 0.0f}, Lock::Horizontal}, {{20.0f, 20.0f}, Lock::None},       {{0.0f, -21.0f}, Lock::Vertical},
    };
    for (const Case& c : cases) {
        in->PressMouseButton(0);
        Frame();
        ASSERT_TRUE(swipe->isPressed);
        in->MoveMouseBy(c.move);
        // Two frames are needed for the smoothing check below. The press frame counts as age 0, so
        // one more frame gives 0.02 s, which is not yet old enough, and the second gives 0.04 s.
        Frame(2);
        const Lock seen = swipe->isVerticalLock     ? Lock::Vertical
                          : swipe->isHorizontalLock ? Lock::Horizontal
                                                    : Lock::None;
        EXPECT_EQ(seen, c.lock) << c.move.x << ", " << c.move.y;
        EXPECT_EQ(RaycastersOn(), c.lock == Lock::None) << "buttons under a swipe do not react";
        EXPECT_EQ(swipe->scrollSmoothing, c.lock == Lock::None ? 5.0f : 100.0f) << "lists follow the finger";

        // Once locked, the axis stays for the whole press.
        in->MoveMouseBy({c.move.y * 3.0f, c.move.x * 3.0f});
        // The second move swaps the axes and triples them, so the other axis now gets the larger
        // push: (15, 25) is followed by (75, 45), and the vertical lock must survive it.
        Frame();
        // The unlocked case is left out because its second move may lock it: (20, 20) plus (60,
        // 60) is well past the limit.
        if (c.lock != Lock::None) {
            EXPECT_EQ(swipe->isVerticalLock, c.lock == Lock::Vertical) << c.move.x << ", " << c.move.y;
        }

        in->ReleaseMouseButton(0);
        Frame();
        EXPECT_FALSE(swipe->isPressed);
        EXPECT_FALSE(swipe->isVerticalLock || swipe->isHorizontalLock);
        EXPECT_TRUE(RaycastersOn());
        // A release leaves 7 in both values. That differs from the 5 and the 100 checked during
        // the press, so a value left over from the press would show.
        EXPECT_EQ(swipe->scrollSmoothing, 7.0f);
        EXPECT_EQ(swipe->lockedSmoothing, 7.0f);
        // Puts back the 5 that the unlocked case expects to read during its press; the release has
        // just left 7 here, and the cases share one tracker.
        swipe->scrollSmoothing = swipe->lockedSmoothing = 5.0f;
        // Moved back while the button is up, so the way home is not taken for a swipe and the
        // cases do not drift across the screen.
        in->MoveMouseTo({300.0f, 300.0f});
        Frame();
    }
}

// Separates the two effects of a lock: the raycasters go off in the frame that locks, while the
// smoothing waits for the age of the press. Steps of 0.01 s make the frames in between visible.
TEST_F(GestureTest, ListsFollowTheFingerOnlyOnceTheLockedPressIsOlderThanAFiftiethOfASecond) {
    in->PressMouseButton(0);
    // The press gets a frame of its own, which is age 0; the ages in the table count from here.
    RunFrames(1, 0.01f);
    in->MoveMouseBy({0.0f, 30.0f});
    // An age of exactly 0.02 s still reads 5, so the press must be older than that and not just as
    // old.
    const float expected[] = {5.0f, 5.0f, 100.0f};  // press ages 0.01, 0.02, 0.03 s
    for (float smoothing : expected) {
        RunFrames(1, 0.01f);
        ASSERT_TRUE(swipe->isVerticalLock);
        EXPECT_FALSE(RaycastersOn()) << "the lock takes the UI away at once";
        EXPECT_EQ(swipe->scrollSmoothing, smoothing);
        EXPECT_EQ(swipe->lockedSmoothing, smoothing);
    }
    in->ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(swipe->scrollSmoothing, 7.0f);
}

TEST_F(GestureTest, ATapNeverTakesTheUiAwayOrMakesListsFollowAndTrackingCanBeSwitchedOff) {
    in->PressMouseButton(0);
    // Ten moves of 1.5 pixels add up to 15 on each axis, below the limit of 20. The press lasts
    // 0.2 s, so age alone must not raise the smoothing either.
    for (int f = 0; f < 10; ++f) {
        in->MoveMouseBy({1.5f, -1.5f});
        Frame();
        EXPECT_TRUE(RaycastersOn());
        EXPECT_NE(swipe->scrollSmoothing, 100.0f);
    }
    in->ReleaseMouseButton(0);
    Frame();

    // Switched off before the press begins. The 80 pixels that follow would lock a tracked press,
    // so the raycasters staying on shows that none was tracked.
    swipe->isTrackingEnabled = false;
    in->PressMouseButton(0);
    Frame();
    in->MoveMouseBy({0.0f, 80.0f});
    Frame();
    EXPECT_FALSE(swipe->isPressed);
    EXPECT_TRUE(RaycastersOn());
    in->ReleaseMouseButton(0);
    Frame();
}

TEST_F(GestureTest, AFingerSwipesAndASecondFingerEndsTheSwipeAtOnce) {
    in->TouchBegin(0, {400.0f, 200.0f});
    Frame();
    ASSERT_TRUE(swipe->isPressed) << "a finger on the primary pointer starts a press";
    in->TouchMove(0, {400.0f, 260.0f});
    Frame(2);
    ASSERT_TRUE(swipe->isVerticalLock);
    ASSERT_FALSE(RaycastersOn());

    // Finger 0 stays down and does not move, so the second finger alone has to end the press, and
    // within a single frame.
    in->TouchBegin(1, {100.0f, 100.0f});
    Frame();
    EXPECT_TRUE(RaycastersOn());
    EXPECT_FALSE(swipe->isPressed);
    // The same value that lifting the mouse button leaves behind.
    EXPECT_EQ(swipe->scrollSmoothing, 7.0f);
    in->TouchEnd(1);
    in->TouchEnd(0);
    Frame(2);
}

TEST_F(GestureTest, TheFirstTrackerLivesOnAndALaterOneRemovesItself) {
    EXPECT_EQ(SwipeInput::MainIns.Get(), swipe);
    EXPECT_EQ(SwipeInput::Instance(), swipe);
    // Held through a Ref because the object is expected to be destroyed; a raw pointer could not
    // be asked afterwards whether it is still alive.
    Ref<GameObject> second = GameObject::Create("Swipe2");
    second->AddComponent<SwipeInput>();
    // The removal has to be complete after one frame, with the first tracker still registered.
    Frame();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(SwipeInput::MainIns.Get(), swipe);
    EXPECT_FLOAT_EQ(swipe->smoothingSpeed, swipe->scrollSmoothing);
}

// --- the drag area -------------------------------------------------------------------------------------

namespace {

// Counts the starts and keeps each release vector in order of arrival, so a test can check both
// how often an event came and what it carried.
class DragListener : public Component {
    ENGINE_COMPONENT(DragListener)
    void OnStarted(const DragStartedEvent&) { ++started; }
    void OnReleased(const DragReleasedEvent& e) { released.push_back(e.releaseVector()); }
    int started = 0;
    std::vector<Vector3> released;
};

}  // namespace

TEST_F(GestureTest, ADragReportsItsReleaseAsAShareOfTheScreen) {
    auto* listener = GameObject::Create("Listener")->AddComponent<DragListener>();
    EventBus::AddListener(EventDelegate<DragStartedEvent>(listener, &DragListener::OnStarted));
    EventBus::AddListener(EventDelegate<DragReleasedEvent>(listener, &DragListener::OnReleased));
    auto* area = GameObject::Create("DragArea")->AddComponent<PointerDragArea>();
    // The move is built from the actual screen size, so the expected shares 0.25 and -0.1 hold at
    // any resolution.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());

    in->PressMouseButton(0);
    Frame();
    PointerEventData down;
    // The pointer event is handed over directly, but the button is also pressed in the scripted
    // input: the release below reaches the area through that input, with no further call on it.
    area->OnPointerDown(down);
    EXPECT_TRUE(area->IsDragging());
    in->MoveMouseBy({w * 0.25f, -h * 0.1f});
    Frame();
    in->ReleaseMouseButton(0);
    Frame(2);
    EXPECT_FALSE(area->IsDragging());
    EXPECT_EQ(listener->started, 1);
    // Stops the test here if nothing arrived, since the lines below index the first element.
    ASSERT_EQ(listener->released.size(), 1u);
    EXPECT_NEAR(listener->released[0].x, 0.25f, 1e-5f);
    EXPECT_NEAR(listener->released[0].y, -0.1f, 1e-5f);
    EXPECT_EQ(listener->released[0].z, 0.0f);

    // Two fingers down: no drag begins.
    in->TouchBegin(0, {100.0f, 100.0f});
    in->TouchBegin(1, {200.0f, 100.0f});
    Frame();
    // Called directly once a frame has registered both touches, so the refusal comes from the drag
    // start itself. The unchanged counts below show that no event went out either.
    area->BeginDrag();
    EXPECT_FALSE(area->IsDragging());
    in->TouchEnd(0);
    in->TouchEnd(1);
    Frame(2);
    EXPECT_EQ(listener->started, 1);
    EXPECT_EQ(listener->released.size(), 1u);
}

// --- the drag panel ---------------------------------------------------------------------------------------

TEST_F(GestureTest, ThePanelFollowsTheDragInEitherDirectionWithinItsRangeAndCarriesTheObject) {
    GameObject* moved = GameObject::Create("Moved");
    moved->transform().set_position({1.0f, 0.0f, 0.0f});
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform().set_position({3.0f, 2.0f, 0.0f});
    GameObject* panelObject = GameObject::Create("Panel");
    // Inactive while the component is added, so its two references are set before the panel first
    // becomes active.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<HorizontalDragPanel>();
    panel->movedObject = moved;
    panel->endAnchor = anchor;
    panelObject->SetActive(true);
    Frame();

    struct Case {
        bool reversed;
        float pointerDx;
        float targetAfter;
    };
    // The target moves by 0.4 of the pointer's way, or by -0.8 of it when reversed, and is held
    // between -500 and 60. So 100 gives 40 or -80, 500 would give 200 and stops at 60, and 1000
    // reversed would give -800 and stops at -500.
    const Case cases[] = {
        {false, 100.0f, 40.0f}, {true, 100.0f, -80.0f}, {false, 500.0f, 60.0f}, {true, 1000.0f, -500.0f}};
    for (const Case& c : cases) {
        panel->MoveTo(0.0f);
        // MoveTo sets the target, so the position is set as well; otherwise the panel would start
        // the case where the last one left it.
        panel->transform().set_localPosition({0.0f, 0.0f, 0.0f});
        if (c.reversed)
            panel->SetReversed();
        else
            panel->SetNormal();
        in->PressMouseButton(0);
        Frame();
        in->MoveMouseBy({c.pointerDx, 0.0f});
        Frame();
        EXPECT_NEAR(panel->panelTarget.x, c.targetAfter, 1e-3f) << c.reversed << " " << c.pointerDx;
        in->ReleaseMouseButton(0);
        Frame();
        EXPECT_FALSE(panel->isDragging);
        in->MoveMouseTo({300.0f, 300.0f});
        Frame();
    }

    // A panel beyond its range is put back on the bound while dragged, and
    // a drag moves it only from within the range.
    panel->MoveTo(100.0f);
    panel->transform().set_localPosition({100.0f, 0.0f, 0.0f});
    in->PressMouseButton(0);
    Frame();
    // Position and target part here: the position is pulled back to the bound of 60 while the
    // target keeps the 100 it was given.
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 60.0f);
    EXPECT_FLOAT_EQ(panel->panelTarget.x, 100.0f) << "no drag step from outside the range";
    in->ReleaseMouseButton(0);
    Frame();

    // The object rests at its start at x >= 0, halfway at minX / 2 and at
    // the anchor at minX.
    struct Rest {
        float x;
        Vector3 at;
    };
    // The share of the way is x / -500, held at 0 for positive x. At -250 it is 0.5, which takes
    // the object from (1, 0) halfway towards (3, 2), to (2, 1).
    for (const Rest& r :
         {Rest{40.0f, {1.0f, 0.0f, 0.0f}}, Rest{-250.0f, {2.0f, 1.0f, 0.0f}}, Rest{-500.0f, {3.0f, 2.0f, 0.0f}}}) {
        panel->MoveTo(r.x);
        // Target and position get the same x, so the panel has no way left to travel during the
        // frame and the object is measured at exactly this x.
        panel->transform().set_localPosition({r.x, 0.0f, 0.0f});
        Frame();
        const Vector3 p = moved->transform().position();
        EXPECT_NEAR(p.x, r.at.x, 1e-4f) << r.x;
        EXPECT_NEAR(p.y, r.at.y, 1e-4f) << r.x;
    }
}
