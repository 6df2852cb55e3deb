// Canvas trees in which nothing changed cost nothing in a frame (they are
// neither placed again nor walked for their graphics), while every change
// shows in the frame it was made: a tag's new text, a moved or resized
// parent, a re-parented or (de)activated element.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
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

namespace {

// A list on the screen canvas: a panel that fits its rows' height (vertical
// group, 2 apart) inside a frame, each row a text of size 10 (one line is 12
// high with the headless metrics) whose height the group sets.
class LaidOutListTest : public UnchangedTreeTest {
protected:
    struct List {
        GameObject* frame;
        GameObject* panel;
        Image* background;
        VerticalLayoutGroup* group;
        std::vector<Text*> rows;
    };
    List MakeList() {
        List l;
        l.frame = MakeElement("Frame", canvas, 100, 100, 400, 400);
        l.panel = MakeElement("Panel", l.frame, 0, 0, 200, 10);
        l.background = l.panel->AddComponent<Image>();
        l.group = l.panel->AddComponent<VerticalLayoutGroup>();
        l.group->set_spacing(2);
        l.group->set_childForceExpandHeight(false);
        l.panel->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i) l.rows.push_back(AddRow(l, "Row" + std::to_string(i)));
        return l;
    }
    Text* AddRow(List& l, const std::string& name) {
        GameObject* row = GameObject::Create(name, &l.panel->transform());
        EnsureRectTransform(*row);
        auto* text = row->AddComponent<Text>();
        text->set_fontSize(10);
        text->set_horizontalOverflow(HorizontalWrapMode::Overflow);
        text->set_text(name);
        return text;
    }
};

// Every line 2.0 x size wide and 2.0 x size high.
class TallMetrics : public FontMetrics {
public:
    float Advance(char32_t, float size, bool, bool) const override { return 0.5f * size; }
    float LineHeight(float size) const override { return 2.0f * size; }
    float Ascent(float size) const override { return 1.5f * size; }
};

}  // namespace

TEST_F(LaidOutListTest, AnUnchangedListIsNotLaidOutAgainAndEveryInputChangeShowsInItsFrame) {
    struct Change {
        const char* what;
        std::function<void(List&)> apply;
        float height;  // the panel's drawn height afterwards
    };
    const std::vector<Change> changes = {
        {"a row's text gains a line", [this](List& l) { l.rows[1]->set_text("two\nlines"); }, 52},
        {"a row's font grows", [this](List& l) { l.rows[0]->set_fontSize(20); }, 52},
        {"a row asks for more room",
         [this](List& l) { l.rows[2]->gameObject().AddComponent<LayoutElement>()->set_preferredHeight(30); }, 58},
        {"a row's layout element changes its wish",
         [this](List& l) {
             auto* e = l.rows[2]->gameObject().AddComponent<LayoutElement>();
             e->set_preferredHeight(30);
             Frame();
             e->set_preferredHeight(20);
         },
         48},
        {"a row is left out of the layout",
         [this](List& l) {
             auto* e = l.rows[2]->gameObject().AddComponent<LayoutElement>();
             Frame();
             e->set_ignoreLayout(true);
         },
         26},
        {"the rows move apart", [this](List& l) { l.group->set_spacing(10); }, 56},
        {"the list gains padding",
         [this](List& l) {
             l.group->set_padding({0, 0, 5, 5});
         },
         50},
        {"a row is switched off", [this](List& l) { l.rows[0]->gameObject().SetActive(false); }, 26},
        {"a row is added", [this](List& l) { AddRow(l, "Row3"); }, 54},
        {"a row is destroyed", [this](List& l) { Destroy(&l.rows[0]->gameObject()); }, 26},
        {"every text measures anew", [](List&) { Text::SetFontMetrics(std::make_shared<TallMetrics>()); }, 64},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        List l = MakeList();
        Frame();
        Frame();
        UISystem& ui = *UISystem::Get();
        ASSERT_EQ(DrawnSize(l.background), Vector2(200, 40));
        const uint64_t placed = ui.treesPlaced();
        for (int f = 0; f < 5; ++f) Frame();
        EXPECT_EQ(ui.treesPlaced(), placed) << "nothing changed: no layout";

        c.apply(l);
        Frame();
        EXPECT_EQ(DrawnSize(l.background).y, c.height);
        Text::SetFontMetrics(nullptr);
        Destroy(l.frame);
        Frame();
    }
}

