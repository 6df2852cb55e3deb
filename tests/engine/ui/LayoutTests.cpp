// Layout groups, layout elements and content size fitters.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Builds small element trees on the fixture's canvas, runs the layout pass and compares where
// children land with rectangles worked out by hand. Child() makes an element whose LayoutElement
// states its wishes, and Placed() turns its world corners into a rectangle measured from the
// panel's lower-left corner, with y going up. Groups, children and settings have to be in place
// before Frame() or ForceUpdateCanvases(), because placements are read from the result of that
// pass. Preferred sizes are asked for directly and in some tests need no pass at all.
class LayoutTest : public UITest {
protected:
    // A 300 x 100 panel at the canvas origin.
    GameObject* Panel(float w = 300, float h = 100) { return MakeElement("Panel", canvas, 0, 0, w, h); }

    // Tests pass -1 for a size the child has no wish about. The default flexW of -1 likewise gives
    // the child no claim on spare width, as A and C show in the first test.
    RectTransform* Child(GameObject* parent, const std::string& name, float prefW, float prefH, float flexW = -1) {
        auto* g = GameObject::Create(name, &parent->transform());
        auto* rt = &EnsureRectTransform(*g);
        auto* le = g->AddComponent<LayoutElement>();
        le->set_preferredWidth(prefW);
        le->set_preferredHeight(prefH);
        le->set_flexibleWidth(flexW);
        return rt;
    }

    // Position of the child's lower-left corner relative to the panel's, and its size.
    static Rect Placed(RectTransform* child) {
        // Corner 0 is the lower left and corner 2 the upper right. Subtracting the panel's corner
        // makes the result independent of where the panel stands. The child needs a parent with a
        // rectangle.
        const auto c = child->GetWorldCorners();
        const auto p = child->parentRect()->GetWorldCorners();
        return Rect(c[0].x - p[0].x, c[0].y - p[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    }
};

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByFlexibleSize) {
    auto* panel = Panel();
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->set_padding({10, 10, 5, 5});
    group->set_spacing(10);
    // With forced expansion on, A and C would claim a share of the spare width too, and B would
    // not get all 110.
    group->set_childForceExpandWidth(false);
    group->set_childForceExpandHeight(false);
    auto* a = Child(panel, "A", 50, 20);
    auto* b = Child(panel, "B", 60, 30, 1);
    auto* c = Child(panel, "C", 40, 200);
    Frame();
    // 280 inner - 20 spacing - 150 preferred = 110 spare, all to B.
    EXPECT_EQ(Placed(a), Rect(10, 75, 50, 20));
    // x = 10 padding + 50 for A + 10 spacing = 70, width = 60 + 110 = 170, and y = 100 - 5 - 30 =
    // 65, since children hang from the top edge.
    EXPECT_EQ(Placed(b), Rect(70, 65, 170, 30));
    EXPECT_EQ(Placed(c), Rect(250, 5, 40, 90)) << "taller than the panel: clamped to the inner height";
    EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 50 + 10 + 60 + 10 + 40 + 10);
    // The group reports what its children ask for, so C counts with its full 200 here although it
    // was laid out 90 high.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 200 + 5);
}

TEST_F(LayoutTest, ForceExpandAndAlignment) {
    struct Row {
        bool expand;
        TextAnchor alignment;
        Rect a, b;
    };
    // Forced expansion gives each child 300 / 2 = 150 and the full height. Without it the pair is
    // 100 wide and 20 high, and the alignment places it as one block: centred, it starts at (300 -
    // 100) / 2 = 100 and (100 - 20) / 2 = 40.
    const Row rows[] = {
        {true, TextAnchor::UpperLeft, Rect(0, 0, 150, 100), Rect(150, 0, 150, 100)},
        {false, TextAnchor::UpperLeft, Rect(0, 80, 50, 20), Rect(50, 80, 50, 20)},
        {false, TextAnchor::MiddleCenter, Rect(100, 40, 50, 20), Rect(150, 40, 50, 20)},
        {false, TextAnchor::LowerRight, Rect(200, 0, 50, 20), Rect(250, 0, 50, 20)},
    };
    for (const Row& r : rows) {
        auto* panel = Panel();
        auto* group = panel->AddComponent<HorizontalLayoutGroup>();
        group->set_childForceExpandWidth(r.expand);
        group->set_childForceExpandHeight(r.expand);
        group->set_childAlignment(r.alignment);
        auto* a = Child(panel, "A", 50, 20);
        auto* b = Child(panel, "B", 50, 20);
        Frame();
        // The alignment is printed as a number so that a failure tells which row of the table it
        // came from.
        EXPECT_EQ(Placed(a), r.a) << static_cast<int>(r.alignment);
        EXPECT_EQ(Placed(b), r.b) << static_cast<int>(r.alignment);
        Destroy(panel);
        Frame();
    }
}

