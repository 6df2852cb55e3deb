// The pointer's raycast keeps what an unchanged canvas gave for an unchanged
// ray, and every change to what can be hit shows in the very next raycast:
// an element that appears, moves, is switched off or stops being a target,
// a parent that moves, a group, a raycaster, the sorting, the camera and the
// pointer itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::testing;

namespace {

using Names = std::vector<std::string>;

// A camera at the origin looking at two world-space boards straight ahead:
// "Board" (held by a plain "Stand", 10 m away) with a row holding a "Pay"
// image under a "Label" text, and "Wall" on a larger board behind it. The
// screen canvas has a "Panel" near its lower-left corner.
class KeptRaycastTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        eye = GameObject::Create("Eye");
        eye->set_tag("MainCamera");
        camera = eye->AddComponent<Camera>();
        stand = GameObject::Create("Stand");
        board = MakeWorldCanvas("Board", &stand->transform(), 10.0f, 0.01f);
        row = &EnsureRectTransform(*MakeElement("Row", board, 0, 0, 400, 300));
        pay = MakeImage("Pay", row, 150, 100, 100, 100);
        label = MakeElement("Label", row, 150, 100, 100, 100)->AddComponent<Text>();
        label->set_text("$1.00");
        back = MakeWorldCanvas("Back", nullptr, 20.0f, 0.02f);
        MakeImage("Wall", back, 0, 0, 400, 300);
        MakeImage("Panel", canvas, 100, 100, 200, 200);
        Frame();
        Frame();
    }

    Canvas* MakeWorldCanvas(const std::string& name, Transform* parent, float z, float scale) {
        auto* g = GameObject::Create(name, parent);
        auto* c = g->AddComponent<Canvas>();
        c->set_renderMode(RenderMode::WorldSpace);
        c->rectTransform().set_sizeDelta({400, 300});
        g->transform().set_position({0, 0, z});
        g->transform().set_localScale(Vector3(scale));
        return c;
    }

    static Names HitsAt(Vector2 p) {
        Names out;
        for (const RaycastResult& r : UISystem::Get()->Raycast(p)) out.push_back(r.gameObject->name());
        return out;
    }
    static Vector2 Centre() { return UISystem::ScreenSize() * 0.5f; }

    GameObject *eye = nullptr, *stand = nullptr;
    Camera* camera = nullptr;
    Canvas *board = nullptr, *back = nullptr;
    RectTransform* row = nullptr;
    Image* pay = nullptr;
    Text* label = nullptr;
};

}  // namespace

