// A text gradient: the item carries its corner colours and every glyph
// vertex takes the colour blended over the item's bounds.
#include <gtest/gtest.h>

#include "engine/backend/GlyphAtlas.h"
#include "engine/backend/TrueTypeFont.h"
#include "engine/backend/UIGeometry.h"

using namespace engine;

namespace {

// Checks that a text item's four corner colours are blended by position, first by calling
// GradientAt directly and then through AppendUIBatch on a real glyph. The corner order is
// bottom-left, top-left, top-right, bottom-right with y growing upwards, and both tests depend on
// it. Points outside the bounds are clamped per axis, so (-40, 500) reads as (0, 50), the top-left
// corner.
TEST(TextGradient, CornersTakeTheirColoursAndTheMiddleBlendsThem) {
    UIDrawItem item;
    item.kind = UIDrawKind::Text;
    item.bounds = Rect(0.0f, 0.0f, 100.0f, 50.0f);
    item.hasGradient = true;
    item.gradient = {Color::red, Color::green, Color::blue, Color::white};  // BL, TL, TR, BR
    EXPECT_EQ(GradientAt(item, {0.0f, 0.0f}), Color::red);
    EXPECT_EQ(GradientAt(item, {0.0f, 50.0f}), Color::green);
    EXPECT_EQ(GradientAt(item, {100.0f, 50.0f}), Color::blue);
    EXPECT_EQ(GradientAt(item, {100.0f, 0.0f}), Color::white);
    const Color mid = GradientAt(item, {50.0f, 25.0f});
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);  // (1 + 0 + 0 + 1) / 4
    EXPECT_NEAR(mid.g, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_EQ(GradientAt(item, {-40.0f, 500.0f}), Color::green);  // held to the bounds
}

TEST(TextGradient, GlyphVerticesAreTintedTopAndBottomApart) {
    FontSet fonts;
    std::string error;
    ASSERT_TRUE(LoadFontSet(kDefaultFontPath, kDefaultBoldFontPath, fonts, error)) << error;
    GlyphAtlas atlas{512, 4096};
    UIDrawItem item;
    item.kind = UIDrawKind::Text;
    item.bounds = Rect(0.0f, 0.0f, 200.0f, 40.0f);
    item.hasGradient = true;
    item.gradient = {Color::red, Color::blue, Color::blue, Color::red};  // red below, blue above
    UITextRunDraw run;
    run.text = "H";
    // The baseline is 8 units up in bounds 40 high, so a vertex at that height is 8 / 40 = 0.2 of
    // the way from red to blue.
    run.origin = {10.0f, 8.0f};
    run.fontSize = 30.0f;
    run.color = Color::white;
    item.runs.push_back(run);
    UICanvasBatch batch;
    batch.items.push_back(item);
    UIGeometry g;
    AppendUIBatch(batch, &fonts, &atlas, g);
    // One glyph gives one quad; the assert stops the test before vertices 0 and 1, its bottom-left
    // and top-left corners, are read.
    ASSERT_EQ(g.vertices.size(), 4u);
    const UIGpuVertex& bottom = g.vertices[0];
    const UIGpuVertex& top = g.vertices[1];
    EXPECT_GT(bottom.r, bottom.b);
    EXPECT_GT(top.b, top.r);
}

}  // namespace
