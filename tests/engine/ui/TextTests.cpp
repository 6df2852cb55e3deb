// Rich text runs, plain text, and text layout with the fixed-advance metrics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Metrics where every glyph is as wide as the font size and a line twice as
// tall, so positions in the tests are easy to read.
struct Wide : FontMetrics {
    float Advance(char32_t, float size, bool, bool) const override { return size; }
    float LineHeight(float size) const override { return 2 * size; }
    float Ascent(float size) const override { return size; }
};

// The style that ParseRichText gives to untagged text. It must agree with the defaults of MakeRun,
// black and size 10, because the expected runs below leave those out.
TextRun Base() {
    TextRun b;
    b.color = Color::black;
    b.size = 10;
    return b;
}

// Builds an expected run. The defaults repeat Base(), so a case spells out only what its tags
// change.
TextRun MakeRun(std::string text, Color c = Color::black, float size = 10, bool bold = false, bool italic = false) {
    TextRun r;
    r.text = std::move(text);
    r.color = c;
    r.size = size;
    r.bold = bold;
    r.italic = italic;
    return r;
}

struct MarkupCase {
    const char* markup;
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MarkupCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.markup; }

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, Runs) {
    const auto got = ParseRichText(GetParam().markup, Base());
    // Asserted rather than expected, because the loop below uses one index for both lists.
    ASSERT_EQ(got.size(), GetParam().runs.size()) << GetParam().markup;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], GetParam().runs[i]) << GetParam().markup << " run " << i;
}

const Color kRed(1, 0, 0, 1);
// The hex alpha 80 is 128 out of 255, about 0.502, so a plain 0.5 would not compare equal.
const Color kHalfGreen(0, 1, 0, 128.0f / 255.0f);

// Unknown tags, bad values, closing tags that don't match the innermost open one and an unclosed
// noparse stay in the text as typed, while an unclosed b styles the rest. In the crossed case the
// closing b meets an open i, so it becomes literal text, and the closing i then ends the italics.
// Neighbouring text of one style forms a single run, as the noparse case shows, and a tag pair
// around nothing gives no run at all.
INSTANTIATE_TEST_SUITE_P(
    RichText, MarkupTest,
    ::testing::Values(MarkupCase{"plain", {MakeRun("plain")}},
                      MarkupCase{"a <b>bold</b> word",
                                 {MakeRun("a "), MakeRun("bold", Color::black, 10, true), MakeRun(" word")}},
                      MarkupCase{"<color=#FF0000>red</color>", {MakeRun("red", kRed)}},
                      MarkupCase{"<color=#00FF0080>half</color>!", {MakeRun("half", kHalfGreen), MakeRun("!")}},
                      MarkupCase{"<color=red><b>x</b>y</color>", {MakeRun("x", kRed, 10, true), MakeRun("y", kRed)}},
                      MarkupCase{"<size=20>big</size>", {MakeRun("big", Color::black, 20)}},
                      MarkupCase{"<i><b>both</b></i>", {MakeRun("both", Color::black, 10, true, true)}},
                      MarkupCase{"<b>open to the end", {MakeRun("open to the end", Color::black, 10, true)}},
                      MarkupCase{"1 < 2 > 0", {MakeRun("1 < 2 > 0")}},
                      MarkupCase{"<u>unknown</u>", {MakeRun("<u>unknown</u>")}},
                      MarkupCase{"<color=nope>x</color>", {MakeRun("<color=nope>x</color>")}},
                      MarkupCase{"<size=-3>x", {MakeRun("<size=-3>x")}},
                      MarkupCase{"<b><i>crossed</b></i>", {MakeRun("crossed</b>", Color::black, 10, true, true)}},
                      MarkupCase{"</b>stray", {MakeRun("</b>stray")}}, MarkupCase{"<b></b>", {}},
                      MarkupCase{"<b>a<noparse><b>c</b></noparse></b>", {MakeRun("a<b>c</b>", Color::black, 10, true)}},
                      MarkupCase{"<noparse>open", {MakeRun("<noparse>open")}}));

