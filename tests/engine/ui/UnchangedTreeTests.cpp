// Canvas trees in which nothing changed cost nothing in a frame (they are
// neither placed again nor walked for their graphics), while every change
// shows in the frame it was made: a tag's new text, a moved or resized
// parent, a re-parented or (de)activated element.
#include <gtest/gtest.h>

#include <algorithm>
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
    // Plain pointers to the parts of one tag; they are of use only while its objects exist.
    struct Tag {
        Canvas* canvas;
        RectTransform* root;
        Text* price;
        RectTransform* priceRect;
    };
    Tag MakeTag(int i) {
        GameObject* g = GameObject::Create("Tag" + std::to_string(i));
        // Lays the tags out in rows of 30, so tag 450 stands at x = 0, y = 15. The scale turns its
        // 120 by 40 units into 0.12 by 0.04 in the world.
        g->transform().set_position({static_cast<float>(i % 30), static_cast<float>(i / 30), 5.0f});
        g->transform().set_localScale(Vector3(0.001f));
        auto* c = g->AddComponent<Canvas>();
        c->set_renderMode(RenderMode::WorldSpace);
        RectTransform& rt = EnsureRectTransform(*g);
        rt.set_sizeDelta({120, 40});
        GameObject* label = GameObject::Create("Price" + std::to_string(i), &g->transform());
        RectTransform& lr = EnsureRectTransform(*label);
        // Anchored to opposite corners with no extra size, the price always takes the size of its
        // parent. The resizing tests below rely on this.
        lr.set_anchorMin({0, 0});
        lr.set_anchorMax({1, 1});
        lr.set_sizeDelta({0, 0});
        auto* text = label->AddComponent<Text>();
        text->set_text("$1.00");
        return {c, &rt, text, &lr};
    }
    // Null when the graphic is not in the current draw list. The tests ask again after each frame
    // instead of keeping the pointer.
    static const UIDrawItem* Drawn(const Graphic* g) { return UISystem::Get()->drawList().ItemOf(g); }
    // The drawn rectangle's width and height (batch space).
    static Vector2 DrawnSize(const Graphic* g) {
        const UIDrawItem* item = Drawn(g);
        // No drawn rectangle has a negative size, so a missing item fails the comparison instead
        // of being dereferenced.
        return item ? Vector2(item->bounds.width, item->bounds.height) : Vector2(-1);
    }
};

}  // namespace

TEST_F(UnchangedTreeTest, NineHundredUnchangedTagsCostNothingAndAChangedOneShowsAtOnce) {
    std::vector<Tag> tags;
    for (int i = 0; i < 900; ++i) tags.push_back(MakeTag(i));
    // Two frames let the work for the new tags finish, so that the counters read below stand still
    // unless something is done again.
    Frame();
    Frame();
    UISystem& ui = *UISystem::Get();
    const uint64_t placed = ui.treesPlaced(), collected = ui.treesCollected();
    // Ten idle frames must leave both counters exactly where they were; a single tree placed or
    // collected again would show.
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
    // The price is stretched over its tag, so its rectangle doesn't depend on its text. A new text
    // is drawn without placing any tree.
    EXPECT_EQ(ui.treesPlaced(), placed);

    // A tag switched off and on again is out of the frame and back in it.
    tags[10].canvas->gameObject().SetActive(false);
    Frame();
    // A missing item is the proof that the tag is off; its kept drawing must not linger in the
    // list.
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
        // The second tag is there for the change that moves the price to another parent; the
        // others ignore it.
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
             // The price now spans half of the tag's 120 units and all of its height, which makes
             // 60 by 40.
             t.priceRect->set_anchorMax({0.5f, 1});
         },
         {60, 40}},
        {"the price moves to a larger tag",
         [](Tag& t, Tag& other) {
             // The other tag is resized first and then takes the price. The price still stretches
             // over whatever parent it has, so its size becomes 300 by 100 although nothing was
             // written to its own rectangle.
             other.root->set_sizeDelta({300, 100});
             t.priceRect->transform().SetParent(&other.root->transform(), false);
         },
         {300, 100}},
    };
    int i = 0;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Each round uses two new tags and leaves the old ones in the scene, so the counter runs
        // on to keep their names and places apart.
        Tag t = MakeTag(i++), other = MakeTag(i++);
        Frame();
        Frame();
        // Confirms the starting size, so that the size checked after the change can't be one that
        // was there already.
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
    // Copied, because the item is looked up anew after the next frame.
    const Rect before = Drawn(icon)->bounds;
    badge->GetComponent<RectTransform>()->set_anchoredPosition({30, 5});
    Frame();
    // The badge went from 10 to 30. The icon has no change of its own and must still follow by 20.
    EXPECT_FLOAT_EQ(Drawn(icon)->bounds.x, before.x + 20);
    // Written through its transform: the new place is its local position.
    badge->transform().set_localPosition({50, 5, 0});
    Frame();
    // Compared with the written 50 itself and not with an offset from the earlier place, because a
    // local position is not counted from the anchors.
    EXPECT_FLOAT_EQ(Drawn(icon)->bounds.x, 50);
}

