// Rectangles from anchors, pivot, position and size; canvases on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UIFixture.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Checks how anchors, pivot, position and size become rectangles, world corners and local
// positions, and how canvases fit the screen or stand in the world. A table of cases runs through
// one parameterised test, with expected numbers worked out by hand. The tests after it change a
// parent, a transform, the screen or the scale, and check that dependent values follow. Some of
// them read the result straight after the change, with no Frame() in between, because rectangles
// have to be right at once.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect rect;           // expected local rectangle
    Vector2 bottomLeft;  // expected world (screen) corner
    Vector2 localPosition;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RectCase. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectCaseTest : public UITest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCaseTest, RectCornersAndLocalPosition) {
    const RectCase& c = GetParam();
    // Panel: 400 x 300 with its lower-left corner at (100, 50) on screen.
    auto* panel = MakeElement("Panel", canvas, 100, 50, 400, 300);
    auto* g = GameObject::Create("Child", &panel->transform());
    auto& rt = EnsureRectTransform(*g);
    rt.set_anchorMin(c.anchorMin);
    rt.set_anchorMax(c.anchorMax);
    rt.set_pivot(c.pivot);
    rt.set_sizeDelta(c.size);
    rt.set_anchoredPosition(c.position);
    EXPECT_EQ(rt.rect(), c.rect);
    // World corners of an overlay canvas at scale 1 are screen pixels, so the panel's (100, 50) is
    // part of the expected values. For "centred" the pivot is at 200 + 10 = 210 in the panel, and
    // the left edge at 210 - 50 + 100 = 260.
    const auto corners = rt.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.bottomLeft.x + c.rect.width, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.bottomLeft.y + c.rect.height, 1e-3f);
    // The local position is where the pivot lies, counted from the panel's lower-left corner,
    // whereas the anchored position is counted from the anchors.
    EXPECT_EQ(Vector2(g->transform().localPosition()), c.localPosition);
    EXPECT_EQ(rt.anchoredPosition(), c.position);
}

