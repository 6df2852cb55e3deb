// Toggles, toggle groups, sliders, input fields and scroll views.
#include <gtest/gtest.h>

#include <functional>

#include "UIFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::testing;

namespace {

// --- Toggle ----------------------------------------------------------------------

class ToggleTest : public UITest {
protected:
    // The listener is attached after AddComponent, so anything raised while the component is added
    // stays out of the log. It copies the name but keeps the raw vector pointer, so the vector
    // must outlive the toggle. Toggles are 100 wide, and callers space them 200 apart so that one
    // click position hits one toggle.
    Toggle* MakeToggle(const std::string& name, float x, std::vector<std::string>* changes) {
        auto* img = MakeImage(name, canvas, x, 0, 100, 100);
        auto* t = img->gameObject().AddComponent<Toggle>();
        t->onValueChanged.AddListener([changes, name](bool on) { changes->push_back(name + (on ? "=on" : "=off")); });
        return t;
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, NotifiesOnlyOnChangeAndNotWithoutNotify) {
    Toggle* t = MakeToggle("T", 0, &changes);
    EXPECT_TRUE(t->isOn());
    t->set_isOn(true);
    EXPECT_TRUE(changes.empty()) << "no change, no call";
    t->set_isOn(false);
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->isOn());
    // Two "off" entries in a row later in this test are right: the silent switch back on between
    // them leaves no "T=on".
    EXPECT_EQ(changes, (Events{"T=off"}));
    Click({50, 50});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(changes, (Events{"T=off", "T=off"}));
    t->set_interactable(false);
    // The toggle is already off here, so a click that still got through would turn it on and be
    // caught.
    Click({50, 50});
    EXPECT_FALSE(t->isOn());
}

TEST_F(ToggleTest, CheckmarkFollowsTheValue) {
    Toggle* t = MakeToggle("T", 0, &changes);
    auto* check = MakeImage("Check", t, 10, 10, 20, 20);
    t->set_graphic(check);
    EXPECT_EQ(check->canvasRenderer().GetAlpha(), 1.0f);
    t->SetIsOnWithoutNotify(false);
    EXPECT_EQ(check->canvasRenderer().GetAlpha(), 0.0f);
    // The alpha changes at once, but the draw list is read only after a frame; by then a graphic
    // at alpha 0 has no item in it.
    Frame();
    EXPECT_EQ(UISystem::Get()->drawList().ItemOf(check), nullptr);
}

TEST_F(ToggleTest, GroupKeepsAtMostOneOn) {
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, &changes);
    Toggle* b = MakeToggle("B", 200, &changes);
    Toggle* c = MakeToggle("C", 400, &changes);
    // All three toggles are on when they join, so each join switches off the one before it and c,
    // the last, remains. The log is cleared afterwards to keep these joins out of the click
    // checks.
    a->set_group(group);
    b->set_group(group);
    c->set_group(group);
    changes.clear();
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c}) << "joining on turns the others off";

    Click({250, 50});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());
    // The order is part of the check: the toggle that loses its place reports before the clicked
    // one, so a listener never hears "B=on" while C has yet to report off.
    EXPECT_EQ(changes, (Events{"C=off", "B=on"}));
    changes.clear();

    Click({250, 50});  // the only one on, switching off not allowed
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(changes.empty());

    a->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(changes.empty()) << "silent for everyone";

    // With switching off allowed, the group may end up empty, which the click on B above could not
    // bring about.
    group->set_allowSwitchOff(true);
    a->set_isOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (Events{"A=off"}));
}

TEST_F(ToggleTest, GroupStartsWithOneOn) {
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, &changes);
    Toggle* b = MakeToggle("B", 200, &changes);
    // Both are switched off before joining, so the group has no active toggle until its first
    // frame, when it turns on the one that joined first.
    a->SetIsOnWithoutNotify(false);
    b->SetIsOnWithoutNotify(false);
    a->set_group(group);
    b->set_group(group);
    Frame();  // Start
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

// --- Slider ----------------------------------------------------------------------

