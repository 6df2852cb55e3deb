/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a local position on the
 * Transform. The property setters first take over a position written straight to the Transform,
 * then store their value, then write the position back; without the first step that outside write
 * would be lost. Sizes are pulled through the parents by rect() and cached against run-wide
 * counts, so a size change anywhere makes cached rectangles stale. Placement is a separate step
 * that must run before world corners are computed.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/internal/ComponentCache.h"

namespace engine {

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* rt = ui_internal::FirstOn<RectTransform>(object)) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    const uint64_t now[2] = {Transform::hierarchyChangeCount(), GameObject::componentChangeCount()};
    // A null result is cached too. The stamps start at ~0, so the first call does the lookup.
    if (parentStamp_[0] == now[0] && parentStamp_[1] == now[1]) return parentRect_;
    Transform* p = transform().parent();
    parentRect_ = p ? ui_internal::FirstOn<RectTransform>(p->gameObject()) : nullptr;
    parentStamp_[0] = now[0];
    parentStamp_[1] = now[1];
    return parentRect_;
}

void RectTransform::SizeChanged() {
    ++sizeChangeCount_;
    transform().TouchTree();
}

// Tells outside writes from its own by comparing the local xy with the last one written here. With
// anchor 100 and anchored 20 the written x is 120; if code then moves the Transform to 150, the
// anchored x becomes 150 - 100 = 50.
void RectTransform::SyncFromTransform() const {
    const Vector3 lp = transform().localPosition();
    const Vector2 xy(lp.x, lp.y);
    if (!written_) {
        // First use: whatever the Transform holds is the position.
        anchoredPosition_ = xy;
        writtenPosition_ = xy;
        writtenAnchor_ = Vector2(0.0f);
        written_ = true;
        return;
    }
    if (xy != writtenPosition_) {
        anchoredPosition_ = xy - writtenAnchor_;
        writtenPosition_ = xy;
    }
}

// Example in x: a parent 200 wide with pivot 0.5 spans -100 to 100. With anchors 0 and 1 and an
// own pivot of 0.25, ref is 0.25 and the point is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorPoint() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2(0.0f);
    const Rect pr = parent->rect();
    const Vector2 ref = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.position() + pr.size() * ref;
}

void RectTransform::WritePosition() const {
    const Vector2 anchor = AnchorPoint();
    const Vector2 desired = anchor + anchoredPosition_;
    const Vector3 lp = transform().localPosition();
    if (lp.x != desired.x || lp.y != desired.y) transform().set_localPosition(Vector3(desired, lp.z));
    // Recorded even when the Transform already matched, so that the next SyncFromTransform doesn't
    // mistake this position for an outside write.
    writtenPosition_ = desired;
    writtenAnchor_ = anchor;
}

void RectTransform::UpdatePlacement() const {
    if (RectTransform* parent = parentRect()) parent->UpdatePlacement();
    UpdateOwnPlacement();
}

void RectTransform::UpdateOwnPlacement() const {
    SyncFromTransform();
    WritePosition();
}

void RectTransform::set_anchorMin(const Vector2& v) {
    SyncFromTransform();
    if (anchorMin_ != v) {
        anchorMin_ = v;
        SizeChanged();
    }
    WritePosition();
}

void RectTransform::set_anchorMax(const Vector2& v) {
    SyncFromTransform();
    if (anchorMax_ != v) {
        anchorMax_ = v;
        SizeChanged();
    }
    WritePosition();
}

// The anchored position is kept, so the rectangle shifts around the pivot: at size 100, going from
// pivot 0.5 to 0 changes the local span from -50..50 to 0..100.
void RectTransform::set_pivot(const Vector2& v) {
    SyncFromTransform();
    if (pivot_ != v) {
        pivot_ = v;
        SizeChanged();
    }
    WritePosition();
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(const Vector2& v) {
    SyncFromTransform();
    if (anchoredPosition_ != v) {
        anchoredPosition_ = v;
        // Position has no part in rect(), so the size count stays put and cached rectangles remain
        // valid.
        transform().TouchTree();
    }
    WritePosition();
}

void RectTransform::set_sizeDelta(const Vector2& v) {
    SyncFromTransform();
    if (sizeDelta_ != v) {
        sizeDelta_ = v;
        SizeChanged();
    }
    WritePosition();
}

// Leaves the Transform's position alone: callers sync before and call WritePosition after.
void RectTransform::SetSizeAndPosition(const Vector2& size, const Vector2& position) {
    if (sizeDelta_ == size && anchoredPosition_ == position) return;
    if (sizeDelta_ != size) ++sizeChangeCount_;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    transform().TouchTree();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, setting -30 gives offset 20, size 80 and position 10; the upper offset is still 10 + 40 = 50.
void RectTransform::set_offsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    SyncFromTransform();
    SetSizeAndPosition(sizeDelta_ - offset, anchoredPosition_ + offset * (Vector2(1.0f) - pivot_));
    WritePosition();
}

void RectTransform::set_offsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    SyncFromTransform();
    SetSizeAndPosition(sizeDelta_ + offset, anchoredPosition_ + offset * pivot_);
    WritePosition();
}

Rect RectTransform::rect() const {
    const uint64_t now[3] = {sizeChangeCount_, Transform::hierarchyChangeCount(), GameObject::componentChangeCount()};
    if (rectStamp_[0] == now[0] && rectStamp_[1] == now[1] && rectStamp_[2] == now[2]) return rect_;
    Vector2 size;
    if (rootOverride_) {
        size = rootSize_;
    } else if (const RectTransform* parent = parentRect()) {
        // A parent 200 wide, anchors 0 and 1 and sizeDelta -20 give 180; with pivot 0.5 the
        // rectangle then starts at -90.
        size = parent->rect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    } else {
        size = sizeDelta_;
    }
    const Vector2 min = -pivot_ * size;
    rect_ = Rect(min.x, min.y, size.x, size.y);
    std::copy(now, now + 3, rectStamp_);
    return rect_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    Vector2 sd = sizeDelta_;
    // Solves the size formula for sizeDelta: 150 wanted in a parent of 200 with anchors 0 and 1
    // gives -50.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    set_sizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // The matrix depends on the local positions of this element and its parents, which may be out
    // of date until they are placed.
    UpdatePlacement();
    auto corners = GetLocalCorners();
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (auto& c : corners) c = MultiplyPoint(m, c);
    return corners;
}

void RectTransform::SetRootOverride(bool active, const Vector2& size) {
    // While the override stays off, a different size is ignored.
    if (rootOverride_ == active && (!active || rootSize_ == size)) return;
    SizeChanged();
    rootOverride_ = active;
    rootSize_ = size;
}

}  // namespace engine
