#pragma once
// The interface between the render system and what actually draws.
//
// Call order: Initialize once (false: the backend cannot run and the system
// falls back to the null backend); per frame BeginFrame, DrawScene, EndFrame;
// ReadPixels any time after a frame; Shutdown once at the end.
//
// NullRenderBackend draws nothing. It counts frames, keeps a copy of the last
// frame it was given (so tests can check what would be drawn) and has a
// settable screen size (1920 x 1080 at first). Its ReadPixels gives a
// screen-sized buffer of transparent black.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool Initialize() = 0;
    virtual void BeginFrame() = 0;
    virtual void DrawScene(const RenderFrame& frame) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame as width * height RGBA8 pixels, bottom row
    // first. False when there is nothing to read.
    virtual bool ReadPixels(std::vector<Color32>& rgba, int& width, int& height) = 0;
    // The next frame drawn is to be read with ReadPixels. A backend with a
    // faster way of drawing that would read as other pixels (to the last bit)
    // draws that frame the way it is always read.
    virtual void ReadNextFrame() {}
    virtual void Shutdown() = 0;
    // Size of the drawable screen in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Whether camera post passes run, and which post-pass shaders exist.
    virtual bool SupportsImageEffects() const { return false; }
    virtual bool HasPostShader(std::string_view name) const {
        (void)name;
        return false;
    }
};

class NullRenderBackend final : public RenderBackend {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    const char* name() const override { return "null"; }
    bool Initialize() override;
    void BeginFrame() override { ++beginCount_; }
    void DrawScene(const RenderFrame& frame) override { last_ = frame; }
    void EndFrame() override { ++frameCount_; }
    bool ReadPixels(std::vector<Color32>& rgba, int& width, int& height) override;
    void Shutdown() override { shutDown_ = true; }
    // The screen size is engine::Screen's; the null backend only sets it.
    int screenWidth() const override;
    int screenHeight() const override;

    // Sizes below 1 become 1.
    void SetScreenSize(int width, int height);
    bool initialized() const { return initialized_; }
    bool shutDown() const { return shutDown_; }
    // Frames finished (EndFrame calls).
    int64_t frameCount() const { return frameCount_; }
    int64_t beginCount() const { return beginCount_; }
    const RenderFrame& lastFrame() const { return last_; }

private:
    bool initialized_ = false;
    bool shutDown_ = false;
    int64_t frameCount_ = 0;
    int64_t beginCount_ = 0;
    RenderFrame last_;
};

}  // namespace engine
