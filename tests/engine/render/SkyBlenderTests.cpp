// The sky blender: the material it hands to the renderer, blending over time
// with its speed, requests it ignores, a value written before a request,
// pausing, rotation and the ambient light taken from the sky.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyBlender.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Builds a sky whose properties all follow from two numbers, so a blend can be checked by simple
// arithmetic. The ambient colour has an alpha of 0.5 on purpose: the ambient light must end up
// with 1.
std::shared_ptr<Material> Sky(const char* name, float level, float exposure) {
    auto m = std::make_shared<Material>("Skybox");
    m->set_name(name);
    m->SetColor("_SkyColor", Color(level, level, level, 1.0f));
    m->SetColor("_GroundColor", Color(0.0f, level, 0.0f, 1.0f));
    m->SetFloat("_Exposure", exposure);
    m->SetColor("_AmbientColor", Color(level, 0.0f, 0.0f, 0.5f));
    return m;
}

class SkyBlenderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        blender = GameObject::Create("Sky")->AddComponent<SkyBlender>();
        // Indices 0, 1 and 2 have the levels 1, 0.5 and 0, so the sky level alone tells which pair
        // is being blended and how far.
        blender->skyMaterials = {Sky("Day", 1.0f, 1.0f), Sky("Evening", 0.5f, 0.6f), Sky("Night", 0.0f, 0.2f)};
    }
    // Reads the sky from the render settings, not from the blender, so it checks what the renderer
    // would really use. The colour is grey, and red stands for all three channels.
    float SkyLevel() const { return RenderSettings::skybox()->GetColor("_SkyColor").r; }
    SkyBlender* blender = nullptr;
};

}  // namespace

TEST_F(SkyBlenderTest, BlendsAtItsSpeedIntoTheRendererSkyThenRestsOnTheTarget) {
    ASSERT_EQ(RenderSettings::skybox(), blender->blendedMaterial());
    RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(SkyLevel(), 1.0f);

    blender->set_blendSpeed(0.5f);  // two seconds for a whole blend
    blender->BlendToSky(1);
    EXPECT_TRUE(blender->isBlending());
    // Ten frames of 0.1 s at speed 0.5 make a blend value of 0.5. Halfway from 1 to 0.5 the level
    // is 0.75, and the exposure lies halfway from 1 to 0.6 at 0.8.
    RunFrames(10, 0.1f);
    const Material& sky = *RenderSettings::skybox();
    EXPECT_NEAR(blender->blendValue(), 0.5f, 1e-5f);
    EXPECT_NEAR(sky.GetColor("_SkyColor").r, 0.75f, 1e-5f);
    EXPECT_NEAR(sky.GetColor("_GroundColor").g, 0.75f, 1e-5f);
    EXPECT_NEAR(sky.GetFloat("_Exposure"), 0.8f, 1e-5f);

    // Ten more frames would add up to exactly 1 on paper. The eleventh makes sure the blend ends
    // even if the summed float steps fall a little short.
    RunFrames(11, 0.1f);
    EXPECT_FALSE(blender->isBlending());
    EXPECT_EQ(blender->shownIndex(), 1);
    EXPECT_EQ(blender->blendValue(), 0.0f);  // ready to start the next blend from 0
    EXPECT_FLOAT_EQ(SkyLevel(), 0.5f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 0.6f);
}

TEST_F(SkyBlenderTest, IgnoresTheSkyItAlreadyTargetsAndIndicesWithoutAMaterial) {
    blender->set_blendSpeed(1.0f);
    blender->BlendToSky(1);
    RunFrames(5, 0.1f);
    blender->BlendToSky(1);  // no restart
    EXPECT_NEAR(blender->blendValue(), 0.5f, 1e-5f);
    EXPECT_EQ(blender->targetIndex(), 1);

    // Valid indices run from 0 to 2, so these are one past each end. Each is refused with a
    // warning and leaves the running blend as it is.
    blender->BlendToSky(3);
    blender->BlendToSky(-1);
    EXPECT_EQ(blender->targetIndex(), 1);
    EXPECT_EQ(log().Count("no sky material at index", LogLevel::Warning), 2);
}

