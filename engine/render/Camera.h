#pragma once
// Camera: what a view of the scene sees and how points map between the world,
// the viewport and the screen.
//
// Conventions (the engine's own; only the GL backend converts):
// - Camera space: x right, y up, z forward (the camera looks along its
//   transform's +z), left-handed. Scale of the camera's transform is ignored.
// - Viewport: (0, 0) bottom-left to (1, 1) top-right of the camera's pixel
//   rect. Screen: pixels, (0, 0) at the bottom-left corner of the screen (or of
//   the target texture), y up.
// - The z of a viewport / screen point is the distance from the camera along
//   its forward axis, in world units (negative behind the camera).
// - projectionMatrix() maps camera space to clip space with x, y and z in
//   [-1, 1] after the divide by w (z: near plane -1, far plane +1; w is the
//   camera-space z for a perspective camera).
// - fieldOfView is the vertical angle in degrees, kept in [1e-5, 179].
// - Clip planes are stored as set; the matrices and rays of a perspective
//   camera use a near plane of at least 1e-4, and the far plane is always
//   kept a little beyond the near one.
// - The screen size is engine::Screen's (RenderSystem::ScreenSize);
//   a camera with a target texture uses the texture's size instead. rect is
//   the normalised viewport rect (clamped into [0, 1]); pixelRect is it in
//   pixels.
// - aspect is pixelWidth / pixelHeight unless set; ResetAspect goes back to
//   that.
// - Rays start on the near plane; a perspective ray points away from the
//   camera's position, an orthographic one along forward.
//
// Camera::main() is the first enabled camera (on an active object) tagged
// "MainCamera", first meaning earliest created; null when there is none.
// allCameras() lists the enabled cameras in creation order.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/math/Geometry.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    ENGINE_COMPONENT(Camera)

    float fieldOfView() const { return fieldOfView_; }
    void set_fieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float v) { far_ = v; }
    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool v) { orthographic_ = v; }
    // Half the view's height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void set_orthographicSize(float v) { orthographicSize_ = v; }

    float aspect() const;
    void set_aspect(float aspect);
    void ResetAspect() { aspectSet_ = false; }

    // Layer bits: layer l is seen when (cullingMask >> l) & 1. All by default.
    int cullingMask() const { return cullingMask_; }
    void set_cullingMask(int mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const;

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void set_backgroundColor(const Color& c) { backgroundColor_ = c; }
    // Cameras draw in increasing depth (later ones on top).
    float depth() const { return depth_; }
    void set_depth(float d) { depth_ = d; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void set_targetTexture(std::shared_ptr<RenderTexture> t) { targetTexture_ = std::move(t); }

    const Rect& rect() const { return rect_; }
    void set_rect(const Rect& r);
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // --- matrices ------------------------------------------------------------
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // --- conversions -------------------------------------------------------------
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // The z of the point is ignored.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // --- the set of cameras ---------------------------------------------------
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    void OnEnable() override;
    void OnDisable() override;

private:
    float EffectiveNear() const;
    float EffectiveFar() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspect_ = 1.0f;
    bool aspectSet_ = false;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    float depth_ = 0.0f;
    std::shared_ptr<RenderTexture> targetTexture_;
    Rect rect_{0, 0, 1, 1};
    int registryIndex_ = -1;
};

}  // namespace engine
