// UI draw list -> vertex / index arrays and draw commands.
#include <gtest/gtest.h>

#include <limits>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/backend/GlyphAtlas.h"
#include "engine/backend/TrueTypeFont.h"
#include "engine/backend/UIGeometry.h"
#include "engine/ui/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

UIDrawItem Quad(float x, float y, float w, float h, const Color& c, std::shared_ptr<Texture> tex = nullptr) {
    UIDrawItem item;
    item.kind = UIDrawKind::Mesh;
    item.texture = std::move(tex);
    item.vertices = {
        {{x, y}, {0, 0}, c}, {{x, y + h}, {0, 1}, c}, {{x + w, y + h}, {1, 1}, c}, {{x + w, y}, {1, 0}, c}};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

UIDrawItem TextItem(std::vector<UITextRunDraw> runs) {
    UIDrawItem item;
    item.kind = UIDrawKind::Text;
    item.runs = std::move(runs);
    return item;
}

UITextRunDraw MakeRun(std::string text, Vector2 origin, float size, bool bold = false, bool italic = false) {
    UITextRunDraw r;
    r.text = std::move(text);
    r.origin = origin;
    r.fontSize = size;
    r.color = Color(1, 0.5f, 0, 1);
    r.bold = bold;
    r.italic = italic;
    return r;
}

class UIGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadFontSet(kDefaultFontPath, kDefaultBoldFontPath, fonts, error)) << error;
    }
    UIGeometry Build(const UICanvasBatch& batch) {
        UIGeometry g;
        AppendUIBatch(batch, &fonts, &atlas, g);
        return g;
    }
    FontSet fonts;
    GlyphAtlas atlas{512, 4096};
};

}  // namespace

TEST_F(UIGeometryTest, ImagesKeepTheirTrianglesAndShareCommands) {
    auto texA = std::make_shared<Texture2D>(4, 4);
    auto texB = std::make_shared<Texture2D>(4, 4);
    UICanvasBatch batch;
    batch.items.push_back(Quad(0, 0, 10, 10, Color(1, 0, 0, 0.5f), texA));
    batch.items.push_back(Quad(20, 0, 10, 10, Color::white, texA));
    batch.items.push_back(Quad(40, 0, 10, 10, Color::white, texB));
    UIDrawItem clipped = Quad(60, 0, 10, 10, Color::white, texB);
    clipped.clipped = true;
    clipped.clipRect = Rect(55, 0, 10, 10);
    batch.items.push_back(clipped);
    const UIGeometry g = Build(batch);

    ASSERT_EQ(g.vertices.size(), 16u);
    EXPECT_EQ(g.vertices[0].r, 255);
    EXPECT_EQ(g.vertices[0].g, 0);
    EXPECT_EQ(g.vertices[0].a, 128);
    EXPECT_FLOAT_EQ(g.vertices[6].x, 30.0f);  // second quad, top-right corner
    EXPECT_FLOAT_EQ(g.vertices[6].v, 1.0f);
    // Indices point at each item's own vertices.
    ASSERT_EQ(g.indices.size(), 24u);
    EXPECT_EQ(g.indices[6], 4u);
    EXPECT_EQ(g.indices[23], 15u);
    // Same texture and clip: one command; a new texture or clip: a new one.
    ASSERT_EQ(g.commands.size(), 3u);
    EXPECT_EQ(g.commands[0].texture, texA);
    EXPECT_EQ(g.commands[0].indexCount, 12u);
    EXPECT_EQ(g.commands[1].texture, texB);
    EXPECT_EQ(g.commands[1].firstIndex, 12u);
    EXPECT_FALSE(g.commands[1].clipped);
    EXPECT_TRUE(g.commands[2].clipped);
    EXPECT_EQ(g.commands[2].clip, Rect(55, 0, 10, 10));
    EXPECT_EQ(g.commands[2].firstIndex, 18u);
}

