// The real UI font: metrics, rasterising and the glyph atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/backend/GlyphAtlas.h"
#include "engine/backend/TrueTypeFont.h"
#include "engine/io/File.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// EngineTest: its static resets take installed font metrics away again.
class FontTest : public engine::testing::EngineTest {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(LoadFontSet(kDefaultFontPath, kDefaultBoldFontPath, fonts_, error)) << error;
    }
    static FontSet fonts_;
};
FontSet FontTest::fonts_;

}  // namespace

TEST_F(FontTest, MetricsComeFromTheFontAndScaleWithSize) {
    const TrueTypeFont& f = *fonts_.regular;
    // Proportional: a wide letter advances more than a narrow one, unlike
    // the headless fixed advance.
    EXPECT_GT(f.Advance('M', 20), f.Advance('i', 20) * 2.0f);
    EXPECT_FLOAT_EQ(f.Advance('M', 40), f.Advance('M', 20) * 2.0f);
    EXPECT_FLOAT_EQ(f.Advance(U'\u00e9', 20), f.Advance(U'\u00e9', 10) * 2.0f);  // Latin-1 table
    EXPECT_FLOAT_EQ(f.Advance(U'\u20ac', 30), f.Advance(U'\u20ac', 15) * 2.0f);  // outside it
    EXPECT_GT(f.Advance(U'\u20ac', 20), 0.0f);
    // DejaVu Sans: ascent + descent a little above the em.
    EXPECT_GT(f.LineHeight(20), 20.0f);
    EXPECT_LT(f.LineHeight(20), 26.0f);
    EXPECT_NEAR(f.LineHeight(20), f.Ascent(20) + f.Descent(20), 1e-3f);
    EXPECT_GT(f.Ascent(20), 15.0f);
    EXPECT_TRUE(f.HasGlyph('A'));
    EXPECT_TRUE(f.HasGlyph(U'\u00e9'));
    EXPECT_FALSE(f.HasGlyph(0x10FFFD));
    // The bold face is a different font with wider letters.
    ASSERT_NE(fonts_.bold, fonts_.regular);
    EXPECT_GT(fonts_.bold->Advance('a', 20), f.Advance('a', 20));
    EXPECT_EQ(fonts_.IdOf(false), 0);
    EXPECT_EQ(fonts_.IdOf(true), 1);
}

TEST_F(FontTest, MetricsDriveTextLayout) {
    TrueTypeFontMetrics metrics(fonts_);
    TextRun base;
    base.size = 20;
    const auto runs = ParseRichText("Wide <b>bold</b> iii", base);
    TextLayoutSettings settings;
    settings.rect = Rect(0, 0, 1000, 100);
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayout layout = LayoutText(runs, settings, metrics);
    ASSERT_EQ(layout.lines.size(), 1u);
    float expected = 0;
    for (char c : std::string("Wide ")) expected += fonts_.regular->Advance(static_cast<char32_t>(c), 20);
    for (char c : std::string("bold")) expected += fonts_.bold->Advance(static_cast<char32_t>(c), 20);
    for (char c : std::string(" iii")) expected += fonts_.regular->Advance(static_cast<char32_t>(c), 20);
    EXPECT_NEAR(layout.width, expected, 1e-3f);
    EXPECT_NEAR(layout.lines[0].height, fonts_.regular->LineHeight(20), 1e-3f);
    // The same text measured headless has another width: layout really uses
    // the installed metrics.
    EXPECT_GT(std::abs(LayoutText(runs, settings, FixedAdvanceFontMetrics()).width - layout.width), 1.0f);

    // Installed for the UI and removed again.
    Text::SetFontMetrics(std::make_shared<TrueTypeFontMetrics>(fonts_));
    EXPECT_NEAR(Text::fontMetrics().Advance('M', 20, false, false), fonts_.regular->Advance('M', 20), 1e-4f);
    Text::SetFontMetrics(nullptr);
    EXPECT_FLOAT_EQ(Text::fontMetrics().Advance('M', 20, false, false), 10.0f);
}

