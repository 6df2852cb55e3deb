// Render pieces for the presentation layer: camera image effects (post
// passes only where the backend runs them), per-texture mip-map bias, and
// particle collision events with their point and normal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// A backend that runs post passes and knows one post shader; draws nothing.
class PostBackend final : public RenderBackend {
public:
    const char* name() const override { return "post"; }
    bool Initialize() override { return true; }
    void BeginFrame() override {}
    // Keeps a copy of the whole frame, so that a test can look at it after RunFrames has returned.
    void DrawScene(const RenderFrame& frame) override { last = frame; }
    void EndFrame() override {}
    bool ReadPixels(std::vector<Color32>&, int&, int&) override { return false; }
    void Shutdown() override {}
    int screenWidth() const override { return 64; }
    int screenHeight() const override { return 64; }
    bool SupportsImageEffects() const override { return true; }
    // Knows exactly one name, the one TintEffect's material uses; every other lookup must fail.
    bool HasPostShader(std::string_view n) const override { return n == "Custom/Test"; }
    RenderFrame last;
};

// Counts its calls and either copies the picture through or blits it with its material. Both ways
// are needed to show that only the blit leaves a post pass behind.
class TintEffect : public ImageEffect {
    ENGINE_COMPONENT(TintEffect)
    void OnRenderImage(ImagePass& pass) override {
        ++calls;
        if (passThrough)
            pass.Copy();
        else
            pass.Blit(material);
    }
    std::shared_ptr<Material> material = std::make_shared<Material>("Custom/Test");
    bool passThrough = false;
    int calls = 0;
};

using PresentationHooksTest = engine::testing::EngineTest;

TEST_F(PresentationHooksTest, ImageEffectsBecomeThePostPassesOfTheirCameraOnlyWhereTheBackendRunsThem) {
    auto owned = std::make_unique<PostBackend>();
    // The plain pointer has to be taken before the move: Install takes over ownership, and owned
    // is empty afterwards.
    PostBackend* backend = owned.get();
    RenderSystem::Install(std::move(owned));
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    // The effect sits on the camera's own object, which ties it to that camera.
    auto* effect = go->AddComponent<TintEffect>();
    EXPECT_TRUE(ImageEffects::Supported());
    EXPECT_TRUE(ImageEffects::FindShader("Custom/Test"));
    EXPECT_FALSE(ImageEffects::FindShader("Custom/Other"));
    RunFrames(1);
    const CameraView* view = backend->last.ViewOf(cam);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->postPasses.size(), 1u);
    // Compares addresses: the pass refers to the effect's own material and not to a copy of it.
    EXPECT_EQ(view->postPasses[0].get(), effect->material.get());

    effect->passThrough = true;  // the picture goes through unchanged
    RunFrames(1);
    // The view is looked up again, because the new frame has overwritten the one the earlier
    // pointer referred to.
    EXPECT_TRUE(backend->last.ViewOf(cam)->postPasses.empty());
    effect->set_enabled(false);
    // Taken after the effect is disabled, so a single further call in the next frame would show.
    const int calls = effect->calls;
    RunFrames(1);
    EXPECT_EQ(effect->calls, calls);
}

TEST_F(PresentationHooksTest, TheNullBackendRunsNoImageEffects) {
    // Install without an argument sets up the null backend, which records its last frame but
    // supports no image effects.
    RenderSystem& rs = RenderSystem::Install();
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    auto* effect = go->AddComponent<TintEffect>();
    EXPECT_FALSE(ImageEffects::Supported());
    RunFrames(1);
    // The effect is not even called, so its own counter stays at 0.
    EXPECT_EQ(effect->calls, 0);
    EXPECT_TRUE(rs.nullBackend()->lastFrame().ViewOf(cam)->postPasses.empty());
}

TEST_F(PresentationHooksTest, AMipBiasIsKeptPerTextureAndMarksItChanged) {
    Texture2D a(4, 4), b(4, 4);
    EXPECT_EQ(a.mipMapBias(), 0.0f);
    const uint64_t version = a.version();
    a.set_mipMapBias(-0.5f);
    EXPECT_EQ(a.mipMapBias(), -0.5f);
    EXPECT_EQ(b.mipMapBias(), 0.0f);
    // The version must rise with the new bias, as that is how a change to the texture can be
    // noticed.
    EXPECT_GT(a.version(), version);
}

TEST_F(PresentationHooksTest, ParticlesHittingSomethingReportWhereAndTheSurfaceNormal) {
    RenderSystem::Install();
    // This object has no shape. It only serves as the identity reported in a hit; the cast below
    // supplies the surface.
    GameObject* floor = GameObject::Create("floor");
    GameObject* go = GameObject::Create("sparks");
    go->transform().set_position({0.0f, 1.0f, 0.0f});
    go->transform().set_localEulerAngles({90.0f, 0.0f, 0.0f});  // forward points down
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().startSpeed = 10.0f;
    ps->main().startLifetime = 5.0f;
    ps->emission().rateOverTime = 0.0f;
    ps->collision().enabled = true;
    // Gets the stretch a particle covers in one step. It returns false for no hit, or fills in the
    // point, the normal and the object and returns true.
    ps->collision().cast = [floor](const Vector3& from, const Vector3& to, ParticleCollisionEvent& hit) {
        if (from.y < 0.0f || to.y >= 0.0f) return false;  // the plane y = 0
        // The share of the stretch that lies above the plane: from y = 0.1 to y = -0.1 gives 0.5.
        // The test before it ensures from.y >= 0 > to.y, so the divisor is always positive.
        const float t = from.y / (from.y - to.y);
        hit.intersection = from + (to - from) * t;
        hit.normal = Vector3(0.0f, 1.0f, 0.0f);
        hit.other = Ref<GameObject>(floor);
        return true;
    };
    // Both lists are captured by reference in the listener, so they have to outlive the frames run
    // below.
    std::vector<GameObject*> hits;
    std::vector<ParticleCollisionEvent> events;
    ps->onParticleCollision.AddListener([&](GameObject& other) {
        hits.push_back(&other);
        // The callback names only the object that was hit; the separate hits are fetched here,
        // inside the call.
        ps->GetCollisionEvents(&other, events);
    });
    RunFrames(1);
    ps->Emit(3);
    RunFrames(10, 0.02f);        // 1 m at 10 m/s: the floor within 0.1 s
    ASSERT_EQ(hits.size(), 1u);  // one call per object hit in a step, three events
    EXPECT_EQ(hits[0], floor);
    // The three particles start together and move alike, so they arrive in the same step and share
    // one callback.
    ASSERT_EQ(events.size(), 3u);
    for (const ParticleCollisionEvent& e : events) {
        EXPECT_NEAR(e.intersection.y, 0.0f, 1e-4f);
        EXPECT_EQ(e.normal, Vector3(0.0f, 1.0f, 0.0f));
        // The event holds the velocity at impact, still pointing down into the floor.
        EXPECT_LT(e.velocity.y, 0.0f);
    }
    EXPECT_EQ(ps->particleCount(), 0);  // a particle that hits dies there
}

}  // namespace