TEST_F(UIGeometryTest, BrokenAndFullyClippedItemsDrawNothing) {
    UICanvasBatch batch;
    UIDrawItem broken = Quad(0, 0, 10, 10, Color::white);
    broken.indices = {0, 1, 2, 0, 2, 9};  // the second triangle names a missing vertex
    batch.items.push_back(broken);
    UIDrawItem gone = Quad(0, 0, 10, 10, Color::white);
    gone.clipped = true;
    gone.clipRect = Rect(0, 0, 0, 10);
    batch.items.push_back(gone);
    UIDrawItem empty = Quad(0, 0, 10, 10, Color::white);
    empty.indices = {7, 8, 9};
    batch.items.push_back(empty);
    const UIGeometry g = Build(batch);
    EXPECT_EQ(g.indices.size(), 3u);
    ASSERT_EQ(g.commands.size(), 1u);
    EXPECT_EQ(g.commands[0].indexCount, 3u);
    for (uint32_t i : g.indices) EXPECT_LT(i, g.vertices.size());
}

TEST_F(UIGeometryTest, GlyphsFollowTheFontsAdvancesFromTheBaseline) {
    UICanvasBatch batch;
    batch.items.push_back(TextItem({MakeRun("AV i", Vector2(10, 100), 20)}));
    const UIGeometry g = Build(batch);
    // Four characters, three with pixels (the space has none).
    ASSERT_EQ(g.vertices.size(), 12u);
    ASSERT_EQ(g.commands.size(), 1u);
    EXPECT_TRUE(g.commands[0].glyphs);
    EXPECT_EQ(g.commands[0].indexCount, 18u);
    const TrueTypeFont& f = *fonts.regular;
    const auto a = atlas.Get(f, 0, 20, 'A');
    const auto v = atlas.Get(f, 0, 20, 'V');
    const auto i = atlas.Get(f, 0, 20, 'i');
    // Quad corners: bottom-left, top-left, top-right, bottom-right.
    EXPECT_FLOAT_EQ(g.vertices[0].x, 10.0f + static_cast<float>(a.left));
    EXPECT_FLOAT_EQ(g.vertices[1].y, 100.0f + static_cast<float>(a.top));
    EXPECT_FLOAT_EQ(g.vertices[0].y, 100.0f + static_cast<float>(a.top - a.height));
    EXPECT_FLOAT_EQ(g.vertices[4].x, 10.0f + f.Advance('A', 20) + static_cast<float>(v.left));
    EXPECT_FLOAT_EQ(g.vertices[8].x,
                    10.0f + f.Advance('A', 20) + f.Advance('V', 20) + f.Advance(' ', 20) + static_cast<float>(i.left));
    // Texture coordinates pick the glyph's cell; v grows down the glyph.
    const float s = static_cast<float>(atlas.size());
    EXPECT_FLOAT_EQ(g.vertices[1].u, static_cast<float>(a.x) / s);
    EXPECT_FLOAT_EQ(g.vertices[1].v, static_cast<float>(a.y) / s);
    EXPECT_FLOAT_EQ(g.vertices[3].v, static_cast<float>(a.y + a.height) / s);
    EXPECT_EQ(g.vertices[0].r, 255);
    EXPECT_EQ(g.vertices[0].g, 128);
    EXPECT_EQ(g.vertices[0].b, 0);
}

