/*
 * Queues wanted states in pending_ and lets ApplyFrame take one per frame, setting the down or up
 * flag for that frame alone.
 */
#include "engine/input/TouchButton.h"

#include "engine/core/GameObject.h"

namespace engine {

const std::string& TouchButton::buttonName() const { return name_.empty() ? gameObject().name() : name_; }

void TouchButton::Queue(bool pressed) {
    // Compares with the state the queue will end in, not with held_: after a press not yet
    // applied, a release still enters and a second press is dropped.
    const bool last = pending_.empty() ? held_ : pending_.back();
    if (last != pressed) pending_.push_back(pressed);
}

void TouchButton::Press() {
    if (acceptsInput()) Queue(true);
}

void TouchButton::Release() { Queue(false); }

void TouchButton::ApplyFrame() {
    down_ = up_ = false;
    if (pending_.empty()) return;
    const bool target = pending_.front();
    pending_.erase(pending_.begin());
    if (target == held_) return;
    held_ = target;
    down_ = target;
    up_ = !target;
}

void TouchButton::OnPress(int, Vector2) { Press(); }

void TouchButton::OnRelease(int, Vector2, bool canceled) {
    if (canceled)
        ResetState();
    else
        Release();
}

// Also ends a press made by code, which holds no pointer and so gets no cancelled release.
void TouchButton::OnBecameUnavailable() { ResetState(); }

void TouchButton::ResetState() {
    held_ = down_ = up_ = false;
    pending_.clear();
}

}  // namespace engine
