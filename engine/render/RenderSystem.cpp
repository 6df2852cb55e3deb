/*
 * Owns the render backend and drives it once per frame: gather the scene into the reused frame,
 * then begin, draw and end. The constructor leaves a backend in place whatever it was given, so
 * the other methods use it without a null check. Once shut down, rendering does nothing. The image
 * effect queries are answered by the installed system's backend, and are false when no system is
 * installed.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/ImageEffect.h"

#include "engine/platform/Screen.h"

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    if (!backend_->Initialize()) {
        Log::Errorf("Render backend '{}' failed to start; rendering headless instead", backend_->name());
        // The backend that failed is destroyed here without a Shutdown call.
        backend_ = std::make_unique<NullRenderBackend>();
        backend_->Initialize();
    }
}

RenderSystem::~RenderSystem() {
    // Skipped after an explicit Shutdown, so the backend is not shut down twice.
    if (!shutDown_) backend_->Shutdown();
}

RenderSystem& RenderSystem::Install(std::unique_ptr<RenderBackend> backend) {
    Runtime& runtime = Runtime::Get();
    if (RenderSystem* existing = runtime.GetSystem<RenderSystem>()) {
        if (backend) Log::Warning("RenderSystem::Install: a render system is already installed; backend ignored");
        return *existing;
    }
    return *runtime.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
}

RenderSystem* RenderSystem::Find() { return Runtime::Exists() ? Runtime::Get().GetSystem<RenderSystem>() : nullptr; }

bool ImageEffects::Supported() {
    RenderSystem* rs = RenderSystem::Find();
    return rs && rs->backend().SupportsImageEffects();
}

bool ImageEffects::FindShader(std::string_view name) {
    RenderSystem* rs = RenderSystem::Find();
    return rs && rs->backend().HasPostShader(name);
}

RenderSystem::ScreenPixels RenderSystem::ScreenSize() {
    if (RenderSystem* rs = Find()) return {rs->backend_->screenWidth(), rs->backend_->screenHeight()};
    return {Screen::width(), Screen::height()};
}

void RenderSystem::Render() {
    if (shutDown_) return;
    // The size is read anew each frame, so a resized screen takes effect at the next gather.
    GatherRenderFrame(frame_, backend_->screenWidth(), backend_->screenHeight());
    backend_->BeginFrame();
    backend_->DrawScene(frame_);
    backend_->EndFrame();
    ++framesRendered_;
}

void RenderSystem::Shutdown() {
    if (shutDown_) return;
    // Set first, so a repeated call, or the destructor, returns without reaching the backend
    // again.
    shutDown_ = true;
    backend_->Shutdown();
    // Drop what the last frame holds on to.
    frame_ = RenderFrame();
}

std::shared_ptr<Texture2D> RenderSystem::CaptureScreenshot() {
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    // The count must match the size exactly: 4 x 2 needs 8 pixels. Widening before the
    // multiplication keeps a large size from overflowing int.
    if (!backend_->ReadPixels(pixels, w, h) || w <= 0 || h <= 0 ||
        pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
        return nullptr;
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

}  // namespace engine
