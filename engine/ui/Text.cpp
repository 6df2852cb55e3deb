/*
 * Turns a string into positioned, styled runs ready for drawing. ParseRichText() splits marked-up
 * text into runs of one style, LayoutText() flattens those into glyphs, breaks them into lines and
 * places the lines in a rectangle, and BuildDraw() converts the result to batch space. The
 * preferred sizes run the same layout with the overflow modes changed, so measuring and drawing
 * agree as long as the metrics stay the same. The metrics are shared by all texts, and no layout
 * is cached: each query parses and lays out again.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/StaticReset.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// A function-local static, so the slot is built on first use and does not depend on the
// initialization order of other statics. It starts with the fixed-advance metrics and
// SetFontMetrics() never stores null, so it can be dereferenced without a check.
std::shared_ptr<FontMetrics>& MetricsSlot() {
    static std::shared_ptr<FontMetrics> metrics = std::make_shared<FixedAdvanceFontMetrics>();
    return metrics;
}

// Exists for the side effect of its initializer: it registers a callback that puts the default
// metrics back.
const bool g_registered = StaticReset::Register([] { Text::SetFontMetrics(nullptr); });

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a value with or without a matching pair of quotes. Names match exactly, so "Red" is
// refused while "red" is found. No result makes ApplyTag() reject the tag, which then shows as
// plain text.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        // Alpha starts at 1 and is overwritten only by the nine-character form. For "#ff8000" the
        // pairs give 255, 128 and 0, so 1, about 0.502 and 0.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            const int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static const Named names[] = {
        {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
        {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
        {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
        {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
        {"white", 0xffffff},  {"yellow", 0xffff00},
    };
    for (const Named& n : names) {
        if (v == n.name) {
            return Color(static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f,
                         static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f, static_cast<float>(n.rgb & 0xff) / 255.0f,
                         1.0f);
        }
    }
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view v) {
    if (v.empty() || v.size() > 16) return std::nullopt;
    // strtof needs a terminated string, while the view points into the middle of the markup, hence
    // the copy.
    std::string s(v);
    char* end = nullptr;
    const float f = std::strtof(s.c_str(), &end);
    // The whole value must be consumed, so "12px" is refused. Writing the test as not greater than
    // zero also refuses NaN.
    if (end != s.c_str() + s.size() || !(f > 0.0f) || !std::isfinite(f)) return std::nullopt;
    return f;
}

// An open tag and the complete style from before it, so closing it restores that style without
// working out what the tag changed.
struct OpenTag {
    std::string name;
    TextRun saved;
};

// Applies a tag to the current style; false when it is not a valid tag here.
bool ApplyTag(std::string_view tag, std::vector<OpenTag>& stack, TextRun& style) {
    if (!tag.empty() && tag[0] == '/') {
        const std::string_view name = tag.substr(1);
        // Only the innermost open tag can be closed. A mismatch leaves both stack and style
        // untouched.
        if (stack.empty() || stack.back().name != name) return false;
        style = stack.back().saved;
        stack.pop_back();
        return true;
    }
    // Changes go to a copy, so a tag refused halfway leaves the current style as it was.
    TextRun next = style;
    std::string name;
    if (tag == "b") {
        name = "b";
        next.bold = true;
    } else if (tag == "i") {
        name = "i";
        next.italic = true;
    } else if (tag.substr(0, 6) == "color=") {
        auto c = ParseColor(tag.substr(6));
        if (!c) return false;
        name = "color";
        next.color = *c;
    } else if (tag.substr(0, 5) == "size=") {
        auto s = ParseSize(tag.substr(5));
        if (!s) return false;
        name = "size";
        next.size = *s;
    } else {
        return false;
    }
    stack.push_back({name, style});
    style = next;
    return true;
}

bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

// Flushes the collected text as a run, or appends it to the last run when the style is equal.
// Empty text adds nothing, so a bold tag opened and closed at once between "a" and "b" still gives
// the single run "ab".
void Emit(std::vector<TextRun>& runs, const TextRun& style, std::string& pending) {
    if (pending.empty()) return;
    if (!runs.empty() && SameStyle(runs.back(), style)) {
        runs.back().text += pending;
    } else {
        TextRun r = style;
        r.text = pending;
        runs.push_back(std::move(r));
    }
    pending.clear();
}

// One character with the index of its source run. Flattening the runs lets a word whose style
// changes midway be measured and wrapped as one word.
struct Glyph {
    char32_t c;
    int run;
    float advance;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view s, const TextRun& base) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> stack;
    TextRun style = base;
    style.text.clear();
    std::string pending;
    size_t i = 0;
    constexpr std::string_view kNoParse = "<noparse>", kNoParseEnd = "</noparse>";
    while (i < s.size()) {
        if (s.substr(i, kNoParse.size()) == kNoParse) {
            const size_t end = s.find(kNoParseEnd, i + kNoParse.size());
            // Without an end marker this falls through; ApplyTag() does not know the name, so the
            // opening marker shows as text.
            if (end != std::string_view::npos) {
                pending.append(s.substr(i + kNoParse.size(), end - i - kNoParse.size()));
                i = end + kNoParseEnd.size();
                continue;
            }
        }
        if (s[i] == '<') {
            const size_t close = s.find('>', i + 1);
            const size_t nextOpen = s.find('<', i + 1);
            // Another '<' before the next '>' means this one cannot start a tag, so it stays
            // literal and the later one gets its own chance.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                // The collected text belongs to the style before the tag, which ApplyTag()
                // overwrites. It is flushed only once the tag is accepted, so a refused tag stays
                // in the same run.
                TextRun before = style;
                if (ApplyTag(s.substr(i + 1, close - i - 1), stack, style)) {
                    Emit(runs, before, pending);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copying byte by byte keeps UTF-8 intact, since '<' and '>' never occur inside a
        // multi-byte sequence.
        pending += s[i];
        ++i;
    }
    Emit(runs, style, pending);
    return runs;
}

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& st, const FontMetrics& metrics) {
    std::vector<Glyph> glyphs;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const TextRun& run = runs[r];
        for (char32_t c : utf8::Decode(run.text))
            glyphs.push_back({c, r, c == U'\n' ? 0.0f : metrics.Advance(c, run.size, run.bold, run.italic)});
    }

    const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wrap ? st.rect.width : std::numeric_limits<float>::infinity();
    // Tolerance for rounding in summed advances, so text exactly as wide as the rectangle does not
    // wrap.
    constexpr float eps = 1e-3f;

    std::vector<std::vector<Glyph>> lines;
    std::vector<Glyph> line;
    float lineWidth = 0.0f;
    auto push = [&](bool trim) {
        if (trim)
            while (!line.empty() && IsSpace(line.back().c)) line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
        lineWidth = 0.0f;
    };
    for (size_t i = 0; i < glyphs.size();) {
        const Glyph& g = glyphs[i];
        if (g.c == U'\n') {
            // Spaces before an explicit newline are kept and count towards the line's width; only
            // wrapping trims them.
            push(false);
            ++i;
            continue;
        }
        if (!wrap) {
            line.push_back(g);
            lineWidth += g.advance;
            ++i;
            continue;
        }
        if (IsSpace(g.c)) {
            if (lineWidth + g.advance > maxWidth + eps && !line.empty()) {
                push(true);  // break here; the space goes
            } else {
                line.push_back(g);
                lineWidth += g.advance;
            }
            ++i;
            continue;
        }
        // Measures the whole word before placing any of it.
        size_t end = i;
        float wordWidth = 0.0f;
        while (end < glyphs.size() && glyphs[end].c != U'\n' && !IsSpace(glyphs[end].c))
            wordWidth += glyphs[end++].advance;
        if (lineWidth + wordWidth <= maxWidth + eps) {
            for (size_t k = i; k < end; ++k) line.push_back(glyphs[k]);
            lineWidth += wordWidth;
            i = end;
            continue;
        }
        bool lineHasText = false;
        for (const Glyph& lg : line) lineHasText = lineHasText || !IsSpace(lg.c);
        if (lineHasText) {
            push(true);
            // i has not moved, so the same word is tried again on the now empty line, where this
            // branch cannot be taken a second time.
            continue;  // the word starts the next line
        }
        // The word does not fit a line of its own: break between characters.
        for (size_t k = i; k < end; ++k) {
            // An empty line takes a character even if it is too wide, so each line makes progress
            // in a very narrow rectangle. With width 20 and advances of 7, a five-letter word
            // splits into 2, 2 and 1.
            if (!line.empty() && lineWidth + glyphs[k].advance > maxWidth + eps) push(true);
            line.push_back(glyphs[k]);
            lineWidth += glyphs[k].advance;
        }
        i = end;
    }
    // A final newline opens one more, empty line: "a" plus a newline gives two lines, while an
    // empty string gives none.
    if (!line.empty() || (!glyphs.empty() && glyphs.back().c == U'\n')) push(false);

    TextLayout out;
    for (auto& ln : lines) {
        TextLine tl;
        float maxSize = 0.0f;
        for (const Glyph& g : ln) maxSize = std::max(maxSize, runs[g.run].size);
        // A line without characters has no font size of its own and takes the height of
        // emptyLineSize.
        if (maxSize <= 0.0f) maxSize = st.emptyLineSize;
        tl.height = metrics.LineHeight(maxSize) * st.lineSpacing;
        // The ascent comes from the largest size on the line, so runs of different sizes share one
        // baseline.
        const float ascent = metrics.Ascent(maxSize);
        float pen = 0.0f;
        for (size_t k = 0; k < ln.size(); ++k) {
            const Glyph& g = ln[k];
            // Starts a new placed run wherever the source run changes.
            if (tl.runs.empty() || k == 0 || ln[k - 1].run != g.run) {
                PlacedTextRun pr;
                pr.run = runs[g.run];
                pr.run.text.clear();
                pr.origin = Vector2(pen, -ascent);  // relative to the line's top-left for now
                tl.runs.push_back(std::move(pr));
            }
            utf8::Append(tl.runs.back().run.text, g.c);
            tl.runs.back().width += g.advance;
            pen += g.advance;
        }
        tl.width = pen;
        out.width = std::max(out.width, tl.width);
        out.height += tl.height;
        out.lines.push_back(std::move(tl));
    }

    // Truncation, then placement inside the rectangle.
    if (st.verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0.0f;
        size_t keep = 0;
        // Stops at the first line that does not fit, even if a later, lower one would. out.height
        // was summed earlier and still covers the dropped lines.
        while (keep < out.lines.size() && used + out.lines[keep].height <= st.rect.height + eps)
            used += out.lines[keep++].height;
        out.lines.resize(keep);
    }
    float block = 0.0f;
    for (const auto& l : out.lines) block += l.height;
    // Local y grows upwards, and the block is measured again from the lines that were kept. With
    // yMax 50, height 100, a block of 48 and a factor of 0.5, top is 50 - 52 x 0.5 = 24.
    float top = st.rect.yMax() - (st.rect.height - block) * VerticalAlignment(st.alignment);
    for (auto& l : out.lines) {
        const float x = st.rect.xMin() + (st.rect.width - l.width) * HorizontalAlignment(st.alignment);
        l.top = top;
        // Turns each origin from line-relative into element space, so this must run exactly once
        // per line.
        for (auto& r : l.runs) r.origin += Vector2(x, top);
        top -= l.height;
    }
    return out;
}

// --- Text -------------------------------------------------------------------------

const FontMetrics& Text::fontMetrics() {
    (void)g_registered;
    return *MetricsSlot();
}

namespace {
uint64_t g_metricsChanges = 0;
}  // namespace

// A reference obtained earlier from fontMetrics() stays valid only while something else still owns
// the replaced object. The counter also moves when null restores the default.
void Text::SetFontMetrics(std::shared_ptr<FontMetrics> metrics) {
    MetricsSlot() = metrics ? std::move(metrics) : std::make_shared<FixedAdvanceFontMetrics>();
    ++g_metricsChanges;
}

uint64_t Text::fontMetricsChangeCount() { return g_metricsChanges; }

TextRun Text::BaseStyle() const {
    TextRun base;
    base.color = color_;
    base.size = static_cast<float>(fontSize_);
    base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    return base;
}

std::vector<TextRun> Text::runs() const {
    const TextRun base = BaseStyle();
    if (richText_) return ParseRichText(text_, base);
    std::vector<TextRun> out;
    // Empty text gives no runs, as ParseRichText() does.
    if (!text_.empty()) {
        out.push_back(base);
        out.back().text = text_;
    }
    return out;
}

TextLayoutSettings Text::Settings(const Rect& rect) const {
    TextLayoutSettings s;
    s.rect = rect;
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.lineSpacing = lineSpacing_;
    // Blank lines use the component's own font size, whatever size tags surround them.
    s.emptyLineSize = static_cast<float>(fontSize_);
    return s;
}

TextLayout Text::Layout() const { return LayoutText(runs(), Settings(rectTransform().rect()), fontMetrics()); }

// Lays the text out once per size tried. With the default metrics, ten characters in a width of 60
// need 70 at size 14 and 65 at 13, and fit at 12. Runs inside a size tag keep that size and do not
// shrink.
void ShrinkFontToFitWidth(Text& text, int largest, int smallest) {
    const float room = text.rectTransform().rect().width;
    int size = largest;
    text.set_fontSize(size);
    while (size > smallest && text.preferredWidth() > room) text.set_fontSize(--size);
}

float Text::preferredWidth() const {
    TextLayoutSettings s = Settings(rectTransform().rect());
    // With wrapping off only newlines end a line, so the current rectangle has no influence on the
    // result.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutText(runs(), s, fontMetrics()).width;
}

// Keeps the horizontal mode, so with wrapping on the rectangle's width must be final before this
// is asked.
float Text::preferredHeight() const {
    TextLayoutSettings s = Settings(rectTransform().rect());
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutText(runs(), s, fontMetrics()).height;
}

void Text::BuildDraw(UIDrawItem& item, const Matrix4x4& toBatch, float alpha) const {
    item.kind = UIDrawKind::Text;
    item.hasGradient = hasGradient_;
    item.gradient = gradient_;
    // Font sizes are plain numbers that the matrix cannot transform, so they are scaled by the
    // length of its first axis: at scale 2, size 14 is drawn as 28.
    const float scale = Magnitude(Vector3(toBatch[0]));
    for (const TextLine& line : Layout().lines) {
        for (const PlacedTextRun& pr : line.runs) {
            UITextRunDraw d;
            d.text = pr.run.text;
            d.origin = uigeom::ToBatch(toBatch, pr.origin);
            d.fontSize = pr.run.size * scale;
            // The alpha passed in multiplies the run's own, so a half-transparent colour tag under
            // alpha 0.5 ends at 0.25.
            d.color = pr.run.color.WithAlpha(pr.run.color.a * alpha);
            d.bold = pr.run.bold;
            d.italic = pr.run.italic;
            item.runs.push_back(std::move(d));
        }
    }
}

}  // namespace engine