TEST_F(UITest, SliderClampsRoundsAndNotifies) {
    auto* s = MakeImage("S", canvas, 100, 100, 200, 20)->gameObject().AddComponent<Slider>();
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    s->set_minValue(10);
    s->set_maxValue(20);
    EXPECT_EQ(s->value(), 10.0f) << "re-clamped into the new range";
    // Moving the range can change the value and notify; those calls are dropped so that the list
    // holds the rows' results alone.
    values.clear();
    struct Row {
        bool whole;
        float set, expected;
    };
    // Each row ends on a value different from the one before, so six rows give six notifications.
    // Whole numbers are switched on while the value is 10, which adds none. Halves round to the
    // even neighbour: 12.5 gives 12 and 13.5 gives 14.
    const Row rows[] = {{false, 12.25f, 12.25f}, {false, 99, 20},   {false, -5, 10},
                        {true, 12.5f, 12},       {true, 13.5f, 14}, {true, 13.4f, 13}};
    for (const Row& r : rows) {
        s->set_wholeNumbers(r.whole);
        s->set_value(r.set);
        EXPECT_EQ(s->value(), r.expected) << r.set;
    }
    EXPECT_EQ(values, (std::vector<float>{12.25f, 20, 10, 12, 14, 13}));
    values.clear();
    s->SetValueWithoutNotify(17);
    EXPECT_EQ(s->value(), 17.0f);
    // The range is still 10 to 20, so 17 lies at (17 - 10) / 10 = 0.7.
    EXPECT_NEAR(s->normalizedValue(), 0.7f, 1e-6f);
    EXPECT_TRUE(values.empty());
}

TEST_F(UITest, SliderFollowsPressAndDrag) {
    auto* s = MakeImage("S", canvas, 100, 100, 200, 20)->gameObject().AddComponent<Slider>();
    s->set_maxValue(100);
    auto* fill = &EnsureRectTransform(*GameObject::Create("Fill", &s->transform()));
    s->set_fillRect(fill);
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The slider covers x 100 to 300, so x 150 is (150 - 100) / 200 = 0.25 of the way, or 25 out
    // of 100. The fill shows the same fraction through its right anchor.
    in->MoveMouseTo({150, 110});
    in->PressMouseButton(0);
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 25.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    in->MoveMouseTo({152, 110});  // below any drag threshold, still moves
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 26.0f);
    // The pointer is now outside the slider on both axes, yet the drag still drives it, clamped to
    // the maximum.
    in->MoveMouseTo({500, 300});
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 100.0f);
    in->ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(values, (std::vector<float>{25, 26, 100}));

    s->set_direction(Slider::Direction::RightToLeft);
    // The same spot as the first press, measured from the right edge: 1 - 0.25 gives 75.
    Click({150, 110});
    EXPECT_FLOAT_EQ(s->value(), 75.0f);
}

// --- InputField --------------------------------------------------------------------

class InputFieldTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        field = MakeImage("Field", canvas, 0, 0, 300, 40)->gameObject().AddComponent<InputField>();
        label = MakeElement("Label", field, 0, 0, 300, 40)->AddComponent<Text>();
        field->set_textComponent(label);
        // All four events go into one list, so the tests can check their order relative to each
        // other as well as their texts.
        field->onValueChanged.AddListener([this](const std::string& t) { calls.push_back("changed:" + t); });
        field->onEndEdit.AddListener([this](const std::string& t) { calls.push_back("end:" + t); });
        field->onSelect.AddListener([this](const std::string& t) { calls.push_back("select:" + t); });
        field->onDeselect.AddListener([this](const std::string& t) { calls.push_back("deselect:" + t); });
    }
    // Input is only queued here; the frame delivers it. Tests that need text and keys handled in
    // the same frame call TypeText and TapKey directly.
    void Type(const std::string& text) {
        in->TypeText(text);
        Frame();
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Events calls;
};

TEST_F(InputFieldTest, FocusTypingAndEndEdit) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    Click({50, 20});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), &field->gameObject());
    Type("ab");
    // Backspace and "c" share a frame and are applied in the order they were queued. Each edit
    // notifies separately, hence "changed:a" and then "changed:ac" in the final list.
    in->TapKey(KeyCode::Backspace);
    in->TypeText("c");
    Frame();
    EXPECT_EQ(field->text(), "ac");
    EXPECT_EQ(field->caretPosition(), 2);
    // Return ends the edit in the middle of the frame's input, so the "z" queued after it is
    // dropped. The field stays selected until the click elsewhere, which adds "deselect" but no
    // second "end".
    in->TapKey(KeyCode::Return);
    in->TypeText("z");
    Frame();
    EXPECT_FALSE(field->isFocused());
    Type("more");
    EXPECT_EQ(field->text(), "ac") << "typing after Return goes nowhere";
    Click({900, 900});
    EXPECT_EQ(calls,
              (Events{"select:", "changed:a", "changed:ab", "changed:a", "changed:ac", "end:ac", "deselect:ac"}));
}