TEST_F(SkyBlenderTest, AValueWrittenBeforeARequestIsWhereTheBlendStarts) {
    // A restored sky: shown at once, then the saved part of a blend resumed.
    blender->BlendToSky(1);
    // Writing the value updates the sky at once, with no frame in between. The short frame after
    // it then completes the blend, and Evening becomes the shown sky.
    blender->set_blendValue(1.0f);
    EXPECT_FLOAT_EQ(SkyLevel(), 0.5f);
    RunFrames(1, 0.01f);
    EXPECT_EQ(blender->shownIndex(), 1);

    // Written while no blend is running. The request for sky 2 starts from it instead of from 0:
    // from level 0.5 towards 0, 0.4 of the way, gives 0.3.
    blender->set_blendValue(0.4f);
    blender->set_blendSpeed(0.0f);
    blender->BlendToSky(2);
    EXPECT_NEAR(SkyLevel(), 0.3f, 1e-5f);
    RunFrames(5, 0.1f);
    EXPECT_NEAR(SkyLevel(), 0.3f, 1e-5f);  // no speed, no progress
    blender->set_blendSpeed(1.0f);
    // Goes on from the kept value: 0.4 plus three steps of 0.1 is 0.7.
    RunFrames(3, 0.1f);
    EXPECT_NEAR(blender->blendValue(), 0.7f, 1e-5f);
}

TEST_F(SkyBlenderTest, ARequestDuringABlendStartsFromThatBlendsTarget) {
    blender->set_blendSpeed(0.5f);
    blender->BlendToSky(2);
    RunFrames(5, 0.1f);  // a quarter of the way to night
    // Night, the target of the interrupted blend, becomes the starting sky, although only a
    // quarter of that blend had been shown. Setting the value to 1 then shows Day alone.
    blender->BlendToSky(0);
    blender->set_blendValue(1.0f);
    EXPECT_FLOAT_EQ(SkyLevel(), 1.0f);
    RunFrames(1, 0.1f);
    EXPECT_EQ(blender->shownIndex(), 0);
    EXPECT_FALSE(blender->isBlending());
}

TEST_F(SkyBlenderTest, PauseHoldsBlendAndRotationUntilTheNextRequest) {
    // Both skies have the same base rotation, so blending them leaves it at 10 and any change
    // comes from the spin: 20 degrees per second for 0.3 s adds 6, giving 16.
    blender->skyMaterials[0]->SetFloat("_Rotation", 10.0f);
    blender->skyMaterials[1]->SetFloat("_Rotation", 10.0f);
    blender->set_rotationSpeed(20.0f);
    blender->set_blendSpeed(1.0f);
    RunFrames(5, 0.1f);
    EXPECT_FALSE(blender->isRotating());  // nothing asked for yet
    EXPECT_FLOAT_EQ(RenderSettings::skybox()->GetFloat("_Rotation"), 10.0f);

    blender->BlendToSky(1);
    RunFrames(3, 0.1f);
    EXPECT_NEAR(blender->rotation(), 6.0f, 1e-4f);
    EXPECT_NEAR(RenderSettings::skybox()->GetFloat("_Rotation"), 16.0f, 1e-4f);

    blender->Pause();
    RunFrames(5, 0.1f);
    EXPECT_NEAR(blender->rotation(), 6.0f, 1e-4f);
    EXPECT_NEAR(blender->blendValue(), 0.3f, 1e-5f);

    // The blend value is not reset by the request: it goes on from 0.3 to 0.4. The shown index
    // becomes 1, the target of the paused blend.
    blender->BlendToSky(2);  // resumes both, from the old blend's target
    RunFrames(1, 0.1f);
    EXPECT_TRUE(blender->isRotating());
    EXPECT_NEAR(blender->blendValue(), 0.4f, 1e-5f);
    EXPECT_EQ(blender->shownIndex(), 1);
}

TEST_F(SkyBlenderTest, TexturesFollowTheDominantSkyAndTheAmbientComesFromTheSky) {
    auto dayTexture = std::make_shared<Texture2D>(4, 2);
    blender->skyMaterials[0]->set_mainTexture(dayTexture);
    blender->BlendToSky(1);
    // Textures are switched, not mixed. Below 0.5 the starting sky's texture is used, and from
    // exactly 0.5 the target's, which is null here because Evening has none.
    blender->set_blendValue(0.49f);
    EXPECT_EQ(RenderSettings::skybox()->mainTexture(), dayTexture);
    blender->set_blendValue(0.5f);
    EXPECT_EQ(RenderSettings::skybox()->mainTexture(), nullptr);

    RenderSettings::set_ambientLight(Color(0.1f, 0.1f, 0.1f));
    // At value 0.5 the red ambient lies halfway between 1 and 0.5, at 0.75. The alpha is set to 1
    // and not taken from the skies.
    blender->UpdateEnvironmentLighting();
    EXPECT_NEAR(RenderSettings::ambientLight().r, 0.75f, 1e-5f);
    EXPECT_EQ(RenderSettings::ambientLight().a, 1.0f);

    // A sky without an ambient colour leaves the ambient light as it was.
    blender->skyMaterials = {std::make_shared<Material>("Skybox")};
    RenderSettings::set_ambientLight(Color(0.1f, 0.2f, 0.3f));
    blender->UpdateEnvironmentLighting();
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f));
}
