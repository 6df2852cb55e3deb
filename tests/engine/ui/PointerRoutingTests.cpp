// Which object gets pointer events, and in which order.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Drives simulated mouse and touch input through the UI event system and checks which object
// receives each event, and in what order. Input calls on the fixture queue up moves and presses,
// Frame() has them processed, and Click() and Tap() bundle whole gestures. Buttons count their
// clicks, while recorders and the two small handler classes below append to the shared event
// trail, which Take() reads and empties. A test therefore calls Take() before the step it cares
// about, to drop the hover and press events that led up to it.
TEST_F(UITest, TopmostRaycastTargetGetsTheClick) {
    int under = 0, over = 0;
    MakeButton("Under", canvas, 100, 100, 200, 200, &under);
    MakeButton("Over", canvas, 150, 150, 200, 200, &over);  // later sibling: on top
    Click({200, 200});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Click({120, 120});  // only the lower one is there
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(UITest, ChildIsAboveItsParentAndHigherSortingOrderAboveAll) {
    int parent = 0, child = 0, popup = 0;
    Button* p = MakeButton("Parent", canvas, 0, 0, 400, 400, &parent);
    // The child covers 50 to 150 on both axes, so (100, 100) lies on both buttons, and later also
    // on the popup.
    MakeButton("Child", p, 50, 50, 100, 100, &child);
    Click({100, 100});
    EXPECT_EQ(child, 1);
    EXPECT_EQ(parent, 0);

    // A canvas created earlier but sorted higher covers this one.
    Canvas* top = MakeCanvas("Popups", 5);
    MakeButton("Popup", top, 0, 0, 300, 300, &popup);
    top->set_sortingOrder(5);
    // Raises the fixture's canvas above the popups at run time. Sorting order is compared between
    // whole canvases, before the order of elements inside them counts.
    canvas->set_sortingOrder(10);
    Click({100, 100});
    EXPECT_EQ(child, 2) << "sortingOrder 10 is above 5";
    canvas->set_sortingOrder(0);
    Click({100, 100});
    EXPECT_EQ(popup, 1);
}

TEST_F(UITest, EventGoesToTheNearestHandlerUpThePath) {
    int clicks = 0;
    Button* b = MakeButton("Button", canvas, 0, 0, 300, 100, &clicks);
    // The label is the topmost hit at (50, 50). Since it handles no click, the event climbs to its
    // parent, which is how a button with a caption stays clickable all over.
    MakeImage("Label", b, 10, 10, 100, 50);  // covers part of the button, no handler itself
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, GroupNotBlockingRaycastsLetsPointersThrough) {
    int below = 0, above = 0;
    MakeButton("Below", canvas, 0, 0, 400, 400, &below);
    Button* overlay = MakeButton("Overlay", canvas, 0, 0, 400, 400, &above);
    auto* group = overlay->gameObject().AddComponent<CanvasGroup>();
    // The group takes Overlay out of hit testing altogether, so the pointer reaches what is drawn
    // underneath.
    group->set_blocksRaycasts(false);
    Click({100, 100});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
    group->set_blocksRaycasts(true);
    Click({100, 100});
    EXPECT_EQ(above, 1);
}

TEST_F(UITest, NonInteractableGroupCatchesPointersButDisablesItsButtons) {
    int below = 0, inside = 0;
    MakeButton("Below", canvas, 0, 0, 400, 400, &below);
    auto* panel = MakeImage("Panel", canvas, 0, 0, 400, 400);
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    // Interactable and blocksRaycasts are separate switches. With the first one off, the button
    // inside refuses the click, yet it still stops the pointer from reaching Below.
    group->set_interactable(false);
    Button* b = MakeButton("Inside", panel, 0, 0, 200, 200, &inside);
    Click({100, 100});
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(below, 0) << "the group still blocks";
    EXPECT_FALSE(b->IsInteractable());
    // The button's state follows a group on its parent, although nothing was set on the button
    // itself.
    EXPECT_EQ(b->currentState(), SelectionState::Disabled);
    group->set_interactable(true);
    Click({100, 100});
    EXPECT_EQ(inside, 1);
}

TEST_F(UITest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    auto* outer = MakeImage("Outer", canvas, 0, 0, 400, 400);
    auto* g1 = outer->gameObject().AddComponent<CanvasGroup>();
    g1->set_alpha(0.5f);
    auto* inner = MakeImage("Inner", outer, 0, 0, 100, 100);
    auto* g2 = inner->gameObject().AddComponent<CanvasGroup>();
    g2->set_alpha(0.4f);
    auto* leaf = MakeImage("Leaf", inner, 0, 0, 50, 50);
    // The leaf's own colour alpha is a third factor. It is not part of what the groups evaluate to
    // and comes in when the item is drawn.
    leaf->set_color(Color(1, 1, 1, 0.5f));

    struct Row {
        bool outerInteractable, innerIgnoresParents;
        float alpha;
        bool interactable;
    };
    // Alpha is 0.5 * 0.4 = 0.2 while the inner group heeds the outer one, and 0.4 when it ignores
    // its parents. Ignoring them also shields the leaf from the outer interactable flag, as the
    // third row shows.
    const Row rows[] = {{true, false, 0.2f, true}, {false, false, 0.2f, false}, {false, true, 0.4f, true}};
    for (const Row& r : rows) {
        g1->set_interactable(r.outerInteractable);
        g2->set_ignoreParentGroups(r.innerIgnoresParents);
        // The leaf has no group of its own, so the evaluation collects the groups found on its
        // ancestors. It is read before Frame() and needs no draw pass.
        const auto s = CanvasGroup::Evaluate(leaf->gameObject());
        EXPECT_NEAR(s.alpha, r.alpha, 1e-6f);
        EXPECT_EQ(s.interactable, r.interactable);
        // The draw list has to be rebuilt before its items show the new group settings. Expected
        // there are 0.5 * 0.2 = 0.1 and 0.5 * 0.4 = 0.2.
        Frame();
        const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(leaf);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->color.a, 0.5f * r.alpha, 1e-6f);
        EXPECT_NEAR(item->vertices[0].color.a, 0.5f * r.alpha, 1e-6f);
    }
    g1->set_alpha(0.0f);
    // The last row left the inner group ignoring its parents. Unless that is undone, the outer
    // alpha of 0 would never reach the leaf.
    g2->set_ignoreParentGroups(false);
    Frame();
    EXPECT_EQ(UISystem::Get()->drawList().ItemOf(leaf), nullptr) << "invisible items are left out";
}

