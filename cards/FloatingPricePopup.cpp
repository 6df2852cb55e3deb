/*
 * Stands a price label at a point in the world and keeps it turned to the camera. Start picks the
 * transform to face, ShowPrice places, fills and reveals the label and sets isShown, and
 * LateUpdate repeats the turn while that flag is set.
 */
#include "cards/FloatingPricePopup.h"

#include "core/AudioLoader.h"
#include "core/FormatUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"

void FloatingPricePopup::Start() {
    // A target that is already assigned wins over the player's camera, and that over the main
    // camera.
    if (faceTarget.Get()) return;
    if (const PlayerController* player = PlayerController::Existing())
        if (engine::Camera* camera = player->playerCamera.Get()) faceTarget = &camera->transform();
    if (!faceTarget.Get())
        if (engine::Camera* camera = engine::Camera::main()) faceTarget = &camera->transform();
}

void FloatingPricePopup::ShowPrice(float price, const engine::Vector3& targetPos) {
    engine::Transform* at = label.Get();
    if (!at) return;
    at->set_position(targetPos);
    FaceCamera();
    if (!at->gameObject().activeSelf()) at->gameObject().SetActive(true);
    if (engine::Text* line = text.Get()) line->set_text(FormatUtility::FormatMoney(price));
    isShown = true;
    AudioLoader::PlayPopupLow(0.7f, 0.8f);
}

void FloatingPricePopup::Hide() {
    isShown = false;
    if (engine::Transform* at = label.Get()) at->gameObject().SetActive(false);
}

void FloatingPricePopup::LateUpdate() {
    if (isShown) FaceCamera();
}

void FloatingPricePopup::FaceCamera() {
    engine::Transform* at = label.Get();
    const engine::Transform* eye = faceTarget.Get();
    if (!at || !eye) return;
    // A world canvas reads from the side its forward axis points away from.
    const engine::Vector3 away = at->position() - eye->position();
    // Within about 0.00001 units of the camera there is no usable direction, so the label keeps
    // its last rotation.
    if (engine::SqrMagnitude(away) > 1e-10f) at->set_rotation(engine::LookRotation(away));
}
