// Touches: phases, deltas, deferred ends and the mouse driven by the first finger.
#include <gtest/gtest.h>

#include "InputFixture.h"

using namespace engine;
using engine::testing::InputTest;

namespace {

// Scripts fingers through `in` and checks the touch list and the simulated mouse after each frame.
// Phases() flattens the list into text such as "4:M 7:B", finger id and phase letter in list
// order, so one comparison covers ids, phases and order. A finger has one phase per frame: moves
// merge, while an end or a new begin that does not fit waits for the next frame.
std::string Phases() {
    std::string out;
    for (const Touch& t : Input::touches()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ':';
        switch (t.phase) {
            case TouchPhase::Began: out += 'B'; break;
            case TouchPhase::Moved: out += 'M'; break;
            case TouchPhase::Stationary: out += 'S'; break;
            case TouchPhase::Ended: out += 'E'; break;
            case TouchPhase::Canceled: out += 'C'; break;
        }
    }
    return out;
}

TEST_F(InputTest, TouchPhasesFromBeginToEnd) {
    in->TouchBegin(4, {10, 10});
    Frame();
    EXPECT_EQ(Phases(), "4:B");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    Frame();
    EXPECT_EQ(Phases(), "4:S");
    in->TouchMove(4, {15, 10});
    in->TouchMove(4, {20, 30});
    in->TouchBegin(7, {100, 100});
    Frame();
    EXPECT_EQ(Phases(), "4:M 7:B");
    // GetTouch takes a list index, not a finger id. The two moves merge into one delta, (10,10) to
    // (20,30).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 20));
    in->TouchEnd(4, {25, 30});
    Frame();
    EXPECT_EQ(Phases(), "4:E 7:S");
    // An ended touch stays listed for one frame, so its final position can still be read.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(25, 30));
    in->TouchCancel(7);
    Frame();
    EXPECT_EQ(Phases(), "7:C");
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "out of range gives a default touch";
}

TEST_F(InputTest, QuickTapEndsInTheNextFrame) {
    in->TouchBegin(1, {5, 5});
    in->TouchMove(1, {8, 5});
    in->TouchEnd(1, {9, 5});
    Frame();
    EXPECT_EQ(Phases(), "1:B");
    // The move is folded into the Began frame, so the later delta is only the last step, from 8 to
    // 9.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(8, 5)) << "moves before the end still count";
    Frame();
    EXPECT_EQ(Phases(), "1:E");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(1, 0));
    Frame();
    EXPECT_EQ(Phases(), "");
}

TEST_F(InputTest, SameFingerAgainAfterEndBeginsNextFrame) {
    in->TouchBegin(1, {5, 5});
    Frame();
    in->TouchEnd(1);
    // The new press queues behind the end, because one id cannot be both ended and begun in a
    // single frame.
    in->TouchBegin(1, {50, 50});
    Frame();
    EXPECT_EQ(Phases(), "1:E");
    Frame();
    EXPECT_EQ(Phases(), "1:B");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 50));
}

TEST_F(InputTest, FirstFingerDrivesTheMouse) {
    in->TouchBegin(2, {30, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    EXPECT_TRUE(Input::mouseFromTouch());
    in->TouchBegin(3, {200, 200});
    in->TouchMove(2, {35, 40});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(35, 40, 0)) << "the second finger does not move the mouse";
    EXPECT_EQ(Input::mouseDelta(), Vector2(5, 0));
    in->TouchEnd(2);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 3 is now the only one down, yet it is not promoted to drive the mouse.
    in->TouchMove(3, {210, 200});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(35, 40, 0)) << "a finger that began beside another never drives it";
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseSimulationCanBeSwitchedOff) {
    // Set before the touch begins, so no part of it reaches the mouse and the position stays at
    // its start value.
    Input::set_simulateMouseWithTouches(false);
    in->TouchBegin(0, {30, 40});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
}

}  // namespace