TEST_F(UIGeometryTest, FractionalSizesBoldAndItalic) {
    UICanvasBatch batch;
    batch.items.push_back(TextItem({MakeRun("H", Vector2(0, 0), 30.4f), MakeRun("H", Vector2(100, 0), 30, true),
                                    MakeRun("H", Vector2(200, 0), 30, false, true)}));
    const UIGeometry g = Build(batch);
    ASSERT_EQ(g.vertices.size(), 12u);
    // 30.4 is rasterised at 30 px and scaled to the exact size.
    const auto h30 = atlas.Get(*fonts.regular, 0, 30, 'H');
    EXPECT_NEAR(g.vertices[2].x - g.vertices[1].x, static_cast<float>(h30.width) * 30.4f / 30.0f, 1e-3f);
    // Bold comes from the bold face.
    const auto hb = atlas.Get(*fonts.bold, 1, 30, 'H');
    EXPECT_FLOAT_EQ(g.vertices[6].x - g.vertices[5].x, static_cast<float>(hb.width));
    EXPECT_NE(hb.width, h30.width);
    // Italic leans: the top edge sits right of the bottom edge.
    const float lean = g.vertices[9].x - g.vertices[8].x;
    EXPECT_NEAR(lean, (g.vertices[9].y - g.vertices[8].y) * kItalicSlant, 1e-3f);
    EXPECT_GT(lean, 1.0f);
}

TEST_F(UIGeometryTest, RasterSizes) {
    EXPECT_EQ(RasterSize(14.0f, false), 14);
    EXPECT_EQ(RasterSize(14.6f, false), 15);
    EXPECT_EQ(RasterSize(1.0f, false), 4);
    EXPECT_EQ(RasterSize(1000.0f, false), 160);
    EXPECT_EQ(RasterSize(12.0f, true), 24);  // world-space text is seen larger
    EXPECT_EQ(RasterSize(std::numeric_limits<float>::quiet_NaN(), false), 4);
}

TEST_F(UIGeometryTest, TextWithoutFontsOrSizeIsSkipped) {
    UICanvasBatch batch;
    batch.items.push_back(TextItem({MakeRun("abc", Vector2(0, 0), 0.0f), MakeRun("abc", Vector2(0, 0), -3.0f)}));
    EXPECT_TRUE(Build(batch).indices.empty());
    UIGeometry g;
    batch.items[0].runs[0].fontSize = 12;
    AppendUIBatch(batch, nullptr, nullptr, g);
    EXPECT_TRUE(g.indices.empty());
}

TEST_F(UIGeometryTest, AtlasResetIsVisibleToTheCaller) {
    // A tiny atlas cannot hold a large run: its generation moves on, which
    // tells the renderer to build the frame's geometry again.
    GlyphAtlas tiny(32, 64);
    UICanvasBatch batch;
    batch.items.push_back(TextItem({MakeRun("ABCDEFGH", Vector2(0, 0), 20)}));
    const uint64_t before = tiny.generation();
    UIGeometry g;
    AppendUIBatch(batch, &fonts, &tiny, g);
    EXPECT_GT(tiny.generation(), before);
}

// The whole path: a Text laid out with the real font's metrics, the UI draw
// list, then glyph quads that stay inside the element and line up with the
// layout's runs.
class UITextDrawTest : public engine::testing::EngineTest {};

TEST_F(UITextDrawTest, LaidOutTextAndDrawnGlyphsAgree) {
    FontSet fonts;
    std::string error;
    ASSERT_TRUE(LoadFontSet(kDefaultFontPath, kDefaultBoldFontPath, fonts, error)) << error;
    Text::SetFontMetrics(std::make_shared<TrueTypeFontMetrics>(fonts));

    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* g = GameObject::Create("Label", &canvas->transform());
    RectTransform& rt = EnsureRectTransform(*g);
    rt.set_anchorMin({0, 0});
    rt.set_anchorMax({0, 0});
    rt.set_pivot({0, 0});
    rt.set_anchoredPosition({100, 200});
    rt.set_sizeDelta({150, 200});
    auto* text = g->AddComponent<Text>();
    text->set_fontSize(20);
    text->set_text("iiiiii <b>WWWW</b> mmmm wide words wrap");
    RunFrames(1);

    const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(text);
    ASSERT_NE(item, nullptr);
    const TextLayout layout = text->Layout();
    ASSERT_GE(layout.lines.size(), 3u);  // wrapped by the real widths
    UICanvasBatch batch;
    batch.items.push_back(*item);
    GlyphAtlas atlas;
    UIGeometry geometry;
    AppendUIBatch(batch, &fonts, &atlas, geometry);
    ASSERT_FALSE(geometry.vertices.empty());
    // Every glyph quad lies inside the element (a pixel of bearing allowed).
    for (const UIGpuVertex& v : geometry.vertices) {
        EXPECT_GE(v.x, 100.0f - 1.0f);
        EXPECT_LE(v.x, 250.0f + 1.0f);
        EXPECT_LE(v.y, 400.0f + 1.0f);
    }
    // Each drawn run ends where the layout says it ends.
    size_t runIndex = 0;
    for (const TextLine& line : layout.lines)
        for (const PlacedTextRun& pr : line.runs) {
            ASSERT_LT(runIndex, item->runs.size());
            const UITextRunDraw& drawn = item->runs[runIndex++];
            float pen = drawn.origin.x;
            for (char32_t c : utf8::Decode(drawn.text)) pen += fonts.Pick(drawn.bold).Advance(c, drawn.fontSize);
            EXPECT_NEAR(pen - drawn.origin.x, pr.width, 1e-3f) << drawn.text;
        }
}

