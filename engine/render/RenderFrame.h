#pragma once
// RenderFrame: everything a backend needs to draw one frame, gathered from the
// scene by the render system. A backend draws it as it stands: which objects
// each camera sees has already been decided.
//
// Gathering rules
// - Cameras: every enabled camera on an active object, in increasing depth
//   (equal depths in creation order).
// - A camera sees a mesh renderer when the renderer is enabled, its object is
//   active in the hierarchy and not being destroyed, it has a mesh with
//   triangles, its object's layer is in the camera's culling mask, and it does
//   not only cast shadows (ShadowCastingMode::ShadowsOnly). There is no
//   frustum culling here; each item carries its world bounds for a backend
//   that wants it.
// - One draw item per (renderer, material slot) whose material is present:
//   slot i draws submesh min(i, subMeshCount - 1) (Renderer.h).
// - Item order per camera: render queue ascending; within the opaque queues
//   (<= 2500) by renderer creation, then slot; within the transparent ones
//   back to front by the distance from the camera to the item's bounds
//   centre (ties by creation).
// - Shadow casters: every drawable renderer whose shadowCastingMode is not
//   Off, whatever its layer, in creation order.
// - Lines and particle systems follow the same enabled / active / layer rules;
//   particle systems without living particles are left out.
// - Lights: every enabled light on an active object, in creation order.
//
// Materials and meshes are referenced, not copied: a backend reads their
// current properties ("_Color", "_Outline", "_MainTex"...) when it draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer;
class ParticleSystem;
class RenderTexture;

struct DrawItem {
    Ref<Renderer> renderer;
    std::shared_ptr<Mesh> mesh;
    int subMesh = 0;
    int materialIndex = 0;
    std::shared_ptr<Material> material;
    Matrix4x4 localToWorld{1.0f};
    Bounds worldBounds;
    int layer = 0;
    ShadowCastingMode shadowCasting = ShadowCastingMode::On;
    bool receiveShadows = true;
    uint64_t order = 0;  // creation serial of the renderer
};

struct LineItem {
    Ref<LineRenderer> line;
    std::vector<Vector3> worldPositions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    int layer = 0;
};

struct ParticleItem {
    Ref<ParticleSystem> system;
    int particleCount = 0;
    int layer = 0;
};

struct CameraView {
    Ref<Camera> camera;
    Matrix4x4 worldToCamera{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    Rect pixelRect;
    bool orthographic = false;
    float depth = 0.0f;
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
    // Post passes of the camera's image effects, in order (empty: none).
    std::vector<std::shared_ptr<const Material>> postPasses;
    std::vector<DrawItem> items;
    std::vector<LineItem> lines;
    std::vector<ParticleItem> particles;
};

struct LightItem {
    Ref<Light> light;
    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    Vector3 position{0, 0, 0};
    Vector3 direction{0, 0, 1};
};

struct FogSettings {
    bool enabled = false;
    Color color;
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.0f;
    float startDistance = 0.0f;
    float endDistance = 0.0f;
};

struct RenderFrame {
    int64_t frameIndex = 0;  // Time::frameCount() when gathered
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<CameraView> cameras;
    std::vector<LightItem> lights;
    std::vector<DrawItem> shadowCasters;
    Color ambientLight;
    float ambientIntensity = 1.0f;
    std::shared_ptr<Material> skybox;
    FogSettings fog;

    // The view of a camera, or null when it was not drawn.
    const CameraView* ViewOf(const Camera* camera) const;
    // Items of one renderer in one view (every view when camera is null).
    std::vector<const DrawItem*> ItemsOf(const Renderer* renderer, const Camera* camera = nullptr) const;
};

// Fills `out` from the current scene (reusing its storage).
void GatherRenderFrame(RenderFrame& out, int screenWidth, int screenHeight);

}  // namespace engine
