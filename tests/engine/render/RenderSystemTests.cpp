// The render system and the null backend: what each camera would draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Compares each component on its own within an absolute tolerance, so a mismatch is reported for
// x, y or z separately and the test goes on after it.
void ExpectVec3Near(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Compares all sixteen elements with an absolute tolerance of 1e-5 and stops at the first that
// differs. It only returns a bool, so a failed check does not say which element was off.
bool MatrixNear(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-5f) return false;
    return true;
}

// Fixture for tests that look at what the null backend was given. The two raw pointers do not own
// anything. A test builds a scene with MakeCamera and MakeCube, calls Frame() to run it once, and
// compares the recorded frame.
class RenderSystemTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Install() without an argument gives a system that runs on the null backend, so
        // nullBackend() is not null here and the tests use backend_ without checking it.
        system_ = &RenderSystem::Install();
        backend_ = system_->nullBackend();
        material_ = std::make_shared<Material>("Standard");
    }

    // The default mask -1 has all 32 bits set, so such a camera draws every layer. Cameras made
    // with the default depth tie at 0.
    Camera* MakeCamera(const std::string& name, int mask = -1, float depth = 0) {
        GameObject* go = GameObject::Create(name);
        auto* cam = go->AddComponent<Camera>();
        cam->set_cullingMask(mask);
        cam->set_depth(depth);
        return cam;
    }

    // The default position puts the cube five units along z from the origin. All cubes get the
    // same material_ object, so a test that needs a different look assigns another material or
    // uses the renderer's own instance. The order of the calls matters, because opaque cubes are
    // expected back in creation order.
    MeshRenderer* MakeCube(const std::string& name, int layer = 0, const Vector3& position = Vector3(0, 0, 5)) {
        GameObject* go = GameObject::Create(name);
        go->set_layer(layer);
        go->transform().set_position(position);
        go->AddComponent<MeshFilter>()->set_sharedMesh(PrimitiveMesh::Cube());
        auto* r = go->AddComponent<MeshRenderer>();
        r->set_sharedMaterial(material_);
        return r;
    }

    // Each call advances the engine by one frame, so a change to the scene shows up only after the
    // next call. The result refers to the backend's last frame: finish reading an earlier frame
    // before asking for a new one.
    const RenderFrame& Frame() {
        RunFrames(1);
        return backend_->lastFrame();
    }

    // Names of the renderers a camera draws, in draw order.
    static std::vector<std::string> Drawn(const RenderFrame& frame, const Camera* cam) {
        // A camera without a view in the frame gives an empty list, the same as a camera that
        // draws nothing. Where the difference matters, the test has to check the number of cameras
        // as well.
        std::vector<std::string> out;
        const CameraView* view = frame.ViewOf(cam);
        if (!view) return out;
        for (const DrawItem& item : view->items) out.push_back(item.renderer->gameObject().name());
        return out;
    }

    RenderSystem* system_ = nullptr;
    NullRenderBackend* backend_ = nullptr;
    std::shared_ptr<Material> material_;
};

TEST_F(RenderSystemTest, CullingMaskChoosesTheLayersACameraDraws) {
    MakeCube("L0", 0);
    MakeCube("L3", 3);
    MakeCube("L8", 8);
    MakeCube("L31", 31);
    // An object on layer n is drawn when bit n of the mask is set, so 1 << 3 picks L3 alone and
    // ~(1 << 8) leaves out just L8. Layer 31 sits in the sign bit, which is why that mask is
    // shifted as unsigned and then cast to int.
    struct Case {
        int mask;
        std::vector<std::string> drawn;
    } cases[] = {
        {-1, {"L0", "L3", "L8", "L31"}},
        {0, {}},
        {1 << 3, {"L3"}},
        {static_cast<int>(1u << 31), {"L31"}},
        {~(1 << 8), {"L0", "L3", "L31"}},
        {(1 << 0) | (1 << 8), {"L0", "L8"}},
    };
    // One camera per case, all looking at the same scene, so a single frame checks every mask.
    // cams[i] belongs to cases[i], and the lines below rely on that pairing.
    std::vector<Camera*> cams;
    for (const Case& c : cases) cams.push_back(MakeCamera("cam", c.mask));
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), cams.size());
    for (size_t i = 0; i < cams.size(); ++i)
        EXPECT_EQ(Drawn(frame, cams[i]), cases[i].drawn) << "mask " << cases[i].mask;

    // Moving an object to another layer changes what is drawn next frame.
    GameObject& l8 = frame.ViewOf(cams[0])->items[2].renderer->gameObject();
    // Camera 0 draws all layers in creation order, so its items[2] is L8. Camera 2 has the mask 1
    // << 3 and now sees this object too, listed after L3 because L3 was created first.
    l8.set_layer(3);
    EXPECT_EQ(Drawn(Frame(), cams[2]), (std::vector<std::string>{"L3", "L8"}));
}