TEST_F(FontTest, BadFontFilesAreRefused) {
    std::string error;
    EXPECT_EQ(TrueTypeFont::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    error.clear();
    EXPECT_EQ(TrueTypeFont::FromBytes({1, 2, 3}, error), nullptr);
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_EQ(TrueTypeFont::FromBytes(std::vector<uint8_t>(4096, 0x41), error), nullptr);
    // A missing bold file falls back to the regular face.
    FontSet set;
    ASSERT_TRUE(LoadFontSet(kDefaultFontPath, "/nonexistent/bold.ttf", set, error));
    EXPECT_EQ(set.bold, set.regular);
    EXPECT_EQ(set.IdOf(true), 0);
    EXPECT_FALSE(LoadFontSet("/nonexistent/regular.ttf", kDefaultBoldFontPath, set, error));
    EXPECT_FALSE(set.valid());
}

// A font read from its file (mapped, not copied) is the font its bytes
// make; files that are no font are refused with their path.
TEST_F(FontTest, AFontFileGivesTheFontItsBytesGiveAndBadFilesAreRefusedByName) {
    std::string error;
    auto bytes = File::ReadAll(kDefaultFontPath, error);
    ASSERT_TRUE(bytes) << error;
    auto fromBytes = TrueTypeFont::FromBytes(std::vector<uint8_t>(bytes->begin(), bytes->end()), error);
    ASSERT_NE(fromBytes, nullptr) << error;
    const TrueTypeFont& file = *fonts_.regular;
    for (char32_t c : {U'A', U'g', U'\u00e9', U'\u20ac'}) {
        EXPECT_FLOAT_EQ(file.Advance(c, 20), fromBytes->Advance(c, 20)) << int(c);
        const auto a = file.Rasterize(c, 24), b = fromBytes->Rasterize(c, 24);
        EXPECT_EQ(a.pixels, b.pixels) << int(c);
        EXPECT_EQ(a.top, b.top) << int(c);
    }
    EXPECT_FLOAT_EQ(file.LineHeight(20), fromBytes->LineHeight(20));

    const std::string dir = engine::testing::MakeTempDir("fonts");
    struct Case {
        const char* name;
        std::string contents;
    };
    const Case cases[] = {{"empty.ttf", ""}, {"short.ttf", "abc"}, {"letters.ttf", std::string(4096, 'A')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        ASSERT_TRUE(File::WriteAtomic(path, c.contents));
        error.clear();
        EXPECT_EQ(TrueTypeFont::Load(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    error.clear();
    EXPECT_EQ(TrueTypeFont::Load(dir, error), nullptr) << "a folder";
    EXPECT_NE(error.find(dir), std::string::npos) << error;
}

TEST_F(FontTest, RasterisedGlyphsSitOnTheBaseline) {
    const TrueTypeFont& f = *fonts_.regular;
    const auto a = f.Rasterize('A', 32);
    ASSERT_GT(a.width, 10);
    ASSERT_GT(a.height, 15);
    EXPECT_LE(a.height, 32);
    EXPECT_EQ(a.pixels.size(), static_cast<size_t>(a.width * a.height));
    EXPECT_NEAR(a.top, a.height, 1);  // a capital stands on the baseline
    EXPECT_GT(*std::max_element(a.pixels.begin(), a.pixels.end()), 200);
    const auto g = f.Rasterize('g', 32);
    EXPECT_GT(g.height - g.top, 3);  // the descender reaches below it
    EXPECT_EQ(f.Rasterize(' ', 32).width, 0);
    EXPECT_EQ(f.Rasterize('A', 0).width, 0);
}

TEST_F(FontTest, AtlasPacksGlyphsApartAndKeepsTheirPixels) {
    GlyphAtlas atlas(256, 256);
    const TrueTypeFont& f = *fonts_.regular;
    struct Placed {
        GlyphAtlas::Glyph g;
        char32_t c;
        int size;
    };
    std::vector<Placed> placed;
    for (int size : {12, 20, 31})
        for (char32_t c = 'A'; c <= 'Z'; ++c) placed.push_back({atlas.Get(f, 0, size, c), c, size});
    ASSERT_EQ(atlas.generation(), 1u);  // everything fitted
    EXPECT_EQ(atlas.glyphCount(), 78);
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i].g;
        ASSERT_TRUE(a.hasPixels);
        EXPECT_GE(a.x, GlyphAtlas::kPadding);
        EXPECT_GE(a.y, GlyphAtlas::kPadding);
        EXPECT_LE(a.x + a.width + GlyphAtlas::kPadding, atlas.size());
        EXPECT_LE(a.y + a.height + GlyphAtlas::kPadding, atlas.size());
        // No two glyphs touch: at least one clear pixel each around them.
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j].g;
            const bool apart =
                a.x + a.width + 2 * GlyphAtlas::kPadding <= b.x || b.x + b.width + 2 * GlyphAtlas::kPadding <= a.x ||
                a.y + a.height + 2 * GlyphAtlas::kPadding <= b.y || b.y + b.height + 2 * GlyphAtlas::kPadding <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
    // The atlas holds exactly the rasterised coverage, top row first.
    const auto& q = placed[16];  // 'Q' at 12 px
    const auto bitmap = f.Rasterize(q.c, q.size);
    ASSERT_EQ(bitmap.width, q.g.width);
    ASSERT_EQ(bitmap.height, q.g.height);
    EXPECT_EQ(bitmap.left, q.g.left);
    EXPECT_EQ(bitmap.top, q.g.top);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            ASSERT_EQ(atlas.pixels()[static_cast<size_t>((q.g.y + y) * atlas.size() + q.g.x + x)],
                      bitmap.pixels[static_cast<size_t>(y * bitmap.width + x)]);
    // Asking again packs nothing new; another font id or size is another glyph.
    const auto again = atlas.Get(f, 0, 12, 'Q');
    EXPECT_EQ(again.x, q.g.x);
    EXPECT_EQ(again.y, q.g.y);
    EXPECT_EQ(atlas.glyphCount(), 78);
    atlas.Get(*fonts_.bold, 1, 12, 'Q');
    EXPECT_EQ(atlas.glyphCount(), 79);
    // A space takes no room but is remembered.
    EXPECT_FALSE(atlas.Get(f, 0, 12, ' ').hasPixels);
    EXPECT_EQ(atlas.glyphCount(), 80);
}

TEST_F(FontTest, AtlasGrowsThenStartsOverWhenFull) {
    GlyphAtlas atlas(64, 128);
    const TrueTypeFont& f = *fonts_.regular;
    atlas.ClearDirty();
    const auto first = atlas.Get(f, 0, 24, 'W');
    ASSERT_TRUE(first.hasPixels);
    EXPECT_TRUE(atlas.dirty());
    EXPECT_LE(atlas.dirtyTop(), first.y);
    EXPECT_GE(atlas.dirtyBottom(), first.y + first.height);
    atlas.ClearDirty();
    EXPECT_FALSE(atlas.dirty());

    // Fill past the first size: the side doubles and everything is dropped.
    std::set<uint64_t> generations{atlas.generation()};
    for (char32_t c = 'A'; c <= 'Z' && atlas.size() == 64; ++c) atlas.Get(f, 0, 24, c);
    EXPECT_EQ(atlas.size(), 128);
    EXPECT_GT(atlas.generation(), 1u);
    EXPECT_LT(atlas.glyphCount(), 26);
    EXPECT_TRUE(atlas.dirty());
    EXPECT_EQ(atlas.dirtyTop(), 0);
    EXPECT_EQ(atlas.dirtyBottom(), 128);
    // At the largest size it starts over at that size.
    const uint64_t grown = atlas.generation();
    for (int size = 24; size < 60 && atlas.generation() == grown; ++size)
        for (char32_t c = 'A'; c <= 'Z'; ++c) atlas.Get(f, 0, size, c);
    EXPECT_GT(atlas.generation(), grown);
    EXPECT_EQ(atlas.size(), 128);
    // A glyph larger than the largest atlas is drawn as nothing.
    EXPECT_FALSE(atlas.Get(f, 0, 400, 'W').hasPixels);
}
