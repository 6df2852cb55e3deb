#pragma once
// SafeAreaFitter: keeps a panel inside the device's safe area vertically.
// When created, and every frame while enabled, it compares the safe area
// with the one it applied last; on a change the panel's vertical anchors
// become the safe area's bottom and top as fractions of the screen height
// (its horizontal anchors stay) and the change is logged. With
// disableFitting it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"

namespace engine {
class RectTransform;
}

class SafeAreaFitter : public engine::Component {
    ENGINE_COMPONENT(SafeAreaFitter)

    bool disableFitting = false;
    engine::Ref<engine::RectTransform> panel;  // the object's own, found when created
    engine::Screen::Rect lastSafeArea{};

    void Awake() override;
    void Update() override;

private:
    void Refresh();
};
