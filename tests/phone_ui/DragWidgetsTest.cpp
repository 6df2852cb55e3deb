// Drag, swipe and slider widgets driven by a scripted mouse: pager
// thresholds, its input delay and a pager that cannot page, the scroll
// panel's limits and direction, panel navigation, and slider values and
// labels (coinciding ends report 0).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "phone_ui/DragWidgets.h"
#include "phone_ui/SmallVisuals.h"
#include "player/InputManager.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Runs the widgets against scripted input in frames of 0.02 seconds. The mouse is placed and a
// frame run before any widget exists, so the jump to the start position cannot be taken for a
// drag.
class DragWidgetsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        in = &engine::ScriptedInput::Install();
        InputManager::EnsureInstance();
        in->MoveMouseTo({500.0f, 300.0f});
        Frame();
    }
    void Frame(int n = 1) { RunFrames(n, 0.02f); }

    // The pager's object stays inactive while its fields are filled in, so it is first enabled
    // with its content and page size in place. Each call points mover at the newest strip, so
    // check a pager's target before making another.
    SwipePager* MakePager(float pageHeight = 800.0f, int pageCount = 12) {
        GameObject* content = GameObject::Create("strip");
        mover = content->AddComponent<SmoothLocalMover>();
        GameObject* g = GameObject::Create("pager");
        g->SetActive(false);
        auto* pager = g->AddComponent<SwipePager>();
        pager->content = content;
        pager->pageHeight = pageHeight;
        pager->pageCount = pageCount;
        g->SetActive(true);
        // Ten frames are 0.2 seconds, twice the delay of a tenth.
        Frame(10);  // past the input delay
        return pager;
    }

    // Presses, moves the pointer by dy in steps and releases.
    void Drag(float dy) {
        in->PressMouseButton(0);
        Frame();
        for (int i = 0; i < 4; ++i) {
            in->MoveMouseBy({0.0f, dy / 4.0f});
            Frame();
        }
        in->ReleaseMouseButton(0);
        Frame();
    }

    engine::ScriptedInput* in = nullptr;
    SmoothLocalMover* mover = nullptr;
};

