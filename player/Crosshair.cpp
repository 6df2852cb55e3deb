/*
 * Shows, hides and tints one screen image, doing nothing while its reference is empty.
 */
#include "player/Crosshair.h"

#include "engine/ui/Image.h"

void Crosshair::SetVisible(bool isVisible) {
    Crosshair* c = Instance();
    if (!c) return;
    if (engine::Image* image = c->crosshairImage.Get()) image->set_enabled(isVisible);
}

void Crosshair::SetColorIndex(int idx) {
    engine::Image* image = crosshairImage.Get();
    // Negative values must be rejected before the cast to size_t.
    if (!image || idx < 0 || idx >= static_cast<int>(colors.size())) return;
    image->set_color(colors[static_cast<size_t>(idx)]);
}
