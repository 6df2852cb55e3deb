// Camera: projections and conversions between world, viewport and screen;
// pixel rect; Camera::main.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

void ExpectVec3Near(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public engine::testing::EngineTest {
protected:
    // The 800 by 600 screen fixes the pixel numbers used below, such as the centre at (400, 300)
    // and the aspect of 4/3.
    void SetUp() override {
        EngineTest::SetUp();
        RenderSystem::Install().nullBackend()->SetScreenSize(800, 600);
    }
    Camera* MakeCamera(const Vector3& position, const Vector3& euler, bool ortho = false) {
        GameObject* go = GameObject::Create("Camera");
        go->transform().set_position(position);
        go->transform().set_eulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->set_orthographic(ortho);
        return cam;
    }
};

struct Pose {
    Vector3 position;
    Vector3 euler;
    bool ortho;
};

const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, false},       {{1, 1.7f, -3}, {20, 45, 0}, false},  // looking down and to the right
    {{-4, 2, 6}, {-10, 200, 15}, false},                                       // rolled, facing back
    {{0, 10, 0}, {90, 0, 0}, false},                                           // straight down
    {{2, 3, -5}, {30, -60, 0}, true},
};

TEST_F(CameraTest, CentreRayIsTheForwardAxisFromTheNearPlane) {
    for (const Pose& p : kPoses) {
        Camera* cam = MakeCamera(p.position, p.euler, p.ortho);
        const Vector3 forward = cam->transform().forward();
        const Ray ray = cam->ScreenPointToRay(Vector3(400, 300, 0));
        ExpectVec3Near(ray.direction, forward, 1e-5f);
        ExpectVec3Near(ray.origin, p.position + forward * cam->nearClipPlane(), 1e-4f);
        // A viewport point's z plays no part in the direction: 7 here gives the same forward axis
        // as 0 above.
        const Ray viewportRay = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 7));
        ExpectVec3Near(viewportRay.direction, forward, 1e-5f);
    }
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTripThroughTheWorld) {
    // Points in camera space (x right, y up, z ahead), turned into world points.
    const Vector3 local[] = {{0, 0, 5}, {1.5f, -0.7f, 4}, {-3, 2, 20}, {0.2f, 0.1f, 0.5f}, {-0.1f, -30, 90}};
    for (const Pose& p : kPoses) {
        Camera* cam = MakeCamera(p.position, p.euler, p.ortho);
        for (const Vector3& l : local) {
            const Vector3 world = MultiplyPoint(cam->cameraToWorldMatrix(), l);
            const Vector3 screen = cam->WorldToScreenPoint(world);
            // Screen z is the distance ahead of the camera in world units, not a normalised depth,
            // which lets ScreenToWorldPoint undo the projection from this one vector.
            EXPECT_NEAR(screen.z, l.z, 1e-3f);
            ExpectVec3Near(cam->ScreenToWorldPoint(screen), world, 2e-3f);

            const Ray ray = cam->ScreenPointToRay(screen);
            const Vector3 toPoint = world - ray.origin;
            // Rays begin at the near plane, so this holds only for points beyond it; the closest
            // one in the table is 0.5 ahead.
            EXPECT_GT(Dot(toPoint, ray.direction), 0.0f);
            // The point lies on the ray.
            const Vector3 off = toPoint - ray.direction * Dot(toPoint, ray.direction);
            // What remains of toPoint once its part along the ray is taken away is the point's
            // distance from the ray. This relies on the direction having length 1.
            EXPECT_LT(Magnitude(off), 2e-3f) << "pose " << p.euler.x << "," << p.euler.y << " point " << l.x;
        }
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheEngineConvention) {
    Camera* cam = MakeCamera(Vector3(0), Vector3(0));  // looking along +z
    const float t = std::tan(30.0f * Deg2Rad);         // half of the 60 degree field of view
    const float aspect = 800.0f / 600.0f;
    EXPECT_FLOAT_EQ(cam->aspect(), aspect);

    // At depth d the view reaches t * d upwards and t * aspect * d sideways. With t = 0.577, the
    // top edge at depth 5 is y 2.887 and the right edge at depth 3 is x 2.309.
    struct Case {
        Vector3 world;
        Vector3 viewport;
    } cases[] = {
        {{0, 0, 5}, {0.5f, 0.5f, 5}},
        {{0, t * 5, 5}, {0.5f, 1, 5}},           // top edge
        {{0, -t * 2, 2}, {0.5f, 0, 2}},          // bottom edge
        {{t * aspect * 3, 0, 3}, {1, 0.5f, 3}},  // right edge: +x is right
        {{-t * aspect * 3, t * 3, 3}, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        ExpectVec3Near(cam->WorldToViewportPoint(c.world), c.viewport, 1e-5f);
        ExpectVec3Near(cam->ViewportToWorldPoint(c.viewport), c.world, 1e-5f);
    }
    // Screen: pixels from the bottom-left corner.
    ExpectVec3Near(cam->WorldToScreenPoint(Vector3(-t * aspect * 3, t * 3, 3)), Vector3(0, 600, 3), 1e-3f);
    // Behind the camera: negative depth.
    EXPECT_LT(cam->WorldToViewportPoint(Vector3(0, 0, -4)).z, 0.0f);

    cam->set_fieldOfView(90);
    // Half of 90 degrees has a tangent of 1, so a point as high as it is far sits on the top edge.
    ExpectVec3Near(cam->WorldToViewportPoint(Vector3(0, 5, 5)), Vector3(0.5f, 1, 5), 1e-5f);
    cam->set_fieldOfView(500);
    // The tangent of the half angle has no finite value at 180 degrees, so the setter holds the
    // angle below that and 500 ends at 179.
    EXPECT_EQ(cam->fieldOfView(), 179.0f);
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToMinusOneAndOne) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(Vector3(0), Vector3(0), ortho);
        cam->set_nearClipPlane(0.5f);
        cam->set_farClipPlane(100.0f);
        const Matrix4x4 p = cam->projectionMatrix();
        // Takes a depth in camera space, positive ahead. Perspective needs the division by w; in
        // the orthographic case w is 1 and the division changes nothing.
        auto ndcZ = [&](float z) {
            const Vector4 c = p * Vector4(0, 0, z, 1);
            return c.z / c.w;
        };
        EXPECT_NEAR(ndcZ(0.5f), -1.0f, 1e-5f);
        EXPECT_NEAR(ndcZ(100.0f), 1.0f, 1e-5f);
        EXPECT_GT(ndcZ(50.0f), ndcZ(10.0f));
    }
    // worldToCamera takes the camera to the origin looking along +z.
    Camera* cam = MakeCamera(Vector3(1, 2, 3), Vector3(0, 90, 0));  // facing +x
    ExpectVec3Near(MultiplyPoint(cam->worldToCameraMatrix(), Vector3(1, 2, 3)), Vector3(0), 1e-5f);
    // Facing +x, the camera has this point 5 - 1 = 4 units straight ahead.
    ExpectVec3Near(MultiplyPoint(cam->worldToCameraMatrix(), Vector3(5, 2, 3)), Vector3(0, 0, 4), 1e-5f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera(Vector3(0, 0, -10), Vector3(0), true);
    cam->set_orthographicSize(3);
    // Size 3 gives a half height of 3 and a half width of 3 * 4/3 = 4. Depth counts from the
    // camera at z -10, so world z 0 is 10 and z 50 is 60.
    ExpectVec3Near(cam->WorldToViewportPoint(Vector3(0, 3, 0)), Vector3(0.5f, 1, 10), 1e-5f);
    ExpectVec3Near(cam->WorldToViewportPoint(Vector3(4, -3, 50)), Vector3(1, 0, 60), 1e-5f);
    const Ray ray = cam->ViewportPointToRay(Vector3(1, 1, 0));
    ExpectVec3Near(ray.direction, Vector3(0, 0, 1), 1e-6f);
    // An orthographic ray moves its origin to the corner of the view and keeps the forward
    // direction.
    ExpectVec3Near(ray.origin, Vector3(4, 3, -10 + cam->nearClipPlane()), 1e-5f);
}

TEST_F(CameraTest, PixelRectComesFromTheScreenOrTheTargetTexture) {
    Camera* cam = MakeCamera(Vector3(0), Vector3(0));
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 800, 600));
    cam->set_rect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(cam->pixelRect(), Rect(400, 0, 400, 600));
    EXPECT_EQ(cam->pixelWidth(), 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600.0f);
    // The centre of the right half of the screen is the centre of the view.
    ExpectVec3Near(cam->WorldToScreenPoint(Vector3(0, 0, 5)), Vector3(600, 300, 5), 1e-3f);
    // Viewport coordinates are relative to the camera's own rect: pixel 400 is its left edge, so x
    // becomes 0, while z passes through.
    ExpectVec3Near(cam->ScreenToViewportPoint(Vector3(400, 0, 1)), Vector3(0, 0, 1), 1e-6f);

    cam->set_rect(Rect(-1, 0.5f, 5, 5));  // clamped into the screen
    // The edges are cut, not the size alone: x from -1 to 4 becomes 0 to 1, and y from 0.5 to 5.5
    // becomes 0.5 to 1, hence the height of 0.5.
    EXPECT_EQ(cam->rect(), Rect(0, 0.5f, 1, 0.5f));

    cam->set_rect(Rect(0, 0, 1, 1));
    cam->set_targetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // A set aspect overrides the one taken from the target until ResetAspect, which returns to 256
    // / 128 = 2.
    cam->set_aspect(1.5f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

    // The screen size is read when asked for.
    RenderSystem::Find()->nullBackend()->SetScreenSize(1024, 768);
    cam->set_targetTexture(nullptr);
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 1024, 768));
}

// Derives from EngineTest rather than CameraTest, whose SetUp would install a RenderSystem.
class CameraWithoutRenderSystemTest : public engine::testing::EngineTest {};

TEST_F(CameraWithoutRenderSystemTest, UsesTheDefaultScreenSize) {
    GameObject* go = GameObject::Create("Camera");
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 1920, 1080));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera(Vector3(0), Vector3(0));
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = MakeCamera(Vector3(0), Vector3(0));
    Camera* second = MakeCamera(Vector3(0), Vector3(0));
    second->gameObject().set_tag("MainCamera");
    first->gameObject().set_tag("MainCamera");  // tag read at query time
    // The second camera was tagged first, yet the first one wins: order of creation decides, not
    // order of tagging.
    EXPECT_EQ(Camera::main(), first);

    first->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->set_enabled(true);
    // Turning a camera off and on again does not send it to the back of the order.
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, second}));

    Destroy(&second->gameObject());  // gone at once for lookups
    EXPECT_EQ(Camera::main(), nullptr);
    RunFrames(1);
    // What is left is the untagged camera: first is inactive and second is destroyed.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    first->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