TEST_F(DragWidgetsTest, APagerDraggedPastATenthOfAPageSnapsToTheNextElseBack) {
    struct Case {
        float pointer;  // the content moves 1.5 times as far
        // The threshold is a tenth of 800, or 80. A pointer move of 67 shifts the content by 100.5
        // and turns the page; a move of 40 shifts it by 60 and springs back.
        int page;
        float snapY;
    } cases[] = {{67.0f, 1, 800.0f}, {40.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        SwipePager* pager = MakePager();
        Drag(c.pointer);
        EXPECT_EQ(pager->currentPage, c.page) << c.pointer;
        EXPECT_EQ(mover->target.y, c.snapY) << c.pointer;
        // Switched off so that it does not react to the drag meant for the next case's pager.
        pager->gameObject().SetActive(false);
    }
}

TEST_F(DragWidgetsTest, APagerIgnoresInputForATenthOfASecondAfterItIsEnabled) {
    SwipePager* pager = MakePager();
    // The delay from the first enabling is already over, so switching off and on again shows that
    // each enabling starts it anew.
    pager->gameObject().SetActive(false);
    pager->gameObject().SetActive(true);
    EXPECT_FALSE(pager->inputEnabled());
    in->PressMouseButton(0);
    Frame();
    EXPECT_FALSE(pager->dragging);
    in->ReleaseMouseButton(0);
    // With the frame of the press this makes 7 frames, or 0.14 seconds, which is past the delay.
    Frame(6);
    EXPECT_TRUE(pager->inputEnabled());
}

TEST_F(DragWidgetsTest, APagerWithoutPagesSaysSoAndDoesNotPage) {
    // One pager has no height and the other no pages. A drag of 300 would pass the threshold of a
    // normal pager many times over, yet neither may move.
    for (auto [height, count] : {std::pair{0.0f, 12}, std::pair{800.0f, 0}}) {
        SwipePager* pager = MakePager(height, count);
        Drag(300.0f);
        EXPECT_EQ(pager->currentPage, 0);
        EXPECT_EQ(pager->content->transform().localPosition().y, 0.0f);
        pager->gameObject().SetActive(false);
    }
    // One message for each of the two pagers, although each ran for many frames and was dragged.
    EXPECT_EQ(log().Count("cannot be paged"), 2);
}

TEST_F(DragWidgetsTest, AnInvertedScrollPanelMovesAgainstThePointerAndStaysWithinItsLimits) {
    GameObject* g = GameObject::Create("panel");
    auto* panel = g->AddComponent<DragScrollPanel>();
    panel->minY = 0.0f;
    panel->maxY = 150.0f;
    panel->SetInverted();
    Frame();
    in->PressMouseButton(0);
    // The press needs its own frame, so that the drag is measured from where the pointer went
    // down.
    Frame();
    in->MoveMouseBy({0.0f, -100.0f});  // pointer down: an inverted panel goes up
    Frame();
    // The content moves 0.4 of the pointer's way, so 100 down becomes 40 up. The next 1000 would
    // add 400 more and is held at the maximum of 150.
    EXPECT_NEAR(panel->target.y, 40.0f, 1e-3f);
    in->MoveMouseBy({0.0f, -1000.0f});
    Frame();
    EXPECT_EQ(panel->target.y, 150.0f);
    in->ReleaseMouseButton(0);
    // The target is set at once while the panel eases towards it; 100 frames give it 2 seconds to
    // arrive, hence the looser tolerance.
    Frame(100);
    EXPECT_NEAR(g->transform().localPosition().y, 150.0f, 0.1f);
    EXPECT_FALSE(panel->dragging);
}

TEST_F(DragWidgetsTest, BackClosesTheFirstOpenSubPanelOnlyAndThenThePopup) {
    GameObject* g = GameObject::Create("nav");
    GameObject* popupHolder = GameObject::Create("popup");
    GameObject* frame = GameObject::Create("frame", &popupHolder->transform());
    auto* popup = popupHolder->AddComponent<PopupFrameAnimator>();
    popup->frame = frame;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // Kept inactive until the popup and the sub-panels are listed, because the helper closes its
    // sub-panels when it is switched on. They are therefore opened only after that.
    g->SetActive(false);
    auto* nav = g->AddComponent<PanelNavigationHelper>();
    nav->popupFrame = popup;
    nav->subPanels = {a, b};
    g->SetActive(true);
    EXPECT_FALSE(a->activeSelf());  // sub-panels start closed
    a->SetActive(true);
    b->SetActive(true);
    frame->SetActive(true);
    // Each call closes a single thing: a first, by its place in the list, then b, and the popup's
    // frame only once no sub-panel is open.
    nav->Back();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    nav->Back();
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(frame->activeSelf());
    nav->Back();
    EXPECT_FALSE(frame->activeSelf());

    // Confirm clicks the first listed button that is shown, else the default.
    int clicked = 0, fallback = 0;
    auto* listed = GameObject::Create("listed")->AddComponent<engine::Button>();
    auto* fallbackButton = GameObject::Create("default")->AddComponent<engine::Button>();
    listed->onClick.AddListener([&] { ++clicked; });
    fallbackButton->onClick.AddListener([&] { ++fallback; });
    nav->buttons = {listed};
    nav->defaultButton = fallbackButton;
    nav->Confirm();
    // Hiding the listed button sends the second confirm to the default one. Both counts end at 1,
    // so no confirm clicked two buttons.
    listed->gameObject().SetActive(false);
    nav->Confirm();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(fallback, 1);
}

TEST_F(DragWidgetsTest, TheSliderReadsThePointerBetweenItsEndsAndLabelsTheValue) {
    GameObject* g = GameObject::Create("slider");
    auto* slider = g->AddComponent<ValueDragSlider>();
    auto* label = GameObject::Create("label")->AddComponent<engine::Text>();
    GameObject* handle = GameObject::Create("handle");
    GameObject* left = GameObject::Create("left");
    GameObject* right = GameObject::Create("right");
    left->transform().set_position({100.0f, 0.0f, 0.0f});
    right->transform().set_position({300.0f, 0.0f, 0.0f});
    handle->transform().set_position({0.0f, 40.0f, 0.0f});
    slider->valueLabel = label;
    slider->handle = &handle->transform();
    slider->leftEnd = &left->transform();
    slider->rightEnd = &right->transform();
    float reported = -1.0f;
    slider->valueChanged.AddListener([&](float v) { reported = v; });

    // The value is (x - 100) / 200 held between 0 and 1, and the label shows it times 255: x = 150
    // gives 0.25 and 63.75. The x positions 50 and 400 lie beyond the ends and give 0 and 1.
    struct Case {
        float pointerX;
        float decimals;
        float value;
        const char* text;
    } cases[] = {{50.0f, 0.0f, 0.0f, "0"},
                 {200.0f, 1.0f, 0.5f, "127.5"},
                 {400.0f, 0.0f, 1.0f, "255"},
                 {150.0f, 2.0f, 0.25f, "63.75"}};
    for (const Case& c : cases) {
        in->MoveMouseTo({c.pointerX, 10.0f});
        // The slider reads the pointer through the input, so a frame must pass between the move
        // and the drag call.
        Frame();
        slider->decimals = c.decimals;
        slider->OnDragHandle(0);
        EXPECT_FLOAT_EQ(slider->value, c.value) << c.pointerX;
        EXPECT_FLOAT_EQ(reported, c.value);
        EXPECT_EQ(label->text(), c.text) << c.pointerX;
        // The handle follows in x only; it keeps its own height of 40 while the pointer is at 10.
        EXPECT_EQ(handle->transform().position().y, 40.0f);
    }
    // SetValue places the handle without reporting, and keeps the value unclamped.
    reported = -1.0f;
    slider->decimals = 0.0f;
    slider->SetValue(1.5f);
    // The handle stops at the right end even though the stored value lies beyond it.
    EXPECT_EQ(handle->transform().position().x, 300.0f);
    EXPECT_EQ(reported, -1.0f);
    EXPECT_EQ(slider->value, 1.5f);

    // Ends at one x: no range to read, the value is 0.
    right->transform().set_position({100.0f, 0.0f, 0.0f});
    slider->OnPressHandle(0);
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_EQ(label->text(), "0");
}

}  // namespace
