// The screen base on real widget trees: showing and hiding through the
// canvas group, the pop-in, child chains, initialisation from the load
// events, pointer routing through shown, hidden and nested screens, the
// raycast switch, and the widgets a screen fills from its state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/UIRaycastSwitch.h"
#include "core/UIScreen.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A screen that records what the base calls on it.
class RecordingScreen : public UIScreen {
    // The tests read the members below directly although there is no public: line, so the macro
    // has to leave the access public.
    ENGINE_COMPONENT(RecordingScreen)
    void Init() override {
        // Counted before the base runs. The base call must stay: it wires the close button, which
        // the tests click.
        ++inits;
        UIScreen::Init();
    }
    void OnChildClosed(UIScreen* childScreen) override {
        // Each call is kept in order, duplicates included, so comparing the whole list also
        // catches a parent that is told twice about the same child.
        closedChildren.push_back(childScreen);
        UIScreen::OnChildClosed(childScreen);
    }
    int inits = 0;
    std::vector<UIScreen*> closedChildren;
};

// The panel (600 x 400) sits in the middle of the 1920 x 1080 screen; its
// close button is at its top right.
constexpr Vector2 kCentre{960.0f, 540.0f};
// This is (1210, 690), with y growing upwards. The panel covers 660 to 1260 by 340 to 740, and the
// button, 80 on each side, lies wholly inside it.
constexpr Vector2 kCloseButton{960.0f + 250.0f, 540.0f + 150.0f};

class ScreenTest : public UITest {
protected:
    // Without a parent the screen goes directly under the canvas. SetActive(true) comes last, so
    // whatever the screen does on becoming active finds animGrp, closeBtn and shadeBlur already
    // set.
    RecordingScreen* MakeScreen(const std::string& name, Transform* parent = nullptr, bool shadeBlur = true) {
        ScreenFrame frame = BuildScreenFrame(name, parent ? parent : &canvas->transform(), 600.0f, 400.0f);
        auto* screen = frame.root->AddComponent<RecordingScreen>();
        screen->animGrp = frame.panel;
        screen->closeBtn = BuildButton("Close", frame.panel, "X", {250.0f, 150.0f}, {80.0f, 80.0f});
        screen->shadeBlur = shadeBlur;
        frame.root->SetActive(true);
        return screen;
    }
    // Opens and lets the pop-in finish.
    void OpenFully(UIScreen* screen) {
        screen->Open();
        // 0.4 s in steps of 0.02 s is 20 frames, a little more than the 0.3 s the pop-in takes.
        RunFor(0.4f, 0.02f);
    }
    static float Alpha(const UIScreen* screen) { return screen->grp->alpha(); }
    static bool Blocks(const UIScreen* screen) { return screen->grp->blocksRaycasts(); }
};

}  // namespace

TEST_F(ScreenTest, StartsHiddenAndOpensWithAPopInThatRunsWhilePaused) {
    RecordingScreen* screen = MakeScreen("Screen");
    ASSERT_NE(screen->grp.Get(), nullptr);
    Frame();
    EXPECT_FALSE(screen->IsShow());
    EXPECT_EQ(Alpha(screen), 0.0f);
    EXPECT_FALSE(Blocks(screen));

    // With the time scale at zero, a pop-in driven by scaled time would stay at scale 0 and fail
    // the checks below.
    Time::set_timeScale(0.0f);
    screen->Open();
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(Alpha(screen), 1.0f);
    EXPECT_TRUE(Blocks(screen));
    // Alpha and raycast blocking switch at once on opening; only the panel's scale is animated,
    // from 0 to 1.
    EXPECT_EQ(screen->animGrp->localScale().x, 0.0f);
    float largest = 0.0f;
    // The peak is kept because the final scale of 1 cannot show that the ease went past it on the
    // way.
    for (int i = 0; i < 20; ++i) {
        Frame();
        largest = std::max(largest, screen->animGrp->localScale().x);
    }
    EXPECT_GT(largest, 1.01f) << "the out-back ease overshoots";
    EXPECT_EQ(screen->animGrp->localScale(), Vector3(1.0f)) << "finished after 0.3 s of unscaled time";

    screen->Close();
    EXPECT_FALSE(screen->IsShow());
    EXPECT_EQ(Alpha(screen), 0.0f);
    EXPECT_FALSE(Blocks(screen));
}

