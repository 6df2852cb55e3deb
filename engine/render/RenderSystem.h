#pragma once
// RenderSystem: the render module's plug-in to the frame loop. In the render
// step of each frame it gathers a RenderFrame from the scene (RenderFrame.h)
// and hands it to its backend (BeginFrame, DrawScene, EndFrame).
//
// The backend is given at construction (none: the null backend). If its
// Initialize fails, an error is logged and the null backend takes its place,
// so a game without a display still runs.
//
// ScreenSize() is the backend's screen size when a render system is installed
// in the runtime, else the null backend's default (1920 x 1080). Cameras take
// their pixel size from it.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Texture2D;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;

    // Adds a render system to the running runtime (or returns the one there).
    static RenderSystem& Install(std::unique_ptr<RenderBackend> backend = nullptr);
    // The installed render system, or null.
    static RenderSystem* Find();
    struct ScreenPixels {
        int width;
        int height;
    };
    static ScreenPixels ScreenSize();

    RenderBackend& backend() { return *backend_; }
    // The backend as a null backend (null when another backend runs).
    NullRenderBackend* nullBackend() { return dynamic_cast<NullRenderBackend*>(backend_.get()); }

    // Gathers and draws a frame now (the frame loop calls it in its render step).
    void Render() override;
    void Shutdown() override;

    // The frame most recently handed to the backend.
    const RenderFrame& lastFrame() const { return frame_; }
    int64_t framesRendered() const { return framesRendered_; }

    // The last finished frame as a texture (null when the backend has none).
    std::shared_ptr<Texture2D> CaptureScreenshot();
    // The frame drawn next is to be captured: called before that frame's
    // render step, so the backend draws it the way a capture reads exactly.
    void PrepareScreenshot() { backend_->ReadNextFrame(); }

private:
    std::unique_ptr<RenderBackend> backend_;
    RenderFrame frame_;
    int64_t framesRendered_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
