// The draw list: order, colours, clipping and image geometry.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Flattens the list batch by batch and item by item, so the result is the paint order across
// canvases, back to front. An object is listed once for each item it has there.
std::vector<std::string> DrawnNames() {
    std::vector<std::string> out;
    for (const auto& b : UISystem::Get()->drawList().batches)
        for (const auto& item : b.items) out.push_back(item.graphic->gameObject().name());
    return out;
}

// Area covered by an item's triangles.
float Area(const UIDrawItem& item) {
    // Sums half the absolute cross product of each triangle's edges, so winding does not matter.
    // Overlapping triangles would count twice, so a doubled-up mesh would not pass for the right
    // area.
    float a = 0;
    for (size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        const Vector2 p = item.vertices[item.indices[i]].position, q = item.vertices[item.indices[i + 1]].position,
                      r = item.vertices[item.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST_F(UITest, DrawOrderFollowsSortingOrderAndHierarchy) {
    Canvas* hud = MakeCanvas("Hud", 10);
    MakeImage("HudBar", hud, 0, 0, 10, 10);
    auto* a = MakeImage("A", canvas, 0, 0, 10, 10);
    MakeImage("A1", a, 0, 0, 5, 5);
    MakeImage("B", canvas, 0, 0, 10, 10);
    auto* nested = MakeElement("Nested", a, 0, 0, 10, 10)->AddComponent<Canvas>();
    // Tooltip sits under A in the hierarchy, yet is expected last: with its own sorting the nested
    // canvas goes by 20, above Hud's 10, instead of by A's place.
    nested->set_overrideSorting(true);
    nested->set_sortingOrder(20);
    MakeImage("Tooltip", nested, 0, 0, 10, 10);
    Frame();
    EXPECT_EQ(DrawnNames(), (Events{"A", "A1", "B", "HudBar", "Tooltip"}));
    // The point (2, 2) lies inside all five images, even the 5 x 5 A1. Hits come front to back,
    // the reverse of the draw order, so the first one drawn, A, is at index 4.
    const auto hits = UISystem::Get()->Raycast({2, 2});
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].gameObject->name(), "Tooltip");
    EXPECT_EQ(hits[1].gameObject->name(), "HudBar");
    EXPECT_EQ(hits[4].gameObject->name(), "A");
}

TEST_F(UITest, ImageQuadCarriesSpriteAndColour) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    auto sprite = Sprite::Create(tex, Rect(16, 0, 32, 32));
    auto* img = MakeImage("Icon", canvas, 10, 20, 100, 50);
    img->set_sprite(sprite);
    img->set_color(Color(1, 0, 0, 0.5f));
    Frame();
    const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(img);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->texture, tex);
    EXPECT_EQ(item->bounds, Rect(10, 20, 100, 50));
    ASSERT_EQ(item->vertices.size(), 4u);
    EXPECT_EQ(item->vertices[0].position, Vector2(10, 20));
    // The sprite spans pixels 16 to 48 of a texture 64 wide, so u runs from 16/64 = 0.25 to 48/64
    // = 0.75, while v covers the full height. Vertex 0 is the bottom-left corner and vertex 2 the
    // top-right.
    EXPECT_EQ(item->vertices[0].uv, Vector2(0.25f, 0));
    EXPECT_EQ(item->vertices[2].position, Vector2(110, 70));
    EXPECT_EQ(item->vertices[2].uv, Vector2(0.75f, 1));
    EXPECT_EQ(item->vertices[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(img->preferredWidth(), 32);

    // The height of 50 limits the square to 50 x 50. The left edge stays at 10, so the top-right
    // corner moves from x = 110 to 60.
    img->set_preserveAspect(true);  // square sprite in a 100 x 50 rect, pivot at the left
    Frame();
    item = UISystem::Get()->drawList().ItemOf(img);
    EXPECT_EQ(item->vertices[2].position, Vector2(60, 70));
}

TEST_F(UITest, FilledImagesCoverTheirFillAmount) {
    struct Row {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;  // of a 100 x 100 image
    };
    // Each area is the amount times 10000. For the radial rows this holds because they stop at
    // multiples of 45 degrees: an eighth of a full turn is a triangle of 50 x 50 / 2 = 1250. At
    // other angles the share of area differs from the share of the turn.
    const Row rows[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 3000},  {Image::FillMethod::Horizontal, 1, 0.3f, 3000},
        {Image::FillMethod::Vertical, 0, 0.75f, 7500},   {Image::FillMethod::Radial360, 0, 0.25f, 2500},
        {Image::FillMethod::Radial360, 2, 0.125f, 1250}, {Image::FillMethod::Radial360, 0, 1.0f, 10000},
        {Image::FillMethod::Radial180, 0, 0.5f, 5000},   {Image::FillMethod::Radial90, 0, 0.5f, 5000},
        {Image::FillMethod::Radial90, 3, 1.0f, 10000},   {Image::FillMethod::Radial360, 1, 0.0f, 0},
    };
    auto* img = MakeImage("Fill", canvas, 0, 0, 100, 100);
    img->set_type(Image::Type::Filled);
    for (const Row& r : rows) {
        img->set_fillMethod(r.method);
        img->set_fillOrigin(r.origin);
        img->set_fillAmount(r.amount);
        Frame();
        const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(img);
        // An empty fill gives no draw item at all, so there is no mesh to measure.
        if (r.area == 0) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(Area(*item), r.area, 0.5f) << static_cast<int>(r.method) << "/" << r.origin << "/" << r.amount;
    }
    // Horizontal from the right: the covered part is the right side.
    img->set_fillMethod(Image::FillMethod::Horizontal);
    // Area cannot tell the two sides apart, as both origins expect 3000 above. The vertex can: 30
    // units against the right edge start at x = 70.
    img->set_fillOrigin(1);
    img->set_fillAmount(0.3f);
    Frame();
    EXPECT_EQ(UISystem::Get()->drawList().ItemOf(img)->vertices[0].position, Vector2(70, 0));
}