// Each cube but "shown" and "oneOfTwoSlots" lacks one thing needed for drawing, and its name says
// which. All are on layer 0 in front of a camera with a full mask, so a missing name can't be put
// down to culling by layer.
TEST_F(RenderSystemTest, OnlyEnabledActiveRenderersWithMeshAndMaterialAreDrawn) {
    Camera* cam = MakeCamera("cam");
    MakeCube("shown");
    MakeCube("disabled")->set_enabled(false);
    GameObject* parent = GameObject::Create("parent");
    // The child itself stays switched on. It is left out because its parent is inactive, so the
    // renderer's state has to be judged through the whole hierarchy.
    MakeCube("inactiveChild")->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    MeshRenderer* doomed = MakeCube("destroyed");
    // An empty material list and a list holding a null are separate cases: the first has no slot
    // to go through, the second has a slot that must be skipped.
    MakeCube("noMaterial")->set_sharedMaterials({});
    MakeCube("nullMaterial")->set_sharedMaterial(nullptr);
    MakeCube("noMesh")->GetComponent<MeshFilter>()->set_sharedMesh(nullptr);
    // A mesh object without any geometry counts the same as no mesh at all.
    MakeCube("emptyMesh")->GetComponent<MeshFilter>()->set_sharedMesh(std::make_shared<Mesh>());
    GameObject* noFilter = GameObject::Create("noFilter");
    noFilter->AddComponent<MeshRenderer>()->set_sharedMaterial(material_);
    MeshRenderer* someSlots = MakeCube("oneOfTwoSlots");
    // A null slot is skipped without dropping the renderer: the second slot is still drawn.
    someSlots->set_sharedMaterials({nullptr, material_});

    Destroy(&doomed->gameObject());  // requested: not drawn in the frame that runs it
    const RenderFrame& frame = Frame();
    EXPECT_EQ(Drawn(frame, cam), (std::vector<std::string>{"shown", "oneOfTwoSlots"}));
    // materialIndex is the slot number, not the position among the drawn items. The renderer has a
    // single item here, and it still reports slot 1.
    EXPECT_EQ(frame.ItemsOf(someSlots, cam).at(0)->materialIndex, 1);

    // Switching things back on brings them back.
    parent->SetActive(true);
    // The child returns to its place by creation, between the other two, and not to the end of the
    // list. The destroyed cube does not come back.
    EXPECT_EQ(Drawn(Frame(), cam), (std::vector<std::string>{"shown", "inactiveChild", "oneOfTwoSlots"}));
}

TEST_F(RenderSystemTest, ItemsCarryTheMaterialInUseTheMatrixAndTheBounds) {
    Camera* cam = MakeCamera("cam");
    MeshRenderer* r = MakeCube("ghost", 0, Vector3(1, 2, 3));
    r->transform().set_rotation(Euler(0, 90, 0));
    r->transform().set_localScale(Vector3(2, 1, 4));
    // The placement ghost and the outline are plain properties of the instance.
    auto instance = r->material();
    // material() gives this renderer a material of its own, so these writes leave the shared
    // material_ alone. That is checked below, where material_ still reads 0 for _Outline.
    instance->set_color(Color(1, 1, 1, 0.4f));
    instance->SetFloat("_Outline", 1.0f);

    const RenderFrame& frame = Frame();
    auto items = frame.ItemsOf(r, cam);
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = *items[0];
    // Compares pointers: the item carries the very instance the renderer uses, not the shared
    // material it started from.
    EXPECT_EQ(item.material, instance);
    EXPECT_EQ(item.material->GetFloat("_Outline"), 1.0f);
    EXPECT_EQ(item.material->color().a, 0.4f);
    EXPECT_EQ(material_->GetFloat("_Outline"), 0.0f);
    EXPECT_EQ(item.mesh, PrimitiveMesh::Cube());
    EXPECT_TRUE(MatrixNear(item.localToWorld, r->transform().localToWorldMatrix()));
    // Rotated a quarter turn about y: the 2 x 1 x 4 box is 4 wide and 2 deep.
    ExpectVec3Near(item.worldBounds.center, Vector3(1, 2, 3));
    ExpectVec3Near(item.worldBounds.size(), Vector3(4, 1, 2));
    ExpectVec3Near(r->bounds().size(), Vector3(4, 1, 2));
    EXPECT_TRUE(r->isVisible());
}

