// The looks' viewing side: the showcase's wrap-around, the orbit camera's
// zoom and turn from the mouse, and the viewing scene itself.
#include <gtest/gtest.h>

#include "agents/CharacterCustomizer.h"
#include "agents/CustomizerShowcase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "scenes/CustomizerShowcaseScene.h"
#include "scenes/SceneRegistry.h"

using engine::GameObject;

namespace {

using CustomizerShowcaseTest = engine::testing::EngineTest;

// Steps through three characters in both directions past the ends. The character and its panel
// must switch together: the shown pair is active and the pair shown before is not.
TEST_F(CustomizerShowcaseTest, PreviousFromTheFirstShowsTheLastAndNextFromTheLastTheFirstWithTheirPanels) {
    GameObject* root = GameObject::Create("Characters");
    std::vector<GameObject*> panels;
    for (int i = 0; i < 3; ++i) {
        GameObject* c = GameObject::Create("C" + std::to_string(i), &root->transform());
        // The look sits on the character's model, below its root.
        auto* look = GameObject::Create("Model", &c->transform())->AddComponent<CharacterCustomizer>();
        // The panel is not a child of its character, so hiding the character does not hide it. The
        // showcase has to reach it through the look's editorPanel and switch it as well.
        panels.push_back(GameObject::Create("Panel" + std::to_string(i)));
        look->editorPanel = panels.back();
    }
    auto* showcase = GameObject::Create("Showcase")->AddComponent<CustomizerShowcase>();
    showcase->charactersRoot = &root->transform();
    RunFrames(1);  // Start shows the first
    EXPECT_TRUE(root->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(panels[2]->activeSelf());
    // From index 0 a step back wraps to 2, the last of three; the later step forward from 2 wraps
    // to 0.
    showcase->ShowPrevious();
    EXPECT_EQ(showcase->shownIndex, 2);
    EXPECT_TRUE(root->transform().GetChild(2)->gameObject().activeSelf());
    EXPECT_FALSE(root->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(panels[2]->activeSelf());
    EXPECT_FALSE(panels[0]->activeSelf());
    showcase->ShowNext();
    EXPECT_EQ(showcase->shownIndex, 0);
    // A second showcase removes itself.
    GameObject* second = GameObject::Create("Second");
    // The check goes through Instance() and not through the second object, whose showcase may be
    // gone after the frame.
    second->AddComponent<CustomizerShowcase>();
    RunFrames(1);
    EXPECT_EQ(CustomizerShowcase::Instance(), showcase);
}

// Input only changes the zoom factor and the target pose; the pivot follows over later frames. The
// checks right after an input therefore read the targets, and the pivot itself is read only after
// it has had time to settle.
TEST_F(CustomizerShowcaseTest, AWheelStepZoomsTenPercentAndARightDragOfFiftyPixelsTurnsTenDegrees) {
    auto& in = engine::ScriptedInput::Install();
    in.MoveMouseTo({960.0f, 540.0f});
    GameObject* pivot = GameObject::Create("Pivot");
    GameObject* cam = GameObject::Create("Camera", &pivot->transform());
    cam->transform().set_localPosition({0.0f, 0.0f, -3.1f});
    auto* orbit = pivot->AddComponent<CustomizerOrbitCamera>();
    orbit->cameraTransform = &cam->transform();
    // One frame without input lets the component take up its starting pose before anything is
    // scrolled or dragged.
    RunFrames(1);
    in.Scroll(1.0f);
    RunFrames(1);
    EXPECT_NEAR(orbit->zoomFactor, 0.9f, 1e-5f);
    // The start at -3.1 belongs to zoom 1, and a tenth of the zoom moves the camera 0.25 units
    // closer: -3.1 + 0.25 = -2.85.
    EXPECT_NEAR(orbit->targetPosition.z, -2.85f, 1e-5f);
    // Scrolls out far beyond the range. The result is compared exactly, since holding the value at
    // the limit leaves no rounding error.
    for (int i = 0; i < 30; ++i) {
        in.Scroll(-20.0f);
        RunFrames(1);
    }
    EXPECT_EQ(orbit->zoomFactor, 1.0f);  // never outside [0, 1]

    // The button gets a frame of its own before the mouse moves, so the drag starts from a known
    // point. 50 pixels then make 10 degrees, 0.2 a pixel.
    in.PressMouseButton(1);
    RunFrames(1);
    in.MoveMouseBy({50.0f, 0.0f});
    RunFrames(1);
    EXPECT_NEAR(orbit->targetRotation.y, 10.0f, 1e-4f);
    in.ReleaseMouseButton(1);
    RunFrames(1);
    EXPECT_FALSE(orbit->rotating);
    RunFrames(200);  // the pivot eases onto the target
    EXPECT_NEAR(pivot->transform().localEulerAngles().y, 10.0f, 0.05f);
    // F sends the target back to the home rotation. Only the target is compared, because the pivot
    // may still be on its way after one frame.
    in.TapKey(engine::KeyCode::F);
    RunFrames(1);
    EXPECT_EQ(orbit->targetRotation, orbit->homeRotation);
}

// Textures and biases are paired by index, and the lists may differ in length. The second texture
// has no partner and keeps its bias of 0.
TEST_F(CustomizerShowcaseTest, MipBiasesGoOnlyToTheTexturesThatHaveOne) {
    auto a = std::make_shared<engine::Texture2D>(2, 2), b = std::make_shared<engine::Texture2D>(2, 2);
    auto* setter = GameObject::Create("Bias")->AddComponent<TextureMipBiasSetter>();
    setter->textures = {a, b};
    setter->biases = {-0.5f};
    RunFrames(1);
    EXPECT_EQ(a->mipMapBias(), -0.5f);
    EXPECT_EQ(b->mipMapBias(), 0.0f);
}

TEST_F(CustomizerShowcaseTest, TheViewingSceneShowsOneDressedCharacterWithItsPanel) {
    // The scene is loaded by name, so the registry has to be filled first.
    scenes::RegisterAll();
    engine::SceneManager::LoadScene(showcase::kSceneName);
    RunFrames(3);
    CustomizerShowcase* s = CustomizerShowcase::Instance();
    ASSERT_NE(s, nullptr);
    // At least two characters are required, otherwise finding exactly one shown at the end would
    // prove nothing about hiding the rest.
    ASSERT_GE(s->charactersRoot->childCount(), 2);
    int shown = 0;
    for (engine::Transform* c : s->charactersRoot->children()) {
        if (!c->gameObject().activeSelf()) continue;
        ++shown;
        auto* look = c->gameObject().GetComponentInChildren<CharacterCustomizer>(true);
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->isInitialised);
        EXPECT_TRUE(look->editorPanel->activeSelf());
        // A dressed character has a hair object in slot 0, unless its preset names "Bald", for
        // which no object is expected.
        EXPECT_TRUE(look->meshPartInstances[0] || look->currentPreset.meshPartNames[0] == "Bald");
    }
    EXPECT_EQ(shown, 1);
    EXPECT_NE(CustomizerOrbitCamera::Instance(), nullptr);
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0) << log().Dump();
}

}  // namespace