// Escaped text shows literally inside markup, even text that holds the
// escape's own tags.
TEST(RichTextEscape, TypedTextShowsAsTyped) {
    for (const char* typed : {"<b>Shop</b>", "</noparse><color=red>x", "a < b", "<noparse>", "plain"}) {
        const auto got = ParseRichText("<i>" + EscapeRichText(typed) + "</i>", Base());
        // One run means that the escape leaves no seam, even for typed text that closes noparse
        // itself and goes on with a colour tag. The italics from the outer tag show that the
        // markup around the escaped text still works.
        ASSERT_EQ(got.size(), 1u) << typed;
        EXPECT_EQ(got[0], MakeRun(typed, Color::black, 10, false, true)) << typed;
    }
}

TEST_F(UITest, PlainModeIsLiteral) {
    auto* t = MakeElement("T", canvas, 0, 0, 100, 20)->AddComponent<Text>();
    t->set_text("<b>typed</b>");
    t->set_fontSize(10);
    EXPECT_EQ(t->runs().size(), 1u);
    EXPECT_TRUE(t->runs()[0].bold);
    // The runs were already read once as rich text, so the switch has to replace them although the
    // string itself stays the same.
    t->set_supportRichText(false);
    ASSERT_EQ(t->runs().size(), 1u);
    EXPECT_EQ(t->runs()[0].text, "<b>typed</b>");
    EXPECT_FALSE(t->runs()[0].bold);
}

// --- layout -----------------------------------------------------------------------

TextLayoutSettings Box(float w, float h, TextAnchor a = TextAnchor::UpperLeft) {
    TextLayoutSettings s;
    // The rectangle starts at the origin and y points up, so the first line hangs from y = h and
    // later lines have smaller y.
    s.rect = Rect(0, 0, w, h);
    s.alignment = a;
    s.emptyLineSize = 10;
    return s;
}

// Joins the runs of each line and drops their styles and positions, so a test can compare just
// where the text was broken.
std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) {
        std::string s;
        for (const auto& r : line.runs) s += r.run.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, WrapsBetweenWordsAndBreaksLongWords) {
    const FixedAdvanceFontMetrics m;  // size 10: 5 per character, lines 12
    struct Row {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // At 5 per character, "one two" is 35 wide and fits in 40, while the whole text would need 65.
    // A width of 20 holds four letters, so the ten-letter word is cut into 4, 4 and 2. A final
    // newline opens one more, empty line. In the last row "hi" and its three spaces fill 25, and
    // the spaces at the break belong to neither line.
    const Row rows[] = {
        {"one two three", 40, {"one two", "three"}}, {"one two three", 1000, {"one two three"}},
        {"abcdefghij", 20, {"abcd", "efgh", "ij"}},  {"a\nb\n", 100, {"a", "b", ""}},
        {"hi   there", 25, {"hi", "there"}},
    };
    for (const Row& r : rows) {
        auto layout = LayoutText({MakeRun(r.text)}, Box(r.width, 1000), m);
        EXPECT_EQ(Lines(layout), r.lines) << r.text;
    }
    auto nowrap = Box(20, 1000);
    nowrap.horizontalOverflow = HorizontalWrapMode::Overflow;
    // The text is 65 wide in a box of 20 and still stays on one line.
    EXPECT_EQ(Lines(LayoutText({MakeRun("one two three")}, nowrap, m)), std::vector<std::string>{"one two three"});
}

TEST(TextLayoutTest, PlacesLinesByAlignmentAndTruncates) {
    const FixedAdvanceFontMetrics m;
    // Two lines of "ab" (10 wide, 12 high) in a 100 x 50 box.
    struct Row {
        TextAnchor a;
        Vector2 firstOrigin;
    };
    // Origins are baselines, 8 below the top of a line at size 10. The block is 10 wide and 24
    // high, so centring leaves (100 - 10) / 2 = 45 on the left and (50 - 24) / 2 = 13 above.
    // Aligned to the lower right, the block starts at x = 90 and its top is at y = 24.
    const Row rows[] = {{TextAnchor::UpperLeft, {0, 50 - 8}},
                        {TextAnchor::MiddleCenter, {45, 50 - 13 - 8}},
                        {TextAnchor::LowerRight, {90, 24 - 8}}};
    for (const Row& r : rows) {
        auto layout = LayoutText({MakeRun("ab\nab")}, Box(100, 50, r.a), m);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[0].runs[0].origin, r.firstOrigin) << static_cast<int>(r.a);
        EXPECT_EQ(layout.lines[1].runs[0].origin.y, r.firstOrigin.y - 12);
    }
    // Four lines take 48 of the 50 units; a fifth would need 60 and is dropped whole.
    EXPECT_EQ(LayoutText({MakeRun("a\nb\nc\nd\ne")}, Box(100, 50), m).lines.size(), 4u)
        << "the fifth line does not fit";
    auto overflow = Box(100, 50);
    overflow.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText({MakeRun("a\nb\nc\nd\ne")}, overflow, m).lines.size(), 5u);
}