TEST_F(RenderSystemTest, MaterialSlotsMapToSubmeshesAndExtraSlotsRepeatTheLast) {
    Camera* cam = MakeCamera("cam");
    // PrimitiveMesh::Cube() hands out a shared mesh, so the test works on a copy. Changing the
    // submeshes of the original would change the other cubes too.
    auto mesh = std::make_shared<Mesh>(*PrimitiveMesh::Cube());
    // The index list is copied out before the submeshes are rewritten, since both parts are cut
    // from it.
    const auto all = mesh->triangles();
    mesh->set_subMeshCount(2);
    // The first 6 indices, two triangles, become submesh 0 and all the rest submesh 1.
    mesh->SetTriangles(std::vector<int>(all.begin(), all.begin() + 6), 0);
    mesh->SetTriangles(std::vector<int>(all.begin() + 6, all.end()), 1);
    MeshRenderer* r = MakeCube("multi");
    r->GetComponent<MeshFilter>()->set_sharedMesh(mesh);
    auto a = std::make_shared<Material>(), b = std::make_shared<Material>(), c = std::make_shared<Material>();
    // Three slots for two submeshes: slots 0 and 1 take the submesh of the same number, and slot 2
    // is held at the last one, so submesh 1 is drawn twice, once with b and once with c.
    r->set_sharedMaterials({a, b, c});

    auto items = Frame().ItemsOf(r, cam);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->material, a);
    EXPECT_EQ(items[0]->subMesh, 0);
    EXPECT_EQ(items[1]->material, b);
    EXPECT_EQ(items[1]->subMesh, 1);
    EXPECT_EQ(items[2]->material, c);
    EXPECT_EQ(items[2]->subMesh, 1);
}

// The distances are chosen to contradict a plain sort. wallA at z 50 is drawn before wallB at z 1,
// so opaque cubes are not ordered by distance. The glass cubes are created near first but drawn
// far first, 30 before 3, as blending needs. The cutout is created last and still comes before
// both of them.
TEST_F(RenderSystemTest, OpaqueFirstInCreationOrderThenTransparentBackToFront) {
    Camera* cam = MakeCamera("cam");
    auto glass = std::make_shared<Material>();
    glass->set_renderQueue(Material::kTransparentQueue);
    MakeCube("glassNear", 0, Vector3(0, 0, 3))->set_sharedMaterial(glass);
    MakeCube("wallA", 0, Vector3(0, 0, 50));
    MakeCube("glassFar", 0, Vector3(0, 0, 30))->set_sharedMaterial(glass);
    MakeCube("wallB", 0, Vector3(0, 0, 1));
    auto overlay = std::make_shared<Material>();
    overlay->set_renderQueue(Material::kAlphaTestQueue);
    MakeCube("cutout", 0, Vector3(0, 0, 9))->set_sharedMaterial(overlay);
    EXPECT_EQ(Drawn(Frame(), cam), (std::vector<std::string>{"wallA", "wallB", "cutout", "glassFar", "glassNear"}));
}

TEST_F(RenderSystemTest, CamerasComeInDepthOrderWithTheirSettings) {
    // The cameras are created in the order 5, -1, 0 and expected in rising depth: world, mirror,
    // ui. Creation order alone would fail the checks.
    Camera* ui = MakeCamera("ui", -1, 5);
    Camera* world = MakeCamera("world", -1, -1);
    Camera* mirror = MakeCamera("mirror", -1, 0);
    // A camera with a target texture covers that texture, so its rectangle is 64 x 32, while the
    // world camera gets the null backend's screen of 1920 x 1080.
    auto target = std::make_shared<RenderTexture>(64, 32);
    mirror->set_targetTexture(target);
    world->set_clearFlags(CameraClearFlags::SolidColor);
    world->set_backgroundColor(Color::blue);
    // A disabled camera gets no view at all, which leaves three in the frame.
    MakeCamera("off")->set_enabled(false);

    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 3u);
    EXPECT_EQ(frame.cameras[0].camera.Get(), world);
    EXPECT_EQ(frame.cameras[1].camera.Get(), mirror);
    EXPECT_EQ(frame.cameras[2].camera.Get(), ui);
    EXPECT_EQ(frame.cameras[0].clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(frame.cameras[0].backgroundColor, Color::blue);
    EXPECT_EQ(frame.cameras[1].targetTexture, target);
    EXPECT_EQ(frame.cameras[1].pixelRect, Rect(0, 0, 64, 32));
    EXPECT_EQ(frame.cameras[0].pixelRect, Rect(0, 0, 1920, 1080));
    EXPECT_TRUE(MatrixNear(frame.cameras[0].projection, world->projectionMatrix()));
}

