#pragma once
// RectTransform: the rectangle of a UI element. It sits beside the object's
// Transform, which stays the hierarchy and the pose: the element's pivot is
// the Transform's origin, so moving, rotating or scaling the Transform (code,
// tweens) moves, rotates or scales the element.
//
// The rectangle is derived from the parent's RectTransform (a parent without
// one counts as no parent):
//   size            = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect            = (-pivot * size, size), relative to the pivot
//   anchor point    = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//   localPosition.xy = anchor point + anchoredPosition
// anchoredPosition is the stored value: when the parent's rectangle changes
// the element keeps its anchoredPosition and the Transform's local position is
// rewritten (by the UI layout pass, or at once by any query on the element).
// A local position written to the Transform directly is taken over as a new
// anchoredPosition. z of the local position is left alone.
//
// Without a parent the size is sizeDelta. The rectangle of a screen-overlay
// root canvas is the screen divided by the canvas scale factor (Canvas.h).
//
// World corners: bottom-left, top-left, top-right, bottom-right, through the
// Transform's world matrix; for a screen-overlay canvas world units are
// screen pixels.
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Geometry.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    ENGINE_COMPONENT(RectTransform)

    enum class Axis { Horizontal = 0, Vertical = 1 };

    const Vector2& anchorMin() const { return anchorMin_; }
    void set_anchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return anchorMax_; }
    void set_anchorMax(const Vector2& v);
    const Vector2& pivot() const { return pivot_; }
    void set_pivot(const Vector2& v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(const Vector2& v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(const Vector2& v);
    // Offsets of the lower-left / upper-right corner from their anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void set_offsetMax(const Vector2& v);

    // The rectangle in the element's local space (relative to the pivot).
    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    // Brings the Transform's local position in line with anchoredPosition for
    // this element and its parents (the layout pass does this every frame).
    void UpdatePlacement() const;
    // The same for this element alone, for a caller that has just placed its
    // parents (the layout pass, which goes from the root down).
    void UpdateOwnPlacement() const;

    // Used by Canvas: the rectangle of a screen-overlay root canvas.
    void SetRootOverride(bool active, const Vector2& size);
    bool hasRootOverride() const { return rootOverride_; }

    // Counts every change of any element's anchors, pivot, size or root
    // rectangle, run wide: with the hierarchy and component counts it says
    // whether any rectangle may have changed.
    static uint64_t sizeChangeCount() { return sizeChangeCount_; }

private:
    void SyncFromTransform() const;
    Vector2 AnchorPoint() const;
    void WritePosition() const;
    // Stores both, moving the tree version only when either changes.
    void SetSizeAndPosition(const Vector2& size, const Vector2& position);
    // A change of what rect() gives here or below.
    void SizeChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    mutable Vector2 writtenPosition_{0.0f, 0.0f};  // local xy last written to the Transform
    mutable Vector2 writtenAnchor_{0.0f, 0.0f};    // anchor point used for that write
    mutable bool written_ = false;
    bool rootOverride_ = false;
    Vector2 rootSize_{0.0f, 0.0f};
    // rect() and parentRect() as found while the counts were as the stamps
    // say (sizes, hierarchy, components).
    mutable Rect rect_;
    mutable uint64_t rectStamp_[3] = {~0ull, ~0ull, ~0ull};
    mutable RectTransform* parentRect_ = nullptr;
    mutable uint64_t parentStamp_[2] = {~0ull, ~0ull};
    static inline uint64_t sizeChangeCount_ = 0;
};

// RectTransform of an object, added when missing.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace engine