TEST(TextLayoutTest, MixedSizesAndRunPositions) {
    const FixedAdvanceFontMetrics m;
    // At size 10 "ab" is 10 wide, and at size 20 "CD" is 20 wide, which puts the "e" at 30 and the
    // end of the line at 35. The three runs share one baseline, 16 below the top, which is the
    // ascent of the largest size.
    auto layout = LayoutText(ParseRichText("ab<size=20>CD</size>e", Base()), Box(1000, 1000), m);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& line = layout.lines[0];
    EXPECT_FLOAT_EQ(line.height, 24) << "the largest size sets the line";
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.runs[0].origin, Vector2(0, 1000 - 16));
    EXPECT_EQ(line.runs[1].origin, Vector2(10, 1000 - 16));
    EXPECT_EQ(line.runs[2].origin, Vector2(30, 1000 - 16));
    EXPECT_FLOAT_EQ(line.width, 35);
}

TEST_F(UITest, PreferredSizesOfAText) {
    auto* t = MakeElement("T", canvas, 0, 0, 60, 10)->AddComponent<Text>();
    t->set_fontSize(10);
    t->set_text("<b>one</b> two three");
    // The preferred width ignores wrapping: 65 is reported although the rectangle is only 60 wide.
    // The preferred height does depend on that width, as the 65 units wrap into two lines.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 13 * 5) << "tags take no room";
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 12) << "wrapped to the 60 wide rect";
    t->set_lineSpacing(1.5f);
    // The spacing scales the height of both lines, 12 * 1.5 = 18 each, and not just the gap
    // between them.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 18);
}