TEST_F(RenderSystemTest, ShadowCastersIgnoreCameraMasksAndShadowsOnlyIsNotSeen) {
    // The camera draws layer 0 only. The casters are collected once for the frame and not per
    // camera, so the cube on layer 4 still throws its shadow into view.
    Camera* cam = MakeCamera("cam", 1 << 0);
    MakeCube("caster", 0);
    MakeCube("hiddenCaster", 4);  // on a layer the camera does not draw
    MakeCube("noShadow", 0)->set_shadowCastingMode(ShadowCastingMode::Off);
    // This cube is on a layer the camera draws, so nothing but its shadow mode keeps it out of the
    // camera's items.
    MeshRenderer* onlyShadow = MakeCube("onlyShadow", 0);
    onlyShadow->set_shadowCastingMode(ShadowCastingMode::ShadowsOnly);
    onlyShadow->set_receiveShadows(false);

    const RenderFrame& frame = Frame();
    EXPECT_EQ(Drawn(frame, cam), (std::vector<std::string>{"caster", "noShadow"}));
    std::vector<std::string> casters;
    for (const DrawItem& item : frame.shadowCasters) casters.push_back(item.renderer->gameObject().name());
    EXPECT_EQ(casters, (std::vector<std::string>{"caster", "hiddenCaster", "onlyShadow"}));
    EXPECT_EQ(frame.shadowCasters[2].shadowCasting, ShadowCastingMode::ShadowsOnly);
    EXPECT_FALSE(frame.shadowCasters[2].receiveShadows);
}

// Submesh i is placed by bone i: part 0 by the body, part 1 by the arm, part 2 by a bone that is
// destroyed before the frame under test.
TEST_F(RenderSystemTest, SkinnedRendererPartsFollowTheirBones) {
    Camera* cam = MakeCamera("cam");
    GameObject* body = GameObject::Create("body");
    body->transform().set_position(Vector3(0, 0, 10));
    GameObject* arm = GameObject::Create("arm", &body->transform());
    // Local to the body at z 10, so the arm's part is centred on (1, 1, 10) in the world.
    arm->transform().set_localPosition(Vector3(1, 1, 0));

    auto mesh = std::make_shared<Mesh>(*PrimitiveMesh::Cube());
    const auto all = mesh->triangles();
    mesh->set_subMeshCount(3);
    mesh->SetTriangles(std::vector<int>(all.begin(), all.begin() + 12), 0);
    mesh->SetTriangles(std::vector<int>(all.begin() + 12, all.begin() + 24), 1);
    mesh->SetTriangles(std::vector<int>(all.begin() + 24, all.end()), 2);
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    skinned->set_sharedMesh(mesh);
    skinned->set_sharedMaterials({material_, material_, material_});
    GameObject* gone = GameObject::Create("gone");
    skinned->set_bones(
        {Ref<Transform>(&body->transform()), Ref<Transform>(&arm->transform()), Ref<Transform>(&gone->transform())});
    skinned->set_rootBone(Ref<Transform>(&body->transform()));
    Destroy(gone);
    // Destroy() is only a request. This frame carries it out, so the third bone is already dead
    // when the next frame is built and checked.
    RunFrames(1);

    auto items = Frame().ItemsOf(skinned, cam);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(MatrixNear(items[0]->localToWorld, body->transform().localToWorldMatrix()));
    EXPECT_TRUE(MatrixNear(items[1]->localToWorld, arm->transform().localToWorldMatrix()));
    // A dead bone: the part stays with the renderer.
    EXPECT_TRUE(MatrixNear(items[2]->localToWorld, body->transform().localToWorldMatrix()));
    // The bounds hold every part.
    EXPECT_TRUE(skinned->bounds().Contains(Vector3(1.5f, 1.5f, 10.5f)));
    // The arm's part reaches from its centre (1, 1, 10) by half a unit to (1.5, 1.5, 10.5), and
    // the body's part reaches down to (-0.5, -0.5, 9.5). Bounds taken from one part alone would
    // miss one of these corners.
    EXPECT_TRUE(skinned->bounds().Contains(Vector3(-0.5f, -0.5f, 9.5f)));

    // Moving a bone without touching the renderer must show in the very next frame, so part
    // matrices can't be kept from an earlier one.
    arm->transform().set_localPosition(Vector3(0, 3, 0));
    EXPECT_TRUE(MatrixNear(Frame().ItemsOf(skinned, cam)[1]->localToWorld, arm->transform().localToWorldMatrix()));
}

