/*
 * Derives matrices and rays from a camera's settings, maps points between world, viewport and
 * screen, and tracks the enabled cameras. No derived value is cached: matrices, pixel rect and
 * unset aspect are recomputed on each call from the current fields, transform and target size.
 * Screen conversions pass through viewport space, and rays are built on ViewportToWorldPoint.
 * OnEnable and OnDisable maintain the registry that main() and allCameras() read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

detail::ComponentRegistry<Camera>& Registry() {
    static detail::ComponentRegistry<Camera> registry;
    return registry;
}
// Clearing leaves each camera's registryIndex_ as it was; Add and Remove cope because they check
// that the entry at that index is really theirs.
[[maybe_unused]] const bool g_reset = StaticReset::Register([] { Registry().Clear(); });

constexpr float kMinNear = 1e-4f;

}  // namespace

void Camera::set_fieldOfView(float degrees) {
    // std::clamp would pass NaN through, as its comparisons are all false; the old angle stays
    // instead.
    if (!(degrees == degrees)) return;  // NaN
    fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    const Rect r = pixelRect();
    // An empty pixel rect gives 1, which spares the projection a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

void Camera::set_aspect(float aspect) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(aspect > 0)) return;
    aspect_ = aspect;
    aspectSet_ = true;
}

bool Camera::SeesLayer(int layer) const {
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined. Mask 5 sees
    // layers 0 and 2.
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<uint32_t>(cullingMask_) >> layer) & 1u) != 0;
}

// Clamps the edges, not the size: x -0.25 with width 1 becomes 0 to 0.75. The max calls keep the
// width and height from going negative.
void Camera::set_rect(const Rect& r) {
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    const float x1 = std::clamp(r.xMax(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
    rect_ = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect Camera::pixelRect() const {
    float w, h;
    if (targetTexture_) {
        w = static_cast<float>(targetTexture_->width());
        h = static_cast<float>(targetTexture_->height());
    } else {
        const auto size = RenderSystem::ScreenSize();
        w = static_cast<float>(size.width);
        h = static_cast<float>(size.height);
    }
    return Rect(rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h);
}

int Camera::pixelWidth() const { return RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return RoundToInt(pixelRect().height); }

float Camera::EffectiveNear() const {
    // A perspective view needs a positive near plane; an orthographic one may
    // start behind the camera.
    return orthographic_ ? near_ : std::max(near_, kMinNear);
}

float Camera::EffectiveFar() const {
    const float n = EffectiveNear();
    // Equal planes would divide by zero in the projection. The relative part takes over for large
    // near values, where 0.001 would be lost to float rounding: near 100 gets a gap of 0.01.
    return std::max(far_, n + std::max(1e-3f, std::abs(n) * 1e-4f));
}

// --- matrices ----------------------------------------------------------------

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return TRS(transform().position(), transform().rotation(), Vector3(1.0f));
}

Matrix4x4 Camera::worldToCameraMatrix() const { return Inverse(cameraToWorldMatrix()); }

Matrix4x4 Camera::projectionMatrix() const {
    const float n = EffectiveNear(), f = EffectiveFar(), a = aspect();
    if (orthographic_) {
        const float s = orthographicSize_;
        return glm::orthoLH_NO(-s * a, s * a, -s, s, n, f);
    }
    return glm::perspectiveLH_NO(fieldOfView_ * Deg2Rad, a, n, f);
}

// --- conversions ---------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    float w = clip.w;
    if (w == 0.0f) w = 1e-30f;  // a point in the camera's plane: far off screen
    // z comes from camera space rather than clip space, so ViewportToWorldPoint can undo this
    // mapping.
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    return Vector3(r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f, z = v.z;
    Vector3 view;
    if (orthographic_) {
        view = Vector3(nx * orthographicSize_ * aspect(), ny * orthographicSize_, z);
    } else {
        // t is the half height of the view at distance 1. At 60 degrees it is about 0.577, so
        // viewport y = 1 at z = 10 lies about 5.77 above the axis. At z = 0 every point collapses
        // onto the camera's position.
        const float t = std::tan(fieldOfView_ * Deg2Rad * 0.5f);
        view = Vector3(nx * t * aspect() * z, ny * t * z, z);
    }
    return MultiplyPoint(cameraToWorldMatrix(), view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // The caller's z is replaced by the near distance. For a perspective camera that is at least
    // kMinNear, so the direction below doesn't start out as a zero vector.
    const Vector3 onNear = ViewportToWorldPoint(Vector3(v.x, v.y, EffectiveNear()));
    if (orthographic_) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// --- the set of cameras -----------------------------------------------------------

void Camera::OnEnable() { Registry().Add(this, registryIndex_); }
// Removal moves the last entry into the gap and rewrites that camera's registryIndex_ through the
// pointer stored by Add.
void Camera::OnDisable() { Registry().Remove(this, registryIndex_); }

Camera* Camera::main() {
    Camera* best = nullptr;
    Registry().ForEach([&](Camera* c) {
        // A camera awaiting destruction can still be registered, so it is filtered out here and in
        // allCameras().
        if (c->IsDestroyRequested() || !c->gameObject().CompareTag("MainCamera")) return;
        // Registry order shifts with removals, so the creation serial decides which camera is
        // first.
        if (!best || c->creationSerial() < best->creationSerial()) best = c;
    });
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Registry().ForEach([&](Camera* c) {
        if (!c->IsDestroyRequested()) out.push_back(c);
    });
    std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->creationSerial() < b->creationSerial(); });
    return out;
}

// Counts the filtered list, not the registry, so the number agrees with allCameras().
int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

}  // namespace engine