TEST_F(LayoutTest, ChildrenKeepTheirSizeWhenNotControlled) {
    auto* panel = Panel(300, 200);
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    // With control off on both axes the group only positions the children. A stays 80 wide
    // although the panel is 300.
    group->set_childControlWidth(false);
    group->set_childControlHeight(false);
    group->set_childForceExpandHeight(false);
    group->set_spacing(4);
    auto* a = &EnsureRectTransform(*MakeElement("A", panel, 0, 0, 80, 30));
    auto* b = &EnsureRectTransform(*MakeElement("B", panel, 0, 0, 120, 50));
    auto* hidden = MakeElement("Hidden", panel, 0, 0, 10, 10);
    hidden->SetActive(false);
    auto* ignored = MakeElement("Ignored", panel, 7, 7, 10, 10);
    // An ignored child stays active and visible but is left out of the group's placing, so it
    // keeps its own (7, 7).
    ignored->AddComponent<LayoutElement>()->set_ignoreLayout(true);
    Frame();
    EXPECT_EQ(Placed(a), Rect(0, 170, 80, 30));
    // Stacked from the top: A starts at 200 - 30 = 170, then B at 170 - 4 - 50 = 116.
    EXPECT_EQ(Placed(b), Rect(0, 116, 120, 50));
    EXPECT_EQ(Placed(&EnsureRectTransform(*ignored)), Rect(7, 7, 10, 10)) << "left where it was";
}

// When the preferred sizes don't fit, each child gives up the same fraction of its range between
// minimum and preferred, not the same number of units. A gets 40 + 0.4 * 40 = 56 and B gets 20 +
// 0.4 * 60 = 44, which together fill the 100 exactly.
TEST_F(LayoutTest, VerticalGroupShrinksTowardMinimumSizes) {
    auto* panel = Panel(100, 100);
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->set_childForceExpandHeight(false);
    auto* a = Child(panel, "A", -1, 80);
    a->GetComponent<LayoutElement>()->set_minHeight(40);
    auto* b = Child(panel, "B", -1, 80);
    b->GetComponent<LayoutElement>()->set_minHeight(20);
    Frame();
    // Minimum 60, preferred 160, available 100: 40 % of the way from minimum to preferred.
    EXPECT_EQ(Placed(a), Rect(0, 44, 100, 56));
    EXPECT_EQ(Placed(b), Rect(0, 0, 100, 44));
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    struct Row {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::StartAxis axis;
        GridLayoutGroup::Constraint constraint;
        Vector2 third;  // lower-left corner of the third child
        Vector2 fifth;
    };
    // Panel 300 x 200, cells 90 x 40, spacing 10 x 5: three columns fit.
    const Row rows[] = {
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::StartAxis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         {200, 160},
         {100, 115}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::StartAxis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         {0, 115},
         {0, 70}},
        {GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::StartAxis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         {0, 160},
         {100, 115}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::StartAxis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount,
         {100, 160},
         {200, 160}},
    };
    // Three columns follow from (300 + 10) / (90 + 10) = 3.1, rounded down. The fifth child, index
    // 4, is then in column 1 of row 1: x = 100, y = 200 - 40 - 45 = 115. From the upper right the
    // columns are mirrored within the 290 wide block, so the third child ends at x = 0.
    for (const Row& r : rows) {
        auto* panel = Panel(300, 200);
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->set_cellSize({90, 40});
        grid->set_spacing({10, 5});
        grid->set_startCorner(r.corner);
        grid->set_startAxis(r.axis);
        grid->set_constraint(r.constraint);
        // Set for every row of the table, but the Flexible ones must not heed it: they still place
        // three cells in a row.
        grid->set_constraintCount(2);
        std::vector<RectTransform*> kids;
        // The 1 x 1 size is a throwaway value, as the grid gives every child the cell size.
        for (int i = 0; i < 5; ++i) kids.push_back(&EnsureRectTransform(*MakeElement("K", panel, 0, 0, 1, 1)));
        Frame();
        EXPECT_EQ(Placed(kids[2]), Rect(r.third.x, r.third.y, 90, 40)) << static_cast<int>(r.constraint);
        EXPECT_EQ(Placed(kids[4]), Rect(r.fifth.x, r.fifth.y, 90, 40)) << static_cast<int>(r.constraint);
        Destroy(panel);
        Frame();
    }
}