TEST_F(UnchangedTreeTest, ThePointerReachesAnUnchangedWorldCanvasAndOneMovedUnderIt) {
    auto* camGo = GameObject::Create("Camera");
    // The tag makes this the main camera, through which a screen point is turned into a ray
    // towards the world-space boards.
    camGo->set_tag("MainCamera");
    camGo->AddComponent<Camera>();
    // Boards 10 m ahead, side by side; the first one straight ahead.
    std::vector<int> clicks(20, 0);
    std::vector<Canvas*> boards;
    for (int i = 0; i < 20; ++i) {
        Canvas* board = MakeCanvas("Board" + std::to_string(i), 0);
        board->set_renderMode(RenderMode::WorldSpace);
        board->rectTransform().set_sizeDelta({400, 300});
        // At a scale of 0.01 a board is 4 by 3 m, and with 5 m from one to the next there is a gap
        // of 1 m between them.
        board->transform().set_position({5.0f * i, 0, 10});
        board->transform().set_localScale({0.01f, 0.01f, 0.01f});
        // The button covers 150 to 250 across and 100 to 200 up, a square of 1 m around the middle
        // of the board. It keeps the address of its counter, so the vector has its full size from
        // the start and must not grow.
        MakeButton("Pay" + std::to_string(i), board, 150, 100, 100, 100, &clicks[i]);
        boards.push_back(board);
    }
    Frame();
    const Vector2 centre = UISystem::ScreenSize() * 0.5f;
    Click(centre);
    // With an idle frame in between, the second click meets a board that has not changed since it
    // was placed, and it must still count.
    Frame();
    Click(centre);
    EXPECT_EQ(clicks[0], 2);
    // Board 0 goes away, board 7 comes in front of the camera.
    boards[0]->transform().set_position({0, 50, 10});
    // Only the canvas transforms change here. The click must follow them, leaving the count of
    // board 0 at 2 and reaching board 7.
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
    // The button is the only child of its board, so it is child 0.
    auto* pay = boards[7]->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    pay->set_anchoredPosition({0, 100});
    // The button now spans the full 0 to 400 of the board, which takes in the point at 80, so the
    // next click counts.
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
    // Three rows of 12 and two gaps of 2 make the panel 40 high, whatever height it was created
    // with. The background image sits on the panel itself, so its drawn size is the panel's size.
    List MakeList() {
        List l;
        l.frame = MakeElement("Frame", canvas, 100, 100, 400, 400);
        l.panel = MakeElement("Panel", l.frame, 0, 0, 200, 10);
        l.background = l.panel->AddComponent<Image>();
        l.group = l.panel->AddComponent<VerticalLayoutGroup>();
        l.group->set_spacing(2);
        // Keeps the rows at the height they ask for instead of sharing out spare room.
        l.group->set_childForceExpandHeight(false);
        // The fitter gives the panel the height that the group asks for, which is how a change in
        // one row reaches the panel.
        l.panel->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i) l.rows.push_back(AddRow(l, "Row" + std::to_string(i)));
        return l;
    }
    // Does not add the row to l.rows; MakeList does that itself, and the change that adds a row
    // has no need to.
    Text* AddRow(List& l, const std::string& name) {
        GameObject* row = GameObject::Create(name, &l.panel->transform());
        EnsureRectTransform(*row);
        auto* text = row->AddComponent<Text>();
        text->set_fontSize(10);
        // A row never wraps, so its height depends only on its newlines, font size and metrics and
        // not on the panel's width.
        text->set_horizontalOverflow(HorizontalWrapMode::Overflow);
        text->set_text(name);
        return text;
    }
};

