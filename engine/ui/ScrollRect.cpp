/*
 * Moves a content rectangle under a view in answer to drags, wheel steps and normalized positions.
 * Both boxes are measured in the view's local space; CalculateOffset turns a proposed move into a
 * correction, and SetContentPosition applies the result and raises onValueChanged. LateUpdate
 * repeats the correction while no drag is running, which catches content or view changes made
 * elsewhere, and skips the measuring when a stored snapshot still matches.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& ScrollRect::View() const {
    if (RectTransform* v = viewport_.Get()) return *v;
    return rectTransform();
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    const Rect r = View().rect();
    return {r.position(), r.position() + r.size()};
}

// Boxes the content's four world corners in view space, so rotated content counts with the box
// around it. Without content the result is a zero box.
ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* content = content_.Get();
    if (!content) return {};
    const auto corners = content->GetWorldCorners();
    // GetWorldCorners placed the content and its parents, but the view need not be one of them.
    View().UpdatePlacement();
    const Transform& vt = View().transform();
    Box b{Vector2(std::numeric_limits<float>::infinity()), Vector2(-std::numeric_limits<float>::infinity())};
    for (const Vector3& c : corners) {
        const Vector3 p = vt.InverseTransformPoint(c);
        b.min = glm::min(b.min, Vector2(p.x, p.y));
        b.max = glm::max(b.max, Vector2(p.x, p.y));
    }
    // A content smaller than the view counts as view-sized, placed by its pivot.
    const Box view = ViewBounds();
    // For a view 100 wide and content 60 wide the excess is 40: pivot 0 adds it all at the right,
    // pivot 1 all at the left, pivot 0.5 adds 20 on both sides.
    const Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = view.size()[a] - b.size()[a];
        if (excess > 0.0f) {
            b.min[a] -= excess * pivot[a];
            b.max[a] += excess * (1.0f - pivot[a]);
        }
    }
    return b;
}

// Example: view 0..100, content -50..150 and delta 70 put the content at 20..220, leaving a gap of
// 20 at the low side, so the offset is -20. ContentBounds is at least view-sized up to rounding,
// so closing one gap doesn't open the other. Locked axes get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Box view = ViewBounds();
    Box content = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal_ : !vertical_) continue;
        const float min = content.min[a] + delta[a];
        const float max = content.max[a] + delta[a];
        const float maxOffset = view.max[a] - max;
        const float minOffset = view.min[a] - min;
        if (minOffset < -0.001f)
            offset[a] = minOffset;
        else if (maxOffset > 0.001f)
            offset[a] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 old = content->anchoredPosition();
    if (!horizontal_) anchored.x = old.x;
    if (!vertical_) anchored.y = old.y;
    // An unchanged position raises no event, so clamping against an edge stays silent.
    if (anchored == old) return;
    content->set_anchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    const Box view = ViewBounds();
    const Box content = ContentBounds();
    Vector2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        // With view 0..100 and content -50..150, 100 units are hidden and the result is 50 / 100 =
        // 0.5. With nothing hidden the division is skipped and the result is 0 or 1.
        const float hidden = content.size()[a] - view.size()[a];
        if (hidden <= 0.0f)
            out[a] = view.min[a] > content.min[a] + 0.001f ? 1.0f : 0.0f;
        else
            out[a] = (view.min[a] - content.min[a]) / hidden;
    }
    return out;
}

// The inverse of normalizedPosition. With view 0..100, content -50..150 and value 0.25, the wanted
// minimum is -25 and the shift is 25. The value isn't limited to 0..1 here; in Clamped mode
// LateUpdate pulls an overshoot back on the axes that can move.
void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Box view = ViewBounds();
    const Box bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float wantedMin = view.min[axis] - value * hidden;
    const float shift = wantedMin - bounds.min[axis];
    if (std::fabs(shift) <= 0.01f) return;
    // Shifts are measured in view space; the content's anchored position is
    // in its parent's space, which for the usual set-up is the view itself.
    Vector2 p = content->anchoredPosition();
    p[axis] += shift;
    const bool h = horizontal_, v = vertical_;
    horizontal_ = vertical_ = true;  // code may set an axis the user cannot drag
    SetContentPosition(p);
    horizontal_ = h;
    vertical_ = v;
}

// The axes are moved one after the other, so onValueChanged can run twice, the first time with the
// old y.
void ScrollRect::set_normalizedPosition(const Vector2& v) {
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
    pointerStart_ = local;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
    // Measured from the start of the drag, not from the last event, so clamped distance is not
    // lost: the content leaves the edge only once the pointer is back where it reached it.
    Vector2 position = contentStart_ + (local - pointerStart_);
    // The delta is relative to the current position because ContentBounds measures the content
    // where it is now.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;
    if (vertical_ && !horizontal_) {
        // With a single free axis the stronger wheel direction drives it, so an ordinary vertical
        // wheel also scrolls a horizontal-only list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    position += CalculateOffset(position - content_->anchoredPosition());
    SetContentPosition(position);
}

// The axis flags belong to the snapshot because CalculateOffset skips locked axes: unlocking one
// can expose a gap without any tree changing.
ScrollRect::InBounds ScrollRect::InBoundsNow(const RectTransform& content) const {
    InBounds b;
    b.known = true;
    b.content = &content;
    b.view = &View();
    b.roots[0] = content.transform().root();
    b.roots[1] = b.view->transform().root();
    b.versions[0] = b.roots[0]->treeVersion();
    b.versions[1] = b.roots[1]->treeVersion();
    b.components = GameObject::componentChangeCount();
    b.horizontal = horizontal_;
    b.vertical = vertical_;
    return b;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content || dragging_ || movementType_ != MovementType::Clamped) return;
    // Nothing the bounds are measured from changed since they held.
    if (inBounds_.known && inBounds_ == InBoundsNow(*content)) return;
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (offset.x != 0.0f || offset.y != 0.0f) {
        inBounds_.known = false;
        SetContentPosition(content->anchoredPosition() + offset);
        return;
    }
    // Taken after measuring, since measuring may itself write placements and so move the tree
    // versions.
    inBounds_ = InBoundsNow(*content);
}

}  // namespace engine
