/*
 * Fits a target transform's uniform scale to the window. Awake, Start and OnEnable each run SetUp
 * before any ApplyScale, because ApplyScale relies on the compact flag and the saved initial scale
 * that SetUp prepares. Without a target nothing is scaled.
 */
#include "core/AspectUiScaler.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"
#include "player/InputManager.h"

void AspectUiScaler::Awake() { SetUp(); }

void AspectUiScaler::Start() {
    SetUp();
    if (applyAtStart) ApplyScale(false);
}

void AspectUiScaler::OnEnable() {
    SetUp();
    ApplyScale(true);
}

void AspectUiScaler::SetUp() {
    // Captured once, since by a later call ApplyScale may already have overwritten the target's
    // scale.
    if (!hasInitialScale)
        if (engine::Transform* t = target.Get()) {
            initialScale = t->localScale().x;
            hasInitialScale = true;
        }
    const bool small = engine::Screen::width() <= 1280 && engine::Screen::height() <= 900;
    if (small) {
        isCompactScreen = true;
    } else {
        const InputManager* input = InputManager::Current();
        isCompactScreen = input && input->scaleUiOnLargeScreens;
    }
}

void AspectUiScaler::ApplyScale(bool enabling) {
    engine::Transform* t = target.Get();
    if (!t) return;
    float scale;
    if (useCompactScreenRule) {
        if (!isCompactScreen) return;
        scale = compactScale;
    } else {
        const int height = engine::Screen::height();
        if (height <= 0) return;
        const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(height);
        if (aspect < 1.61f) {
            // Without useFixedScale and with the default limits, 1024 x 768 has aspect 1.333,
            // which gives 0.3 + 0.625 x 0.833 = about 0.82.
            scale = useFixedScale ? maxScale : minScale + (maxScale - minScale) * engine::Clamp01(aspect / 1.6f);
        } else {
            if (!enabling) return;
            scale = initialScale;
        }
    }
    t->set_localScale(engine::Vector3(scale, scale, scale));
}
