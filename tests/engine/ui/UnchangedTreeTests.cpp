// Canvas trees in which nothing changed cost nothing in a frame (they are
// neither placed again nor walked for their graphics), while every change
// shows in the frame it was made: a tag's new text, a moved or resized
// parent, a re-parented or (de)activated element.
#include <gtest/gtest.h>

#include <functional>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::testing;

namespace {

// World-space price tags: a canvas with a price text stretched over it.
class UnchangedTreeTest : public UITest {
protected:
    struct Tag {
        Canvas* canvas;
        RectTransform* root;
        Text* price;
        RectTransform* priceRect;
    };
    Tag MakeTag(int i) {
        GameObject* g = GameObject::Create("Tag" + std::to_string(i));
        g->transform().set_position({static_cast<float>(i % 30), static_cast<float>(i / 30), 5.0f});
        g->transform().set_localScale(Vector3(0.001f));
        auto* c = g->AddComponent<Canvas>();
        c->set_renderMode(RenderMode::WorldSpace);
        RectTransform& rt = EnsureRectTransform(*g);
        rt.set_sizeDelta({120, 40});
        GameObject* label = GameObject::Create("Price" + std::to_string(i), &g->transform());
        RectTransform& lr = EnsureRectTransform(*label);
        lr.set_anchorMin({0, 0});
        lr.set_anchorMax({1, 1});
        lr.set_sizeDelta({0, 0});
        auto* text = label->AddComponent<Text>();
        text->set_text("$1.00");
        return {c, &rt, text, &lr};
    }
    static const UIDrawItem* Drawn(const Graphic* g) { return UISystem::Get()->drawList().ItemOf(g); }
    // The drawn rectangle's width and height (batch space).
    static Vector2 DrawnSize(const Graphic* g) {
        const UIDrawItem* item = Drawn(g);
        return item ? Vector2(item->bounds.width, item->bounds.height) : Vector2(-1);
    }
};

}  // namespace

TEST_F(UnchangedTreeTest, NineHundredUnchangedTagsCostNothingAndAChangedOneShowsAtOnce) {
    std::vector<Tag> tags;
    for (int i = 0; i < 900; ++i) tags.push_back(MakeTag(i));
    Frame();
    Frame();
    UISystem& ui = *UISystem::Get();
    const uint64_t placed = ui.treesPlaced(), collected = ui.treesCollected();
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_EQ(ui.treesPlaced(), placed);
    EXPECT_EQ(ui.treesCollected(), collected);
    ASSERT_NE(Drawn(tags[450].price), nullptr);
    EXPECT_EQ(Drawn(tags[450].price)->runs.front().text, "$1.00");

    // A new price is drawn in the frame it is set, the others are untouched.
    tags[450].price->set_text("$2.50");
    Frame();
    ASSERT_NE(Drawn(tags[450].price), nullptr);
    EXPECT_EQ(Drawn(tags[450].price)->runs.front().text, "$2.50");
    EXPECT_EQ(Drawn(tags[449].price)->runs.front().text, "$1.00");
    EXPECT_EQ(ui.treesPlaced(), placed);

    // A tag switched off and on again is out of the frame and back in it.
    tags[10].canvas->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Drawn(tags[10].price), nullptr);
    tags[10].canvas->gameObject().SetActive(true);
    Frame();
    EXPECT_NE(Drawn(tags[10].price), nullptr);
    // Only that tag was looked at again.
    EXPECT_LE(ui.treesPlaced(), placed + 2);
}

TEST_F(UnchangedTreeTest, AnElementIsLaidOutAgainWhenWhatItHangsOnChanges) {
    struct Change {
        const char* what;
        std::function<void(Tag&, Tag& other)> apply;
        Vector2 size;  // the stretched price's drawn size afterwards
    };
    const std::vector<Change> changes = {
        {"the tag grows",
         [](Tag& t, Tag&) {
             t.root->set_sizeDelta({200, 50});
         },
         {200, 50}},
        {"the price's anchors change",
         [](Tag& t, Tag&) {
             t.priceRect->set_anchorMax({0.5f, 1});
         },
         {60, 40}},
        {"the price moves to a larger tag",
         [](Tag& t, Tag& other) {
             other.root->set_sizeDelta({300, 100});
             t.priceRect->transform().SetParent(&other.root->transform(), false);
         },
         {300, 100}},
    };
    int i = 0;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Tag t = MakeTag(i++), other = MakeTag(i++);
        Frame();
        Frame();
        EXPECT_EQ(DrawnSize(t.price), Vector2(120, 40));
        c.apply(t, other);
        Frame();
        EXPECT_EQ(DrawnSize(t.price), c.size);
    }

    // A moved inner element carries its children with it.
    Tag t = MakeTag(i++);
    GameObject* badge = MakeElement("Badge", t.priceRect, 10, 5, 20, 10);
    auto* icon = MakeImage("Icon", badge->GetComponent<RectTransform>(), 0, 0, 4, 4);
    Frame();
    Frame();
    const Rect before = Drawn(icon)->bounds;
    badge->GetComponent<RectTransform>()->set_anchoredPosition({30, 5});
    Frame();
    EXPECT_FLOAT_EQ(Drawn(icon)->bounds.x, before.x + 20);
    // Written through its transform: the new place is its local position.
    badge->transform().set_localPosition({50, 5, 0});
    Frame();
    EXPECT_FLOAT_EQ(Drawn(icon)->bounds.x, 50);
}

TEST_F(UnchangedTreeTest, ThePointerReachesAnUnchangedWorldCanvasAndOneMovedUnderIt) {
    auto* camGo = GameObject::Create("Camera");
    camGo->set_tag("MainCamera");
    camGo->AddComponent<Camera>();
    // Boards 10 m ahead, side by side; the first one straight ahead.
    std::vector<int> clicks(20, 0);
    std::vector<Canvas*> boards;
    for (int i = 0; i < 20; ++i) {
        Canvas* board = MakeCanvas("Board" + std::to_string(i), 0);
        board->set_renderMode(RenderMode::WorldSpace);
        board->rectTransform().set_sizeDelta({400, 300});
        board->transform().set_position({5.0f * i, 0, 10});
        board->transform().set_localScale({0.01f, 0.01f, 0.01f});
        MakeButton("Pay" + std::to_string(i), board, 150, 100, 100, 100, &clicks[i]);
        boards.push_back(board);
    }
    Frame();
    const Vector2 centre = UISystem::ScreenSize() * 0.5f;
    Click(centre);
    Frame();
    Click(centre);
    EXPECT_EQ(clicks[0], 2);
    // Board 0 goes away, board 7 comes in front of the camera.
    boards[0]->transform().set_position({0, 50, 10});
    boards[7]->transform().set_position({0, 0, 10});
    Frame();
    Click(centre);
    EXPECT_EQ(clicks[0], 2);
    EXPECT_EQ(clicks[7], 1);
    // Beside its button, the button grows to reach the point.
    boards[7]->transform().set_position({1.2f, 0, 10});
    Frame();
    Click(centre);
    EXPECT_EQ(clicks[7], 1);
    auto* pay = boards[7]->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    pay->set_anchoredPosition({0, 100});
    pay->set_sizeDelta({400, 100});
    Frame();
    Click(centre);
    EXPECT_EQ(clicks[7], 2);
}
