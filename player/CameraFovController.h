#pragma once
// CameraFovController: applies the field-of-view option to the player's
// cameras and rescales the view model with it, and lets the pack opening zoom
// to a fixed field of view and back with a short blend.
//
// The option s (GameBuilder::fovSetting, 0..1) gives s x 20 + baseFov
// degrees. A change of the option takes effect at once unless zoomed; while
// zoomed the cameras follow only the blend, which returns to the new base once
// the zoom is released.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class GameLoadedEvent;

class CameraFovController : public engine::Component {
    ENGINE_COMPONENT(CameraFovController)

    // Designer data: all get the same field of view.
    std::vector<engine::Ref<engine::Camera>> cameras;
    // Designer data: rescaled in depth with the field of view.
    engine::Ref<engine::Transform> viewModel;
    float baseFov = 40.0f;  // degrees at setting 0
    bool isZooming = false;
    float currentBaseFov = 40.0f;
    float targetFov = 40.0f;
    float zoomBlend = 0.0f;  // 0..1
    float zoomSpeed = 5.0f;  // blend per second: a full zoom takes 0.2 s
    // The setting last applied; none yet at creation, so the first frame
    // applies the option.
    float appliedFovSetting;

    CameraFovController();

    void ZoomTo(float targetFOV);
    void ReleaseZoom();
    // Every camera's field of view, then the view model's depth scale
    // 1 - 0.02 x (fov - 40).
    void SetFieldOfView(float fov);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplySetting();
    void OnGameLoaded(const GameLoadedEvent&);
};