TEST_F(KeptRaycastTest, EveryChangeToWhatCanBeHitShowsInTheNextRaycast) {
    const Vector2 corner(150, 150);
    const Names atCentre{"Wall", "Label", "Pay"};
    ASSERT_EQ(HitsAt(Centre()), atCentre);
    ASSERT_EQ(HitsAt(corner), (Names{"Panel"}));

    Image* sticker = nullptr;
    struct Change {
        const char* what;
        bool atCorner;  // asked at the corner (the screen canvas), else at the centre
        std::function<void()> apply, undo;
        Names hits;  // after apply; after undo the hits are as before it
    } changes[] = {
        {"the label shows a new price", false, [&] { label->set_text("$2.50"); }, [&] { label->set_text("$1.00"); },
         atCentre},
        {"an element appears on the board", false, [&] { sticker = MakeImage("Sticker", row, 180, 130, 40, 40); },
         [&] { sticker->gameObject().SetActive(false); }, Names{"Wall", "Sticker", "Label", "Pay"}},
        {"pay moves aside", false,
         [&] {
             pay->rectTransform().set_anchoredPosition({0, 0});
         },
         [&] {
             pay->rectTransform().set_anchoredPosition({150, 100});
         },
         Names{"Wall", "Label"}},
        {"pay shrinks off the centre", false,
         [&] {
             pay->rectTransform().set_sizeDelta({20, 20});
         },
         [&] {
             pay->rectTransform().set_sizeDelta({100, 100});
         },
         Names{"Wall", "Label"}},
        {"pay is switched off", false, [&] { pay->set_enabled(false); }, [&] { pay->set_enabled(true); },
         Names{"Wall", "Label"}},
        {"pay's object is deactivated", false, [&] { pay->gameObject().SetActive(false); },
         [&] { pay->gameObject().SetActive(true); }, Names{"Wall", "Label"}},
        {"pay stops being a target", false, [&] { pay->set_raycastTarget(false); },
         [&] { pay->set_raycastTarget(true); }, Names{"Wall", "Label"}},
        {"the row holding pay moves", false,
         [&] {
             row->set_anchoredPosition({-300, 0});
         },
         [&] {
             row->set_anchoredPosition({0, 0});
         },
         Names{"Wall"}},
        {"the stand holding the board moves", false,
         [&] {
             stand->transform().set_position({0, 2, 0});
         },
         [&] {
             stand->transform().set_position({0, 0, 0});
         },
         Names{"Wall"}},
        {"the stand turns the board about the camera", false, [&] { stand->transform().set_rotation(Euler(0, 90, 0)); },
         [&] { stand->transform().set_rotation(Quaternion(1, 0, 0, 0)); }, Names{"Wall"}},
        {"a group on the row stops blocking", false,
         [&] { row->gameObject().AddComponent<CanvasGroup>()->set_blocksRaycasts(false); },
         [&] { row->gameObject().GetComponent<CanvasGroup>()->set_blocksRaycasts(true); }, Names{"Wall"}},
        {"a group on the stand stops blocking", false,
         [&] { stand->AddComponent<CanvasGroup>()->set_blocksRaycasts(false); },
         [&] { stand->GetComponent<CanvasGroup>()->set_blocksRaycasts(true); }, Names{"Wall"}},
        {"the board's raycaster is switched off", false,
         [&] { board->gameObject().AddComponent<GraphicRaycaster>()->set_enabled(false); },
         [&] { board->gameObject().GetComponent<GraphicRaycaster>()->set_enabled(true); }, Names{"Wall"}},
        {"the back board sorts below the board", false, [&] { back->set_sortingOrder(-1); },
         [&] { back->set_sortingOrder(0); }, Names{"Label", "Pay", "Wall"}},
        {"the camera turns away", false, [&] { eye->transform().set_rotation(Euler(0, 90, 0)); },
         [&] { eye->transform().set_rotation(Quaternion(1, 0, 0, 0)); }, Names{}},
        {"the camera steps aside", false,
         [&] {
             eye->transform().set_position({3, 0, 0});
         },
         [&] {
             eye->transform().set_position({0, 0, 0});
         },
         Names{"Wall"}},
        {"another camera takes over the board", false,
         [&] {
             auto* other = GameObject::Create("Other")->AddComponent<Camera>();
             other->transform().set_position({0, 5, 0});
             board->set_worldCamera(other);
         },
         [&] { board->set_worldCamera(nullptr); }, Names{"Wall"}},
        {"the panel moves off the corner", true,
         [&] {
             canvas->transform().GetChild(0)->GetComponent<RectTransform>()->set_anchoredPosition({400, 400});
         },
         [&] {
             canvas->transform().GetChild(0)->GetComponent<RectTransform>()->set_anchoredPosition({100, 100});
         },
         Names{}},
        {"the screen canvas scales up", true, [&] { canvas->set_scaleFactor(0.5f); },
         [&] { canvas->set_scaleFactor(1.0f); }, Names{}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const Vector2 at = change.atCorner ? corner : Centre();
        const Names before = HitsAt(at);
        change.apply();
        EXPECT_EQ(HitsAt(at), change.hits) << "in the raycast after the change";
        Frame();
        EXPECT_EQ(HitsAt(at), change.hits) << "a frame later";
        change.undo();
        EXPECT_EQ(HitsAt(at), before) << "after it was undone";
        Frame();
    }
}

TEST_F(KeptRaycastTest, AMovedPointerIsHitWhereItIsNow) {
    // Each point asked twice in turn, so what one point gave is never
    // given for another.
    const struct {
        Vector2 at;
        Names hits;
    } points[] = {
        {Centre(), Names{"Wall", "Label", "Pay"}}, {Centre() + Vector2(100, 0), Names{"Wall"}},
        {Vector2(150, 150), Names{"Panel"}},       {Vector2(10, 10), Names{}},
        {Centre(), Names{"Wall", "Label", "Pay"}},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(::testing::Message() << p.at.x << ", " << p.at.y);
        EXPECT_EQ(HitsAt(p.at), p.hits);
        EXPECT_EQ(HitsAt(p.at), p.hits);
    }
    // Through the event system, with the board on top: the pointer's enter
    // and exit follow it.
    back->set_sortingOrder(-1);
    Record(label);
    in->MoveMouseTo(Centre() + Vector2(100, 0));
    Frame();
    EXPECT_EQ(Take(), Events{});
    in->MoveMouseTo(Centre());
    Frame();
    EXPECT_EQ(Take(), (Events{"Label:enter"}));
    row->set_anchoredPosition({-300, 0});
    Frame();
    EXPECT_EQ(Take(), (Events{"Label:exit"}));
}