TEST(RadialFill, ClockwiseQuarterFromTheBottom) {
    // From pointing down, a clockwise quarter ends pointing left.
    const auto pts = RadialFillPolygon(Rect(0, 0, 100, 100), {50, 50}, -90, -90);
    // The polygon is the centre, the point where the start ray meets the edge, the rect corner
    // swept past, and the point where the end ray meets the edge.
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0], Vector2(50, 50));
    EXPECT_NEAR(pts[1].x, 50, 1e-3f);
    EXPECT_NEAR(pts[1].y, 0, 1e-3f);
    EXPECT_EQ(pts[2], Vector2(0, 0));
    EXPECT_NEAR(pts[3].x, 0, 1e-3f);
    EXPECT_NEAR(pts[3].y, 50, 1e-3f);
}

TEST_F(UITest, SlicedImageKeepsItsBorders) {
    auto tex = std::make_shared<Texture2D>(30, 30);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, Vector4(10, 10, 10, 10));
    auto* img = MakeImage("Panel", canvas, 0, 0, 200, 100);
    img->set_sprite(sprite);
    img->set_type(Image::Type::Sliced);
    Frame();
    const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(img);
    ASSERT_NE(item, nullptr);
    // Nine pieces with four vertices each, none shared between neighbours. Without the centre
    // piece eight remain.
    ASSERT_EQ(item->vertices.size(), 9u * 4u);
    // The bottom-left corner piece: 10 x 10 units showing the first third of the texture.
    EXPECT_EQ(item->vertices[2].position, Vector2(10, 10));
    EXPECT_NEAR(item->vertices[2].uv.x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Area(*item), 200 * 100, 1e-2f);
    img->set_fillCenter(false);
    Frame();
    EXPECT_EQ(UISystem::Get()->drawList().ItemOf(img)->vertices.size(), 8u * 4u);
    // The side borders need 10 + 10 = 20 units but have 10, so each shrinks by half to 5. The
    // height still has room, so the corner piece stays 10 tall.
    EnsureRectTransform(img->gameObject()).set_sizeDelta({10, 100});  // narrower than both borders
    Frame();
    EXPECT_EQ(UISystem::Get()->drawList().ItemOf(img)->vertices[2].position, Vector2(5, 10));
}

TEST_F(UITest, MasksGiveAClipRect) {
    auto* view = MakeImage("View", canvas, 100, 100, 200, 200);
    // Hiding the mask's own graphic removes its item from the list, but the mask still clips what
    // is below it.
    view->gameObject().AddComponent<Mask>()->set_showMaskGraphic(false);
    auto* inner = MakeElement("Inner", view, 50, 50, 200, 200);
    inner->AddComponent<RectMask2D>();
    auto* row = MakeImage("Row", &EnsureRectTransform(*inner), 0, 0, 400, 20);
    Frame();
    EXPECT_EQ(UISystem::Get()->drawList().ItemOf(view), nullptr) << "mask graphic hidden";
    const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(row);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->clipped);
    // The view covers 100 to 300 and the inner rect, offset by 50, covers 150 to 350 on both axes.
    // Nested masks intersect, leaving 150 to 300, whatever the size of the row itself.
    EXPECT_EQ(item->clipRect, Rect::MinMaxRect(150, 150, 300, 300));
}

}  // namespace
