#include "engine/backend/DesktopLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <thread>

#include "engine/backend/GLRenderBackend.h"
#include "engine/backend/SdlInputBackend.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

DesktopPlatform::DesktopPlatform() = default;

DesktopPlatform::~DesktopPlatform() {
    // The queue closes its controllers while SDL is still up; the window
    // (shared with the GL backend) closes SDL when the last owner lets go.
    input_.reset();
    window_.reset();
}

bool DesktopPlatform::Start(const DesktopOptions& options, std::string& error) {
    if (started_) return true;
    if (!Runtime::Exists()) {
        error = "no runtime to run";
        return false;
    }
    options_ = options;
    window_ = SdlWindow::Open(options.window, error);
    if (!window_) return false;
    input_ = std::make_shared<SdlInputQueue>();
    window_->PublishDisplay();
    SyncScreen();
    Screen::set_fullScreen(window_->fullscreen());
    Application::SetFocused(true);

    InputSystem::Install(std::make_unique<SdlInputBackend>(input_));
    // The UI system before the render system: its render step builds the
    // draw list the renderer then draws in the same frame.
    UISystem::Install();
    auto backend = std::make_unique<GLRenderBackend>(window_);
    GLRenderBackend* raw = backend.get();
    RenderSystem& rs = RenderSystem::Install(std::move(backend));
    if (std::string(rs.backend().name()) != "opengl") {
        error = "the OpenGL 3.3 renderer did not start (see the log above)";
        return false;
    }
    renderer_ = raw;
    started_ = true;
    int dw = 1, dh = 1;
    window_->DrawableSize(dw, dh);
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Infof("Window {}x{} ({}) on the '{}' video driver; OpenGL renderer: {}", dw, dh,
               window_->fullscreen() ? "full screen" : "windowed", driver ? driver : "?",
               SystemInfo::graphicsDeviceName());
    return true;
}

void DesktopPlatform::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    Application::SetFocused(focused);
    if (Runtime::Exists()) Runtime::Get().SendApplicationPause(!focused);
}

void DesktopPlatform::HandleWindowEvent(const SDL_Event& e) {
    if (e.window.windowID != window_->id()) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: SyncScreen(); break;
        case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: window_->PublishDisplay(); break;
        default: break;
    }
}

void DesktopPlatform::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
            case SDL_DISPLAYEVENT: window_->PublishDisplay(); break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                      ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                       (e.key.keysym.mod & KMOD_ALT)))) {
                    window_->SetFullscreen(!window_->fullscreen());
                    Screen::set_fullScreen(window_->fullscreen());
                    SyncScreen();
                }
                break;
            default: break;
        }
        input_->Feed(e);
    }
}

void DesktopPlatform::SyncScreen() {
    int dw = 1, dh = 1, ww = 1, wh = 1;
    window_->DrawableSize(dw, dh);
    window_->WindowSize(ww, wh);
    input_->mapper().SetSurface(SdlEventMapper::Surface{ww, wh, dw, dh});
    Screen::SetSize(dw, dh);
}

void DesktopPlatform::ApplyScreenRequests() {
    // The surface always follows the window; game code that sets a rendering
    // size (Screen::SetResolution) does not resize or re-mode the window. Only
    // the player's own choice, made through the settings, does.
    Screen::WindowRequest request;
    if (Screen::TakeWindowRequest(request) && !options_.pinWindowMode) {
        if (request.fullScreen != window_->fullscreen()) window_->SetFullscreen(request.fullScreen);
        if (request.width > 0 && request.height > 0 && !window_->fullscreen())
            window_->SetDrawableSize(request.width, request.height);
    }
    Screen::set_fullScreen(window_->fullscreen());
    SyncScreen();
}

void DesktopPlatform::RunFrame() {
    if (!started_ || !Runtime::Exists()) return;
    const Clock::time_point start = Clock::now();
    PumpEvents();
    ApplyScreenRequests();
    window_->ApplyCursor(Cursor::lockState(), Cursor::visible());
    window_->SetSwapInterval(options_.uncapped ? 0 : QualitySettings::vSyncCount());

    float dt = 1.0f / 60.0f;
    if (!firstFrame_) dt = std::max(0.0f, std::chrono::duration<float>(start - lastFrameStart_).count());
    firstFrame_ = false;
    lastFrameStart_ = start;

    Runtime::Get().Step(dt);

    const int target = Application::targetFrameRate();
    const bool sleeps = !options_.uncapped && target > 0;
    const auto next =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sleeps ? 1.0 / target : 0.0));
    // With vertical sync in effect, or with time to spare before the next frame, the
    // frame is shown now. Otherwise it is left with the driver and shown when
    // the next frame starts drawing: the next frame's game code runs while a
    // software rasteriser still fills this one's pixels on its own threads.
    if (window_->swapInterval() > 0 || (sleeps && Clock::now() < next)) renderer_->Present();
    lastFrameSeconds_ = std::chrono::duration<double>(Clock::now() - start).count();

    if (sleeps && Clock::now() < next) std::this_thread::sleep_until(next);
}

}  // namespace engine