TEST_F(ScreenTest, AScreenOpenedBeforeItsFirstFrameStaysOpen) {
    RecordingScreen* screen = MakeScreen("Screen");
    // Open comes before the frame in which the screen starts. The start must not apply the hidden
    // state over a screen that is already open.
    screen->Open();
    Frame();
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(Alpha(screen), 1.0f);
    EXPECT_TRUE(Blocks(screen));
}

TEST_F(ScreenTest, ToggleClosesAShownScreenOnlyWithShadeBlur) {
    for (bool shadeBlur : {true, false}) {
        RecordingScreen* screen = MakeScreen(shadeBlur ? "Closing" : "Reopening", nullptr, shadeBlur);
        Frame();
        screen->Toggle();
        EXPECT_TRUE(screen->IsShow());
        RunFor(0.4f, 0.02f);
        screen->Toggle();
        // With shadeBlur the second Toggle closes, so IsShow is false; without it the screen opens
        // again and IsShow stays true.
        EXPECT_EQ(screen->IsShow(), !shadeBlur) << "shadeBlur " << shadeBlur;
        if (!shadeBlur) {
            EXPECT_EQ(screen->animGrp->localScale().x, 0.0f) << "the pop-in starts over";
            RunFor(0.4f, 0.02f);
            EXPECT_EQ(screen->animGrp->localScale(), Vector3(1.0f));
        }
        screen->Close();
    }
}

TEST_F(ScreenTest, ChildChainsNotifyTheParentOnceAndCloseFromTheTop) {
    RecordingScreen* home = MakeScreen("Home");
    RecordingScreen* app = MakeScreen("App");
    RecordingScreen* popup = MakeScreen("Popup");
    Frame();
    home->Open();
    // OpenChild sets both links, the parent's subordinateView and the child's parentView. The
    // chain is now home, app, popup.
    home->OpenChild(app);
    app->OpenChild(popup);
    EXPECT_TRUE(app->IsShow());
    EXPECT_EQ(home->subordinateView.Get(), app);
    EXPECT_EQ(app->parentView.Get(), home);

    // The call starts at home but follows subordinateView down to popup. Closing popup tells app,
    // its direct parent, and clears the links on both sides; home hears nothing yet.
    home->CloseTopmost();  // the deepest shown screen only
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(app->IsShow());
    EXPECT_EQ(app->closedChildren, std::vector<UIScreen*>{popup});
    EXPECT_EQ(app->subordinateView.Get(), nullptr);
    EXPECT_EQ(popup->parentView.Get(), nullptr);

    // Only the current child counts.
    home->NotifyChildClosed(popup);
    EXPECT_TRUE(home->closedChildren.empty());

    app->CloseScreen();
    EXPECT_EQ(home->closedChildren, std::vector<UIScreen*>{app});
    home->Close();  // has no parent: nobody hears of it
    EXPECT_EQ(home->closedChildren.size(), 1u);
    EXPECT_EQ(app->closedChildren.size(), 1u);

    // Without a child the screen closes itself.
    home->Open();
    home->CloseTopmost();
    EXPECT_FALSE(home->IsShow());
    home->CloseTopmost();  // already closed: nothing happens
    EXPECT_FALSE(home->IsShow());
}

