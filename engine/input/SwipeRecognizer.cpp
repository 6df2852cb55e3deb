/*
 * Turns one press into at most one recognised swipe by comparing the pointer with its press point.
 * The base class feeds press, drags and release in that order: the press resets the state, a drag
 * may announce a start, and the release measures the whole gesture. A start is provisional,
 * because the release can still reject the gesture or find another direction.
 */
#include "engine/input/SwipeRecognizer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

SwipeDirection SwipeDirectionOf(Vector2 offset) {
    if (offset.x == 0.0f && offset.y == 0.0f) return SwipeDirection::None;
    if (std::fabs(offset.x) > std::fabs(offset.y))
        return offset.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    return offset.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
}

bool SwipeRecognizer::swipedThisFrame() const { return swipeFrame_ == Time::frameCount(); }

bool SwipeRecognizer::HitTest(Vector2 position) const {
    return screenRect().empty() || screenRect().Contains(position);
}

void SwipeRecognizer::ApplyFrame() {
    if (cancelOnMultiTouch_ && pressed() && Input::touchCount() > 1) CancelPointer();
}

void SwipeRecognizer::OnPress(int, Vector2) {
    startTime_ = Time::unscaledTime();
    started_ = false;
    startDirection_ = SwipeDirection::None;
}

void SwipeRecognizer::OnDrag(int, Vector2 position, Vector2) {
    if (started_) return;
    const Vector2 d = position - pressPosition();
    // Tests each axis alone, so with 20 pixels an offset of (15, 15) does not start a swipe
    // although it is 21.2 pixels long.
    if (std::fabs(d.x) > startDistance_ || std::fabs(d.y) > startDistance_) {
        started_ = true;
        startDirection_ = SwipeDirectionOf(d);
        onSwipeStart.Invoke(startDirection_);
    }
}

void SwipeRecognizer::OnRelease(int, Vector2 position, bool canceled) {
    started_ = false;
    if (canceled) return;
    Swipe s;
    s.start = pressPosition();
    s.end = position;
    s.distance = Distance(s.start, s.end);
    s.duration = Time::unscaledTime() - startTime_;
    s.direction = SwipeDirectionOf(s.end - s.start);
    // The None test matters when minDistance_ is 0, where a press without motion would otherwise
    // pass.
    if (s.distance < minDistance_ || s.direction == SwipeDirection::None) return;
    if (maxDuration_ > 0.0f && s.duration > maxDuration_) return;
    last_ = s;
    swipeFrame_ = Time::frameCount();
    onSwipe.Invoke(last_);
}

}  // namespace engine