// Each canvas batch draws with its own matrix (world-space labels, then the
// screen overlay): a batch's first image never joins the last command of the
// batch before it, even with the same texture and no clip.
TEST_F(UIGeometryTest, CommandsNeverSpanTwoCanvasBatches) {
    UICanvasBatch world;
    world.renderMode = RenderMode::WorldSpace;
    world.items = {Quad(0, 0, 10, 10, Color(1, 1, 1, 1)), Quad(0, 0, 5, 5, Color(0, 0, 0, 1))};
    UICanvasBatch overlay;
    overlay.renderMode = RenderMode::ScreenSpaceOverlay;
    overlay.items = {Quad(0, 0, 100, 100, Color(0, 0, 0, 0.5f)), Quad(0, 0, 50, 50, Color(1, 1, 1, 1))};
    UIGeometry g;
    AppendUIBatch(world, &fonts, &atlas, g);
    const size_t worldCommands = g.commands.size();
    EXPECT_EQ(worldCommands, 1u) << "one batch's images still share a command";
    AppendUIBatch(overlay, &fonts, &atlas, g);
    ASSERT_EQ(g.commands.size(), worldCommands + 1);
    EXPECT_EQ(g.commands.back().firstIndex, 12u) << "the overlay's images start their own command";
}

// --- world-space canvases of one view merged into few draws -------------------

namespace {

// Canvases of 100 x 140 units (1 m x 1.4 m) in a view from the origin down +z;
// each draws a picture and a label from two shared textures, as card faces do.
struct WorldCanvases {
    std::shared_ptr<Texture> art = std::make_shared<Texture2D>(4, 4);
    std::shared_ptr<Texture> glyphs = std::make_shared<Texture2D>(4, 4);
    UIGeometry geometry;
    std::vector<UIWorldCommand> commands;
    Matrix4x4 viewProj = glm::perspectiveLH_NO(60.0f * Deg2Rad, 16.0f / 9.0f, 0.1f, 50.0f) *
                         glm::lookAtLH(Vector3(0.0f), Vector3(0, 0, 1), Vector3(0, 1, 0));