TEST_F(LayoutTest, GridPreferredSizeFollowsTheConstraint) {
    auto* panel = Panel(300, 200);
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->set_cellSize({90, 40});
    grid->set_spacing({10, 5});
    grid->set_padding({4, 4, 2, 2});
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(2);
    for (int i = 0; i < 5; ++i) MakeElement("K", panel, 0, 0, 1, 1);
    // No Frame() has run, so the answer has to come from the current children and settings. Five
    // children in two columns make three rows, which gives 198 x 134; the panel's own 300 x 200
    // plays no part.
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 8 + 2 * 90 + 10);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 4 + 3 * 40 + 2 * 5);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListWithItsRows) {
    auto* content = MakeElement("Content", canvas, 0, 0, 200, 10);
    auto& rt = EnsureRectTransform(*content);
    // Anchors and pivot in the top-left corner keep the upper edge fixed, so added height extends
    // the list downwards.
    rt.set_anchorMin({0, 1});
    rt.set_anchorMax({0, 1});
    rt.set_pivot({0, 1});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->set_spacing(2);
    group->set_childForceExpandHeight(false);
    content->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Child(content, "Row", -1, 30);
    Frame();
    EXPECT_FLOAT_EQ(rt.rect().height, 4 * 30 + 3 * 2);
    EXPECT_FLOAT_EQ(rt.rect().width, 200) << "width untouched";
    // A row added after a finished layout has to trigger a new one by itself. The height goes from
    // 126 to 158.
    Child(content, "Row", -1, 30);
    Frame();
    EXPECT_FLOAT_EQ(rt.rect().height, 5 * 30 + 4 * 2);
}

TEST_F(LayoutTest, FitterSizesAWrappedTextToItsHeight) {
    auto* label = MakeElement("Label", canvas, 0, 0, 100, 10);
    auto* text = label->AddComponent<Text>();
    text->set_fontSize(10);  // fixed advance: 5 units a character, lines 12 high
    text->set_text("aaaa bbbb cccc dddd");
    label->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    // 20 characters a line fit; "aaaa bbbb cccc dddd" is 19: one line.
    EXPECT_FLOAT_EQ(EnsureRectTransform(*label).rect().height, 12);
    // Only the width of 50 matters here, because the fitter replaces the height. Ten characters
    // fit on a line, so "aaaa bbbb" (9) fills the first and the rest wraps: 2 * 12 = 24.
    EnsureRectTransform(*label).set_sizeDelta({50, 12});
    Frame();
    EXPECT_FLOAT_EQ(EnsureRectTransform(*label).rect().height, 24) << "two words a line";
}

TEST_F(LayoutTest, ForceUpdateCanvasesLaysOutAtOnce) {
    auto* panel = Panel();
    panel->AddComponent<HorizontalLayoutGroup>();
    auto* a = Child(panel, "A", 50, 20);
    auto* b = Child(panel, "B", 50, 20);
    // Stands in for Frame(), so code can read final rectangles in the frame that built them.
    // Forced expansion is on by default, hence halves of 150 x 100 instead of 50 x 20.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Placed(b), Rect(150, 0, 150, 100));
    (void)a;
}

TEST_F(LayoutTest, LayoutElementWinsOverTextAndImage) {
    auto* g = MakeElement("E", canvas, 0, 0, 10, 10);
    auto* text = g->AddComponent<Text>();
    text->set_fontSize(10);
    text->set_text("abcd");
    auto& rt = EnsureRectTransform(*g);
    // Axis 0 is the width: four characters of 5 units make 20.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 20);
    auto* le = g->AddComponent<LayoutElement>();
    le->set_preferredWidth(7);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 7);
    le->set_minWidth(9);
    // The minimum wins over a smaller preferred size: max(7, 9) = 9.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 9) << "never below the minimum";
    // A disabled LayoutElement no longer counts, and the text's own 20 is back without a frame in
    // between.
    le->set_enabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, 0), 20);
}

}  // namespace
