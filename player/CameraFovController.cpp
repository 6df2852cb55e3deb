/*
 * Blends the cameras between a base field of view, derived from the player's option, and a zoom
 * target. ZoomTo and ReleaseZoom only set the direction; Update moves zoomBlend and writes the
 * result. The option is applied on the game-loaded event and whenever Update sees it change.
 */
#include "player/CameraFovController.h"

#include <limits>

#include "core/EventBus.h"
#include "core/GameBuilder.h"
#include "core/GameEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

CameraFovController::CameraFovController() : appliedFovSetting(std::numeric_limits<float>::quiet_NaN()) {}

void CameraFovController::ZoomTo(float targetFOV) {
    targetFov = targetFOV;
    isZooming = true;
}

void CameraFovController::ReleaseZoom() { isZooming = false; }

void CameraFovController::SetFieldOfView(float fov) {
    for (auto& cam : cameras)
        if (engine::Camera* c = cam.Get()) c->set_fieldOfView(fov);
    // At 60 degrees the depth scale is (20 / -10) x 0.2 + 1 = 0.6.
    if (engine::Transform* model = viewModel.Get())
        model->set_localScale(engine::Vector3(1.0f, 1.0f, (fov - 40.0f) / -10.0f * 0.2f + 1.0f));
}

void CameraFovController::ApplySetting() {
    appliedFovSetting = GameBuilder::fovSetting;
    currentBaseFov = appliedFovSetting * 20.0f + baseFov;
    SetFieldOfView(currentBaseFov);
}

void CameraFovController::OnGameLoaded(const GameLoadedEvent&) { ApplySetting(); }

void CameraFovController::OnEnable() {
    EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &CameraFovController::OnGameLoaded));
}

void CameraFovController::OnDisable() {
    EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &CameraFovController::OnGameLoaded));
}

void CameraFovController::Update() {
    const float setting = GameBuilder::fovSetting;
    // The initial NaN equals nothing, so the first Update gets in here even when no load event has
    // arrived.
    if (!(setting == appliedFovSetting)) {
        appliedFovSetting = setting;
        currentBaseFov = setting * 20.0f + baseFov;
        if (!isZooming) SetFieldOfView(currentBaseFov);
    }
    const float step = engine::Time::deltaTime() * zoomSpeed;
    if (isZooming) {
        if (zoomBlend < 1.0f) {
            zoomBlend = engine::Clamp01(zoomBlend + step);
            SetFieldOfView(currentBaseFov + (targetFov - currentBaseFov) * zoomBlend);
        }
    } else if (zoomBlend > 0.0f) {
        // The blend runs back from wherever it stands, so a zoom released halfway does not jump:
        // base 60, target 40 and blend 0.5 give 50.
        zoomBlend = engine::Clamp01(zoomBlend - step);
        SetFieldOfView(currentBaseFov + (targetFov - currentBaseFov) * zoomBlend);
    }
}