    // A canvas whose bottom-left corner stands at `at` (metres), facing the
    // eye or (sideways) running away from it along +z.
    void Add(const Vector3& at, bool sideways = false) {
        UICanvasBatch batch;
        batch.renderMode = RenderMode::WorldSpace;
        batch.items.push_back(Quad(0, 0, 100, 140, Color::white, art));
        batch.items.push_back(Quad(10, 10, 80, 20, Color::white, glyphs));
        const size_t first = geometry.commands.size();
        AppendUIBatch(batch, nullptr, nullptr, geometry);
        Matrix4x4 toWorld = glm::translate(Matrix4x4(1.0f), at);
        if (sideways) toWorld = glm::rotate(toWorld, -90.0f * Deg2Rad, Vector3(0, 1, 0));
        toWorld = glm::scale(toWorld, Vector3(0.01f));
        for (size_t c = first; c < geometry.commands.size(); ++c) commands.push_back({c, viewProj * toWorld});
    }
    std::vector<UIWorldDraw> Merge() const {
        std::vector<Rect> bounds;
        CommandBounds(geometry, bounds);
        std::vector<UIWorldDraw> out;
        MergeWorldCommands(geometry, bounds, commands, out);
        return out;
    }
};

// Where each command is drawn: (draw, place in it); -1 when left out.
std::vector<std::pair<int, int>> Places(const std::vector<UIWorldDraw>& draws, size_t commandCount) {
    std::vector<std::pair<int, int>> at(commandCount, {-1, -1});
    for (size_t d = 0; d < draws.size(); ++d)
        for (size_t i = 0; i < draws[d].commands.size(); ++i)
            at[draws[d].commands[i]] = {static_cast<int>(d), static_cast<int>(i)};
    return at;
}

}  // namespace