TEST_F(UITest, ClickNeedsDownAndUpOnTheSameTarget) {
    auto* a = Record(MakeButton("A", canvas, 0, 0, 100, 100));
    auto* b = Record(MakeButton("B", canvas, 200, 0, 100, 100));
    (void)a;
    (void)b;
    in->MoveMouseTo({50, 50});
    Frame();
    // Drops A's enter event, so the trail begins with the press.
    Take();
    in->PressMouseButton(0);
    Frame();
    in->MoveMouseTo({250, 50});  // a jump: no frame in between
    in->ReleaseMouseButton(0);
    Frame();
    // The release goes to A, which took the press, before hovering moves on to B. B saw no press,
    // so neither of them gets a click. No drag begins either, although the jump is far past the
    // threshold.
    EXPECT_EQ(Take(), (Events{"A:down", "A:up", "A:exit", "B:enter"}));
    Click({250, 50});
    EXPECT_EQ(Take(), (Events{"B:down", "B:up", "B:click"}));
}

TEST_F(UITest, EnterAndExitFollowTheHierarchy) {
    auto* parent = MakeImage("Parent", canvas, 0, 0, 400, 400);
    Record(parent);
    auto* child = MakeImage("Child", parent, 0, 0, 100, 100);
    Record(child);
    auto* other = MakeImage("Other", canvas, 500, 0, 100, 100);
    Record(other);
    in->MoveMouseTo({50, 50});
    Frame();
    // Entering a child enters its ancestors as well, innermost first.
    EXPECT_EQ(Take(), (Events{"Child:enter", "Parent:enter"}));
    in->MoveMouseTo({300, 300});
    Frame();
    EXPECT_EQ(Take(), (Events{"Child:exit"})) << "still inside the parent";
    in->MoveMouseTo({550, 50});
    Frame();
    // Exits of the old object come before enters of the new one.
    EXPECT_EQ(Take(), (Events{"Parent:exit", "Other:enter"}));
    // A spot with nothing under it still has to end the hover.
    in->MoveMouseTo({1500, 1000});
    Frame();
    EXPECT_EQ(Take(), (Events{"Other:exit"}));
}