TEST_F(RenderSystemTest, LightsLinesParticlesAndSceneSettingsReachTheFrame) {
    // Draws everything but layer 5, where the hidden line is placed.
    Camera* cam = MakeCamera("cam", ~(1 << 5));
    GameObject* sun = GameObject::Create("sun");
    // A turn of 90 degrees about x points the light's forward axis straight down, which gives the
    // direction (0, -1, 0) checked below.
    sun->transform().set_eulerAngles(Vector3(90, 0, 0));
    auto* light = sun->AddComponent<Light>();
    light->set_type(LightType::Directional);
    light->set_intensity(0.8f);
    light->set_shadows(LightShadows::Soft);
    light->set_shadowStrength(0.25f);
    GameObject::Create("lamp")->AddComponent<Light>()->set_enabled(false);

    GameObject* laser = GameObject::Create("laser");
    laser->transform().set_position(Vector3(0, 1, 0));
    auto* line = laser->AddComponent<LineRenderer>();
    // Points in local space have to be moved by the transform before they reach the frame: (0, 0,
    // 2) on an object at (0, 1, 0) arrives as (0, 1, 2).
    line->set_useWorldSpace(false);
    line->SetPositions({Vector3(0, 0, 0), Vector3(0, 0, 2)});
    line->set_startColor(Color::red);
    GameObject* hidden = GameObject::Create("hiddenLine");
    hidden->set_layer(5);
    hidden->AddComponent<LineRenderer>()->SetPositions({Vector3(0), Vector3(1)});
    // One point makes no segment, so this line is left out of the view.
    GameObject::Create("onePoint")->AddComponent<LineRenderer>()->set_positionCount(1);

    GameObject* fx = GameObject::Create("fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so the count in the frame is the 4 particles
    // emitted by hand.
    ps->main().playOnAwake = false;
    ps->Emit(4);

    auto sky = std::make_shared<Material>("Skybox/Procedural");
    RenderSettings::set_skybox(sky);
    RenderSettings::set_ambientLight(Color(0.1f, 0.2f, 0.3f));
    RenderSettings::set_fog(true);
    RenderSettings::set_fogMode(FogMode::Linear);
    RenderSettings::set_fogEndDistance(40);

    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.lights.size(), 1u);
    EXPECT_EQ(frame.lights[0].light.Get(), light);
    EXPECT_EQ(frame.lights[0].type, LightType::Directional);
    EXPECT_EQ(frame.lights[0].intensity, 0.8f);
    EXPECT_EQ(frame.lights[0].shadows, LightShadows::Soft);
    EXPECT_EQ(frame.lights[0].shadowStrength, 0.25f);
    ExpectVec3Near(frame.lights[0].direction, Vector3(0, -1, 0));

    const CameraView* view = frame.ViewOf(cam);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->lines.size(), 1u);
    EXPECT_EQ(view->lines[0].line.Get(), line);
    ASSERT_EQ(view->lines[0].worldPositions.size(), 2u);
    ExpectVec3Near(view->lines[0].worldPositions[1], Vector3(0, 1, 2));
    EXPECT_EQ(view->lines[0].startColor, Color::red);
    ASSERT_EQ(view->particles.size(), 1u);
    EXPECT_EQ(view->particles[0].particleCount, 4);

    EXPECT_EQ(frame.skybox, sky);
    EXPECT_EQ(frame.ambientLight, Color(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_EQ(frame.fog.mode, FogMode::Linear);
    EXPECT_EQ(frame.fog.endDistance, 40.0f);
}

// The scene has no camera. Frames are begun, counted and handed to the backend all the same, with
// an empty camera list.
TEST_F(RenderSystemTest, NullBackendCountsFramesAndReadsBackTheScreenSize) {
    EXPECT_TRUE(backend_->initialized());
    EXPECT_EQ(backend_->frameCount(), 0);
    RunFrames(3);
    EXPECT_EQ(backend_->frameCount(), 3);
    EXPECT_EQ(backend_->beginCount(), 3);
    EXPECT_EQ(system_->framesRendered(), 3);
    EXPECT_EQ(backend_->lastFrame().frameIndex, Time::frameCount());
    EXPECT_TRUE(backend_->lastFrame().cameras.empty());

    // The new size is used at once: no frame runs between this call and the screenshot.
    backend_->SetScreenSize(320, 200);
    auto shot = system_->CaptureScreenshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_EQ(shot->height(), 200);
    EXPECT_EQ(RenderSystem::ScreenSize().width, 320);
    EXPECT_EQ(&RenderSystem::Install(), system_);  // installing twice keeps the first
}

// A backend that records its calls into a shared journal.
struct Journal {
    // The calls in the order they came. The test holds the journal together with the backend, so
    // it can still read the list after the render system has let the backend go.
    std::vector<std::string> calls;
    // Read inside Initialize(), so it has to be set before the backend is installed.
    bool failInit = false;
};

// Draws nothing. It exists to show which calls the render system makes, in what order, and how it
// copes with a backend that refuses to start.
class ScriptedBackend final : public RenderBackend {
public:
    explicit ScriptedBackend(std::shared_ptr<Journal> j) : j_(std::move(j)) {}
    const char* name() const override { return "scripted"; }
    bool Initialize() override {
        j_->calls.push_back("Initialize");
        return !j_->failInit;
    }
    void BeginFrame() override { j_->calls.push_back("BeginFrame"); }
    void DrawScene(const RenderFrame& f) override {
        // The number of cameras is part of the entry, so one camera gives "DrawScene1".
        j_->calls.push_back("DrawScene" + std::to_string(f.cameras.size()));
    }
    void EndFrame() override { j_->calls.push_back("EndFrame"); }
    // Never has pixels to give, which makes CaptureScreenshot() return null. The call is not
    // written to the journal.
    bool ReadPixels(std::vector<Color32>&, int&, int&) override { return false; }
    void Shutdown() override { j_->calls.push_back("Shutdown"); }
    int screenWidth() const override { return 640; }
    int screenHeight() const override { return 480; }

private:
    std::shared_ptr<Journal> j_;
};

// Installs no render system in its set-up. Install() keeps the first system it made, so a test
// that brings its own backend could not start from RenderSystemTest.
class RenderBackendTest : public engine::testing::EngineTest {};

TEST_F(RenderBackendTest, BackendIsDrivenOncePerFrameAndShutDownWithTheRuntime) {
    auto journal = std::make_shared<Journal>();
    RenderSystem& rs = RenderSystem::Install(std::make_unique<ScriptedBackend>(journal));
    EXPECT_EQ(rs.nullBackend(), nullptr);
    GameObject::Create("cam")->AddComponent<Camera>();
    // Creating a camera does not make it the main one, so the next line reaches it through the
    // list of all cameras. Its rectangle comes from the backend's 640 x 480.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().at(0)->pixelRect(), Rect(0, 0, 640, 480));
    RunFrames(2);
    EXPECT_EQ(rs.CaptureScreenshot(), nullptr);
    // Called by the test itself, so that the closing "Shutdown" entry is in the journal before the
    // comparison.
    Runtime::Shutdown();
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"Initialize", "BeginFrame", "DrawScene1", "EndFrame",
                                                        "BeginFrame", "DrawScene1", "EndFrame", "Shutdown"}));
}

TEST_F(RenderBackendTest, FailedBackendFallsBackToTheNullBackend) {
    auto journal = std::make_shared<Journal>();
    journal->failInit = true;
    RenderSystem& rs = RenderSystem::Install(std::make_unique<ScriptedBackend>(journal));
    ASSERT_NE(rs.nullBackend(), nullptr);
    // The error names the backend that failed, using the text from its name().
    EXPECT_EQ(log().Count("scripted", LogLevel::Error), 1);
    RunFrames(1);
    EXPECT_EQ(rs.nullBackend()->frameCount(), 1);
    // After the failed start the backend gets no more calls, not even Shutdown(). The frame above
    // went to the null backend.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"Initialize"}));
}

}  // namespace
