// Immediate-mode labels: OnGUI runs once a frame while the UI is built for
// drawing, and the frame's labels become one overlay batch above the rest,
// placed from the top-left corner of the screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ImmediateGUI.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

class Overlay : public GUIBehaviour {
    ENGINE_COMPONENT(Overlay)
    void OnGUI() override {
        ++calls;
        GUIStyle style;
        style.fontSize = 20;
        style.textColor = Color::green;
        GUI::Label(Rect(30.0f, 10.0f, 300.0f, 20.0f), "12.0 ms (83 fps)", style);
    }
    int calls = 0;
};

using ImmediateGuiTest = engine::testing::EngineTest;

TEST_F(ImmediateGuiTest, LabelsOfTheFrameAreDrawnAboveEveryCanvasFromTheTopLeft) {
    UISystem::Install();
    auto* overlay = GameObject::Create("fps")->AddComponent<Overlay>();
    RunFrames(1);
    UISystem::Get()->BuildDrawList();
    const UIDrawList& list = UISystem::Get()->drawList();
    ASSERT_FALSE(list.batches.empty());
    const UICanvasBatch& top = list.batches.back();
    ASSERT_EQ(top.items.size(), 1u);
    const UIDrawItem& item = top.items[0];
    ASSERT_EQ(item.runs.size(), 1u);
    EXPECT_EQ(item.runs[0].text, "12.0 ms (83 fps)");
    EXPECT_EQ(item.runs[0].color, Color::green);
    EXPECT_EQ(item.runs[0].origin.x, 30.0f);
    const float screenTop = list.screenSize.y - 10.0f;
    EXPECT_NEAR(item.runs[0].origin.y, screenTop - Text::fontMetrics().Ascent(20.0f), 1e-3f);

    overlay->set_enabled(false);
    const int calls = overlay->calls;
    UISystem::Get()->BuildDrawList();
    EXPECT_EQ(overlay->calls, calls);
    EXPECT_TRUE(GUI::labels().empty());  // a label lasts one frame
}

}  // namespace