TEST_F(LaidOutListTest, ARowWhoseParentMovedIsDrawnWhereTheParentWent) {
    List l = MakeList();
    Frame();
    Frame();
    const Rect before = Drawn(l.rows[2])->bounds;
    l.frame->GetComponent<RectTransform>()->set_anchoredPosition({150, 80});
    Frame();
    EXPECT_FLOAT_EQ(Drawn(l.rows[2])->bounds.x, before.x + 50);
    EXPECT_FLOAT_EQ(Drawn(l.rows[2])->bounds.y, before.y - 20);
    // Moved through its transform, the panel carries its rows along.
    l.panel->transform().set_localPosition(l.panel->transform().localPosition() + Vector3(0, 30, 0));
    Frame();
    EXPECT_FLOAT_EQ(Drawn(l.rows[2])->bounds.y, before.y + 10);
}

namespace {

// A tree that stays unchanged while what its groups and masks say changes:
// a panel with a canvas group and an icon in it on the screen canvas, and a
// second canvas held by a plain object that carries a group of its own.
class LiveStateTest : public UnchangedTreeTest {
protected:
    void SetUp() override {
        UnchangedTreeTest::SetUp();
        panel = MakeImage("Panel", canvas, 100, 100, 200, 200);
        group = panel->gameObject().AddComponent<CanvasGroup>();
        icon = MakeImage("Icon", panel, 150, 150, 100, 100);  // sticks out of the panel
        holder = GameObject::Create("Holder");
        held = GameObject::Create("Held", &holder->transform())->AddComponent<Canvas>();
        held->set_sortingOrder(5);
        badge = MakeImage("Badge", held, 1000, 100, 50, 50);
        Frame();
        Frame();
    }
    static float Alpha(const Graphic* g) {
        const UIDrawItem* item = Drawn(g);
        return item ? item->color.a : -1.0f;
    }
    static std::vector<std::string> HitsAt(Vector2 p) {
        std::vector<std::string> out;
        for (const RaycastResult& r : UISystem::Get()->Raycast(p)) out.push_back(r.gameObject->name());
        return out;
    }
    Image *panel = nullptr, *icon = nullptr, *badge = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* holder = nullptr;
    Canvas* held = nullptr;
};

}  // namespace

TEST_F(LiveStateTest, GroupsAndMasksOfAnUnchangedTreeAreReadInTheFrameTheyChange) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Alpha(icon), 1.0f);
    EXPECT_EQ(HitsAt({275, 275}), (Names{"Icon", "Panel"}));

    group->set_alpha(0.5f);
    Frame();
    EXPECT_EQ(Alpha(icon), 0.5f);
    EXPECT_EQ(Alpha(panel), 0.5f);
    group->set_blocksRaycasts(false);
    EXPECT_EQ(HitsAt({275, 275}), Names{});
    group->set_blocksRaycasts(true);

    // The icon's own group stops the panel's from reaching it.
    auto* own = icon->gameObject().AddComponent<CanvasGroup>();
    Frame();
    EXPECT_EQ(Alpha(icon), 0.5f);
    own->set_ignoreParentGroups(true);
    Frame();
    EXPECT_EQ(Alpha(icon), 1.0f);
    group->set_alpha(0.0f);
    Frame();
    EXPECT_EQ(Drawn(panel), nullptr);
    EXPECT_EQ(Alpha(icon), 1.0f);
    group->set_alpha(1.0f);

    // A mask on the panel clips the icon; its graphic hides and shows.
    auto* mask = panel->gameObject().AddComponent<Mask>();
    Frame();
    ASSERT_NE(Drawn(icon), nullptr);
    EXPECT_TRUE(Drawn(icon)->clipped);
    EXPECT_EQ(Drawn(icon)->clipRect, Rect::MinMaxRect(100, 100, 300, 300));
    EXPECT_EQ(HitsAt({325, 325}), Names{}) << "the icon outside the mask";
    EXPECT_EQ(HitsAt({275, 275}), (Names{"Icon", "Panel"}));
    mask->set_showMaskGraphic(false);
    Frame();
    EXPECT_EQ(Drawn(panel), nullptr);
    EXPECT_NE(Drawn(icon), nullptr);

    // A group above the held canvas, on an object outside every canvas.
    EXPECT_EQ(Alpha(badge), 1.0f);
    auto* outer = holder->AddComponent<CanvasGroup>();
    outer->set_alpha(0.25f);
    Frame();
    EXPECT_EQ(Alpha(badge), 0.25f);
    outer->set_blocksRaycasts(false);
    EXPECT_EQ(HitsAt({1025, 125}), Names{});
    outer->set_enabled(false);
    Frame();
    EXPECT_EQ(Alpha(badge), 1.0f);
    EXPECT_EQ(HitsAt({1025, 125}), (Names{"Badge"}));
}