TEST(WorldCanvasMergeTest, CanvasesApartShareOneDrawPerTexture) {
    WorldCanvases w;
    for (int i = 0; i < 6; ++i) w.Add(Vector3(-4.0f + 1.3f * static_cast<float>(i), -0.7f, 8.0f));
    const auto draws = w.Merge();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(w.geometry.commands[draws[0].state].texture, w.art);
    EXPECT_EQ(w.geometry.commands[draws[1].state].texture, w.glyphs);
    EXPECT_EQ(draws[0].commands, (std::vector<size_t>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(draws[1].commands, (std::vector<size_t>{1, 3, 5, 7, 9, 11}));
}

TEST(WorldCanvasMergeTest, CoveringCanvasesKeepTheirOrderOnEveryPixel) {
    // A row where neighbours overlap by half, a canvas right over another, one
    // further back behind two, and some apart: wherever two commands may cover
    // one pixel, the earlier one is still drawn first.
    WorldCanvases w;
    const Vector3 at[] = {{-3.0f, -0.7f, 8.0f}, {-2.5f, -0.7f, 8.0f}, {-2.0f, -0.7f, 8.0f}, {1.0f, -0.7f, 8.0f},
                          {1.0f, -0.7f, 8.0f},  {0.0f, -0.5f, 12.0f}, {2.5f, 0.5f, 8.0f},   {-1.0f, 1.0f, 6.0f}};
    for (const Vector3& p : at) w.Add(p);
    const auto draws = w.Merge();
    const auto places = Places(draws, w.geometry.commands.size());
    std::vector<Rect> bounds;
    CommandBounds(w.geometry, bounds);
    auto screenBox = [&](size_t c) {
        Vector2 lo(1e9f), hi(-1e9f);
        const Rect& b = bounds[c];
        for (const Vector2& p : {Vector2(b.xMin(), b.yMin()), Vector2(b.xMax(), b.yMax()), Vector2(b.xMin(), b.yMax()),
                                 Vector2(b.xMax(), b.yMin())}) {
            const Vector4 q = w.commands[c].toClip * Vector4(p, 0.0f, 1.0f);
            lo = glm::min(lo, Vector2(q) / q.w);
            hi = glm::max(hi, Vector2(q) / q.w);
        }
        return std::make_pair(lo, hi);
    };
    int overlapping = 0;
    for (size_t a = 0; a < w.commands.size(); ++a) {
        ASSERT_GE(places[a].first, 0) << "command " << a << " is in view";
        for (size_t b = a + 1; b < w.commands.size(); ++b) {
            const auto [alo, ahi] = screenBox(a);
            const auto [blo, bhi] = screenBox(b);
            if (alo.x > bhi.x || blo.x > ahi.x || alo.y > bhi.y || blo.y > ahi.y) continue;
            ++overlapping;
            EXPECT_LT(places[a], places[b]) << "commands " << a << " and " << b << " cover one place";
        }
    }
    EXPECT_GT(overlapping, 10);                  // the layout does overlap
    EXPECT_LT(draws.size(), w.commands.size());  // and still merges
}

TEST(WorldCanvasMergeTest, CanvasesOutOfViewAreLeftOutUntilTheyComeBack) {
    struct Case {
        const char* what;
        Vector3 at;
        bool drawn;
        bool sideways = false;
    };
    const Case cases[] = {
        {"ahead", {-0.5f, -0.7f, 8.0f}, true},
        {"behind the eye", {-0.5f, -0.7f, -8.0f}, false},
        {"far to the left", {-40.0f, -0.7f, 8.0f}, false},
        {"far above", {-0.5f, 30.0f, 8.0f}, false},
        {"beyond the far plane", {-0.5f, -0.7f, 80.0f}, false},
        {"across the eye plane", {0.2f, -0.2f, -0.3f}, true, true},
        {"sideways, wholly behind", {0.5f, -0.7f, -3.0f}, false, true},
        {"half out at the left edge", {-8.0f, -0.7f, 8.0f}, true},
    };
    for (const Case& c : cases) {
        WorldCanvases w;
        w.Add(c.at, c.sideways);
        EXPECT_EQ(w.Merge().size(), c.drawn ? 2u : 0u) << c.what;
    }
    // A canvas out of view is drawn again as soon as the view (or the canvas)
    // brings it back: the merge reads the matrices it is given each time.
    WorldCanvases w;
    w.Add(Vector3(-0.5f, -0.7f, -8.0f));
    EXPECT_TRUE(w.Merge().empty());
    w.viewProj = glm::perspectiveLH_NO(60.0f * Deg2Rad, 16.0f / 9.0f, 0.1f, 50.0f) *
                 glm::lookAtLH(Vector3(0.0f), Vector3(0, 0, -1), Vector3(0, 1, 0));
    w.commands.clear();
    w.geometry.Clear();
    w.Add(Vector3(0.5f, -0.7f, -8.0f));
    EXPECT_EQ(w.Merge().size(), 2u);
}

TEST(WorldCanvasMergeTest, ACanvasAcrossTheEyePlaneMayCoverAnything) {
    // Its box cannot be found on the screen, so nothing merges past it.
    WorldCanvases w;
    w.Add(Vector3(-4.0f, -0.7f, 8.0f));
    w.Add(Vector3(0.2f, -0.2f, -0.3f), true);
    w.Add(Vector3(3.0f, -0.7f, 8.0f));
    const auto draws = w.Merge();
    ASSERT_EQ(draws.size(), 6u);
    for (size_t d = 0; d < draws.size(); ++d) EXPECT_EQ(draws[d].commands, (std::vector<size_t>{d}));
}

// --- draws one GL draw can make together ------------------------------------------------

namespace {

// Commands of each kind a UI draw reads from: pictures A and B, glyphs, plain
// white, and picture A clipped to one of two rectangles.
struct JoinFixture {
    std::shared_ptr<Texture> a = std::make_shared<Texture2D>(4, 4);
    std::shared_ptr<Texture> b = std::make_shared<Texture2D>(4, 4);
    UIGeometry geometry;
    JoinFixture() {
        auto add = [&](std::shared_ptr<Texture> texture, bool glyphs, bool clipped, Rect clip) {
            UIDrawCommand c;
            c.texture = std::move(texture);
            c.glyphs = glyphs;
            c.clipped = clipped;
            c.clip = clip;
            geometry.commands.push_back(c);
        };
        add(a, false, false, Rect(5, 5, 1, 1));        // 0: A (an unclipped command's rectangle means nothing)
        add(b, false, false, Rect());                  // 1: B
        add(nullptr, true, false, Rect());             // 2: glyphs
        add(nullptr, false, false, Rect());            // 3: plain white
        add(a, false, true, Rect(0, 0, 10, 10));       // 4: A clipped
        add(a, false, true, Rect(0, 0, 10, 20));       // 5: A clipped elsewhere
        add(nullptr, true, true, Rect(0, 0, 10, 10));  // 6: glyphs clipped as 4
        add(a, false, false, Rect());                  // 7: A again
    }
};

}  // namespace

TEST(UIDrawJoinTest, PiecesJoinOnlyWhereOneDrawReadsTheSameForThem) {
    struct Case {
        const char* what;
        std::vector<size_t> commands;  // pieces of 6 indices each, following on
        // Expected runs: how many pieces each takes, and the command it reads
        // its picture from (-1: none).
        std::vector<std::pair<int, int>> runs;
    };
    const Case cases[] = {
        {"glyphs and white fit with the picture around them", {0, 2, 3, 0, 2}, {{5, 0}}},
        {"the picture comes from the first piece that reads one", {2, 3, 1, 2}, {{4, 1}}},
        {"glyphs and white alone read no picture", {2, 3, 2}, {{3, -1}}},
        {"another picture starts a run", {0, 2, 1, 2, 0}, {{2, 0}, {2, 1}, {1, 0}}},
        {"the same texture in another command joins", {0, 7, 2, 7}, {{4, 0}}},
        {"a clip starts a run, the same clip joins", {0, 4, 6, 4, 0}, {{1, 0}, {3, 4}, {1, 0}}},
        {"another clip rectangle starts a run", {4, 5}, {{1, 4}, {1, 5}}},
        {"an unclipped command's rectangle is not compared", {7, 0, 3}, {{3, 7}}},
    };
    for (const Case& c : cases) {
        JoinFixture f;
        std::vector<UIDrawPiece> pieces;
        for (size_t i = 0; i < c.commands.size(); ++i)
            pieces.push_back(UIDrawPiece{c.commands[i], static_cast<uint32_t>(6 * i), 6});
        std::vector<UIDrawRun> runs;
        JoinUIDraws(f.geometry, pieces, runs);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
        uint32_t next = 0;
        size_t piece = 0;
        for (size_t r = 0; r < runs.size(); ++r) {
            // Every index once, in the pieces' order.
            EXPECT_EQ(runs[r].firstIndex, next) << c.what << ", run " << r;
            EXPECT_EQ(runs[r].indexCount, 6u * static_cast<uint32_t>(c.runs[r].first)) << c.what << ", run " << r;
            next += runs[r].indexCount;
            EXPECT_EQ(runs[r].clip, c.commands[piece]) << c.what << ", run " << r << ": the clip of its first piece";
            piece += static_cast<size_t>(c.runs[r].first);
            const int picture = runs[r].picture == UIDrawRun::kNoPicture ? -1 : static_cast<int>(runs[r].picture);
            EXPECT_EQ(picture, c.runs[r].second) << c.what << ", run " << r;
        }
    }
}

TEST(UIDrawJoinTest, OnlyIndicesThatFollowOnJoinAndEmptyPiecesAreLeftOut) {
    JoinFixture f;
    // The world's draws gather their indices in drawing order; a piece whose
    // indices lie elsewhere (another batch's, drawn with another matrix, or
    // an overlay command out of place) must be a draw of its own.
    const std::vector<UIDrawPiece> pieces = {{0, 0, 6},  {2, 6, 12}, {3, 30, 6}, {2, 36, 0},
                                             {0, 36, 6}, {2, 99, 0}, {2, 42, 6}, {0, 0, 6}};
    std::vector<UIDrawRun> runs;
    JoinUIDraws(f.geometry, pieces, runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(std::make_pair(runs[0].firstIndex, runs[0].indexCount), std::make_pair(0u, 18u));
    EXPECT_EQ(std::make_pair(runs[1].firstIndex, runs[1].indexCount), std::make_pair(30u, 18u));
    EXPECT_EQ(runs[1].picture, 0u) << "white first, then the picture of command 0";
    EXPECT_EQ(std::make_pair(runs[2].firstIndex, runs[2].indexCount), std::make_pair(0u, 6u));
}