TEST_F(ScreenTest, ToggleOnAShownChildClosesItAndTellsTheParent) {
    RecordingScreen* home = MakeScreen("Home");
    RecordingScreen* app = MakeScreen("App");
    Frame();
    home->OpenChild(app);
    // Opening a child that is already shown acts as a toggle. app has shadeBlur on, the default of
    // MakeScreen, so it closes, and home is told exactly once.
    home->OpenChild(app);
    EXPECT_FALSE(app->IsShow());
    EXPECT_EQ(home->closedChildren, std::vector<UIScreen*>{app});
}

TEST_F(ScreenTest, ChildLoopDoesNotHangTheBackAction) {
    RecordingScreen* a = MakeScreen("A");
    RecordingScreen* b = MakeScreen("B");
    Frame();
    a->OpenChild(b);
    // Following subordinateView now goes a, b, a and so on without end. The walk has to stop at b,
    // the last screen before the chain repeats, and close that one.
    b->subordinateView = a;  // a broken chain that points back
    a->Open();
    a->CloseTopmost();
    EXPECT_FALSE(b->IsShow());
}

TEST_F(ScreenTest, InitialisesOnEveryGameLoadAndOnceWhenLoadingFinishes) {
    RecordingScreen* early = MakeScreen("Early");
    Frame();
    EventBus::Raise<GameLoadedEvent>();
    Frame();
    EventBus::Raise<GameLoadedEvent>();
    Frame();
    EXPECT_EQ(early->inits, 2);
    // Init runs again on each load, so it may add its listener only the first time; otherwise the
    // count would be 2 after the second load.
    EXPECT_EQ(early->closeBtn->onClick.listenerCount(), 1) << "the close button is wired the first time only";

    // Enabled after the game was loaded: the loading screen's end initialises it.
    RecordingScreen* late = MakeScreen("Late");
    Frame();
    EXPECT_FALSE(late->isInit);
    EventBus::Raise<LoadingFinishedEvent>();
    Frame();
    EXPECT_TRUE(late->isInit);
    EXPECT_EQ(late->inits, 1);
    EXPECT_EQ(early->inits, 2) << "already initialised";

    OpenFully(late);
    // early has its close button at the same place but is hidden, so the click reaches late. That
    // late closes shows that its single Init wired the button.
    Click(kCloseButton);
    EXPECT_FALSE(late->IsShow());

    // A disabled screen hears nothing.
    early->set_enabled(false);
    EventBus::Raise<GameLoadedEvent>();
    Frame();
    EXPECT_EQ(early->inits, 2);
}

TEST_F(ScreenTest, ShownScreensCatchPointersAndHiddenOnesLetThemThrough) {
    int below = 0;
    // Covers the whole canvas and is built before the screen, so it lies underneath and counts
    // each click that the screen lets through.
    MakeButton("Below", canvas, 0, 0, 1920, 1080, &below);
    RecordingScreen* screen = MakeScreen("Screen");
    // No load event is raised in this test, so Init is called by hand. Without it the close button
    // would have no listener and the screen would stay open.
    screen->Init();
    Frame();
    Click(kCentre);
    EXPECT_EQ(below, 1) << "a hidden screen lets the click through";

    OpenFully(screen);
    Click(kCentre);
    Click({50.0f, 50.0f});  // on the shade, outside the panel
    EXPECT_EQ(below, 1) << "the shown screen covers the button";
    Click(kCloseButton);  // the topmost target: the screen's own button
    EXPECT_FALSE(screen->IsShow());
    Click(kCentre);
    EXPECT_EQ(below, 2);
}