TEST_F(InputFieldTest, DeselectEndsTheEdit) {
    Click({50, 20});
    Type("12");
    Click({900, 900});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(calls, (Events{"select:", "changed:1", "changed:12", "end:12", "deselect:12"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field->set_characterLimit(3);
    Click({50, 20});
    // The é takes two bytes, so a limit of 3 keeps four bytes. Backspace below also removes it
    // whole, taking "hél" to "h" in two presses.
    Type("h\xC3\xA9llo");  // "héllo"
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    in->PressKey(KeyCode::Backspace);
    in->ReleaseKey(KeyCode::Backspace);
    in->PressKey(KeyCode::Backspace);  // the key's state changes once per frame, its editing at once
    Frame();
    EXPECT_EQ(field->text(), "h");
    Frame();
    Frame();
    EXPECT_EQ(field->text(), "h") << "the carried press edits nothing again";
}

TEST_F(InputFieldTest, ContentTypesFilterCharacters) {
    struct Row {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // An integer keeps digits and a leading minus. A decimal also keeps the first separator,
    // either '.' or ',', and drops later ones of both kinds: "1,2.3,4" becomes "1,234".
    const Row rows[] = {{InputField::ContentType::IntegerNumber, "-1a2-3.4", "-1234"},
                        {InputField::ContentType::DecimalNumber, "1.2.3-x", "1.23"},
                        {InputField::ContentType::DecimalNumber, "12,5", "12,5"},
                        {InputField::ContentType::DecimalNumber, "1,2.3,4", "1,234"},
                        {InputField::ContentType::DecimalNumber, "-3.5,1", "-3.51"},
                        {InputField::ContentType::Standard, "a<b>1", "a<b>1"}};
    Click({50, 20});
    for (const Row& r : rows) {
        // Emptied for each row, so that a typed minus comes first and no separator is left over
        // from the row before. The focus from the single click lasts through all rows.
        field->set_text("");
        field->set_contentType(r.type);
        Type(r.typed);
        EXPECT_EQ(field->text(), r.kept) << r.typed;
    }
}

TEST_F(InputFieldTest, SettingTextFromCodeDoesNotNotifyAndShowsLiterally) {
    field->set_characterLimit(12);
    // The tags count towards the limit like any other text: 3 + 4 + 4 characters plus the space
    // make 12.
    field->set_text("<b>bold</b> and more");
    EXPECT_EQ(field->text(), "<b>bold</b> ");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(label->text(), "<b>bold</b> ");
    EXPECT_FALSE(label->supportRichText());
    // A single run shows that the tags were not parsed; the assert also guards the index below.
    ASSERT_EQ(label->runs().size(), 1u);
    EXPECT_EQ(label->runs()[0].text, "<b>bold</b> ");
}

TEST_F(InputFieldTest, PlaceholderShowsWhileEmpty) {
    auto* hint = MakeElement("Hint", field, 0, 0, 300, 40)->AddComponent<Text>();
    field->set_placeholder(hint);
    EXPECT_TRUE(hint->enabled());
    field->set_text("x");
    EXPECT_FALSE(hint->enabled());
}

TEST_F(InputFieldTest, NonInteractableFieldCannotBeFocused) {
    field->set_interactable(false);
    Click({50, 20});
    Type("a");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

// --- ScrollRect -----------------------------------------------------------------------

class ScrollTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto* viewImg = MakeImage("View", canvas, 100, 100, 200, 300);
        scroll = viewImg->gameObject().AddComponent<ScrollRect>();
        auto* contentGo = GameObject::Create("Content", &viewImg->transform());
        content = &EnsureRectTransform(*contentGo);
        // Anchors and pivot sit on the view's top edge, so an anchored y of 0 shows the top and
        // larger values scroll down. The width follows the view; the height is 900 against a view
        // of 300, which leaves 600 to scroll.
        content->set_anchorMin({0, 1});
        content->set_anchorMax({1, 1});
        content->set_pivot({0.5f, 1});
        content->set_sizeDelta({0, 900});
        content->set_anchoredPosition({0, 0});
        contentGo->AddComponent<Image>();  // something to grab
        scroll->set_content(content);
        scroll->set_horizontal(false);
        scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p); });
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> positions;
};

TEST_F(ScrollTest, StartsAtTheTopAndDragsWithinBounds) {
    Frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    in->MoveMouseTo({200, 200});
    in->PressMouseButton(0);
    Frame();
    in->MoveMouseTo({240, 250});  // the drag begins here; the content follows from now on
    Frame();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    in->MoveMouseTo({280, 400});  // up by 150; x does not scroll
    Frame();
    // Counted from y 250, where the drag began: 400 - 250 = 150. The normalized position runs from
    // 1 at the top to 0 at the end, so it is 1 - 150 / 600 = 0.75.
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 150));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-5f);
    in->MoveMouseTo({240, 1250});  // far past the end
    Frame();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 600)) << "clamped: the bottom stays in view";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    in->MoveMouseTo({240, -1000});
    Frame();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    in->ReleaseMouseButton(0);
    Frame();
    EXPECT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 1.0f, 1e-5f);
}

