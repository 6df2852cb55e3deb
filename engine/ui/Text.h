#pragma once
// Text: a string drawn in the element's rectangle.
//
// Rich text (supportRichText, on by default): <b>..</b>, <i>..</i>,
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>..</color> and
// <size=N>..</size> change the style of what they enclose; tags nest and are
// not shown. A tag that is not one of these, is malformed or closes another
// tag than the innermost open one is shown as it is; a tag left open runs to
// the end. <noparse>..</noparse> shows what it encloses literally. With rich
// text off every character is shown literally (use it for strings a player
// typed). The parsed result is a list of runs, each with its
// text and style.
//
// Layout: lines break at '\n'; with horizontalOverflow Wrap, also between
// words where the next word would pass the rectangle's width (a word longer
// than a whole line breaks between characters; spaces at a break are
// dropped). A line is as high as its largest font's line height times
// lineSpacing. verticalOverflow Truncate drops the lines that do not fit
// entirely in the rectangle's height. alignment places each line and the
// block of lines inside the rectangle.
//
// Character sizes come from a FontMetrics. Headless the default is a fixed
// advance: every character advances 0.5 x size, a line is 1.2 x size high with
// the baseline 0.8 x size below its top. A renderer with a real font installs
// its metrics with Text::SetFontMetrics, so layout and drawing agree.
//
// Preferred width: the widest line without wrapping; preferred height: the
// height of all lines as wrapped to the current width (no truncation).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t c, float size, bool bold, bool italic) const = 0;
    virtual float LineHeight(float size) const = 0;
    // From the top of a line down to its baseline.
    virtual float Ascent(float size) const = 0;
};

class FixedAdvanceFontMetrics : public FontMetrics {
public:
    float Advance(char32_t, float size, bool, bool) const override { return 0.5f * size; }
    float LineHeight(float size) const override { return 1.2f * size; }
    float Ascent(float size) const override { return 0.8f * size; }
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextRun {
    std::string text;
    Color color = Color::black;
    float size = 14.0f;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// The runs of a marked-up string; `base` gives the style outside any tag
// (its text is ignored). Adjacent runs of the same style are merged.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextRun& base);
// A string that rich text shows exactly as it is: every '<' is enclosed in
// <noparse>, so text a player typed can be put into marked-up text.
std::string EscapeRichText(std::string_view text);

struct PlacedTextRun {
    TextRun run;
    Vector2 origin{0.0f, 0.0f};  // baseline start, element local space
    float width = 0.0f;
};

struct TextLine {
    std::vector<PlacedTextRun> runs;
    float width = 0.0f;
    float height = 0.0f;
    float top = 0.0f;  // local y of the line's top
};

struct TextLayoutSettings {
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    float emptyLineSize = 14.0f;  // font size of lines without characters
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines (before truncation)
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, const FontMetrics& metrics);

class Text : public Graphic, public ILayoutElement {
public:
    ENGINE_COMPONENT(Text)

    Text() { color_ = Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f); }

    const std::string& text() const { return text_; }
    // Copied into the text's own storage, which keeps its capacity: setting
    // texts no longer than before allocates nothing. A change tells the layout.
    void set_text(std::string_view t) {
        if (text_ == t) return;
        text_.assign(t.data(), t.size());
        TouchLayout();
    }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s) { SetLayoutInput(fontSize_, s > 0 ? s : 1); }
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle s) { SetLayoutInput(fontStyle_, s); }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { SetLayoutInput(alignment_, a); }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m) { SetLayoutInput(horizontalOverflow_, m); }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode m) { SetLayoutInput(verticalOverflow_, m); }
    bool supportRichText() const { return richText_; }
    void set_supportRichText(bool v) { SetLayoutInput(richText_, v); }
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float v) { SetLayoutInput(lineSpacing_, v); }
    // A four-colour gradient over the text's rectangle, multiplied with the
    // text colour: bottom-left, top-left, top-right, bottom-right corner
    // colours, blended in between. Off until set.
    void SetGradient(const Color& bottomLeft, const Color& topLeft, const Color& topRight, const Color& bottomRight) {
        const std::array<Color, 4> gradient{bottomLeft, topLeft, topRight, bottomRight};
        if (hasGradient_ && gradient_ == gradient) return;
        gradient_ = gradient;
        hasGradient_ = true;
        DrawChanged();
    }
    void ClearGradient() { SetDrawInput(hasGradient_, false); }
    bool hasGradient() const { return hasGradient_; }
    const std::array<Color, 4>& gradient() const { return gradient_; }

    // The styled runs of the text (markup parsed when rich text is on).
    std::vector<TextRun> runs() const;
    // The text laid out in the current rectangle.
    TextLayout Layout() const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

    void BuildDraw(UIDrawItem& item, const Matrix4x4& toBatch, float alpha) const override;

    static const FontMetrics& fontMetrics();
    // Null restores the fixed-advance metrics.
    static void SetFontMetrics(std::shared_ptr<FontMetrics> metrics);
    // Counts the metrics installed, run wide: every text may measure anew.
    static uint64_t fontMetricsChangeCount();

private:
    std::array<Color, 4> gradient_{Color::white, Color::white, Color::white, Color::white};
    bool hasGradient_ = false;

    TextRun BaseStyle() const;
    TextLayoutSettings Settings(const Rect& rect) const;

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
};

// Sets the text's font size to the largest, from `largest` down a step at a
// time to `smallest`, at which its one-line width fits its rectangle's width
// (`smallest` when none does, so an overlong text still reads).
void ShrinkFontToFitWidth(Text& text, int largest, int smallest);

}  // namespace engine