TEST_F(ScreenTest, NestedScreensMultiplyTheirAlphaAndFollowTheirParent) {
    RecordingScreen* outer = MakeScreen("Outer");
    // The inner screen hangs under the outer one's panel, which is centred, so both close buttons
    // lie at the same point.
    RecordingScreen* inner = MakeScreen("Inner", outer->animGrp.Get());
    inner->Init();
    Frame();
    OpenFully(outer);
    OpenFully(inner);
    auto* innerPanel = inner->animGrp->gameObject().GetComponent<Image>();
    Frame();
    const UIDrawItem* item = UISystem::Get()->drawList().ItemOf(innerPanel);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->color.a, 1.0f);

    outer->grp->set_alpha(0.5f);
    inner->grp->set_alpha(0.5f);
    Frame();
    // The item is looked up again after the frame, not reused, because the alphas reach the draw
    // list only when a frame has run. Both groups count: 0.5 * 0.5 = 0.25.
    item = UISystem::Get()->drawList().ItemOf(innerPanel);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->color.a, 0.25f);

    // Closing the outer screen hides the inner one too, although it still
    // counts as shown: nothing of it is drawn or clicked.
    outer->Close();
    Frame();
    EXPECT_TRUE(inner->IsShow());
    EXPECT_EQ(UISystem::Get()->drawList().ItemOf(innerPanel), nullptr);
    // The inner close button was wired by Init above, so a click that reached it would close the
    // inner screen. That it still counts as shown proves that the click did not get there.
    Click(kCloseButton);
    EXPECT_TRUE(inner->IsShow());
}

TEST_F(ScreenTest, RaycastSwitchTurnsEveryCollectedCanvasOffAndOn) {
    canvas->gameObject().AddComponent<GraphicRaycaster>();
    auto* uiSwitch = canvas->gameObject().AddComponent<UIRaycastSwitch>();
    Canvas* other = MakeCanvas("Other", 5);  // outside the UI root: on the designer list
    // Must be on the list before the first frame, because the switch collects its raycasters when
    // it starts.
    uiSwitch->extraRaycasters.emplace_back(other->gameObject().AddComponent<GraphicRaycaster>());
    int inRoot = 0, outside = 0;
    MakeButton("InRoot", canvas, 0, 0, 100, 100, &inRoot);
    MakeButton("Outside", other, 200, 0, 100, 100, &outside);
    Frame();  // the switch starts and collects

    UIRaycastSwitch::SetRaycastersEnabled(false);
    // The click at x 50 falls on the button in the UI root (0 to 100), the one at x 250 on the
    // button outside it (200 to 300). Both are tried while off and again while on, so a canvas
    // left out in either direction shows up.
    Click({50, 50});
    Click({250, 50});
    EXPECT_EQ(inRoot + outside, 0);
    UIRaycastSwitch::SetRaycastersEnabled(true);
    Click({50, 50});
    Click({250, 50});
    EXPECT_EQ(inRoot, 1);
    EXPECT_EQ(outside, 1);
}

