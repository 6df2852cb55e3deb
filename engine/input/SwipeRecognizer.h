#pragma once
// Recognises swipes of one pointer inside its rectangle (an empty rectangle
// means the whole screen).
//
// - The swipe starts when the pointer is more than startDistance pixels from
//   the press point along x or y; onSwipeStart then gets the direction of the
//   larger of the two offsets (vertical on a tie).
// - On release the swipe is recognised when the straight distance from the
//   press point is at least minDistance and the press lasted at most
//   maxDuration seconds of unscaled time (maxDuration <= 0: no limit);
//   onSwipe gets its direction (again the larger offset), points, distance
//   and duration, and swipedThisFrame() is true in that frame.
// - A cancelled press, or a second finger while tracking (cancelOnMultiTouch),
//   ends the press without a swipe.
#include <cstdint>

#include "engine/input/Listeners.h"
#include "engine/input/TouchControls.h"

namespace engine {

enum class SwipeDirection { None, Left, Right, Up, Down };

// Direction of the larger component of an offset (vertical on a tie; None for zero).
SwipeDirection SwipeDirectionOf(Vector2 offset);

struct Swipe {
    SwipeDirection direction = SwipeDirection::None;
    Vector2 start{0.0f, 0.0f};
    Vector2 end{0.0f, 0.0f};
    float distance = 0.0f;
    float duration = 0.0f;
};

class SwipeRecognizer : public TouchControl {
public:
    ENGINE_COMPONENT(SwipeRecognizer)

    float startDistance() const { return startDistance_; }
    void set_startDistance(float pixels) { startDistance_ = pixels; }
    float minDistance() const { return minDistance_; }
    void set_minDistance(float pixels) { minDistance_ = pixels; }
    float maxDuration() const { return maxDuration_; }
    void set_maxDuration(float seconds) { maxDuration_ = seconds; }
    bool cancelOnMultiTouch() const { return cancelOnMultiTouch_; }
    void set_cancelOnMultiTouch(bool value) { cancelOnMultiTouch_ = value; }

    Listeners<SwipeDirection> onSwipeStart;
    Listeners<const Swipe&> onSwipe;

    bool tracking() const { return pressed(); }
    bool started() const { return pressed() && started_; }
    SwipeDirection startDirection() const { return startDirection_; }
    bool swipedThisFrame() const;
    const Swipe& lastSwipe() const { return last_; }

    bool HitTest(Vector2 position) const override;
    void ApplyFrame() override;

protected:
    void OnPress(int pointerId, Vector2 position) override;
    void OnDrag(int pointerId, Vector2 position, Vector2 delta) override;
    void OnRelease(int pointerId, Vector2 position, bool canceled) override;

private:
    float startDistance_ = 20.0f;
    float minDistance_ = 50.0f;
    float maxDuration_ = 0.5f;
    bool cancelOnMultiTouch_ = true;
    float startTime_ = 0.0f;
    bool started_ = false;
    SwipeDirection startDirection_ = SwipeDirection::None;
    Swipe last_;
    int64_t swipeFrame_ = -1;
};

}  // namespace engine
