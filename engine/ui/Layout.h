#pragma once
// Automatic layout.
//
// Sizes: every element offers a minimum, preferred and flexible size per axis
// through the ILayoutElement components on its object (Text, Image,
// RawImage, layout groups, LayoutElement). For each value the component with
// the highest layoutPriority that has an opinion (value >= 0) wins; among
// equals the largest value wins; with no opinion min and preferred are 0 and
// flexible is 0. The preferred size is never below the minimum.
//
// Layout groups place their children that are active, have a RectTransform
// and are not marked ignoreLayout. A placed child gets its anchors at the
// group's top-left corner; its position (and size, when the group controls
// it) is written each layout pass.
//
// Horizontal / Vertical layout groups: children one after another (left to
// right / top to bottom) with `spacing` between and `padding` around.
// - With childControlWidth/Height the group sets the child's size on that
//   axis from its layout sizes, else the child keeps its size.
// - Along the layout axis the children get their minimum sizes when the
//   group is at its minimum, their preferred sizes when it is at its
//   preferred size (linear in between), and share any further space by their
//   flexible sizes. childForceExpand makes every child's flexible size at
//   least 1. Space nobody takes is placed by childAlignment.
// - Across, a controlled child takes the inner size clamped between its
//   minimum and (flexible children: the whole size; others: preferred);
//   it is placed by childAlignment.
// - Defaults: control and force-expand on for both axes, spacing 0.
//
// GridLayoutGroup: cells of cellSize with spacing, filled from startCorner
// along startAxis; constraint fixes the column or row count (Flexible: as
// many columns as fit the width). Children are sized to the cell. The block
// of used cells is placed by childAlignment.
//
// ContentSizeFitter: sets its own element's size on an axis to its minimum
// or preferred size (e.g. a list content that grows with its rows).
//
// The pass (LayoutRebuilder): first widths for the whole tree (fitters, then
// groups, parents before children), then heights (so wrapped text measures
// with its final width), then every element's position.
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    ENGINE_COMPONENT(LayoutElement)

    bool ignoreLayout() const { return ignoreLayout_; }
    void set_ignoreLayout(bool v) { SetLayoutInput(ignoreLayout_, v); }
    float minWidth() const override { return minWidth_; }
    void set_minWidth(float v) { SetLayoutInput(minWidth_, v); }
    float minHeight() const override { return minHeight_; }
    void set_minHeight(float v) { SetLayoutInput(minHeight_, v); }
    float preferredWidth() const override { return preferredWidth_; }
    void set_preferredWidth(float v) { SetLayoutInput(preferredWidth_, v); }
    float preferredHeight() const override { return preferredHeight_; }
    void set_preferredHeight(float v) { SetLayoutInput(preferredHeight_, v); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void set_flexibleWidth(float v) { SetLayoutInput(flexibleWidth_, v); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void set_flexibleHeight(float v) { SetLayoutInput(flexibleHeight_, v); }
    int layoutPriority() const override { return priority_; }
    void set_layoutPriority(int v) { SetLayoutInput(priority_, v); }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f, minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
    int priority_ = 1;
};

class LayoutUtility {
public:
    // axis 0: width, 1: height.
    static float GetMinSize(const RectTransform& rt, int axis);
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
    static bool IgnoresLayout(const RectTransform& rt);
};

class LayoutGroup : public UIBehaviour, public ILayoutElement {
public:
    ENGINE_COMPONENT(LayoutGroup)
    LayoutGroup();
    ~LayoutGroup() override;

    const RectOffset& padding() const { return padding_; }
    void set_padding(const RectOffset& p) { SetLayoutInput(padding_, p); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a) { SetLayoutInput(childAlignment_, a); }

    float minWidth() const override { return Sizes(0).min; }
    float preferredWidth() const override { return Sizes(0).preferred; }
    float flexibleWidth() const override { return Sizes(0).flexible; }
    float minHeight() const override { return Sizes(1).min; }
    float preferredHeight() const override { return Sizes(1).preferred; }
    float flexibleHeight() const override { return Sizes(1).flexible; }

    // Places the children along one axis (the layout pass calls it).
    virtual void SetLayoutAlongAxis(int axis) = 0;

    // The children the group places.
    std::vector<RectTransform*> RectChildren() const;

protected:
    struct AxisSizes {
        float min = 0.0f, preferred = 0.0f, flexible = -1.0f;
    };
    virtual AxisSizes CalcAlongAxis(int axis) const = 0;
    AxisSizes Sizes(int axis) const;
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    mutable AxisSizes cached_[2];
    mutable uint64_t cachedPass_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup)

    float spacing() const { return spacing_; }
    void set_spacing(float s) { SetLayoutInput(spacing_, s); }
    bool childControlWidth() const { return controlWidth_; }
    void set_childControlWidth(bool v) { SetLayoutInput(controlWidth_, v); }
    bool childControlHeight() const { return controlHeight_; }
    void set_childControlHeight(bool v) { SetLayoutInput(controlHeight_, v); }
    bool childForceExpandWidth() const { return expandWidth_; }
    void set_childForceExpandWidth(bool v) { SetLayoutInput(expandWidth_, v); }
    bool childForceExpandHeight() const { return expandHeight_; }
    void set_childForceExpandHeight(bool v) { SetLayoutInput(expandHeight_, v); }

    void SetLayoutAlongAxis(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    AxisSizes CalcAlongAxis(int axis) const override;

private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT(HorizontalLayoutGroup)
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT(VerticalLayoutGroup)
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    ENGINE_COMPONENT(GridLayoutGroup)

    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const Vector2& cellSize() const { return cellSize_; }
    void set_cellSize(const Vector2& v) { SetLayoutInput(cellSize_, v); }
    const Vector2& spacing() const { return spacing_; }
    void set_spacing(const Vector2& v) { SetLayoutInput(spacing_, v); }
    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner c) { SetLayoutInput(startCorner_, c); }
    StartAxis startAxis() const { return startAxis_; }
    void set_startAxis(StartAxis a) { SetLayoutInput(startAxis_, a); }
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c) { SetLayoutInput(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int n) { SetLayoutInput(constraintCount_, n < 1 ? 1 : n); }

    void SetLayoutAlongAxis(int axis) override;

protected:
    AxisSizes CalcAlongAxis(int axis) const override;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

class ContentSizeFitter : public UIBehaviour {
public:
    ENGINE_COMPONENT(ContentSizeFitter)
    ContentSizeFitter();
    ~ContentSizeFitter() override;
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontal_; }
    void set_horizontalFit(FitMode m) { SetLayoutInput(horizontal_, m); }
    FitMode verticalFit() const { return vertical_; }
    void set_verticalFit(FitMode m) { SetLayoutInput(vertical_, m); }

    void SetLayoutAlongAxis(int axis);

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

class LayoutRebuilder {
public:
    // The whole pass for the tree under root.
    static void Rebuild(RectTransform& root);
};

}  // namespace engine