TEST_F(UITest, DragStartsPastTheThresholdAndCancelsTheClick) {
    auto* panel = MakeImage("Panel", canvas, 0, 0, 500, 500);
    Record(panel);
    in->MoveMouseTo({100, 100});
    Frame();
    in->PressMouseButton(0);
    Frame();
    Take();
    in->MoveMouseTo({106, 104});  // 7.2 px: below the 10 px threshold
    Frame();
    EXPECT_EQ(Take(), Events{});
    // Distance is measured from the press point, not from the last frame: this step alone is just
    // 4.5 px. The frame that crosses the threshold delivers both the begin and the first drag
    // event.
    in->MoveMouseTo({108, 108});  // 11.3 px from the press point
    Frame();
    EXPECT_EQ(Take(), (Events{"Panel:beginDrag", "Panel:drag"}));
    in->MoveMouseTo({130, 108});
    Frame();
    EXPECT_EQ(Take(), (Events{"Panel:drag"}));
    // The delta is the motion since the previous frame, 130 - 108 = 22, not the 30 since the
    // press.
    EXPECT_EQ(panel->GetComponent<EventRecorder>()->lastDelta, Vector2(22, 0));
    Frame();
    EXPECT_EQ(Take(), Events{}) << "no motion, no drag event";
    in->ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(Take(), (Events{"Panel:up", "Panel:endDrag"})) << "no click after a drag";
}

// Only handles drags (a scrolling list, say).
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ENGINE_COMPONENT(DragOnly)
    explicit DragOnly(Events* trail) : trail_(trail) {}
    // The trail entry has a fixed prefix rather than the object's name, so it fits a test whose
    // object is called "List".
    void OnBeginDrag(PointerEventData&) override { trail_->push_back("List:beginDrag"); }
    void OnDrag(PointerEventData&) override { trail_->push_back("List:drag"); }
    void OnEndDrag(PointerEventData&) override { trail_->push_back("List:endDrag"); }

private:
    // Borrowed from the fixture, never freed here. It must outlive the component.
    Events* trail_;
};

// Put beside a Button to make visible when that object loses the press. It handles nothing else,
// so the button keeps its clicks and the list keeps its drags.
class UpOnly : public Component, public IPointerUpHandler {
public:
    ENGINE_COMPONENT(UpOnly)
    explicit UpOnly(Events* trail) : trail_(trail) {}
    void OnPointerUp(PointerEventData&) override { trail_->push_back("Row:up"); }

private:
    Events* trail_;
};

