#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {

bool NullRenderBackend::Initialize() {
    initialized_ = true;
    shutDown_ = false;
    return true;
}

bool NullRenderBackend::ReadPixels(std::vector<Color32>& rgba, int& width, int& height) {
    width = width_;
    height = height_;
    rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
    return true;
}

void NullRenderBackend::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

}  // namespace engine