// Every line 2.0 x size wide and 2.0 x size high.
class TallMetrics : public FontMetrics {
public:
    float Advance(char32_t, float size, bool, bool) const override { return 0.5f * size; }
    // At size 10 a line is 20 high instead of 12, so the list becomes 3 * 20 + 2 * 2 = 64.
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
    // Each height starts from 12 + 2 + 12 + 2 + 12 = 40. A second line in a row adds 12, and so
    // does doubling one font to 20, which gives 52 both times. A row that asks for 30 gives 58,
    // gaps of 10 give 56, and a fourth row with its gap gives 54. A row that is switched off or
    // destroyed takes its gap with it, leaving 26.
    const std::vector<Change> changes = {
        {"a row's text gains a line", [this](List& l) { l.rows[1]->set_text("two\nlines"); }, 52},
        {"a row's font grows", [this](List& l) { l.rows[0]->set_fontSize(20); }, 52},
        {"a row asks for more room",
         [this](List& l) { l.rows[2]->gameObject().AddComponent<LayoutElement>()->set_preferredHeight(30); }, 58},
        {"a row's layout element changes its wish",
         [this](List& l) {
             auto* e = l.rows[2]->gameObject().AddComponent<LayoutElement>();
             e->set_preferredHeight(30);
             // Settles the list with the wish of 30 first. The step then tests a new value in an
             // element already known, and not the arrival of a component. With 20 the height is 12
             // + 12 + 20 + 4 = 48.
             Frame();
             e->set_preferredHeight(20);
         },
         48},
        {"a row is left out of the layout",
         [this](List& l) {
             auto* e = l.rows[2]->gameObject().AddComponent<LayoutElement>();
             // The row takes part in one frame with its new element, so that only the flag changes
             // afterwards. The two rows left need 12 + 2 + 12 = 26.
             Frame();
             e->set_ignoreLayout(true);
         },
         26},
        {"the rows move apart", [this](List& l) { l.group->set_spacing(10); }, 56},
        {"the list gains padding",
         [this](List& l) {
             // Two paddings of 5 add 10 to the 40, and the drawn height shows that they lie above
             // and below the rows.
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
        // A fresh list for each change, so the expected heights don't build on one another.
        List l = MakeList();
        Frame();
        Frame();
        UISystem& ui = *UISystem::Get();
        // Asserts the common starting point; the heights in the table mean nothing without it.
        ASSERT_EQ(DrawnSize(l.background), Vector2(200, 40));
        const uint64_t placed = ui.treesPlaced();
        for (int f = 0; f < 5; ++f) Frame();
        // Read before the change, since the change itself has to place the tree again.
        EXPECT_EQ(ui.treesPlaced(), placed) << "nothing changed: no layout";

        c.apply(l);
        Frame();
        EXPECT_EQ(DrawnSize(l.background).y, c.height);
        // One of the changes installs other metrics, which are shared by all texts. They must be
        // reset before the next list is built, or it would not start at 40.
        Text::SetFontMetrics(nullptr);
        Destroy(l.frame);
        // Lets the destroyed list leave the scene before the next one is made.
        Frame();
    }
}

TEST_F(LaidOutListTest, ARowWhoseParentMovedIsDrawnWhereTheParentWent) {
    List l = MakeList();
    Frame();
    Frame();
    const Rect before = Drawn(l.rows[2])->bounds;
    // From (100, 100) to (150, 80), which is 50 to the right and 20 down. The rows sit two levels
    // below and have to move by the same amount.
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
        // On the screen the panel covers 100 to 300 in both directions and the icon 250 to 350.
        // They overlap between 250 and 300, and beyond 300 there is only the icon.
        panel = MakeImage("Panel", canvas, 100, 100, 200, 200);
        group = panel->gameObject().AddComponent<CanvasGroup>();
        icon = MakeImage("Icon", panel, 150, 150, 100, 100);  // sticks out of the panel
        holder = GameObject::Create("Holder");
        // The holder has no canvas of its own or above it, so a group on it can reach the badge
        // only if groups are looked for beyond the canvas.
        held = GameObject::Create("Held", &holder->transform())->AddComponent<Canvas>();
        held->set_sortingOrder(5);
        badge = MakeImage("Badge", held, 1000, 100, 50, 50);
        // Brings the tree to rest, so that the tests start from one in which nothing is pending.
        Frame();
        Frame();
    }
    static float Alpha(const Graphic* g) {
        const UIDrawItem* item = Drawn(g);
        // Tells a graphic that is not drawn, -1, from one drawn with some alpha.
        return item ? item->color.a : -1.0f;
    }
    // Asks the system directly, without a frame, so a test can see whether a setting counts at
    // once. The names keep the order of the results; where the two overlap, the icon comes before
    // the panel it lies on.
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
    // No frame runs between the setting and this raycast, so the group must be read at the time of
    // the ray and not from the last frame.
    EXPECT_EQ(HitsAt({275, 275}), Names{});
    group->set_blocksRaycasts(true);

    // The icon's own group stops the panel's from reaching it.
    auto* own = icon->gameObject().AddComponent<CanvasGroup>();
    Frame();
    // Still 0.5: the icon's own group multiplies with the panel's until it is told to ignore its
    // parents.
    EXPECT_EQ(Alpha(icon), 0.5f);
    own->set_ignoreParentGroups(true);
    Frame();
    EXPECT_EQ(Alpha(icon), 1.0f);
    group->set_alpha(0.0f);
    Frame();
    // At alpha 0 the panel is left out of the draw list altogether. The icon stays fully visible
    // because its own group cuts it off from the panel's.
    EXPECT_EQ(Drawn(panel), nullptr);
    EXPECT_EQ(Alpha(icon), 1.0f);
    // Restored so that the mask checks below see the panel again.
    group->set_alpha(1.0f);

    // A mask on the panel clips the icon; its graphic hides and shows.
    auto* mask = panel->gameObject().AddComponent<Mask>();
    Frame();
    ASSERT_NE(Drawn(icon), nullptr);
    EXPECT_TRUE(Drawn(icon)->clipped);
    // The clip is the panel's rectangle on the screen, so of the icon only the part from 250 to
    // 300 remains.
    EXPECT_EQ(Drawn(icon)->clipRect, Rect::MinMaxRect(100, 100, 300, 300));
    // The point is inside the icon but outside the panel, so the mask limits hits as well as
    // drawing. The icon's group ignores its parent groups, but that does not free it from the
    // mask.
    EXPECT_EQ(HitsAt({325, 325}), Names{}) << "the icon outside the mask";
    EXPECT_EQ(HitsAt({275, 275}), (Names{"Icon", "Panel"}));
    mask->set_showMaskGraphic(false);
    Frame();
    // Hiding the mask's graphic removes the panel's own drawing, while the icon under the mask is
    // still drawn.
    EXPECT_EQ(Drawn(panel), nullptr);
    EXPECT_NE(Drawn(icon), nullptr);

    // A group above the held canvas, on an object outside every canvas.
    EXPECT_EQ(Alpha(badge), 1.0f);
    auto* outer = holder->AddComponent<CanvasGroup>();
    outer->set_alpha(0.25f);
    Frame();
    EXPECT_EQ(Alpha(badge), 0.25f);
    outer->set_blocksRaycasts(false);
    // The middle of the badge, which covers 1000 to 1050 across and 100 to 150 up.
    EXPECT_EQ(HitsAt({1025, 125}), Names{});
    // The group keeps its alpha of 0.25 and its block on raycasts, but neither may count while it
    // is disabled.
    outer->set_enabled(false);
    Frame();
    EXPECT_EQ(Alpha(badge), 1.0f);
    EXPECT_EQ(HitsAt({1025, 125}), (Names{"Badge"}));
}

namespace {

// Price tags held by shelves (plain objects), each tag a world-space canvas
// with a background and a price: what an unchanged tag draws is kept from
// frame to frame, and the draw list is always what a fresh build gives.
class KeptDrawsTest : public UnchangedTreeTest {
protected:
    // The shelf is the top of each tag's tree, so destroying it takes the canvas, the price and
    // the background along.
    struct ShelfTag {
        GameObject* shelf;
        Tag tag;
        Image* back;
    };
    ShelfTag MakeShelfTag(int i) {
        ShelfTag s;
        s.shelf = GameObject::Create("Shelf" + std::to_string(i));
        s.tag = MakeTag(i);
        // The shelf is a plain object between the scene and the canvas. Moving it or putting a
        // group on it changes the tag from outside its own canvas.
        s.tag.canvas->transform().SetParent(&s.shelf->transform());
        GameObject* back = GameObject::Create("Back" + std::to_string(i), &s.tag.root->transform());
        RectTransform& br = EnsureRectTransform(*back);
        br.set_anchorMin({0, 0});
        br.set_anchorMax({1, 1});
        br.set_sizeDelta({0, 0});
        // The background is created after the price, so it has to be moved in front of it among
        // the siblings.
        back->transform().SetAsFirstSibling();
        s.back = back->AddComponent<Image>();
        // As a filled image its vertices follow the fill amount while its rectangle stays the
        // same. This gives the tests a change that shows only in the mesh.
        s.back->set_type(Image::Type::Filled);
        s.back->set_fillMethod(Image::FillMethod::Horizontal);
        return s;
    }