TEST_F(UITest, DraggingAParentTakesThePressFromAButtonInside) {
    auto* list = MakeImage("List", canvas, 0, 0, 500, 500);
    list->gameObject().AddComponent<DragOnly>(&trail);
    int clicks = 0;
    Button* row = MakeButton("Row", list, 0, 0, 500, 100, &clicks);
    row->gameObject().AddComponent<UpOnly>(&trail);
    // Position and press arrive in the same frame, so the press has to be tested against the new
    // position.
    in->MoveMouseTo({100, 50});
    in->PressMouseButton(0);
    Frame();
    Take();
    in->MoveMouseTo({100, 80});
    Frame();
    // Once the list begins to drag, the row is sent its pointer-up early, before the first drag
    // event. The button is thus released while the finger is still down and doesn't stay pressed
    // during scrolling.
    EXPECT_EQ(Take(), (Events{"List:beginDrag", "Row:up", "List:drag"}));
    in->ReleaseMouseButton(0);
    Frame();
    // The row has had its up event already and must not get a second one. There is no click
    // either, even though the pointer is still over the row at (100, 80).
    EXPECT_EQ(Take(), (Events{"List:endDrag"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, DragThresholdIsConfigurable) {
    auto* panel = MakeImage("Panel", canvas, 0, 0, 500, 500);
    Record(panel);
    // Set before the press. A move of 20 px, which would start a drag with the default threshold
    // of 10, now does nothing, while 31 px does.
    events->set_pixelDragThreshold(30);
    in->MoveMouseTo({100, 100});
    in->PressMouseButton(0);
    Frame();
    Take();
    in->MoveMouseTo({120, 100});
    Frame();
    EXPECT_EQ(Take(), Events{});
    in->MoveMouseTo({131, 100});
    Frame();
    EXPECT_EQ(Take(), (Events{"Panel:beginDrag", "Panel:drag"}));
}

TEST_F(UITest, TouchesArePointersOfTheirOwn) {
    int a = 0, b = 0;
    MakeButton("A", canvas, 0, 0, 100, 100, &a);
    MakeButton("B", canvas, 200, 0, 100, 100, &b);
    // Each finger has its own id, hover and press state. They lift in the opposite order to show
    // that ending one leaves the other's press alone.
    in->TouchBegin(0, {50, 50});
    in->TouchBegin(1, {250, 50});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    in->TouchEnd(1);
    Frame();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    in->TouchEnd(0);
    Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(events->GetPointerData(0), nullptr) << "a lifted finger's data is dropped";
}

TEST_F(UITest, FingerExitsWhenItLifts) {
    auto* img = MakeImage("Pad", canvas, 0, 0, 100, 100);
    Record(img);
    // A finger can't hover, so a complete tap runs from enter to exit. The exit comes last, after
    // the click.
    Tap(3, {50, 50});
    EXPECT_EQ(Take(), (Events{"Pad:enter", "Pad:down", "Pad:up", "Pad:click", "Pad:exit"}));
}

TEST_F(UITest, IsPointerOverGameObject) {
    auto* img = MakeImage("Img", canvas, 0, 0, 100, 100);
    in->MoveMouseTo({50, 50});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    in->MoveMouseTo({500, 500});
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // The image stays visible; it merely stops being a candidate for the pointer.
    img->set_raycastTarget(false);
    in->MoveMouseTo({50, 50});
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "only raycast targets count";
    img->set_raycastTarget(true);
    // A finger answers for the default pointer, in its release frame too.
    in->TouchBegin(0, {50, 50});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    in->TouchEnd(0);
    Frame();
    // The answer outlives the finger by one frame, so code that reacts to the release can still
    // ask whether it was over the UI. The pointer's data is already gone by then, as the touch
    // test above shows.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    // An id that no pointer has used is over nothing.
    EXPECT_FALSE(events->IsPointerOverGameObject(5));
}

TEST_F(UITest, ScrollGoesToTheNearestScrollHandler) {
    auto* list = MakeImage("List", canvas, 0, 0, 400, 400);
    auto* rec = Record(list);
    MakeImage("Row", list, 0, 0, 400, 50);
    in->MoveMouseTo({20, 20});
    in->Scroll(-2.0f);
    Frame();
    auto got = Take();
    // back() on an empty vector is undefined, so the test has to stop here if nothing arrived.
    ASSERT_FALSE(got.empty());
    // The move in the same frame logs an enter event first, which is why just the last entry is
    // compared. Row is on top but handles no scrolling, so its parent gets the event.
    EXPECT_EQ(got.back(), "List:scroll");
    EXPECT_EQ(rec->lastScroll, Vector2(0, -2));
}

TEST_F(UITest, MasksClipRaycastsOfWhatIsBelow) {
    int clicks = 0;
    auto* view = MakeImage("View", canvas, 0, 0, 200, 200);
    auto* mask = view->gameObject().AddComponent<RectMask2D>();
    // The row spans y 150 to 250 and the view ends at 200. A point at 220 is on the row but
    // clipped away, one at 180 is on both.
    MakeButton("Row", view, 0, 150, 200, 100, &clicks);  // sticks out above the view
    Click({100, 220});
    EXPECT_EQ(clicks, 0);
    Click({100, 180});
    EXPECT_EQ(clicks, 1);
    // With the mask off, the part that sticks out can be hit again.
    mask->set_enabled(false);
    Click({100, 220});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UITest, DisabledRaycasterTurnsACanvasOffForPointers) {
    int clicks = 0;
    MakeButton("B", canvas, 0, 0, 100, 100, &clicks);
    auto* raycaster = canvas->gameObject().AddComponent<GraphicRaycaster>();
    // The button itself is untouched; switching off the raycaster alone is enough to make the
    // canvas unreachable.
    raycaster->set_enabled(false);
    Click({50, 50});
    EXPECT_EQ(clicks, 0);
    raycaster->set_enabled(true);
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

// A world-space canvas is hit where it stands in the frame of the click:
// after a move, a turn or a new scale of it or of what holds it, and not
// where it stood before.
TEST_F(UITest, AMovedWorldCanvasIsHitWhereItStandsNow) {
    auto* camGo = GameObject::Create("Camera");
    camGo->set_tag("MainCamera");
    Camera* camera = camGo->AddComponent<Camera>();
    GameObject* stand = GameObject::Create("Stand");
    Canvas* world = MakeCanvas("Screen", 0);
    world->set_renderMode(RenderMode::WorldSpace);
    world->transform().SetParent(&stand->transform());
    world->rectTransform().set_sizeDelta({400, 300});
    world->transform().set_position({0, 0, 10});
    // At this scale the 400 x 300 canvas measures 4 x 3 world units and the button 1 x 1. The
    // button is centred on the canvas, so it starts out around the centre of the screen.
    world->transform().set_localScale({0.01f, 0.01f, 0.01f});
    int clicks = 0;
    Button* pay = MakeButton("Pay", world, 150, 100, 100, 100, &clicks);
    Frame();
    // Where the button's middle is on the screen now.
    auto onScreen = [&] {
        // Corners 0 and 2 are diagonal, so their average is the button's middle whatever way it is
        // turned.
        const auto corners = pay->GetComponent<RectTransform>()->GetWorldCorners();
        return Vector2(camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    };
    const Vector2 centre = UISystem::ScreenSize() * 0.5f;
    Click(centre);
    ASSERT_EQ(clicks, 1);

    // The steps build on each other: a change stays until a later step undoes it, so their order
    // matters. Moving aside by 2 units puts the button at 1.5 to 2.5, clear of the centre. The
    // last step leaves it 0.1 wide around 0.3, also clear of it.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool centreHits;  // the screen's centre still on the button
    } steps[] = {
        {"the canvas moved aside",
         [&] {
             world->transform().set_position({2, 0, 10});
         },
         false},
        {"moved back",
         [&] {
             world->transform().set_position({0, 0, 10});
         },
         true},
        {"what holds it moved aside",
         [&] {
             stand->transform().set_position({0, 1.5f, 0});
         },
         false},
        {"back",
         [&] {
             stand->transform().set_position({0, 0, 0});
         },
         true},
        {"it turned about its middle", [&] { world->transform().set_rotation(Euler(0, 0, 90)); }, true},
        {"it shrank to a tenth, off the middle",
         [&] {
             world->transform().set_localScale({0.001f, 0.001f, 0.001f});
             world->transform().set_position({0.3f, 0, 10});
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Frame();
        // Has to be computed after the change, as the lambda reads the corners at the time of the
        // call.
        const Vector2 hit = onScreen();
        const int before = clicks;
        Click(hit);
        EXPECT_EQ(clicks, before + 1) << "where the button is now";
        // Where the button still covers the centre, a click there would rightly count, so there is
        // no old spot to test.
        if (step.centreHits) continue;
        Click(centre);
        EXPECT_EQ(clicks, before + 1) << "where it was";
    }
}

// A canvas of its own sorting is passed by when its raycaster or its root's is
// switched off, and reached again at once when it is switched on.
TEST_F(UITest, EveryRaycasterSwitchIsSeenByTheNextClick) {
    int clicks = 0;
    auto* inner = MakeElement("Inner", canvas, 0, 0, 200, 200)->AddComponent<Canvas>();
    inner->set_overrideSorting(true);  // drawn and hit as a batch of its own
    MakeButton("B", inner, 0, 0, 100, 100, &clicks);
    GraphicRaycaster* innerCaster = inner->gameObject().AddComponent<GraphicRaycaster>();
    // Stays null until the fourth step adds the component. Later steps use the pointer, so they
    // can't be moved ahead of that one.
    GraphicRaycaster* rootCaster = nullptr;
    // A canvas with its own sorting is reached if neither its raycaster nor the root's is off.
    // Having none on the inner canvas doesn't block it, as the step that destroys it shows, but
    // the root's switch still applies then.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool reached;
    } steps[] = {
        {"as it is", [] {}, true},
        {"the inner raycaster off", [&] { innerCaster->set_enabled(false); }, false},
        {"on again", [&] { innerCaster->set_enabled(true); }, true},
        {"a raycaster added to the root, off",
         [&] {
             rootCaster = canvas->gameObject().AddComponent<GraphicRaycaster>();
             rootCaster->set_enabled(false);
         },
         false},
        {"the root's on", [&] { rootCaster->set_enabled(true); }, true},
        {"the inner one destroyed", [&] { Destroy(innerCaster); }, true},
        {"the root's off again", [&] { rootCaster->set_enabled(false); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The click follows directly, with no separate Frame() to let a remembered state catch up.
        step.change();
        const int before = clicks;
        Click({50, 50});
        EXPECT_EQ(clicks, before + (step.reached ? 1 : 0));
    }
}

TEST_F(UITest, PressElsewhereDeselects) {
    auto* b = MakeButton("B", canvas, 0, 0, 100, 100);
    Click({50, 50});
    EXPECT_EQ(events->currentSelectedGameObject(), &b->gameObject());
    // Nothing is at this point, and a press on nothing clears the selection instead of leaving it
    // on the button.
    Click({900, 900});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UITest, ExceptionInAClickListenerIsLoggedAndOthersRun) {
    int after = 0;
    Button* b = MakeButton("B", canvas, 0, 0, 100, 100);
    // Added first on purpose: listeners run in the order they were added, so the counter below
    // only moves if the exception doesn't end the round.
    b->onClick.AddListener([] { throw std::runtime_error("bad listener"); });
    b->onClick.AddListener([&] { ++after; });
    Click({50, 50});
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log().Contains("bad listener"));
}

TEST_F(UITest, HiddenOrInactiveElementsAreNotHit) {
    int clicks = 0;
    Button* b = MakeButton("B", canvas, 0, 0, 100, 100, &clicks);
    b->gameObject().SetActive(false);
    Click({50, 50});
    b->gameObject().SetActive(true);
    // The object is active again but its image is off. The button is hit through that image, so
    // without it there is nothing to click.
    b->GetComponent<Image>()->set_enabled(false);
    Click({50, 50});
    EXPECT_EQ(clicks, 0);
    b->GetComponent<Image>()->set_enabled(true);
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