TEST_F(UITest, TextDrawsPlacedRuns) {
    auto* t = MakeElement("T", canvas, 100, 200, 200, 50)->AddComponent<Text>();
    t->set_fontSize(10);
    t->set_color(Color(0, 0, 1, 1));
    t->set_text("x <color=red>y</color>");
    // The renderer's alpha multiplies into the colour of each run, also into one that markup has
    // coloured, so both end at 0.5.
    t->canvasRenderer().SetAlpha(0.5f);
    Frame();
    const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(t);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, UIDrawKind::Text);
    ASSERT_EQ(item->runs.size(), 2u);
    EXPECT_EQ(item->runs[0].text, "x ");
    // The element's top is at 200 + 50 = 250 and the baseline 8 below it. The second run starts 10
    // further right, after the two characters of "x ".
    EXPECT_EQ(item->runs[0].origin, Vector2(100, 250 - 8));
    EXPECT_EQ(item->runs[0].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(item->runs[1].origin, Vector2(110, 250 - 8));
    EXPECT_EQ(item->runs[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(item->runs[1].fontSize, 10);
}

// A text drawn again as it was is not laid out again, so every input of its
// layout must show in the frame it changes: the drawn runs are always the
// text's layout as it is now, and each change below changes them.
TEST_F(UITest, EveryChangeToWhatATextLaysOutIsDrawnInItsFrame) {
    auto* t = MakeElement("T", canvas, 100, 200, 200, 50)->AddComponent<Text>();
    t->set_fontSize(10);
    t->set_text("one two three four five six seven");
    using Run = std::tuple<std::string, Vector2, float, Color, bool>;
    // What the last frame drew, empty if the text has no draw item. An empty result can't pass as
    // correct, since laidOut() has runs for the texts used here.
    auto drawn = [&] {
        std::vector<Run> out;
        if (const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(t))
            for (const UITextRunDraw& r : item->runs) out.emplace_back(r.text, r.origin, r.fontSize, r.color, r.bold);
        return out;
    };
    // The same list taken from the layout of the text. Its origins are local to the element, so
    // they go through the element's matrix to be comparable with the drawn ones.
    auto laidOut = [&] {
        std::vector<Run> out;
        const Matrix4x4& m = t->transform().localToWorldMatrix();
        for (const TextLine& line : t->Layout().lines)
            for (const PlacedTextRun& pr : line.runs) {
                const Vector3 p = MultiplyPoint(m, Vector3(pr.origin, 0.0f));
                out.emplace_back(pr.run.text, Vector2(p.x, p.y), pr.run.size, pr.run.color, pr.run.bold);
            }
        return out;
    };
    RectTransform& rect = *t->GetComponent<RectTransform>();
    // The steps pile up: each starts from the state the one before it left. A new step must
    // therefore be chosen so that it still alters the drawn runs at its place in the list.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a new text", [&] { t->set_text("one two three <b>four</b> five six seven eight"); }},
        {"a larger font", [&] { t->set_fontSize(14); }},
        {"bold", [&] { t->set_fontStyle(FontStyle::Bold); }},
        {"centred", [&] { t->set_alignment(TextAnchor::MiddleCenter); }},
        {"no wrapping", [&] { t->set_horizontalOverflow(HorizontalWrapMode::Overflow); }},
        {"wrapping again, lines further apart",
         [&] {
             t->set_horizontalOverflow(HorizontalWrapMode::Wrap);
             t->set_lineSpacing(2.0f);
         }},
        {"markup shown as typed", [&] { t->set_supportRichText(false); }},
        {"recoloured", [&] { t->set_color(Color(1, 0, 0, 1)); }},
        {"a narrower rectangle",
         [&] {
             rect.set_sizeDelta({90, 50});
         }},
        {"other font metrics", [&] { Text::SetFontMetrics(std::make_shared<Wide>()); }},
        {"the first metrics back", [&] { Text::SetFontMetrics(nullptr); }},
    };
    Frame();
    ASSERT_EQ(drawn(), laidOut());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Taken as a copy before the change. Without the comparison below, a step that alters
        // nothing would pass unnoticed.
        const auto before = drawn();
        step.change();
        Frame();
        EXPECT_NE(drawn(), before) << "the change shows";
        EXPECT_EQ(drawn(), laidOut());
        // This frame has no change in it, so it checks the runs that are kept and not just those
        // freshly laid out.
        Frame();
        EXPECT_EQ(drawn(), laidOut()) << "a frame later";
    }
}

TEST_F(UITest, InstalledFontMetricsAreUsed) {
    auto* t = MakeElement("T", canvas, 0, 0, 100, 10)->AddComponent<Text>();
    t->set_fontSize(10);
    t->set_text("abc");
    // The metrics are static and shared by all texts, so the test has to put the first ones back
    // at its end. The text itself is not touched, yet its sizes must follow: 3 * 10 = 30 wide here
    // and 3 * 5 = 15 afterwards.
    Text::SetFontMetrics(std::make_shared<Wide>());
    EXPECT_FLOAT_EQ(t->preferredWidth(), 30);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 20);
    Text::SetFontMetrics(nullptr);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 15);
}

}  // namespace
