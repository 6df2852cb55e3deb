#pragma once
// Crosshair: the small image in the middle of the screen. The player
// controller shows, hides and tints it (colour 0 idle, 5 while the aimed
// object offers an action); screens that take over the view hide it.
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
}

class Crosshair : public NewSingleton<Crosshair> {
    ENGINE_COMPONENT(Crosshair)

    engine::Ref<engine::Image> crosshairImage;
    // Designer data: at least six entries, index 0 idle, index 5 active.
    std::vector<engine::Color> colors;

    // Enables or disables the crosshair image.
    static void SetVisible(bool isVisible);
    // The image takes colour idx of the list; an index outside the list
    // leaves the colour as it is.
    void SetColorIndex(int idx);
};