namespace {

// A screen with a switch, a slider and a name field, filled from its state
// when it initialises (as a settings screen is).
class OptionsScreen : public UIScreen {
    ENGINE_COMPONENT(OptionsScreen)
    void Init() override {
        // Init may run many times, but the listeners are added on the first pass only, or one
        // change would be heard twice. The base call stays last because this check needs isInit as
        // it was before the pass.
        if (!isInit) {
            toggle->onValueChanged.AddListener(
                [this](bool v) { heard.push_back(std::string("toggle:") + (v ? "on" : "off")); });
            // The value is recorded as a whole percentage with the fraction cut off: 0.75 becomes
            // "slider:75".
            slider->onValueChanged.AddListener(
                [this](float v) { heard.push_back("slider:" + std::to_string(int(v * 100))); });
            field->onEndEdit.AddListener([this](const std::string& t) { heard.push_back("name:" + t); });
        }
        // Filling must not look like a change made by the player, so the toggle and the slider use
        // their silent setters. The field listens to onEndEdit, which set_text does not raise.
        toggle->SetIsOnWithoutNotify(storedFlag);
        slider->SetValueWithoutNotify(storedLevel);
        field->set_text(storedName);
        UIScreen::Init();
    }
    Ref<engine::Toggle> toggle;
    Ref<Slider> slider;
    Ref<InputField> field;
    // The listeners never write to the stored values, so another Init puts back what is stored
    // here and drops what the player changed in the widgets.
    bool storedFlag = false;
    float storedLevel = 0.25f;
    std::string storedName = "Shop";
    std::vector<std::string> heard;
};

class OptionsScreenTest : public UITest {
protected:
    // The three widgets are attached before the root becomes active, and Init comes last because
    // it uses each of them without a null check.
    void SetUp() override {
        UITest::SetUp();
        ScreenFrame frame = BuildScreenFrame("Options", &canvas->transform(), 600.0f, 400.0f);
        screen = frame.root->AddComponent<OptionsScreen>();
        GameObject* t = BuildElement("Toggle", frame.panel, {0.0f, 120.0f}, {60.0f, 60.0f});  // 960, 660
        t->AddComponent<Image>();
        screen->toggle = t->AddComponent<engine::Toggle>();
        GameObject* s = BuildElement("Slider", frame.panel, {0.0f, 0.0f}, {400.0f, 40.0f});  // 760..1160
        s->AddComponent<Image>();
        screen->slider = s->AddComponent<Slider>();
        GameObject* f = BuildElement("Field", frame.panel, {0.0f, -120.0f}, {400.0f, 60.0f});  // 960, 420
        f->AddComponent<Image>();
        screen->field = f->AddComponent<InputField>();
        screen->field->set_textComponent(BuildLabel("Text", &f->transform(), "", 24, {0.0f, 0.0f}, {400.0f, 60.0f}));
        frame.root->SetActive(true);
        Frame();
        screen->Init();
    }
    OptionsScreen* screen = nullptr;
};

}  // namespace

TEST_F(OptionsScreenTest, FillingFromStateNotifiesNothingAndThePlayerChangesDo) {
    EXPECT_FALSE(screen->toggle->isOn());
    EXPECT_FLOAT_EQ(screen->slider->value(), 0.25f);
    EXPECT_EQ(screen->field->text(), "Shop");
    EXPECT_TRUE(screen->heard.empty());

    // Hidden: the widgets do not take clicks.
    Click({960, 660});
    EXPECT_FALSE(screen->toggle->isOn());

    screen->Open();
    RunFor(0.4f, 0.02f);
    Click({960, 660});
    // The slider runs from 760 to 1160, so (1060 - 760) / 400 = 0.75. Setting the same value again
    // on the next line must add nothing to the list.
    Click({1060, 540});                // three quarters along the slider
    screen->slider->set_value(0.75f);  // unchanged value: no second notification
    screen->storedLevel = 0.5f;
    // storedFlag is still false, so the toggle the player switched on goes off again and the
    // slider moves to 0.5, while the list keeps its two entries.
    screen->Init();  // refilled from the state, silently
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"toggle:on", "slider:75"}));
    EXPECT_FALSE(screen->toggle->isOn());
    EXPECT_FLOAT_EQ(screen->slider->value(), 0.5f);
}

TEST_F(OptionsScreenTest, NameFieldFocusesOnAClickAndEndsTheEditOnReturn) {
    // Typed with no field focused. The letter must be lost, not kept for later, or it would turn
    // up in the final name.
    in->TypeText("x");
    Frame();
    EXPECT_EQ(screen->field->text(), "Shop");
    screen->Open();
    RunFor(0.4f, 0.02f);
    Click({960, 420});
    ASSERT_TRUE(screen->field->isFocused());
    in->TypeText("y");
    // The letter gets a frame of its own before Return is tapped, so it is in the text when the
    // edit ends.
    Frame();
    in->TapKey(KeyCode::Return);
    Frame();
    EXPECT_FALSE(screen->field->isFocused());
    EXPECT_EQ(screen->field->text(), "Shopy");
    // One entry for the whole edit: typing the letter notifies nobody, and only the end of the
    // edit reports the name.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"name:Shopy"}));
}
