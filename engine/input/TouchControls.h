#pragma once
// The touch-controls kit: on-screen controls that take pointers (fingers, and
// the left mouse button as pointer -1) straight from Input.
//
// A TouchControl is a component with a screen rectangle in pixels (origin
// bottom-left). Enabled controls register themselves; every frame, right
// after Input was sampled, TouchControls::ProcessFrame hands each finger that
// went down to the first control that takes it: controls are tried by
// descending sortOrder, then the most recently enabled first, and only those
// that take raw touches, are visible, interactable, free (one pointer per
// control) and whose rectangle holds the point. That control keeps the
// pointer until it lifts; moves and the release go to it wherever they
// happen. Then every control gets ApplyFrame, which publishes its state for
// the frame.
//
// The left mouse button acts as pointer -1 while no finger is down and the
// mouse is not driven by a finger (mouseActsAsTouch, default on).
//
// Code (or a UI adapter) can feed a control itself through PointerDown /
// PointerMove / PointerUp; set takesRawTouches off so it gets no raw touches.
//
// A control that is hidden, made non-interactable or disabled while it holds
// a pointer gets its release as cancelled (OnRelease with canceled = true).
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class TouchButton;

inline constexpr int kMousePointerId = -1;
inline constexpr int kNoPointer = INT_MIN;

// Pixel rectangle, min inclusive, max exclusive.
struct ScreenRect {
    Vector2 min{0.0f, 0.0f};
    Vector2 max{0.0f, 0.0f};

    static ScreenRect FromPositionSize(Vector2 position, Vector2 size) { return {position, position + size}; }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    bool operator==(const ScreenRect&) const = default;
};

class TouchControl : public Component {
public:
    ENGINE_COMPONENT(TouchControl)

    const ScreenRect& screenRect() const { return rect_; }
    void set_screenRect(const ScreenRect& rect) { rect_ = rect; }

    // Show / hide. A hidden control takes no pointers and publishes nothing.
    bool visible() const { return visible_; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);

    int sortOrder() const { return sortOrder_; }
    void set_sortOrder(int value) { sortOrder_ = value; }
    bool takesRawTouches() const { return takesRawTouches_; }
    void set_takesRawTouches(bool value) { takesRawTouches_ = value; }

    // Enabled, active, visible and interactable.
    bool acceptsInput() const;
    virtual bool HitTest(Vector2 position) const { return rect_.Contains(position); }

    // --- pointer feed -----------------------------------------------------
    // Takes the pointer when the control accepts input and holds no other
    // pointer; returns whether it did. No hit test here.
    bool PointerDown(int pointerId, Vector2 position);
    // Ignored unless pointerId is the held pointer.
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool canceled = false);
    // Releases the held pointer as cancelled.
    void CancelPointer();

    bool pressed() const { return pointerId_ != kNoPointer; }
    int pointerId() const { return pointerId_; }
    Vector2 pointerPosition() const { return pointerPos_; }
    Vector2 pressPosition() const { return pressPos_; }

    // The control's value of a named axis, if it publishes that axis.
    virtual bool ReadAxis(const std::string& name, float& value) const {
        (void)name;
        (void)value;
        return false;
    }
    // Once per frame after the pointers were handed out.
    virtual void ApplyFrame() {}

    // Subclasses overriding these call the base.
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnPress(int pointerId, Vector2 position) {
        (void)pointerId;
        (void)position;
    }
    virtual void OnDrag(int pointerId, Vector2 position, Vector2 delta) {
        (void)pointerId;
        (void)position;
        (void)delta;
    }
    // pressed() is already false here.
    virtual void OnRelease(int pointerId, Vector2 position, bool canceled) {
        (void)pointerId;
        (void)position;
        (void)canceled;
    }
    // The control was hidden, made non-interactable or disabled (after any
    // held pointer was cancelled).
    virtual void OnBecameUnavailable() {}

private:
    void LoseAvailability();

    ScreenRect rect_;
    bool visible_ = true;
    bool interactable_ = true;
    bool takesRawTouches_ = true;
    int sortOrder_ = 0;
    int pointerId_ = kNoPointer;
    Vector2 pointerPos_{0.0f, 0.0f};
    Vector2 pressPos_{0.0f, 0.0f};
};

// The registry of enabled controls and the per-frame pointer dispatch.
class TouchControls {
public:
    // First enabled button bearing the name (registration order), or null.
    static TouchButton* FindButton(const std::string& name);
    // False for a name no enabled button bears.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    // Sum of the values the enabled controls publish for the axis (0 if none).
    static float GetAxis(const std::string& name);
    static bool HasAxis(const std::string& name);
    // Enabled controls in registration order.
    static std::vector<TouchControl*> Controls();

    static bool mouseActsAsTouch() { return mouseActsAsTouch_; }
    static void set_mouseActsAsTouch(bool value) { mouseActsAsTouch_ = value; }

    // Called by InputSystem after Input was sampled.
    static void ProcessFrame();
    static void Reset();

    // Used by TouchControl.
    static void Register(TouchControl* control);
    static void Unregister(TouchControl* control);

private:
    static inline bool mouseActsAsTouch_ = true;
};

}  // namespace engine