// Between separated anchors the size is added to the stretch. "stretched" gives 400 - 20 = 380 by
// 300 - 10 = 290, and "bottom strip" is 400 - 40 = 360 wide but 30 high, as its anchors differ
// only in x. For "right edge" the pivot is at 400 - 5 = 395, so the left edge is at 395 - 60 + 100
// = 435 on the screen.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectCaseTest,
    ::testing::Values(
        RectCase{"centred",
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {10, 20},
                 {100, 50},
                 Rect(-50, -25, 100, 50),
                 {260, 195},
                 {210, 170}},
        RectCase{"stretched",
                 {0, 0},
                 {1, 1},
                 {.5f, .5f},
                 {0, 0},
                 {-20, -10},
                 Rect(-190, -145, 380, 290),
                 {110, 55},
                 {200, 150}},
        RectCase{"top left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 40}, Rect(0, -40, 50, 40), {110, 300}, {10, 290}},
        RectCase{
            "bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {-40, 30}, Rect(-180, 0, 360, 30), {120, 55}, {200, 5}},
        RectCase{
            "right edge", {1, 0}, {1, 1}, {1, .5f}, {-5, 0}, {60, 0}, Rect(-60, -150, 60, 300), {435, 50}, {395, 150}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold only letters, digits and underscores, so the spaces of the readable
        // names have to go. The names must also stay distinct after that.
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(UITest, OffsetsAndSizeWithCurrentAnchors) {
    auto* panel = MakeElement("Panel", canvas, 0, 0, 400, 300);
    auto& rt = EnsureRectTransform(*GameObject::Create("Child", &panel->transform()));
    rt.set_anchorMin({0, 0});
    rt.set_anchorMax({1, 1});
    // Offsets are distances from the anchors to the rectangle's corners. With the anchors at the
    // panel's corners, the child runs from (10, 20) to (400 - 30, 300 - 40) = (370, 260).
    rt.set_offsetMin({10, 20});
    rt.set_offsetMax({-30, -40});
    EXPECT_EQ(rt.rect().size(), Vector2(360, 240));
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    const auto c = rt.GetWorldCorners();
    EXPECT_EQ(Vector2(c[0]), Vector2(10, 20));
    EXPECT_EQ(Vector2(c[2]), Vector2(370, 260));
    // Sets the resulting width and leaves the anchors alone, so the size relative to them becomes
    // 100 - 400 = -300.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(rt.rect().width, 100.0f);
    EXPECT_EQ(rt.sizeDelta().x, -300.0f);
}

TEST_F(UITest, ParentResizeKeepsTheAnchoredPosition) {
    auto* panel = MakeElement("Panel", canvas, 0, 0, 400, 300);
    auto& rt = EnsureRectTransform(*GameObject::Create("Badge", &panel->transform()));
    rt.set_anchorMin({1, 1});
    rt.set_anchorMax({1, 1});
    rt.set_sizeDelta({20, 20});
    rt.set_anchoredPosition({-10, -10});
    // The badge hangs 10 units inside the upper-right corner. The anchored position is what is
    // kept, and the local position is worked out anew: 800 - 10 = 790 and 600 - 10 = 590.
    EnsureRectTransform(*panel).set_sizeDelta({800, 600});
    Frame();
    EXPECT_EQ(Vector2(rt.transform().localPosition()), Vector2(790, 590));
    EXPECT_EQ(rt.anchoredPosition(), Vector2(-10, -10));
}

TEST_F(UITest, TransformWritesBecomeTheAnchoredPosition) {
    auto* panel = MakeElement("Panel", canvas, 0, 0, 400, 300);
    auto& rt = EnsureRectTransform(*GameObject::Create("Item", &panel->transform()));
    rt.set_anchorMin({0.5f, 0.5f});
    rt.set_anchorMax({0.5f, 0.5f});
    Frame();
    rt.transform().set_localPosition({250, 170, 0});  // e.g. a move tween
    // The anchors meet at the panel's middle, (200, 150), so the written position becomes 250 -
    // 200 = 50 and 170 - 150 = 20. Without this conversion the next layout would move the element
    // back.
    EXPECT_EQ(rt.anchoredPosition(), Vector2(50, 20));
    Frame();
    EXPECT_EQ(rt.transform().localPosition(), Vector3(250, 170, 0)) << "the layout keeps it";
    rt.transform().set_localScale({2, 2, 1});
    const auto c = rt.GetWorldCorners();
    // The pivot stays at (250, 170) and the half size of 50 doubles to 100, which puts the corner
    // at (150, 70).
    EXPECT_EQ(Vector2(c[0]), Vector2(150, 70)) << "scale grows it around its pivot";
}

TEST_F(UITest, OverlayCanvasCoversTheScreenAndScales) {
    const Vector2 screen = UISystem::ScreenSize();
    Frame();
    auto& root = canvas->rectTransform();
    EXPECT_EQ(root.rect().size(), screen);
    EXPECT_EQ(Vector2(root.GetWorldCorners()[0]), Vector2(0, 0));

    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Half the screen as reference gives a factor of 2. The canvas then measures half the screen
    // in its own units while its corners still lie on the real ones.
    scaler->set_referenceResolution(screen * 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(root.rect().size(), screen * 0.5f);
    EXPECT_EQ(Vector2(root.GetWorldCorners()[2]), screen) << "still the whole screen";

    // A 100-unit button at (10, 10) is 200 pixels at (20, 20).
    int clicks = 0;
    MakeButton("B", canvas, 10, 10, 100, 100, &clicks);
    Frame();
    // In pixels the button runs from 20 to 220, so 215 is just inside and 225 just outside.
    Click({215, 215});
    EXPECT_EQ(clicks, 1);
    Click({225, 225});
    EXPECT_EQ(clicks, 1);

    scaler->set_referenceResolution({screen.x, screen.y * 2});
    scaler->set_matchWidthOrHeight(0.5f);
    // The width asks for a factor of 1 and the height for 0.5. Matching halfway gives their
    // geometric mean, about 0.707, and not the plain average of 0.75. ScaleFor() is asked
    // directly, so no frame is needed.
    EXPECT_NEAR(scaler->ScaleFor(screen), std::sqrt(0.5f), 1e-5f);
}

TEST_F(UITest, OverlayCanvasFollowsAScreenResize) {
    auto& corner = EnsureRectTransform(*GameObject::Create("Corner", &canvas->transform()));
    corner.set_anchorMin({1, 1});
    corner.set_anchorMax({1, 1});
    corner.set_sizeDelta({100, 50});
    Frame();
    Screen::SetSize(800, 600);
    Frame();
    EXPECT_EQ(canvas->rectTransform().rect().size(), Vector2(800, 600));
    // The element is centred on its anchor, so half of its 100 x 50 reaches beyond the new corner
    // at (800, 600).
    EXPECT_EQ(Vector2(corner.GetWorldCorners()[2]), Vector2(850, 625)) << "anchored at the new top-right";
}

TEST_F(UITest, WorldSpaceCanvasIsReachedThroughTheCamera) {
    auto* camGo = GameObject::Create("Camera");
    // The canvas isn't given a camera here, so it has to find one by this tag.
    camGo->set_tag("MainCamera");
    camGo->AddComponent<Camera>();
    Canvas* world = MakeCanvas("Screen", 0);
    world->set_renderMode(RenderMode::WorldSpace);
    auto& wrt = world->rectTransform();
    wrt.set_sizeDelta({400, 300});
    world->transform().set_position({0, 0, 10});
    world->transform().set_localScale({0.01f, 0.01f, 0.01f});
    int clicks = 0;
    Button* b = MakeButton("Pay", world, 150, 100, 100, 100, &clicks);  // around the canvas centre
    Frame();
    const Vector2 centre = UISystem::ScreenSize() * 0.5f;
    Click(centre);
    EXPECT_EQ(clicks, 1);
    // Far from the small canvas in the middle of the screen, so the count must not change.
    Click({10, 10});
    EXPECT_EQ(clicks, 1);
    Frame();
    const auto& batches = UISystem::Get()->drawList().batches;
    ASSERT_FALSE(batches.empty());
    EXPECT_EQ(batches.front().renderMode, RenderMode::WorldSpace) << "world canvases draw before overlays";
    // Looked up by the button's image, since graphics are what the draw list holds.
    const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(b->GetComponent<Image>());
    ASSERT_NE(item, nullptr);
    // The canvas's origin is its centre: 150 - 200 = -50 and 100 - 150 = -50. The scale of 0.01 is
    // not part of the item's bounds.
    EXPECT_EQ(item->bounds, Rect(-50, -50, 100, 100)) << "in the canvas's own space";
}

}  // namespace

// A stretched element's rectangle follows every change of what it hangs on,
// read again right after the change (rectangles are kept between changes).
TEST_F(UITest, AStretchedRectangleFollowsWhatItHangsOn) {
    struct Change {
        const char* what;
        // The objects are passed in because each case builds new ones; a capture would tie a
        // change to a single set.
        std::function<void(GameObject& holder, RectTransform& child, GameObject& other)> apply;
        Vector2 size;  // the child's rectangle size afterwards
    };
    const std::vector<Change> changes = {
        {"the parent grows",
         [](GameObject& h, RectTransform&, GameObject&) {
             h.GetComponent<RectTransform>()->set_sizeDelta({300, 100});
         },
         {300, 100}},
        {"the parent's anchors change",
         [](GameObject& h, RectTransform&, GameObject&) {
             // The parent now stretches over the whole canvas, and its old size of 200 x 50 is
             // added on top of that.
             h.GetComponent<RectTransform>()->set_anchorMax({1, 1});
         },
         {1920 + 200, 1080 + 50}},  // the headless screen's canvas and the size
        {"the child moves to another rectangle",
         [](GameObject&, RectTransform& c, GameObject& o) { c.transform().SetParent(&o.transform(), false); },
         {40, 30}},
        {"the parent's rectangle is destroyed",
         [](GameObject& h, RectTransform&, GameObject&) { Destroy(h.GetComponent<RectTransform>()); },
         {0, 0}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        GameObject* holder = MakeElement("Holder", canvas, 0, 0, 200, 50);
        GameObject* other = MakeElement("Other", canvas, 0, 0, 40, 30);
        auto& child = EnsureRectTransform(*GameObject::Create("Child", &holder->transform()));
        child.set_anchorMin({0, 0});
        child.set_anchorMax({1, 1});
        // With full anchors and no extra size, the child's rectangle is exactly its parent's, so
        // each change of the parent shows up directly.
        child.set_sizeDelta({0, 0});
        // This read also matters for the test: it makes the child work out a rectangle before the
        // change, which an outdated copy would then give back.
        ASSERT_EQ(child.rect().size(), Vector2(200, 50));
        c.apply(*holder, child, *other);
        // No Frame() comes between the change and this read, so the change itself has to
        // invalidate what was kept.
        EXPECT_EQ(child.rect().size(), c.size);
        Frame();
    }
    // A plain parent that gains a rectangle.
    GameObject* plain = GameObject::Create("Plain", &canvas->transform());
    // The parent has a plain transform, so there is nothing to stretch over and the child's size
    // is 0 x 0. When the parent gains a rectangle, the child has to notice it although neither its
    // own values nor its parent object changed.
    auto& child = EnsureRectTransform(*GameObject::Create("Child", &plain->transform()));
    child.set_anchorMin({0, 0});
    child.set_anchorMax({1, 1});
    child.set_sizeDelta({0, 0});
    ASSERT_EQ(child.rect().size(), Vector2(0, 0));
    EnsureRectTransform(*plain).set_sizeDelta({70, 20});
    EXPECT_EQ(child.rect().size(), Vector2(70, 20));
}
