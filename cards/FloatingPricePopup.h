#pragma once
// FloatingPricePopup: a price label in the world (the album shows it over
// the card the player aims at). Shown, it stands at the given point and
// turns to face the camera every frame; hidden, it stops facing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class FloatingPricePopup : public engine::Component {
    ENGINE_COMPONENT(FloatingPricePopup)

    // The price as money ("F2"), at targetPos, facing the camera;
    // "PopupLow" at volume 0.7, pitch 0.8.
    void ShowPrice(float price, const engine::Vector3& targetPos);
    void Hide();

    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::Transform> label;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Transform> faceTarget;  // the player camera, taken when created
    bool isShown = false;

private:
    void FaceCamera();
};
