// The screen kit's text and object switches: they reach a live element, a
// text is hidden with its object, and an element that is gone is skipped.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"
#include "phone_ui/ScreenKit.h"

namespace {

using ScreenKitTest = engine::testing::EngineTest;

// Hiding a text switches off its game object and leaves the component enabled, so showing it again
// only has to switch the object back on. The checks on both flags tell the two ways apart.
TEST_F(ScreenKitTest, SetTextAndSetShownReachLiveElementsAndATextIsHiddenWithItsObject) {
    engine::GameObject* panel = engine::GameObject::Create("panel");
    auto* label = engine::GameObject::Create("label")->AddComponent<engine::Text>();
    label->set_text("old");

    screen_kit::SetText(label, "new");
    screen_kit::SetShown(label, false);
    screen_kit::SetShown(panel, false);

    EXPECT_EQ(label->text(), "new");
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_TRUE(label->enabled());
    EXPECT_FALSE(panel->activeSelf());

    screen_kit::SetShown(label, true);
    screen_kit::SetShown(panel, true);
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

// Covers two kinds of reference: those whose object was destroyed after the reference was taken,
// and those that never pointed at anything. The test passes by getting through the calls and one
// more frame without a crash.
TEST_F(ScreenKitTest, ElementsThatAreGoneOrWereNeverWiredAreSkipped) {
    engine::GameObject* panel = engine::GameObject::Create("panel");
    auto* label = engine::GameObject::Create("label")->AddComponent<engine::Text>();
    const engine::Ref<engine::GameObject> gonePanel(panel);
    const engine::Ref<engine::Text> goneLabel(label);
    engine::Destroy(panel);
    engine::Destroy(&label->gameObject());

    screen_kit::SetText(goneLabel, "ignored");
    screen_kit::SetShown(goneLabel, false);
    screen_kit::SetShown(gonePanel, false);
    screen_kit::SetText({}, "ignored");
    // SetShown takes references to objects and to texts, so an empty one has to name its type;
    // SetText can do with plain braces.
    screen_kit::SetShown(engine::Ref<engine::GameObject>{}, false);
    screen_kit::SetShown(engine::Ref<engine::Text>{}, false);
    RunFrames(1);
    SUCCEED();
}

}  // namespace
