#pragma once
// AspectUiScaler: scales a UI element by the screen's shape and size.
//
// Set-up (when created, at start and when enabled): target's x scale is
// remembered once as initialScale; the screen counts as compact when it is
// at most 1280 wide and 900 high, otherwise when the input manager asks for
// scaled UI on large screens (InputManager::scaleUiOnLargeScreens).
// The scale, applied uniformly to target:
// - with useCompactScreenRule: compactScale on a compact screen, else
//   nothing changes;
// - otherwise, by aspect = width / height: below 1.61 maxScale with
//   useFixedScale, else minScale + (maxScale - minScale) x clamp(aspect /
//   1.6, 0, 1); from 1.61 on the initial scale, but only when enabled (at
//   start nothing changes then).
// At start the scale is applied only with applyAtStart; when enabled always.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class AspectUiScaler : public engine::Component {
    ENGINE_COMPONENT(AspectUiScaler)

    engine::Ref<engine::Transform> target;
    float minScale = 0.3f;
    float maxScale = 0.925f;
    bool applyAtStart = false;
    bool useFixedScale = true;
    bool useCompactScreenRule = false;
    bool isCompactScreen = false;
    float compactScale = 1.2f;
    bool hasInitialScale = false;
    float initialScale = 1.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void SetUp();
    void ApplyScale(bool enabling);
};