    // The first difference between two draw lists, or "".
    static std::string Difference(const UIDrawList& a, const UIDrawList& b) {
        // Counts are compared before contents at each level, because the loops use one index for
        // both lists.
        if (a.batches.size() != b.batches.size()) return "batch count";
        for (size_t bi = 0; bi < a.batches.size(); ++bi) {
            const UICanvasBatch &x = a.batches[bi], &y = b.batches[bi];
            const std::string at = " of batch " + std::to_string(bi);
            if (!(x.canvas == y.canvas) || x.renderMode != y.renderMode || x.sortingOrder != y.sortingOrder)
                return "canvas" + at;
            // The pose is held by the batch and not by its items, so a canvas that moved as a
            // whole differs here and nowhere below.
            if (x.canvasToWorld != y.canvasToWorld) return "canvas pose" + at;
            if (x.items.size() != y.items.size()) return "item count" + at;
            for (size_t i = 0; i < x.items.size(); ++i) {
                const UIDrawItem &p = x.items[i], &q = y.items[i];
                const std::string where = " of item " + std::to_string(i) + at;
                if (!(p.graphic == q.graphic) || p.kind != q.kind) return "graphic" + where;
                if (p.corners != q.corners || p.bounds != q.bounds) return "rectangle" + where;
                if (p.color != q.color || p.texture != q.texture || p.material != q.material) return "tint" + where;
                // The clip rectangle counts only for clipped items; in others a differing value
                // changes nothing that is drawn.
                if (p.clipped != q.clipped || (p.clipped && p.clipRect != q.clipRect)) return "clip" + where;
                if (p.hasGradient != q.hasGradient || p.gradient != q.gradient) return "gradient" + where;
                if (p.indices != q.indices || p.vertices.size() != q.vertices.size()) return "mesh" + where;
                for (size_t v = 0; v < p.vertices.size(); ++v)
                    if (p.vertices[v].position != q.vertices[v].position || p.vertices[v].uv != q.vertices[v].uv ||
                        p.vertices[v].color != q.vertices[v].color)
                        return "vertex" + where;
                if (p.runs.size() != q.runs.size()) return "run count" + where;
                for (size_t r = 0; r < p.runs.size(); ++r) {
                    const UITextRunDraw &m = p.runs[r], &n = q.runs[r];
                    if (m.text != n.text || m.origin != n.origin || m.fontSize != n.fontSize || m.color != n.color ||
                        m.bold != n.bold || m.italic != n.italic)
                        return "run" + where;
                }
            }
        }
        return "";
    }
    // The draw list of the frame against one built afresh from the same
    // state (metrics like the ones installed make every canvas build anew).
    static std::string DifferenceFromFreshBuild() {
        // Leaves the substitute metrics installed, so callers must reset them afterwards. It also
        // raises the count of built batches, so checks on that count have to come first.
        UISystem& ui = *UISystem::Get();
        // A copy, because BuildDrawList below replaces the list that is being compared.
        const UIDrawList kept = ui.drawList();
        const uint64_t built = ui.batchesBuilt();
        // A new object with the same numbers: it makes what was kept out of date without changing
        // a single position.
        Text::SetFontMetrics(std::make_shared<FixedAdvanceFontMetrics>());
        ui.BuildDrawList();
        // Makes sure that every batch was really built again. Otherwise the kept list would be
        // compared with itself and always match.
        if (ui.batchesBuilt() - built != ui.drawList().batches.size()) return "not built afresh";
        return Difference(kept, ui.drawList());
    }
    // The right edge of the mesh in the canvas's own units, which have their zero in the middle of
    // the tag. A full background reaches from -60 to 60, so one filled by half ends at 0.
    static float VertexRight(const Graphic* g) {
        const UIDrawItem* item = Drawn(g);
        if (!item || item->vertices.empty()) return -1.0f;
        float right = item->vertices[0].position.x;
        for (const UIVertex& v : item->vertices) right = std::max(right, v.position.x);
        return right;
    }
};

}  // namespace

TEST_F(KeptDrawsTest, EveryChangeToATagIsDrawnInItsFrameAndOnlyThatTagIsBuiltAgain) {
    struct Change {
        const char* what;
        std::function<void(ShelfTag&)> apply;
        // Separate from the change because a frame has to run between the two.
        std::function<void(const ShelfTag&)> check;
    };
    const std::vector<Change> changes = {
        {"the price changes", [](ShelfTag& s) { s.tag.price->set_text("$2.50"); },
         [](const ShelfTag& s) { EXPECT_EQ(Drawn(s.tag.price)->runs.front().text, "$2.50"); }},
        {"the background is re-coloured", [](ShelfTag& s) { s.back->set_color(Color::red); },
         [](const ShelfTag& s) { EXPECT_EQ(Drawn(s.back)->color, Color::red); }},
        {"the background fills half", [](ShelfTag& s) { s.back->set_fillAmount(0.5f); },
         [](const ShelfTag& s) { EXPECT_FLOAT_EQ(VertexRight(s.back), 0.0f); }},
        {"the price fades by its renderer", [](ShelfTag& s) { s.tag.price->canvasRenderer().SetAlpha(0.5f); },
         [](const ShelfTag& s) { EXPECT_FLOAT_EQ(Drawn(s.tag.price)->runs.front().color.a, 0.5f); }},
        {"the price gets a gradient",
         [](ShelfTag& s) { s.tag.price->SetGradient(Color::red, Color::red, Color::blue, Color::blue); },
         [](const ShelfTag& s) { EXPECT_TRUE(Drawn(s.tag.price)->hasGradient); }},
        {"the price is switched off", [](ShelfTag& s) { s.tag.price->gameObject().SetActive(false); },
         [](const ShelfTag& s) { EXPECT_EQ(Drawn(s.tag.price), nullptr); }},
        {"the background's component is disabled", [](ShelfTag& s) { s.back->set_enabled(false); },
         [](const ShelfTag& s) { EXPECT_EQ(Drawn(s.back), nullptr); }},
        {"the price moves in the tag",
         [](ShelfTag& s) {
             // Half of the tag's 120 units are left to the price, hence the drawn width of 60.
             s.tag.priceRect->set_anchorMax({0.5f, 1});
         },
         [](const ShelfTag& s) { EXPECT_FLOAT_EQ(Drawn(s.tag.price)->bounds.width, 60.0f); }},
        {"the shelf holding the tag moves",
         [](ShelfTag& s) {
             // Nothing inside the canvas changes, so the move can show only in the pose of the
             // batch.
             s.shelf->transform().set_position({0, 3, 0});
         },
         [](const ShelfTag& s) {
             const auto& batches = UISystem::Get()->drawList().batches;
             auto it = std::find_if(batches.begin(), batches.end(),
                                    [&](const UICanvasBatch& b) { return b.canvas == s.tag.canvas; });
             // Leaves just this lambda when it fails, which keeps the line below from reading past
             // the last batch.
             ASSERT_NE(it, batches.end());
             // Column 3 of the matrix holds the translation and element 1 is its y. For tag 5,
             // whose own y is 5 / 30 = 0, that is the shelf's 3.
             EXPECT_FLOAT_EQ(it->canvasToWorld[3][1], s.tag.canvas->transform().position().y);
         }},
        {"a group above the tag fades", [](ShelfTag& s) { s.shelf->AddComponent<CanvasGroup>()->set_alpha(0.25f); },
         [](const ShelfTag& s) { EXPECT_FLOAT_EQ(Drawn(s.back)->color.a, 0.25f); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Twenty tags, so that building one again is clearly told apart from building all of them.
        std::vector<ShelfTag> tags;
        for (int i = 0; i < 20; ++i) tags.push_back(MakeShelfTag(i));
        Frame();
        Frame();
        UISystem& ui = *UISystem::Get();
        const uint64_t built = ui.batchesBuilt();
        for (int f = 0; f < 3; ++f) Frame();
        // Three idle frames must use only what was kept.
        EXPECT_EQ(ui.batchesBuilt(), built) << "nothing changed: nothing built";

        c.apply(tags[5]);
        Frame();
        c.check(tags[5]);
        // Adding the group changed the components, so every tree is collected
        // anew; a changed value alone builds only its tag.
        if (std::string(c.what) != "a group above the tag fades") EXPECT_EQ(ui.batchesBuilt(), built + 1);
        // The check above looks at one value; this one finds anything else in the list that went
        // out of date, also in the other tags.
        EXPECT_EQ(DifferenceFromFreshBuild(), "");
        Text::SetFontMetrics(nullptr);
        // Removes all twenty tags so that the next change starts with an empty scene and names
        // that are free again.
        for (ShelfTag& s : tags) Destroy(s.shelf);
        Frame();
    }
}

TEST_F(KeptDrawsTest, ATagSwitchedOffAndOnOrRecolouredBackIsDrawnAsItIsInEachFrame) {
    std::vector<ShelfTag> tags;
    for (int i = 0; i < 5; ++i) tags.push_back(MakeShelfTag(i));
    // The vector is complete by now; growing it later would leave this reference dangling.
    ShelfTag& s = tags[2];
    // Added before the tree settles, so the steps below change only the group's values and never
    // the set of components.
    auto* group = s.shelf->AddComponent<CanvasGroup>();
    // A room holding the shelf, with a canvas that is off.
    GameObject* room = GameObject::Create("Room");
    // Puts a canvas above the tag's own. While it is disabled the tag is a canvas by itself, and
    // when enabled it takes the tag in.
    s.shelf->transform().SetParent(&room->transform());
    auto* outer = room->AddComponent<Canvas>();
    outer->set_renderMode(RenderMode::WorldSpace);
    outer->set_enabled(false);
    Frame();
    Frame();
    struct Step {
        const char* what;
        std::function<void()> apply;
        std::function<void()> check;
    };
    // The steps run in this order on one tag, each from the state left by the last. Most come in
    // pairs, away and back, since something kept from before the first half could wrongly return
    // in the second.
    const std::vector<Step> steps = {
        {"canvas off", [&] { s.tag.canvas->set_enabled(false); }, [&] { EXPECT_EQ(Drawn(s.back), nullptr); }},
        {"canvas on again", [&] { s.tag.canvas->set_enabled(true); }, [&] { EXPECT_NE(Drawn(s.back), nullptr); }},
        {"shelf off", [&] { s.shelf->SetActive(false); }, [&] { EXPECT_EQ(Drawn(s.tag.price), nullptr); }},
        {"shelf on again", [&] { s.shelf->SetActive(true); }, [&] { EXPECT_NE(Drawn(s.tag.price), nullptr); }},
        {"red", [&] { s.back->set_color(Color::red); }, [&] { EXPECT_EQ(Drawn(s.back)->color, Color::red); }},
        {"white again", [&] { s.back->set_color(Color::white); },
         [&] { EXPECT_EQ(Drawn(s.back)->color, Color::white); }},
        {"group gone", [&] { group->set_alpha(0.0f); }, [&] { EXPECT_EQ(Drawn(s.back), nullptr); }},
        {"group back", [&] { group->set_alpha(1.0f); }, [&] { EXPECT_NE(Drawn(s.back), nullptr); }},
        {"group disabled while faded",
         [&] {
             group->set_alpha(0.5f);
             // Draws the faded state once, so that disabling the group has to undo something that
             // was kept. The alpha stays at 0.5 in the group and no longer counts.
             Frame();
             group->set_enabled(false);
         },
         [&] { EXPECT_FLOAT_EQ(Drawn(s.back)->color.a, 1.0f); }},
        {"renderer hidden", [&] { s.back->canvasRenderer().SetAlpha(0.0f); },
         [&] { EXPECT_EQ(Drawn(s.back), nullptr); }},
        {"renderer shown", [&] { s.back->canvasRenderer().SetAlpha(1.0f); },
         [&] { EXPECT_NE(Drawn(s.back), nullptr); }},
        // While the room's canvas is on, the tag is part of it: re-coloured
        // then, the tag shows the colour once it is a canvas of its own again.
        {"recoloured while the room's canvas is on",
         [&] {
             // The room's canvas goes on and off with no frame in between, so no frame ever draws
             // the tag as part of it. The colour set meanwhile must still reach the tag's own
             // canvas.
             outer->set_enabled(true);
             s.back->set_color(Color::blue);
             outer->set_enabled(false);
         },
         [&] { EXPECT_EQ(Drawn(s.back)->color, Color::blue); }},
        {"recoloured in the room's canvas",
         [&] {
             outer->set_enabled(true);
             // Here a frame does run, so the tag is drawn as part of the room when its colour
             // changes. The step after this one hands it back, and its own canvas must show green
             // and not the blue it drew last.
             Frame();
             s.back->set_color(Color::green);
         },
         [&] { EXPECT_EQ(Drawn(s.back)->color, Color::green); }},
        {"the room's canvas off again", [&] { outer->set_enabled(false); },
         [&] { EXPECT_EQ(Drawn(s.back)->color, Color::green); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        Frame();
        step.check();
        // Catches what the step's own check doesn't look at, such as a batch that was left over or
        // is missing.
        EXPECT_EQ(DifferenceFromFreshBuild(), "");
        Text::SetFontMetrics(nullptr);
        // Draws once more with the usual metrics, so that the next step again starts from kept
        // drawings.
        Frame();
    }
}
