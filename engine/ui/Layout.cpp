/*
 * Computes element sizes and writes child positions for the UI tree. LayoutRebuilder walks the
 * tree once per axis, and on each object the fitters and then the groups set sizes before the walk
 * goes down to the children; a last walk updates placements. Groups ask LayoutUtility for their
 * children's sizes, which may in turn ask nested groups, so the results are cached under a shared
 * pass number. That number is global state without locking, so layout must stay on one thread.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/internal/LayoutPass.h"
#include "engine/ui/internal/ComponentCache.h"

namespace engine {
namespace {

// Cached group sizes live for one query (or one axis of a layout pass).
int g_scopeDepth = 0;
// Number of the current pass. It is raised before the first query, so the zero in a new group's
// cachedPass_ never counts as a valid cache entry.
uint64_t g_pass = 0;

// Every layout group and content size fitter that exists.
std::vector<const Component*>& LayoutComponents() {
    static std::vector<const Component*> list;
    return list;
}

// Marks the span in which cached group sizes stay valid. Only the outermost scope starts a new
// pass; nested queries join it and share its results. Code that changes layout inputs inside an
// open scope may therefore still get the earlier sizes.
struct Scope {
    Scope() {
        if (g_scopeDepth++ == 0) ++g_pass;
    }
    ~Scope() { --g_scopeDepth; }
};

// Picks one value among the enabled layout components on the object. With 80 at priority 0 and 50
// at priority 1 the result is 50, since priority beats size; with 30 and 50 at the same priority
// it is 50 as well.
template <class F>
float Property(const RectTransform& rt, F get, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (auto& c : rt.gameObject().components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        const float v = get(*e);
        // A negative value is skipped before its priority is looked at, so a high-priority
        // component without an opinion does not hide a lower one.
        if (v < 0.0f) continue;
        const int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

}  // namespace

// --- LayoutUtility ------------------------------------------------------------------

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    Scope scope;
    return axis == 0 ? Property(
                           rt, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : Property(
                           rt, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    Scope scope;
    const float pref = axis == 0 ? Property(
                                       rt, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                                 : Property(
                                       rt, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // The minimum is queried within the scope opened above, so a group measured for the preferred
    // size is not measured again.
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    Scope scope;
    return axis == 0 ? Property(
                           rt, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : Property(
                           rt, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// A disabled LayoutElement has no say here: its ignoreLayout flag takes effect only while the
// component is active and enabled.
bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    return ui_internal::FindOn<LayoutElement>(rt.gameObject(), [](LayoutElement* e) {
               return e->isActiveAndEnabled() && e->ignoreLayout();
           }) != nullptr;
}

// --- LayoutGroup ---------------------------------------------------------------------

LayoutGroup::LayoutGroup() { LayoutComponents().push_back(this); }
// The registry holds plain pointers, so an entry has to go before its component does.
LayoutGroup::~LayoutGroup() { std::erase(LayoutComponents(), this); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& g = t.GetChild(i)->gameObject();
        if (!g.activeInHierarchy() || g.IsDestroyRequested()) continue;
        RectTransform* rt = ui_internal::FirstOn<RectTransform>(g);
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

// Returns the group's sizes, calculating them once per pass and axis. A parent asks for minimum,
// preferred and flexible separately, and each calculation repeats that for the children, so
// without the cache the work would multiply with every level of nesting.
LayoutGroup::AxisSizes LayoutGroup::Sizes(int axis) const {
    Scope scope;
    if (cachedPass_[axis] != g_pass) {
        cached_[axis] = CalcAlongAxis(axis);
        cachedPass_[axis] = g_pass;
    }
    return cached_[axis];
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignment(childAlignment_);
}

// Finds where the content starts, measured from the group's left or top edge. With a width of 200,
// padding of 10 on both sides, content of 100 and an alignment of 0.5, the surplus is 80 and the
// start is 10 + 40 = 50. If the content is too large the surplus is negative, so a centred block
// spills over both ends.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectTransform().rect().size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

// Writes size and position from pos, the distance to the group's left or top edge. The anchored
// position refers to the pivot and its y grows upwards, hence the sign change: pos 10, size 40 and
// a pivot y of 0.5 give -10 - 20 = -30.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    const Vector2 topLeft(0.0f, 1.0f);
    if (child.anchorMin() != topLeft || child.anchorMax() != topLeft) {
        // With both anchors on one point, sizeDelta is the size itself. The size is read before
        // the anchors move and written back afterwards; otherwise a stretched child would lose its
        // extent on the other axis.
        const Vector2 keep = child.rect().size();
        child.set_anchorMin(topLeft);
        child.set_anchorMax(topLeft);
        child.set_sizeDelta(keep);
    }
    Vector2 sd = child.sizeDelta();
    sd[axis] = size;
    child.set_sizeDelta(sd);
    Vector2 p = child.anchoredPosition();
    p[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    child.set_anchoredPosition(p);
}

// Moves a child without resizing it. The anchors must be settled first, because sizeDelta equals
// the child's size only once they coincide.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const Vector2 topLeft(0.0f, 1.0f);
    if (child.anchorMin() != topLeft || child.anchorMax() != topLeft) {
        const Vector2 keep = child.rect().size();
        child.set_anchorMin(topLeft);
        child.set_anchorMax(topLeft);
        child.set_sizeDelta(keep);
    }
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

// --- Horizontal / Vertical ---------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    if (!control) {
        min = preferred = child.rect().size()[axis];
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: such a child keeps its size but claims a share of the
    // free space, and is then aligned inside the larger cell.
    if (expand) flexible = std::max(flexible, 1.0f);
}

// Sums the children along the stacking direction and takes the largest across it. Minimums of 30
// and 50 with spacing 5 and padding 10 on both sides give 20 + 35 + 55 - 5 = 105 along, and 50 +
// 20 = 70 across.
LayoutGroup::AxisSizes HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) const {
    const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    // True when axis is not the stacking direction: axis 0 of a vertical group or axis 1 of a
    // horizontal one.
    const bool across = vertical_ != (axis == 1);
    AxisSizes s{pad, pad, 0.0f};
    const auto children = RectChildren();
    for (RectTransform* c : children) {
        float min, pref, flex;
        ChildSizes(*c, axis, min, pref, flex);
        if (across) {
            s.min = std::max(min + pad, s.min);
            s.preferred = std::max(pref + pad, s.preferred);
            s.flexible = std::max(flex, s.flexible);
        } else {
            s.min += min + spacing_;
            s.preferred += pref + spacing_;
            s.flexible += flex;
        }
    }
    // The loop adds a spacing after each child, one more than there are gaps; an empty group added
    // none, so nothing is taken off.
    if (!across && !children.empty()) {
        s.min -= spacing_;
        s.preferred -= spacing_;
    }
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlongAxis(int axis) {
    const float size = rectTransform().rect().size()[axis];
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const float alignment = AlignmentOnAxis(axis);
    const bool across = vertical_ != (axis == 1);
    const auto children = RectChildren();
    if (across) {
        const float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* c : children) {
            float min, pref, flex;
            ChildSizes(*c, axis, min, pref, flex);
            // The cell this child gets across the group. For an inner size of 180, a minimum of 50
            // and a preferred size of 100, an inflexible child gets 100 and a flexible one 180.
            const float required = Clamp(inner, min, flex > 0.0f ? size : pref);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is aligned within the cell: a child of
                // 100 in a cell of 180 with alignment 0.5 is moved by 40.
                const float offsetInCell = (required - c->rect().size()[axis]) * alignment;
                SetChildAlongAxis(*c, axis, start + offsetInCell);
            }
        }
        return;
    }
    // These totals include padding and spacing, so they can be compared with the group's full size
    // directly.
    const AxisSizes total = Sizes(axis);
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0.0f;
    // Space beyond the preferred total goes to flexible children, or shifts the whole row if there
    // are none. With size 260, preferred 200 and total flexibility 2, the multiplier is 30, so a
    // child of flexibility 1 grows by 30.
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f) {
            // StartOffset adds the padding itself, so it is taken out here to avoid counting it
            // twice.
            pos = StartOffset(axis, total.preferred - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        } else if (total.flexible > 0.0f) {
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Between minimum and preferred the children grow in step: a total minimum of 100, preferred
    // 200 and size 150 give 0.5, so each child is halfway. The test avoids dividing by zero, and
    // below the minimum the factor stays 0, leaving children at their minimum and overflowing the
    // group.
    if (total.min != total.preferred) minMaxLerp = Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* c : children) {
        float min, pref, flex;
        ChildSizes(*c, axis, min, pref, flex);
        const float childSize = LerpUnclamped(min, pref, minMaxLerp) + flex * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - c->rect().size()[axis]) * alignment;
            SetChildAlongAxis(*c, axis, pos + offsetInCell);
        }
        // Advances by the cell and not by the child's own size, so an uncontrolled child does not
        // pull its followers out of their cells.
        pos += childSize + spacing_;
    }
}

// --- Grid ------------------------------------------------------------------------------------

LayoutGroup::AxisSizes GridLayoutGroup::CalcAlongAxis(int axis) const {
    const int n = static_cast<int>(RectChildren().size());
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; };
    AxisSizes s;
    // Negative means no opinion, so another component on the object can still supply a flexible
    // size.
    s.flexible = -1.0f;
    if (axis == 0) {
        int minColumns = 1, prefColumns = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minColumns = prefColumns = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minColumns = prefColumns = ceilDiv(n, constraintCount_);
        } else {
            minColumns = 1;
            // Without a constraint the preferred width aims at a roughly square grid: 10 children
            // give 4 columns, while the minimum stays at one column.
            prefColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        // Each column counts with its spacing and the last spacing is taken off: 3 columns of 100
        // with spacing 10 give 330 - 10 = 320, plus padding.
        s.min = padding_.horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x;
        s.preferred = padding_.horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(prefColumns) - spacing_.x;
    } else {
        int rows = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            rows = ceilDiv(n, constraintCount_);
        } else if (constraint_ == Constraint::FixedRowCount) {
            rows = constraintCount_;
        } else {
            // The row count depends on the width the group has now, so the width pass must have
            // finished. At width 320, without padding, cells of 100 with spacing 10 give 330.001 /
            // 110, so 3 columns; the small addition keeps rounding from losing a column that fits
            // exactly.
            const float width = rectTransform().rect().width;
            const int cellsX =
                std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                        (cellSize_.x + spacing_.x))));
            rows = ceilDiv(n, cellsX);
        }
        s.min = s.preferred = padding_.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    }
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

void GridLayoutGroup::SetLayoutAlongAxis(int axis) {
    const auto children = RectChildren();
    // The width pass only sizes the children, so nested elements visited next see their final
    // width. Positions wait for the height pass, because the arrangement in cells needs both
    // dimensions of the group.
    if (axis == 0) {
        for (RectTransform* c : children) {
            c->set_anchorMin(Vector2(0.0f, 1.0f));
            c->set_anchorMax(Vector2(0.0f, 1.0f));
            c->set_sizeDelta(cellSize_);
        }
        return;
    }
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Rect r = rectTransform().rect();
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; };
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = std::max(1, ceilDiv(n, cellsX));
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = std::max(1, ceilDiv(n, cellsY));
    } else {
        cellsX = cellSize_.x + spacing_.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((r.width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((r.height - padding_.vertical() + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
    }
    // Splits the corner into two flags by its enum order: the remainder is 1 for the right corners
    // and the quotient 1 for the lower ones. LowerRight is 3 and yields 1 and 1, so reordering the
    // enum would break this.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Limits the block to cells in use, so that alignment works on what is visible: 2 children
        // in a row with room for 8 make a block 2 cells wide.
        actualX = Clamp(cellsX, 1, n);
        actualY = Clamp(cellsY, 1, ceilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = Clamp(cellsY, 1, n);
        actualX = Clamp(cellsX, 1, ceilDiv(n, perMainAxis));
    }
    const Vector2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == StartAxis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors the index within the used block: with 3 columns, a fill from the right sends
        // child 0 to column 2 and child 2 to column 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
    }
}

// --- ContentSizeFitter -----------------------------------------------------------------------

ContentSizeFitter::ContentSizeFitter() { LayoutComponents().push_back(this); }
ContentSizeFitter::~ContentSizeFitter() { std::erase(LayoutComponents(), this); }

// Takes the size from the layout components on its own object, for instance a group beside it that
// sums up its children.
void ContentSizeFitter::SetLayoutAlongAxis(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// --- the pass -----------------------------------------------------------------------------------

namespace {

void VisitAxis(Transform& t, int axis) {
    GameObject& g = t.gameObject();
    if (!g.activeInHierarchy() || g.IsDestroyRequested()) return;
    if (ui_internal::FirstOn<RectTransform>(g)) {
        // Sizing may add a RectTransform somewhere: walk copies.
        std::vector<ContentSizeFitter*> fitters;
        // Fitters go before groups because a group divides the size its object has at that moment;
        // in the other order it would share out the old size.
        g.GetComponents<ContentSizeFitter>(fitters);
        for (ContentSizeFitter* f : fitters)
            if (f->enabled()) f->SetLayoutAlongAxis(axis);
        std::vector<LayoutGroup*> groups;
        g.GetComponents<LayoutGroup>(groups);
        for (LayoutGroup* lg : groups)
            if (lg->enabled()) lg->SetLayoutAlongAxis(axis);
    }
    // Goes down only after this object is done, as a child group reads the size its parent has
    // just given it. Objects without a RectTransform are passed through, not treated as the end of
    // the branch.
    for (int i = 0; i < t.childCount(); ++i) VisitAxis(*t.GetChild(i), axis);
}

// Parents before children: the root with its parents, then each element
// alone (its parents were placed just before it).
void PlaceBelow(Transform& t) {
    GameObject& g = t.gameObject();
    if (g.IsDestroyRequested()) return;
    if (auto* rt = ui_internal::FirstOn<RectTransform>(g)) rt->UpdateOwnPlacement();
    for (int i = 0; i < t.childCount(); ++i) PlaceBelow(*t.GetChild(i));
}

void Place(Transform& t) {
    GameObject& g = t.gameObject();
    // Unlike the sizing walk, placement does not test for activity, so inactive elements get their
    // placement updated as well.
    if (g.IsDestroyRequested()) return;
    if (auto* rt = ui_internal::FirstOn<RectTransform>(g)) rt->UpdatePlacement();
    for (int i = 0; i < t.childCount(); ++i) PlaceBelow(*t.GetChild(i));
}

}  // namespace

// Opens a separate scope for each axis, so that a height cached during the width pass is not
// reused once the widths have changed.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        Scope scope;
        VisitAxis(root.transform(), axis);
    }
    Place(root.transform());
}

namespace ui_internal {

// Returns the transforms of all attached layout components together with their ancestors. The set
// is rebuilt only when one of the three counters has moved; the reference stays valid, but its
// contents may change on a later call.
const std::unordered_set<const Transform*>& TransformsAboveLayoutComponents() {
    static std::unordered_set<const Transform*> out;
    static uint64_t stamp[3] = {0, 0, 0};
    const uint64_t now[3] = {Transform::hierarchyChangeCount(), GameObject::componentChangeCount(), detail::Epoch()};
    if (std::equal(now, now + 3, stamp)) return out;
    std::copy(now, now + 3, stamp);
    out.clear();
    for (const Component* c : LayoutComponents()) {
        // A component between construction and attachment has no object yet.
        if (c->creationSerial() == 0) continue;
        // The climb stops at the first transform already in the set, since whoever inserted it
        // went on to the root. Components under a common parent thus walk the shared part only
        // once.
        for (const Transform* t = &c->transform(); t && out.insert(t).second; t = t->parent()) {}
    }
    return out;
}

// Runs the placement walk alone, without asking fitters or groups for new sizes.
void PlaceTree(RectTransform& root) { Place(root.transform()); }

}  // namespace ui_internal

}  // namespace engine