TEST_F(ScrollTest, NormalizedPositionAndWheel) {
    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 300));
    scroll->set_scrollSensitivity(40);
    in->MoveMouseTo({200, 200});
    in->Scroll(-1.0f);  // wheel down: further down the list
    Frame();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 340));
    // 20 steps of 40 would move the content up the list by 800, from 340 to -460.
    in->Scroll(20.0f);
    Frame();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0)) << "clamped at the top";
}

TEST_F(ScrollTest, ShortContentStaysPut) {
    content->set_sizeDelta({0, 100});
    Frame();
    scroll->set_verticalNormalizedPosition(0.0f);
    Frame();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    // The content is only 100 high and hangs from the view's top, so y 350 lies within its strip
    // from 300 to 400.
    in->MoveMouseTo({200, 350});
    in->PressMouseButton(0);
    Frame();
    in->MoveMouseTo({200, 300});
    Frame();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
}

TEST_F(ScrollTest, ContentPutOutOfBoundsIsBroughtBackInTheNextFrame) {
    RectTransform& view = *scroll->GetComponent<RectTransform>();
    // The steps build on each other, so their order matters. The lower limit is content height
    // minus view height: 900 - 300 = 600, then 500 - 300 = 200, 500 - 400 = 100 and 450 - 400 =
    // 50.
    const struct {
        const char* what;
        std::function<void()> change;
        Vector2 clamped;  // the content's anchored position a frame later
    } steps[] = {
        {"scrolled above the top",
         [&] {
             content->set_anchoredPosition({0, -200});
         },
         {0, 0}},
        {"scrolled past the end",
         [&] {
             content->set_anchoredPosition({0, 700});
         },
         {0, 600}},
        {"the content shrinks",
         [&] {
             content->set_sizeDelta({0, 500});
         },
         {0, 200}},
        {"the view grows",
         [&] {
             view.set_sizeDelta({200, 400});
         },
         {0, 100}},
        {"a fitter sizes the content to what it holds",
         [&] {
             content->gameObject().AddComponent<ContentSizeFitter>()->set_verticalFit(
                 ContentSizeFitter::FitMode::PreferredSize);
             content->gameObject().AddComponent<LayoutElement>()->set_preferredHeight(450);
         },
         {0, 50}},
        {"its transform is moved",
         [&] {
             // Both axes are displaced, and x has to come back to 0 as well although horizontal
             // scrolling is off.
             content->transform().set_localPosition({100, -2000, 0});
         },
         {0, 0}},
        {"the content goes under another parent",
         [&] {
             // Positions now count from the top of this frame, which lies 100 above the view's
             // bottom. Content 450 high touches that bottom at 450 - 100 = 350.
             auto& frame = EnsureRectTransform(*MakeElement("Frame", &view.transform(), 0, 0, 200, 100));
             content->transform().SetParent(&frame.transform(), false);
             content->set_anchoredPosition({0, 600});
         },
         {0, 350}},
    };
    Frame();
    Frame();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Frame();
        EXPECT_EQ(content->anchoredPosition(), step.clamped);
        // A second frame catches a correction that overshoots or keeps moving the content.
        Frame();
        EXPECT_EQ(content->anchoredPosition(), step.clamped) << "and it stays";
    }
}

TEST_F(ScrollTest, ButtonInsideStillClicksWithoutDrag) {
    int clicks = 0;
    // The content is 900 high, so a row from 800 to 900 lies at its top, on screen at y 300 to
    // 400, where the click lands.
    MakeButton("Row", content, 0, 800, 200, 100, &clicks);  // the top row
    Click({200, 350});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
