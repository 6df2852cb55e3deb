#pragma once
// The desktop main loop: the window, the SDL input backend, the UI system
// and the GL render system wired into the running runtime, and one call per
// frame that pumps events, steps the runtime by the real time that passed,
// presents the frame and keeps to the frame-rate cap.
//
// Window and application rules
// - Closing the window asks the application to quit (Application::Quit):
//   the next frame runs the quit hooks, then Runtime::QuitRequested() is
//   true and the caller ends its loop.
// - Focus: losing it sends OnApplicationPause(true) to every component
//   (regaining it: false), sets Application::isFocused and releases every
//   held key through Input's focus-lost event.
// - Alt+Enter and F11 toggle full screen (borderless on the desktop's mode).
// - Screen: the drawable size is written to Screen::SetSize before every
//   frame and the display's modes to Screen::SetDisplay at start. The game's
//   Screen::SetResolution / set_fullScreen requests are applied before the
//   next frame, unless the window mode was pinned (a --windowed or
//   --fullscreen choice on the command line wins for the whole run); either
//   way Screen then reports what the window really is.
// - Cursor: Cursor::lockState Locked turns on SDL's relative mouse mode
//   (hidden pointer, motion deltas only), Confined keeps the pointer inside
//   the window; Cursor::visible shows or hides it.
// - Pace: vertical sync follows QualitySettings::vSyncCount(); with
//   Application::targetFrameRate() > 0 the loop also sleeps out the rest of
//   each 1 / rate seconds. `uncapped` turns both off (benchmarks).
// - Present: a frame is shown at the end of its RunFrame with vertical sync
//   or when the loop sleeps before the next; otherwise (no time to spare) it
//   is shown when the next frame starts drawing, after that frame's game
//   code, which runs while the driver still fills the pixels.
#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/SdlWindow.h"

union SDL_Event;

namespace engine {

class GLRenderBackend;
class SdlInputQueue;

struct DesktopOptions {
    WindowOptions window;
    bool pinWindowMode = false;
    bool uncapped = false;
};

class DesktopPlatform {
public:
    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Needs a runtime. Opens the window and installs the systems; false with
    // the reason when no display, window or OpenGL 3.3 renderer is available.
    bool Start(const DesktopOptions& options, std::string& error);

    // One frame (see above).
    void RunFrame();

    SdlWindow* window() const { return window_.get(); }
    // The GL backend inside the render system (null before Start).
    GLRenderBackend* renderer() const { return renderer_; }
    // Seconds of the last RunFrame without its sleep: events, step (with the
    // showing of a frame left pending), present.
    double lastFrameSeconds() const { return lastFrameSeconds_; }

private:
    using Clock = std::chrono::steady_clock;
    void PumpEvents();
    void HandleWindowEvent(const SDL_Event& e);
    void ApplyScreenRequests();
    void SyncScreen();
    void SetFocused(bool focused);

    DesktopOptions options_;
    std::shared_ptr<SdlWindow> window_;
    std::shared_ptr<SdlInputQueue> input_;
    GLRenderBackend* renderer_ = nullptr;
    bool focused_ = true;
    bool started_ = false;
    bool firstFrame_ = true;
    Clock::time_point lastFrameStart_{};
    double lastFrameSeconds_ = 0.0;
};

}  // namespace engine
