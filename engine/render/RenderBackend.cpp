/*
 * Implements the parts of the null backend that need the screen, whose size is kept in Screen and
 * not in the backend.
 */
#include "engine/render/RenderBackend.h"

#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

bool NullRenderBackend::Initialize() {
    initialized_ = true;
    shutDown_ = false;
    return true;
}

// Succeeds even before a first frame; the buffer is resized to match the current screen.
bool NullRenderBackend::ReadPixels(std::vector<Color32>& rgba, int& width, int& height) {
    width = screenWidth();
    height = screenHeight();
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
    return true;
}

int NullRenderBackend::screenWidth() const { return Screen::width(); }
int NullRenderBackend::screenHeight() const { return Screen::height(); }

void NullRenderBackend::SetScreenSize(int width, int height) {
    Screen::SetSize(std::max(1, width), std::max(1, height));
}

}  // namespace engine
