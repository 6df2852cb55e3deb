/*
 * Turns the screen's safe area into vertical anchor fractions; Awake finds the panel before the
 * first Refresh, and Update polls through the same method.
 */
#include "core/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"

void SafeAreaFitter::Awake() {
    panel = GetComponent<engine::RectTransform>();
    Refresh();
}

void SafeAreaFitter::Update() { Refresh(); }

void SafeAreaFitter::Refresh() {
    if (disableFitting) return;
    const engine::Screen::Rect safe = engine::Screen::safeArea();
    if (safe == lastSafeArea) return;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Without a surface there is nothing to fit to (and no height to divide by).
    if (height <= 0) return;
    // Stored only after the height check, so a frame without a surface is tried again.
    lastSafeArea = safe;
    if (engine::RectTransform* rect = panel.Get()) {
        const float h = static_cast<float>(height);
        // With height 2000, y 100 and safe height 1800, the anchors become 0.05 and 0.95.
        rect->set_anchorMin({rect->anchorMin().x, safe.y / h});
        rect->set_anchorMax({rect->anchorMax().x, (safe.y + safe.height) / h});
    }
    engine::Log::Infof("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                       gameObject().name(), safe.x, safe.y, safe.width, safe.height, width, height);
}
